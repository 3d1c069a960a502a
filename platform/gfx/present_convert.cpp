/*
 * Turns frames of palette indices into 32-bit colours and keeps the last frame in one of two
 * forms. Both classes pass a frame through TakeSizes before touching their buffers, then store it
 * in rows packed to the width, which is the layout OffsetOf counts in. IndexedFrame copies indices
 * with CopyFramePart and looks colours up on reading; ConvertedFrame sends every pixel through a
 * lookup table when the frame arrives.
 */
#include "platform/gfx/present_convert.h"

#include <bit>
#include <cstring>

namespace plat {

static_assert(std::endian::native == std::endian::little,
              "eight pixels are read as one little-endian word");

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
            // memcpy, because s + x need not be aligned for a 64-bit read. On a little-endian
            // machine the lowest byte is the leftmost pixel.
            std::memcpy(&eight, s + x, sizeof eight);
            d[x + 0] = table[eight & 0xFF];
            d[x + 1] = table[(eight >> 8) & 0xFF];
            d[x + 2] = table[(eight >> 16) & 0xFF];
            d[x + 3] = table[(eight >> 24) & 0xFF];
            d[x + 4] = table[(eight >> 32) & 0xFF];
            d[x + 5] = table[(eight >> 40) & 0xFF];
            d[x + 6] = table[(eight >> 48) & 0xFF];
            // The shift leaves only the top byte, so no mask is needed.
            d[x + 7] = table[eight >> 56];
        }
        // The last width % 8 pixels: a width of 13 takes one step of eight and then five here, so
        // nothing past the row's end is read.
        for (; x < width; ++x) d[x] = table[s[x]];
    }
}

bool HostFrameSize::TakeSizes(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || pitch < width) return false;
    width_ = width;
    height_ = height;
    return true;
}

std::optional<size_t> HostFrameSize::OffsetOf(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return std::nullopt;
    // Counts in packed rows, not in the source pitch: (3, 2) in a frame 640 wide gives 1283.
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
}

void CopyFramePart(const uint8_t* src, int32_t pitch, int32_t width, int32_t height,
                   const Rect& area, uint8_t* dst)
{
    // Clipping first keeps both the reads and the writes inside the frame, whatever area the
    // caller names.
    const Rect part = IntersectRect(area, Rect{0, 0, width, height});
    if (IsRectEmpty(part)) return;
    const auto rowBytes = static_cast<size_t>(width);
    // A padded pitch, such as 640 for a width of 638, fails this test and goes row by row, since
    // one block copy would carry the padding along.
    if (pitch == width && part.left == 0 && part.right == width) {
        // Whole rows lie back to back in both.
        std::memcpy(dst + static_cast<size_t>(part.top) * rowBytes,
                    src + static_cast<size_t>(part.top) * rowBytes,
                    static_cast<size_t>(part.height()) * rowBytes);
        return;
    }
    for (int32_t y = part.top; y < part.bottom; ++y) {
        std::memcpy(dst + static_cast<size_t>(y) * rowBytes + static_cast<size_t>(part.left),
                    src + static_cast<size_t>(y) * static_cast<size_t>(pitch) +
                        static_cast<size_t>(part.left),
                    static_cast<size_t>(part.width()));
    }
}

bool IndexedFrame::Update(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                          const Palette& palette)
{
    if (!TakeSizes(pixels, width, height, pitch)) return false;
    indices_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    CopyFramePart(pixels, pitch, width, height, Rect{0, 0, width, height}, indices_.data());
    palette_ = palette;
    return true;
}

bool IndexedFrame::UpdatePart(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                              const Palette& palette, const Rect& changed)
{
    // Before the first frame the kept size is 0 x 0, so a real frame lands here and is copied
    // whole.
    if (width != Width() || height != Height())
        return Update(pixels, width, height, pitch, palette);
    if (!TakeSizes(pixels, width, height, pitch)) return false;
    CopyFramePart(pixels, pitch, width, height, changed, indices_.data());
    // Taken even when the changed area is empty, so a palette change alone recolours the kept
    // indices.
    palette_ = palette;
    return true;
}

uint32_t IndexedFrame::PixelAt(int32_t x, int32_t y) const
{
    const std::optional<size_t> at = OffsetOf(x, y);
    return at ? ToArgb(palette_[indices_[*at]]) : 0;
}

bool ConvertedFrame::Update(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                            const Palette& palette)
{
    if (!TakeSizes(pixels, width, height, pitch)) return false;
    image_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    BuildPaletteLookup(palette, &lookup_);
    // The image's rows are packed, so its pitch is four bytes per pixel of width.
    ConvertFrame(pixels, pitch, width, height, lookup_, image_.data(), width * 4);
    return true;
}

uint32_t ConvertedFrame::PixelAt(int32_t x, int32_t y) const
{
    const std::optional<size_t> at = OffsetOf(x, y);
    return at ? image_[*at] : 0;
}

}  // namespace plat
