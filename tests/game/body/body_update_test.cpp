// The body update over game time in the cel R1: vitals by the hour, temperature against the
// felt air, the mirage, clamps, the immortal switch, malaria, death and sleep.
#include <gtest/gtest.h>

#include "game/body/self.h"
#include "game/core/names.h"
#include "game/story/game_progress.h"
#include "game/world/play_state.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/random.h"
#include "tests/game/body/body_fixture.h"

namespace {

using BodyUpdateTest = BodyTest;

// The rows build on each other, 720 seconds apart, so their order matters. Air of 30 gives a
// target of 30 * 2.5 = 75, and the body closes 720 / 2250 = 0.32 of the gap each time: 50 + 25 *
// 0.32 = 58, then 58 + 17 * 0.32 = 63.44, then 67.1392. The hot cue comes between the last two
// values.
TEST_F(BodyUpdateTest, StartValuesOverThreeUpdatesInWarmAir)
{
    struct Row {
        double nutrition, protein, hydration, temperature, health;
        bool hot;
    } rows[] = {
        {73.75, 99.933333333, 38.333333333, 58.0, 90.016666667, false},
        {72.5, 99.866666667, 36.666666667, 63.44, 90.033333333, false},
        {71.25, 99.8, 35.0, 67.1392, 90.05, true},
    };
    for (const Row& r : rows) {
        Step(720);
        SCOPED_TRACE(r.temperature);
        EXPECT_NEAR(g_Self.m_dNutrition, r.nutrition, 1e-8);
        EXPECT_NEAR(g_Self.m_dProtein, r.protein, 1e-8);
        EXPECT_NEAR(g_Self.m_dHydration, r.hydration, 1e-8);
        EXPECT_NEAR(g_Self.m_dTemperature, r.temperature, 1e-9);
        EXPECT_NEAR(g_Self.m_dHealth, r.health, 1e-8);
        EXPECT_EQ(g_Self.m_dEnergy, 63.0);
        EXPECT_EQ(g_Self.m_Cues.bHydrationBelow40, 1u);
        EXPECT_EQ(g_Self.m_Cues.bHot, r.hot ? 1u : 0u);
        // The flags are combined so that one comparison proves none of them is raised.
        EXPECT_EQ(g_Self.m_Cues.bCool | g_Self.m_Cues.bCold | g_Self.m_Cues.bVeryHot, 0u);
    }
    EXPECT_EQ(g_Self.m_lHeartBeatVol, kHeartSilent);
    EXPECT_EQ(g_GameProgress.m_bDeath, 0u);
    EXPECT_EQ(g_Self.m_dwTimeLastUpdate, kGameStartTime + 3 * 720);
}

// An unconscious body does not even move its last update time, whereas a body without a cel does.
TEST_F(BodyUpdateTest, NothingMovesInTheSameSecondOrWhileUnconscious)
{
    Step(0);
    EXPECT_EQ(g_Self.m_dNutrition, 75.0);
    g_Self.m_bConscious = 0;
    Step(720);
    EXPECT_EQ(g_Self.m_dNutrition, 75.0);
    EXPECT_EQ(g_Self.m_dwTimeLastUpdate, kGameStartTime);
    // Without a cel only the time moves.
    g_Self.m_bConscious = 1;
    g_Self.m_pCel = nullptr;
    Step(720);
    EXPECT_EQ(g_Self.m_dNutrition, 75.0);
    // Both later steps moved the clock, 720 + 720, but only the second reached the last update
    // time.
    EXPECT_EQ(g_Self.m_dwTimeLastUpdate, kGameStartTime + 1440);
}

// The body moves toward 2.5 times the felt air by dt / 2250 of the gap, here 90 / 2250 = 0.04. For
// the second row that is (40 - 80) * 0.04 = -1.6, and the body's own regulation toward 50 adds
// -4.8.
TEST_F(BodyUpdateTest, TemperatureFollowsTheFeltAirAndTheBodysRegulation)
{
    struct Case {
        const char* name;
        double air, body;
        uint32_t poncho, rain;
        uint32_t dt;
        double result;
    } cases[] = {
        // Target 50 at 20 degrees: a body at 50 stays.
        {"at target", 20, 50, 0, 0, 90, 50.0},
        // Target 40, ideal 50, body 80: -1.6 - 4.8.
        {"cooling with regulation", 16, 80, 0, 0, 90, 80 - 6.4},
        // Poncho and rain: (30 + 15 - 10) x 2.5 = 87.5 against 80 without them.
        {"poncho and rain", 30, 50, 1, 1, 90, 50 + (87.5 - 50) * 90 / 2250},
        {"neither", 30, 50, 0, 0, 90, 50 + (75.0 - 50) * 90 / 2250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Self.m_dwTimeLastUpdate = g_Timeline.m_dwTime;
        cel->m_dAirTemp = c.air;
        // Replaces all of the cel's flags, so rain from one row does not carry into the next.
        cel->m_dwFlags = c.rain ? kCelRaining : 0;
        g_Self.m_bWearingPoncho = c.poncho;
        g_Self.m_dTemperature = c.body;
        g_Self.m_dHydration = 30;  // no sweating ceiling
        Step(c.dt);
        EXPECT_NEAR(g_Self.m_dTemperature, c.result, 1e-9);
    }
}

// At a fraction of 0.5 the offset lies midway between -4 and 2, at -1. The target is then (20 - 1)
// * 2.5 = 47.5, and 90 seconds take the body from 50 to 49.9.
TEST_F(BodyUpdateTest, TheSitesFeltOffsetFollowsTheClocksPartOfTheDay)
{
    RecordingSite site("R1");
    site.m_dDayLevel = -4;
    site.m_dNightLevel = 2;
    g_Self.m_pSite = &site;
    g_Timeline.m_dwTimeOfDay = 25200;  // halfway through the dawn: offset -1
    // The fraction is worked out from the time of day, so that has to be set before this call.
    g_Timeline.UpdateDaylight(0, 0, 0, 1, 0);
    EXPECT_EQ(g_Timeline.m_dDiurnalFraction, 0.5);
    cel->m_dAirTemp = 20;
    Step(90);
    EXPECT_NEAR(g_Self.m_dTemperature, 50 + ((-1 + 20) * 2.5 - 50) * 90 / 2250, 1e-12);
    // The site is a local object and g_Self outlives it, so the pointer must not be left behind.
    g_Self.m_pSite = nullptr;
}

// The ceiling is health plus the gain, 50 + 10, so 70 is cut to 60. The loose tolerance leaves
// room for what one second does to health.
TEST_F(BodyUpdateTest, EnergyIsHeldBelowHealthAndTheDrugGains)
{
    g_Self.m_dHealth = 50;
    g_Self.m_dEnergyGainCoffee = 10;
    g_Self.m_dEnergy = 70;
    Step(1);
    EXPECT_NEAR(g_Self.m_dEnergy, 60.0, 1e-3);
}

// The low starting values are raised within the same update, before they can show up as cues.
TEST_F(BodyUpdateTest, TheImmortalSwitchKeepsTheVitalsFullAndRaisesNoCue)
{
    CheatFlags = kCheatImmortal;
    g_Self.m_dHealth = 5;
    g_Self.m_dHydration = 10;
    Step(720);
    EXPECT_EQ(g_Self.m_dHealth, 100.0);
    EXPECT_EQ(g_Self.m_dEnergy, 100.0);
    EXPECT_EQ(g_Self.m_dHydration, 100.0);
    EXPECT_EQ(g_Self.m_dNutrition, 100.0);
    EXPECT_EQ(g_Self.m_dProtein, 100.0);
    EXPECT_EQ(g_Self.m_dTemperature, 50.0);
    EXPECT_EQ(g_Self.m_Cues.bHealthBelow10 | g_Self.m_Cues.bHydrationBelow40, 0u);
}

// Between on and off the test changes only the hydration, from 19.5 to 21. It flips m_bOn behind
// the body's back, so a repeated switch would be noticed.
TEST_F(BodyUpdateTest, TheMirageSwitchesOnceEachWay)
{
    auto* mirage = new RecordingSpotFX("mirage", 10000, 0, 0);
    g_World.AddFX(mirage);
    CBiomeCel* s9 = new CBiomeCel("S9", nullptr, nullptr, 0);
    s9->m_dPlantHealth = 0.5;
    g_World.AddBiomeCel(s9);
    cel->m_dAirTemp = 40;
    g_Self.m_dTemperature = 70;
    g_Self.m_dHydration = 19.5;
    Step(1);
    EXPECT_EQ(g_Self.m_bMirageOn, 1u);
    EXPECT_EQ(mirage->m_bOn, 1u);
    mirage->m_bOn = 0;
    Step(1);
    EXPECT_EQ(mirage->m_bOn, 0u);  // switched once only
    g_Self.m_dHydration = 21;
    mirage->m_bOn = 1;
    Step(1);
    EXPECT_EQ(g_Self.m_bMirageOn, 0u);
    EXPECT_EQ(mirage->m_bOn, 0u);
}

// 720 / 72 gives 10 percent, and 10 percent of the generator's 32768 values gives the limit of
// 3276. The draw of 41 falls under it and catches malaria; 18467 does not.
TEST_F(BodyUpdateTest, MalariaAtR4ByChanceOfDtOver72Percent)
{
    g_GameProgress.m_dwMilestones = 0x80;
    CopyName("R4", g_Self.m_szLocation);
    cel->m_dSoilWater = 31;
    struct Case {
        uint32_t drawsBefore;
        uint32_t caught;
    } cases[] = {{0, 1}, {1, 0}};  // seed 1 draws 41, then 18467; the limit is 3276
    for (const Case& c : cases) {
        g_Self.m_dwMalaria = 0;
        // Reseeded for each row, so that drawsBefore alone decides which number the update draws.
        plat::Srand(1);
        for (uint32_t i = 0; i < c.drawsBefore; ++i) plat::Rand();
        Step(720, 0);
        EXPECT_EQ(g_Self.m_dwMalaria, c.caught) << c.drawsBefore;
    }
    // Dry soil, another page or no milestone: no draw at all.
    g_Self.m_dwMalaria = 0;
    cel->m_dSoilWater = 30;
    plat::Srand(1);
    Step(720, 0);
    EXPECT_EQ(g_Self.m_dwMalaria, 0u);
    // The seed's first number is still waiting, which proves that the update drew nothing.
    EXPECT_EQ(plat::Rand(), 41);
}

// Health reaches 0 in the first step, but a journey under way holds the death back. The next step
// without one carries it out, with thirst as the cause.
TEST_F(BodyUpdateTest, DeathWaitsForTheJourneyAndTheConsole)
{
    CPath* path = reinterpret_cast<CPath*>(this);  // only compared, never followed
    g_Self.m_pJourneyPath = path;
    g_Self.m_dHydration = 5;
    g_Self.m_dHealth = 0.01;
    Step(720);
    EXPECT_EQ(g_Self.m_dHealth, 0.0);
    EXPECT_EQ(g_GameProgress.m_bDeath, 0u);
    EXPECT_EQ(engine->Count(kCfGotoPage), 0u);
    g_Self.m_pJourneyPath = nullptr;
    Step(720);
    EXPECT_EQ(Jumps(), std::vector<std::string>{"eDeath"});
    EXPECT_EQ(g_GameProgress.m_bDeath, 1u);
    EXPECT_EQ(g_Self.m_wDeathCause, kDeathDehydration);

    // The earlier jump is removed, so an empty list shows that Die did nothing while the console
    // was open. The cause stays as it was too.
    engine->calls.clear();
    g_GameProgress.m_bDeath = 0;
    g_GameProgress.m_bConsoleOpen = 1;
    g_Self.Die(kDeathBees);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(g_Self.m_wDeathCause, kDeathDehydration);
    EXPECT_EQ(g_GameProgress.m_bDeath, 0u);
}

// A death already pending when the world runs on (an hour's rest over which the cave's blast
// kills) keeps its cause, however much thirst costs in the steps after it.
TEST_F(BodyUpdateTest, ADeathAlreadyPendingKeepsItsCause)
{
    constexpr uint16_t kBlast = 21;
    // With no water left, thirst would name its own cause if the pending death did not come first.
    g_Self.m_dHydration = 0;
    g_Self.m_bDeathPending = 1;
    g_Self.m_wDeathCause = kBlast;
    for (int step = 0; step < 4; ++step) Step(90, 0);
    EXPECT_EQ(g_Self.m_wDeathCause, kBlast);
    // The idle work then dies of it.
    g_Self.Die(0);
    EXPECT_EQ(Jumps(), std::vector<std::string>{"eDeath"});
    EXPECT_EQ(g_Self.m_wDeathCause, kBlast);
}

TEST_F(BodyUpdateTest, AHeartAtFullVolumeKills)
{
    // Volumes run upward to 0, which is the loudest; a dose sits just below it at values such as
    // -5.
    g_Self.m_lHeartBeatVol = 0;
    Step(90);
    EXPECT_EQ(g_Self.m_wDeathCause, kDeathStimulants);
    EXPECT_EQ(g_GameProgress.m_bDeath, 1u);
}

// The trip's timer counts the 720 seconds, but nutrition stays at 75. A step that is not
// interactive cannot end the trip, and the interactive one jumps to the stored return page.
TEST_F(BodyUpdateTest, AHallucinationStopsTheBodyAndEndsOnlyInteractively)
{
    g_Self.m_bPeyoteTripOn = 1;
    CopyName("R2", g_Self.m_szReturnPage);
    Step(720, 0);
    EXPECT_EQ(g_Self.m_bPeyoteTripOn, 1u);
    EXPECT_EQ(g_Self.m_dwPeyoteTrip, 720u);
    EXPECT_EQ(g_Self.m_dNutrition, 75.0);
    Step(1, 1);
    EXPECT_EQ(g_Self.m_bPeyoteTripOn, 0u);
    EXPECT_EQ(Jumps(), std::vector<std::string>{"R2"});
}

}  // namespace
