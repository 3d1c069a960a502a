// The arithmetic of the main window's view: the panorama's projection values from the field
// of view, one scroll step of the view position, and the blits that copy a flat page's strip
// into the visible area (two when the view crosses a wrapping page's right edge).
#pragma once

#include <cstdint>

#include "platform/gfx/rect.h"

inline constexpr double kDefaultFieldOfView = 75.0;
// The scroll row of a panoramic page at which the view looks straight ahead (pitch 0).
inline constexpr int32_t kPanoramaPitchRow = 328;

struct PanoramaProjection {
    double fieldOfView = 0.0;       // degrees
    int32_t horizontal = 0;         // columns from the view's centre to its edge
    int32_t scaledFieldOfView = 0;  // whole degrees x 1024
    int32_t verticalOffset = 0;     // 1/1024 degree per row of the vertical shift
};
PanoramaProjection ComputePanoramaProjection(double degrees);

// What bounds a scroll step: the page and book sizes, whether the page wraps horizontally,
// the scroll limits and the vertical centring.
struct ViewBounds {
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    int32_t bookWidth = 0;
    int32_t bookHeight = 0;
    bool wraps = false;
    bool limitsOn = false;
    int32_t minX = 0;
    int32_t maxX = 0;
    bool centreVertically = false;
};
struct ScrollState {
    int32_t x = 0;
    int32_t y = 0;
    int32_t unclampedY = 0;
};
// Applies the velocity (dx, dy) to the position: wrap or stop at the left and right edges,
// clamp y to the page (recording it unclamped first), then the scroll limits and the vertical
// centring. A page no larger than the book in one direction does not move in it.
ScrollState StepScroll(const ViewBounds& bounds, ScrollState state, int32_t dx, int32_t dy);

// The largest scroll position of a page side: 0 when the page is no larger than the book.
int32_t MaxScroll(int32_t pageSide, int32_t bookSide);

// One copy of a page rectangle to (dstX, dstY) of the back buffer.
struct PageBlit {
    plat::Rect source;
    int32_t dstX = 0;
    int32_t dstY = 0;
};
// The blits that show a flat page at (x, y) in the visible area: one, or two when x is past
// page width - book width (the rest of the row then comes from column 0). Returns the count.
uint32_t PlanFlatPageBlits(int32_t pageWidth, int32_t bookWidth, int32_t bookHeight, int32_t x,
                           int32_t y, const plat::Rect& visibleArea, PageBlit out[2]);
