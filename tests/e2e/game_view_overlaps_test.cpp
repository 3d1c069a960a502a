// Frames read in the presented window as a player meets them: on R6's view, turned round as a
// player turns, each machine's and way's frame reads its own words, none run into by another's;
// on PH12's medicine dispenser every button's words show against their ground, none crossed by
// the page's horizon line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// How light a presented colour is to the eye (0 black, 1 white).
double Lightness(uint32_t colour)
{
    const auto linear = [](uint32_t channel) {
        const double c = (channel & 0xFF) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour >> 16) + 0.7152 * linear(colour >> 8) + 0.0722 * linear(colour);
}

// Inside a button's frame as the window shows it: the colour most of it shows (its ground) and
// the next most (its words), and whether any of it is the horizon line's white.
struct InFrame {
    uint32_t ground = 0, words = 0;
    bool white = false;
};

InFrame ReadInFrame(const std::string& hotspot)
{
    InFrame seen;
    const TCPage& page = g_pMainWnd->GetPage();
    const int32_t n = page.FindHotspot(hotspot);
    if (n < 0) return seen;
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(n)];
    // Inside the frame's lines (the record's right and bottom are the frame's).
    std::map<uint32_t, size_t> count;
    for (const uint32_t colour : PresentedIn({h.left + 2, h.top + 2, h.right - 1, h.bottom - 1})) {
        ++count[colour & 0xFFFFFF];
        seen.white = seen.white || (colour & 0xFFFFFF) == 0xFFFFFF;
    }
    std::vector<std::pair<size_t, uint32_t>> most;
    for (const auto& [colour, times] : count) most.push_back({times, colour});
    std::sort(most.rbegin(), most.rend());
    if (most.size() >= 2) seen = {most[0].second, most[1].second, seen.white};
    return seen;
}

// At PH12's medicine dispenser, locked as a new game finds it: each kind's buttons show dim, in
// a grey that reads against the sky or floor behind them, and no row lies across the horizon
// line, which would run through its words.
TEST_F(GameViewOverlapsTest, TheMedicineDispensersButtonsReadClearOfTheHorizon)
{
    ASSERT_TRUE(Reach(game, "fph12medbo")) << "at '" << GameSession::PageName() << "'";
    PointerAside();
    PassAtWalkingPace(kSettle);
    for (const char* kind : {"Adren", "Chlor", "Inhal", "Sleep", "Vit"}) {
        for (const std::string& button : {std::string("bDis") + kind, std::string("b") + kind}) {
            const InFrame seen = ReadInFrame(button);
            const double a = Lightness(seen.ground), b = Lightness(seen.words);
            EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5)
                << button << "'s words hardly show against its ground";
            EXPECT_FALSE(seen.white) << "the horizon line runs through " << button;
        }
    }
}

}  // namespace
