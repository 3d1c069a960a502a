// The water machines: the emergency pump and its flow, the flow and algae scrubbers, the tide
// machine's rhythm, and the tank panel's tap, shower and gauges drawn into a 640 x 480 surface
// the fake engine lends; with their saved records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/features/scrubbers.h"
#include "game/features/tank_panel.h"
#include "game/features/tide_machine.h"
#include "game/features/water_pump.h"
#include "game/objects/container.h"
#include "game/simulation/ocean.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_tank.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/feature_parameters.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"
#include "tests/game/features/feature_panel_test.h"
#include "tests/game/features/machine_test.h"
#include "tests/support/world_rows.h"

namespace {

// Builds small worlds of tanks, flows, an ocean and recording effects, then drives each water
// machine through its buttons, parameters and updates and checks what changed around it. The
// fixtures register what a machine works on before they create the machine. Tests then set
// volumes, purities or the time of day directly and call Update with times counted from kNow, so
// the seconds between two calls decide the result. Outcomes are read from the objects' fields, the
// journal, the fake engine's calls and the surface's pixels. Since g_World, g_Self, g_Timeline and
// g_journal are shared, a step is measured after clearing what came before.
constexpr uint8_t kWater = 20;
// Like kWater, an index into the palette and not a colour. The tide panel test gives both entries
// colours of their own, so a pixel's byte alone tells water, text and background apart.
constexpr uint8_t kText = 21;

// Registers the tank with the world, where machines look tanks up by name, and returns it so that
// a test can change its volume or purity later. The fill is a percentage of the capacity: 90.0 at
// 50.0 holds 45.0. Purity is a fraction, so 0.2 reads as 20 percent on a panel.
CWaterTank* AddTank(const char* name, double capacity, double fillPercent, double temp,
                    double purity)
{
    auto* tank = new CWaterTank(name, 1, capacity, fillPercent, 10.0, 8.0, 0.0, temp, purity);
    g_World.AddWaterTank(tank);
    return tank;
}

using WaterMachineTest = MachineTest;

// --- The pump ---------------------------------------------------------------------------------

class WaterPumpTest : public WaterMachineTest {
protected:
    // The three main tanks must exist under their names before the pump does, because the pump is
    // given only the numbers 21 and 23 for its source and destination and finds the tanks itself.
    // All three start alike, so a test that needs a dry or a full one sets it.
    void SetUp() override
    {
        WaterMachineTest::SetUp();
        rftank = AddTank("RFTANK", 90.0, 50.0, 26.0, 0.2);
        stank = AddTank("STANK", 90.0, 50.0, 26.0, 0.2);
        dbtank = AddTank("DBTANK", 90.0, 50.0, 26.0, 0.2);
        // The flow and the sound effect's start and stop calls both carry the pump's id, 7000.
        flow = CWaterFlow::Create("RFTANK", "DBTANK", 7000, 45.0, 0, 0.0, -1.0, 0);
        g_World.AddWaterFlow(flow);
        g_World.AddLocalFX(new RecordingLocalFX("pumpfx", 0));
        pump = new CWaterPump("fbr3watpmp", 0x0, 0x1000000, 7000, 21, 23, flow);
        g_World.AddFeature(pump);
        // Dropped last, so that anything logged while the world was built doesn't count in the
        // tests' journals.
        g_journal.clear();
    }
    CWaterTank *rftank = nullptr, *stank = nullptr, *dbtank = nullptr;
    CWaterFlow* flow = nullptr;
    CWaterPump* pump = nullptr;
};

TEST_F(WaterPumpTest, TheDestinationPointsTheFlowAndRefusedCodesKeepTheTanks)
{
    // The pump adds its own bit 0x40 to the circuit 0x1000000 it was given.
    EXPECT_EQ(pump->m_dwPowerMask, 0x1000040u);
    EXPECT_EQ(pump->m_bOn, 1);
    // Usage is kept per second, so the hourly figure of 7.5 comes back only after multiplying by
    // 3600.
    EXPECT_DOUBLE_EQ(pump->m_dPowerUsage * 3600.0, 7.5);
    EXPECT_EQ(pump->m_pSourceTank, rftank);
    EXPECT_EQ(pump->m_pDestTank, dbtank);
    // The code starts as the destination's number, 23 for DBTANK, not the source's 21.
    EXPECT_EQ(pump->m_dwCode, 23u);

    // 22 stands for STANK. An accepted destination must reach the flow as well as the pump,
    // because it is the flow's own m_pTo that says where the water goes.
    EXPECT_EQ(pump->SetParameter(FEATURE_DESTINATION, 22, 0.0), 1u);
    EXPECT_EQ(flow->m_pTo, stank);
    uint32_t code = 0;
    double level = 0.0;
    EXPECT_EQ(pump->GetParameter(FEATURE_DESTINATION, &code, nullptr), 1u);
    EXPECT_EQ(code, 22u);
    // The level is a percentage of a tank's capacity, here 45.0 of 90.0.
    EXPECT_EQ(pump->GetParameter(FEATURE_WATER_LEVEL, nullptr, &level), 1u);
    EXPECT_DOUBLE_EQ(level, 50.0);

    // A code outside 21..24 is kept but moves nothing.
    EXPECT_EQ(pump->SetParameter(FEATURE_DESTINATION, 25, 0.0), 0u);
    // A refused source overwrites the stored code too, so 99 replaces the 25 kept a moment before.
    // The tanks stay at the last accepted choice: RFTANK as the source and STANK as the
    // destination.
    EXPECT_EQ(pump->SetParameter(FEATURE_SOURCE, 99, 0.0), 0u);
    EXPECT_EQ(pump->m_dwCode, 99u);
    EXPECT_EQ(pump->m_pSourceTank, rftank);
    EXPECT_EQ(pump->m_pDestTank, stank);
    EXPECT_EQ(flow->m_pTo, stank);
}

TEST_F(WaterPumpTest, ADrySourceOrAFullDestinationStopsThePumpAndItsFlow)
{
    // Each row breaks just one of the two conditions for pumping: the source at 0.0 with room left
    // in the destination, then the destination at its full 90.0 with water left in the source.
    const struct {
        const char* what;
        double source, destination;
    } rows[] = {{"dry source", 0.0, 45.0}, {"full destination", 45.0, 90.0}};
    for (const auto& row : rows) {
        // Both tanks go back to half full, because the row before left one of them in the state
        // that stops the pump.
        rftank->m_dWaterVol = 45.0;
        dbtank->m_dWaterVol = 45.0;
        EXPECT_EQ(pump->OnButton("B_ON"), 1u);
        ASSERT_EQ(pump->m_bRunning, 1) << row.what;
        EXPECT_EQ(flow->m_bOn, 1) << row.what;
        // An update with water to move and room for it must leave the pump running. This shows
        // that the later stop comes from the changed volumes and not from updating as such.
        pump->Update(kNow + 10);
        EXPECT_EQ(pump->m_bRunning, 1) << row.what;

        rftank->m_dWaterVol = row.source;
        dbtank->m_dWaterVol = row.destination;
        pump->Update(kNow + 20);
        // Stopping has to undo the whole start: the active and running flags, the flow, and the
        // demand put on the world's power. If the demand were left behind, the grid would go on
        // paying for a pump that stands still.
        EXPECT_EQ(pump->m_bActive, 0) << row.what;
        EXPECT_EQ(pump->m_bRunning, 0) << row.what;
        EXPECT_EQ(flow->m_bOn, 0) << row.what;
        EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, 0.0) << row.what;
    }
    // One start and one stop for each row. The updates in between add no entry, so the sound isn't
    // started again while the pump runs.
    EXPECT_EQ(JournalOf("pumpfx"),
              (std::vector<std::string>{"pumpfx StartById(7000)", "pumpfx StopById(7000)",
                                        "pumpfx StartById(7000)", "pumpfx StopById(7000)"}));
}

TEST_F(WaterPumpTest, ARecordKeepsTheCodeAndPointsAFreshPumpsFlowAtItsDestination)
{
    pump->SetParameter(FEATURE_DESTINATION, 22, 0.0);
    // The code sits at byte 40 and the destination at byte 44 of the 48-byte record. They agree
    // here because the last code set was an accepted destination.
    const std::vector<uint8_t> record = SaveOf(*pump);
    ASSERT_EQ(record.size(), 48u);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 40), 22u);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 44), 22u);

    // The second pump shares the first one's flow. Creating it with destination 23 turns that flow
    // back to DBTANK, so the return to STANK below can only come from loading the record.
    auto* fresh = new CWaterPump("fbr3watpmp", 0x0, 0x1000000, 7000, 21, 23, flow);
    g_World.AddFeature(fresh);
    EXPECT_EQ(flow->m_pTo, dbtank);
    // Loading may redirect the flow but must not switch it on or off, so its state is kept for
    // comparison.
    const uint32_t onBefore = flow->m_bOn;
    ASSERT_EQ(LoadInto(*fresh, record), 1u);
    EXPECT_EQ(fresh->m_dwCode, 22u);
    EXPECT_EQ(fresh->m_pDestTank, stank);
    EXPECT_EQ(flow->m_pTo, stank);
    EXPECT_EQ(uint32_t(flow->m_bOn), onBefore);
    EXPECT_EQ(SaveOf(*fresh), record);

    // A record whose destination is no main tank leaves the flow where it points, and still
    // gives the code it holds, as a purifier's does.
    std::vector<uint8_t> older = record;
    // Zeroes the last four bytes, the destination, and leaves the code 22 in place. The pump is
    // set to 23 first, so the check tells a flow left alone, still at DBTANK, from one moved to
    // STANK by the code.
    std::memset(older.data() + 44, 0, 4);
    fresh->SetParameter(FEATURE_DESTINATION, 23, 0.0);
    ASSERT_EQ(LoadInto(*fresh, older), 1u);
    EXPECT_EQ(fresh->m_dwCode, 22u);
    EXPECT_EQ(flow->m_pTo, dbtank);

    // Short: refused, nothing changed.
    fresh->m_bOn = 0;
    // 44 bytes end just before the destination. The record was saved with the pump on, so clearing
    // m_bOn beforehand would expose a load that wrote the earlier fields before it found the end
    // missing.
    EXPECT_EQ(LoadInto(*fresh, std::vector<uint8_t>(record.begin(), record.begin() + 44)), 0u);
    EXPECT_EQ(fresh->m_bOn, 0);
    EXPECT_EQ(flow->m_pTo, dbtank);
}

// --- Scrubbers --------------------------------------------------------------------------------

TEST_F(WaterMachineTest, ScrubbersWorkInTheirWindowAndHoldTheirBounds)
{
    // 48000 seconds is 13:20, inside the window of 46800 to 50400, which is 13:00 to 14:00.
    g_Timeline.m_dwTimeOfDay = 48000;
    auto* flow = new RecordingWaterFlow("drain", 100);
    // Close enough to fully open that one more step would pass 1.0. A 1200-second update adds 0.1,
    // as the step from 0.5 to 0.6 below shows, so 0.99 would become 1.09 without the upper bound.
    flow->m_dFreeFlow = 0.99;
    CScrubber scrubber("fbr1scrub", 0x0, 0x1000000, flow);
    EXPECT_EQ(scrubber.m_dwPowerMask, 0x1000001u);
    EXPECT_EQ(scrubber.m_dwTimeActivate, 46800u);
    EXPECT_EQ(scrubber.m_dwTimeDeactivate, 50400u);
    // Work is measured from the last update, so this has to be set for the first Update to cover
    // 1200 seconds.
    scrubber.m_dwTimeLastUpdate = kNow;
    scrubber.Activate();
    scrubber.Update(kNow + 1200);
    EXPECT_DOUBLE_EQ(flow->m_dFreeFlow, 1.0);
    flow->m_dFreeFlow = 0.5;
    scrubber.Update(kNow + 2400);
    EXPECT_DOUBLE_EQ(flow->m_dFreeFlow, 0.6);
    // Out of the window it deactivates and unclogs nothing.
    g_Timeline.m_dwTimeOfDay = 50400;
    // The end of the window is already outside it: at exactly 50400 the scrubber stops, and the
    // 1200 seconds since the last update add nothing.
    scrubber.Update(kNow + 3600);
    EXPECT_EQ(scrubber.m_bActive, 0);
    EXPECT_DOUBLE_EQ(flow->m_dFreeFlow, 0.6);
    // This flow was not added to the world, so the test frees it itself, after the scrubber's last
    // update.
    delete flow;

    g_Timeline.m_dwTimeOfDay = 48000;
    COcean* ocean = AddOceanO1();
    // Less algae than one update removes, so the result shows that the amount stops at zero and
    // doesn't go negative.
    ocean->m_dAlgae = 0.5;
    CAlgaeScrubber algae("fbo3algae", 0x0, 0x4000000);
    EXPECT_EQ(algae.m_dwFlags, 0x203u);
    EXPECT_EQ(algae.m_dwPowerMask, 0x4000080u);
    algae.m_dwTimeLastUpdate = kNow;
    algae.Activate();
    algae.Update(kNow + 1200);
    EXPECT_DOUBLE_EQ(ocean->m_dAlgae, 0.0);
}

TEST_F(WaterMachineTest, TheAlgaeScrubbersStartRunsAllDayAndItsPanelShowsTheClarity)
{
    COcean* ocean = AddOceanO1();
    ocean->m_dAlgae = 30.0;
    auto* effect = new RecordingSpotFX("algaefx", 3350, 0, 0);
    g_World.AddFX(effect);
    CAlgaeScrubber algae("fbo3algae", 0x0, 0x4000000);
    algae.m_dwTimeLastUpdate = kNow;
    // 01:00, when the default window would keep the scrubber off. That it still runs after BSTART
    // shows that the button widened the window to the whole day, 0 to 86400.
    g_Timeline.m_dwTimeOfDay = 3600;  // outside 13:00 to 14:00
    Reset();

    EXPECT_EQ(algae.OnButton("BSTART"), 1u);
    EXPECT_EQ(algae.m_dwTimeActivate, 0u);
    EXPECT_EQ(algae.m_dwTimeDeactivate, 86400u);
    EXPECT_EQ(algae.m_bRunning, 1);
    EXPECT_EQ(effect->m_bOn, 1);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\click.wav"}));
    EXPECT_EQ(Shown(), (Names{"background", "startin"}));
    EXPECT_EQ(Disabled(), (Names{"bStart"}));
    EXPECT_EQ(Enabled(), (Names{"bStop"}));
    // Clarity 70: the gauge rises 35 pixels from (307, 163).
    EXPECT_EQ(TopOfColumn(307, 100, 163), 128);

    // Clears the calls recorded for the start, so the lists below hold only what BSTOP caused. The
    // two buttons swap: the one that was disabled is enabled again.
    Reset();
    algae.OnButton("BSTOP");
    EXPECT_EQ(algae.m_bOn, 0);
    EXPECT_EQ(algae.m_bRunning, 0);
    EXPECT_EQ(effect->m_bOn, 0);
    EXPECT_EQ(Enabled(), (Names{"bStart"}));
    EXPECT_EQ(Disabled(), (Names{"bStop"}));
}

// --- The tide machine -------------------------------------------------------------------------

class TideTest : public WaterMachineTest {
protected:
    // The ocean, the tank and the flow come before the machine, which is handed none of them and
    // has to find them. The last update time is set before Activate so that the first Update
    // counts from kNow. The journal is cleared at the end because activating may already have
    // logged to the recording flow.
    void SetUp() override
    {
        WaterMachineTest::SetUp();
        ocean = AddOceanO1();
        tide = AddTank("TIDE", 1.0, 0.0, 25.0, 0.2);
        g_World.AddWaterFlow(flow = new RecordingWaterFlow("tide", kTideFlows));
        machine = new CTideMachine("fbo1Tide", 0x0, 0x4000000);
        g_World.AddFeature(machine);
        machine->m_dwTimeLastUpdate = kNow;
        machine->Activate();
        g_journal.clear();
    }
    COcean* ocean = nullptr;
    CWaterTank* tide = nullptr;
    RecordingWaterFlow* flow = nullptr;
    CTideMachine* machine = nullptr;
};

TEST_F(TideTest, GoingOutTurnsAfterMoreThan20700SecondsAndComingInWhenTheTankEmpties)
{
    EXPECT_EQ(machine->m_dwFlags, 0x602u);
    EXPECT_EQ(machine->m_dwPowerMask, 0x4000100u);
    EXPECT_EQ(machine->m_pTank, tide);
    EXPECT_EQ(machine->m_bRunning, 1);

    // Two updates add up, 20000 and then 700 more seconds, to exactly 20700. The limit itself
    // doesn't turn the tide; one more second does, and the count then starts again from zero.
    machine->Update(kNow + 20000);
    machine->Update(kNow + 20700);
    EXPECT_EQ(machine->m_dwTideTime, 20700u);
    EXPECT_EQ(machine->m_bTideIn, 0);
    EXPECT_EQ(flow->m_bReversed, 0);
    machine->Update(kNow + 20701);
    EXPECT_EQ(machine->m_bTideIn, 1);
    EXPECT_EQ(machine->m_dwTideTime, 0u);
    EXPECT_EQ(flow->m_bReversed, 1);
    uint32_t phase = 0;
    EXPECT_EQ(machine->GetParameter(FEATURE_TIDE_PHASE, &phase, nullptr), 1u);
    EXPECT_EQ(phase, 1u);

    // Coming in is ended by the tank's volume and not by time. At 0.01 the phase holds, and
    // m_dwTideTime stays at 0 although more than 9000 seconds have passed; just below, at 0.0099,
    // it turns.
    tide->m_dWaterVol = 0.01;
    machine->Update(kNow + 30000);
    EXPECT_EQ(machine->m_bTideIn, 1);
    EXPECT_EQ(machine->m_dwTideTime, 0u);
    tide->m_dWaterVol = 0.0099;
    machine->Update(kNow + 30001);
    EXPECT_EQ(machine->m_bTideIn, 0);
    EXPECT_EQ(flow->m_bReversed, 0);

    // Without power nothing is counted.
    g_World.m_dwPowerFlags &= ~kPowerOcean;
    // The time must be stored even without power. Otherwise the 29999 seconds since the update at
    // 30001 would all count once power came back, more than the 20700 that turn the tide.
    machine->Update(kNow + 60000);
    EXPECT_EQ(machine->m_dwTideTime, 0u);
    EXPECT_EQ(machine->m_dwTimeLastUpdate, kNow + 60000);
}

TEST_F(TideTest, ItsButtonsSwitchTheFlowsAndItsPanelAndRecordFollowTheTide)
{
    // The panel is drawn for the feature and the page the player is at, so both are set before the
    // button is pressed.
    g_Self.m_pFeature = machine;
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "FBO1TIDE");
    // The panel's water and text colours get palette entries of their own.
    plat::Palette palette = plat::PaletteInForce();
    palette[kWater] = {15, 30, 95, 0};
    palette[kText] = {49, 73, 124, 0};
    plat::SetPaletteInForce(palette);
    tide->m_dWaterVol = 0.5;
    ocean->m_dWaterVol = 3.0;
    Reset();
    // The machine was activated in SetUp, so this first press, whatever the button's name,
    // switches it off. The second press further down switches it on again before the record is
    // saved.
    EXPECT_EQ(machine->OnButton("BANY"), 1u);
    EXPECT_EQ(machine->m_bActive, 0);
    EXPECT_EQ(JournalOf("tide"), (std::vector<std::string>{"tide SetOn(0)"}));
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\tidemch1.wav"}));
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);
    // TIDE half full fills from 115 + 24 to 162, the ocean a quarter full from 115 + 36.
    const std::vector<uint8_t> pixels = surface.Pixels();
    // Rows of 640 bytes follow one another, so pixel (x, y) lies at y * 640 + x.
    const auto at = [&](int32_t x, int32_t y) { return pixels[y * 640 + x]; };
    // Both gauges are 48 pixels high and fill from below: half of 48 leaves 24 empty, so the first
    // water is at 139; a quarter leaves 36 empty, at 151. Each edge is checked on both sides, and
    // 342 is the last filled column.
    EXPECT_NE(at(300, 138), kWater);
    EXPECT_EQ(at(300, 139), kWater);
    EXPECT_EQ(at(342, 161), kWater);
    EXPECT_NE(at(343, 161), kWater);
    EXPECT_NE(at(370, 150), kWater);
    EXPECT_EQ(at(370, 151), kWater);
    // The status line says the machine is off.
    const std::vector<uint8_t> expected =
        LentSurface::TextAlone(plat::PaletteRgb(49, 73, 124), 283, 218, "TIDE MACHINE IS OFF");
    size_t inked = 0;
    // Only the rows 200 to 259 around the status line are compared, and only for text ink, so the
    // background and the gauges don't matter. The count afterwards keeps two blank pictures from
    // passing as equal.
    for (size_t i = 200 * 640; i < 260 * 640; ++i) {
        ASSERT_EQ(pixels[i] == kText, expected[i] == kText) << i % 640 << "," << i / 640;
        inked += pixels[i] == kText;
    }
    EXPECT_GT(inked, 50u);

    Reset();
    machine->DisplayInDistance("BO", 1);
    EXPECT_EQ(Shown(), (Names{"tideoff"}));
    EXPECT_EQ(Named(kCfSetImageVisibility, 0), (Names{"tideon"}));

    machine->OnButton("BANY");
    machine->m_dwTideTime = 1234;
    machine->m_bTideIn = 1;
    const std::vector<uint8_t> record = SaveOf(*machine);
    ASSERT_EQ(record.size(), 48u);
    // The tide's own fields follow the first 40 bytes: the seconds counted, then the phase flag.
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 40), 1234u);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 44), 1u);
    CTideMachine fresh("fbo1Tide", 0x0, 0x4000000);
    std::vector<uint8_t> odd = record;
    odd[44] = 7;  // any nonzero flag reads as 1
    ASSERT_EQ(LoadInto(fresh, odd), 1u);
    EXPECT_EQ(fresh.m_bTideIn, 1);
    // Saving again gives back the original record with 1 at byte 44 and not the 7 that was loaded,
    // so an odd flag is not passed on to the next save.
    EXPECT_EQ(SaveOf(fresh), record);
}

// --- The tank panel ---------------------------------------------------------------------------

class TankPanelTest : public WaterMachineTest {
protected:
    // PHPURE is the tap, holding 0.1, and OTANK takes the used water. Hydration starts at 50 so
    // that drinking is allowed, and the closing Reset lets a test count engine calls from zero.
    void SetUp() override
    {
        WaterMachineTest::SetUp();
        otank = AddTank("OTANK", 90.0, 50.0, 26.0, 0.2);
        AddTank("OCLEAN", 10.0, 50.0, 16.0, 0.7);
        AddTank("OCOND", 1.0, 30.0, 20.0, 0.5);
        phpure = AddTank("PHPURE", 0.1, 100.0, 16.0, 1.0);
        panel = new CTankPanel("fbptanks", 0x0, 0x10000000, "OTANK", "OCLEAN", "OCOND", "PHPURE");
        g_World.AddFeature(panel);
        g_Self.m_pFeature = panel;
        g_Self.m_dHydration = 50.0;
        std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "FBPTANKS_1");
        Reset();
    }
    CWaterTank *otank = nullptr, *phpure = nullptr;
    CTankPanel* panel = nullptr;
};

TEST_F(TankPanelTest, EighteenDrinksEmptyTheTapIntoTheFirstTank)
{
    EXPECT_EQ(panel->m_dwFlags, 0x3u);
    // One drink takes 0.1 / 18 from the tap. After eighteen the tap is empty and OTANK has risen
    // from 45.0 to 45.1. The tap is checked for being below zero each time, since repeated
    // subtraction of a rounded share could overshoot.
    for (int drink = 1; drink <= 18; ++drink) {
        g_Self.m_dHydration = 50.0;  // each drink quenches; keep the player thirsty
        ASSERT_EQ(panel->OnButton("BDRINK"), 1u);
        EXPECT_GT(g_Self.m_dHydration, 50.0) << drink;
        ASSERT_TRUE(g_journal.empty()) << drink;
        EXPECT_GE(phpure->m_dWaterVol, 0.0);
    }
    EXPECT_NEAR(otank->m_dWaterVol, 45.1, 1e-9);
    EXPECT_EQ(engine->Count(kCfPlayHeldGameObjectAnimation), 18u);
    const auto& anim = engine->calls[0];
    EXPECT_EQ(anim.text, "anims\\obj_use\\water.tan");
    // rfind with position 0 tests for a prefix, so the end of the sound's name is left open.
    EXPECT_EQ(anim.secondPath.rfind("sounds\\corvath\\drinking\\drink", 0), 0u);
    EXPECT_EQ(int32_t{anim.block.x}, 200);
    EXPECT_EQ(int32_t{anim.block.y}, 218);

    EXPECT_EQ(panel->OnButton("BDRINK"), 1u);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"message 191"}));
    EXPECT_GE(phpure->m_dWaterVol, 0.0);
    EXPECT_EQ(engine->Count(kCfPlayHeldGameObjectAnimation), 18u);

    // A fill and a shower with the tap dry only say so.
    g_journal.clear();
    // The dry tap is reported even with no object in hand, so the water is checked before the
    // object. With water in the tap, the same call with null does nothing, as the next test shows.
    panel->OnApply(nullptr, "YTAP");
    panel->OnEnterPage("FBPTANKS_S");
    EXPECT_EQ(g_journal, (std::vector<std::string>{"message 191", "message 191"}));
    EXPECT_EQ(engine->Count(kCfStartParticleOverlay), 0u);

    // A panel without a tank 4 refuses the button.
    CTankPanel bare("fbxtanks", 0x0, 0x10000000, "OTANK", "OCLEAN", "OCOND", "NOSUCH");
    EXPECT_EQ(bare.OnButton("BDRINK"), 0u);
}

TEST_F(TankPanelTest, TheTapRunsOnlyIntoAnObjectThatHoldsWater)
{
    const double tap = phpure->m_dWaterVol;
    const double first = otank->m_dWaterVol;
    // An object that is no container must leave both tanks alone. Comparing both volumes catches
    // water that vanishes from the tap as well as water that appears in OTANK.
    RecordingObject kukri("kukri");
    panel->OnApply(&kukri, "YTAP");
    panel->OnApply(nullptr, "YTAP");
    EXPECT_DOUBLE_EQ(phpure->m_dWaterVol, tap);
    EXPECT_DOUBLE_EQ(otank->m_dWaterVol, first);

    // Only at the tap the page carries.
    CContainer canteen("canteen", 219, 0x1006, 210, 5, 2.0, 1.0);
    // The same canteen is refused at BDRINK and filled at YTAP, so the place and not only the
    // object decides. Filling sets its contents to 190, takes from the tap and adds to OTANK.
    panel->OnApply(&canteen, "BDRINK");
    EXPECT_NE(canteen.m_wContents, 190);
    EXPECT_DOUBLE_EQ(phpure->m_dWaterVol, tap);
    panel->OnApply(&canteen, "YTAP");
    EXPECT_EQ(canteen.m_wContents, 190);
    EXPECT_LT(phpure->m_dWaterVol, tap);
    EXPECT_GT(otank->m_dWaterVol, first);
}

TEST_F(TankPanelTest, APlayerAbove99HydrationCannotDrink)
{
    // The limit lies above 99.0, which still drinks. In each row the message, the tap's loss and
    // the gain in hydration must agree, so a refusal costs no water.
    const struct {
        double hydration;
        bool drinks;
    } rows[] = {{99.0, true}, {99.01, false}};
    for (const auto& row : rows) {
        g_journal.clear();
        phpure->m_dWaterVol = 0.1;
        g_Self.m_dHydration = row.hydration;
        panel->OnButton("BDRINK");
        const std::vector<std::string> refused{"message 193"};
        EXPECT_EQ(g_journal, row.drinks ? std::vector<std::string>{} : refused) << row.hydration;
        EXPECT_EQ(phpure->m_dWaterVol < 0.1, row.drinks) << row.hydration;
        EXPECT_EQ(g_Self.m_dHydration > row.hydration, row.drinks) << row.hydration;
    }
}

TEST_F(TankPanelTest, TheShowerRunsOnItsPageAndTheOtherViewsDrawTheirGauges)
{
    panel->OnEnterPage("FBPTANKS_S");
    EXPECT_EQ(engine->Count(kCfStartParticleOverlay), 1u);
    // A shower takes the same share as a drink, 0.1 / 18, and leaves the tap at 94.4 percent. The
    // gauge rows below depend on it: half of 94.4 is drawn as 47 pixels.
    EXPECT_NEAR(phpure->m_dWaterVol, 0.1 - 0.1 / 18.0, 1e-12);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound).size(), 1u);

    // OTANK: 26 degrees, purity 20, half full; OCOND: 20 degrees, purity 50, 30 full; PHPURE:
    // purity 100, fill 94.4. A temperature's thin line ends short of its last pixel.
    const struct {
        const char* page;
        int32_t x, base, top;
    } rows[] = {
        {"FBPTANKS_1", 166, 145, 145 - 35}, {"FBPTANKS_1", 289, 145, 145 - 10},
        {"FBPTANKS_1", 414, 145, 145 - 25}, {"FBPTANKS_2", 173, 159, 159 - 29},
        {"FBPTANKS_2", 399, 159, 159 - 15}, {"FBPTANKS_2", 170, 295, 295 - 50},
        {"FBPTANKS_2", 287, 295, 295 - 47}, {"FBXTANKS_2", 129, 150, 150 - 29},
        {"FBXTANKS_2", 243, 150, 150 - 25}, {"FBXTANKS_2", 126, 286, 286 - 50},
    };
    for (const auto& row : rows) {
        Reset();
        // The location picks the layout, not the panel's name: the same panel draws the FBXTANKS_2
        // rows as well.
        std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", row.page);
        panel->DisplayPanel(1);
        // The tallest gauge is 50 pixels, so a search from 60 above the base finds its top.
        EXPECT_EQ(TopOfColumn(row.x, row.base - 60, row.base), row.top) << row.page << " " << row.x;
        EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);
    }
    // The house layout's second view is not drawn where the other "2" pages draw it.
    Reset();
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "FBPTANKS_2");
    panel->DisplayPanel(0);
    EXPECT_EQ(TopOfColumn(129, 50, 150), -1);

    // The shower page shows the mirror's image while the mirror is active.
    auto* mirror = new CFeature("fph6mir", 0x0, 0x10000000);
    g_World.AddFeature(mirror);
    // The image must appear on the shower page only while the mirror is active, and the second
    // page must add nothing to the list in either case.
    for (int32_t active : {0, 1}) {
        Reset();
        mirror->m_bActive = active;
        panel->DisplayPage("FBPTANKS_S");
        panel->DisplayPage("FBPTANKS_1");
        EXPECT_EQ(Shown(), active ? Names{"fph6mir_b"} : Names{});
        EXPECT_TRUE(g_journal.empty());
    }

    // The shower page switches its spray with the water.
    auto* spray = new RecordingSpotFX("spray", 4060, 0, 0);
    g_World.AddFX(spray);
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "FBPTANKS_S");
    panel->DisplayPanel(0);
    EXPECT_EQ(spray->m_bOn, 1);
    // 0.1 / 36 is half of one shower's share, so some water remains but too little for a shower,
    // and drawing the page turns the spray off.
    phpure->m_dWaterVol = 0.1 / 36.0;
    panel->DisplayPanel(0);
    EXPECT_EQ(spray->m_bOn, 0);
}

}  // namespace
