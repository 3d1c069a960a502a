#include "tools/make_game/view_plates.h"

#include <algorithm>
#include <cstdlib>

namespace gamepub {

namespace {

// Between a plate and what it keeps clear of.
constexpr int32_t kPlateMargin = 8;
// The plate's preferred place: its foot this far above the centre's row, over the hotspots there.
constexpr int32_t kAboveCentre = 140;

ViewBox Grown(const ViewBox& box, int32_t by)
{
    return ViewBox{box.left - by, box.top - by, box.right + by, box.bottom + by};
}

bool Clear(const ViewBox& plate, const std::vector<ViewBox>& taken)
{
    const ViewBox room = Grown(plate, kPlateMargin);
    return std::none_of(taken.begin(), taken.end(), [&room](const ViewBox& box) {
        return OverlapAround(room, box, kPanoramaWidth);
    });
}

}  // namespace

std::vector<NamePlate> LayOutNamePlates(const PageNames& view, const std::vector<ViewBox>& given,
                                        int32_t plateWidth, int32_t plateHeight)
{
    std::vector<ViewBox> taken = given;
    std::vector<NamePlate> plates;
    for (int32_t centre : OpeningRows(view)) {
        const int32_t highest = std::max(0, centre - kRowsSeenAboveCentre);
        const int32_t lowest =
            std::min(kPanoramaHeight, centre + kRowsSeenBelowCentre) - plateHeight;
        const int32_t preferred = std::clamp(centre - kAboveCentre - plateHeight, highest, lowest);
        for (int32_t x = kPlateMargin; x + plateWidth <= kPanoramaWidth; x += kNamePlateEvery) {
            ViewBox plate{x, preferred, x + plateWidth, preferred + plateHeight};
            // The nearest rows to the preferred ones that are clear, above before below.
            for (int32_t step = 0; step <= lowest - highest; ++step) {
                bool found = false;
                for (int32_t top : {preferred - step, preferred + step}) {
                    if (top < highest || top > lowest) continue;
                    const ViewBox tried{x, top, x + plateWidth, top + plateHeight};
                    if (!Clear(tried, taken)) continue;
                    plate = tried;
                    found = true;
                    break;
                }
                if (found) break;
            }
            plates.push_back({centre, plate});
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
