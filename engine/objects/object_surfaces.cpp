/*
 * Makes surfaces for stored pictures, fills them, works out where they stand and blits them. A
 * surface from CreateObjectSurface can be filled by CopyImageRows, which holds the lock only for
 * the copy. PlaceInDropZone is plain arithmetic and draws nothing. BlitClipped gives the picture's
 * full bounds to ClipToSurface, which narrows them together with the landing point, and blits what
 * is left.
 */
#include "engine/objects/object_surfaces.h"

#include <algorithm>
#include <cstring>
#include <optional>

std::unique_ptr<plat::Surface> CreateObjectSurface(uint32_t width, uint32_t height,
                                                   plat::GfxResult* result)
{
    // A size past the platform's largest side is refused by it like any other bad size.
    auto side = [](uint32_t v) {
        return v > static_cast<uint32_t>(plat::kMaxSurfaceSide) ? 0 : static_cast<int32_t>(v);
    };
    return plat::Surface::Create(side(width), side(height), result);
}

bool CopyImageRows(const uint8_t* pixels, const ObjectImageRef& image, plat::Surface* surface)
{
    if (pixels == nullptr || surface == nullptr) return false;
    plat::SurfaceLock lock;
    if (plat::GfxFailed(surface->Lock(&lock))) return false;
    const uint64_t rows = std::min<uint64_t>(image.height, static_cast<uint64_t>(lock.height));
    const uint64_t columns = std::min<uint64_t>(image.width, static_cast<uint64_t>(lock.width));
    for (uint64_t y = 0; y < rows; ++y) {
        // With a height of 3, surface row 0 takes stored row 2. Pixels are one byte each, so
        // `columns` is also the byte count.
        const uint8_t* row = pixels + (uint64_t{image.height} - 1 - y) * image.bytesPerRow;
        std::memcpy(lock.pixels + y * static_cast<uint64_t>(lock.pitch), row, columns);
    }
    surface->Unlock();
    return true;
}

DropZonePlacement PlaceInDropZone(const plat::Rect& spot, int32_t width, int32_t height)
{
    DropZonePlacement place{plat::Rect{0, 0, width, height}, plat::Point{spot.left, spot.top}};
    const int64_t spotWidth = plat::RectWidth(spot);
    const int64_t spotHeight = plat::RectHeight(spot);
    if (spotWidth > width) {
        // A spot from 100 to 200 and a width of 60 give x = 100 + 40 / 2 = 120.
        place.at.x = static_cast<int32_t>(spot.left + (spotWidth - width) / 2);
    } else if (spotWidth < width) {
        const int64_t excess = width - spotWidth;
        // Width 100 in a spot 60 wide: the excess of 40 leaves source columns 20 to 80.
        place.source.left = static_cast<int32_t>(excess / 2);
        place.source.right = static_cast<int32_t>(place.source.left + spotWidth);
    }
    if (spotHeight > height) {
        place.at.y = static_cast<int32_t>(spot.bottom - height);
    } else if (spotHeight < height) {
        place.source.top = static_cast<int32_t>(height - spotHeight);
    }
    return place;
}

bool ClipToSurface(const plat::Surface& surface, plat::Point& at, plat::Rect& source)
{
    int64_t x = at.x;
    int64_t y = at.y;
    int64_t left = source.left;
    int64_t top = source.top;
    int64_t right = source.right;
    int64_t bottom = source.bottom;
    if (x < 0) {
        // At x = -5 a source of 0 to 20 starts at 5 and lands at 0; on a surface 10 wide its right
        // edge then becomes 5 + 10 = 15.
        left -= x;
        x = 0;
    }
    if (y < 0) {
        top -= y;
        y = 0;
    }
    right = std::min<int64_t>(right, left + (surface.Width() - x));
    bottom = std::min<int64_t>(bottom, top + (surface.Height() - y));
    // The caller's point and rectangle are still untouched here, so a false result changes
    // neither.
    if (right <= left || bottom <= top) return false;
    at = plat::Point{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    source = plat::Rect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                        static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
    return true;
}

void BlitClipped(plat::Surface& target, plat::Point at, plat::Surface& picture, int32_t key)
{
    plat::Rect source = picture.Bounds();
    if (!ClipToSurface(target, at, source)) return;
    std::optional<uint8_t> colourKey;
    if (key >= 0) colourKey = static_cast<uint8_t>(key);
    target.BltFast(at.x, at.y, picture, &source, colourKey);
}
