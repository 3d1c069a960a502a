// Details a player meets, each on a game of its own: the torch at its stand and the cylinder
// that feeds it, the fruit picker used on a fruit out of reach.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/objects/game_objects.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

// The torch's stand: the drop-zone its drop key puts it into.
constexpr char kTorchStand[] = "dropzone1";

using GamePlayerDetailsTest = GameStepsTest;

// Where the object lies: "page/hotspot", "hand", "bar" or "elsewhere".
std::string WhereIs(int32_t object)
{
    if (g_GameObjects.HeldObject() == object) return "hand";
    const auto* state = g_GameObjects.StateOf(static_cast<uint32_t>(object));
    if (state->state == kObjectStashed) return "bar";
    const Zone zone = ZoneOf(state->dropZone);
    return zone.page.empty() ? "elsewhere" : zone.page + "/" + zone.hotspot;
}

}  // namespace

// The torch stands at the club's box, which it cuts open: taken from its stand there, it is too
// bulky for the bar (S leaves it in the hand), D puts it back on its stand, not on the bar, and
// carried on to another site it goes back there.
TEST_F(GamePlayerDetailsTest, TheTorchAtItsStand)
{
    const WalkPacing pacing;
    const int32_t torch = ObjectNamed("torch");
    ASSERT_GE(torch, 0);
    const std::string stand = std::string("CE7/") + kTorchStand;
    std::string stopped;
    ASSERT_TRUE(JourneyTo(game, "CE7", &stopped)) << stopped;
    ASSERT_EQ(WhereIs(torch), stand);
    ASSERT_TRUE(ClickHotspot(kTorchStand));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(WhereIs(torch), "hand");
    GameSession::Key('S');
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(WhereIs(torch), "hand") << "stashed";
    GameSession::Key('D');
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(WhereIs(torch), stand) << "D did not put it back";
    // Carried away from the club, it goes home to its stand.
    ASSERT_TRUE(ClickHotspot(kTorchStand));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(WhereIs(torch), "hand");
    std::string arrival;
    ASSERT_TRUE(WalkOnToTheNextSite(&arrival));
    EXPECT_EQ(WhereIs(torch), stand) << "at " << arrival;
}

// The last fruit of a plant at the lift down to the basement hangs out of reach: the fruit
// picker, taken where it lies and used on it on the plant's page, brings it into the hand, and the
// fruit's hotspot is gone.
TEST_F(GamePlayerDetailsTest, TheFruitPickerReachesAFruitOutOfReach)
{
    const WalkPacing pacing;
    const int32_t picker = ObjectNamed("sb_pick");
    const int32_t fruit = ObjectNamed("r3av_4");
    ASSERT_GE(picker, 0);
    ASSERT_GE(fruit, 0);
    const Zone lies = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(picker))->dropZone);
    std::string stopped;
    ASSERT_TRUE(JourneyTo(game, lies.page, &stopped)) << stopped;
    ASSERT_TRUE(ClickHotspot(lies.hotspot));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(WhereIs(picker), "hand");
    ASSERT_TRUE(JourneyTo(game, "R3", &stopped)) << stopped;
    ASSERT_TRUE(ZoomInto(game, "R3", "AR3AV")) << GameSession::PageName();
    ASSERT_EQ(WhereIs(fruit), "AR3AV/Rr3av_4");
    ASSERT_TRUE(UseHeldObjectOn("Or3av_4"));
    PassAtWalkingPace(kSettle);
    // Taken as a click takes a fruit within reach: into the hand, the picker onto the bar.
    EXPECT_EQ(WhereIs(fruit), "hand");
    EXPECT_EQ(WhereIs(picker), "bar");
    EXPECT_FALSE(Enabled("Or3av_4")) << "the fruit still hangs out of reach";
}

// The oxygen cylinder, carried from where it lies to the torch's stand at the club and its
// hotspot there clicked, stands in the torch's cylinder stand.
TEST_F(GamePlayerDetailsTest, TheCylinderStandsBesideTheTorch)
{
    const WalkPacing pacing;
    const int32_t cylinder = ObjectNamed("oxy_cyl");
    ASSERT_GE(cylinder, 0);
    std::string stopped;
    // The ways there opened first, with the hands free.
    ASSERT_TRUE(JourneyTo(game, "CE7", &stopped)) << stopped;
    const Zone lies = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(cylinder))->dropZone);
    ASSERT_TRUE(JourneyTo(game, lies.page, &stopped)) << stopped;
    ASSERT_TRUE(ClickHotspot(lies.hotspot));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(WhereIs(cylinder), "hand");
    ASSERT_TRUE(JourneyTo(game, "CE7", &stopped)) << stopped;
    ASSERT_EQ(WhereIs(cylinder), "hand");
    ASSERT_TRUE(ClickHotspot("yCylinder"));
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(WhereIs(cylinder), "CE7/dCylinder");
}
