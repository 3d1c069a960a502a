/*
 * Steps biome cels through game time and checks their climate, flood flags, plant health and saved
 * record. Tests set sunlight and outside temperature on g_World, then advance cels with StepCels
 * or call a cel's update directly. Changes gather in pending values, which an update clamps and
 * makes current, so a test that wants a particular result writes the pending field first. The
 * record tests pin the byte layout and the limits that Load enforces before it changes a cel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/plant.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/game/simulation/sim_test_util.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

using BiomeCelTest = SimTest;

TEST_F(BiomeCelTest, RainforestCelCoolsAndCondensesOverTwoSteps)
{
    CBiomeCel* r1 = AddRainforestR1(80.0);
    g_World.m_dSunlight = 0.0;
    g_World.m_dExtTemp = 20.0;

    StepCels(720);
    // Over 720 seconds the air loses 0.06 of its gap to the outside: 30 - 0.06 x (30 - 20) = 29.4.
    // Humidity drops by a fiftieth, 85 x 0.98 = 83.3.
    EXPECT_NEAR(r1->m_dAirTemp, 29.4, 1e-9);
    EXPECT_NEAR(r1->m_dSoilTemp, 30.0, 1e-9);
    EXPECT_NEAR(r1->m_dHumidity, 83.3, 1e-9);
    EXPECT_EQ(r1->m_dLight, 0.0);
    EXPECT_NEAR(r1->m_dSoilWater, 38.2, 1e-9);
    EXPECT_EQ(r1->m_bCondensing, 1);

    StepCels(720);
    // The soil is now 0.6 warmer than the air and gives some heat back: 29.4 - 0.06 x 9.4 + 0.2 x
    // 0.6 = 28.956. The soil pays a third of that 0.12, ending at 29.96.
    EXPECT_NEAR(r1->m_dAirTemp, 28.956, 1e-9);
    EXPECT_NEAR(r1->m_dSoilTemp, 29.96, 1e-9);
    EXPECT_NEAR(r1->m_dHumidity, 81.634, 1e-9);
}

TEST_F(BiomeCelTest, PollutedDeadBiomeCelWarmsWithoutCondensing)
{
    CBiomeCel* db1 = AddDeadBiomeDB1(10.0);
    g_World.m_dSunlight = 1.0;
    g_World.m_dExtTemp = 20.0;

    StepCels(720);
    // The outside adds 0.06 x (20 - 10) = 0.6 and the dim light, a tenth of the sun's 1.0, adds
    // 0.06. Air and soil start level, so the soil does not move until the second step.
    EXPECT_NEAR(db1->m_dAirTemp, 10.66, 1e-9);
    EXPECT_NEAR(db1->m_dSoilTemp, 10.0, 1e-9);
    EXPECT_NEAR(db1->m_dLight, 0.1, 1e-9);
    EXPECT_NEAR(db1->m_dSoilWater, 5.65, 1e-9);
    EXPECT_EQ(db1->m_bCondensing, 0);
    EXPECT_EQ(db1->m_dHumidity, 10.0);

    StepCels(720);
    EXPECT_NEAR(db1->m_dAirTemp, 11.1484, 1e-9);
    EXPECT_NEAR(db1->m_dSoilTemp, 10.044, 1e-9);
}

TEST_F(BiomeCelTest, HotSavannahCelFloodsAndStaysFloodedPastMidnightUntilDry)
{
    CBiomeCel* s1 = AddSavannahS1(50.0);
    g_World.m_dSunlight = 1.0;
    g_World.m_dExtTemp = 30.0;

    StepCels(3600);
    EXPECT_NEAR(s1->m_dAirTemp, 30.4, 1e-9);
    EXPECT_NEAR(s1->m_dSoilTemp, 29.333333, 1e-6);
    EXPECT_NEAR(s1->m_dSoilWater, 24.25, 1e-9);
    // 0x1C is the flood watch and flooded flags plus the heat flag, which the midnight call below
    // clears.
    EXPECT_EQ(s1->m_dwFlags, 0x1Cu);

    // Midnight takes the heat flag; the flood holds while the soil is wet.
    g_World.OnNewDay();
    g_World.m_dSunlight = 0.0;
    g_World.m_dExtTemp = 20.0;
    StepCels(60);
    EXPECT_EQ(s1->m_dwFlags, kCelFloodWatch | kCelFlooded);
    // The flood ended somewhere between the 24.25 of the first step and this 19.6; the watch flag
    // stays, so the cel can flood again.
    s1->m_pWaterTank->m_dWaterVol = 0.4;  // soil water 19.6
    StepCels(60);
    EXPECT_EQ(s1->m_dwFlags, kCelFloodWatch);
    // Wet again but not hot: no flood.
    s1->m_pWaterTank->m_dWaterVol = 1.0;
    StepCels(60);
    EXPECT_EQ(s1->m_dwFlags, kCelFloodWatch);
}

TEST_F(BiomeCelTest, ZeroElapsedMovesNoPendingValueButRefreshesTheRest)
{
    CBiomeCel* r1 = AddRainforestR1(80.0);
    r1->m_dwFlags |= kCelRaining;
    // Set above the limit on purpose: the update commits and clamps pending values even when no
    // time has passed, so 120 comes out as 100.
    r1->m_dPendingOxygen = 120.0;
    g_World.m_dSunlight = 0.5;
    g_World.m_dExtTemp = 20.0;

    StepCels(0);
    EXPECT_EQ(r1->m_dAirTemp, 30.0);
    EXPECT_EQ(r1->m_dHumidity, 85.0);
    EXPECT_EQ(r1->m_dOxygen, 100.0);  // clamped all the same
    EXPECT_EQ(r1->m_dLight, 0.5);
    // Soil water is worked out from the tank on each update and not built up over time, so zero
    // seconds give the same 38.2 as a full step.
    EXPECT_NEAR(r1->m_dSoilWater, 38.2, 1e-9);
    EXPECT_EQ(r1->m_dwTimeLastRain, kGameStartTime);
    EXPECT_EQ(r1->m_bCondensing, 1);
}

TEST_F(BiomeCelTest, OutOfRangeAirIsReportedOncePerLoadAndClamped)
{
    struct Case {
        double pending;
        double result;
        bool reported;
    };
    // Clamping and reporting have different limits at the top: 55 is cut to 50 silently, while 61
    // is cut and logged as well.
    const Case cases[] = {{55.0, 50.0, false}, {61.0, 50.0, true}, {-25.0, -20.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending);
        // The reset lets the report appear again for this case, and clearing the recorded calls
        // makes the first log line the one from this cel.
        ResetGameLibrary();
        engine->calls.clear();
        auto* cel = new CBiomeCel("X1", nullptr, nullptr, 0);
        g_World.AddBiomeCel(cel);
        cel->m_dPendingAirTemp = c.pending;
        cel->UpdateState(0);
        EXPECT_EQ(cel->m_dAirTemp, c.result);
        const auto lines = LogLines();
        const bool reported =
            !lines.empty() &&
            lines[0] == "CBiomeCel::UpdateState  m_dAirTemp out of range: 0.000000";
        EXPECT_EQ(reported, c.reported);
        // Once per load: a second cel out of range says nothing.
        cel->m_dPendingAirTemp = c.pending;
        // Counted after the first report, so an equal count afterwards means the second update
        // logged nothing.
        const size_t before = LogLines().size();
        cel->UpdateState(0);
        if (c.reported) {
            EXPECT_EQ(LogLines().size(), before);
        }
    }
}

TEST_F(BiomeCelTest, PlantHealthAveragesCountedPlantsAndTracksTrendAndExtremes)
{
    CBiomeCel* r1 = AddRainforestR1(80.0);
    CPlant a("a", 0), b("b", 0), hidden("c", 0x8);
    a.m_dHealth = 0.6;
    b.m_dHealth = 0.2;
    hidden.m_dHealth = 1.0;

    r1->UpdatePlantHealth();  // no plants: nothing
    // With no plants the update returns early, leaving the lowest value at infinity so that the
    // first real average replaces it.
    EXPECT_EQ(r1->m_dPlantHealth, 0.0);
    EXPECT_TRUE(std::isinf(r1->m_dMinPlantHealth));

    r1->AddPlant(&a);
    r1->AddPlant(&b);
    r1->AddPlant(&hidden);
    r1->UpdatePlantHealth();
    // Flag 0x8 keeps a plant out of the average: (0.6 + 0.2) / 2 = 0.4, where counting the hidden
    // one would give 0.6.
    EXPECT_NEAR(r1->m_dPlantHealth, 0.4, 1e-12);
    EXPECT_NEAR(r1->m_dMinPlantHealth, 0.4, 1e-12);
    EXPECT_NEAR(r1->m_dMaxPlantHealth, 0.4, 1e-12);
    // 0x60 masks the rising and falling bits together, so the comparison also proves that the
    // other one is clear.
    EXPECT_EQ(r1->m_dwFlags & 0x60, kCelHealthRising);
    EXPECT_EQ(g_RainforestBiome.GetPlantHealthTrend(), 1);

    r1->UpdatePlantHealth();  // equal: bits stay
    EXPECT_EQ(r1->m_dwFlags & 0x60, kCelHealthRising);

    // Having plants but none counted differs from having no plants: the average becomes 0.0 and
    // pulls the lowest value down with it.
    a.m_dwFlags = b.m_dwFlags = 0x8;  // none counted: 0.0, falling
    r1->UpdatePlantHealth();
    EXPECT_EQ(r1->m_dPlantHealth, 0.0);
    EXPECT_EQ(r1->m_dMinPlantHealth, 0.0);
    EXPECT_EQ(r1->m_dwFlags & 0x60, kCelHealthFalling);
    EXPECT_EQ(g_RainforestBiome.GetPlantHealthTrend(), -1);
    EXPECT_EQ(g_RainforestBiome.GetAveragePlantHealth(), 0.0);
}

TEST_F(BiomeCelTest, RecordMatchesTheLayoutAndSurvivesALoadIntoAFreshCel)
{
    CBiomeCel* r1 = AddRainforestR1(80.0);
    r1->m_dwTimeLastRain = 12345;
    r1->m_dWindSpeed = 2.5;
    r1->m_dwFlags = 0x8020;
    RecordBytes expected;
    // Thirteen doubles, the rain time, wind, plant health with its lowest and highest value, and
    // the flags: 13 x 8 + 4 + 4 x 8 + 4 = 144 bytes. The order is the save format, so moving a
    // field breaks existing records.
    for (double v : {1.0, 1.0, 30.0, 0.03, 85.0, 1.0, 1.0, 21.0, 0.0, 20.0, 7.0, 30.0, 47.5}) {
        expected.F64(v);
    }
    expected.U32(12345).F64(2.5).F64(0.0);
    expected.F64(std::numeric_limits<double>::infinity());
    expected.F64(-std::numeric_limits<double>::infinity());
    expected.U32(0x8020);

    plat::ByteWriter out;
    EXPECT_EQ(r1->Save(out), 1u);
    ASSERT_EQ(out.Bytes().size(), kBiomeCelRecordSize);
    EXPECT_EQ(out.Bytes(), expected.bytes);

    CBiomeCel fresh("R1", nullptr, nullptr, 0);
    // Condensing is not in the record. It is set here to show that Load clears it instead of
    // leaving a stale value.
    fresh.m_bCondensing = 1;
    plat::ByteReader slot(out.Bytes().data(), out.Bytes().size());
    EXPECT_EQ(fresh.Load(slot), 1u);
    EXPECT_EQ(slot.Position(), kBiomeCelRecordSize);
    // Load fills the pending values too; otherwise the next update would commit old ones over the
    // loaded state.
    EXPECT_EQ(fresh.m_dPendingAirTemp, 30.0);
    EXPECT_EQ(fresh.m_dPendingHumidity, 85.0);
    EXPECT_EQ(fresh.m_bCondensing, 0);
    plat::ByteWriter again;
    fresh.Save(again);
    EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST_F(BiomeCelTest, ShortOrDamagedRecordIsRefusedAndChangesNothing)
{
    RecordBytes good;
    // All thirteen doubles are 5.0, so nominal and air volume match at pressure 1.0 and each row
    // below breaks a single field.
    for (int i = 0; i < 13; ++i) good.F64(5.0);
    good.U32(1).F64(0).F64(0).F64(0).F64(0).U32(0x2);

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        size_t offset;  // 0xFFFF: the record cut short by a byte
        double value;
        uint32_t loads;
    };
    // Volumes are judged by their ratio as well. Air 5.0 in 0.1 is pressure 50 and loads, in 0.049
    // it is about 102 and does not; at the low end 0.05 / 5.0 = 0.01 still loads. Infinities pass
    // only as the untouched starting extremes, plus for lowest and minus for highest.
    const Row rows[] = {
        {0xFFFF, 0.0, 0},  // cut short
        {116, nan, 0},     // plant health
        {0, 0.0, 0},       // cel volume
        {0, -1.0, 0},      // cel volume
        {0, 0.0039, 0},    // cel volume
        {0, 0.1, 1},       // cel volume, air 5.0 (pressure 50)
        {0, 0.049, 0},     // cel volume
        {8, 0.049, 0},     // air volume (pressure below 0.01 of 5.0)
        {8, 0.05, 1},      // air volume
        {8, 0.0, 0},       // air volume
        {8, 2.5e-119, 0},  // air volume
        {8, inf, 0},       // air volume
        {16, inf, 0},      // air temperature
        {16, -inf, 0},     // air temperature
        {16, 1e300, 0},    // air temperature
        {88, -1e300, 0},   // soil temperature
        {108, inf, 0},     // wind
        {124, -inf, 0},    // lowest plant health
        {132, inf, 0},     // highest plant health
        {124, inf, 1},     // no plant counted yet
        {132, -inf, 1},    // no plant counted yet
        {16, -20.0, 1},    // air temperature
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.offset);
        SCOPED_TRACE(row.value);
        // A fresh copy for each row keeps one row's damage from reaching the next.
        std::vector<uint8_t> bytes = good.bytes;
        if (row.offset == 0xFFFF)
            bytes.pop_back();
        else
            std::memcpy(bytes.data() + row.offset, &row.value, 8);
        CBiomeCel cel("R1", nullptr, nullptr, 0x4);
        // 12.0 and flag 0x4 differ from the record's 5.0 and 0x2, so a refused Load that had
        // already written either field would be caught.
        cel.m_dAirTemp = 12.0;
        plat::ByteReader slot(bytes.data(), bytes.size());
        EXPECT_EQ(cel.Load(slot), row.loads);
        if (!row.loads) {
            EXPECT_EQ(cel.m_dAirTemp, 12.0);
            EXPECT_EQ(cel.m_dwFlags, 0x4u);
        }
    }
}

}  // namespace
