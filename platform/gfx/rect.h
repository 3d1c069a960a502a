#pragma once
// Rectangles in pixels: plat::Rect of the window layer (left and top inclusive, right and
// bottom exclusive), with measures taken in 64 bits so that no extreme value overflows.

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

}  // namespace plat
