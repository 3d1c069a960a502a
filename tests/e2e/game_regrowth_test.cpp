// The club's sites once the dead biome has grown back: the story's game at DB6 loaded (or, with
// the story not played in this run, the story played there), the player walks through DB5 into
// the club by CE11 and on through CE10 to CE6. Each of those views shows its healthy picture,
// seen as the player looks up and turns round there, and the game asks for no picture a page lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using namespace story;

constexpr uint32_t kSlotAtTheCave = 1;
constexpr char kHealthy[] = "healthy";

// The share of a named picture's place in the window that shows a plate's light grey ground.
double PlateGroundShown(const std::string& image)
{
    const plat::PaletteEntry e = sample::SamplePalette()[sample::kLightGrey];
    const uint32_t ground = (uint32_t{e.r} << 16) | (uint32_t{e.g} << 8) | e.b;
    const std::vector<uint32_t> shown = PictureAsShown(image);
    if (shown.empty()) return 0.0;
    const auto n = std::count_if(shown.begin(), shown.end(),
                                 [ground](uint32_t pixel) { return (pixel & 0xFFFFFF) == ground; });
    return static_cast<double>(n) / static_cast<double>(shown.size());
}

// The view pitched up by the mouse as far as it goes, where a view's state pictures lie, and
// turned round a step at a time until the picture's plate is seen: its place in the window
// mostly its ground (the panorama bends its words).
bool SeenLookingUpAndRound(const std::string& image)
{
    constexpr double kMostly = 0.6;
    constexpr int32_t kSteps = 16;
    PitchToTheEnd(true);
    for (int32_t step = 0; step <= kSteps; ++step) {
        if (PlateGroundShown(image) >= kMostly) return true;
        TurnBy(gamepub::kPanoramaWidth / kSteps);
    }
    return false;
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
        EXPECT_TRUE(SeenLookingUpAndRound(kHealthy)) << "the healthy picture is never seen";
    }
    EXPECT_TRUE(game.Running());
    const std::string log = game.Log();
    game.End();
    EXPECT_EQ(UnexpectedLogLines(log), std::vector<std::string>{});
}

}  // namespace
