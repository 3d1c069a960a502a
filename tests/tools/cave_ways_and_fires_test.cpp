// What the publication shows a player of the dead biome's cave over the whole world: the way
// into it at DB6, which only the vines open, and the cave's fires, which burn with flames once
// the cave is blown open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/media_files.h"
#include "tools/make_game/view_layout.h"

namespace {

using gamepub::GameNames;
using Label = std::vector<std::string>;

// The world's names, collected once: a second collection in one process finds the player's
// pages of the first one gone.
const GameNames& Names()
{
    static const GameNames names = gamepub::CollectGameNames();
    return names;
}

// Each site's blocked way as the publication frames it: the cave's, which the vines open, says
// so and takes no object; any other blocked way takes any object, which opens it.
TEST(CaveWays, TheVinesWayIntoTheCaveSaysWhatOpensItAndTakesNoObject)
{
    const GameNames& names = Names();
    const gamepub::PageNames& db6 = names.pages.at("DB6");
    const auto cave = db6.controls.find("Y_DB6CAVE");
    ASSERT_NE(cave, db6.controls.end());
    EXPECT_NE(cave->second.kind, ControlKind::kUseTarget);
    EXPECT_EQ(gamepub::HotspotLabel(db6, "Y_DB6CAVE"), (Label{"Blocked until the vines grow"}));

    size_t others = 0;
    for (const gamepub::SiteWays& site : names.sites) {
        const gamepub::PageNames& view = names.pages.at(site.name);
        for (const gamepub::PathWay& way : site.paths) {
            std::string blocked = way.link;
            blocked[0] = 'Y';
            const auto control = view.controls.find(blocked);
            if (control == view.controls.end() || blocked == "Y_DB6CAVE") continue;
            // A blocked way's hotspot that a machine takes objects at is that machine's.
            if (control->second.label != "Blocked way") continue;
            ++others;
            EXPECT_EQ(control->second.kind, ControlKind::kUseTarget) << site.name << " " << blocked;
            EXPECT_EQ(gamepub::HotspotLabel(view, blocked),
                      (Label{"Blocked way", "use any object"}))
                << site.name << " " << blocked;
        }
    }
    EXPECT_GT(others, 0u) << "no other blocked way";
}

// The flames of the cave's fires are drawn as every fire's flames are, where the fire lies.
TEST(CaveFires, TheCavesFlamesAreDrawnAsFlames)
{
    const GameNames& names = Names();
    const gamepub::PageNames& cave = names.pages.at("DB6Cave");
    const pubwriter::Tan flames = gamepub::Animation(R"(anims\clubeden\fire1.tan)");
    for (const char* fire : {"ycavefire1", "ycavefire2", "ycavefire3"}) {
        SCOPED_TRACE(fire);
        const auto control = cave.controls.find(fire);
        ASSERT_NE(control, cave.controls.end());
        ASSERT_FALSE(control->second.over.empty());
        const pubwriter::Tan drawn = gamepub::Animation(control->second.over);
        EXPECT_EQ(drawn.width, flames.width);
        EXPECT_TRUE(drawn.frames == flames.frames) << "not drawn as flames";
        const gamepub::ViewBox box = gamepub::OverBox(control->second);
        EXPECT_EQ(box.right - box.left, gamepub::kFlamesWidth);
    }
}

}  // namespace
