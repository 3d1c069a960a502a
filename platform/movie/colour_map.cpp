// Colour mappings for movie frames.

#include "platform/movie/colour_map.h"

namespace plat {

IndexTranslation BuildIndexTranslation(std::span<const RgbQuad> source, const Palette& palette)
{
    IndexTranslation t{};
    for (size_t i = 0; i < t.size(); ++i) {
        t[i] = static_cast<uint8_t>(i);
        if (i >= source.size()) continue;
        const RgbQuad& c = source[i];
        const PaletteEntry& p = palette[i];
        if (c.red != p.r || c.green != p.g || c.blue != p.b)
            t[i] = NearestPaletteIndex(palette, c.red, c.green, c.blue);
    }
    return t;
}

bool IsIdentity(const IndexTranslation& translation)
{
    for (size_t i = 0; i < translation.size(); ++i)
        if (translation[i] != i) return false;
    return true;
}

void Rgb15Lookup::Build(const Palette& palette)
{
    // Each cell stands for its 5-bit colour widened to 8 bits, so black and white stay exact.
    const auto widen = [](uint32_t v) { return static_cast<uint8_t>(v << 3 | v >> 2); };
    for (uint32_t r = 0; r < 32; ++r)
        for (uint32_t g = 0; g < 32; ++g)
            for (uint32_t b = 0; b < 32; ++b)
                table_[(r << 10) | (g << 5) | b] =
                    NearestPaletteIndex(palette, widen(r), widen(g), widen(b));
}

}  // namespace plat
