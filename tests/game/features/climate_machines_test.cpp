// The climate and power machines: the heater's thresholds, warming, buttons and panel, the
// fan's group and countdown, the solar generator's supply, and the lung control's modes and
// lung; with their saved records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/features/fan.h"
#include "game/features/heater.h"
#include "game/features/lung_control.h"
#include "game/features/seals.h"
#include "game/features/solar_generator.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/sensor.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "interface/feature_parameters.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"
#include "tests/game/features/feature_panel_test.h"
#include "tests/game/features/machine_test.h"
#include "tests/support/world_rows.h"

namespace {

using ClimateMachineTest = MachineTest;

// --- The heater -------------------------------------------------------------------------------

class HeaterTest : public ClimateMachineTest {
protected:
    // The fixture puts two cels in one biome but only one sensor, so tests can set what the biome
    // reads through the probe alone while still checking that warming reaches both cels.
    void SetUp() override
    {
        ClimateMachineTest::SetUp();
        r1 = AddRainforestR1(50.0);
        r2 = new CBiomeCel("R2", 0, &g_RainforestBiome, 1.0,
                           {24.0, 24.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 47.5, 20.0, 0.0}, nullptr,
                           nullptr, 0);
        g_RainforestBiome.AddCel(r2);
        g_World.AddBiomeCel(r2);
        probe = AddProbeFr1(r1);
        // With no error on the probe, the exact boundary readings in the switching test (26.0,
        // 30.0) are not disturbed.
        probe->m_dAirTempError = 0.0;
        heater = new CHeater("frfheater", 0x8, 0x1000000, 3000, &g_RainforestBiome, 26.0, 28.0,
                             30.0, 25.0, 27.0, 28.0, 0.0005555555556, 1, 1);
        g_World.AddFeature(heater);
        // Updates work on the time since the last one, so the start is pinned to kNow. An
        // Update(kNow + 900) then stands for 900 seconds.
        heater->m_dwTimeLastUpdate = kNow;
        Reset();
    }
    // The biome reads `reading`; the heater starts active or not and updates once.
    void SwitchAt(double reading, bool active)
    {
        // The starting state is set through Activate and Deactivate, and only when it differs,
        // before the new reading is in place. The single Update that follows is then the only step
        // that judges the reading.
        if (active && !heater->m_bActive) heater->Activate();
        if (!active && heater->m_bActive) heater->Deactivate();
        probe->m_dAirTempReading = reading;
        heater->Update(g_Timeline.m_dwTime);
    }

    CBiomeCel *r1 = nullptr, *r2 = nullptr;
    CSensor* probe = nullptr;
    CHeater* heater = nullptr;
};

TEST_F(HeaterTest, ReadingsStrictlyPastAThresholdSwitchItWithTheNightPairAtNight)
{
    // Only 0x8 is passed as flags and 0x1000000 as power mask; the other bits (0x203 and 0x1000)
    // are added by the heater itself.
    EXPECT_EQ(heater->m_dwFlags, 0x20Bu);
    EXPECT_EQ(heater->m_dwPowerMask, 0x1001000u);
    EXPECT_EQ(heater->m_wId, 3000u);
    EXPECT_DOUBLE_EQ(heater->m_dDayHeatOff, 30.0);
    // None of the constructor arguments is 29.0. The heater arrives at this threshold itself, and
    // the button and record tests count from 29.0 as well.
    EXPECT_DOUBLE_EQ(heater->m_dNightHeatOff, 29.0);

    // The rows sit on and just beside each threshold. At 25.5 the day pair (on below 26) starts
    // the heater and the night pair (on below 25) does not, so dusk is shown to use the day pair
    // and the time before dawn the night pair. Likewise 29.5 at night stops it, though the day
    // pair would let it run up to 30.
    const struct {
        uint16_t diurnal;
        double reading;
        bool wasActive, active;
    } rows[] = {
        {kDiurnalDay, 25.9, false, true},        {kDiurnalDay, 26.0, false, false},
        {kDiurnalDay, 30.0, true, true},         {kDiurnalDay, 30.1, true, false},
        {kDiurnalDusk, 25.5, false, true},       {kDiurnalBeforeDawn, 25.5, false, false},
        {kDiurnalBeforeDawn, 24.9, false, true}, {kDiurnalEvening, 29.0, true, true},
        {kDiurnalEvening, 29.1, true, false},    {kDiurnalNight, 25.0, false, false},
        {kDiurnalNight, 29.5, true, false},
    };
    // Each row sets its own starting state, so the rows do not depend on their order.
    for (const auto& row : rows) {
        g_Timeline.m_wDiurnalState = row.diurnal;
        SwitchAt(row.reading, row.wasActive);
        EXPECT_EQ(heater->m_bActive, row.active ? 1 : 0) << row.diurnal << " " << row.reading;
    }
    // Switched off, or broken, it follows nothing.
    g_Timeline.m_wDiurnalState = kDiurnalDay;
    heater->m_bOn = 0;
    // A reading of 10.0 lies below both on thresholds, so only the cleared flag can keep the
    // heater inactive.
    SwitchAt(10.0, false);
    EXPECT_EQ(heater->m_bActive, 0);
    // The switch is restored before the heater is broken, so the second check depends on
    // m_bWorking alone.
    heater->m_bOn = 1;
    heater->m_bWorking = 0;
    SwitchAt(10.0, false);
    EXPECT_EQ(heater->m_bActive, 0);
}

TEST_F(HeaterTest, RunningWarmsEveryCelOfItsBiomeEightDegreesAnHour)
{
    // Starting by a reading of 20.0, under either on threshold, brings the heater to the running
    // state by its normal path. The temperatures are taken afterwards, so anything that first
    // update did is left out of the difference.
    SwitchAt(20.0, false);
    ASSERT_EQ(heater->m_bRunning, 1);
    const double before[] = {r1->m_dAirTemp, r2->m_dAirTemp};
    // 900 seconds are a quarter of an hour, so eight degrees an hour gives 2.0 degrees in each
    // cel, including r2, which has no sensor.
    heater->Update(kNow + 900);
    EXPECT_DOUBLE_EQ(r1->m_dAirTemp, before[0] + 2.0);
    EXPECT_DOUBLE_EQ(r2->m_dAirTemp, before[1] + 2.0);
    // The pending temperature has to move together with the current one; checking only m_dAirTemp
    // would miss a heater that changes one and leaves the other behind.
    EXPECT_DOUBLE_EQ(r2->m_dPendingAirTemp, r2->m_dAirTemp);

    // Active without power it waits and warms nothing.
    heater->OnPowerOff();
    // The power flag is cleared as well as OnPowerOff called, so the next update finds no power to
    // resume on. Active (wanted) and running (doing work) are separate states: the first survives
    // the loss of power.
    g_World.m_dwPowerFlags &= ~kPowerRainforest;
    heater->Update(kNow + 1800);
    EXPECT_EQ(heater->m_bActive, 1);
    EXPECT_DOUBLE_EQ(r1->m_dAirTemp, before[0] + 2.0);
}

TEST_F(HeaterTest, ButtonsMoveAThresholdWithinItsPairAndTheHeatersRange)
{
    probe->m_dAirTempReading = 24.0;
    // A press moves a threshold by 0.5 and the rows build on each other. Day on goes from 26 to 30
    // in eight presses and the ninth is held there by day off; day off then cannot go below 30.
    // Night off stops at 40 after 22 of its 30 presses, and night on at -10 after 70 of its 80.
    // The last row shows that a threshold held at its limit can still move back.
    const struct {
        const char* button;
        int presses;
        double CHeater::*threshold;
        double expected;
    } rows[] = {
        {"BDAYONUP", 9, &CHeater::m_dDayHeatOn, 30.0},
        {"BDAYOFFDOWN", 3, &CHeater::m_dDayHeatOff, 30.0},
        {"BNIGHTOFFUP", 30, &CHeater::m_dNightHeatOff, 40.0},
        {"BNIGHTONDN", 80, &CHeater::m_dNightHeatOn, -10.0},
        {"BNIGHTONUP", 1, &CHeater::m_dNightHeatOn, -9.5},
    };
    for (const auto& row : rows) {
        for (int i = 0; i < row.presses; ++i) EXPECT_EQ(heater->OnButton(row.button), 1u);
        EXPECT_DOUBLE_EQ(heater->*row.threshold, row.expected) << row.button;
    }
    // Moving night on down and up again must leave its partner where the earlier row put it.
    EXPECT_DOUBLE_EQ(heater->m_dNightHeatOff, 40.0);
    // 9 + 3 + 30 + 80 + 1 presses make 123 sounds, so a press that is held at a limit clicks too.
    EXPECT_EQ(Sounds().size(), 123u);
    EXPECT_EQ(Sounds().front(), "sounds\\features\\click.wav");
    // Each press switches at once: day on at 30 with the biome reading 24.
    EXPECT_EQ(heater->m_bActive, 1);
}

TEST_F(HeaterTest, TheConsoleSetsFiniteThresholdsOnly)
{
    double value = 0.0;
    EXPECT_EQ(heater->SetParameter(FEATURE_NIGHT_DEACTIVATE_TEMP, 0, 31.5), 1u);
    EXPECT_EQ(heater->GetParameter(FEATURE_NIGHT_DEACTIVATE_TEMP, nullptr, &value), 1u);
    EXPECT_DOUBLE_EQ(value, 31.5);
    // A NaN compares false with everything, so a plain range comparison can let it through; the
    // three values cover NaN and both infinities.
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        // The loops here count through the parameter ids, so they need the four threshold ids to
        // be consecutive, in the order day on, day off, night on, night off.
        for (uint32_t id = FEATURE_DAY_ACTIVATE_TEMP; id <= FEATURE_NIGHT_DEACTIVATE_TEMP; ++id) {
            EXPECT_EQ(heater->SetParameter(id, 0, bad), 0u) << id;
        }
    }
    // 31.5 is the value accepted above; the others are still those from construction, so a refused
    // value changes nothing.
    const double expected[] = {26.0, 30.0, 25.0, 31.5};
    for (uint32_t id = FEATURE_DAY_ACTIVATE_TEMP; id <= FEATURE_NIGHT_DEACTIVATE_TEMP; ++id) {
        EXPECT_EQ(heater->GetParameter(id, nullptr, &value), 1u);
        EXPECT_DOUBLE_EQ(value, expected[id - FEATURE_DAY_ACTIVATE_TEMP]) << id;
    }
}

TEST_F(HeaterTest, ThePanelFallsBackToTheSitesImagesAndEndsEachValueAtItsX)
{
    auto* site = new RecordingSite("R1", &g_RainforestBiome);
    g_World.AddSite(site);
    site->m_wState = 1;
    g_Self.m_pSite = site;
    SwitchAt(20.0, false);
    // The engine refuses the two images the panel asks for first. The block is tested before use
    // because a call may come without one.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock* b) -> uint32_t {
        const bool missing =
            code == kCfSetImageVisibility && b &&
            (std::strcmp(b->image, "active") == 0 || std::strcmp(b->image, "XD") == 0);
        return missing ? kCfResultImageFailed : kCfResultSuccess;
    };
    // Reset clears what was recorded so far, while the answers just installed must stay in force
    // for the panel.
    Reset();
    heater->DisplayPanel(0);
    // The list holds refused requests as well as granted ones, in order: each refused name is
    // followed by its fallback, XD by DEAD and active by dactive.
    EXPECT_EQ(Shown(), (Names{"XD", "DEAD", "active", "dactive"}));

    // The day off threshold, "30.0", ends at 410.
    plat::TextExtent extent;
    const plat::DcHandle measure = plat::CreateMemoryDC();
    // The text's width is measured with the same platform call at run time, so the expected left
    // edge, 410 minus the width, does not rely on a fixed glyph size.
    ASSERT_TRUE(plat::GetTextExtentPoint(measure, "30.0", &extent));
    plat::DeleteDC(measure);
    const std::vector<uint8_t> expected =
        LentSurface::TextAlone(plat::PaletteRgb(165, 132, 41), 410 - extent.cx, 147, "30.0");
    // The surface has one byte per pixel and 640 pixels per row, hence the index y * 640 + x
    // below. Only inked against not inked is compared, inside a window around this one value, so
    // other parts of the panel do not matter.
    const std::vector<uint8_t> drawn = surface.Pixels();
    size_t inked = 0;
    for (int32_t y = 140; y < 170; ++y) {
        for (int32_t x = 330; x < 430; ++x) {
            const size_t i = static_cast<size_t>(y) * 640 + x;
            ASSERT_EQ(drawn[i] == kInk, expected[i] == kInk) << x << "," << y;
            inked += drawn[i] == kInk;
        }
    }
    // Two blank areas would also match pixel for pixel; this makes sure that text was really
    // drawn.
    EXPECT_GT(inked, 20u);

    // A healthy site's off image.
    site->m_wState = 2;
    // Inactive, the heater asks for "blank" in place of "active", and with site state 2 the
    // fallback is "hblank" where state 1 gave "dactive".
    heater->Deactivate();
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock* b) -> uint32_t {
        const bool missing =
            code == kCfSetImageVisibility && b && std::strcmp(b->image, "blank") == 0;
        return missing ? kCfResultImageFailed : kCfResultSuccess;
    };
    Reset();
    heater->DisplayPanel(0);
    EXPECT_EQ(Shown(), (Names{"XH", "blank", "hblank"}));
}

TEST_F(HeaterTest, ItsRecordKeepsTheFourThresholds)
{
    // A changed threshold distinguishes the saved current value from the constructor's 26.0.
    heater->SetParameter(FEATURE_DAY_ACTIVATE_TEMP, 0, 21.25);
    const std::vector<uint8_t> record = SaveOf(*heater);
    // 40 bytes of base record and four doubles of 8 bytes make 72. The thresholds lie at 40, 48,
    // 56 and 64.
    ASSERT_EQ(record.size(), 72u);
    const double expected[] = {21.25, 30.0, 25.0, 29.0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(RecordValueAt<double>(record, 40 + 8 * i), expected[i]) << i;
    }
    // The fresh heater starts with zeros for its thresholds, so equal records can only come from
    // the load.
    CHeater fresh("frfheater", 0x8, 0x1000000, 3000, &g_RainforestBiome, 0.0, 0.0, 0.0, 0.0, 0.0,
                  0.0, 0.0, 1, 1);
    ASSERT_EQ(LoadInto(fresh, record), 1u);
    EXPECT_EQ(SaveOf(fresh), record);

    std::vector<uint8_t> bad = record;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Offset 56 is the third threshold, night on. The record's day on, 21.25, comes before it and
    // is valid, so a load that assigned each value as it read it would already have overwritten
    // the 1.0 set below. All four must be checked before any is stored.
    std::memcpy(bad.data() + 56, &nan, 8);
    fresh.m_dDayHeatOn = 1.0;
    EXPECT_EQ(LoadInto(fresh, bad), 0u);
    EXPECT_EQ(LoadInto(fresh, std::vector<uint8_t>(record.begin(), record.end() - 1)), 0u);
    EXPECT_DOUBLE_EQ(fresh.m_dDayHeatOn, 1.0);
}

// --- The fan and the solar generator ----------------------------------------------------------

class FanTest : public ClimateMachineTest {
protected:
    // The air flow, the spot effect and the fan share the id 6, which is how starting the fan
    // finds its group. The fan is also made the current feature, so its buttons update the panel's
    // images and hotspots.
    void SetUp() override
    {
        ClimateMachineTest::SetUp();
        g_World.AddAirFlow(new RecordingAirFlow("soil", 6));
        g_World.AddLocalFX(new RecordingLocalFX("fanfx", 0));
        g_World.AddFX(spot = new RecordingSpotFX("fanspot", 6, 0, 0));
        fan = new CFan("fr3fan", 0x0, 0x1000000, 6);
        g_World.AddFeature(fan);
        fan->m_dwTimeLastUpdate = kNow;
        g_Self.m_pFeature = fan;
        Reset();
    }
    double AirFlow()
    {
        // The value starts at -1, which no test expects, so a call that left it unwritten would
        // show up.
        double value = -1.0;
        EXPECT_EQ(fan->GetParameter(FEATURE_AIR_FLOW, nullptr, &value), 1u);
        return value;
    }
    RecordingSpotFX* spot = nullptr;
    CFan* fan = nullptr;
};

TEST_F(FanTest, StartRunsItsGroupForADayAndStopEndsIt)
{
    EXPECT_EQ(fan->m_dwFlags, 0x200u);
    EXPECT_EQ(fan->m_dwPowerMask, 0x1000800u);
    EXPECT_EQ(fan->m_dwTimeLimit, 43200u);
    EXPECT_DOUBLE_EQ(AirFlow(), 0.0);

    // Before the start the limit is 43200 seconds, half a day; the button sets it to 86400, a full
    // day.
    EXPECT_EQ(fan->OnButton("BSTART"), 1u);
    EXPECT_EQ(fan->m_dwTimeLimit, 86400u);
    EXPECT_EQ(fan->m_bRunning, 1);
    EXPECT_DOUBLE_EQ(AirFlow(), 2.0);
    EXPECT_EQ(spot->m_bOn, 1);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\fanon.wav"}));
    // The journal is compared as a whole, so the order counts: local effect, air flow, then
    // message. The spot effect writes no entry here and is checked by its own flag.
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"fanfx StartById(6)", "soil SetOn(1)", "message 2"}));
    EXPECT_EQ(Shown(), (Names{"startin"}));
    EXPECT_EQ(Named(kCfSetImageVisibility, 0), (Names{"stopin"}));
    EXPECT_EQ(Disabled(), (Names{"bStart"}));
    EXPECT_EQ(Enabled(), (Names{"bStop"}));

    // The countdown ends it a day later.
    fan->Update(kNow + 86399);
    EXPECT_EQ(fan->m_bActive, 1);
    // The limit is inclusive: at 86399 seconds the fan is still active, at exactly 86400 it ends.
    fan->Update(kNow + 86400);
    EXPECT_EQ(fan->m_bActive, 0);
    EXPECT_EQ(fan->m_bRunning, 0);
    EXPECT_EQ(spot->m_bOn, 0);

    // The second run is ended by hand, and Reset drops the entries of its start so that only those
    // of the stop are compared.
    fan->OnButton("BSTART");
    Reset();
    fan->OnButton("BSTOP");
    EXPECT_EQ(fan->m_bActive, 0);
    EXPECT_DOUBLE_EQ(AirFlow(), 0.0);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\fanoff.wav"}));
    EXPECT_EQ(g_journal, (std::vector<std::string>{"fanfx StopById(6)", "soil SetOn(0)"}));
    // After two starts, one ended by the countdown and one by the button, the demand is back at
    // zero, so each start's share was taken back once.
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, 0.0);
}

TEST_F(FanTest, WithoutPowerItOnlySaysSo)
{
    fan->OnButton("BSTART");
    // The failure stops the air while the power flag may still be set; the flag is cleared
    // separately so that the button press finds no power.
    g_World.PowerFail();
    EXPECT_DOUBLE_EQ(AirFlow(), 0.0);
    g_World.m_dwPowerFlags &= ~kPowerRainforest;
    Reset();
    EXPECT_EQ(fan->OnButton("BSTOP"), 1u);
    // The stop button does not act without power: the fan stays active, and only a click and a
    // message result.
    EXPECT_EQ(fan->m_bActive, 1);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\click.wav"}));
    EXPECT_EQ(g_journal, (std::vector<std::string>{"message 190"}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ClimateMachineTest, TheSolarGeneratorBooksSunlightAndTakesBackWhatItBooked)
{
    CSolarGenerator solar("fsolargen", 0x0);
    EXPECT_EQ(solar.m_dwPowerMask, 0x80000000u);
    EXPECT_EQ(solar.m_bOn, 1);
    g_World.m_dPowerSupply = 1.0;
    g_World.m_dSunlight = 0.72;
    // Activating books nothing by itself; the supply changes with the first update.
    solar.Activate();
    EXPECT_EQ(solar.m_bRunning, 0);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerSupply, 1.0);
    solar.Update(kNow);
    // The share booked is the sunlight divided by 36: 0.72 / 36 = 0.02. The generation parameter
    // gives the same sunlight as a percentage, 72.
    EXPECT_DOUBLE_EQ(g_World.m_dPowerSupply, 1.02);
    double generation = 0.0;
    EXPECT_EQ(solar.GetParameter(FEATURE_POWER_GENERATION, nullptr, &generation), 1u);
    EXPECT_DOUBLE_EQ(generation, 72.0);
    g_World.m_dSunlight = 0.36;
    solar.Update(kNow + 60);
    // The new share replaces the old one: 1.0 + 0.36 / 36 = 1.01. Adding without first taking back
    // the 0.02 would give 1.03.
    EXPECT_DOUBLE_EQ(g_World.m_dPowerSupply, 1.01);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, 0.0);

    solar.Deactivate();
    // What is taken back is the 0.01 booked last, which leaves the other sources' 1.0 untouched. A
    // later update of the inactive generator must not book again.
    EXPECT_DOUBLE_EQ(g_World.m_dPowerSupply, 1.0);
    EXPECT_DOUBLE_EQ(solar.m_dPowerUsage, 0.0);
    solar.Update(kNow + 120);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerSupply, 1.0);
    EXPECT_EQ(solar.GetParameter(FEATURE_POWER_GENERATION, nullptr, &generation), 1u);
    EXPECT_DOUBLE_EQ(generation, 0.0);
}

// --- The lung control -------------------------------------------------------------------------

const SensorLimitTable kLungLimits = {{-10.0, 50.0}, {-10.0, 50.0}, {0.0, 100.0}, {0.0, 100.0}};

class LungTest : public ClimateMachineTest {
protected:
    void SetUp() override
    {
        ClimateMachineTest::SetUp();
        for (CBiomeCel*& cel : lungs) {
            const char* names[] = {"TRF", "TS", "TO"};
            // The loop runs by reference, so the element's distance from the start of the array is
            // its index into the names. The order matters: the tests expect destination 22 at
            // index 1 and 24 at index 2.
            cel = new CBiomeCel(names[&cel - lungs], 0, &g_TunnelsBiome, 1.0,
                                {20.0, 20.0, 50.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 20.0, 0.0},
                                nullptr, nullptr, 0);
            g_World.AddBiomeCel(cel);
        }
        trf = lungs[0];
        g_World.AddAirFlow(own = new RecordingAirFlow("own", 2101));
        g_World.AddAirFlow(push = new RecordingAirFlow("push", 2100));
        // The control is made after the cels because its m_pCel must already point to the first of
        // them when the tests begin.
        lung = MakeLung();
        Reset();
    }
    static CLungControl* MakeLung()
    {
        auto* made = new CLungControl("fbr2lung", 0x0, 0x1000000, 2100, 2101, 21, 26, &kLungLimits);
        g_World.AddFeature(made);
        made->m_dwTimeLastUpdate = kNow;
        return made;
    }
    // What starting it did to the flows.
    std::vector<std::string> RunAt(uint32_t mode, double volume)
    {
        // The helper gives each run the same start. The lung's volume and its air are set apart on
        // purpose (the air is 0.5), so a test can tell whether a stop settled the volume to the
        // air.
        g_journal.clear();
        trf->m_dCelVolume = volume;
        trf->m_dAirVolume = 0.5;
        const uint32_t id =
            mode == kLungDrawFromBiome ? FEATURE_DRAW_AIR_FROM_BIOME : FEATURE_DESTINATION;
        EXPECT_EQ(lung->SetParameter(id, mode, 0.0), 1u);
        // A run that ended by itself has cleared m_bOn, so it is set again before activating.
        lung->m_bOn = 1;
        lung->Activate();
        // The clock goes back to kNow for each run, so Update(kNow + n) covers n seconds in a
        // second run too.
        lung->m_dwTimeLastUpdate = kNow;
        std::vector<std::string> started;
        // The swap hands over the entries of the start and leaves the journal empty, so later
        // checks see only what follows, usually the stop.
        started.swap(g_journal);
        return started;
    }

    CBiomeCel* lungs[3] = {};
    CBiomeCel* trf = nullptr;
    RecordingAirFlow *own = nullptr, *push = nullptr;
    CLungControl* lung = nullptr;
};

TEST_F(LungTest, DrawingStopsAtAFullLungAndReleasingAtAnEmptyOne)
{
    EXPECT_EQ(lung->m_dwFlags, 0x3u);
    EXPECT_EQ(lung->m_dwPowerMask, 0x1000400u);
    EXPECT_EQ(lung->m_pCel, trf);
    EXPECT_EQ(lung->m_dwMode, 26u);
    // Drawing from the biome has its own id: as a destination it is refused.
    EXPECT_EQ(lung->SetParameter(FEATURE_DESTINATION, kLungDrawFromBiome, 0.0), 0u);
    uint32_t drawing = 0;
    EXPECT_EQ(lung->GetParameter(FEATURE_DRAW_AIR_FROM_BIOME, &drawing, nullptr), 1u);
    EXPECT_EQ(drawing, 1u);

    EXPECT_EQ(RunAt(kLungDrawFromBiome, 0.9),
              (std::vector<std::string>{"own SetReversed(1)", "own SetOn(1)"}));
    EXPECT_EQ(lung->m_bRunning, 1);
    // The volume changes by 1/10800 a second: 1080 seconds add 0.1 to 0.9 and reach exactly 1.0.
    // Reaching the limit does not stop the control; the next second, which would pass it, does.
    lung->Update(kNow + 1080);
    EXPECT_DOUBLE_EQ(trf->m_dCelVolume, 1.0);
    EXPECT_EQ(lung->m_bRunning, 1);
    lung->Update(kNow + 1081);
    EXPECT_EQ(lung->m_bRunning, 0);
    EXPECT_EQ(lung->m_bOn, 0);
    // Held at 1.0, then the stop settles the lung at the air it holds.
    EXPECT_DOUBLE_EQ(trf->m_dCelVolume, 0.5);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"own SetOn(0)"}));

    EXPECT_EQ(RunAt(kLungRelease, 0.05),
              (std::vector<std::string>{"own SetReversed(0)", "own SetOn(1)"}));
    // The same rate downwards: 540 seconds take the 0.05 away and reach exactly 0.0, still
    // running, and second 541 ends it.
    lung->Update(kNow + 540);
    EXPECT_DOUBLE_EQ(trf->m_dCelVolume, 0.0);
    EXPECT_EQ(lung->m_bRunning, 1);
    lung->Update(kNow + 541);
    EXPECT_EQ(lung->m_bRunning, 0);
    EXPECT_DOUBLE_EQ(trf->m_dCelVolume, 0.5);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, 0.0);
}

TEST_F(LungTest, ARefusedCodeLeavesItStoppedAndTheLungAlone)
{
    RunAt(kLungRelease, 0.5);
    // The call reports failure and yet the code is kept as the mode, as the read at the end
    // confirms. The control stops moving air and drops its power demand but stays active.
    EXPECT_EQ(lung->SetParameter(FEATURE_DESTINATION, 25, 0.0), 0u);
    EXPECT_EQ(lung->m_dwMode, 25u);
    EXPECT_EQ(lung->m_bRunning, 0);
    EXPECT_EQ(lung->m_bActive, 1);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"own SetOn(0)"}));
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, 0.0);
    // A volume other than the air's 0.5 would reveal either further pumping or another settling
    // during the hour that follows.
    trf->m_dCelVolume = 0.8;
    lung->Update(kNow + 3600);
    EXPECT_DOUBLE_EQ(trf->m_dCelVolume, 0.8);
    uint32_t mode = 0;
    EXPECT_EQ(lung->GetParameter(FEATURE_DESTINATION, &mode, nullptr), 1u);
    EXPECT_EQ(mode, 25u);
}

TEST_F(LungTest, PushingIntoAnotherLungNeedsTheSealsOpen)
{
    // Pushing uses the second flow only; the control's own flow has no entry.
    EXPECT_EQ(RunAt(22, 0.5), (std::vector<std::string>{"push SetOn(1)"}));
    EXPECT_EQ(lung->m_pDestCel, lungs[1]);
    EXPECT_EQ(push->m_pTo, lungs[1]);
    double volume = 0.0;
    lungs[1]->m_dAirVolume = 0.25;
    // Both volume parameters are percentages of the cels' air: 0.25 reads as 25 and 0.5 as 50.
    EXPECT_EQ(lung->GetParameter(FEATURE_DESTINATION_AIR_VOLUME, nullptr, &volume), 1u);
    EXPECT_DOUBLE_EQ(volume, 25.0);
    EXPECT_EQ(lung->GetParameter(FEATURE_AIR_VOLUME, nullptr, &volume), 1u);
    EXPECT_DOUBLE_EQ(volume, 50.0);
    // The seals are shut here, so the first update ends the run.
    lung->Update(kNow + 60);
    EXPECT_EQ(lung->m_bRunning, 0);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"push SetOn(0)"}));

    g_bSealsOpen = 1;
    RunAt(22, 0.5);
    // 1080 seconds at 1/10800 take 0.1 from 0.5.
    lung->Update(kNow + 1080);
    EXPECT_EQ(lung->m_bRunning, 1);
    EXPECT_DOUBLE_EQ(trf->m_dCelVolume, 0.4);
    // A destination lung past full ends it at full; the pushing lung keeps what it has left
    // and makes no air.
    lungs[1]->m_dCelVolume = 1.01;
    // Only the 120 seconds since the previous update count. The result of about 0.389 shows that,
    // unlike drawing and releasing, a push does not settle the lung to its 0.5 of air when it
    // ends.
    lung->Update(kNow + 1200);
    EXPECT_EQ(lung->m_bRunning, 0);
    EXPECT_DOUBLE_EQ(trf->m_dCelVolume, 0.4 - 120.0 / 10800.0);
    EXPECT_DOUBLE_EQ(lungs[1]->m_dCelVolume, 1.0);
}

TEST_F(LungTest, ItsRecordKeepsTheModeAndPointsAFreshControlsFlows)
{
    lung->SetParameter(FEATURE_DESTINATION, 24, 0.0);
    const std::vector<uint8_t> record = SaveOf(*lung);
    // The mode is the last field, four bytes at offset 212.
    ASSERT_EQ(record.size(), 216u);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 212), 24u);

    // Setting the mode above already pointed the shared flow, so it is cleared; only the load can
    // then point it at the destination again.
    push->m_pTo = nullptr;
    CLungControl* fresh = MakeLung();
    g_journal.clear();
    ASSERT_EQ(LoadInto(*fresh, record), 1u);
    EXPECT_EQ(fresh->m_dwMode, 24u);
    EXPECT_EQ(fresh->m_pDestCel, lungs[2]);
    EXPECT_EQ(push->m_pTo, lungs[2]);
    // Loading restores the direction of the flow without switching anything on.
    EXPECT_TRUE(g_journal.empty());
    EXPECT_EQ(SaveOf(*fresh), record);

    // A record without a mode keeps the control's.
    std::vector<uint8_t> older = record;
    std::memset(older.data() + 212, 0, 4);
    // The control gets a mode other than the record's 24, so that keeping its own can be told from
    // loading one.
    fresh->SetParameter(FEATURE_DESTINATION, 26, 0.0);
    ASSERT_EQ(LoadInto(*fresh, older), 1u);
    EXPECT_EQ(fresh->m_dwMode, 26u);
    EXPECT_EQ(LoadInto(*fresh, std::vector<uint8_t>(record.begin(), record.end() - 1)), 0u);
    EXPECT_EQ(fresh->m_dwMode, 26u);
}

}  // namespace
