// The surface arithmetic of the objects' pictures: making a surface for a picture, copying an
// image's bottom-up rows into it, where a picture stands in its drop-zone, and blits clipped
// to the surface they touch.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/objects/objects_file.h"
#include "platform/gfx/gfx_result.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/rect.h"
#include "platform/gfx/surface.h"

// A surface of the picture's size; null (with the reason in *result) for a size the platform
// refuses.
std::unique_ptr<plat::Surface> CreateObjectSurface(uint32_t width, uint32_t height,
                                                   plat::GfxResult* result);

// Copies an image's rows (stored bottom-up, `bytesPerRow` apart) into the surface, top row
// first; an image and a surface of different sizes share their top-left part.
bool CopyImageRows(const uint8_t* pixels, const ObjectImageRef& image, plat::Surface* surface);

// Where a picture of width x height stands in a drop-zone rectangle (right and bottom
// exclusive): centred or cut equally across, standing on the bottom or cut at the top.
struct DropZonePlacement {
    plat::Rect source;  // the part of the picture drawn
    plat::Point at;     // where its top-left lands
};
DropZonePlacement PlaceInDropZone(const plat::Rect& spot, int32_t width, int32_t height);

// Clips a copy of `source` (a rectangle of another surface) landing at `at` on `surface` to
// the surface: both move together. False when nothing is left.
bool ClipToSurface(const plat::Surface& surface, plat::Point& at, plat::Rect& source);

// Blits the whole of `picture` to `at` on `target`, clipped, with the key when it is >= 0.
// A failed blit is ignored: the frame lacks that picture.
void BlitClipped(plat::Surface& target, plat::Point at, plat::Surface& picture, int32_t key);
