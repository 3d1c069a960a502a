#pragma once
// Rectangles in pixels: plat::Rect of the window layer (left and top inclusive, right and
// bottom exclusive), with measures taken in 64 bits so that no extreme value overflows.

#include <algorithm>
#include <cstdint>

#include "platform/ui/window.h"

namespace plat {

inline int64_t RectWidth(const Rect& r)
{
    return int64_t{r.right} - r.left;
}
inline int64_t RectHeight(const Rect& r)
{
    return int64_t{r.bottom} - r.top;
}
inline bool IsRectEmpty(const Rect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}
// The smallest rectangle holding both; an empty one adds nothing.
inline Rect UnionRect(const Rect& a, const Rect& b)
{
    if (IsRectEmpty(a)) return b;
    if (IsRectEmpty(b)) return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}
// What both cover; empty (all zero) when they do not meet.
inline Rect IntersectRect(const Rect& a, const Rect& b)
{
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return IsRectEmpty(r) ? Rect{} : r;
}
inline Rect OffsetRect(const Rect& r, int32_t dx, int32_t dy)
{
    return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace plat
