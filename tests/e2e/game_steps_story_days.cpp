// The story's days of waiting, as a player plays them: the dead biome's machines switched on
// from the house's console, the body kept alive while its plants recover, the fuses the
// recovery blows replaced.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/console/console.h"
#include "engine/objects/game_objects.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_story.h"

namespace story {

namespace {

// The dead biome's machines that a new game leaves off, by the console's map that shows their
// units and the switch on their panel that runs them: its air mixers, soil-bed fans and rain
// machines.
struct MachineGroup {
    const char* map;   // the technical page's button to the map's biome page
    const char* zoom;  // the map's embedded page
    const char* units[3];
    const char* run;  // the panel's switch
};
const MachineGroup kDeadBiomeMachines[] = {
    {"totechat", "atmzoom", {"14_cfane1", "14_cfane2", "14_cfane3"}, "on"},
    {"totechat", "atmzoom", {"2_soile1", "2_soile2", "2_soile3"}, "run"},
    {"toout", "outzoom", {"6_raine1", "6_raine2", "6_raine3"}, "on"},
};

constexpr long kDay = 86400;
constexpr long kHour = 3600;
// The body looked after: a drink below this hydration, a meal from the bar below this
// nutrition.
constexpr double kDrinkBelow = 60.0;
constexpr double kEatBelow = 40.0;
// The night's hours, slept through when the body lets the player sleep.
constexpr long kNightFrom = 20;
constexpr long kNightUntil = 6;
// The hours in which a meal of fruit is fetched from the rainforest: the pod is charged in the
// basements on the way, which take the outside air, freezing at night.
constexpr long kMealsFrom = 8;
constexpr long kMealsUntil = 14;

// Something to eat from the bar eaten.
bool EatFromTheBar()
{
    for (const char* food : {"beef", "s4p", "grub", "term"}) {
        const int32_t n = OnTheBar(food);
        if (n < 0) continue;
        if (!Unstash(n)) return false;
        UseWhatIsHeld();
        return true;
    }
    return false;
}

}  // namespace

void LeaveTheConsole()
{
    constexpr uint32_t kVerbExitConsole = 24;
    const pubwriter::Page* page = ConsolePage(g_pConsole->PageName());
    ASSERT_NE(page, nullptr);
    for (const pubwriter::Hotspot& h : page->hotspots) {
        if (h.action.verb != kVerbExitConsole) continue;
        GameSession::ClickAt({(h.left + h.right) / 2, (h.top + h.bottom) / 2});
        break;
    }
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_pConsole, nullptr) << "the console's Exit did not close it";
}

void WaitOutTheDays(GameSession& game, long until)
{
    // The house's rooms are heated, its basement's tap a walk away, its bed upstairs: a night
    // in the basement chills the body until it takes harm.
    constexpr const char* kRoom = "PH2";
    constexpr const char* kBed = "nPH5BED";
    constexpr int kMostLooks = 200;
    ASSERT_TRUE(Showing(kRoom)) << "at '" << GameSession::PageName() << "'";
    if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
    int looks = 0;
    long day = -1;
    for (std::string log = DumpTheBody(game);; log = DumpTheBody(game)) {
        const long time = DumpedTime(log, "m_dwTimeLastUpdate");
        if (time >= until) break;
        ASSERT_LT(++looks, kMostLooks) << "the days do not pass";
        if (time / kDay != day) {
            day = time / kDay;
            ReadTheBody(game, "a day of waiting");
        }
        const double health = DumpedNumber(log, "m_dHealth");
        char body[160];
        std::snprintf(body, sizeof body,
                      "day %ld %02ld:%02ld, health %.1f energy %.1f food %.1f water %.1f",
                      time / kDay + 1, time % kDay / kHour, time % kHour / 60, health,
                      DumpedNumber(log, "m_dEnergy"), DumpedNumber(log, "m_dNutrition"),
                      DumpedNumber(log, "m_dHydration"));
        SCOPED_TRACE(body);
        ASSERT_GT(health, 0.0) << "the player died waiting";
        if (DumpedNumber(log, "m_dHydration") < kDrinkBelow) {
            ASSERT_TRUE(WalkRoute({"BP"}));
            ASSERT_NO_FATAL_FAILURE(DrinkAtTheTap("fbptanks"));
            // The tap fills again only while the house's purifier runs, which stops once its
            // tank is full.
            ASSERT_NO_FATAL_FAILURE(SwitchOnThePurifier("fbp1UV"));
            ASSERT_TRUE(WalkRoute({kRoom}));
        }
        const long hour = time % kDay / kHour;
        if (DumpedNumber(log, "m_dNutrition") < kEatBelow) {
            if (EatFromTheBar()) continue;
            if (hour >= kMealsFrom && hour < kMealsUntil) {
                ASSERT_NO_FATAL_FAILURE(AMealOfFruitFromTheHouse(game));
                continue;
            }
        }
        if (hour >= kNightFrom || hour < kNightUntil) {
            // To bed, upstairs.
            ASSERT_TRUE(WalkRoute({"PH1", "PH5"}));
            ASSERT_TRUE(HitSteadily(kBed) && GameSession::Click(kBed));
            ASSERT_TRUE(WaitForPage(kBed)) << "at '" << GameSession::PageName() << "'";
            const bool slept = SleepFromTheStatusPanel();
            if (!slept) {
                game.OpenTestMode();
                GameSession::Command("SKIP02");
                PassAtWalkingPace(kSettle);
            }
            ZoomOut();
            ASSERT_TRUE(WaitForPage("PH5"));
            ASSERT_TRUE(WalkRoute({"PH1", kRoom}));
            continue;
        }
        game.OpenTestMode();
        GameSession::Command("SKIP02");
        PassAtWalkingPace(kSettle);
    }
}

void RunTheDeadBiomesMachinesFromTheConsole()
{
    ASSERT_NO_FATAL_FAILURE(OpenTheConsoleAndLogIn());
    // Enter leads from the main menu to the technical pages.
    GameSession::Key(plat::VK_RETURN);
    ASSERT_NE(g_pConsole, nullptr);
    for (const MachineGroup& group : kDeadBiomeMachines) {
        SCOPED_TRACE(group.units[0]);
        ASSERT_STREQ(g_pConsole->PageName(), "tech");
        ASSERT_TRUE(PressConsoleButton(group.map));
        // The map's dead-biome button shows its part of the map.
        ASSERT_TRUE(PressConsoleButton("evolution"));
        for (const char* unit : group.units) {
            ASSERT_TRUE(ClickUnitInView(group.zoom, unit))
                << unit << " on " << g_pConsole->PageName();
            EXPECT_TRUE(PressPanelButton(group.run)) << unit;
            GameSession::Wait(200);
            ASSERT_TRUE(PressPanelButton("close"));
        }
        ASSERT_TRUE(PressConsoleButton("back"));
        ASSERT_TRUE(PressConsoleButton("totech"));
    }
    ASSERT_NO_FATAL_FAILURE(LeaveTheConsole());
}

}  // namespace story
