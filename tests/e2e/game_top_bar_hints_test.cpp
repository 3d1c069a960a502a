// What the top bar says as the player points and clicks, read from the presented window: a
// hotspot's hint goes with the pointer, a way a machine keeps shut says why, "locked" goes as
// the seal's door opens, and an eaten food's name goes with it.
#include <gtest/gtest.h>

#include <string>

#include "engine/objects/game_objects.h"
#include "engine/pages/tc_page.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "engine/window/view_scroll.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

using GameTopBarHintsTest = GameStepsTest;

constexpr uint32_t kLook = 250;
// A hotspot's caption comes half a second after the pointer rests on it.
constexpr uint32_t kCaptionWait = 1000;
// A message (a caption too) lasts three seconds.
constexpr uint32_t kMessageLife = 3000;
const char* const kPathHint = "left click to follow this path";
const char* const kPlantHint = "a plant - hold down <caps lock> to check it's status";

// Over a band of the screen's top, outside the view: on no hotspot.
constexpr plat::Point kOnTheTopBar{320, 20};

// The words never read on the message line while game time passes for a message's life.
bool NeverReadFor(const std::string& words, uint32_t ms)
{
    for (uint32_t waited = 0; waited < ms; waited += kLook) {
        if (MessageLineReads(words)) return false;
        PassAtWalkingPace(kLook);
    }
    return !MessageLineReads(words);
}

// The message line reads the words within the time.
bool ComesToRead(const std::string& words, uint32_t ms)
{
    for (uint32_t waited = 0; waited < ms; waited += kLook) {
        if (MessageLineReads(words)) return true;
        PassAtWalkingPace(kLook);
    }
    return MessageLineReads(words);
}

// At the first site, help on as a new game starts: the pointer rests on a path until its hint
// shows, then leaves it, for nothing or for a plant. The hint goes at once and does not come
// back with the body's redraws of the bar while it would have lasted; the plant's own hint
// follows. The body redraws the bar every few seconds: the rounds begin a second apart so that
// one of those redraws falls while the left hint would still be due.
TEST_F(GameTopBarHintsTest, AHintGoesWhenThePointerLeavesItsHotspot)
{
    const WalkPacing pacing;
    struct Leaving {
        const char* to;
        const char* nextHint;  // null: none
    };
    const Leaving leavings[] = {{"the top bar", nullptr}, {"AR4LI", kPlantHint}};
    constexpr int kRounds = 5;
    for (const Leaving& leaving : leavings) {
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(std::string("to ") + leaving.to + ", round " + std::to_string(round));
            WaitForAQuietMessageLine();
            PassAtWalkingPace(1000 * static_cast<uint32_t>(round));
            ASSERT_TRUE(HitSteadily("L_R4R1"));
            ASSERT_TRUE(ComesToRead(kPathHint, kCaptionWait)) << "the path gives no hint";
            if (leaving.nextHint) {
                ASSERT_TRUE(HitSteadily(leaving.to));
            } else {
                GameSession::MoveTo(kOnTheTopBar);
            }
            EXPECT_FALSE(MessageLineReads(kPathHint)) << "the hint stays as the pointer leaves";
            if (leaving.nextHint) {
                EXPECT_TRUE(ComesToRead(leaving.nextHint, kCaptionWait))
                    << "the hotspot the pointer went to gives no hint";
            }
            EXPECT_TRUE(NeverReadFor(kPathHint, kMessageLife))
                << "the hint of the hotspot left comes back";
        }
    }
}

// While rain falls the engine looks at only every second move of the hand. At the first site,
// where it rains as a new game starts, the pointer (Ctrl held, so that it moves freely) rests
// on the probe until its hint shows, then goes to bare sky in one motion that is such a move
// left out, and rests there: the probe is no longer lit and its hint goes at once.
TEST_F(GameTopBarHintsTest, AHintGoesWhenRainLeavesThePointersLastMoveOut)
{
    const char* const kMachineHint = "tech feature - left click to look more closely";
    const TCPage& page = g_pMainWnd->GetPage();
    plat::Point probe{}, sky{};
    ASSERT_TRUE(ThePointerOnTheSkyAboveTheProbe(&probe, &sky))
        << "the probe is not in view or the sky above it is a hotspot";
    WaitForAQuietMessageLine();
    GameSession::MoveTo(probe);
    ASSERT_TRUE(ComesToRead(kMachineHint, kCaptionWait)) << "the probe gives no hint";
    MoveLeftOut(probe, sky);
    ASSERT_TRUE(g_ParticleOverlay.on) << "no rain falls at " << GameSession::PageName();
    GameSession::Wait(kLook);
    EXPECT_EQ(page.HotHotspot(), -1) << "the probe stays lit with the pointer on the sky";
    EXPECT_FALSE(MessageLineReads(kMachineHint)) << "the probe's hint stays";
    KeyState(plat::VK_CONTROL, false);
}

// At R10, the hatch into the tunnels closed: the pointer on the way down says the hatch is
// closed, and so does a click there, which walks nowhere. Opened on its page, the way is
// walked.
TEST_F(GameTopBarHintsTest, AWayAShutHatchKeepsClosedSaysSo)
{
    const WalkPacing pacing;
    const char* const kWords = "Hatch closed";
    ASSERT_TRUE(WalkAlong("L_R4R10") && WaitForPage("R10"));
    PassAtWalkingPace(kSettle);
    WaitForAQuietMessageLine();
    ASSERT_FALSE(Enabled("L_R10T1")) << "the way down is open with the hatch closed";
    ASSERT_TRUE(HitSteadily("Y_R10T1")) << "nothing to point at where the way down lies";
    EXPECT_TRUE(ComesToRead(kWords, kCaptionWait)) << "pointed at, the way says nothing";
    WaitForAQuietMessageLine();
    ASSERT_TRUE(GameSession::Click("Y_R10T1"));
    PassAtWalkingPace(kLook);
    EXPECT_TRUE(MessageLineReads(kWords)) << "clicked, the way says nothing";
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Shows("R10")) << "the click took the player to " << GameSession::PageName();

    ASSERT_TRUE(HitSteadily("fr10htch") && GameSession::Click("fr10htch"));
    ASSERT_TRUE(WaitForPage("fr10htch"));
    ASSERT_TRUE(GameSession::Click("b_open"));
    PassAtWalkingPace(kSettle);
    BackToTheView();
    ASSERT_TRUE(WaitForPage("R10"));
    PassAtWalkingPace(kSettle);
    EXPECT_FALSE(Enabled("Y_R10T1")) << "the open way still takes the click of a shut one";
    EXPECT_TRUE(WalkAlong("L_R10T1") && WaitForPage("T1")) << "at " << GameSession::PageName();
}

// At the first seal, T3, its Open button says "locked"; the object in the hand used on the
// door opens it, and "locked" goes as the door's movie plays, not three seconds later.
TEST_F(GameTopBarHintsTest, LockedGoesAsTheSealsDoorOpens)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(ToTheSealWithAnObject(game));
    PassAtWalkingPace(kSettle);
    WaitForAQuietMessageLine();
    ASSERT_TRUE(HitSteadily("b_open") && GameSession::Click("b_open"));
    PassAtWalkingPace(kLook);
    ASSERT_TRUE(MessageLineReads("locked")) << "the closed seal's Open says nothing";
    ASSERT_TRUE(UseHeldObjectOn("yDoor", kLook));
    EXPECT_FALSE(MessageLineReads("locked")) << "\"locked\" stays as the door opens";
    ASSERT_TRUE(PassUntil(&Enabled, "L_T3T5")) << "the seal did not open";
    EXPECT_FALSE(MessageLineReads("locked")) << "\"locked\" stays once the door is open";
}

// At the first site, with the top bar quiet, a click where the corned beef lies.
void ClickTheFirstSitesBeef(int32_t& beef)
{
    beef = ObjectNamed("beef10");
    ASSERT_GE(beef, 0);
    const Zone zone = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(beef))->dropZone);
    ASSERT_TRUE(Shows(zone.page)) << "the beef lies at " << zone.page;
    WaitForAQuietMessageLine();
    ASSERT_TRUE(HitSteadily(zone.hotspot) && GameSession::Click(zone.hotspot));
}

// At the first site corned beef picked up is named; eaten at once from the hand, it is no longer
// named once it is gone.
TEST_F(GameTopBarHintsTest, AnEatenFoodIsNoLongerNamed)
{
    const WalkPacing pacing;
    int32_t beef = -1;
    ASSERT_NO_FATAL_FAILURE(ClickTheFirstSitesBeef(beef));
    PassAtWalkingPace(kLook);
    ASSERT_EQ(g_GameObjects.HeldObject(), beef) << "the beef did not come into the hand";
    GameSession::MoveTo(kOnTheTopBar);
    ASSERT_TRUE(MessageLineReads("corned beef")) << "the beef in the hand is not named";
    GameSession::Key(plat::VK_SPACE);
    PassAtWalkingPace(kLook);
    ASSERT_NE(g_GameObjects.StateOf(static_cast<uint32_t>(beef))->state, kObjectHeld)
        << "the beef was not eaten";
    EXPECT_FALSE(MessageLineReads("corned beef")) << "the eaten beef is still named";
    EXPECT_TRUE(NeverReadFor("corned beef", kMessageLife)) << "the eaten beef is named again";
}

// What a player just did with an object, and the hint that tells what to do next.
enum class Act { kTake, kStash };
// Where the pointer goes from there: the view panned to a bare part of it, the pointer moved
// freely (Ctrl held) onto bare sky, or the view panned onto a hotspot.
enum class Leaving { kPanToBareView, kPointerToTheSky, kOntoAHotspot };

struct HintLeftBehind {
    const char* name;
    Act act;
    Leaving leaving;
    const char* hotspot;  // for kOntoAHotspot
    const char* words;    // what the line comes to read there: "" nothing
    bool atOnce;          // the pointer moves on before the hint has come
};

class GameHintAtThePointerTest : public GameStepsTest,
                                 public testing::WithParamInterface<HintLeftBehind> {};

// At the first site, help on as a new game starts, the corned beef is taken by a click where
// it lies, or taken and then stashed with <S>. With the pointer resting, the hint on what to
// do next comes (behind the beef's name for a taking); once the pointer moves on, the line
// reads within a second what is under the pointer now, and the hint does not come back. Moved
// on at once, while the beef is named, the name keeps its time and no hint follows it.
TEST_P(GameHintAtThePointerTest, AnObjectsHintGoesOnceThePointerMovesOn)
{
    const HintLeftBehind& row = GetParam();
    const WalkPacing pacing;
    const char* const kTakeHint = "press <S> to stash an object, <D> to drop ";
    const char* const kStashHint = "press <shift> to access stashed objects";
    constexpr uint32_t kHintComes = kMessageLife + kCaptionWait;
    int32_t beef = -1;
    ASSERT_NO_FATAL_FAILURE(ClickTheFirstSitesBeef(beef));
    ASSERT_EQ(g_GameObjects.HeldObject(), beef) << "the beef did not come into the hand";
    const char* hint = kTakeHint;
    if (row.act == Act::kStash) {
        WaitForAQuietMessageLine();
        GameSession::Key('S');
        ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(beef))->state, kObjectStashed);
        hint = kStashHint;
    }
    if (!row.atOnce) {
        ASSERT_TRUE(ComesToRead(hint, kHintComes)) << "with the pointer resting, no hint comes";
    }

    const plat::Rect view = g_pMainWnd->GetVisibleArea();
    const plat::Point centre{(view.left + view.right) / 2, (view.top + view.bottom) / 2};
    switch (row.leaving) {
        case Leaving::kPanToBareView:
            // A short pan to the right of where the beef lay: no hotspot there.
            GameSession::MoveTo({centre.x + 40, centre.y});
            break;
        case Leaving::kPointerToTheSky:
            KeyState(plat::VK_CONTROL, true);
            GameSession::MoveTo({centre.x - 100, view.top + 40});
            break;
        case Leaving::kOntoAHotspot:
            ASSERT_TRUE(HitSteadily(row.hotspot)) << row.hotspot << " is not in view";
            break;
    }
    if (row.leaving != Leaving::kOntoAHotspot) {
        ASSERT_EQ(g_pMainWnd->GetPage().HotHotspot(), -1) << "the pointer is on a hotspot";
    }
    if (row.atOnce) {
        EXPECT_TRUE(MessageLineReads("corned beef")) << "the beef's name goes";
    }
    EXPECT_TRUE(ComesToRead(row.words, row.atOnce ? kHintComes : kCaptionWait))
        << "the line does not come to read \"" << row.words << "\" as the pointer moves on";
    EXPECT_TRUE(NeverReadFor(hint, kHintComes)) << "the hint left behind comes back";
    KeyState(plat::VK_CONTROL, false);
}

// Dzfree: an empty place to put an object down, which says nothing.
const HintLeftBehind kHintsLeftBehind[] = {
    {"TakenThenPanToBareView", Act::kTake, Leaving::kPanToBareView, nullptr, "", false},
    {"TakenThenPointerToTheSky", Act::kTake, Leaving::kPointerToTheSky, nullptr, "", false},
    {"TakenThenOntoAPlant", Act::kTake, Leaving::kOntoAHotspot, "AR4LI", kPlantHint, false},
    {"TakenThenOntoAnEmptyPlace", Act::kTake, Leaving::kOntoAHotspot, "Dzfree", "", false},
    {"TakenThenAtOncePanToBareView", Act::kTake, Leaving::kPanToBareView, nullptr, "", true},
    {"TakenThenAtOnceToTheSky", Act::kTake, Leaving::kPointerToTheSky, nullptr, "", true},
    {"StashedThenPanToBareView", Act::kStash, Leaving::kPanToBareView, nullptr, "", false},
    {"StashedThenPointerToTheSky", Act::kStash, Leaving::kPointerToTheSky, nullptr, "", false},
    {"StashedThenOntoAPlant", Act::kStash, Leaving::kOntoAHotspot, "AR4LI", kPlantHint, false},
    {"StashedThenOntoAnEmptyPlace", Act::kStash, Leaving::kOntoAHotspot, "Dzfree", "", false},
};

std::string HintName(const testing::TestParamInfo<HintLeftBehind>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Hints, GameHintAtThePointerTest, testing::ValuesIn(kHintsLeftBehind),
                         HintName);

}  // namespace
