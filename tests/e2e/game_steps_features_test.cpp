// The features' steps of the whole game on their own: a game started with seed 7, the intro
// skipped, the step run; the engine log tells of nothing the publication lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/game_steps.h"
#include "tests/support/temp_dir.h"

namespace {

class GameStepsTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(game.Start(7, &error)) << error;
        ASSERT_TRUE(GameSession::SkipIntro(&error)) << error;
    }
    void TearDown() override
    {
        const std::string log = game.Log();
        game.End();
        EXPECT_EQ(UnexpectedLogLines(log), std::vector<std::string>{});
    }

    vivtest::TempDir temp;
    GameSession game{temp};
};

TEST_F(GameStepsTest, OpenEachMachineClass)
{
    OpenEachMachineClass(game);
}

TEST_F(GameStepsTest, PickCarryWearDrop)
{
    PickCarryWearDrop(game);
}

}  // namespace
