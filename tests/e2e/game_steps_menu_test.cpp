// The console's and the menu's steps of a whole game, each on a game of its own: seed 7, the
// intro keyed away, the step, and no missing name in the engine's log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/pages/page_table.h"
#include "tests/e2e/game_steps.h"

namespace {

// `before` (when given) runs first, so that the step has something to undo.
void RunStep(void (*step)(GameSession&), void (*before)(GameSession&) = nullptr)
{
    vivtest::TempDir temp;
    GameSession game(temp);
    std::string error;
    ASSERT_TRUE(game.Start(7, &error)) << error;
    ASSERT_TRUE(GameSession::SkipIntro(&error)) << error;
    if (before != nullptr) before(game);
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

// Away from the first site and minutes of game time later, the new game puts both back.
TEST(GameStepsTest, NewGameFromTheMenu)
{
    RunStep(NewGameFromTheMenu, [](GameSession&) {
        ASSERT_TRUE(DoPageJump(FindPageByName("PH1"), true, nullptr, false, false));
        GameSession::Wait(3000);
        ASSERT_EQ(GameSession::PageName(), "PH1");
    });
}

}  // namespace
