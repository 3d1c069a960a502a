// The tunnel seal as a player meets it at T3 and from its other side at T4, read from the
// presented window: its door shows whether it is open where a player facing the door looks,
// each use of a held object on it (Space with the pointer there, or a click on its frame)
// turns it, and the way it keeps shut shows blocked and, clicked, says "locked" in the top bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/cursors.h"
#include "engine/objects/game_objects.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_game/game_names.h"

namespace {

using GameSealTest = GameStepsTest;

constexpr const char* kDoor = "yDoor";
// The seal's state pictures all lie in one place, the foot of the door's frame: reading one's
// place reads whichever shows there.
constexpr const char* kStatePlace = "i_closed";

// The door lit under the view's centre as a player turns to it, and the seal's state as the
// window shows it there; empty when it lies out of the window.
std::vector<uint32_t> TheDoorsStateAsShown()
{
    EXPECT_TRUE(HitSteadily(kDoor)) << "the door does not light at " << GameSession::PageName();
    PassAtWalkingPace(kControlSettle);
    return PictureAsShownBesideThePointer(kStatePlace);
}

// The hand emptied onto the bar, the shut way's blocked form lit and clicked: it shows the
// no-entry sign and the top bar says why; the object back in the hand.
void ClickTheShutWay(const std::string& blocked)
{
    const int32_t held = g_GameObjects.HeldObject();
    ASSERT_TRUE(Stash(held));
    ASSERT_TRUE(HitSteadily(blocked)) << "the shut way does not show blocked";
    EXPECT_TRUE(CursorAt(ViewCentre(), CursorImageOfKind(gamepub::kCursorBlocked)))
        << "no no-entry sign over the shut way";
    ASSERT_TRUE(GameSession::Click(blocked));
    PassAtWalkingPace(kControlSettle);
    EXPECT_TRUE(MessageLineReads("locked"))
        << "the top bar does not say why: " << MessageLinePixels() << " pixels lit";
    EXPECT_TRUE(Shows(GameSession::PageName())) << "the click went somewhere";
    ASSERT_TRUE(Unstash(held));
}

bool Disabled(const std::string& hotspot)
{
    return !Enabled(hotspot);
}

TEST_F(GameSealTest, TheDoorShowsTheSealsStateAndItsShutWaySaysLocked)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(ToTheSealWithAnObject(game));

    // Shut on arrival: the door says so in view, the way on shows blocked and says why.
    const std::vector<uint32_t> shut = TheDoorsStateAsShown();
    ASSERT_FALSE(shut.empty()) << "the seal's state is not in view at its door";
    EXPECT_FALSE(Enabled("L_T3T5"));
    ASSERT_NO_FATAL_FAILURE(ClickTheShutWay("Y_T3T5"));
    ASSERT_TRUE(Shows("T3"));

    // Space with the pointer on the door opens it: the door reads otherwise, the way opens.
    ASSERT_TRUE(UseHeldObjectOn(kDoor));
    ASSERT_TRUE(PassUntil(&Enabled, "L_T3T5")) << "the seal did not open";
    EXPECT_FALSE(Enabled("Y_T3T5"));
    const std::vector<uint32_t> open = TheDoorsStateAsShown();
    ASSERT_EQ(open.size(), shut.size());
    EXPECT_GT(ShareChanged(shut, open), 0.5) << "the door reads as it did shut";

    // A click on the door's frame with the object in the hand shuts it again, as it read first.
    ASSERT_TRUE(GameSession::Click(kDoor));
    ASSERT_TRUE(PassUntil(&Disabled, "L_T3T5")) << "the seal did not shut";
    ASSERT_TRUE(PassUntil(&Enabled, "Y_T3T5")) << "the shut way does not show blocked";
    const std::vector<uint32_t> again = TheDoorsStateAsShown();
    ASSERT_EQ(again.size(), shut.size());
    EXPECT_EQ(again, shut) << "shut again, the door reads otherwise";

    // Opened by the object used on its blocked way, walked through and round to its other side.
    ASSERT_TRUE(UseHeldObjectOn("Y_T3T5"));
    ASSERT_TRUE(PassUntil(&Enabled, "L_T3T5")) << "the blocked way did not open the seal";
    ASSERT_TRUE(WalkRoute({"T5", "T4"})) << "at '" << GameSession::PageName() << "'";
    const std::vector<uint32_t> openHere = TheDoorsStateAsShown();
    ASSERT_FALSE(openHere.empty()) << "the seal's state is not in view at T4's door";
    EXPECT_TRUE(Enabled("L_T4T2"));
    EXPECT_FALSE(Enabled("Y_T4T2"));

    // Shut from this side, its way back shows blocked and says why here too.
    ASSERT_TRUE(UseHeldObjectOn(kDoor));
    ASSERT_TRUE(PassUntil(&Enabled, "Y_T4T2")) << "the seal did not shut from T4";
    EXPECT_FALSE(Enabled("L_T4T2"));
    const std::vector<uint32_t> shutHere = TheDoorsStateAsShown();
    ASSERT_EQ(shutHere.size(), openHere.size());
    EXPECT_GT(ShareChanged(openHere, shutHere), 0.5) << "the door at T4 reads as it did open";
    ASSERT_NO_FATAL_FAILURE(ClickTheShutWay("Y_T4T2"));
}

}  // namespace
