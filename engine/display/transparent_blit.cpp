/*
 * Paints 8-bit bottom-up images onto a surface, either opaquely or leaving out one colour.
 * TransparentBlit checks the sizes and turns the colour into a palette index; CopyDirect writes
 * rows straight into the locked surface, while CopyKeyed has CopyDirect fill a temporary surface
 * and then blits that with the key. Both clip through PartOnSurface, so the image may lie partly
 * or wholly outside. With interlace an image takes twice its height, a row of index 0 following
 * each image row.
 */
#include "engine/display/transparent_blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/base/dib.h"
#include "engine/base/engine_log.h"
#include "engine/base/result_text.h"
#include "engine/display/palette_query.h"
#include "platform/gfx/surface.h"

namespace {

// The part of the `width` x `height` rectangle at (x, y) that lies on the surface; empty when
// none does.
plat::Rect PartOnSurface(int32_t x, int32_t y, uint32_t width, int64_t height,
                         const plat::Surface& surface)
{
    // Worked out in 64 bits, since x plus an unsigned 32-bit width can pass the int32_t range;
    // after clipping the values fit again.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t{x} + width, surface.Width());
    const int64_t bottom = std::min<int64_t>(int64_t{y} + height, surface.Height());
    if (left >= right || top >= bottom) return plat::Rect{};
    return plat::Rect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                      static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
}

// The direct copy: rows straight into the locked surface, clipped to it.
bool CopyDirect(const uint8_t* pixels, int32_t x, int32_t y, uint32_t sourceWidth,
                uint32_t sourceHeight, uint32_t copyWidth, plat::Surface* dst, bool interlace)
{
    const int64_t factor = interlace ? 2 : 1;
    const int64_t totalRows = int64_t{sourceHeight} * factor;
    // Only the copied rows count as changed.
    const plat::Rect writes = PartOnSurface(x, y, copyWidth, totalRows, *dst);
    plat::SurfaceLock lock;
    plat::GfxResult result = dst->Lock(&lock, &writes);
    if (plat::GfxFailed(result)) {
        ReportEngineFailure(20, "Failed to lock DirectDraw surface.  DD error = %s",
                            DirectDrawErrorText(result));
        return false;
    }
    const int64_t left = writes.left, right = writes.right, top = writes.top,
                  bottom = writes.bottom;
    // An image wholly off the surface writes nothing and still counts as success.
    if (!plat::IsRectEmpty(writes)) {
        // Rows are stepped by the full image's stride, padded to 4 bytes, even when fewer columns
        // are copied.
        const uint64_t stride = GetDibStride(sourceWidth, 8);
        const size_t width = static_cast<size_t>(right - left);
        const uint64_t firstColumn = static_cast<uint64_t>(left - x);
        for (int64_t row = top; row < bottom; ++row) {
            uint8_t* out = lock.pixels + row * lock.pitch + left;
            int64_t imageLine = row - y;
            if (imageLine % factor != 0) {
                std::memset(out, 0, width);
                continue;
            }
            // The image's top row is the last one in memory.
            uint64_t sourceRow = sourceHeight - 1 - static_cast<uint64_t>(imageLine / factor);
            std::memcpy(out, pixels + sourceRow * stride + firstColumn, width);
        }
    }
    dst->Unlock();
    return true;
}

// The temporary surface holds the whole image, and copyWidth narrows just the final blit. The
// filler rows of an interlaced image are left out if the key is index 0 and painted as index 0
// otherwise.
bool CopyKeyed(const uint8_t* pixels, int32_t x, int32_t y, uint32_t sourceWidth,
               uint32_t sourceHeight, uint32_t copyWidth, plat::Surface* dst, bool interlace,
               uint8_t key)
{
    const int64_t totalRows = int64_t{sourceHeight} * (interlace ? 2 : 1);
    // Stays the reported reason when the size check below skips the creation.
    plat::GfxResult result = plat::kGfxErrInvalidParams;
    std::unique_ptr<plat::Surface> temp;
    if (sourceWidth <= static_cast<uint32_t>(plat::kMaxSurfaceSide) &&
        totalRows <= plat::kMaxSurfaceSide) {
        temp = plat::Surface::Create(static_cast<int32_t>(sourceWidth),
                                     static_cast<int32_t>(totalRows), &result);
    }
    if (temp == nullptr) {
        ReportEngineFailure(6,
                            "Failed to allocate DirectDraw surface of size %lu x %lu in system "
                            "memory.  DD error = %s",
                            static_cast<unsigned long>(sourceWidth),
                            static_cast<unsigned long>(totalRows), DirectDrawErrorText(result));
        return false;
    }
    if (!CopyDirect(pixels, 0, 0, sourceWidth, sourceHeight, sourceWidth, temp.get(), interlace))
        return false;
    // The part of the destination rectangle that lies on the surface, and the source under it.
    const plat::Rect part = PartOnSurface(x, y, copyWidth, totalRows, *dst);
    if (plat::IsRectEmpty(part)) return true;
    // Moves the clipped part into the image's own coordinates: at x -3, surface column 0 reads
    // temporary column 3.
    plat::Rect source{static_cast<int32_t>(int64_t{part.left} - x),
                      static_cast<int32_t>(int64_t{part.top} - y),
                      static_cast<int32_t>(int64_t{part.right} - x),
                      static_cast<int32_t>(int64_t{part.bottom} - y)};
    result = dst->BltFast(part.left, part.top, *temp, &source, key);
    if (plat::GfxFailed(result)) {
        ReportEngineFailure(
            20, "Failed to blit from one DD surface to another with transparency.  DD error = %s",
            DirectDrawErrorText(result));
        return false;
    }
    return true;
}

}  // namespace

bool TransparentBlit(const uint8_t* pixels, uint64_t pixelBytes, int32_t x, int32_t y,
                     uint32_t sourceWidth, uint32_t sourceHeight, uint32_t copyWidth,
                     plat::Surface* dst, bool interlace, bool useKey, uint8_t red, uint8_t green,
                     uint8_t blue)
{
    // Empty images succeed before the pointer test, so their pixels may be null.
    if (copyWidth == 0) return true;
    copyWidth = std::min(copyWidth, sourceWidth);
    if (sourceHeight == 0) return true;
    if (pixels == nullptr || dst == nullptr) return false;
    // The full size counts even for a narrow copy, because the top row lies last in memory. A 10 x
    // 4 image has a stride of 12 and needs 48 bytes.
    const uint64_t needed = GetDibStride(sourceWidth, 8) * sourceHeight;
    if (needed > pixelBytes) {
        EngineLog(
            "'TransparentBlit' : an image of %lu x %lu needs %llu bytes of pixels, only %llu "
            "are there.",
            static_cast<unsigned long>(sourceWidth), static_cast<unsigned long>(sourceHeight),
            static_cast<unsigned long long>(needed), static_cast<unsigned long long>(pixelBytes));
        return false;
    }
    // Keying goes by index: pixels that use a second palette entry of the same colour are painted.
    uint8_t key = 0;
    // A page or an animation drawn while the screen is faded to one colour keeps its key: the
    // publication's palette, which it is drawn in, answers then.
    if (useKey && !FindPictureColour(red, green, blue, &key)) {
        EngineLog(
            "Transparent colour %u,%u,%u does not exist in the publication palette.  Can't paint "
            "DIB image with transparency.",
            red, green, blue);
        // A missing colour is no failure; the image is painted opaquely instead.
        useKey = false;
    }
    if (!useKey)
        return CopyDirect(pixels, x, y, sourceWidth, sourceHeight, copyWidth, dst, interlace);
    return CopyKeyed(pixels, x, y, sourceWidth, sourceHeight, copyWidth, dst, interlace, key);
}
