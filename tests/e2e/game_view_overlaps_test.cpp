// Frames read in the presented window as a player meets them: on R6's view, turned round as a
// player turns, each machine's and way's frame reads its own words, none run into by another's;
// on PH12's medicine dispenser no button's words are crossed by the page's horizon line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

using GameViewOverlapsTest = GameStepsTest;

struct Frame {
    const char* hotspot;
    std::vector<std::string> words;
};

TEST_F(GameViewOverlapsTest, TurningRoundR6EachFrameReadsItsOwnWords)
{
    game.OpenTestMode();
    ASSERT_TRUE(WalkTo(game, "R6")) << GameSession::PageName();
    GameSession::Wait(kSettle);
    const Frame frames[] = {
        {"fr6probe", {"Sensor probe", "fr6probe"}},
        {"fr6rain", {"Rain machine", "fr6rain"}},
        {"L_R6R5", {"To R5", "L_R6R5"}},
    };
    // The best each reads over a full turn, an eighth of the window at a time.
    std::map<std::string, double> best;
    const int32_t step =
        (g_pMainWnd->GetVisibleArea().right - g_pMainWnd->GetVisibleArea().left) / 8;
    for (int turn = 0; turn < 40; ++turn) {
        for (const Frame& frame : frames)
            best[frame.hotspot] =
                std::max(best[frame.hotspot], WordsReadInFrame(frame.hotspot, frame.words));
        MoveTheMouse(step, 0, 1);
    }
    for (const Frame& frame : frames)
        EXPECT_GE(best[frame.hotspot], kWordsRead)
            << frame.hotspot << " never reads \"" << frame.words.front() << "\"";
}

// Whether any pixel inside a button's frame, as the window shows it, is the horizon line's white.
bool WhiteInFrame(const std::string& hotspot)
{
    const TCPage& page = g_pMainWnd->GetPage();
    const int32_t n = page.FindHotspot(hotspot);
    if (n < 0) return false;
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(n)];
    // Inside the frame's lines (the record's right and bottom are the frame's).
    const std::vector<uint32_t> inside =
        PresentedIn({h.left + 2, h.top + 2, h.right - 2, h.bottom - 2});
    return std::any_of(inside.begin(), inside.end(),
                       [](uint32_t colour) { return (colour & 0xFFFFFF) == 0xFFFFFF; });
}

// At PH12's medicine dispenser, locked as a new game finds it: no row of its buttons lies
// across the page's horizon line, which would run through their words.
TEST_F(GameViewOverlapsTest, TheMedicineDispensersButtonsLieClearOfTheHorizon)
{
    ASSERT_TRUE(Reach(game, "fph12medbo")) << "at '" << GameSession::PageName() << "'";
    PointerAside();
    PassAtWalkingPace(kSettle);
    for (const char* kind : {"Adren", "Chlor", "Inhal", "Sleep", "Vit"}) {
        for (const std::string& button : {std::string("bDis") + kind, std::string("b") + kind})
            EXPECT_FALSE(WhiteInFrame(button)) << "the horizon line runs through " << button;
    }
}

}  // namespace
