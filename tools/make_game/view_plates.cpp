#include "tools/make_game/view_plates.h"

#include <algorithm>
#include <cstdlib>

namespace gamepub {

namespace {

// Between a plate and what it keeps clear of.
constexpr int32_t kPlateMargin = 8;
// The plate's preferred place: its foot just over the hotspots along the centre's row, low enough
// to be whole even in the corners of the window.
constexpr int32_t kAboveCentre = kHotspotHeight / 2 + kPlateMargin;
// Half the side of the pointer.
constexpr int32_t kPointerHalf = 16;

bool Clear(const ViewBox& plate, const std::vector<ViewBox>& taken)
{
    const ViewBox room = Grown(plate, kPlateMargin / 2);
    return std::none_of(taken.begin(), taken.end(), [&room](const ViewBox& box) {
        return OverlapAround(room, box, kPanoramaWidth);
    });
}

}  // namespace

std::vector<std::vector<int32_t>> RowsSharingPlates(const PageNames& view, int32_t plateHeight)
{
    std::vector<std::vector<int32_t>> groups;
    for (int32_t centre : OpeningRows(view)) {
        // Sorted: the group's first row is its highest, and the plate must lie whole under what
        // the lowest shows above its centre and over what the highest shows below its own.
        if (!groups.empty() && centre - kRowsSeenAboveCentre + plateHeight <=
                                   groups.back().front() + kRowsSeenBelowCentre) {
            groups.back().push_back(centre);
            continue;
        }
        groups.push_back({centre});
    }
    return groups;
}

std::vector<ViewBox> LayOutNamePlates(const PageNames& view, const std::vector<ViewBox>& given,
                                      int32_t plateWidth, int32_t plateHeight)
{
    std::vector<ViewBox> taken = given;
    // The top edge's row from each opening pitch, a row no plate may straddle.
    for (int32_t centre : OpeningRows(view)) {
        const int32_t edge = centre - kTopEdgeAboveCentre;
        if (edge > 0) taken.push_back(ViewBox{0, edge - 1, kPanoramaWidth, edge + 1});
    }
    // At the highest and the lowest pitch the pointer shows over the view, at rest on its centre:
    // no plate's dark ground there for it to be lost on.
    const ViewReach reach = ReachOf(view);
    for (int32_t row : {reach.topRow, reach.bottomRow})
        taken.push_back(ViewBox{0, row - kPointerHalf, kPanoramaWidth, row + kPointerHalf});
    std::vector<ViewBox> plates;
    for (const std::vector<int32_t>& rows : RowsSharingPlates(view, plateHeight)) {
        // Seen whole from each of the rows; preferred just over the hotspots along the lowest,
        // which lie level with or below the others'.
        const int32_t lowestCentre = rows.back();
        const int32_t highest = std::max(0, lowestCentre - kRowsSeenAboveCentre);
        const int32_t lowest =
            std::min(kPanoramaHeight, rows.front() + kRowsSeenBelowCentre) - plateHeight;
        const int32_t preferred =
            std::clamp(lowestCentre - kAboveCentre - plateHeight, highest, lowest);
        for (int32_t every = kPlateMargin; every + plateWidth <= kPanoramaWidth;
             every += kNamePlateEvery) {
            ViewBox plate{every, preferred, every + plateWidth, preferred + plateHeight};
            // The nearest rows to the preferred ones that are clear, above before below; where
            // the column has none, the nearest column aside that has, less than half the way to
            // the next plate.
            bool found = false;
            for (int32_t aside = 0; !found && aside < kNamePlateEvery / 2; aside += 16) {
                for (int32_t x : {every + aside, every - aside}) {
                    if (found || x < 0 || x + plateWidth > kPanoramaWidth) continue;
                    for (int32_t step = 0; !found && step <= lowest - highest; ++step) {
                        for (int32_t top : {preferred - step, preferred + step}) {
                            if (found || top < highest || top > lowest) continue;
                            const ViewBox tried{x, top, x + plateWidth, top + plateHeight};
                            if (!Clear(tried, taken)) continue;
                            plate = tried;
                            found = true;
                        }
                    }
                }
            }
            plates.push_back(plate);
            taken.push_back(plate);
        }
    }
    return plates;
}

std::vector<ViewBox> TakenOnView(const PageNames& view, const std::vector<PlacedHotspot>& hotspots,
                                 const std::vector<ViewBox>& pictures)
{
    std::vector<ViewBox> taken;
    for (const PlacedHotspot& spot : hotspots) taken.push_back(spot.box);
    for (const MovieFrame& movie : view.movies) taken.push_back(MovieBox(movie));
    taken.insert(taken.end(), pictures.begin(), pictures.end());
    return taken;
}

}  // namespace gamepub
