#pragma once
// Inside the platform only: an opened font at one pixel size, with its metrics and its
// monochrome glyphs, rendered by FreeType. Callers hold the GDI lock (dc_table.h) while they
// use a FontFace: FreeType faces are not safe to share between threads.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/font.h"

namespace plat {

// One character rendered without anti-aliasing: 1 bit a pixel, most significant bit first.
struct MonoGlyph {
    int32_t left = 0;  // from the pen position to the first column
    int32_t top = 0;   // from the baseline up to the first row
    int32_t width = 0;
    int32_t rows = 0;
    int32_t pitch = 0;    // bytes a row in `bits`
    int32_t advance = 0;  // how far the pen moves
    std::vector<uint8_t> bits;

    bool Ink(int32_t x, int32_t y) const
    {
        return (bits[static_cast<size_t>(y) * pitch + static_cast<size_t>(x >> 3)] >>
                (7 - (x & 7))) &
               1;
    }
};

class FontFace {
public:
    // Opens the font a request asks for (see CreateFontIndirect); null when nothing opens.
    static std::shared_ptr<FontFace> Open(const LogFont& request);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const TextMetrics& Metrics() const { return metrics_; }
    // The family name of the face really opened.
    const std::string& FaceName() const { return faceName_; }

    // The glyph of one byte of text (Windows-1252), rendered on first use.
    const MonoGlyph& Glyph(uint8_t ch);
    // Sum of the advances of the text's characters.
    int64_t TextWidth(std::string_view text);

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
    TextMetrics metrics_;
    std::string faceName_;
    std::array<std::unique_ptr<MonoGlyph>, 256> glyphs_;
};

}  // namespace plat
