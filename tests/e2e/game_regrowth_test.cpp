// The club's sites once the dead biome has grown back: the story's game at DB6 loaded (or, with
// the story not played in this run, the story played there), the player walks through DB5 into
// the club by CE11 and on through CE10 to CE6. Each of those views shows its healthy picture,
// seen as the player turns round there, and the game asks for no picture a page lacks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_game/view_layout.h"

namespace {

using namespace story;

constexpr uint32_t kSlotAtTheCave = 1;
constexpr char kHealthy[] = "healthy";

// The view turned round by the mouse, a step at a time, until the picture is seen.
bool SeenTurningRound(const std::string& image)
{
    constexpr int32_t kSteps = 16;
    for (int32_t step = 0; step <= kSteps; ++step) {
        if (PictureSeen(image)) return true;
        TurnBy(gamepub::kPanoramaWidth / kSteps);
    }
    return PictureSeen(image);
}

TEST(GameRegrowth, TheClubsSitesShowTheirHealthyPictureOnceTheDeadBiomeGrowsBack)
{
    vivtest::TempDir temp;
    GameSession game(temp);
    ASSERT_NO_FATAL_FAILURE(StartFromTheStorysGame(game, TheGameSavedAtTheCave, kSlotAtTheCave));
    ASSERT_TRUE(Showing("DB6")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(WalkRoute({"DB5"}));
    for (const char* site : {"CE11", "CE10", "CE6"}) {
        SCOPED_TRACE(site);
        ASSERT_TRUE(WalkRoute({site}));
        PassAtWalkingPace(kSettle);
        EXPECT_TRUE(PictureShown(kHealthy)) << "the page shows no healthy picture";
        EXPECT_TRUE(SeenTurningRound(kHealthy)) << "the healthy picture is never seen";
    }
    EXPECT_TRUE(game.Running());
    const std::string log = game.Log();
    game.End();
    EXPECT_EQ(UnexpectedLogLines(log), std::vector<std::string>{});
}

}  // namespace
