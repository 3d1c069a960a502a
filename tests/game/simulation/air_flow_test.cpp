/*
 * Checks how air flows carry heat, humidity, gases and pollution between biome cels, and how they
 * drive wind, vents, the ocean and lungs. Tests add named cels to g_World, create flows that look
 * those names up, switch them on, and run g_World.UpdateAirFlows over a chosen span of game time.
 * Most expected values rest on one figure: at rate 1.0, 720 seconds move 0.1. A two-way exchange
 * takes that as a share of each cel's air, while a flow with a master scales the master's amount
 * by its own rate. World and clock are globals, so the order of adding, switching and stepping
 * matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/features/lung_control.h"
#include "game/features/vent.h"
#include "game/simulation/air_flows.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/story/game_progress.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/game/simulation/sim_test_util.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

// The helpers act on the global world and clock and keep no state of their own, so FanCircuitTest
// can call them from its own SetUp once this one has run.
class AirFlowTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Clock and last-update time start out equal, so the first Phase covers exactly the
        // seconds passed to it.
        g_Timeline.m_dwTime = kGameStartTime;
        g_World.m_dwTimeLastAirFlowsUpdate = kGameStartTime;
    }
    // The air-flow phase after the given game seconds: every flow, then the cels' commit.
    static void Phase(uint32_t seconds)
    {
        // The clock has to move before the update, which works from the time since
        // m_dwTimeLastAirFlowsUpdate; in the other order the flows would see the previous span.
        g_Timeline.m_dwTime += seconds;
        g_World.UpdateAirFlows();
    }
    // A cel with the given air, nominal volume and carried values; soil at the air's temperature.
    static CBiomeCel* Cel(const char* name, double volume, double air, double temp, double humidity,
                          double co2, double oxygen, double pollution,
                          CBiome& biome = g_RainforestBiome)
    {
        // BiomeCelState takes oxygen before CO2 while this helper's parameters put CO2 first, so
        // the two swap places here. The temperature fills both the air and the soil slot.
        const BiomeCelState state{temp, temp, humidity, oxygen, co2,      1.0,
                                  1.0,  7.0,  47.5,     20.0,   pollution};
        auto* cel = new CBiomeCel(name, 0, &biome, volume, state, nullptr, nullptr, 0);
        // The constructor gets the nominal volume. The air is set afterwards, so a cel can start
        // under or over pressure, such as 0.4 of air in a nominal 0.2.
        cel->m_dAirVolume = air;
        // Flows find their cels in the world by name, so a cel must be added before any Create
        // that names it.
        g_World.AddBiomeCel(cel);
        return cel;
    }
    static CAirFlow* Add(CAirFlow* flow)
    {
        // Create returns null when it cannot find a name, so a mistyped cel is reported here. The
        // flow is handed back for tests that switch or inspect it.
        EXPECT_NE(flow, nullptr);
        g_World.AddAirFlow(flow);
        return flow;
    }
    bool HasLogLine(const std::string& line) const
    {
        // Whole lines are compared, so wording, punctuation and cel names must match exactly.
        for (const std::string& l : LogLines()) {
            if (l == line) return true;
        }
        return false;
    }
};

TEST_F(AirFlowTest, TwoWayExchangeMixesBothCelsAndMovesTheirAir)
{
    CBiomeCel* from = Cel("R1", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
    CBiomeCel* to = Cel("R2", 1.0, 0.5, 20.0, 50.0, 0.05, 20.0, 10.0);
    Add(CAirFlow::Create("R1", "R2", 41, 1.0, 1, 1, 0.0, nullptr, 0.0, nullptr));
    Phase(720);
    // In 720 seconds each cel gives up a tenth of its air: 0.1 leaves R1 and 0.05 comes back from
    // R2. R1 ends at 1.0 - 0.1 + 0.05 = 0.95 and R2 at 0.5 - 0.05 + 0.1 = 0.55.
    EXPECT_NEAR(from->m_dAirVolume, 0.95, 1e-12);
    EXPECT_NEAR(to->m_dAirVolume, 0.55, 1e-12);
    // Carried values are averages weighted by volume. R2 keeps 0.45 at 20 degrees and gains 0.1 at
    // 30, so (9 + 3) / 0.55 = 21.818182; humidity and pollution follow the same sum.
    EXPECT_NEAR(to->m_dAirTemp, 21.818182, 1e-6);
    EXPECT_NEAR(to->m_dHumidity, 56.363636, 1e-6);
    EXPECT_NEAR(to->m_dPollution, 8.181818, 1e-6);
    // R1 keeps 0.9 at 30 degrees and gains 0.05 at 20: (27 + 1) / 0.95 = 29.473684. Both sides use
    // the values from before the step, so neither sees the other's new mix.
    EXPECT_NEAR(from->m_dAirTemp, 29.473684, 1e-6);
    EXPECT_NEAR(from->m_dHumidity, 83.157895, 1e-6);
    EXPECT_NEAR(from->m_dPollution, 0.526316, 1e-6);
}

TEST_F(AirFlowTest, EqualCelsExchangeNothingVisible)
{
    CBiomeCel* a = Cel("R1", 1.0, 0.8, 25.0, 60.0, 0.03, 21.0, 1.0);
    CBiomeCel* b = Cel("R2", 1.0, 0.8, 25.0, 60.0, 0.03, 21.0, 1.0);
    Add(CAirFlow::Create("R1", "R2", 41, 1.0, 1, 1, 0.0, nullptr, 0.0, nullptr));
    // An hour exchanges half of each cel's air, yet equal amounts of equal air cross over, so any
    // drift here would come from the mixing arithmetic itself.
    Phase(3600);
    for (CBiomeCel* cel : {a, b}) {
        EXPECT_DOUBLE_EQ(cel->m_dAirVolume, 0.8);
        EXPECT_DOUBLE_EQ(cel->m_dAirTemp, 25.0);
        EXPECT_DOUBLE_EQ(cel->m_dHumidity, 60.0);
        EXPECT_DOUBLE_EQ(cel->m_dPollution, 1.0);
    }
}

// A cel of 0.2 beside one of 1000, an hour at a time: each step would move more than the small
// cel holds. Its air mixes toward the large cel's and never past it, and the world it leaves
// saves and loads back.
TEST_F(AirFlowTest, ASmallCelBesideALargeOneStaysBetweenBothAndItsWorldLoadsBack)
{
    CBiomeCel* large = Cel("R1", 1000.0, 1000.0, 30.0, 85.0, 0.03, 21.0, 0.0);
    CBiomeCel* small = Cel("R2", 0.2, 0.15, 20.0, 50.0, 0.05, 20.0, 10.0);
    Add(CAirFlow::Create("R1", "R2", 41, 1.0, 1, 1, 0.0, nullptr, 0.0, nullptr));
    for (int hour = 1; hour <= 4; ++hour) {
        SCOPED_TRACE(hour);
        // At rate 1.0 an hour asks for half of a cel's air, which for the large one is 500 against
        // a small cel of nominal 0.2.
        Phase(3600);
        for (CBiomeCel* cel : {large, small}) {
            // Pressure is air over nominal volume. The cels start at 1000 / 1000 = 1.0 and 0.15 /
            // 0.2 = 0.75, and an exchange may only bring them closer, so those two starting values
            // are the bounds.
            const double pressure = cel->m_dAirVolume / cel->m_dCelVolume;
            EXPECT_GE(pressure, 0.75 - 1e-12);
            EXPECT_LE(pressure, 1.0 + 1e-12);
        }
        EXPECT_GE(small->m_dAirTemp, 20.0 - 1e-9);
        EXPECT_LE(small->m_dAirTemp, 30.0 + 1e-9);
        EXPECT_GE(small->m_dPollution, -1e-9);
        EXPECT_LE(small->m_dPollution, 10.0 + 1e-9);
    }
    // Loading refuses cels whose volumes or temperatures are out of range, so a block that applies
    // again shows that the four steps left storable values.
    std::vector<uint8_t> block;
    ASSERT_EQ(g_GameProgress.WriteBlock(block), 1u);
    EXPECT_EQ(g_GameProgress.ApplyBlock(block, true), 1u);
}

// Rows 46 and 47 of the fan circuit of group 5: the soil bed from the tunnel into R4, and the
// duct from R4 into R5 that moves half of it.
class FanCircuitTest : public AirFlowTest {
protected:
    void SetUp() override
    {
        AirFlowTest::SetUp();
        trf = Cel("TRF", 0.4, 0.4, 15.0, 50.0, 0.03, 21.0, 0.0, g_TunnelsBiome);
        r4 = Cel("R4", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
        r5 = Cel("R5", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
        // The bed is created and added before the duct because the duct takes it as its master and
        // moves a share of the amount the bed worked out.
        soilBed = Add(CSoilBedFlow::Create("TRF", "R4", 5, 1.0, 0, 3.3));
        duct = Add(CAirFlow::Create("R4", "R5", 5, 0.5, 0, 0, 2.0, nullptr, 0.0, soilBed));
    }
    CBiomeCel* trf = nullptr;
    CBiomeCel* r4 = nullptr;
    CBiomeCel* r5 = nullptr;
    CAirFlow* soilBed = nullptr;
    CAirFlow* duct = nullptr;
};

TEST_F(FanCircuitTest, SoilBedDrawsTunnelAirThroughTheSoilAndItsDuctMovesAShare)
{
    EXPECT_EQ(r4->m_dWindSpeed, 0.0);  // a soil bed made on adds no wind
    // Switching a group reaches the flows numbered 5, and each adds its own wind to its
    // destination: 3.3 from the bed into R4 and 2.0 from the duct into R5.
    g_World.SetAirFlowsOn(5, 1);
    EXPECT_DOUBLE_EQ(r4->m_dWindSpeed, 3.3);
    EXPECT_DOUBLE_EQ(r5->m_dWindSpeed, 2.0);
    Phase(720);
    EXPECT_NEAR(soilBed->m_dAmount, 0.1, 1e-12);
    // TRF loses 0.1 of its 0.4 of air, a quarter, and its carried values shrink by the same share:
    // 15 x 0.75 = 11.25, 50 x 0.75 = 37.5 and 21 x 0.75 = 15.75.
    EXPECT_NEAR(trf->m_dAirTemp, 11.25, 1e-12);
    EXPECT_NEAR(trf->m_dSoilTemp, 15.0, 1e-12);
    EXPECT_NEAR(trf->m_dHumidity, 37.5, 1e-12);
    EXPECT_NEAR(trf->m_dOxygen, 15.75, 1e-12);
    // The bed brings 0.1 x 30 = 3, not 0.1 x 15, because the tunnel air is warmed on its way in
    // while R4's soil cools to 29.5. The duct then takes 0.05 x 30 = 1.5, leaving 31.5.
    EXPECT_NEAR(r4->m_dAirTemp, 31.5, 1e-12);
    EXPECT_NEAR(r4->m_dSoilTemp, 29.5, 1e-12);
    // The bed adds 0.1 x 50 = 5 and the duct removes 0.05 x 85 = 4.25, so 85 becomes 85.75.
    EXPECT_NEAR(r4->m_dHumidity, 85.75, 1e-12);
    // R5 gains half the bed's amount at R4's starting values: 30 + 0.05 x 30 = 31.5 and 85 + 0.05
    // x 85 = 89.25.
    EXPECT_NEAR(r5->m_dAirTemp, 31.5, 1e-12);
    EXPECT_NEAR(r5->m_dHumidity, 89.25, 1e-12);
    // The soil keeps the pollution; the air volumes of a circuit do not change.
    EXPECT_EQ(trf->m_dAirVolume, 0.4);
    EXPECT_EQ(r4->m_dAirVolume, 1.0);
}

TEST_F(FanCircuitTest, TooLittleTunnelAirMovesNothingThroughTheWholeCircuit)
{
    g_World.SetAirFlowsOn(5, 1);
    // The bed would need 0.1 for this step and the tunnel holds only 0.05. It moves nothing rather
    // than a part, and its amount of zero stops the duct as well.
    trf->m_dAirVolume = 0.05;
    Phase(720);
    EXPECT_EQ(soilBed->m_dAmount, 0.0);
    EXPECT_EQ(trf->m_dAirTemp, 15.0);
    EXPECT_EQ(r4->m_dAirTemp, 30.0);
    EXPECT_EQ(r5->m_dAirTemp, 30.0);
    EXPECT_EQ(r5->m_dHumidity, 85.0);
}

TEST_F(AirFlowTest, SwitchesMoveTheWindOnceAndReversalFlipsIt)
{
    Cel("R1", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
    CBiomeCel* to = Cel("R2", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
    CAirFlow* flow = Add(CAirFlow::Create("R1", "R2", 9, 1.0, 1, 0, 2.0, nullptr, 0.0, nullptr));
    EXPECT_EQ(to->m_dWindSpeed, 0.0);
    flow->SetOn(1);
    // The second call must change nothing. If each call added wind, R2 would stand at 4.0 and
    // switching off once would leave 2.0 behind.
    flow->SetOn(1);
    EXPECT_EQ(to->m_dWindSpeed, 2.0);
    g_World.SetAirFlowsReversed(9, 1);
    // Reversing a running flow takes its 2.0 out of the cel and puts -2.0 in, a change of 4.0.
    EXPECT_EQ(to->m_dWindSpeed, -2.0);
    EXPECT_EQ(flow->m_dWindSpeed, -2.0);
    g_World.SetAirFlowsReversed(9, 0);
    EXPECT_EQ(to->m_dWindSpeed, 2.0);
    flow->SetOn(0);
    EXPECT_EQ(to->m_dWindSpeed, 0.0);
    // Reversing an off flow flips its wind without touching the cel.
    flow->SetReversed(1);
    EXPECT_EQ(to->m_dWindSpeed, 0.0);
    flow->SetOn(1);
    EXPECT_EQ(to->m_dWindSpeed, -2.0);
}

TEST_F(AirFlowTest, OneWayFlowWithoutAMasterAndBubblesWithoutAnOceanMoveNothing)
{
    CBiomeCel* a = Cel("R1", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
    CBiomeCel* b = Cel("R2", 1.0, 1.0, 20.0, 50.0, 0.03, 21.0, 0.0);
    // This flow is on, but a one-way flow gets its amount from its master, and with a null master
    // there is nothing to scale by 0.5.
    Add(CAirFlow::Create("R1", "R2", 3, 0.5, 0, 1, 0.0, nullptr, 0.0, nullptr));
    CAirFlow* bubbles = Add(CBubbleFlow::Create("R1", "R2", 3103));
    // Bubble flows start off, so without this call the test would pass for the wrong reason.
    bubbles->SetOn(1);
    Phase(3600);
    EXPECT_EQ(a->m_dAirTemp, 30.0);
    EXPECT_EQ(b->m_dAirTemp, 20.0);
    EXPECT_EQ(b->m_dHumidity, 50.0);
}

TEST_F(AirFlowTest, BubblesThroughTheOceanSaturateTheAirAndFeedTheWater)
{
    COcean* ocean = AddOceanO1();
    CBiomeCel* from = Cel("R1", 1.0, 1.0, 30.0, 80.0, 0.03, 21.0, 0.5);
    CBiomeCel* to = Cel("R2", 1.0, 1.0, 20.0, 50.0, 0.03, 21.0, 0.0);
    CAirFlow* bubbles = Add(CBubbleFlow::Create("R1", "R2", 3103));
    EXPECT_EQ(bubbles->m_bOn, 0);
    EXPECT_EQ(bubbles->m_dRate, 1.0);
    // The phase adds its changes to the ocean's pending values, so they are read beforehand and
    // the checks below compare differences.
    const double oceanTemp = ocean->m_dPendingTemp;
    const double oceanPH = ocean->m_dPendingPH;
    bubbles->SetOn(1);
    Phase(720);
    const double amount = 0.1;
    EXPECT_NEAR(bubbles->m_dAmount, amount, 1e-12);
    EXPECT_NEAR(from->m_dAirTemp, 30.0 - 30.0 * amount, 1e-12);
    // The air leaves R1 at 30 degrees but reaches R2 at 25, adding 2.5. Its humidity arrives as
    // 100 whatever R1 holds, adding 10.
    EXPECT_NEAR(to->m_dAirTemp, 20.0 + 25.0 * amount, 1e-12);
    EXPECT_NEAR(to->m_dHumidity, 50.0 + amount * 100.0, 1e-12);
    EXPECT_NEAR(from->m_dHumidity, 80.0 - 80.0 * amount, 1e-12);
    EXPECT_NEAR(to->m_dPollution, 0.5 * amount, 1e-12);
    EXPECT_NEAR(ocean->m_dPendingTemp - oceanTemp, 30.0 * amount / 11.5 * 0.25, 1e-12);
    // CO2 0.03 asks for a pH of 8.555, inside 8.3..8.6.
    EXPECT_NEAR(ocean->m_dPendingPH - oceanPH,
                (0.03 * -1.4999999999999947 + 8.6 - ocean->m_dPH) * 720 * 5.555555555555555e-7,
                1e-12);
}

TEST_F(AirFlowTest, MissingCelsDiscardTheFlowAndATwoWayFlowWithAMasterIsNoted)
{
    Cel("R1", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
    Cel("R2", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
    EXPECT_EQ(CAirFlow::Create("R1", "R9", 1, 1.0, 1, 1, 0.0, nullptr, 0.0, nullptr), nullptr);
    EXPECT_TRUE(HasLogLine("CAirFlow constructor - can't find cel R9"));
    EXPECT_EQ(CSoilBedFlow::Create("TZZ", "R1", 1, 1.0, 1, 0.0), nullptr);
    EXPECT_TRUE(HasLogLine("CSoilBedFlow constructor - can't find cel TZZ"));
    EXPECT_EQ(CBubbleFlow::Create("R1", "O7", 1), nullptr);
    EXPECT_TRUE(HasLogLine("duff cel name O7 in CBubbleFlow::CBubbleFlow()"));
    // Both cels exist here, so the lung control's name is the one thing that can make Create fail.
    EXPECT_EQ(CLungAirFlow::Create("R1", "R2", 1, "fnolung", 0.5, 0.0, nullptr, 0.0), nullptr);
    EXPECT_TRUE(HasLogLine("CLungAirFlow constructor - can't find lung control fnolung"));

    // These two flows stay out of the world and belong to the test. The master is declared first
    // so that it is destroyed after the flow that points to it.
    std::unique_ptr<CAirFlow> master(
        CAirFlow::Create("R1", "R2", 1, 1.0, 1, 0, 0.0, nullptr, 0.0, nullptr));
    std::unique_ptr<CAirFlow> flow(
        CAirFlow::Create("R2", "R1", 1, 1.0, 1, 0, 0.0, nullptr, 0.0, master.get()));
    EXPECT_TRUE(HasLogLine("CAirFlow: m_pMasterFlow != NULL && m_bTwoWay for R2 to R1. eeek!"));
    // The combination is logged but not refused: the flow is created and remains two-way.
    EXPECT_EQ(flow->m_bTwoWay, 1);
}

TEST_F(AirFlowTest, RecordRoundTripsAndRefusesShortOrDamagedSlots)
{
    Cel("R1", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
    CBiomeCel* to = Cel("R2", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
    std::unique_ptr<CAirFlow> flow(
        CAirFlow::Create("R1", "R2", 1, 1.0, 1, 1, 2.5, nullptr, 0.0, nullptr));
    flow->SetReversed(1);
    plat::ByteWriter out;
    ASSERT_EQ(flow->Save(out), 1u);
    // A record is 16 bytes: two 32-bit switches and the wind, stored with the sign that the
    // reversal gave it.
    const std::vector<uint8_t> expected = RecordBytes().U32(1).U32(1).F64(-2.5).bytes;
    ASSERT_EQ(out.Bytes(), expected);

    // Created off and unreversed, so the switches and the negative wind seen after Load can only
    // come from the record.
    std::unique_ptr<CAirFlow> fresh(
        CAirFlow::Create("R1", "R2", 1, 1.0, 1, 0, 2.5, nullptr, 0.0, nullptr));
    const double wind = to->m_dWindSpeed;
    plat::ByteReader in(out.Bytes());
    ASSERT_EQ(fresh->Load(in), 1u);
    EXPECT_EQ(to->m_dWindSpeed, wind);  // the cel keeps its own record
    plat::ByteWriter again;
    fresh->Save(again);
    EXPECT_EQ(again.Bytes(), expected);

    const std::vector<uint8_t> nan =
        RecordBytes().U32(0).U32(0).F64(std::numeric_limits<double>::quiet_NaN()).bytes;
    const std::vector<uint8_t> infinite =
        RecordBytes().U32(0).U32(0).F64(std::numeric_limits<double>::infinity()).bytes;
    // The cut record keeps both switches but half of the wind. The other two carry zero switches,
    // so a Load that stored fields before checking the wind would turn m_bOn to 0.
    for (const std::vector<uint8_t>& bad :
         {std::vector<uint8_t>(expected.begin(), expected.begin() + 12), nan, infinite}) {
        plat::ByteReader badIn(bad);
        EXPECT_EQ(fresh->Load(badIn), 0u);
        EXPECT_EQ(fresh->m_bOn, 1);
        EXPECT_EQ(fresh->m_dWindSpeed, -2.5);
    }
}

TEST_F(FanCircuitTest, AFanGroupFeedsItsVentsWhileOn)
{
    auto* fr7vent = new CVent("fr7vent", 0);
    auto* fr6vent = new CVent("fr6vent", 0);
    g_World.AddFeature(fr7vent);
    g_World.AddFeature(fr6vent);
    Cel("R6", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
    Cel("R7", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
    // Both flows join group 5 and name a vent with a strength of 1.0, so one group switch sets the
    // vents' targets along with the circuit.
    Add(CAirFlow::Create("R7", "TRF", 5, 0.5, 0, 0, 0.0, fr7vent, 1.0, soilBed));
    Add(CAirFlow::Create("R6", "TRF", 5, 0.5, 0, 0, 0.0, fr6vent, 1.0, soilBed));
    g_World.SetAirFlowsOn(5, 1);
    EXPECT_EQ(fr7vent->m_dTargetAirFlow, 1.0);
    EXPECT_EQ(fr6vent->m_dTargetAirFlow, 1.0);
    EXPECT_EQ(fr7vent->m_dAirFlow, 0.0);  // the vent follows its target in its own update
    g_World.SetAirFlowsOn(5, 0);
    EXPECT_EQ(fr7vent->m_dTargetAirFlow, 0.0);
    EXPECT_EQ(fr6vent->m_dTargetAirFlow, 0.0);
}

TEST_F(AirFlowTest, LungFlowPumpsUntilItsDestinationIsFullOrEmpty)
{
    struct Case {
        const char* what;
        uint32_t mode;
        double toAir;
        double toCel;
        bool stillOn;
        int32_t airMoving;
        double toAirAfter;
    };
    // The lung TRF holds 0.4 of a nominal 0.2: each pass moves |0.2 - 0.4| x 0.5 = 0.1.
    const Case cases[] = {
        {"release below 1.1 pushes", kLungRelease, 1.0, 1.0, true, 1, 1.1},
        {"release past 1.1 stops the lung", kLungRelease, 1.15, 1.0, false, 1, 1.15},
        {"drawing at 0.9 or more pulls", kLungDrawFromBiome, 0.9, 1.0, true, 1, 0.8},
        {"drawing below 0.9 stops the lung", kLungDrawFromBiome, 0.85, 1.0, false, 0, 0.85},
        {"a biome lung at 1.0 takes nothing", 21, 1.0, 1.0, true, 0, 1.0},
        {"a biome lung takes up to 1.0", 21, 0.95, 0.95, true, 1, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases reuse the same names, so each starts from a reset library and lines up the two
        // clocks again as SetUp does.
        ResetGameLibrary();
        g_Timeline.m_dwTime = g_World.m_dwTimeLastAirFlowsUpdate = kGameStartTime;
        CBiomeCel* lungCel = Cel("TRF", 0.2, 0.4, 15.0, 50.0, 0.03, 21.0, 0.0, g_TunnelsBiome);
        CBiomeCel* to = Cel("R7", c.toCel, c.toAir, 30.0, 85.0, 0.03, 21.0, 0.0);
        auto* lung = new CLungControl("fbr2lung", 0, 0, 2101, 2001, 21, c.mode, nullptr);
        // The flow looks its control up by name, so the lung must be in the world before Create.
        g_World.AddFeature(lung);
        lung->m_bOn = 1;
        CAirFlow* flow =
            Add(CLungAirFlow::Create("TRF", "R7", 2101, "fbr2lung", 0.5, 0.0, nullptr, 0.0));
        flow->SetOn(1);
        Phase(60);
        // A full or empty destination switches off the lung control; the flow's own switch is not
        // checked here.
        EXPECT_EQ(lung->m_bOn != 0, c.stillOn);
        EXPECT_EQ(lung->m_bAirMoving, c.airMoving);
        EXPECT_NEAR(to->m_dAirVolume, c.toAirAfter, 1e-12);
        // Only the last case gets here. The destination's nominal volume follows its air to 1.0,
        // and the lung gives just the 0.05 taken: 0.4 - 0.05 = 0.35.
        if (c.mode == 21 && c.toAirAfter != c.toAir) {
            EXPECT_EQ(to->m_dCelVolume, to->m_dAirVolume);
            EXPECT_NEAR(lungCel->m_dAirVolume, 0.35, 1e-12);
        }
    }
}

TEST_F(AirFlowTest, AFeatureThatIsNoLungControlIsNotFound)
{
    Cel("R1", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
    Cel("R2", 1.0, 1.0, 30.0, 85.0, 0.03, 21.0, 0.0);
    // The name exists but belongs to a vent. The lookup also checks the kind of feature, and the
    // log line is the same as for an unknown name.
    g_World.AddFeature(new CVent("fr7vent", 0));
    EXPECT_EQ(CLungAirFlow::Create("R1", "R2", 1, "fr7vent", 0.5, 0.0, nullptr, 0.0), nullptr);
    EXPECT_TRUE(HasLogLine("CLungAirFlow constructor - can't find lung control fr7vent"));
}

}  // namespace
