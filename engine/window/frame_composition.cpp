/*
 * Works out view geometry from plain numbers, without drawing or keeping state. A scroll step
 * turns a position and a velocity into a new position, and the blit plan turns a position into the
 * page rectangles to copy. The plan relies on x staying within the page, which the step's wrapping
 * provides.
 */
#include "engine/window/frame_composition.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kDegreesToRadians = 0.0174532925;
constexpr double kHalfDegreesToRadians = 0.00872664625;
constexpr double kPanoramaColumnsPerRadian = 407.4;
}  // namespace

PanoramaProjection ComputePanoramaProjection(double degrees)
{
    PanoramaProjection p;
    p.fieldOfView = degrees;
    // At 75 degrees: tan(37.5°) x 407.4 is about 312.6, cut to 312.
    p.horizontal = static_cast<int32_t>(std::tan(degrees * 0.5 * kDegreesToRadians) *
                                        kPanoramaColumnsPerRadian);
    p.scaledFieldOfView = static_cast<int32_t>(degrees) * 1024;
    // The second term is a floor that keeps the angle below from exceeding 51.48 degrees (0.8985
    // radians), so v can drop under zero only by rounding. At 75 degrees f is about 417, v about
    // 27.7 and the offset 86.
    const double f =
        std::max(320.0 / std::tan(degrees * kHalfDegreesToRadians), 184.0 / std::tan(0.8984954979));
    double v = 51.48 - std::atan(368.0 / (2.0 * f)) / kDegreesToRadians;
    if (v < 0.0) v = 0.0;
    p.verticalOffset = static_cast<int32_t>(v * 1024.0 * (1.0 / 328.0));
    return p;
}

int32_t MaxScroll(int32_t pageSide, int32_t bookSide)
{
    return std::max(0, pageSide - bookSide);
}

ScrollState StepScroll(const ViewBounds& b, ScrollState s, int32_t dx, int32_t dy)
{
    const int32_t maxX = MaxScroll(b.pageWidth, b.bookWidth);
    const int32_t maxY = MaxScroll(b.pageHeight, b.bookHeight);
    s.x += dx;
    s.y += dy;
    if (b.wraps && b.pageWidth > 0) {
        // Any overshoot comes back into 0 .. width - 1, however far it went.
        if ((dx < 0 && s.x < 0) || dx > 0) s.x = ((s.x % b.pageWidth) + b.pageWidth) % b.pageWidth;
    } else if (dx < 0 && s.x < 0) {
        s.x = 0;
    } else if (dx > 0) {
        s.x = std::min(s.x, maxX);
    }
    s.unclampedY = s.y;
    s.y = std::clamp(s.y, 0, maxY);
    // Runs after the wrap and even when dx is 0; the inner max keeps the clamp's bounds in order
    // if maxX is below minX.
    if (b.limitsOn) s.x = std::clamp(s.x, b.minX, std::max(b.minX, b.maxX));
    if (b.centreVertically) s.y = maxY / 2;
    return s;
}

uint32_t PlanFlatPageBlits(int32_t pageWidth, int32_t bookWidth, int32_t bookHeight, int32_t x,
                           int32_t y, const plat::Rect& visibleArea, PageBlit out[2])
{
    // Page 2000, book 640, x 1800: w is 200, so columns 1800 to 1999 come first, then 0 to 439
    // placed 200 further right.
    if (x > pageWidth - bookWidth) {
        const int32_t w = pageWidth - x;
        out[0] = PageBlit{plat::Rect{x, y, pageWidth, y + bookHeight}, visibleArea.left,
                          visibleArea.top};
        out[1] = PageBlit{plat::Rect{0, y, bookWidth - w, y + bookHeight}, visibleArea.left + w,
                          visibleArea.top};
        return 2;
    }
    out[0] = PageBlit{plat::Rect{x, y, x + bookWidth, y + bookHeight}, visibleArea.left,
                      visibleArea.top};
    return 1;
}
