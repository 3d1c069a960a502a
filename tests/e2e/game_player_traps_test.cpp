// What trapped or misled a player at the screen, played as a player plays it: the use key on a
// place that does not take the held object, a refused walk's words under a path's caption, and
// the objects bar after an object was taken from it with another in the hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

using GamePlayerTrapsTest = GameStepsTest;

constexpr uint32_t kKeySpace = 0x20;
// A message shows for three seconds; read late in them, a caption would have come by then.
constexpr uint32_t kLateInTheMessage = 2200;

double Dumped(GameSession& game, const char* member)
{
    GameSession::Command("DUMPSELF");
    return DumpedNumber(game.Log(), member);
}

// Every object lying on the page shown taken by a click where it lies: into the hand, or, a
// food, straight onto the bar.
void TakeWhatLiesHere()
{
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        const GameObjectState* state = g_GameObjects.StateOf(n);
        if (state->state != kObjectInDropZone && state->state != kObjectInFruitDropZone) continue;
        const Zone zone = ZoneOf(state->dropZone);
        if (!Shows(zone.page) || !ClickHotspot(zone.hotspot)) continue;
        PassAtWalkingPace(kSettle);
    }
}

// Space with the pointer on the siphon's "Fill a cylinder", which takes only the cylinder, and
// a fuse in the hand: the fuse stays in the hand, and the top bar says why, as a click there
// does.
TEST_F(GamePlayerTrapsTest, SpaceOnAPlaceThatDoesNotTakeTheHeldObjectSaysSo)
{
    const WalkPacing pacing;
    const int32_t fuse = ObjectNamed("fuse47");
    ASSERT_TRUE(TakeUp(game, fuse)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(ZoomInto(game, "BO", "fbo4oxygen")) << GameSession::PageName();
    ASSERT_EQ(g_GameObjects.HeldObject(), fuse);
    WaitForAQuietMessageLine();
    plat::Point at{};
    ASSERT_TRUE(GameSession::BringIntoView("yOxygen", &at));
    GameSession::MoveTo(at);
    ASSERT_TRUE(GameSession::HitTest("yOxygen"));
    GameSession::Key(kKeySpace);
    PassAtWalkingPace(kControlSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), fuse) << "the fuse left the hand";
    EXPECT_TRUE(MessageLineReads("that can't be used here"))
        << "Space there says nothing: " << MessageLinePixels() << " pixels lit";
}

// Loaded past the energy left, the player clicks the way back to the site just left as soon as
// it lights: the refusal stays on the top bar for its time, not replaced half a second later
// by the way's caption ("back to last location").
TEST_F(GamePlayerTrapsTest, ARefusedWalkStaysReadableUnderTheWaysCaption)
{
    const WalkPacing pacing;
    game.OpenTestMode();
    TakeWhatLiesHere();
    ASSERT_TRUE(WalkAlong("L_R4R1"));
    ASSERT_TRUE(WaitForPage("R1"));
    TakeWhatLiesHere();
    // The energy set under the load but above what the way back costs, so that the load is
    // what refuses the walk.
    const double weight = Dumped(game, "m_dWeightCarried");
    const double energy = std::floor(weight) - 1;
    constexpr double kWayBackLength = 269;
    const double cost = (weight * 0.03 + 1.0) * kWayBackLength * 0.01;
    ASSERT_GT(energy, cost + 1) << "too little lies at R4 and R1 to overload the player: "
                                << weight;
    GameSession::Command("ENERGY" + std::to_string(static_cast<int>(energy) / 10) +
                         std::to_string(static_cast<int>(energy) % 10));
    WaitForAQuietMessageLine();

    ASSERT_TRUE(WalkAlong("L_R1R4"));
    PassAtWalkingPace(kControlSettle);
    ASSERT_TRUE(Shows("R1")) << "walked on to '" << GameSession::PageName() << "'";
    EXPECT_TRUE(MessageLineReads("carrying too much to walk")) << "no refusal in words";
    PassAtWalkingPace(kLateInTheMessage);
    EXPECT_TRUE(MessageLineReads("carrying too much to walk"))
        << "the refusal went before its time: " << MessageLinePixels() << " pixels lit";
}

// Two objects on the bar and a third in the hand: one taken from the bar puts the held one
// back first. The bar then rests on the other object, not on the one just put back, so that
// Shift and a click take what the player went for, not the two by turns.
TEST_F(GamePlayerTrapsTest, TheObjectJustPutBackDoesNotComeUnderTheBarsPointer)
{
    const WalkPacing pacing;
    int32_t objects[3] = {-1, -1, -1};
    for (int32_t& object : objects) {
        object = PickUpAnObjectHere();
        // What R4 holds taken, the next objects lie at R1.
        if (object < 0 && GameSession::PageName() == "R4") {
            ASSERT_TRUE(Reach(game, "R1")) << "at '" << GameSession::PageName() << "'";
            object = PickUpAnObjectHere();
        }
        ASSERT_GE(object, 0) << "too few objects lie at '" << GameSession::PageName() << "'";
        if (&object != &objects[2]) {
            ASSERT_TRUE(Stash(object));
        }
    }
    const int32_t held = objects[2];
    const int32_t wanted = objects[1];
    ASSERT_TRUE(Unstash(wanted));
    ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(held))->state, kObjectStashed);

    KeyState(plat::VK_SHIFT, true);
    plat::Point centre{};
    g_ObjectsStatusBar.GetCursorPos(&centre);
    GameSession::MoveTo(centre);
    EXPECT_EQ(g_ObjectsStatusBar.GetObjectUnderCursor(), objects[0])
        << "the object just put back rests under the bar's pointer";
    KeyState(plat::VK_SHIFT, false);
}

}  // namespace
