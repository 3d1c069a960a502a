// The words and pictures a player reads on the machines' and the plants' pages, read from the
// presented window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/features/siphon.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

// The siphon's page, stopped, then siphoning in, then stopped again: the place its state shows
// reads stopped as before, and nothing of its siphoning in stays anywhere a picture of it lay.
TEST_F(GameStepsTest, TheSiphonsPageShowsTheStateItIsInAlone)
{
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "fbo4oxygen")) << GameSession::PageName();
    const std::vector<std::string> states = SiphonStatePictures();
    const auto shown = [&states] {
        PointerAside();
        std::vector<std::vector<uint32_t>> places;
        for (const std::string& state : states) places.push_back(PictureAsShown(state));
        return places;
    };
    GameSession::Wait(kSettle);
    const std::vector<std::vector<uint32_t>> stopped = shown();
    ASSERT_FALSE(stopped.front().empty());
    ASSERT_TRUE(ClickHotspot("bSiphIn"));
    GameSession::Wait(kSettle);
    const std::vector<std::vector<uint32_t>> drawing = shown();
    EXPECT_NE(drawing.front(), stopped.front()) << "siphoning in, the page still reads stopped";
    ASSERT_TRUE(ClickHotspot("bSiphStop"));
    GameSession::Wait(kSettle);
    const std::vector<std::vector<uint32_t>> again = shown();
    for (size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(again[i], stopped[i]) << states[i] << " shows otherwise than when first stopped";
}

// A bromeliad gives its water to a click of the empty hand as well as to any object used there:
// the frame of its water says both.
TEST_F(GameStepsTest, TheBromeliadsWaterSaysAClickDrinks)
{
    ASSERT_TRUE(Reach(game, "AR4BR")) << GameSession::PageName();
    PointerAside();
    GameSession::Wait(kSettle);
    EXPECT_GE(WordsReadInFrame("yWater", {"Click to drink", "use any object"}), kWordsRead)
        << "the bromeliad's water does not say that a click drinks";
}

}  // namespace
