// Overlapping rectangles among many, counted without comparing every two: a page file may hold
// hundreds of thousands of hotspots in one place, and the checks must still end at once with
// how many pairs overlap and which are the first.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/make_game/view_layout.h"

namespace gamepub {

// For each box, how many of the other boxes overlap it (share a pixel with it).
std::vector<size_t> OverlapDegrees(const std::vector<ViewBox>& boxes);

// The same on a page that wraps round after `width` columns (a site's view): a box that runs past
// the seam overlaps those it meets at the other end too. 0: a page that does not wrap.
std::vector<size_t> OverlapDegreesAround(const std::vector<ViewBox>& boxes, int32_t width);

// The same among the boxes of `subset` only, in its order.
std::vector<size_t> OverlapDegreesAmong(const std::vector<ViewBox>& boxes,
                                        const std::vector<size_t>& subset);

// Calls visit(j), j rising, for each j > i whose box overlaps box i and that accept(j) takes,
// until visit returns false. `partners` is how many boxes other than i overlap it and are
// taken: the search ends once it has met them all. `around`: the width the page wraps round
// after, 0 when it does not.
template <typename Accept, typename Visit>
void ForLaterOverlaps(const std::vector<ViewBox>& boxes, size_t i, size_t partners, Accept accept,
                      Visit visit, int32_t around = 0)
{
    size_t met = 0;
    for (size_t j = 0; j < boxes.size() && met < partners; ++j) {
        if (j == i || !OverlapAround(boxes[i], boxes[j], around) || !accept(j)) continue;
        ++met;
        if (j > i && !visit(j)) return;
    }
}

}  // namespace gamepub
