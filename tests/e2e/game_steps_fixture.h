// A game of its own for each test: started with seed 7 (GameAtTheIntroTest: at its intro;
// GameStepsTest: the intro keyed away); at its end the engine log tells of nothing the
// publication lacks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/game_session.h"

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
        EXPECT_TRUE(game.Running());
        const std::string log = game.Log();
        game.End();
        EXPECT_EQ(UnexpectedLogLines(log), std::vector<std::string>{});
    }

    vivtest::TempDir temp;
    GameSession game{temp};
};

class GameAtTheIntroTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(game.Start(7, &error)) << error;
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
