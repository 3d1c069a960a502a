// The world's water over game time: every pump and every flow of the built world running for a
// game day moves water between the world's tanks (the cels' soil tanks and the ocean among
// them) and makes or loses none; the rainforest's and the ocean's basement taps give water
// only while a player keeps the purifier that fills them running.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/body/self.h"
#include "game/features/tank_panel.h"
#include "game/features/water_pump.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_tank.h"
#include "game/world/feature.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "tests/game/content/built_world.h"

namespace {

// No flow of the world takes water in from outside or lets it out: every flow's source and
// destination are tanks of the world, evaporation carries a cel's water into its biome's
// condenser and rain carries a clean tank's water into a soil tank or the sea. Water enters
// or leaves the world only by the player's hand (a drink at a tap, an extinguisher's spray),
// which this day does not have.
class WorldWaterTest : public BuiltWorldTest {
protected:
    static double TotalWater()
    {
        double total = 0.0;
        for (const CWaterTank* tank : g_World.m_waterTanks) total += tank->m_dWaterVol;
        return total;
    }
    static CWaterPump* Pump(const char* name)
    {
        return dynamic_cast<CWaterPump*>(g_World.FindFeature(name));
    }
    // Game time passes in steps of a minute, the whole world updated at each.
    static void RunFor(uint32_t seconds)
    {
        for (uint32_t t = 0; t < seconds; t += kStep) {
            g_Timeline.m_dwTime += kStep;
            StepWholeWorld(0);
        }
    }
    static constexpr uint32_t kStep = 60;
};

TEST_F(WorldWaterTest, ThePumpPointedAtItsOwnTankMovesNoWater)
{
    CWaterPump* pump = Pump("fbd3watpmp");
    ASSERT_NE(pump, nullptr);
    ASSERT_NE(pump->m_pFlow, nullptr);
    // Its row's destination is the tank it pumps from.
    ASSERT_EQ(pump->m_pFlow->m_pFrom, pump->m_pFlow->m_pTo);
    CWaterTank* tank = g_World.FindWaterTank("DBTANK");
    ASSERT_EQ(pump->m_pFlow->m_pFrom, tank);
    const double level = tank->m_dWaterVol;
    const double total = TotalWater();

    // The dead biome has no power at the start: its flow runs as the running pump runs it.
    pump->m_pFlow->SetOn(1);
    RunFor(3600);
    // Only the drains' trickle reaches it; the pump would have doubled it.
    EXPECT_NEAR(tank->m_dWaterVol, level, 0.01);
    EXPECT_NEAR(TotalWater(), total, 1e-9 * total);
}

TEST_F(WorldWaterTest, EveryPumpAndFlowRunningForADayKeepsTheWorldsWater)
{
    const double total = TotalWater();
    ASSERT_GT(total, 0.0);
    double moved = 0.0;
    for (int hour = 0; hour < 24; ++hour) {
        // The console switches every pump and flow on again each hour: a pump stops when its
        // source runs dry or its destination is full.
        for (CFeature* feature : g_World.m_features)
            if (auto* pump = dynamic_cast<CWaterPump*>(feature); pump && pump->m_pFlow)
                pump->Activate();
        for (CWaterFlow* flow : g_World.m_waterflows) flow->SetOn(1);
        const double before = g_World.FindWaterTank("RFCLEAN")->m_dWaterVol;
        RunFor(3600);
        moved += std::fabs(g_World.FindWaterTank("RFCLEAN")->m_dWaterVol - before);
        SCOPED_TRACE(hour);
        ASSERT_NEAR(TotalWater(), total, 1e-9 * total);
    }
    // The water did move meanwhile.
    EXPECT_GT(moved, 0.0);
}

// The taps of the rainforest's and the ocean's basements draw on the rainforest's pure tank,
// which only the rainforest basement's UV purifier fills, from the condenser. The purifier
// does not start by itself and stops whenever the pure tank is full: a player who waits by the
// tap switches it on after drinking.
TEST_F(WorldWaterTest, TheRainforestTapKeepsRunningOnlyWhileItsPurifierIsSwitchedOn)
{
    auto* tap = dynamic_cast<CTankPanel*>(g_World.FindFeature("fbrtanks"));
    CFeature* purifier = g_World.FindFeature("fbr3UV");
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(purifier, nullptr);
    // A thirsty player's drink at the tap: true when it gave water.
    const auto drink = [tap] {
        g_Self.m_dHydration = 0.0;
        tap->OnButton("BDRINK");
        return g_Self.m_dHydration > 0.0;
    };
    const auto drinksToDry = [&drink] {
        int drinks = 0;
        while (drinks < 100 && drink()) ++drinks;
        return drinks;
    };
    constexpr uint32_t kDay = 86400;

    // Half full at the start: nine drinks of an eighteenth of the tank each, and a day later
    // still none, for nothing fills it while the purifier stands.
    EXPECT_EQ(drinksToDry(), 9);
    RunFor(kDay);
    EXPECT_FALSE(drink());

    // Switched on, it fills the empty tank in a day (a tenth of the condenser's water) and
    // stops there.
    purifier->OnButton("B_ON");
    RunFor(kDay + kDay / 4);
    EXPECT_EQ(purifier->m_bActive, 0u) << "still running with the tank full";

    // Switched on again after each visit, it keeps up with two drinks every four hours for the
    // three days a player waits; left alone it would give out at the tenth visit.
    for (int look = 0; look < 18; ++look) {
        SCOPED_TRACE(look);
        ASSERT_TRUE(drink());
        ASSERT_TRUE(drink());
        purifier->OnButton("B_ON");
        RunFor(4 * 3600);
    }

    // Left alone, what it holds gives at most eighteen drinks, and a day later none.
    const int left = drinksToDry();
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 18);
    RunFor(kDay);
    EXPECT_FALSE(drink());
}

}  // namespace
