#include "platform/gfx/font_face.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/base/ascii.h"
#include "platform/gfx/font_files.h"

namespace plat {

namespace {

// Em sizes beyond this make glyph bitmaps of many megabytes for no text anyone can read.
constexpr int32_t kMaxPixelSize = 1024;
// The em size of a request with height 0.
constexpr int32_t kDefaultPixelSize = 12;

// Windows-1252 in 0x80..0x9F; everything else is Latin-1. 0 where the code page has a hole.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t CodePoint(uint8_t ch)
{
    if (ch >= 0x80 && ch < 0xA0) return kCp1252High[ch - 0x80];
    return ch;
}

int32_t RoundScaled(int64_t units, int32_t pixelSize, int32_t unitsPerEm)
{
    return static_cast<int32_t>(std::lround(static_cast<double>(units) * pixelSize / unitsPerEm));
}

// The fontconfig configuration of the installed fonts, loaded on first use. Our own rather than
// fontconfig's implicit one, so that it is freed at exit.
FcConfig* InstalledFonts()
{
    struct Holder {
        FcConfig* config = FcInitLoadConfigAndFonts();
        ~Holder()
        {
            if (config != nullptr) FcConfigDestroy(config);
        }
    };
    static Holder holder;
    return holder.config;
}

// The installed font nearest to the request; a name no font carries gets a sans face.
std::optional<FontFileRef> MatchInstalledFont(const std::string& family, bool bold, bool italic)
{
    FcConfig* config = InstalledFonts();
    FcPattern* pattern = config != nullptr ? FcPatternCreate() : nullptr;
    if (pattern == nullptr) return std::nullopt;
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;
    std::optional<FontFileRef> found;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        found = FontFileRef{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

struct FontFace::Impl {
    std::shared_ptr<FreeTypeLibrary> library;
    FT_Face face = nullptr;
    int32_t pixelSize = 0;

    ~Impl()
    {
        if (face != nullptr) FT_Done_Face(face);
    }

    // Sets the size a request's height asks for and works out the metrics.
    bool Size(int32_t height, TextMetrics& metrics);
};

bool FontFace::Impl::Size(int32_t height, TextMetrics& m)
{
    // Heights arrive from callers as i32; widen before negating so INT32_MIN stays sane.
    const int64_t wanted = height == 0 ? kDefaultPixelSize : std::llabs(int64_t{height});
    if (!FT_IS_SCALABLE(face)) {
        // A bitmap font: the strike nearest the wanted height.
        if (face->num_fixed_sizes <= 0) return false;
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i) {
            if (std::llabs(face->available_sizes[i].height - wanted) <
                std::llabs(face->available_sizes[best].height - wanted))
                best = i;
        }
        if (FT_Select_Size(face, best) != 0) return false;
        m.ascent = static_cast<int32_t>(face->size->metrics.ascender >> 6);
        m.descent = static_cast<int32_t>(-(face->size->metrics.descender >> 6));
        m.height = m.ascent + m.descent;
        m.maxCharWidth = static_cast<int32_t>(face->size->metrics.max_advance >> 6);
        pixelSize = face->available_sizes[best].height;
        return true;
    }

    const int32_t upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    int64_t ascentUnits = face->ascender;
    int64_t descentUnits = -int64_t{face->descender};
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFFu && os2->usWinAscent + os2->usWinDescent > 0) {
        // The cell of a TrueType font is the OS/2 table's Windows ascent and descent.
        ascentUnits = os2->usWinAscent;
        descentUnits = os2->usWinDescent;
    }
    if (ascentUnits + descentUnits <= 0) {
        ascentUnits = upem;
        descentUnits = 0;
    }
    int64_t pixels = wanted;
    if (height > 0) {
        // A cell height: the em size that makes ascent + descent that tall.
        pixels = std::llround(static_cast<double>(wanted) * upem /
                              static_cast<double>(ascentUnits + descentUnits));
    }
    pixelSize = static_cast<int32_t>(std::clamp<int64_t>(pixels, 1, kMaxPixelSize));
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    m.ascent = RoundScaled(ascentUnits, pixelSize, upem);
    m.descent = RoundScaled(descentUnits, pixelSize, upem);
    m.height = m.ascent + m.descent;
    m.maxCharWidth = RoundScaled(face->max_advance_width, pixelSize, upem);
    if (os2 != nullptr && os2->version != 0xFFFFu && os2->xAvgCharWidth > 0)
        m.aveCharWidth = RoundScaled(os2->xAvgCharWidth, pixelSize, upem);
    return true;
}

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::Open(const LogFont& request)
{
    auto library = FreeTypeLibrary::Get();
    if (library == nullptr) return nullptr;
    const std::string family(FieldText(request.faceName, kLfFaceSize));
    const bool bold = request.weight >= 600;
    const bool italic = request.italic != 0;

    std::vector<FontFileRef> candidates;
    if (auto added = FindAddedFont(family, bold, italic)) candidates.push_back(*added);
    if (auto installed = MatchInstalledFont(family, bold, italic)) candidates.push_back(*installed);

    for (const FontFileRef& ref : candidates) {
        auto impl = std::make_unique<Impl>();
        impl->library = library;
        if (FT_New_Face(library->Handle(), ref.path.c_str(), ref.index, &impl->face) != 0) {
            impl->face = nullptr;
            continue;
        }
        // Unicode where the font has it; bitmap fonts keep their own code page map.
        FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
        TextMetrics metrics;
        if (!impl->Size(request.height, metrics)) continue;
        const std::string name =
            impl->face->family_name != nullptr ? impl->face->family_name : family;
        std::shared_ptr<FontFace> font(new FontFace(std::move(impl)));
        font->faceName_ = name;
        font->metrics_ = metrics;
        font->metrics_.internalLeading = std::max(0, metrics.height - font->impl_->pixelSize);
        if (font->metrics_.aveCharWidth <= 0)
            font->metrics_.aveCharWidth = font->Glyph('x').advance;
        return font;
    }
    return nullptr;
}

const MonoGlyph& FontFace::Glyph(uint8_t ch)
{
    std::unique_ptr<MonoGlyph>& cached = glyphs_[ch];
    if (cached) return *cached;
    cached = std::make_unique<MonoGlyph>();
    MonoGlyph& glyph = *cached;

    FT_Face face = impl_->face;
    FT_UInt index = 0;
    if (face->charmap != nullptr && face->charmap->encoding == FT_ENCODING_UNICODE)
        index = FT_Get_Char_Index(face, CodePoint(ch));
    else
        index = FT_Get_Char_Index(face, ch);
    // A character the font lacks shows as the font's missing-glyph shape, index 0.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return glyph;

    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if ((!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) || bitmap.buffer == nullptr)
        return glyph;

    glyph.width = static_cast<int32_t>(bitmap.width);
    glyph.rows = static_cast<int32_t>(bitmap.rows);
    glyph.pitch = (glyph.width + 7) / 8;
    glyph.bits.assign(static_cast<size_t>(glyph.pitch) * static_cast<size_t>(glyph.rows), 0);
    for (int32_t y = 0; y < glyph.rows; ++y) {
        // FreeType rows may run bottom-up (negative pitch); address each row from its start.
        const unsigned char* row =
            bitmap.pitch >= 0
                ? bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch
                : bitmap.buffer + static_cast<ptrdiff_t>(glyph.rows - 1 - y) * -bitmap.pitch;
        uint8_t* out = glyph.bits.data() + static_cast<size_t>(y) * glyph.pitch;
        if (mono) {
            std::copy_n(row, glyph.pitch, out);
        } else {
            // A grey strike (some bitmap fonts): half intensity and above is ink.
            for (int32_t x = 0; x < glyph.width; ++x)
                if (row[x] >= 128) out[x >> 3] |= static_cast<uint8_t>(0x80u >> (x & 7));
        }
    }
    return glyph;
}

int64_t FontFace::TextWidth(std::string_view text)
{
    int64_t width = 0;
    for (char c : text) width += Glyph(static_cast<uint8_t>(c)).advance;
    return width;
}

}  // namespace plat
