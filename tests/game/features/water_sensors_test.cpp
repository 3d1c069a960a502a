// The tank sensors and the ocean sensor: readings of the watched tank or ocean, alarm bands and
// the alarm sound, the ocean panel drawn into a 640 x 480 surface the fake engine lends, its
// alarm animations, and the saved records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/core/utilities.h"
#include "game/features/water_sensors.h"
#include "game/simulation/ocean.h"
#include "game/simulation/water_tank.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "interface/feature_parameters.h"
#include "platform/base/random.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/surface.h"
#include "tests/game/features/lent_surface.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

// Feeds tank and ocean values to the two sensors and checks what they report, sound, draw and
// save. A test sets the watched object's fields and calls Update, which takes the readings, adds
// noise and sets the alarm bits; GetParameter, DisplayPanel and Save then work from those stored
// results, so a changed ocean shows only after another Update. The fixture's fake engine answers
// requests for a drawing context and for media handles, and records each call. The random
// generator is shared too, so tests that compare draws seed it again.
constexpr uint8_t kInk = 7;
// Both the circuit given to the ocean sensors and the bit that the power test clears in the
// ocean's fuse box.
constexpr uint32_t kOceanCircuit = 0x4000000;

// The world's condenser and ocean rows, their boxes, and a fake engine that lends a 640 x 480
// surface and hands out media handles from 1 on.
class WaterSensorTest : public GameTest {
protected:
    // The engine's answers are installed first. The call list is cleared last, so that tests see
    // only the calls they cause.
    void SetUp() override
    {
        GameTest::SetUp();
        // The answer is written into the caller's control block, and a call without a block gets
        // none. Animations and sounds draw on one counter, so no two of them share a handle and a
        // released handle can be matched to a single animation.
        engine->respond = [this](uint32_t code, ControlFunctionBlock* b) {
            if (!b) return;
            if (code == kCfGetEngineWindowDC) b->handle = surface.dc();
            if (code == kCfOpenSpriteAnimation || code == kCfLoadWaveSound)
                b->handle = nextHandle++;
        };
        // Uses the world's own RFCOND if there is one, since a second tank of the same name would
        // make lookups by name ambiguous.
        rfcond = g_World.FindWaterTank("RFCOND");
        if (!rfcond) rfcond = AddTankRow("RFCOND", 1, 30.0, 0.7);
        ocean = AddOceanO1();
        AddFuseBoxes();
        // The tests find out when an alarm sound starts or stops through this object's entries in
        // the journal.
        g_World.AddLocalFX(alarmSounds = new RecordingLocalFX("alarms", 0));
        plat::Srand(1);
        engine->calls.clear();
    }
    // Sets the ocean's raw values in one go. Algae is the opposite of the clarity the sensor
    // reports, and water is a volume, not a percentage.
    void OceanAt(double temp, double pH, double salinity, double algae, double oxygen, double water)
    {
        ocean->m_dTemp = temp;
        ocean->m_dPH = pH;
        ocean->m_dSalinity = salinity;
        ocean->m_dAlgae = algae;
        ocean->m_dOxygen = oxygen;
        ocean->m_dWaterVol = water;
    }

    // The topmost ink pixel of column x from y `from` to the base, -1 for none.
    int32_t TopOfColumn(int32_t x, int32_t from, int32_t base) const
    {
        // Taken once before the loop, so the whole search runs over one copy of the picture.
        const std::vector<uint8_t> p = surface.Pixels();
        for (int32_t y = from; y <= base; ++y)
            if (p[y * 640 + x] == kInk) return y;
        return -1;
    }
    std::vector<std::string> Anims() const { return engine->Texts(kCfOpenSpriteAnimation); }
    // The image names of the calls with this code.
    std::vector<std::string> Images(uint32_t code) const
    {
        std::vector<std::string> out;
        // The name field may be filled to its last character with no terminating zero, so the
        // length is capped at 12.
        for (const auto& call : engine->calls)
            if (call.code == code)
                out.emplace_back(call.block.image, strnlen(call.block.image, 12));
        return out;
    }

    // The surface's ink is entry 7 with the panel's colour 165, 132, 41, so drawn pixels can be
    // found by their index.
    LentSurface surface{kInk, {165, 132, 41, 0}};
    uint32_t nextHandle = 1;
    CWaterTank* rfcond = nullptr;
    COcean* ocean = nullptr;
    RecordingLocalFX* alarmSounds = nullptr;
};

TEST_F(WaterSensorTest, ATankSensorReadsItsTankAndAnswersTheConsole)
{
    CTankSensor sensor("fbr3cond", 0, 0x1000000, rfcond, 2505);
    EXPECT_EQ(sensor.m_dwFlags, 0x1u);
    EXPECT_EQ(sensor.m_wId, 2505u);
    EXPECT_EQ(sensor.GetSize(), 152u);
    // The sensor holds no reading before its first Update. Purity turns from the fraction 0.7 into
    // 70, and the errors are zero here, so the readings match the tank exactly.
    sensor.Update(30000);
    EXPECT_EQ(sensor.m_dwTimeLastUpdate, 30000u);
    EXPECT_DOUBLE_EQ(sensor.m_dTempReading, 26.0);
    EXPECT_DOUBLE_EQ(sensor.m_dPurityReading, 70.0);
    EXPECT_DOUBLE_EQ(sensor.m_dWaterLevelReading, 30.0);

    const struct {
        uint32_t id;
        double value;
    } rows[] = {{FEATURE_WATER_TEMPERATURE, 26.0},
                {FEATURE_WATER_LEVEL, 30.0},
                {FEATURE_WATER_PURITY, 70.0},
                {FEATURE_PARAMETER_45_CAPACITY, 1.0}};
    for (const auto& row : rows) {
        double value = -1.0;
        EXPECT_EQ(sensor.GetParameter(row.id, nullptr, &value), 1u) << row.id;
        EXPECT_DOUBLE_EQ(value, row.value) << row.id;
    }
    // Written straight into the field, so this checks that the console gets the stored bits as
    // they are and that they aren't worked out again.
    sensor.m_dwAlarms = 0x20000;
    uint32_t alarms = 0;
    EXPECT_EQ(sensor.GetParameter(FEATURE_ALARMS, &alarms, nullptr), 1u);
    EXPECT_EQ(alarms, 0x20000u);
    uint32_t on = 9;
    EXPECT_EQ(sensor.GetParameter(FEATURE_ON, &on, nullptr), 1u);
    EXPECT_EQ(on, 0u);

    // Clamped to 0..100 where the readings are percentages.
    rfcond->m_dPurity = 1.5;
    // Values a tank shouldn't hold: a purity of 1.5 would read 150 and a volume of -0.2 would read
    // -20. They are cut to 100 and 0.
    rfcond->m_dWaterVol = -0.2;
    sensor.Update(30001);
    EXPECT_DOUBLE_EQ(sensor.m_dPurityReading, 100.0);
    EXPECT_DOUBLE_EQ(sensor.m_dWaterLevelReading, 0.0);
}

TEST_F(WaterSensorTest, TheTankAlarmBandsSwitchTheAlarmSoundOnTheirEdges)
{
    CTankSensor sensor("fbr3cond", 0, 0x1000000, rfcond, 2505);
    // One sensor goes through the rows in order, so each row's sound depends on the row before.
    // 10.0 and 30.0 are still quiet. Going from 5.0 to 30.01 swaps the low bit for the high one
    // without a new start, because the sound follows whether there is any alarm, not which one.
    const struct {
        double temp;
        uint32_t alarms;
        std::vector<std::string> sounds;
    } rows[] = {
        {10.0, 0, {}},      {30.0, 0, {}},        {9.99, 0x20000, {"alarms StartById(2505)"}},
        {5.0, 0x20000, {}}, {30.01, 0x10000, {}}, {20.0, 0, {"alarms StopById(2505)"}},
    };
    for (const auto& row : rows) {
        g_journal.clear();
        rfcond->m_dTemp = row.temp;
        sensor.Update(30000);
        EXPECT_EQ(sensor.m_dwAlarms, row.alarms) << row.temp;
        EXPECT_EQ(JournalOf("alarms"), row.sounds) << row.temp;
    }
}

TEST_F(WaterSensorTest, NoiseIsOneDrawAReadingInTableOrderAndNothingWatchedOnlyStoresTheTime)
{
    CTankSensor sensor("fbr3cond", 0, 0x1000000, rfcond, 2505);
    // Three different errors, so that a swapped order of draws would give different readings and
    // fail.
    sensor.m_dTempError = 1.0;
    sensor.m_dPurityError = 2.0;
    sensor.m_dWaterLevelError = 3.0;
    plat::Srand(7);
    // The expected readings are made with the same seed and the same function, in the order
    // temperature, purity, level. The draw after them is kept as well: if Update took one more or
    // one fewer, the next number would differ.
    const double temp = 26.0 + RandomPlusMinus(1.0);
    const double purity = 70.0 + RandomPlusMinus(2.0);
    const double level = 30.0 + RandomPlusMinus(3.0);
    const int after = plat::Rand();
    plat::Srand(7);
    sensor.Update(30000);
    EXPECT_DOUBLE_EQ(sensor.m_dTempReading, temp);
    EXPECT_DOUBLE_EQ(sensor.m_dPurityReading, purity);
    EXPECT_DOUBLE_EQ(sensor.m_dWaterLevelReading, level);
    EXPECT_EQ(plat::Rand(), after);

    // Errors of 0.0 still draw once a reading: six for the ocean.
    COceanSensor probe("fuwprobe", 0, kOceanCircuit, "ocean.sen");
    plat::Srand(7);
    // Throws six draws away to learn the seventh, which must come next after the probe's update.
    // If a sensor skipped the draw when its error is zero, later random results would shift as
    // soon as an error was set.
    for (int i = 0; i < 6; ++i) plat::Rand();
    const int seventh = plat::Rand();
    plat::Srand(7);
    probe.Update(30000);
    EXPECT_EQ(plat::Rand(), seventh);

    CTankSensor blind("fbr3cond", 0, 0x1000000, nullptr, 2505);
    // These values mark the sensor. 12.5 lies within the quiet band of 10 to 30, so a sensor that
    // judged its alarms anew would drop the bit and stop the sound, and both checks below would
    // show it.
    blind.m_dTempReading = 12.5;
    blind.m_dwAlarms = 0x10000;
    double capacity = 0.0;
    EXPECT_EQ(blind.GetParameter(FEATURE_PARAMETER_45_CAPACITY, nullptr, &capacity), 0u);
    // Leaves the ocean sensor with nothing to watch, like the tank sensor given null.
    g_World.m_pOcean = nullptr;
    COceanSensor dry("fuwprobe", 0, kOceanCircuit, "ocean.sen");
    dry.m_dTempReading = 12.5;
    plat::Srand(7);
    const int first = plat::Rand();
    plat::Srand(7);
    g_journal.clear();
    blind.Update(40000);
    dry.Update(40000);
    // The generator still stands at its first number after both updates, so a sensor with nothing
    // to watch draws nothing.
    EXPECT_EQ(plat::Rand(), first);
    EXPECT_EQ(blind.m_dwTimeLastUpdate, 40000u);
    EXPECT_EQ(dry.m_dwTimeLastUpdate, 40000u);
    EXPECT_EQ(blind.m_dTempReading, 12.5);
    EXPECT_EQ(blind.m_dwAlarms, 0x10000u);
    EXPECT_EQ(dry.m_dTempReading, 12.5);
    EXPECT_TRUE(g_journal.empty());
}

TEST_F(WaterSensorTest, TheOceanSensorReadsTheOceanAndRaisesItsAlarms)
{
    COceanSensor sensor("fuwprobe", 0, kOceanCircuit, "ocean.sen");
    EXPECT_EQ(sensor.m_dwFlags, 0x3u);
    EXPECT_EQ(sensor.m_wId, 2046u);
    EXPECT_EQ(sensor.GetSize(), 208u);
    EXPECT_STREQ(sensor.m_szPanelFile, "ocean.sen");

    // All values lie in their quiet bands. Clarity is 100 less the algae of 10, and the level is
    // 11.5 of a capacity of 12, which is 95.83 percent.
    OceanAt(25.0, 8.5, 3.7, 10.0, 4.3, 11.5);
    sensor.Update(30000);
    const struct {
        uint32_t id;
        double value;
    } rows[] = {{FEATURE_WATER_TEMPERATURE, 25.0},
                {FEATURE_PH, 8.5},
                {FEATURE_WATER_SALINITY, 3.7},
                {FEATURE_WATER_CLARITY, 90.0},
                {FEATURE_OXYGEN, 4.3},
                {FEATURE_WATER_LEVEL, 95.833333333333343}};
    for (const auto& row : rows) {
        double value = -1.0;
        EXPECT_EQ(sensor.GetParameter(row.id, nullptr, &value), 1u) << row.id;
        EXPECT_NEAR(value, row.value, 1e-9) << row.id;
    }
    EXPECT_EQ(sensor.m_dwAlarms, 0u);

    // The rows walk round the limits: quiet are 23.0 to 26.0 degrees, pH 8.3 to 8.6, salinity 3.5
    // to 4.2, clarity from 30, oxygen from 3.5 and water from 80 to 99 percent. The first row
    // breaks five of them and sets five bits. Rows two and three change the bits without a new
    // start of the sound; it stops only when none is left.
    const struct {
        double temp, pH, salinity, algae, oxygen, water;
        uint32_t alarms;
        std::vector<std::string> sounds;
    } bands[] = {
        {27.0, 8.2, 4.5, 80.0, 3.0, 95.0, 0xD0820, {"alarms StartById(2046)"}},
        {22.9, 8.7, 3.4, 10.0, 3.5, 95.0, 0x120010, {}},
        {26.0, 8.6, 4.2, 70.0, 4.3, 100.0, 0x200000, {}},
        {23.0, 8.3, 3.5, 70.0, 4.3, 99.0, 0, {"alarms StopById(2046)"}},
        {25.0, 8.5, 3.7, 10.0, 4.3, 79.9, 0x400000, {"alarms StartById(2046)"}},
        {25.0, 8.5, 3.7, 10.0, 4.3, 80.0, 0, {"alarms StopById(2046)"}},
    };
    // Water in percent of the capacity.
    ocean->m_dVolume = 100.0;
    for (const auto& row : bands) {
        g_journal.clear();
        OceanAt(row.temp, row.pH, row.salinity, row.algae, row.oxygen, row.water);
        sensor.Update(30000);
        EXPECT_EQ(sensor.m_dwAlarms, row.alarms) << row.temp;
        EXPECT_EQ(JournalOf("alarms"), row.sounds) << row.temp;
    }
    uint32_t alarms = 9;
    EXPECT_EQ(sensor.GetParameter(FEATURE_ALARMS, &alarms, nullptr), 1u);
    EXPECT_EQ(alarms, 0u);
}

TEST_F(WaterSensorTest, ThePanelDrawsSixGaugesWithTheirNumbersEndingAtTheirX)
{
    COceanSensor sensor("fuwprobe", 0, kOceanCircuit, "ocean.sen");
    OceanAt(25.0, 8.5, 3.7, 10.0, 4.3, 11.5);
    sensor.Update(30000);
    // Update's own calls are dropped, so the list holds only what drawing the panel does.
    engine->calls.clear();
    sensor.DisplayPanel(1);

    EXPECT_EQ(Images(kCfDisplayImage), std::vector<std::string>{"background"});
    for (const auto& call : engine->calls) {
        if (call.code == kCfDisplayImage) {
            EXPECT_EQ(uint32_t{call.block.width}, 0xFFFFFFFFu);
        }
    }
    // The borrowed drawing context must be handed back exactly once, since the engine owns it.
    ASSERT_EQ(engine->Count(kCfReleaseEngineWindowDC), 1u);
    for (const auto& call : engine->calls) {
        if (call.code == kCfReleaseEngineWindowDC) {
            EXPECT_EQ(uint32_t{call.block.flag1}, 1u);
        }
    }
    // Lines end where they are drawn to, the 1-pixel one a pixel short of it.
    const struct {
        int32_t x, from, base, top;
    } gauges[] = {{208, 0, 191, 157},   {297, 0, 191, 146},   {382, 0, 191, 173},
                  {211, 200, 284, 237}, {297, 200, 284, 241}, {382, 200, 284, 257}};
    for (const auto& g : gauges) EXPECT_EQ(TopOfColumn(g.x, g.from, g.base), g.top) << g.x;

    // The same picture drawn by hand: lines, then each number's right edge at its x.
    auto reference = plat::Surface::Create(640, 480);
    // The reference goes through the same drawing functions on a surface of its own, so the
    // comparison covers each pixel, including any stray mark outside the gauges.
    const plat::DcHandle ref = plat::CreateSurfaceDC(reference.get());
    plat::SetTextColor(ref, plat::PaletteRgb(165, 132, 41));
    // Without a transparent background each number would paint a box around itself, over the foot
    // of its gauge's line.
    plat::SetBkMode(ref, plat::kTransparent);
    const struct {
        int32_t x, base, top, pen;
        const char* text;
        int32_t right, y;
    } rows[] = {{208, 191, 156, 1, "25.0", 250, 190}, {297, 191, 146, 3, "90.0", 337, 190},
                {382, 191, 173, 3, "3.70", 421, 190}, {211, 284, 237, 3, "95.8", 250, 283},
                {297, 284, 241, 3, "4.30", 336, 283}, {382, 284, 257, 3, "8.50", 420, 283}};
    for (const auto& row : rows) {
        const plat::GdiObject pen =
            plat::CreatePen(plat::kPsSolid, row.pen, plat::PaletteRgb(165, 132, 41));
        // The old pen is kept and selected again before the new one is deleted, because a drawing
        // object must not be deleted while a context still uses it.
        const plat::GdiObject old = plat::SelectObject(ref, pen);
        plat::MoveToEx(ref, row.x, row.base);
        plat::LineTo(ref, row.x, row.top);
        plat::SelectObject(ref, old);
        plat::DeleteObject(pen);
        plat::TextExtent extent;
        // The width of the text is needed to align it to the right: it starts at the given x less
        // its own width, so numbers of different widths end at the same place.
        ASSERT_TRUE(plat::GetTextExtentPoint(ref, row.text, &extent));
        plat::TextOut(ref, row.right - extent.cx, row.y, row.text);
    }
    plat::DeleteDC(ref);
    const std::vector<uint8_t> drawn = surface.Pixels();
    EXPECT_EQ(drawn, LentSurface::PixelsOf(*reference));
    // The numbers are really there: "25.0" inks the place left of x 250.
    int inked = 0;
    // Two empty pictures would also compare equal, so this counts the ink in the 25 by 20 pixels
    // where the first number ends.
    for (int32_t y = 190; y < 210; ++y)
        for (int32_t x = 225; x < 250; ++x) inked += drawn[y * 640 + x] == kInk;
    EXPECT_GT(inked, 20);
}

TEST_F(WaterSensorTest, AlarmAnimationsPlayOnceAndReplayOnlyAfterTheirRelease)
{
    COceanSensor sensor("fuwprobe", 0, kOceanCircuit, "ocean.sen");
    // 27.0 is above the upper limit of 26.0 and the other values are quiet, so exactly one
    // animation is expected.
    OceanAt(27.0, 8.5, 3.7, 10.0, 4.3, 11.5);
    sensor.Update(30000);
    sensor.DisplayPanel(0);
    ASSERT_EQ(Anims(), std::vector<std::string>{"anims\\osensor\\hot.tan"});
    for (const auto& call : engine->calls) {
        if (call.code != kCfOpenSpriteAnimation) continue;
        EXPECT_EQ(int32_t{call.block.x}, 229);
        EXPECT_EQ(int32_t{call.block.y}, 143);
        EXPECT_EQ(uint32_t{call.block.value}, 100u);  // frame delay
        EXPECT_EQ(uint32_t{call.block.flag2}, 1u);    // looped
    }
    // The handles are kept in a global table with one slot for each alarm, not in the sensor. All
    // ones marks an empty slot, and slot 0 is the hot alarm's.
    const uint32_t hot = g_ahOceanAlarmAnim[0];
    EXPECT_NE(hot, 0xFFFFFFFFu);

    engine->calls.clear();
    // The alarm is still on and its slot is filled, so drawing the panel again must not open a
    // second copy.
    sensor.DisplayPanel(0);
    EXPECT_TRUE(Anims().empty());

    // Cleared: stopped, but the handle is held until the engine releases it.
    OceanAt(25.0, 8.5, 3.7, 10.0, 4.3, 11.5);
    sensor.Update(30001);
    sensor.DisplayPanel(0);
    EXPECT_EQ(engine->Count(kCfStopSpriteAnimation), 1u);
    // The alarm comes back while the stopped animation's handle is still held. Nothing is opened,
    // and nothing is stopped a second time either, so the panel waits for the release.
    OceanAt(27.0, 8.5, 3.7, 10.0, 4.3, 11.5);
    sensor.Update(30002);
    engine->calls.clear();
    sensor.DisplayPanel(0);
    EXPECT_TRUE(Anims().empty());
    EXPECT_EQ(engine->Count(kCfStopSpriteAnimation), 0u);

    // A release counts only with 2 as its second argument and with a handle the table holds. Only
    // then is the slot emptied and 1 returned.
    EXPECT_EQ(sensor.OnMediaReleased(hot, 4), 0u);
    EXPECT_EQ(sensor.OnMediaReleased(hot + 100, 2), 0u);
    EXPECT_EQ(sensor.OnMediaReleased(hot, 2), 1u);
    EXPECT_EQ(g_ahOceanAlarmAnim[0], 0xFFFFFFFFu);
    // All ones is what the empty slots contain, so without a check of its own this value would
    // match one of them and be taken for a real release.
    EXPECT_EQ(sensor.OnMediaReleased(0xFFFFFFFF, 2), 0u);
    // The slot is free and the alarm is still on from the update at 30002, so the animation opens
    // again without another Update.
    sensor.DisplayPanel(0);
    EXPECT_EQ(Anims(), std::vector<std::string>{"anims\\osensor\\hot.tan"});

    // A refused animation leaves its handle all ones, so the next panel tries again.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) {
        return code == kCfOpenSpriteAnimation ? uint32_t{kCfResultFailed} : 0u;
    };
    // Set directly, without an Update, to bring up an alarm whose animation hasn't been opened
    // yet. Its handle belongs in slot 10.
    sensor.m_dwAlarms = kOceanAlarmAcid;
    sensor.DisplayPanel(0);
    EXPECT_EQ(g_ahOceanAlarmAnim[10], 0xFFFFFFFFu);
}

TEST_F(WaterSensorTest, WithoutPowerOrAContextThePanelLeavesThingsAsTheyWere)
{
    COceanSensor sensor("fuwprobe", 0, kOceanCircuit, "ocean.sen");
    sensor.m_dwAlarms = kOceanAlarmHot;
    // Takes the sensor's circuit out of the fuse box. The hot alarm stays set, so the empty call
    // list shows that power is checked before anything is drawn or any animation opened.
    g_World.m_apFuseBox[kFuseBoxOcean]->m_dwPowerMask &= ~kOceanCircuit;
    sensor.DisplayPanel(1);
    EXPECT_TRUE(engine->calls.empty());
    engine->calls.clear();
    sensor.DisplayPage("FUWPROBE");
    EXPECT_EQ(engine->Count(kCfSetImageVisibility), 0u);
    // With the circuit back, the same page call shows the background, so the silence before was
    // due to the power alone.
    g_World.m_apFuseBox[kFuseBoxOcean]->m_dwPowerMask |= kOceanCircuit;

    engine->calls.clear();
    sensor.DisplayPage("FUWPROBE");
    EXPECT_EQ(Images(kCfSetImageVisibility), std::vector<std::string>{"background"});

    // Makes only the request for the drawing context fail. The panel must then release nothing,
    // since it holds no context, and must open no animation although the hot alarm is still set.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) {
        return code == kCfGetEngineWindowDC ? uint32_t{kCfResultFailed} : 0u;
    };
    engine->calls.clear();
    sensor.DisplayPanel(1);
    EXPECT_EQ(engine->Count(kCfReleaseEngineWindowDC), 0u);
    EXPECT_TRUE(Anims().empty());
    EXPECT_EQ(surface.Pixels(), std::vector<uint8_t>(640 * 480, 0));
}

TEST_F(WaterSensorTest, RecordsFollowTheBaseByteForByteAndRefuseBadOnesWhole)
{
    CTankSensor tank("fbr3cond", 0, 0x1000000, rfcond, 2505);
    // An error other than zero makes its place in the record visible. It can't disturb the
    // expected alarm bits, because 26.0 give or take 0.5 stays well within 10 to 30.
    tank.m_dTempError = 0.5;
    tank.Update(30000);
    COceanSensor probe("fuwprobe", 0, kOceanCircuit, "ocean.sen");
    probe.m_dOxygenError = 0.25;
    OceanAt(27.0, 8.2, 4.5, 80.0, 3.0, 11.5);
    probe.Update(30000);

    // After 40 bytes come the alarm bits, then the readings as doubles, then an error for each in
    // the same order. That gives 44 + 6 * 8 = 92 bytes for the tank sensor and 44 + 12 * 8 = 140
    // for the ocean's. The oxygen error stands at index 10, six places after the oxygen reading.
    const struct {
        CFeature* saved;
        size_t size;
        std::vector<double> doubles;
        uint32_t alarms;
    } rows[] = {
        {&tank, 92, {tank.m_dTempReading, 70.0, 30.0, 0.5, 0.0, 0.0}, 0},
        {&probe,
         140,
         {probe.m_dTempReading, probe.m_dPHReading, 4.5, 20.0, probe.m_dOxygenReading,
          probe.m_dWaterLevelReading, 0.0, 0.0, 0.0, 0.0, 0.25, 0.0},
         probe.m_dwAlarms},
    };
    for (const auto& row : rows) {
        plat::ByteWriter out;
        EXPECT_EQ(row.saved->Save(out), 1u);
        const std::vector<uint8_t> bytes = out.Bytes();
        ASSERT_EQ(bytes.size(), row.size);
        uint32_t alarms = 0;
        std::memcpy(&alarms, bytes.data() + 40, 4);
        EXPECT_EQ(alarms, row.alarms);
        for (size_t i = 0; i < row.doubles.size(); ++i) {
            double v = 0.0;
            // Copied and not read through a pointer, because the doubles start at byte 44, which
            // is no multiple of 8.
            std::memcpy(&v, bytes.data() + 44 + 8 * i, 8);
            EXPECT_DOUBLE_EQ(v, row.doubles[i]) << row.size << " " << i;
        }

        const bool isTank = row.saved == &tank;
        // Loading goes into a new sensor of the same kind. Saving that one again and comparing all
        // bytes covers the first 40 too, which the checks above don't look at.
        std::unique_ptr<CFeature> fresh;
        if (isTank)
            fresh = std::make_unique<CTankSensor>("fbr3cond", 0, 0x1000000, rfcond, 2505);
        else
            fresh = std::make_unique<COceanSensor>("fuwprobe", 0, kOceanCircuit, "ocean.sen");
        plat::ByteReader in(bytes.data(), bytes.size());
        EXPECT_EQ(fresh->Load(in), 1u);
        plat::ByteWriter again;
        fresh->Save(again);
        EXPECT_EQ(again.Bytes(), bytes);

        // Short, or a NaN in the last double: refused and nothing changed.
        std::vector<uint8_t> nan = bytes;
        const double q = std::numeric_limits<double>::quiet_NaN();
        // The NaN goes into the last double, after all the valid fields. A loader that stored each
        // value as it read it would by then have changed the sensor, so everything must be checked
        // before anything is kept.
        std::memcpy(nan.data() + row.size - 8, &q, 8);
        for (const std::vector<uint8_t>& bad :
             {std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), nan}) {
            // A new sensor for each bad record, so that one failed load can't hide what the next
            // one does. Its saved bytes before and after are compared, which covers each saved
            // field at once.
            std::unique_ptr<CFeature> untouched;
            if (isTank)
                untouched = std::make_unique<CTankSensor>("fbr3cond", 0, 0x1000000, rfcond, 2505);
            else
                untouched =
                    std::make_unique<COceanSensor>("fuwprobe", 0, kOceanCircuit, "ocean.sen");
            plat::ByteWriter before;
            untouched->Save(before);
            plat::ByteReader r(bad.data(), bad.size());
            EXPECT_EQ(untouched->Load(r), 0u);
            plat::ByteWriter after;
            untouched->Save(after);
            EXPECT_EQ(after.Bytes(), before.Bytes());
        }
    }
}

}  // namespace
