/*
 * Checks the water tanks and the ocean built on them: the bounds applied at commit, the ocean's
 * hourly changes, health and tide, the tide pictures, and the saved records. An ocean update
 * writes temperature, oxygen and pH as pending values, which the water phase then commits; algae,
 * health, problems and tide change at once. Tests that call UpdateState alone therefore look at
 * the pending fields, while those using StepOcean look at the committed ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/water_tank.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/game/simulation/sim_test_util.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

class WaterTankTest : public SimTest {
protected:
    // One ocean update, then the water phase.
    // The images marked visible (1) or hidden (0) through code 11, in order.
    std::vector<std::string> VisibleImages(uint32_t visible) const
    {
        std::vector<std::string> out;
        // The name is read up to the size of its field, so one that fills the field with no
        // closing zero is still read correctly.
        for (const auto& c : engine->calls)
            if (c.code == kCfSetImageVisibility && uint32_t{c.block.flag1} == visible)
                out.emplace_back(c.block.image, strnlen(c.block.image, sizeof c.block.image));
        return out;
    }
    // The update has to come before the commit, or the values checked afterwards would be one step
    // old.
    void StepOcean(COcean* ocean, uint32_t seconds)
    {
        g_Timeline.m_dwTime += seconds;
        ocean->UpdateState(g_Timeline.m_dwTime);
        g_World.UpdateWaterTanks();
    }
};

TEST_F(WaterTankTest, FillIsAShareOfTheCapacityAndTheWaterIsNotClamped)
{
    CWaterTank full("full", 1, 12.0, 100.0, 4.0, 7.0, 3.0, 20.0, 0.2);
    EXPECT_EQ(full.m_dWaterVol, 12.0);

    full.m_dPendingPH = 14.2;
    full.m_dPendingTemp = -30.0;
    full.m_dPendingOxygen = -1.0;
    full.m_dPendingPurity = 101.0;
    // Even a bounded tank keeps 500.0 against its capacity of 12.0, because the commit bounds the
    // water's qualities and not its volume.
    full.m_dWaterVol = 500.0;
    full.ApplyPendingState();
    EXPECT_EQ(full.m_dPH, 13.0);
    EXPECT_EQ(full.m_dTemp, -20.0);
    EXPECT_EQ(full.m_dOxygen, 0.0);
    EXPECT_EQ(full.m_dPurity, 100.0);
    EXPECT_EQ(full.m_dSalinity, 3.0);
    EXPECT_EQ(full.m_dWaterVol, 500.0);
}

TEST_F(WaterTankTest, OceanAsBuiltSettlesOnItsPHAndGrowsAlgae)
{
    COcean* ocean = AddOceanO1();
    EXPECT_EQ(g_World.m_pOcean, ocean);
    EXPECT_NEAR(ocean->m_dPH, 8.555, 1e-12);
    // The pending pH already differs from the current one, so the first commit moves the ocean
    // from 8.555 to 8.38 in one step.
    EXPECT_EQ(ocean->m_dPendingPH, 8.38);
    g_World.m_dSunlight = 1.0;
    g_World.m_dExtTemp = 15.0;

    // Zero seconds passes the weather to the biomes and updates the cels without moving the clock,
    // so the first ocean step still spans exactly 3600 seconds.
    StepCels(0);
    StepOcean(ocean, 3600);
    EXPECT_EQ(ocean->m_dTemp, 25.0);
    EXPECT_NEAR(ocean->m_dOxygen, 4.2, 1e-12);
    EXPECT_NEAR(ocean->m_dPH, 8.38, 1e-12);
    // Growth of 25 a day gives 25 / 24 = 1.0416667 for the hour, and the second hour adds the same
    // amount.
    EXPECT_NEAR(ocean->m_dAlgae, 1.0416667, 1e-7);
    EXPECT_EQ(ocean->m_dHealth, 1.0);
    EXPECT_EQ(ocean->m_wTideState, kTideHigh);
    EXPECT_EQ(ocean->m_wProblems, 0);

    StepOcean(ocean, 3600);
    // Oxygen falls by a fixed 0.1 an hour, from 4.3 to 4.2 to 4.1, and not by a tenth of what is
    // left.
    EXPECT_NEAR(ocean->m_dOxygen, 4.1, 1e-12);
    EXPECT_NEAR(ocean->m_dPH, 8.38035, 1e-12);
    EXPECT_NEAR(ocean->m_dAlgae, 2.0833333, 1e-7);
}

TEST_F(WaterTankTest, TroubledOceanLosesHealthForEachProblem)
{
    COcean* ocean = AddOceanO1();
    CBiomeCel* o1 = ocean->m_pBiomeCel;
    ocean->m_dTemp = ocean->m_dPendingTemp = 27.0;
    ocean->m_dOxygen = ocean->m_dPendingOxygen = 3.0;
    ocean->m_dSalinity = ocean->m_dPendingSalinity = 4.5;
    ocean->m_dPH = ocean->m_dPendingPH = 8.4;
    ocean->m_dAlgae = 80.0;

    // 8640 seconds are a tenth of a day. No water phase follows, so temperature, pH and oxygen are
    // checked as pending values.
    ocean->UpdateState(kGameStartTime + 8640);
    EXPECT_NEAR(ocean->m_dPendingTemp, 25.8, 1e-12);
    EXPECT_NEAR(o1->m_dPendingAirTemp, 29.8, 1e-12);
    EXPECT_NEAR(ocean->m_dPendingPH, 8.400744, 1e-12);
    EXPECT_NEAR(ocean->m_dPendingOxygen, 3.96, 1e-12);
    // The gain of 2.7 in a tenth of a day is 27 a day at 27 degrees, in line with the 25 a day
    // seen at 25 degrees.
    EXPECT_NEAR(ocean->m_dAlgae, 82.7, 1e-12);
    EXPECT_NEAR(ocean->m_dHealth, 0.8226667, 1e-7);
    // Four problem bits are set together: 0x100, 0x80, 0x20 and 0x1.
    EXPECT_EQ(ocean->m_wProblems, 0x1A1);
    EXPECT_EQ(ocean->m_dTemp, 27.0);  // the water phase commits it
}

TEST_F(WaterTankTest, HealthyOceanGainsAThirdOfADayPerDay)
{
    COcean* ocean = AddOceanO1();
    ocean->m_dTemp = 24.0;
    ocean->m_dAlgae = 10.0;
    ocean->m_dHealth = 0.5;
    ocean->UpdateState(kGameStartTime + 3600);
    EXPECT_EQ(ocean->m_wProblems, 0);
    // 259200 seconds are three days, so an hour without problems adds 0.0138889.
    EXPECT_NEAR(ocean->m_dHealth, 0.5 + 3600.0 / 259200.0, 1e-12);
}

TEST_F(WaterTankTest, TideFollowsTheWaterHeld)
{
    const struct {
        // Both limits belong to the middle tide: it is high only above 11.25 and low only below
        // 10.75.
        double water;
        uint16_t tide;
    } cases[] = {{11.26, kTideHigh}, {11.25, kTideMiddle}, {10.75, kTideMiddle}, {10.74, kTideLow}};
    COcean* ocean = AddOceanO1();
    uint32_t now = kGameStartTime;
    for (const auto& c : cases) {
        ocean->m_dWaterVol = c.water;
        // Each update gets a time one second later than the last.
        ocean->UpdateState(++now);
        EXPECT_EQ(ocean->m_wTideState, c.tide) << c.water;
    }
}

TEST_F(WaterTankTest, WithoutWavesTheOceanLosesATenthOfOxygenAnHour)
{
    COcean* ocean = AddOceanO1();
    ocean->m_bWaveMachineOn = 0;
    ocean->m_dOxygen = ocean->m_dPendingOxygen = 1.0;
    ocean->UpdateState(kGameStartTime + 3600);
    EXPECT_NEAR(ocean->m_dPendingOxygen, 0.9, 1e-12);
}

TEST_F(WaterTankTest, TideChangeOnATideSiteSetsTheSiteStateOnce)
{
    COcean* ocean = AddOceanO1();
    RecordingSite plain("P1"), tide("T1");
    // This flag marks a site that shows the tide; the plain site goes without it.
    tide.m_dwFlags = 0x2000000;

    g_Self.m_pSite = &plain;
    ocean->UpdateState(kGameStartTime + 1);
    // The ocean's tide is already high here, but the shown state stays 0 because the player's site
    // doesn't display it.
    EXPECT_EQ(g_wTideStateShown, 0);
    EXPECT_EQ(plain.m_wState, 0);

    EXPECT_EQ(engine->Count(kCfSetImageVisibility), 0u);
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 0u);

    // The player's cel chooses the healthy or the dead pictures; the six are hidden first and
    // the main window redrawn.
    CBiomeCel* cel = g_World.FindBiomeCel("O1");
    ASSERT_NE(cel, nullptr);
    g_Self.m_pCel = cel;
    cel->m_dPlantHealth = 0.5;
    g_Self.m_pSite = &tide;
    // The ocean's own tide hasn't changed since the last update. The pictures are drawn because it
    // differs from the tide last shown.
    ocean->UpdateState(kGameStartTime + 2);
    EXPECT_EQ(g_wTideStateShown, kTideHigh);
    EXPECT_EQ(tide.m_wState, 5);
    const std::vector<std::string> hidden{"h_high", "h_mid", "h_low", "d_high", "d_mid", "d_low"};
    EXPECT_EQ(VisibleImages(0), hidden);
    EXPECT_EQ(VisibleImages(1), std::vector<std::string>{"h_high"});
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);

    // Earlier calls are dropped so that the counts below cover this update alone. Water of 10.0 is
    // under 10.75, hence low tide, and plant health of 0.2 picks the dead pictures.
    engine->calls.clear();
    cel->m_dPlantHealth = 0.2;
    ocean->m_dWaterVol = 10.0;
    ocean->UpdateState(kGameStartTime + 3);
    EXPECT_EQ(tide.m_wState, 7);
    EXPECT_EQ(VisibleImages(1), std::vector<std::string>{"d_low"});
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);

    // No change of tide: nothing drawn.
    engine->calls.clear();
    ocean->UpdateState(kGameStartTime + 4);
    EXPECT_EQ(engine->Count(kCfSetImageVisibility), 0u);
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 0u);
    // The sites are locals of this test, so the global must not keep pointing at them.
    g_Self.m_pSite = nullptr;
    g_Self.m_pCel = nullptr;
}

TEST_F(WaterTankTest, OceanOnAMissingCelLogsAndOnlyMovesItsClock)
{
    // No cel O1 has been added. The ocean is built all the same, unlike a flow, which is discarded
    // when its cel is missing.
    auto* ocean = new COcean("ocean", "O1", 12.0, 11.5, 4.3, 8.38, 3.7, 25.0);
    g_World.AddWaterTank(ocean);
    EXPECT_EQ(LogLines().back(), "VivaGame.dll: COcean::COcean, m_pBiomeCel = NULL");

    ocean->UpdateState(kGameStartTime + 3600);
    // The clock still advances, so the time spent without a cel doesn't pile up for a later
    // update.
    EXPECT_EQ(ocean->m_dwTimeLastUpdate, kGameStartTime + 3600);
    EXPECT_EQ(ocean->m_dPendingOxygen, 4.3);
    EXPECT_EQ(ocean->m_dAlgae, 0.0);
    EXPECT_EQ(ocean->m_dHealth, 1.0);
    EXPECT_EQ(ocean->m_wTideState, 0);
}

TEST_F(WaterTankTest, RecordsMatchTheLayoutAndSurviveALoad)
{
    COcean* ocean = AddOceanO1();
    CWaterTank* tank = g_World.FindWaterTank("O1TANK");
    ocean->m_dAlgae = 3.5;
    ocean->m_wProblems = 0x21;
    ocean->m_wTideState = 2;

    RecordBytes tankBytes;
    // A tank's record is six doubles, 48 bytes: oxygen, pH, salinity, temperature, purity and
    // water.
    tankBytes.F64(10.0).F64(8.0).F64(0.0).F64(26.0).F64(0.2).F64(0.1);
    RecordBytes oceanBytes;
    // The ocean's record starts with the same six values and adds the wave switch at 48, algae at
    // 52, health at 60, problems at 68, tide at 70 and the time of the last update at 72, 76 bytes
    // in all. The pH saved is the current one, not the pending 8.38.
    oceanBytes.F64(4.3).F64(8.555).F64(3.7).F64(25.0).F64(0.0).F64(11.5);
    oceanBytes.U32(1).F64(3.5).F64(1.0).U16(0x21).U16(2).U32(kGameStartTime);
    // The ocean's pH as built is computed; take its bits from the object.
    std::memcpy(oceanBytes.bytes.data() + 8, &ocean->m_dPH, 8);

    plat::ByteWriter tankOut, oceanOut;
    tank->Save(tankOut);
    ocean->Save(oceanOut);
    ASSERT_EQ(tankOut.Bytes().size(), kWaterTankRecordSize);
    ASSERT_EQ(oceanOut.Bytes().size(), kOceanRecordSize);
    EXPECT_EQ(tankOut.Bytes(), tankBytes.bytes);
    EXPECT_EQ(oceanOut.Bytes(), oceanBytes.bytes);

    // Built with different values, so that matching bytes after the load can't be left over from
    // the constructor.
    COcean fresh("ocean", "O1", 1.0, 1.0, 0, 7, 0, 0);
    // Makes sure the world refers to its registered ocean and not to the local one, which is gone
    // when the test ends.
    g_World.m_pOcean = ocean;
    plat::ByteReader slot(oceanOut.Bytes().data(), oceanOut.Bytes().size());
    EXPECT_EQ(fresh.Load(slot), 1u);
    // A load must fill the pending value too, or the next commit would put back the constructor's
    // pH of 7.
    EXPECT_EQ(fresh.m_dPendingPH, ocean->m_dPH);
    plat::ByteWriter again;
    fresh.Save(again);
    EXPECT_EQ(again.Bytes(), oceanOut.Bytes());
}

TEST_F(WaterTankTest, ShortOrDamagedRecordsAreRefusedAndAnyWaveWordReadsAsOn)
{
    RecordBytes good;
    good.F64(1).F64(8).F64(3).F64(20).F64(0.5).F64(6).U32(7).F64(1).F64(0.5).U16(0).U16(1).U32(9);
    COcean* ocean = AddOceanO1();
    {
        plat::ByteReader slot(good.bytes.data(), good.bytes.size());
        EXPECT_EQ(ocean->Load(slot), 1u);
        EXPECT_EQ(ocean->m_bWaveMachineOn, 1);
    }
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // (offset, value, accepted) in the ocean's record; the tank's are its first 48 bytes.
    const struct {
        // Offset 0 is oxygen, 24 temperature, 40 water, 52 algae and 60 health. The last row is
        // accepted because -20.0 is itself the lowest temperature allowed.
        size_t offset;
        double value;
        uint32_t loads;
    } rows[] = {
        {24, nan, 0}, {24, inf, 0}, {24, -inf, 0}, {24, 1e300, 0}, {0, -1e12, 0}, {40, -0.5, 0},
        {40, inf, 0}, {52, nan, 0}, {52, inf, 0},  {60, 1e300, 0}, {40, 2e7, 0},  {24, -20.0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.offset);
        SCOPED_TRACE(row.value);
        std::vector<uint8_t> bytes = good.bytes;
        std::memcpy(bytes.data() + row.offset, &row.value, 8);
        // Neither 42.0 nor 25.0 is in the record, so finding them after a refusal shows that
        // nothing was written, even when the bad value lies late in the record and the fields
        // before it are good.
        ocean->m_dAlgae = 42.0;
        ocean->m_dTemp = 25.0;
        plat::ByteReader slot(bytes.data(), bytes.size());
        EXPECT_EQ(ocean->Load(slot), row.loads);
        if (!row.loads) {
            EXPECT_EQ(ocean->m_dAlgae, 42.0);
            EXPECT_EQ(ocean->m_dTemp, 25.0);
        }
        // Offsets from 48 on exist only in the ocean's record, so the plain tank has nothing to
        // check there.
        if (row.offset >= 48) continue;
        CWaterTank tank("T", 0, 1.0, 50.0, 1, 7, 0, 20, 0.2);
        plat::ByteReader tankSlot(bytes.data(), 48);
        EXPECT_EQ(tank.Load(tankSlot), row.loads);
        if (!row.loads) {
            EXPECT_EQ(tank.m_dTemp, 20.0);
            EXPECT_EQ(tank.m_dOxygen, 1.0);
        }
    }
    // The ocean's water is divided by: none is refused where an empty tank is kept.
    for (const auto& [water, loads] : {std::pair{0.0, 0u}, std::pair{1e-6, 1u}}) {
        SCOPED_TRACE(water);
        std::vector<uint8_t> bytes = good.bytes;
        std::memcpy(bytes.data() + 40, &water, 8);
        ocean->m_dAlgae = 42.0;
        plat::ByteReader slot(bytes.data(), bytes.size());
        EXPECT_EQ(ocean->Load(slot), loads);
        // An accepted record brings its own algae of 1.0; a refused one leaves the 42.0 set above.
        EXPECT_EQ(ocean->m_dAlgae, loads ? 1.0 : 42.0);
    }
    // The two missing bytes belong to the time at the very end, yet the whole record is refused.
    std::vector<uint8_t> shortOcean(good.bytes.begin(), good.bytes.end() - 2);
    plat::ByteReader shortSlot(shortOcean.data(), shortOcean.size());
    EXPECT_EQ(ocean->Load(shortSlot), 0u);
    // An empty tank is a tank all the same.
    CWaterTank tank("T", 0, 1.0, 50.0, 1, 7, 0, 20, 0.2);
    std::vector<uint8_t> empty(good.bytes.begin(), good.bytes.begin() + 48);
    const double none = 0.0;
    std::memcpy(empty.data() + 40, &none, 8);
    plat::ByteReader emptySlot(empty.data(), empty.size());
    EXPECT_EQ(tank.Load(emptySlot), 1u);
    EXPECT_EQ(tank.m_dWaterVol, 0.0);
    // An unbounded tank may hold up to a million times its capacity, never more.
    for (const auto& [water, loads] : {std::pair{1e6, 1u}, std::pair{1.01e6, 0u}}) {
        // The tank's capacity is 1.0, so 1e6 is exactly the limit and still loads, while 1.01e6 is
        // over it.
        std::memcpy(empty.data() + 40, &water, 8);
        plat::ByteReader slot(empty.data(), empty.size());
        EXPECT_EQ(tank.Load(slot), loads) << water;
    }
    tank.m_dTemp = 20.0;
    plat::ByteReader shortTank(good.bytes.data(), 47);
    EXPECT_EQ(tank.Load(shortTank), 0u);
    EXPECT_EQ(tank.m_dTemp, 20.0);
}

}  // namespace
