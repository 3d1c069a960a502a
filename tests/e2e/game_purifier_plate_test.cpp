// The house basement's purifier as a player sees it from BP's view: switched on at its page, the
// frame of the purifier on the view reads "Purifier running" where it read the purifier's name,
// read from the presented window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_sample/sample_publication.h"

namespace {

constexpr const char* kSite = "BP";
constexpr const char* kPurifier = "fbp1UV";
// The picture the library shows over the purifier's frame on the view while it runs.
constexpr const char* kRunningPlate = "fbp1UV_r";
constexpr const char* kRunning = "Purifier running";
// How well `words` read in the purifier's frame on the view as the window shows it.
double WordsReadInThePurifiersFrame(const std::string& words)
{
    return WordsReadInFrame(kPurifier, {words});
}

using GamePurifierPlateTest = GameStepsTest;

TEST_F(GamePurifierPlateTest, BPsViewReadsPurifierRunningWhileItRuns)
{
    ASSERT_TRUE(Reach(game, kSite)) << "at '" << GameSession::PageName() << "'";
    // Its pure tank drunk from first, as a player does: full, it has nothing to do. A player
    // fresh from the start is not thirsty and cannot drink: an hour on, the tap gives water.
    game.OpenTestMode();
    GameSession::Command("SKIP01");
    PassAtWalkingPace(kSettle);
    ASSERT_NO_FATAL_FAILURE(story::DrinkAtTheTap("fbptanks"));
    ASSERT_TRUE(HitSteadily(kPurifier));
    EXPECT_LT(WordsReadInThePurifiersFrame(kRunning), kWordsRead)
        << "the standing purifier's frame reads that it runs";

    // Switched on at its page, as a player does, and back to the view.
    ASSERT_NO_FATAL_FAILURE(story::SwitchOnThePurifier(kPurifier));
    ASSERT_TRUE(HitSteadily(kPurifier));
    EXPECT_TRUE(PictureShown(kRunningPlate)) << "the library shows no plate over the purifier";
    EXPECT_GE(WordsReadInThePurifiersFrame(kRunning), kWordsRead)
        << "the running purifier's frame on the view does not read \"" << kRunning << "\"";

    // Waited on at the view until the tank is full again: it stops, and its frame says so.
    game.OpenTestMode();
    for (int hour = 0; hour < 8 && PictureShown(kRunningPlate); ++hour) {
        GameSession::Command("SKIP01");
        PassAtWalkingPace(kSettle);
    }
    ASSERT_TRUE(Shows(kSite)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(HitSteadily(kPurifier));
    EXPECT_FALSE(PictureShown(kRunningPlate)) << "the stopped purifier's plate stays on the view";
    EXPECT_LT(WordsReadInThePurifiersFrame(kRunning), kWordsRead)
        << "the stopped purifier's frame reads that it runs";
}

// Opened on arriving, its pure tank still full from the start: it has nothing to do, and its
// page says so ("Tank full") with Switch on grey, where a click used to read "Running" for a
// moment with nothing running; the view does not say it runs.
TEST_F(GamePurifierPlateTest, WithItsTankFullThePageSaysSoAndTheViewDoesNotSayItRuns)
{
    ASSERT_TRUE(Reach(game, kSite)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(HitSteadily(kPurifier) && GameSession::Click(kPurifier));
    ASSERT_TRUE(WaitForPage(kPurifier)) << "at '" << GameSession::PageName() << "'";
    PassAtWalkingPace(kSettle);
    PointerAside();
    EXPECT_TRUE(PictureSeen("uvfull")) << "the page does not say its tank is full";
    EXPECT_FALSE(PictureShown("uvrunning")) << "the page says it runs with nothing to do";
    EXPECT_FALSE(Enabled("b_on")) << "Switch on is lit with nothing to do";
    ZoomOut();
    ASSERT_TRUE(WaitForPage(kSite)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(HitSteadily(kPurifier));
    EXPECT_LT(WordsReadInThePurifiersFrame(kRunning), kWordsRead)
        << "the view says it runs with nothing to do";
}

// The rainforest basement's reverse-osmosis purifier, whose name leaves the plate's ending no
// room in an image's name: switched on at its page, its frame on BR's view reads that it runs.
TEST_F(GamePurifierPlateTest, BRsViewReadsPurifierRunningForTheReverseOsmosisPurifier)
{
    constexpr const char* kLongNamed = "fbr4revos";
    ASSERT_TRUE(Reach(game, "BR")) << "at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(story::SwitchOnThePurifier(kLongNamed));
    ASSERT_TRUE(HitSteadily(kLongNamed));
    EXPECT_TRUE(PictureShown("fbr4revo_r")) << "the library shows no plate over the purifier";
    EXPECT_GE(WordsReadInFrame(kLongNamed, {kRunning}), kWordsRead)
        << "the running purifier's frame on the view does not read \"" << kRunning << "\"";
}

}  // namespace
