#pragma once
// Fonts: font files added to and removed from the process, and logical fonts made from a
// request (face name, height, weight). A logical font is a GDI object handle (dc.h): it is
// selected into device contexts and deleted with DeleteObject.

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// 32-bit handle of a pen, brush or font; 0 is none.
using GdiObject = uint32_t;

inline constexpr int32_t kFwNormal = 400;
inline constexpr int32_t kFwBold = 700;
inline constexpr std::size_t kLfFaceSize = 32;

// A font request, field for field as callers fill it. Only height, weight, italic and the
// face name choose the font; the other fields are carried for callers that pass them on.
struct LogFont {
    // Negative: the character height (em size) in pixels; positive: the cell height
    // (ascent + descent); 0: a default size.
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;  // 0 counts as kFwNormal; 600 and above ask for a bold face
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[kLfFaceSize] = {};  // NUL-terminated; read up to its first zero at most
};
// Requests travel between the deliverables by address, so the layout is fixed: no padding.
static_assert(sizeof(LogFont) == 60);

// Text metrics of a font, in pixels.
struct TextMetrics {
    int32_t height = 0;           // ascent + descent: the height of a line
    int32_t ascent = 0;           // from the top of the cell to the baseline
    int32_t descent = 0;          // from the baseline to the bottom of the cell
    int32_t internalLeading = 0;  // height less the em size
    int32_t externalLeading = 0;
    int32_t aveCharWidth = 0;
    int32_t maxCharWidth = 0;
};

// Makes the fonts of a font file (TrueType, OpenType, Windows bitmap fonts) available to
// CreateFontIndirect by their family names. Returns how many fonts the file holds, 0 when it
// cannot be read as a font file. Adding the same file again counts: it stays available until
// it has been removed as often as it was added. `path` is a host path.
int32_t AddFontResource(const std::string& path);
// Undoes one AddFontResource of the file; false when the file is not added. Logical fonts
// already made from it keep working.
bool RemoveFontResource(const std::string& path);

// A logical font for the request: the added font whose family name equals the face name
// (without regard to case) when there is one, else the best installed match, falling back to
// a sans face. 0 when no font at all can be opened.
GdiObject CreateFontIndirect(const LogFont& request);
// Convenience for the common request: face, height, weight, everything else 0.
GdiObject CreateFont(int32_t height, int32_t weight, const std::string& faceName);

}  // namespace plat
