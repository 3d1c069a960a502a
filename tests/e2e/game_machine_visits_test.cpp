// Machines worked within one visit to their page, each on a game of its own: the dispenser's
// first dose taken in the visit its pass unlocks it, and the pod's console once its trip has
// arrived, read from the presented frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"

namespace {

using GameMachineVisitsTest = GameStepsTest;

}  // namespace

// The pass used on the locked dispenser, a dose of adrenaline dropped into the tray is taken at
// the first Take, in that same visit; so is the next one.
TEST_F(GameMachineVisitsTest, TheDispensersDoseTakenInTheVisitItsPassUnlocksIt)
{
    const WalkPacing pacing;
    const int32_t pass = ObjectNamed("medipass");
    ASSERT_TRUE(TakeUp(game, pass)) << "no medical pass in the hand";
    ASSERT_TRUE(ZoomInto(game, "PH12", "fph12medbo")) << GameSession::PageName();
    ASSERT_TRUE(UseHeldObjectOn("yMediPass"));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the pass was not taken";
    for (const char* dose : {"adren1", "adren2"}) {
        SCOPED_TRACE(dose);
        ASSERT_TRUE(GameSession::Click("bDisAdren"));
        PassAtWalkingPace(kSettle);
        ASSERT_TRUE(PictureShown("adren")) << "no dose in the tray";
        ASSERT_TRUE(GameSession::Click("bAdren"));
        PassAtWalkingPace(kSettle);
        ASSERT_TRUE(Shows("fph12medbo")) << GameSession::PageName();
        EXPECT_EQ(g_GameObjects.HeldObject(), ObjectNamed(dose)) << "the dose is not in the hand";
        EXPECT_FALSE(PictureShown("adren")) << "the dose still lies in the tray";
        EXPECT_TRUE(Enabled("bDisAdren")) << "no next dose offered";
        if (g_GameObjects.HeldObject() >= 0) {
            ASSERT_TRUE(Stash(g_GameObjects.HeldObject()));
        }
    }
}

// Ridden from the rainforest to the savannah, the pod's console shows where it now stands and
// nothing of the trip or of the stop it left; the stop chosen next offers Go on screen. Left and
// entered again by the savannah's door, every button of the console answers.
TEST_F(GameMachineVisitsTest, ThePodsConsoleOnceItsTripHasArrived)
{
    const WalkPacing pacing;
    ASSERT_TRUE(Reach(game, "BR")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(HitSteadily("frpod") && GameSession::Click("frpod"));
    ASSERT_TRUE(story::WaitForPage("frpod_O")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(GameSession::Click("b_Enter"));
    ASSERT_TRUE(story::WaitForPage("BPOD"))
        << "not in the pod; at '" << GameSession::PageName() << "'";
    PointerAside();
    const char* const pictures[] = {"travelling", "Go", "js_br", "js_bs", "br", "bs"};
    std::vector<std::vector<uint32_t>> before;
    for (const char* picture : pictures) {
        before.push_back(PictureAsShown(picture));
        ASSERT_FALSE(before.back().empty()) << "the console has no picture " << picture;
    }
    const auto asBefore = [&](size_t i) { return PictureAsShown(pictures[i]) == before[i]; };

    // The savannah chosen, its word typed, and Go: the trip sets off.
    ASSERT_TRUE(SetOffForTheSavannah()) << "no trip";
    EXPECT_TRUE(PictureShown("travelling"));
    EXPECT_FALSE(PictureShown("Go")) << "Go shows while the pod travels";
    ASSERT_TRUE(WaitOutThePodsTrip())
        << "the trip never ends; at '" << GameSession::PageName() << "'";

    // Arrived: neither the trip nor Go shows, the savannah is where the pod stands, the
    // rainforest is not.
    PointerAside();
    EXPECT_TRUE(asBefore(0)) << "the trip still shows";
    EXPECT_TRUE(asBefore(1)) << "Go shows with the pod at its destination";
    EXPECT_FALSE(asBefore(2)) << "the stop left still shows";
    EXPECT_FALSE(asBefore(3)) << "the stop reached does not show";
    EXPECT_FALSE(asBefore(4)) << "the stop left still shows as the destination";
    EXPECT_FALSE(asBefore(5)) << "the stop reached does not show as the destination";
    EXPECT_FALSE(Enabled("b_Go"));
    EXPECT_TRUE(Enabled("L_BPODBS")) << "no way out at the savannah";

    // The rainforest chosen again: Go is offered, and shows.
    ASSERT_TRUE(GameSession::Click("b_br"));
    PassAtWalkingPace(kSettle);
    PointerAside();
    EXPECT_TRUE(Enabled("b_Go")) << "Go is not offered for the rainforest";
    EXPECT_FALSE(asBefore(1)) << "Go offered does not show";
    EXPECT_TRUE(asBefore(0)) << "the trip shows before Go";

    // Out onto the savannah's platform and in again: the console answers at once.
    ASSERT_TRUE(HitSteadily("L_BPODBS") && GameSession::Click("L_BPODBS"));
    ASSERT_TRUE(story::WaitForPage("BS")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(HitSteadily("fspod") && GameSession::Click("fspod"));
    ASSERT_TRUE(story::WaitForPage("fspod_O")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(GameSession::Click("b_Enter"));
    ASSERT_TRUE(story::WaitForPage("BPOD"))
        << "not in the pod; at '" << GameSession::PageName() << "'";
    PassAtWalkingPace(kSettle);
    for (const char* button : {"b_br", "b_bs", "b_bo", "b_bd", "b_bp", "b_Go", "L_BPODBS"})
        EXPECT_TRUE(Enabled(button)) << button << " is off";
}
