// The world's passes over the simulation: the air and water passes with no game time gone, the
// cels' commit without bounds, a cel's condensing switching its own group of water flows, and
// the biomes' ambient temperature, fixed or from the sun.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/water_tank.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "tests/game/simulation/sim_test_util.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

// Flows that note the elapsed seconds of each update in the journal.
class TimedAirFlow : public RecordingAirFlow {
public:
    using RecordingAirFlow::RecordingAirFlow;
    void Update(uint32_t elapsed) override
    {
        g_journal.push_back("air Update(" + std::to_string(elapsed) + ")");
    }
};

class TimedWaterFlow : public RecordingWaterFlow {
public:
    using RecordingWaterFlow::RecordingWaterFlow;
    void Update(uint32_t elapsed) override
    {
        g_journal.push_back("water Update(" + std::to_string(elapsed) + ")");
    }
};

using WorldPassesTest = SimTest;

TEST_F(WorldPassesTest, TheAirPassRunsWithNoTimeGoneAndCommitsTheCelsUnbounded)
{
    CBiomeCel* r1 = AddRainforestR1(50.0);
    g_World.AddAirFlow(new TimedAirFlow("a", 1));
    g_World.UpdateAirFlows();
    g_journal.clear();

    // Pending values far outside the cel's own bounds are committed as they are.
    r1->m_dPendingAirTemp = 70.0;
    r1->m_dPendingSoilTemp = -40.0;
    r1->m_dPendingHumidity = 150.0;
    r1->m_dPendingOxygen = -5.0;
    r1->m_dPendingCO2 = 120.0;
    r1->m_dPendingPollution = 101.0;
    EXPECT_EQ(g_World.UpdateAirFlows(), 1u);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"air Update(0)"}));
    EXPECT_EQ(r1->m_dAirTemp, 70.0);
    EXPECT_EQ(r1->m_dSoilTemp, -40.0);
    EXPECT_EQ(r1->m_dHumidity, 150.0);
    EXPECT_EQ(r1->m_dOxygen, -5.0);
    EXPECT_EQ(r1->m_dCO2, 120.0);
    EXPECT_EQ(r1->m_dPollution, 101.0);

    g_Timeline.m_dwTime += 90;
    g_World.UpdateAirFlows();
    EXPECT_EQ(g_journal.back(), "air Update(90)");
}

TEST_F(WorldPassesTest, TheWaterPassRunsWithNoTimeGoneAndTheTanksBoundTheirOwn)
{
    CWaterTank* tank = AddTankRow("T", 1, 50.0, 0.2);
    g_World.AddWaterFlow(new TimedWaterFlow("w", 1));
    g_World.UpdateWaterFlows();
    g_journal.clear();

    tank->m_dPendingTemp = 60.0;
    tank->m_dPendingPH = 2.0;
    EXPECT_EQ(g_World.UpdateWaterFlows(), 1u);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"water Update(0)"}));
    EXPECT_EQ(tank->m_dTemp, 50.0);
    EXPECT_EQ(tank->m_dPH, 3.0);
}

TEST_F(WorldPassesTest, ACondensingCelSwitchesOnlyTheWaterFlowsOfItsGroup)
{
    CWaterTank* condenser = AddTankRow("RFCOND", 1, 30.0, 0.7);
    CWaterTank* soil = AddTankRow("R1TANK", 0, 50.0, 0.2);
    g_RainforestBiome.m_dSolarGain = 10.0;
    auto* cel = new CBiomeCel("R1", 0, &g_RainforestBiome, 1.0,
                              {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 47.5, 20.0, 0.0}, soil,
                              condenser, 7);
    g_RainforestBiome.AddCel(cel);
    g_World.AddBiomeCel(cel);
    g_World.AddWaterFlow(new RecordingWaterFlow("group7", 7));
    g_World.AddWaterFlow(new RecordingWaterFlow("group3", 3));
    g_World.AddWaterFlow(new RecordingWaterFlow("none", 0));

    // Air warmer than the biome's ambient: condensing starts once.
    g_World.m_dSunlight = 0.0;
    g_World.m_dExtTemp = 10.0;
    g_RainforestBiome.UpdateAmbientTemp();
    cel->UpdateState(90);
    cel->UpdateState(90);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"group7 SetOn(1)"}));
    EXPECT_EQ(cel->m_bCondensing, 1);

    // Ambient air warmer than the cel's: it stops.
    g_World.m_dExtTemp = 45.0;
    g_RainforestBiome.UpdateAmbientTemp();
    cel->UpdateState(90);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"group7 SetOn(1)", "group7 SetOn(0)"}));
    EXPECT_EQ(cel->m_bCondensing, 0);
}

TEST_F(WorldPassesTest, AFixedTemperatureBiomeIgnoresTheSun)
{
    g_World.m_dSunlight = 0.8;
    g_World.m_dExtTemp = 12.0;
    struct Row {
        uint32_t flags;
        double ambient;
    };
    for (const Row& row : {Row{kBiomeFixedTemp, 15.0}, Row{kBiomeFixedTemp | kBiomeScored, 15.0},
                           Row{0, 10.0 * 0.8 + 12.0}, Row{kBiomeScored, 10.0 * 0.8 + 12.0}}) {
        SCOPED_TRACE(row.flags);
        CBiome biome;
        biome.m_dSolarGain = 10.0;
        biome.m_dFixedTemp = 15.0;
        biome.m_dwFlags = row.flags;
        biome.UpdateAmbientTemp();
        EXPECT_DOUBLE_EQ(biome.m_dAmbientTemp, row.ambient);
    }
}

}  // namespace
