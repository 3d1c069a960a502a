// The console's and the menu's steps of a whole game, each on a game of its own: seed 7, the
// intro keyed away, the step, and no missing name in the engine's log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/game_steps.h"

namespace {

void RunStep(void (*step)(GameSession&))
{
    vivtest::TempDir temp;
    GameSession game(temp);
    std::string error;
    ASSERT_TRUE(game.Start(7, &error)) << error;
    ASSERT_TRUE(GameSession::SkipIntro(&error)) << error;
    step(game);
    EXPECT_TRUE(game.Running());
    EXPECT_EQ(UnexpectedLogLines(game.Log()), std::vector<std::string>{});
    game.End();
}

TEST(GameStepsTest, ShowEachConsolePanel)
{
    RunStep(ShowEachConsolePanel);
}

TEST(GameStepsTest, SaveChangeAndLoadBack)
{
    RunStep(SaveChangeAndLoadBack);
}

TEST(GameStepsTest, NewGameFromTheMenu)
{
    RunStep(NewGameFromTheMenu);
}

}  // namespace
