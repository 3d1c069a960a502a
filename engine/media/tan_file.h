// TAN sprite-animation files: a head with the frame count, the transparent flag and key and
// the frame size, a table of frame offsets at byte 1080, and each frame's rows of colour
// indices bottom-up, padded to four bytes. The players hold the whole file, checked once so
// that every frame they draw lies inside it; the cross-fade reads single frames from disk.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

inline constexpr uint32_t kTanMagic = 0x36FE078B;
inline constexpr uint32_t kTanTableOffset = 1080;
// The fixed part the single-frame loader reads: room for 200 table entries.
inline constexpr uint32_t kTanFixedPartSize = 1880;

struct TanHeader {
    uint32_t frameCount = 0;
    // 1: the frames have a transparent colour; anything else: opaque.
    uint32_t transparent = 0;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint32_t width = 0;
    int32_t height = 0;

    bool IsTransparent() const { return transparent == 1; }
};

// The head of a TAN file; false when the bytes are too few or the magic is wrong.
bool ReadTanHeader(std::span<const uint8_t> bytes, TanHeader* out);

// Bytes of one stored row: the width rounded up to a multiple of 4.
inline uint64_t TanStride(uint32_t width)
{
    return (uint64_t{width} + 3) / 4 * 4;
}

// A TAN file held whole for playing.
class TanImage {
public:
    // Takes the file's bytes. False when they are not a TAN file whose frames can all be
    // shown: wrong magic, no frames, a width or height that is not positive, or a table or a
    // frame reaching past the end.
    bool Load(std::vector<uint8_t> bytes);
    void Clear();

    const TanHeader& Header() const { return m_Header; }
    uint32_t FrameCount() const { return m_Header.frameCount; }
    uint32_t Width() const { return m_Header.width; }
    int32_t Height() const { return m_Header.height; }
    bool IsTransparent() const { return m_Header.IsTransparent(); }
    // Frame f (from 1) as the blits take it, bottom row first; null outside 1..count.
    const uint8_t* Frame(uint32_t f) const;

private:
    TanHeader m_Header{};
    std::vector<uint8_t> m_Bytes;
    std::vector<uint64_t> m_Offsets;
};

// One frame (index from 0) of a TAN file for the cross-fade: (width rounded up to 4) x
// |height| bytes, bottom row first, with the frame's width and |height|. Nothing, after
// reporting, when the file cannot be opened or read, is no TAN file, has no such frame or
// cuts the frame short.
std::optional<std::vector<uint8_t>> LoadSpriteAnimationFrame(const char* path, uint32_t frameIndex,
                                                             uint32_t* width, uint32_t* height);
