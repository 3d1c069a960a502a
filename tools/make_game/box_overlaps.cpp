#include "tools/make_game/box_overlaps.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace gamepub {

namespace {

struct Point {
    int64_t x = 0, y = 0;
};

// For each query, how many of the points lie at or before it on both axes: the points taken in
// order of x, a tree of counts over their rows.
std::vector<size_t> PointsBefore(std::vector<Point> points, const std::vector<Point>& queries)
{
    std::vector<int64_t> rows;
    rows.reserve(points.size());
    for (const Point& p : points) rows.push_back(p.y);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::sort(points.begin(), points.end(),
              [](const Point& a, const Point& b) { return a.x < b.x; });
    std::vector<size_t> order(queries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [&queries](size_t a, size_t b) { return queries[a].x < queries[b].x; });
    std::vector<size_t> tree(rows.size() + 1, 0);
    std::vector<size_t> counts(queries.size(), 0);
    size_t taken = 0;
    for (size_t q : order) {
        for (; taken < points.size() && points[taken].x <= queries[q].x; ++taken) {
            size_t k = static_cast<size_t>(
                std::lower_bound(rows.begin(), rows.end(), points[taken].y) - rows.begin() + 1);
            for (; k < tree.size(); k += k & (~k + 1)) ++tree[k];
        }
        size_t k = static_cast<size_t>(std::upper_bound(rows.begin(), rows.end(), queries[q].y) -
                                       rows.begin());
        for (; k > 0; k -= k & (~k + 1)) counts[q] += tree[k];
    }
    return counts;
}

bool HasPixels(const ViewBox& box)
{
    return box.left < box.right && box.top < box.bottom;
}

}  // namespace

std::vector<size_t> OverlapDegrees(const std::vector<ViewBox>& boxes)
{
    std::vector<ViewBox> solid;
    for (const ViewBox& box : boxes) {
        if (HasPixels(box)) solid.push_back(box);
    }
    // Two boxes miss each other when one lies wholly to the left of the other, to its right,
    // above or below it; one box cannot lie both left and right of another, nor above and
    // below, so the boxes a box misses are those four less the four corners counted twice.
    auto before = [&solid](auto pointOf, auto queryOf) {
        std::vector<Point> points, queries;
        points.reserve(solid.size());
        queries.reserve(solid.size());
        for (const ViewBox& box : solid) {
            points.push_back(pointOf(box));
            queries.push_back(queryOf(box));
        }
        return PointsBefore(std::move(points), queries);
    };
    using B = const ViewBox&;
    const auto left = [](B b) { return int64_t{b.left}; };
    const auto right = [](B b) { return int64_t{b.right}; };
    const auto top = [](B b) { return int64_t{b.top}; };
    const auto bottom = [](B b) { return int64_t{b.bottom}; };
    // a wholly left of b: a.right <= b.left; right of it: -a.left <= -b.right; and so on.
    const std::vector<size_t> onLeft = before(
        [&](B a) {
            return Point{right(a), 0};
        },
        [&](B b) {
            return Point{left(b), 0};
        });
    const std::vector<size_t> onRight = before(
        [&](B a) {
            return Point{-left(a), 0};
        },
        [&](B b) {
            return Point{-right(b), 0};
        });
    const std::vector<size_t> above = before(
        [&](B a) {
            return Point{bottom(a), 0};
        },
        [&](B b) {
            return Point{top(b), 0};
        });
    const std::vector<size_t> below = before(
        [&](B a) {
            return Point{-top(a), 0};
        },
        [&](B b) {
            return Point{-bottom(b), 0};
        });
    const std::vector<size_t> leftAbove = before(
        [&](B a) {
            return Point{right(a), bottom(a)};
        },
        [&](B b) {
            return Point{left(b), top(b)};
        });
    const std::vector<size_t> leftBelow = before(
        [&](B a) {
            return Point{right(a), -top(a)};
        },
        [&](B b) {
            return Point{left(b), -bottom(b)};
        });
    const std::vector<size_t> rightAbove = before(
        [&](B a) {
            return Point{-left(a), bottom(a)};
        },
        [&](B b) {
            return Point{-right(b), top(b)};
        });
    const std::vector<size_t> rightBelow = before(
        [&](B a) {
            return Point{-left(a), -top(a)};
        },
        [&](B b) {
            return Point{-right(b), -bottom(b)};
        });
    std::vector<size_t> degrees(boxes.size(), 0);
    size_t s = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!HasPixels(boxes[i])) continue;
        const size_t missed = onLeft[s] + onRight[s] + above[s] + below[s] - leftAbove[s] -
                              leftBelow[s] - rightAbove[s] - rightBelow[s];
        degrees[i] = solid.size() - 1 - missed;
        ++s;
    }
    return degrees;
}

std::vector<size_t> OverlapDegreesAround(const std::vector<ViewBox>& boxes, int32_t width)
{
    std::vector<size_t> degrees = OverlapDegrees(boxes);
    if (width <= 0) return degrees;
    // Only a box that runs past either end meets others round the seam; those few are compared
    // with every box. Two such boxes both hold the seam's columns and meet directly.
    const auto crosses = [width](const ViewBox& b) { return b.left < 0 || b.right > width; };
    for (size_t c = 0; c < boxes.size(); ++c) {
        if (!crosses(boxes[c])) continue;
        for (size_t j = 0; j < boxes.size(); ++j) {
            if (j == c || crosses(boxes[j]) || Overlap(boxes[c], boxes[j]) ||
                !OverlapAround(boxes[c], boxes[j], width))
                continue;
            ++degrees[c];
            ++degrees[j];
        }
    }
    return degrees;
}

std::vector<size_t> OverlapDegreesAmong(const std::vector<ViewBox>& boxes,
                                        const std::vector<size_t>& subset)
{
    std::vector<ViewBox> some;
    some.reserve(subset.size());
    for (size_t i : subset) some.push_back(boxes[i]);
    return OverlapDegrees(some);
}

}  // namespace gamepub
