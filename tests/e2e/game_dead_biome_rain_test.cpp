// The dead biome's rain as a player meets it who opens the menu in it: the story's game at DB6
// loaded, BD's purifier switched on so that the dead biome's clean-water tank holds water for its
// rain machines, the night waited out by the vines and a drink taken at BD in the morning, and at
// DB6 in the machines' rain window, as the tank runs low and the machines stop and start, the
// menu opened and left again and again, the game saved from it at the end. The engine refuses
// every sound while its menu is up: the engine log tells of no sound the library failed to play.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_story.h"

namespace {

using namespace story;

constexpr uint32_t kSlotAtTheCave = 3;
constexpr uint32_t kSlotInTheRain = 4;
constexpr long kDay = 86400;
// The dead biome's rain machines rain from 10:00 to 14:00.
constexpr long kRainFrom = 10 * 3600;
constexpr long kRainHours = 3;
constexpr long kDawn = 7 * 3600;
// The rain machines stop below a hundredth of the tank's water; a tank with little more than
// that soon runs dry under the rain.
constexpr double kTankDry = 0.01;
constexpr double kTankLow = 0.05;
constexpr int kLooksAtTheMenu = 12;
constexpr uint32_t kKeyF5 = 0x74;
// Escape leads back up the menu's pages, and from its first page out of it.
constexpr int kMostEscapes = 4;

// The water the test mode's dump of the tanks (only read) gives a tank.
double WaterIn(GameSession& game, const std::string& tank)
{
    const size_t from = game.Log().size();
    GameSession::Command("DUMPTANKS");
    const std::string dump = game.Log().substr(from);
    const size_t at = dump.find(" " + tank + "\n");
    const size_t water = dump.find("m_dWaterVol", at);
    if (at == std::string::npos || water == std::string::npos) return -1.0;
    return std::strtod(dump.c_str() + water + std::string("m_dWaterVol").size(), nullptr);
}

// Waited out an hour at a time until the game time `until`.
void WaitUntil(GameSession& game, long until, const char* where)
{
    for (BodyReading body = ReadTheBody(game, where); body.time < until;
         body = ReadTheBody(game, where)) {
        ASSERT_GT(body.health, 0.0) << "the player died waiting:" << TheBodysDiary();
        game.OpenTestMode();
        GameSession::Command("SKIP01");
        PassAtWalkingPace(kSettle);
    }
}

TEST(GameDeadBiomeRain, TheMenuOpenedInTheRainAtDB6StartsNoSoundTheEngineRefuses)
{
    vivtest::TempDir temp;
    GameSession game(temp);
    ASSERT_NO_FATAL_FAILURE(StartFromTheStorysGame(game, TheGameSavedAtTheCave, kSlotAtTheCave));
    const WalkPacing pacing;
    // The filled cylinder the story carried to the cave put down by the vines.
    GameSession::Key(kKeyDrop);
    GameSession::Wait(kWordPause);
    ASSERT_LT(g_GameObjects.HeldObject(), 0) << "the cylinder is still in the hand";
    ASSERT_TRUE(Reach(game, "BD")) << "at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(DrinkAtTheTap("fbdtanks"));
    ASSERT_NO_FATAL_FAILURE(SwitchOnThePurifier("fbd3revos"));
    // Back up by the vines, where the night is waited out until the rain machines' window.
    ASSERT_NO_FATAL_FAILURE(UpFromBDToTheVines());
    const long morning = (ReadTheBody(game, "back at DB6").time / kDay + 1) * kDay;
    // Down to BD's tap once it is light, as a player who waited the night through without a
    // drink goes, and up again before the rain.
    ASSERT_NO_FATAL_FAILURE(WaitUntil(game, morning + kDawn, "waiting at DB6 for the day"));
    ASSERT_TRUE(Reach(game, "BD")) << "at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(DrinkAtTheTap("fbdtanks"));
    ASSERT_NO_FATAL_FAILURE(UpFromBDToTheVines());
    ASSERT_NO_FATAL_FAILURE(WaitUntil(game, morning + kRainFrom, "waiting at DB6 for the rain"));
    ASSERT_TRUE(Showing("DB6")) << "at '" << GameSession::PageName() << "'";
    EXPECT_GT(WaterIn(game, "DBCLEAN"), kTankDry) << "the clean-water tank is dry";
    // The rain drains the tank, which BD's purifier fills again: the machines stop and start.
    for (long hour = 0; hour < kRainHours && WaterIn(game, "DBCLEAN") > kTankLow; ++hour) {
        GameSession::Command("SKIP01");
        PassAtWalkingPace(kSettle);
    }

    // The menu opened now and then as the rain machines run, looked at for a moment and left;
    // the last time the game saved from it.
    for (int look = 0; look < kLooksAtTheMenu; ++look) {
        PassAtWalkingPace(2 * kSettle);
        GameSession::Key(kKeyF5);
        ASSERT_TRUE(IsMenuModeOn()) << "F5 opened no menu";
        GameSession::Wait(kSettle);
        for (int key = 0; key < kMostEscapes && IsMenuModeOn(); ++key)
            GameSession::Key(plat::VK_ESCAPE);
        ASSERT_TRUE(Showing("DB6")) << "out of the menu at '" << GameSession::PageName() << "'";
    }
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(kSlotInTheRain));
    ASSERT_TRUE(Showing("DB6")) << "after the save at '" << GameSession::PageName() << "'";

    const std::string log = game.Log();
    game.End();
    EXPECT_EQ(UnexpectedLogLines(log), std::vector<std::string>{});
}

}  // namespace
