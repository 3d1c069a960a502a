#include "tools/make_game/page_layout.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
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
// A named picture's plate where the page has room for it above its hotspots.
constexpr int32_t kPictureWidth = 96;
constexpr int32_t kPictureHeight = 32;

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

// The first `wanted` cells of the largest size that holds them all, from the first of `tops`
// that does; fewer when none does.
std::vector<ViewBox> CellsOfLargestSize(std::initializer_list<int32_t> tops,
                                        const std::vector<ViewBox>& taken, size_t wanted)
{
    std::vector<ViewBox> cells;
    for (const Size& size : kSizes) {
        for (int32_t top : tops) {
            cells = FreeCells(size, top, taken, wanted);
            if (cells.size() == wanted) return cells;
        }
    }
    return cells;
}

std::vector<ViewBox> TakenByMoviesAndTexts(const PageNames& page)
{
    std::vector<ViewBox> taken;
    for (const MovieFrame& movie : page.movies) taken.push_back(MovieBox(movie));
    for (const TextArea& text : page.textAreas) taken.push_back(BoxOfText(text));
    return taken;
}

std::vector<PlacedHotspot> Placed(const PageNames& page, const std::vector<ViewBox>& cells)
{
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

}  // namespace

std::vector<PlacedHotspot> LayOutPageHotspots(const PageNames& page, int32_t horizon)
{
    return Placed(page, CellsOfLargestSize({horizon + 16, kUnderTitle, kMargin},
                                           TakenByMoviesAndTexts(page), page.hotspots.size()));
}

PageLayout LayOutPage(const PageNames& page, int32_t horizon, size_t pictures)
{
    PageLayout layout;
    layout.hotspots = LayOutPageHotspots(page, horizon);
    // Above the hotspots and the horizon, each picture clear of every other and of what the
    // page draws and writes, which a shown picture would hide.
    int32_t highest = horizon;
    std::vector<ViewBox> taken = TakenByMoviesAndTexts(page);
    for (const PlacedHotspot& spot : layout.hotspots) {
        highest = std::min(highest, spot.box.top);
        taken.push_back(spot.box);
    }
    for (const ViewBox& cell :
         FreeCells({kPictureWidth, kPictureHeight}, kUnderTitle + 8, taken, pictures)) {
        if (cell.bottom <= highest - 4) layout.pictures.push_back(cell);
    }
    if (layout.pictures.size() == pictures) return layout;
    // Too many for the room above: hotspots and pictures share the page's grid.
    const size_t n = page.hotspots.size();
    const std::vector<ViewBox> cells = CellsOfLargestSize(
        {horizon + 16, kUnderTitle, kMargin}, TakenByMoviesAndTexts(page), n + pictures);
    const auto split = cells.begin() + static_cast<std::ptrdiff_t>(std::min(n, cells.size()));
    layout.hotspots = Placed(page, std::vector<ViewBox>(cells.begin(), split));
    layout.pictures.assign(split, cells.end());
    return layout;
}

}  // namespace gamepub
