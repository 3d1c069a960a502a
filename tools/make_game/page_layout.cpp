#include "tools/make_game/page_layout.h"

#include <strings.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>

#include "tools/make_game/view_plates.h"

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
// The lowest cell whose frame shows two lines of words, a name and its code.
constexpr int32_t kTwoLines = 40;
// Under the pictures of what the player wears, which the engine shows at the page's top left.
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

// The page's horizon line, drawn across it: words written over it do not read.
ViewBox HorizonLine(int32_t horizon)
{
    return {0, horizon - kHorizonHalf, kViewWidth, horizon + kHorizonHalf};
}

// The title's room is the whole band unless a crowded page needs the rest of it (`titleRoom`).
std::vector<ViewBox> TakenByMoviesAndTexts(const PageNames& page, int32_t horizon,
                                           const ViewBox& titleRoom = kTitleBand)
{
    std::vector<ViewBox> taken{HorizonLine(horizon), titleRoom};
    for (const MovieFrame& movie : page.movies) taken.push_back(MovieBox(movie));
    for (const auto& [hotspot, control] : page.controls) {
        if (!control.over.empty() && page.hotspots.count(hotspot))
            taken.push_back(OverBox(control));
    }
    for (const TextArea& text : page.textAreas) {
        taken.push_back(BoxOfText(text));
        if (!text.label.empty()) taken.push_back(BoxOfReadoutLabel(text));
    }
    return taken;
}

// A control over an animation the page plays lies where the animation shows what it acts on
// (an insect at its log): it takes no cell, and the grid keeps off it.
bool OverAnAnimation(const PageNames& page, const std::string& hotspot)
{
    const auto control = page.controls.find(hotspot);
    return control != page.controls.end() && !control->second.over.empty();
}

size_t InTheGrid(const PageNames& page)
{
    return static_cast<size_t>(
        std::count_if(page.hotspots.begin(), page.hotspots.end(),
                      [&page](const std::string& h) { return !OverAnAnimation(page, h); }));
}

std::vector<PlacedHotspot> Placed(const PageNames& page, const std::vector<ViewBox>& cells)
{
    // More than the page holds: the rest share the last cell, and the check names them.
    std::vector<PlacedHotspot> placed;
    size_t i = 0;
    for (const std::string& hotspot : page.hotspots) {
        if (OverAnAnimation(page, hotspot)) {
            placed.push_back({hotspot, OverBox(page.controls.at(hotspot))});
            continue;
        }
        const ViewBox box = cells.empty() ? ViewBox{kMargin, kMargin, kMargin + 40, kMargin + 18}
                                          : cells[std::min(i, cells.size() - 1)];
        placed.push_back({hotspot, box});
        ++i;
    }
    return placed;
}

bool Free(const ViewBox& box, const std::vector<ViewBox>& taken)
{
    return std::none_of(taken.begin(), taken.end(),
                        [&box](const ViewBox& t) { return Overlap(box, t); });
}

// A picture's plate where nothing of the page lies, from the top down, beside the hotspots
// too; none (empty) when the page is full.
ViewBox FreePlate(const std::vector<ViewBox>& taken)
{
    for (int32_t y = 80; y + kPictureHeight <= kViewHeight; y += 8) {
        for (int32_t x = 10; x + kPictureWidth <= kViewWidth; x += kPictureWidth / 2) {
            const ViewBox box{x, y, x + kPictureWidth, y + kPictureHeight};
            if (Free(box, taken)) return box;
        }
    }
    return {};
}

std::vector<PlacedHotspot> HotspotsClearOf(const PageNames& page, int32_t horizon,
                                           const ViewBox& titleRoom)
{
    return Placed(page, CellsOfLargestSize({horizon + 16, kUnderTitle, kMargin},
                                           TakenByMoviesAndTexts(page, horizon, titleRoom),
                                           InTheGrid(page)));
}

}  // namespace

std::vector<PlacedHotspot> LayOutPageHotspots(const PageNames& page, int32_t horizon)
{
    return HotspotsClearOf(page, horizon, kTitleBand);
}

TitlePlace TitlePlaceOf(const std::string& name, const std::vector<ViewBox>& taken)
{
    int32_t right = kTitleBand.right;
    for (const ViewBox& box : taken) {
        if (Overlap(box, kTitleBand) && box.left > kTitleBand.left)
            right = std::min(right, box.left - 4);
    }
    return TitlePlaceBefore(name, right);
}

PageLayout LayOutPage(const PageNames& page, const std::string& title, int32_t horizon,
                      size_t pictures)
{
    PageLayout layout;
    // Of the band at the page's foot the name keeps what its words take; the rest of it is the
    // page's, so that the frames below the horizon are as large and as many as the page holds.
    const ViewBox titleRoom =
        Grown(BoxOfTitle(title, TitlePlaceBefore(title, kTitleBand.right)), 4);
    layout.hotspots = HotspotsClearOf(page, horizon, titleRoom);
    // The name, then each picture, clear of all placed before it and of what the page draws
    // and writes, which a shown picture would hide.
    std::vector<ViewBox> taken = TakenByMoviesAndTexts(page, horizon, titleRoom);
    for (const PlacedHotspot& spot : layout.hotspots) taken.push_back(spot.box);
    layout.title = TitlePlaceOf(title, taken);
    while (layout.pictures.size() < pictures) {
        const ViewBox plate = FreePlate(taken);
        if (plate.right <= plate.left) break;
        layout.pictures.push_back(plate);
        taken.push_back(plate);
    }
    if (layout.pictures.size() == pictures) return layout;
    // Too many for the room the hotspots leave: hotspots and pictures share the page's grid.
    const size_t n = InTheGrid(page);
    layout.title = TitlePlaceBefore(title, kTitleBand.right);
    taken = TakenByMoviesAndTexts(page, horizon, titleRoom);
    const std::vector<ViewBox> cells =
        CellsOfLargestSize({horizon + 16, kUnderTitle, kMargin}, taken, n + pictures);
    const auto split = cells.begin() + static_cast<std::ptrdiff_t>(std::min(n, cells.size()));
    layout.hotspots = Placed(page, std::vector<ViewBox>(cells.begin(), split));
    layout.pictures.assign(split, cells.end());
    if (!cells.empty() && cells.front().bottom - cells.front().top >= kTwoLines) return layout;
    // Cells too low for a frame's name and code: the frames first, as large as they alone fit,
    // so that their words stay whole, and the pictures in what that leaves, where they fit so.
    const std::vector<ViewBox> frames =
        CellsOfLargestSize({horizon + 16, kUnderTitle, kMargin}, taken, n);
    std::vector<ViewBox> around = taken;
    around.insert(around.end(), frames.begin(), frames.end());
    const std::vector<ViewBox> rest =
        CellsOfLargestSize({horizon + 16, kUnderTitle, kMargin}, around, pictures);
    if (frames.size() == n && rest.size() == pictures) {
        layout.hotspots = Placed(page, frames);
        layout.pictures = rest;
    }
    return layout;
}

ViewBox FootOf(const ViewBox& frame)
{
    return ViewBox{frame.left + kFootInset, frame.bottom - kFootInset - kFootHeight,
                   frame.right - kFootInset, frame.bottom - kFootInset};
}

void PlacePicturesAtControls(PageLayout& layout, const PageNames& page)
{
    for (const auto& [image, at] : page.picturesAt) {
        for (const PlacedHotspot& spot : layout.hotspots) {
            if (strcasecmp(spot.name.c_str(), at.c_str()) != 0) continue;
            layout.namedPictures[image] =
                page.picturesInFoot.count(image) ? FootOf(spot.box) : spot.box;
        }
    }
}

std::vector<ViewBox> LayOutViewPictures(const PageNames& view,
                                        const std::vector<PlacedHotspot>& hotspots, int32_t horizon,
                                        size_t pictures)
{
    int32_t highest = kPanoramaHeight;
    for (const PlacedHotspot& spot : hotspots) highest = std::min(highest, spot.box.top);
    // Above the horizon and the hotspots, whose frames and names a shown picture would hide, and
    // beside the movies the library plays over the view, which would hide the picture.
    std::vector<ViewBox> movies;
    for (const MovieFrame& movie : view.movies) movies.push_back(MovieBox(movie));
    const int32_t perRow = std::max(1, (kPanoramaWidth - 20) / (kPictureWidth + 8));
    const int32_t lowest = std::min(horizon, highest - 4) - kPictureHeight;
    // Rows run out at the lowest whole one: what is left shares its places, each picture there
    // whole over the one before it rather than half over a row above.
    const int32_t rowStep = kPictureHeight + 8;
    const int32_t lastRow = std::max(0, (lowest - 80) / rowStep);
    std::vector<ViewBox> boxes;
    for (int32_t j = 0; boxes.size() < pictures; ++j) {
        const int32_t x = 10 + (j % perRow) * (kPictureWidth + 8);
        const int32_t y = std::min(80 + std::min(j / perRow, lastRow) * rowStep, lowest);
        const ViewBox box{x, y, x + kPictureWidth, y + kPictureHeight};
        const bool free = std::none_of(movies.begin(), movies.end(), [&box](const ViewBox& m) {
            return OverlapAround(box, m, kPanoramaWidth);
        });
        if (free || j / perRow >= lastRow) boxes.push_back(box);
    }
    return boxes;
}

}  // namespace gamepub
