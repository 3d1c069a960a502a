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
#include "tools/make_game/label_fit.h"
#include "tools/make_sample/sample_publication.h"

namespace {

constexpr const char* kSite = "BP";
constexpr const char* kPurifier = "fbp1UV";
// The picture the library shows over the purifier's frame on the view while it runs.
constexpr const char* kRunningPlate = "fbp1UV_r";
constexpr const char* kRunning = "Purifier running";
// The inks a control's frame and words are drawn in, whichever kind of control it is.
constexpr uint8_t kInks[] = {sample::kYellow, sample::kLightGrey, sample::kWhite, sample::kOrange};
// A frame's own lines, left out of the reading.
constexpr int32_t kFrame = 3;

// `words` as the pages write them in a frame of that size, in `ink` on nothing.
sample::Canvas WordsInAFrame(int32_t width, int32_t height, const std::string& words, uint8_t ink)
{
    sample::Canvas c(width, height, sample::kKeyCyan);
    const gamepub::FittedLabel fitted =
        gamepub::FitLabel({words}, gamepub::RoomInFrame(width, height));
    int32_t y = 4;
    for (const std::string& line : fitted.lines) {
        c.Text(sample::DefaultFontFile(), sample::kFontFace, fitted.height, 6, y, line, ink);
        y += fitted.height + 2;
    }
    return c;
}

// How well `words` read in the purifier's frame on the view as the window shows it, in
// whichever ink they are drawn; 0 when the frame is not in view.
double WordsReadInThePurifiersFrame(const std::string& words)
{
    TCPage& page = g_pMainWnd->GetPage();
    const int32_t n = page.FindHotspot(kPurifier);
    if (n < 0) return 0.0;
    const HotspotRecord h = page.Hotspots()[static_cast<size_t>(n)];
    double best = 0.0;
    for (const uint8_t ink : kInks) {
        // The record's right and bottom are inside the frame.
        const sample::Canvas drawn =
            WordsInAFrame(h.right - h.left + 1, h.bottom - h.top + 1, words, ink);
        best = std::max(best, ShareOfWordsOnPage(drawn, {h.left, h.top}, ink, kFrame));
    }
    return best;
}

using GamePurifierPlateTest = GameStepsTest;

TEST_F(GamePurifierPlateTest, BPsViewReadsPurifierRunningWhileItRuns)
{
    ASSERT_TRUE(Reach(game, kSite)) << "at '" << GameSession::PageName() << "'";
    // Its pure tank drunk from first, as a player does: full, it has nothing to do.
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
    GameSession::Command("SKIP01");
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Shows(kSite)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(HitSteadily(kPurifier));
    EXPECT_FALSE(PictureShown(kRunningPlate)) << "the stopped purifier's plate stays on the view";
    EXPECT_LT(WordsReadInThePurifiersFrame(kRunning), kWordsRead)
        << "the stopped purifier's frame reads that it runs";
}

}  // namespace
