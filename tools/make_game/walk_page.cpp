#include "tools/make_game/walk_page.h"

#include "game/world/path.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

// Room for the widest readout ("  9999", "   -99") left of its end, and for the longest
// terrain word right of its start; a line's height under each top.
constexpr int32_t kReadoutWidth = 72;
constexpr int32_t kTerrainWidth = 112;
constexpr int32_t kLineHeight = 20;
constexpr int32_t kMargin = 4;
// Most terrain lines a walk writes: the ground, swampy, dead, up or down hill.
constexpr int32_t kMostTerrainLines = 4;

void Plate(sample::Canvas& c, sample::Box box)
{
    c.Fill(box, sample::kInk);
    c.Frame(box, sample::kDarkGrey, 1);
}

}  // namespace

bool IsWalkPage(const std::string& page)
{
    return !page.empty() && (page[0] == 'L' || page[0] == 'l');
}

std::vector<TextArea> WalkReadoutAreas()
{
    std::vector<TextArea> areas;
    for (const WalkReadoutPlace& at : kWalkReadoutPlaces)
        areas.push_back(TextArea{at.x - kReadoutWidth, at.y[0] - kMargin, at.x + kMargin,
                                 at.y[2] + kLineHeight + kMargin});
    for (int32_t x : kTerrainLinesX)
        areas.push_back(TextArea{x - kMargin, kTerrainLinesTop - kMargin, x + kTerrainWidth,
                                 kTerrainLinesTop + kMostTerrainLines * kTerrainLineStep +
                                     kMargin});
    return areas;
}

void DrawWalkReadoutGround(sample::Canvas& c)
{
    for (const TextArea& area : WalkReadoutAreas())
        Plate(c, sample::Box{area.left, area.top, area.right, area.bottom});
}

}  // namespace gamepub
