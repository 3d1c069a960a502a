/*
 * Steps the world's environment phase and checks what it leaves in the drifting weather values,
 * the outside temperature, the battery, the dead-biome milestones and the ocean. A test sets
 * fields of the global world directly, then Run moves the global clock, sets the time of day and
 * updates once; the last test drives a time skip instead. The fixture starts the drifting values
 * far from their targets, so a step draws no random number unless a test moves a target close.
 * Milestones arrive in a file-level list through a progress link that TearDown restores.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/body/self.h"
#include "game/core/utilities.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/plant.h"
#include "game/world/path.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/random.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

std::vector<uint32_t> g_milestones;

class EnvironmentTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        saved_ = g_ProgressLinks;
        // The lambda captures nothing, so it reports through the file-level list. That list
        // outlives a test and has to be emptied here.
        g_ProgressLinks.SetMilestone = [](uint32_t bit) { g_milestones.push_back(bit); };
        g_milestones.clear();
        // Every drifting value far from its target, so a step moves it and draws nothing.
        CWorld& w = g_World;
        w.m_dBlueSky = 0.95;
        w.m_dBlueSkyTarget = 0.5;
        w.m_dDayMaxExtTemp = 20.0;
        w.m_dDayMaxExtTempTarget = 10.0;
        w.m_dNightMinExtTemp = -2.0;
        w.m_dNightMinExtTempTarget = 5.0;
        w.m_dWindSpeed = 12.0;
        w.m_dWindSpeedTarget = 0.0;
        g_Timeline.m_dwTime = kGameStartTime;
        g_Timeline.m_dDaylight = 1.0;
    }
    void TearDown() override
    {
        g_ProgressLinks = saved_;
        GameTest::TearDown();
    }
    // The environment phase at time of day t, elapsed seconds after the last one.
    void Run(uint32_t elapsed, uint32_t t)
    {
        // Game time sets how long the step is; the time of day is given separately and need not
        // agree with it.
        g_Timeline.m_dwTime += elapsed;
        g_Timeline.m_dwTimeOfDay = t;
        g_World.UpdateEnvironment();
    }

    ProgressLinks saved_;
};

TEST_F(EnvironmentTest, SameGameTimeChangesNothingAndDrawsNothing)
{
    plat::Srand(11);
    const int next = plat::Rand();
    Run(360, 43200);
    const double sky = g_World.m_dBlueSky, power = g_World.m_dPower;
    // Reseeding fixes the next draw. Had the zero-length step drawn a number, the last check would
    // get a later one.
    plat::Srand(11);
    Run(0, 50000);
    EXPECT_EQ(g_World.m_dBlueSky, sky);
    EXPECT_EQ(g_World.m_dPower, power);
    EXPECT_EQ(g_World.m_dExtTemp, 20.0 - 360.0 / 36000.0);  // noon's, not 50000's
    EXPECT_EQ(plat::Rand(), next);
}

TEST_F(EnvironmentTest, DriftStepsTowardTheTargetOrDrawsANewOne)
{
    g_World.m_dWindSpeedTarget = 12.5;  // within the hour's step of 1.0
    plat::Srand(42);
    // Predicts the new wind target by replaying the seed. This works only while no other value
    // draws before the wind does.
    const double drawn = RandomBetween(g_World.m_dWindSpeedMin, g_World.m_dWindSpeedMax);
    plat::Srand(42);
    Run(3600, 43200);
    EXPECT_EQ(g_World.m_dWindSpeed, 12.0);
    EXPECT_EQ(g_World.m_dWindSpeedTarget, drawn);
    EXPECT_NEAR(g_World.m_dBlueSky, 0.85, 1e-12);
    EXPECT_NEAR(g_World.m_dDayMaxExtTemp, 19.9, 1e-12);
    EXPECT_NEAR(g_World.m_dNightMinExtTemp, -1.9, 1e-12);
    EXPECT_NEAR(g_World.m_dSunlight, 0.85 * 0.7 + 0.3, 1e-12);
}

TEST_F(EnvironmentTest, OutsideTemperatureFollowsTheTimeOfDay)
{
    // The temperature climbs from 06:00 to noon in 21600 seconds and falls over the remaining
    // 64800. Midnight is 21600 seconds before the low, so 21600 / 64800 = 1/3; 86399 is one second
    // earlier, which adds 1/64800.
    const struct {
        uint32_t t;
        double fraction;
    } cases[] = {{0, 1.0 / 3.0},
                 {86399, 1.0 / 3.0 + 1.0 / 64800.0},
                 {21600, 0.0},
                 {32400, 0.5},
                 {43200, 1.0}};
    for (const auto& c : cases) {
        Run(1, c.t);
        const double lo = g_World.m_dNightMinExtTemp, hi = g_World.m_dDayMaxExtTemp;
        EXPECT_NEAR(g_World.m_dExtTemp, lo + (hi - lo) * c.fraction, 1e-9) << c.t;
    }
}

TEST_F(EnvironmentTest, BatteryTurnsWorldPowerOnAndOff)
{
    CWorld& w = g_World;
    w.m_dwPowerFlags &= ~kPowerWorld;
    w.m_dPower = 2.9;
    Run(10, 43200);
    EXPECT_FALSE(w.m_dwPowerFlags & kPowerWorld);
    EXPECT_EQ(w.m_dPower, 2.9);

    w.m_dPowerSupply = 30.0;  // 2.9 + 300: on, the cap waits a step
    Run(10, 43200);
    EXPECT_TRUE(w.m_dwPowerFlags & kPowerWorld);
    EXPECT_NEAR(w.m_dPower, 302.9, 1e-9);
    Run(10, 43200);
    EXPECT_EQ(w.m_dPower, 200.0);

    w.m_dPowerSupply = 0.0;
    w.m_dPowerDemand = 20.0;  // drained exactly to 0.0
    Run(10, 43200);
    EXPECT_FALSE(w.m_dwPowerFlags & kPowerWorld);
    EXPECT_EQ(w.m_dPower, 0.0);
    w.m_dPowerDemand = 0.0;
    // A negative charge comes back to zero even with neither supply nor demand.
    w.m_dPower = -5.0;
    Run(10, 43200);
    EXPECT_EQ(w.m_dPower, 0.0);
}

TEST_F(EnvironmentTest, DeadBiomeRegrowthSetsMilestonesOnlyWhileThePlayerIsAwakeAndStill)
{
    CBiomeCel* db1 = AddDeadBiomeDB1(10.0);
    CPlant plant("p", 0);
    plant.m_dHealth = 0.35;
    db1->AddPlant(&plant);

    g_Self.m_bConscious = 0;
    Run(90, 43200);
    EXPECT_TRUE(g_milestones.empty());

    // Nor while a journey runs.
    g_Self.m_bConscious = 1;
    CPath path;
    g_Self.m_pJourneyPath = &path;
    Run(90, 43200);
    EXPECT_TRUE(g_milestones.empty());

    // The biome, plant and step length are unchanged; with the journey gone, a single step reports
    // both milestones, the lower bit first.
    g_Self.m_pJourneyPath = nullptr;
    Run(90, 43200);
    EXPECT_EQ(g_milestones, (std::vector<uint32_t>{0x10000000, 0x20000000}));
}

TEST_F(EnvironmentTest, TimeSkipRunsTheEnvironmentAndTheOceanEveryStep)
{
    COcean* ocean = AddOceanO1();
    // 900 seconds cost 900 / 36000 = 0.025 of oxygen, leaving 4.275.
    g_Timeline.SkipTime(900, 0);
    EXPECT_EQ(g_World.m_dwTimeLastEnvUpdate, kGameStartTime + 900);
    EXPECT_EQ(ocean->m_dwTimeLastUpdate, kGameStartTime + 900);
    // The ocean's oxygen loss is committed by the water phase of each step.
    EXPECT_NEAR(ocean->m_dOxygen, 4.3 - 900.0 / 36000.0, 1e-9);
}

}  // namespace
