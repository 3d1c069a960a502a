// The walk through every site on its own: a game started, the intro keyed away, the walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/game_steps.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(GameStepsTest, WalkEverySite)
{
    vivtest::TempDir temp;
    GameSession game(temp);
    std::string error;
    ASSERT_TRUE(game.Start(7, &error)) << error;
    ASSERT_TRUE(GameSession::SkipIntro(&error)) << error;
    WalkEverySite(game);
    EXPECT_EQ(UnexpectedLogLines(game.Log()), std::vector<std::string>{});
    game.End();
}

}  // namespace
