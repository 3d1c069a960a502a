#pragma once
// Turns an 8-bit frame into the 32-bit image a window shows: each index through the palette
// to 0xFFRRGGBB (alpha opaque, red in bits 16-23, as one 32-bit word per pixel).

#include <cstdint>
#include <vector>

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

// The 32-bit image of the last frame a host was given.
class ConvertedFrame {
public:
    // Converts the frame; false, and the image unchanged, when its sizes make no sense.
    bool Update(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                const Palette& palette);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Rows of Width() pixels, one after the other; empty before the first frame.
    const uint32_t* Data() const { return image_.data(); }
    // 0 outside the image or before the first frame.
    uint32_t PixelAt(int32_t x, int32_t y) const;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> image_;
    PaletteLookup lookup_{};
};

}  // namespace plat
