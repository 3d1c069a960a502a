#include "tools/make_game/page_layout.h"

#include <algorithm>
#include <iterator>

namespace gamepub {

namespace {

struct Size {
    int32_t width, height;
};
// The largest first: a page with few hotspots shows them as large as a view's.
constexpr Size kSizes[] = {
    {kHotspotWidth, kHotspotHeight}, {96, 56}, {80, 40}, {64, 32}, {48, 24}, {40, 18}};
constexpr int32_t kGap = 8;
constexpr int32_t kMargin = 10;
// Under the page's name, which every page shows at its top.
constexpr int32_t kUnderTitle = 72;

// The grid's free cells from `top` down, row by row, at most `wanted` of them.
std::vector<ViewBox> FreeCells(Size size, int32_t top, const std::vector<ViewBox>& movies,
                               size_t wanted)
{
    std::vector<ViewBox> cells;
    for (int32_t y = top; y + size.height <= kViewHeight && cells.size() < wanted;
         y += size.height + kGap) {
        for (int32_t x = kMargin; x + size.width <= kViewWidth - kMargin && cells.size() < wanted;
             x += size.width + kGap) {
            const ViewBox cell{x, y, x + size.width, y + size.height};
            if (std::none_of(movies.begin(), movies.end(),
                             [&cell](const ViewBox& movie) { return Overlap(cell, movie); }))
                cells.push_back(cell);
        }
    }
    return cells;
}

}  // namespace

std::vector<PlacedHotspot> LayOutPageHotspots(const PageNames& page, int32_t horizon)
{
    const size_t n = page.hotspots.size();
    std::vector<ViewBox> movies;
    for (const MovieFrame& movie : page.movies) movies.push_back(MovieBox(movie));
    for (const TextArea& text : page.textAreas) movies.push_back(BoxOfText(text));
    std::vector<ViewBox> cells;
    for (const Size& size : kSizes) {
        for (int32_t top : {horizon + 16, kUnderTitle, kMargin}) {
            cells = FreeCells(size, top, movies, n);
            if (cells.size() == n) break;
        }
        if (cells.size() == n) break;
    }
    // More than the page holds: the rest share the last cell, and the check names them.
    std::vector<PlacedHotspot> placed;
    size_t i = 0;
    for (const std::string& hotspot : page.hotspots) {
        const ViewBox box = cells.empty() ? ViewBox{kMargin, kMargin, kMargin + 40, kMargin + 18}
                                          : cells[std::min(i, cells.size() - 1)];
        placed.push_back({hotspot, box});
        ++i;
    }
    return placed;
}

}  // namespace gamepub
