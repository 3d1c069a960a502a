#pragma once
// Turns an 8-bit frame into the 32-bit image a window shows: each index through the palette
// to 0xFFRRGGBB (alpha opaque, red in bits 16-23, as one 32-bit word per pixel).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gfx/palette.h"
#include "platform/gfx/rect.h"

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

// Copies the part `area` (clipped to the frame) of a width x height frame whose rows lie
// `pitch` bytes apart into `dst`, whose rows lie `width` bytes apart.
void CopyFramePart(const uint8_t* src, int32_t pitch, int32_t width, int32_t height,
                   const Rect& area, uint8_t* dst);

// The sizes of the last frame a host was given, shared by the ways of keeping it.
class HostFrameSize {
public:
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

protected:
    // Takes a new frame's sizes; false, and nothing changed, when they make no sense (no
    // pixels, an empty frame, or rows shorter than the width).
    bool TakeSizes(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch);
    // Where (x, y) lies in rows of Width() pixels; nothing outside the frame.
    std::optional<size_t> OffsetOf(int32_t x, int32_t y) const;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
};

// The last frame a host was given, kept as it came: its indices and its palette. Keeping
// it costs one copy of the indices; colours are looked up only for the pixels asked for.
class IndexedFrame : public HostFrameSize {
public:
    // Keeps the frame; false, and the kept frame unchanged, when its sizes make no sense.
    bool Update(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                const Palette& palette);
    // A frame that differs from the kept one only inside `changed`: only that part is copied,
    // unless no frame of this size is kept yet.
    bool UpdatePart(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                    const Palette& palette, const Rect& changed);
    // 0xFFRRGGBB; 0 outside the frame or before the first frame.
    uint32_t PixelAt(int32_t x, int32_t y) const;

private:
    std::vector<uint8_t> indices_;
    Palette palette_{};
};

// The 32-bit image of the last frame a host was given.
class ConvertedFrame : public HostFrameSize {
public:
    // Converts the frame; false, and the image unchanged, when its sizes make no sense.
    bool Update(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                const Palette& palette);
    // Rows of Width() pixels, one after the other; empty before the first frame.
    const uint32_t* Data() const { return image_.data(); }
    // 0 outside the image or before the first frame.
    uint32_t PixelAt(int32_t x, int32_t y) const;

private:
    std::vector<uint32_t> image_;
    PaletteLookup lookup_{};
};

}  // namespace plat
