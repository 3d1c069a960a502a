#pragma once
// Turns an 8-bit frame into the 32-bit image a window shows: each index through the palette
// to 0xFFRRGGBB (alpha opaque, red in bits 16-23, as one 32-bit word per pixel).

#include <cstdint>

#include "platform/gfx/palette.h"

namespace plat {

// 256 ready-made 32-bit colours, one per index.
struct PaletteLookup {
    uint32_t colour[kPaletteSize];
};
void BuildPaletteLookup(const Palette& palette, PaletteLookup* out);

inline uint32_t ToArgb(const PaletteEntry& e)
{
    return 0xFF000000u | (uint32_t{e.r} << 16) | (uint32_t{e.g} << 8) | e.b;
}

// Converts width x height pixels: source rows srcPitch bytes apart, destination rows
// dstPitch bytes apart (a multiple of 4, at least 4 x width).
void ConvertFrame(const uint8_t* src, int32_t srcPitch, int32_t width, int32_t height,
                  const PaletteLookup& lookup, uint32_t* dst, int32_t dstPitch);

}  // namespace plat
