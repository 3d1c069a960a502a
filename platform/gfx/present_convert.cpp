#include "platform/gfx/present_convert.h"

#include <bit>
#include <cstring>

namespace plat {

static_assert(std::endian::native == std::endian::little, "eight pixels are read as one little-endian word");

void BuildPaletteLookup(const Palette& palette, PaletteLookup* out)
{
    for (std::size_t i = 0; i < kPaletteSize; ++i) out->colour[i] = ToArgb(palette[i]);
}

void ConvertFrame(const uint8_t* src, int32_t srcPitch, int32_t width, int32_t height,
                  const PaletteLookup& lookup, uint32_t* dst, int32_t dstPitch)
{
    const uint32_t* table = lookup.colour;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* s = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
        auto* d = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) +
                                              static_cast<std::ptrdiff_t>(y) * dstPitch);
        int32_t x = 0;
        // Eight pixels per step from one 64-bit load: fewer loads and loop tests.
        for (; x + 8 <= width; x += 8) {
            uint64_t eight;
            std::memcpy(&eight, s + x, sizeof eight);
            d[x + 0] = table[eight & 0xFF];
            d[x + 1] = table[(eight >> 8) & 0xFF];
            d[x + 2] = table[(eight >> 16) & 0xFF];
            d[x + 3] = table[(eight >> 24) & 0xFF];
            d[x + 4] = table[(eight >> 32) & 0xFF];
            d[x + 5] = table[(eight >> 40) & 0xFF];
            d[x + 6] = table[(eight >> 48) & 0xFF];
            d[x + 7] = table[eight >> 56];
        }
        for (; x < width; ++x) d[x] = table[s[x]];
    }
}

}  // namespace plat
