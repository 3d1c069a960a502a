// What the dead biome's risky moments show on the screen, read from the presented window: the
// box's fire burning part by part where each part is sprayed, on the basement's view and on the
// box's page, and nothing left of it once it is out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using GameDeadBiomeScreenTest = GameStepsTest;

constexpr uint32_t kFireParts = 4;
// The box's parts catch fire one every 100 game seconds: looked at a second at a time, the last
// is alight within this much game time.
constexpr uint32_t kFireMost = 900000;
constexpr uint32_t kFireLook = 1000;

std::string FirePart(uint32_t k)
{
    return "ybdfuse_" + std::to_string(k);
}

// The part's place on the screen, the view turned to it, whether or not it burns.
std::vector<uint32_t> PartAsShown(const std::string& part)
{
    if (!TurnToPlaceOf(part)) return {};
    return HotspotAsPresented(part);
}

// The orange frame the publication draws round a target of a held object's use, as the screen
// shows it; a place that shows none of it shows no frame.
bool ShowsATargetsFrame(const std::vector<uint32_t>& place)
{
    const plat::Palette palette = sample::SamplePalette();
    const plat::PaletteEntry& orange = palette[sample::kOrange];
    const uint32_t frame = (uint32_t{orange.r} << 16) | (uint32_t{orange.g} << 8) | orange.b;
    return std::count(place.begin(), place.end(), frame) > 0;
}

bool ClickOn(const std::string& hotspot)
{
    const bool found = ClickHotspot(hotspot);
    GameSession::Wait(kControlSettle);
    return found;
}

}  // namespace

TEST_F(GameDeadBiomeScreenTest, TheBoxsFireBurnsWhereEachPartIsAndLeavesNothingOnceOut)
{
    const WalkPacing pacing;
    const int32_t extinguisher = ObjectNamed("fireCO23");
    ASSERT_TRUE(TakeUp(game, extinguisher));
    ASSERT_TRUE(Stash(extinguisher));
    ASSERT_TRUE(Reach(game, "BD")) << GameSession::PageName();
    for (uint32_t k = 1; k <= kFireParts; ++k) {
        const std::vector<uint32_t> quiet = PartAsShown(FirePart(k));
        EXPECT_FALSE(quiet.empty()) << FirePart(k) << " not on the view";
        EXPECT_FALSE(ShowsATargetsFrame(quiet)) << FirePart(k) << " framed before any fire";
        EXPECT_FALSE(Flickers(FirePart(k))) << FirePart(k) << " moves before any fire";
    }
    ASSERT_TRUE(ZoomInto(game, "BD", "fbdfuse")) << GameSession::PageName();
    ASSERT_TRUE(ClickOn("b_connect"));
    for (uint32_t waited = 0; waited < kFireMost && !Enabled(FirePart(kFireParts));
         waited += kFireLook)
        GameSession::Wait(kFireLook);
    ASSERT_TRUE(Enabled(FirePart(kFireParts))) << "the box's fire does not spread";
    for (uint32_t k = 1; k <= kFireParts; ++k)
        EXPECT_TRUE(Flickers(FirePart(k))) << FirePart(k) << " does not burn on the box's page";
    ZoomOut();
    ASSERT_TRUE(WaitForPage("BD"));
    for (uint32_t k = 1; k <= kFireParts; ++k)
        EXPECT_TRUE(Flickers(FirePart(k))) << FirePart(k) << " does not burn on the view";
    // Put out part by part from the view: nothing is left of a part once it is out, there or on
    // the box's page.
    ASSERT_TRUE(Unstash(extinguisher));
    for (uint32_t k = 1; k <= kFireParts; ++k) {
        SCOPED_TRACE(FirePart(k));
        ASSERT_TRUE(UseHeldObjectOn(FirePart(k)));
        PassAtWalkingPace(kSettle);
        EXPECT_FALSE(Enabled(FirePart(k))) << "the part still burns";
        const std::vector<uint32_t> out = PartAsShown(FirePart(k));
        ASSERT_FALSE(out.empty());
        EXPECT_FALSE(ShowsATargetsFrame(out)) << "the part is still framed";
        EXPECT_FALSE(Flickers(FirePart(k))) << "the part still flickers";
    }
    ASSERT_TRUE(Stash(extinguisher));
    ASSERT_TRUE(ZoomInto(game, "BD", "fbdfuse")) << GameSession::PageName();
    for (uint32_t k = 1; k <= kFireParts; ++k) {
        const std::vector<uint32_t> out = PartAsShown(FirePart(k));
        ASSERT_FALSE(out.empty());
        EXPECT_FALSE(ShowsATargetsFrame(out)) << FirePart(k) << " still framed on the box's page";
        EXPECT_FALSE(Flickers(FirePart(k))) << FirePart(k) << " still burns on the box's page";
    }
}
