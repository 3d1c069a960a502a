// The creature's hotspots on a site's view, as make_game's own code writes them from a small
// world: where the creature's animation plays within the view's reach, they lie over it, take
// the blowpipe and show nothing (no frame and no words, which a player would take for a button,
// where an ordinary hotspot beside them is framed and written); where it plays out of reach or
// not at all, they are unseen spots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/objects/blowpipe.h"
#include "game/world/page.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "tests/support/game_fixture.h"
#include "tools/make_game/creature_spots.h"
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
bool DrawnOver(const pubwriter::Page& page, const pubwriter::Hotspot& h,
               const sample::Canvas& ground)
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

constexpr const char* kSpots[] = {"SYNTH", "SYNTH_GRR"};
constexpr char kCreatureFile[] = R"(anims\synth\r4a.tan)";

class CreatureSpots : public GameTest {
protected:
    // A view of the world naming the creature's hotspots and an ordinary one; with the
    // creature's animation at row `y` when `creatureAt` is set.
    PageNames& View(const char* name, bool creature, int32_t y = 420)
    {
        auto* page = new RecordingPage(name);
        g_World.AddPage(page);
        if (creature)
            page->AddOccLoopedFX(new CSynthAnim(kCreatureFile, 66, 900, y, 40000, 0, 0, 6.0));
        PageNames& view = names.Page(name);
        view.panorama = true;
        view.hotspots = {"SYNTH", "SYNTH_GRR", "Lever"};
        return view;
    }

    GameNames names;
};

TEST_F(CreatureSpots, WhereTheCreatureIsClickedItsHotspotsLieOverItTakeTheBlowpipeAndShowNothing)
{
    g_World.AddGameObject(new CBlowpipe("sb_blow", 228));
    View("R4", true);
    gamepub::AddCreatureSpots(names);

    const PageNames& view = names.pages.at("R4");
    EXPECT_TRUE(view.unseenSpots.empty());
    for (const char* spot : kSpots) {
        SCOPED_TRACE(spot);
        ASSERT_TRUE(view.controls.count(spot));
        const PageControl& control = view.controls.at(spot);
        EXPECT_EQ(control.kind, ControlKind::kUseTarget);
        EXPECT_EQ(control.fits, "sb_blow");
        EXPECT_STRCASEEQ(control.over.c_str(), kCreatureFile);
        EXPECT_EQ(control.overX, 900);
        EXPECT_EQ(control.overY, 420);
    }
    EXPECT_FALSE(view.controls.count("Lever"));

    const pubwriter::Page page = gamepub::DrawnPage("R4", view, sample::DefaultFontFile(), names);
    const sample::Canvas ground = gamepub::Backdrop(true, gamepub::GroundIndex("R4"));
    for (const char* spot : kSpots) {
        const pubwriter::Hotspot* h = HotspotNamed(page, spot);
        ASSERT_NE(h, nullptr) << spot;
        EXPECT_FALSE(DrawnOver(page, *h, ground)) << spot << " shows a frame or words";
    }
    const pubwriter::Hotspot* lever = HotspotNamed(page, "Lever");
    ASSERT_NE(lever, nullptr);
    EXPECT_TRUE(DrawnOver(page, *lever, ground)) << "an ordinary hotspot shows nothing";
}

TEST_F(CreatureSpots, WhereTheCreatureIsOutOfReachOrAbsentItsHotspotsAreUnseenAndTakeNothing)
{
    g_World.AddGameObject(new CBlowpipe("sb_blow", 228));
    View("R1", true, 0);  // high in the sky, above where the view's centre comes
    View("R2", false);
    gamepub::AddCreatureSpots(names);
    for (const char* page : {"R1", "R2"}) {
        const PageNames& view = names.pages.at(page);
        for (const char* spot : kSpots) {
            EXPECT_TRUE(view.unseenSpots.count(spot)) << page << " " << spot;
            EXPECT_FALSE(view.controls.count(spot)) << page << " " << spot;
        }
        EXPECT_FALSE(view.unseenSpots.count("Lever")) << page;
    }
}

}  // namespace
