// The creature's hotspots on a site's view: the creature alone shows where they lie. No frame and
// no words there, which a player would take for a button, where an ordinary hotspot beside them
// is framed and written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/make_game/game_names.h"
#include "tools/make_game/page_from_names.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::GameNames;
using gamepub::PageNames;

const pubwriter::Hotspot* HotspotNamed(const pubwriter::Page& page, const std::string& name)
{
    const auto found = std::find_if(page.hotspots.begin(), page.hotspots.end(),
                                    [&](const pubwriter::Hotspot& h) { return h.name == name; });
    return found == page.hotspots.end() ? nullptr : &*found;
}

// Whether the view's own picture, or any face drawn while the hotspot is on, differs from the
// bare ground anywhere inside the hotspot's box.
bool DrawnOver(const pubwriter::Page& page, const pubwriter::Hotspot& h, const sample::Canvas& ground)
{
    const pubwriter::PageImage& picture = page.images[page.ornaments.front().image];
    for (int32_t y = h.top; y <= h.bottom; ++y) {
        for (int32_t x = h.left; x <= h.right; ++x) {
            const size_t at = static_cast<size_t>(y) * picture.width + static_cast<size_t>(x);
            if (picture.pixels[at] != ground.Pixels()[at]) return true;
        }
    }
    return std::any_of(page.ornaments.begin(), page.ornaments.end(),
                       [&h](const pubwriter::Ornament& o) { return o.name == h.name; });
}

TEST(CreatureSpots, TheCreaturesHotspotsShowNothingWhereAnOrdinaryOneIsFramedAndWritten)
{
    struct Case {
        const char* what;
        bool creatureShows;  // its animation plays within the reach of the view's centre
        ControlKind kind;    // where it shows: clicked, or the blowpipe fired at it too
    };
    for (const Case& c :
         {Case{"over the creature's animation", true, ControlKind::kButton},
          Case{"over the creature's animation, the blowpipe's target", true,
               ControlKind::kUseTarget},
          Case{"where the creature never shows", false, ControlKind::kButton}}) {
        SCOPED_TRACE(c.what);
        GameNames names;
        PageNames& view = names.Page("R4");
        view.panorama = true;
        view.hotspots = {"SYNTH", "SYNTH_GRR", "Lever"};
        for (const char* spot : {"SYNTH", "SYNTH_GRR"}) {
            if (!c.creatureShows) {
                view.unseenSpots.insert(spot);
                continue;
            }
            PageControl control{"R4", spot, c.kind,
                                c.kind == ControlKind::kUseTarget ? "sb_blow" : "", "", ""};
            control.over = "synth\\synth";
            control.overX = 900;
            control.overY = 420;
            view.controls.emplace(spot, control);
        }
        const pubwriter::Page page =
            gamepub::DrawnPage("R4", view, sample::DefaultFontFile(), names);
        const sample::Canvas ground = gamepub::Backdrop(true, gamepub::GroundIndex("R4"));
        for (const char* spot : {"SYNTH", "SYNTH_GRR"}) {
            const pubwriter::Hotspot* h = HotspotNamed(page, spot);
            ASSERT_NE(h, nullptr) << spot;
            EXPECT_FALSE(DrawnOver(page, *h, ground)) << spot << " shows a frame or words";
        }
        const pubwriter::Hotspot* lever = HotspotNamed(page, "Lever");
        ASSERT_NE(lever, nullptr);
        EXPECT_TRUE(DrawnOver(page, *lever, ground)) << "an ordinary hotspot shows nothing";
    }
}

}  // namespace
