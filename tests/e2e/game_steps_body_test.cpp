// The body's steps of a whole game on their own: a fresh game, the intro skipped, the steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/game_steps.h"

namespace {

class GameStepsTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(game.Start(7, &error)) << error;
        ASSERT_TRUE(GameSession::SkipIntro(&error)) << error;
    }

    vivtest::TempDir temp;
    GameSession game{temp};
};

TEST_F(GameStepsTest, SleepANight)
{
    SleepANight(game);
    EXPECT_EQ(UnexpectedLogLines(game.Log()), std::vector<std::string>{});
}

TEST_F(GameStepsTest, DieOfThirst)
{
    DieOfThirst(game);
    EXPECT_EQ(UnexpectedLogLines(game.Log()), std::vector<std::string>{});
}

}  // namespace
