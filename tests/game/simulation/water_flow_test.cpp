/*
 * Checks how plain flows, evaporation and rain carry water between tanks over measured game time,
 * and how a flow's record is saved and loaded. Most tests register tanks and flows with g_World,
 * advance the clock through Phase and compare the tanks with figures worked out by hand. Volumes
 * change as each flow runs, while temperature and the other qualities wait as pending values for
 * the commit that ends the phase. Flows look up their tanks and cels by name when created, so
 * these must be registered first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_flows.h"
#include "game/simulation/water_tank.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/game/simulation/sim_test_util.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

class WaterFlowTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        g_Timeline.m_dwTime = kGameStartTime;
        // The last run is set to the same moment as the clock, so that a first Phase(3600) covers
        // exactly one hour.
        g_World.m_dwTimeLastWaterFlowsUpdate = kGameStartTime;
        // The game reads the milestones through this pointer, so a test can change the field
        // between two phases and the next phase sees the new value.
        g_ProgressLinks.pdwMilestones = &milestones;
    }
    void TearDown() override
    {
        // The global outlives the fixture, so it must let go of the field before the fixture is
        // destroyed.
        g_ProgressLinks.pdwMilestones = nullptr;
        GameTest::TearDown();
    }
    // The water phase after the given game seconds: every flow, then the tanks' commit.
    void Phase(uint32_t seconds)
    {
        g_Timeline.m_dwTime += seconds;
        g_World.UpdateWaterFlows();
    }
    // The fill is a percentage of the capacity, not a volume: 50.0 of 90.0 gives 45.0. The fixed
    // 10.0, 8.0 and 0.0 are oxygen, pH and salinity.
    static CWaterTank* Tank(const char* name, double capacity, double fill, double temp = 26.0,
                            double purity = 0.2, uint32_t bounded = 1)
    {
        auto* tank = new CWaterTank(name, bounded, capacity, fill, 10.0, 8.0, 0.0, temp, purity);
        g_World.AddWaterTank(tank);
        return tank;
    }
    // Registers the flow so that Phase updates it. The order of these calls matters when several
    // flows feed one tank.
    static CWaterFlow* Flow(CWaterFlow* flow)
    {
        EXPECT_NE(flow, nullptr);
        g_World.AddWaterFlow(flow);
        return flow;
    }
    bool HasLogLine(const std::string& line) const
    {
        for (const std::string& l : LogLines()) {
            if (l == line) return true;
        }
        return false;
    }
    uint32_t milestones = 0;
};

TEST_F(WaterFlowTest, PurifierFlowMixesItsWaterIntoTheCleanTank)
{
    CWaterTank* main = Tank("RFTANK", 90.0, 50.0);
    CWaterTank* clean = Tank("RFCLEAN", 10.0, 50.0, 16.0, 0.7);
    CWaterFlow* flow = Flow(CWaterFlow::Create("RFTANK", "RFCLEAN", 3200, 0.0625, 0, 0.0, 0.7, 0));
    g_World.SetWaterFlowsOn(3200, 1);
    ASSERT_EQ(flow->m_bOn, 1);
    Phase(3600);
    EXPECT_NEAR(clean->m_dWaterVol, 5.0625, 1e-12);
    // Temperatures mix by volume: (5.0 * 16 + 0.0625 * 26) / 5.0625 = 16.123457.
    EXPECT_NEAR(clean->m_dTemp, 16.123457, 1e-6);
    // The flow's own purity of 0.7 is delivered in place of the source's 0.2, so the clean tank
    // stays at 0.7.
    EXPECT_NEAR(clean->m_dPurity, 0.7, 1e-12);
    EXPECT_NEAR(main->m_dWaterVol, 44.9375, 1e-12);
}

TEST_F(WaterFlowTest, ProportionalDrainClogsWhileWaterMoves)
{
    CWaterTank* deep = Tank("RFDEEP1", 3.0, 50.0);
    CWaterTank* sub = Tank("RFSUB1", 3.0, 0.0);
    CWaterFlow* flow =
        Flow(CWaterFlow::Create("RFDEEP1", "RFSUB1", 100, 0.025, 1, 1.0 / 864000, 0.2, 1));
    Phase(3600);
    // The source is half full, so half of the hourly 0.025 moves.
    EXPECT_NEAR(sub->m_dWaterVol, 0.0125, 1e-12);
    // Clogging takes 3600 / 864000 = 0.0041667 off the free flow for an hour of running, and the
    // same again in the next hour.
    EXPECT_NEAR(flow->m_dFreeFlow, 0.9958333, 1e-7);
    Phase(3600);
    // The second hour moves 0.025 * (1.4875 / 3.0) * 0.9958333 = 0.0123442, using the free flow
    // left by the first hour, before its own clogging is taken off.
    EXPECT_NEAR(deep->m_dWaterVol, 1.4751558, 1e-7);
    EXPECT_NEAR(sub->m_dWaterVol, 0.0248442, 1e-7);
    EXPECT_NEAR(flow->m_dFreeFlow, 0.9916667, 1e-7);
}

TEST_F(WaterFlowTest, PlainFlowEdgeCases)
{
    struct Case {
        const char* what;
        double sourceFill;  // percent of 1.0
        double destFill;    // percent of 1.0
        uint32_t proportional;
        double purity;
        double clog;
        double moved;       // expected
        double destPurity;  // expected, after the commit
        double freeFlow;    // expected
    };
    // 0.5 per hour over an hour: the amount due is 0.5.
    const Case cases[] = {
        {"a source holding exactly the amount moves nothing", 50.0, 0.0, 0, 0.2, 0.0, 0.0, 0.2,
         1.0},
        {"a full bounded destination takes nothing, no clogging", 100.0, 100.0, 0, 0.2, 0.001, 0.0,
         0.2, 1.0},
        {"a half-full proportional source moves half", 60.0, 0.0, 1, 0.2, 0.0, 0.3, 0.2, 1.0},
        {"the room left bounds the amount", 100.0, 80.0, 0, 0.2, 0.0, 0.2, 0.2, 1.0},
        {"purity 0.0 delivers 0.0", 100.0, 0.0, 0, 0.0, 0.0, 0.5, 0.0, 1.0},
        {"a negative purity delivers the source's", 100.0, 0.0, 0, -1.0, 0.0, 0.5, 0.9, 1.0},
        {"clogging only while flowing", 100.0, 0.0, 0, 0.2, 0.0001, 0.5, 0.2, 0.64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // S and D are created afresh for each row, and both times go back to the start so that
        // every row runs for exactly one hour.
        ResetGameLibrary();
        g_Timeline.m_dwTime = g_World.m_dwTimeLastWaterFlowsUpdate = kGameStartTime;
        Tank("S", 1.0, c.sourceFill, 26.0, 0.9);
        CWaterTank* d = Tank("D", 1.0, c.destFill);
        CWaterFlow* flow =
            Flow(CWaterFlow::Create("S", "D", 1, 0.5, 1, c.clog, c.purity, c.proportional));
        const double before = d->m_dWaterVol;
        Phase(3600);
        EXPECT_NEAR(d->m_dWaterVol - before, c.moved, 1e-12);
        // Only a destination that began empty shows the delivered purity unmixed; in the other
        // rows the old water would blend in.
        if (before == 0.0 && c.moved > 0.0) {
            EXPECT_NEAR(d->m_dPurity, c.destPurity, 1e-12);
        }
        // Clogging at 0.0001 a second for 3600 seconds leaves 1 - 0.36 = 0.64. The full
        // destination also has a clogging rate, but stays at 1.0 because nothing moved.
        EXPECT_NEAR(flow->m_dFreeFlow, c.freeFlow, 1e-12);
    }
}

TEST_F(WaterFlowTest, ReversedFlowSwapsItsTanksAndTheLastFlowIntoATankDecidesTheMix)
{
    CWaterTank* a = Tank("A", 1.0, 100.0, 10.0);
    CWaterTank* b = Tank("B", 1.0, 0.0, 30.0);
    CWaterTank* c = Tank("C", 1.0, 100.0, 50.0);
    CWaterTank* d = Tank("D", 10.0, 10.0, 20.0);
    Flow(CWaterFlow::Create("B", "A", 7, 0.5, 1, 0.0, -1.0, 0));
    g_World.ToggleWaterFlowsReversed(7);  // now from A into B
    Flow(CWaterFlow::Create("C", "D", 8, 0.5, 1, 0.0, -1.0, 0));
    Flow(CWaterFlow::Create("A", "D", 8, 0.25, 1, 0.0, -1.0, 0));
    Phase(3600);
    EXPECT_NEAR(b->m_dWaterVol, 0.5, 1e-12);
    EXPECT_NEAR(b->m_dTemp, 10.0, 1e-12);
    // D took both flows' water; its temperature is the mix of the last one alone.
    EXPECT_NEAR(d->m_dWaterVol, 1.75, 1e-12);
    // The flow from A mixes with the 1.5 D holds after C's water arrived, but with D's committed
    // 20 degrees. C's 50 degree mix was only pending and is overwritten, giving 32.5 / 1.75 =
    // 18.571.
    EXPECT_NEAR(d->m_dTemp, (20.0 * 1.5 + 10.0 * 0.25) / 1.75, 1e-12);
    EXPECT_NEAR(a->m_dWaterVol, 0.25, 1e-12);
    EXPECT_NEAR(c->m_dWaterVol, 0.5, 1e-12);
}

TEST_F(WaterFlowTest, EvaporationFromTheOceanLeavesTheSaltBehind)
{
    COcean* ocean = AddOceanO1();
    CWaterTank* condenser = AddTankRow("OCOND", 1, 30.0, 0.2);
    CWaterFlow* flow = Flow(CEvaporation::Create("OCEAN", "OCOND", "O1", 6018, 1.0 / 2400));
    ASSERT_EQ(flow->m_bOn, 1);
    Phase(3600);
    // The amount moved is 0.7 of the 1/2400 due in an hour.
    EXPECT_NEAR(condenser->m_dWaterVol - 0.3, 0.000291667, 1e-9);
    // The salt stays in less water: 3.7 * 11.5 / (11.5 - 0.000291667) = 3.7000938.
    EXPECT_NEAR(ocean->m_dSalinity, 3.7000938, 1e-7);
    EXPECT_NEAR(condenser->m_dTemp, 25.9990287, 1e-7);
    EXPECT_NEAR(condenser->m_dOxygen, 9.9944637, 1e-7);
    // The rise from 0.2 fits vapour arriving at purity 0.7: (0.3 * 0.2 + 0.000291667 * 0.7) /
    // 0.300291667.
    EXPECT_NEAR(condenser->m_dPurity, 0.2004856, 1e-7);
}

TEST_F(WaterFlowTest, EvaporationNeedsHumidityAndLeavesWaterBehind)
{
    CBiomeCel* r1 = AddRainforestR1(80.0);
    CWaterTank* condenser = g_World.FindWaterTank("RFCOND");
    CWaterTank* tank = g_World.FindWaterTank("R1TANK");
    Flow(CEvaporation::Create("R1TANK", "RFCOND", "R1", 6000, 1.0));

    // The amount due scales with the cel's humidity, so at zero there is nothing to move.
    r1->m_dHumidity = 0.0;
    Phase(3600);
    EXPECT_EQ(condenser->m_dWaterVol, 0.3);

    // Exactly the water held: nothing moves and the salinity stays finite.
    r1->m_dHumidity = 80.0;
    // At 80 percent humidity the rate of 1.0 asks for 0.8, all that the tank holds. Concentrating
    // the salt would then divide by an empty tank. Current and pending salinity are set together
    // so that the commit doesn't bring back an older value.
    tank->m_dSalinity = tank->m_dPendingSalinity = 3.0;
    Phase(3600);
    EXPECT_EQ(tank->m_dWaterVol, 0.8);
    EXPECT_EQ(condenser->m_dWaterVol, 0.3);
    EXPECT_TRUE(std::isfinite(tank->m_dSalinity));
    EXPECT_EQ(tank->m_dSalinity, 3.0);
}

TEST_F(WaterFlowTest, RainCoolsTheCelAndFillsItsSoilTank)
{
    CBiomeCel* r1 = AddRainforestR1(80.0);
    CWaterTank* clean = Tank("RFCLEAN", 10.0, 50.0, 16.0, 0.7);
    CWaterTank* soil = g_World.FindWaterTank("R1TANK");
    CWaterFlow* rain = Flow(CRain::Create("RFCLEAN", "R1TANK", "R1", 101, 1.0 / 24, 1.0 / 144));
    ASSERT_EQ(rain->m_bOn, 0);
    g_World.SetWaterFlowsOn(101, 1);
    Phase(3600);
    EXPECT_NEAR(r1->m_dAirTemp, 28.0, 1e-9);
    EXPECT_NEAR(r1->m_dSoilTemp, 29.894737, 1e-6);
    EXPECT_EQ(r1->m_dHumidity, 100.0);
    EXPECT_NEAR(soil->m_dWaterVol, 0.8416667, 1e-7);
    EXPECT_NEAR(soil->m_dOxygen, 9.727723, 1e-6);
    // The rain joins the soil tank at the cel's cooled soil temperature, not at the 16 degrees of
    // its source: (0.8 * 26 + 29.894737 / 24) / 0.8416667 = 26.192809.
    EXPECT_NEAR(soil->m_dTemp, 26.192809, 1e-6);
    EXPECT_NEAR(clean->m_dWaterVol, 5.0 - 1.0 / 24, 1e-12);
}

TEST_F(WaterFlowTest, RainOnAnOverfullSoilTankNeedsTheMilestoneAndWashesTheAirClean)
{
    CBiomeCel* r1 = AddRainforestR1(102.0);
    Tank("RFCLEAN", 10.0, 50.0, 16.0, 0.7);
    CWaterTank* soil = g_World.FindWaterTank("R1TANK");
    Flow(CRain::Create("RFCLEAN", "R1TANK", "R1", 101, 1.0 / 24, 0.0));
    g_World.SetWaterFlowsOn(101, 1);
    r1->m_dPollution = r1->m_dPendingPollution = 0.2;

    // The soil tank holds 1.02 against a capacity of 1.0. With no milestone set the rain does
    // nothing at all, so the pollution stays too.
    Phase(3600);
    EXPECT_EQ(soil->m_dWaterVol, 1.02);
    EXPECT_EQ(r1->m_dPollution, 0.2);

    milestones = 0x2;
    Phase(3600);
    EXPECT_NEAR(soil->m_dWaterVol, 1.02 + 1.0 / 24, 1e-12);
    EXPECT_EQ(r1->m_dPollution, 0.0);
    // The pending value must be cleared as well, or the next commit would bring the pollution
    // back.
    EXPECT_EQ(r1->m_dPendingPollution, 0.0);
    // This rain was created with 0.0 as its last argument, so it adds no humidity, unlike the rain
    // in the test above.
    EXPECT_EQ(r1->m_dHumidity, 85.0);
}

TEST_F(WaterFlowTest, MissingTanksAndCelsDiscardTheFlow)
{
    AddRainforestR1(80.0);
    // Every row has a single unknown name, the others coming from AddRainforestR1. The flows are
    // created while the table is built, so all the log lines exist before the loop looks for them.
    const struct {
        CWaterFlow* flow;
        const char* line;
    } cases[] = {
        {CWaterFlow::Create("NOTANK", "R1TANK", 1, 1.0, 1, 0.0, -1.0, 0),
         "CWaterFlow constructor - can't find tank NOTANK"},
        {CEvaporation::Create("R1TANK", "NOCOND", "R1", 1, 1.0),
         "CEvaporation constructor - can't find tank NOCOND"},
        {CEvaporation::Create("R1TANK", "RFCOND", "R9", 1, 1.0),
         "CEvaporation::CEvaporation() m_pCel = NULL, szCel:R9"},
        {CRain::Create("RFCOND", "NOTANK", "R1", 1, 1.0, 0.0),
         "CRain constructor - can't find tank NOTANK"},
        {CRain::Create("RFCOND", "R1TANK", "R9", 1, 1.0, 0.0),
         "CRain constructor - can't find cel R9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.flow, nullptr) << c.line;
        EXPECT_TRUE(HasLogLine(c.line)) << c.line;
    }
}

TEST_F(WaterFlowTest, RecordRoundTripsAndRefusesShortOrDamagedSlots)
{
    Tank("A", 1.0, 50.0);
    Tank("B", 1.0, 50.0);
    CWaterFlow* flow = CWaterFlow::Create("A", "B", 1, 1.0, 1, 0.001, 0.35, 0);
    flow->m_bReversed = 1;
    flow->m_dFreeFlow = 0.25;
    plat::ByteWriter out;
    ASSERT_EQ(flow->Save(out), 1u);
    // The record is 24 bytes: the on and reversed switches, the free flow, then the purity.
    const std::vector<uint8_t> expected = RecordBytes().U32(1).U32(1).F64(0.25).F64(0.35).bytes;
    ASSERT_EQ(out.Bytes(), expected);

    // The switch and purity differ from the saved flow's, so equal bytes afterwards can only come
    // from the load.
    std::unique_ptr<CWaterFlow> fresh(CWaterFlow::Create("A", "B", 1, 1.0, 0, 0.001, 0.2, 0));
    plat::ByteReader in(out.Bytes());
    ASSERT_EQ(fresh->Load(in), 1u);
    plat::ByteWriter again;
    fresh->Save(again);
    EXPECT_EQ(again.Bytes(), expected);

    // Switches other than 0 read as 1; a free flow outside 0..1 is held to it.
    const std::vector<uint8_t> odd = RecordBytes().U32(7).U32(0).F64(3.0).F64(-1.0).bytes;
    plat::ByteReader oddIn(odd);
    ASSERT_EQ(fresh->Load(oddIn), 1u);
    EXPECT_EQ(fresh->m_bOn, 1);
    EXPECT_EQ(fresh->m_dFreeFlow, 1.0);

    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<uint8_t> nan =
        RecordBytes().U32(0).U32(0).F64(std::numeric_limits<double>::quiet_NaN()).F64(0.0).bytes;
    const std::vector<uint8_t> infinite = RecordBytes().U32(0).U32(0).F64(0.5).F64(-inf).bytes;
    const std::vector<uint8_t> huge = RecordBytes().U32(0).U32(0).F64(0.5).F64(1e300).bytes;
    // A refused record must change nothing. The flow still has the values of the odd record above,
    // including its purity of -1.0, which is valid and means the source's own purity is delivered.
    for (const std::vector<uint8_t>& bad :
         {std::vector<uint8_t>(expected.begin(), expected.end() - 1), nan, infinite, huge}) {
        plat::ByteReader badIn(bad);
        EXPECT_EQ(fresh->Load(badIn), 0u);
        EXPECT_EQ(fresh->m_bOn, 1);
        EXPECT_EQ(fresh->m_dFreeFlow, 1.0);
        EXPECT_EQ(fresh->m_dPurity, -1.0);
    }
    // This flow was never handed to g_World, so the test deletes it itself.
    delete flow;
}

}  // namespace
