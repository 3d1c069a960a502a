// The sensor probe on screen: its lights on the feature page, and its panel page drawn into a
// 640 x 480 surface the fake engine lends, with the warning animations and the chirp.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/core/engine_fx.h"
#include "game/simulation/sensor.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/random.h"
#include "platform/gfx/dc.h"
#include "tests/game/features/feature_panel_test.h"
#include "tests/game/features/lent_surface.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

// The surface value that both gauge lines and number text are looked for in; a pixel of another
// value counts as not drawn.
constexpr uint8_t kInk = 8;

class SensorPanelTest : public FeaturePanelTest {
protected:
    // Hands the base fixture its four values before SetUp fills in the world and the probe.
    SensorPanelTest() : FeaturePanelTest({255, 255, 255, 0}) {}

    void SetUp() override
    {
        FeaturePanelTest::SetUp();
        // Stands in for the engine: a window context or a new media handle is written into the
        // caller's block, and other codes leave the block as it came. lendDc is read at the time
        // of each call, so a test can withdraw the surface halfway.
        engine->respond = [this](uint32_t code, ControlFunctionBlock* b) {
            if (!b) return;
            if (code == kCfGetEngineWindowDC && lendDc) b->handle = surface.dc();
            // Sprites and sounds share one counter, so no two of them get the same handle and a
            // release can be matched to one slot.
            if (code == kCfOpenSpriteAnimation || code == kCfLoadWaveSound)
                b->handle = nextHandle++;
        };
        AddFuseBoxes();
        probe = AddProbeFr1(AddRainforestR1(50.0));
        // Seeded after the probe is built: its construction draws noise from the same generator,
        // and those draws would otherwise shift the chirps a test expects.
        plat::Srand(1);
        engine->calls.clear();
    }
    // Brings the panel page up and then forgets the calls this took, so that later counts hold
    // only what DisplayPanel asks for.
    void OpenPanel()
    {
        probe->DisplayPage("UFR1PROBEO");
        engine->calls.clear();
    }
    // Set to false, the context request is still recorded, but its handle stays as the caller left
    // it.
    bool lendDc = true;
    CSensor* probe = nullptr;
};

TEST_F(SensorPanelTest, TheFeaturePageShowsPowerAndAlarmOnlyWithPower)
{
    probe->m_dwAlarms = kAlarmPollution;
    probe->DisplayPage("fr1probe");
    EXPECT_EQ(probe->m_bOwnsWindow, 0);
    EXPECT_EQ(Named(kCfSetHotspotState, 1), (Names{"b_open"}));
    EXPECT_EQ(Named(kCfSetImageVisibility, 1), (Names{"sens_power", "sens_alarm"}));

    // The power goes first and the list is cleared after it, so the checks see only the calls made
    // by showing the page again.
    g_World.PowerFail();
    engine->calls.clear();
    probe->DisplayPage("fr1probe");
    EXPECT_EQ(Named(kCfSetHotspotState, 0), (Names{"b_open"}));
    EXPECT_TRUE(Named(kCfSetImageVisibility, 1).empty());
}

// The probe's page opens the panel with its "open" button: the page that button leads to is the
// one the probe draws its panel on.
TEST_F(SensorPanelTest, ThePanelPageTakesTheWindowAndGivesItBackOnClosing)
{
    PageControls controls;
    probe->DeclareControls(controls);
    const PageControl* open = FindControl(controls, "fr1probe", "b_open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->kind, ControlKind::kPageLink);
    probe->DisplayPage(open->target.c_str());
    EXPECT_EQ(probe->m_bOwnsWindow, 1);
    EXPECT_EQ(engine->Count(kCfShowGameObjects), 1u);
    EXPECT_EQ(engine->Count(kCfShowPageCursor), 1u);
    // Both calls must carry 0 in flag1; counting them alone would also accept a page that turned
    // the objects or the cursor on.
    for (const auto& call : engine->calls) {
        if (call.code == kCfShowGameObjects || call.code == kCfShowPageCursor) {
            EXPECT_EQ(uint32_t{call.block.flag1}, 0u);
        }
    }
    // Both globals are set by hand to the opposite of what closing should leave, so the 0 and the
    // 1 below can only come from ClosePage.
    g_EngineFX.m_wPaletteLockOwner = 5;  // what the panel's palette takes
    g_bDaylightRefreshPending = 0;
    probe->ClosePage();
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);
    EXPECT_EQ(g_bDaylightRefreshPending, 1u);
}

TEST_F(SensorPanelTest, GaugesRiseByTheirReadingsAndTheCarbonDioxideScaleFollowsItsRange)
{
    OpenPanel();
    probe->m_dHumidityReading = 60.0;
    probe->m_dPressureReading = 1000.0;
    probe->m_dPollutionReading = 35.0;
    // 0.05 stands 25 pixels high on the first scale. 0.1 already belongs to the second, where it
    // is 1 pixel high, so the boundary value goes to the upper range; 5.0 is 2 pixels high on the
    // third.
    struct Case {
        double co2;
        const char* scale;
        int32_t top;
    } cases[] = {
        {0.05, "CO2_01_t", 237 - 25}, {0.1, "CO2_02_t", 237 - 1}, {5.0, "CO2_03_t", 237 - 2}};
    // A line ends short of its tip: the topmost pixel lies one below it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        surface.Clear();
        engine->calls.clear();
        probe->m_dCO2Reading = c.co2;
        probe->DisplayPanel(0);
        // Two gauges share column 214 and two share column 298. The row range tells them apart:
        // the upper pair stands on row 108, the lower pair on row 237. Humidity 60 rises 30 pixels
        // from 237, hence 207.
        EXPECT_EQ(surface.TopOfColumn(kInk, 214, 150, 237), 207 + 1);  // humidity 60
        EXPECT_EQ(surface.TopOfColumn(kInk, 298, 40, 108), 83 + 1);    // pressure 1000
        EXPECT_EQ(surface.TopOfColumn(kInk, 214, 40, 108), 58 + 1);    // pollution, at its maximum
        EXPECT_EQ(surface.TopOfColumn(kInk, 298, 180, 237), c.top + 1);
        bool scaled = false;
        for (const auto& call : engine->calls) {
            // The image name may fill its field with no terminating zero, so its length is bounded
            // by the field. One matching image among all those drawn is enough.
            if (call.code == kCfDisplayImage)
                scaled |= std::string(call.block.image, strnlen(call.block.image, kCfNameSize)) ==
                          c.scale;
        }
        EXPECT_TRUE(scaled);
    }
}

// The temperature gauges stand on their stems 10 pixels above the foot, a pixel a degree,
// below it too; every number ends its whole part at its own anchor.
TEST_F(SensorPanelTest, TemperatureStemsAndNumberAnchors)
{
    OpenPanel();
    // Degrees are cut toward zero: 21.5 counts as 21, so the tip is at 98 - 21 = 77 and the top
    // pixel at 78. For -5 the tip is at 103, still above the foot at 108.
    const struct {
        double air, soil;
    } stems[] = {{21.5, 18.25}, {-5.0, 0.0}, {40.0, 3.0}};
    for (const auto& t : stems) {
        SCOPED_TRACE(t.air);
        surface.Clear();
        probe->m_dAirTempReading = t.air;
        probe->m_dSoilTempReading = t.soil;
        probe->DisplayPanel(0);
        // A line ends short of its tip: the topmost pixel lies one below it.
        EXPECT_EQ(surface.TopOfColumn(kInk, 398, 40, 108), 98 - static_cast<int>(t.air) + 1);
        EXPECT_EQ(surface.TopOfColumn(kInk, 545, 40, 108), 98 - static_cast<int>(t.soil) + 1);
    }

    probe->m_dAirTempReading = 21.5;
    probe->m_dSoilTempReading = 18.25;
    probe->m_dLightReading = 734.9;
    probe->m_dWindSpeedReading = 3.3;
    probe->m_dRainfall = 12.5;
    probe->m_dHumidityReading = 60.0;
    probe->m_dPressureReading = 1013.7;
    probe->m_dPollutionReading = 7.5;
    probe->m_dCO2Reading = 0.05;
    probe->m_dOxygenReading = 20.95;
    probe->m_dSoilWaterReading = 38.2;
    surface.Clear();
    probe->DisplayPanel(0);
    const std::vector<uint8_t> drawn = surface.Pixels();
    // x is where the whole part ends, not where the text starts. The decimals differ by gauge: two
    // for temperatures, one for wind and rain, three for carbon dioxide. Light and pressure are
    // cut, not rounded: 734.9 shows 734 and 1013.7 shows 1013. The last row is none of the
    // readings set above.
    const struct {
        int32_t x, y;
        const char* text;
        const char* whole;
    } numbers[] = {
        {379, 139, "21.50", "21"},  {510, 139, "18.25", "18"}, {88, 309, "734", "734"},
        {270, 309, "3.3", "3"},     {171, 309, "12.5", "12"},  {246, 164, "60.0", "60"},
        {300, 126, "1013", "1013"}, {211, 126, "7.5", "7"},    {314, 164, "0.050", "0"},
        {414, 164, "20.95", "20"},  {556, 164, "38.2", "38"},  {550, 288, "0", "0"},
    };
    const plat::DcHandle measure = plat::CreateMemoryDC();
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.text);
        plat::TextExtent whole{};
        ASSERT_TRUE(plat::GetTextExtentPoint(measure, n.whole, &whole));
        // The same text drawn alone, moved left by the width of its whole part: "12.5" at 171 has
        // its "12" end there and ".5" run on to the right.
        const std::vector<uint8_t> expected =
            LentSurface::TextAlone(plat::PaletteRgb(255, 255, 255), n.x - whole.cx, n.y, n.text);
        size_t inked = 0;
        for (int32_t y = n.y; y < n.y + 16; ++y) {
            for (int32_t x = n.x - 40; x < n.x + 30; ++x) {
                const size_t i = static_cast<size_t>(y) * 640 + static_cast<size_t>(x);
                // Only ink or no ink is compared, so the background under a number may have any
                // other value.
                ASSERT_EQ(drawn[i] == kInk, expected[i] == kInk) << x << "," << y;
                inked += drawn[i] == kInk;
            }
        }
        // Guards against a window that matches merely because both pictures are empty there.
        EXPECT_GT(inked, 5u);
    }
    plat::DeleteDC(measure);
}

TEST_F(SensorPanelTest, FarReadingsAreHeldAndDrawNothingOutOfPlace)
{
    OpenPanel();
    probe->m_dHumidityReading = 1e300;
    probe->m_dPressureReading = -1e300;
    probe->m_dLightReading = 1e300;
    probe->DisplayPanel(0);
    // 1e300 does not fit an integer, so the reading has to be bounded before it becomes a row. The
    // line then runs out through the top edge and inks row 0.
    EXPECT_EQ(surface.TopOfColumn(kInk, 214, 0, 237), 0);
}

TEST_F(SensorPanelTest, AlarmAnimationsStartOnceAndStopWhenCleared)
{
    OpenPanel();
    probe->m_dwAlarms = kAlarmAirTempHigh | kAlarmOxygenLow;
    // Drawn twice with the same alarms: the second pass must find the animations already open and
    // not ask for them again.
    probe->DisplayPanel(0);
    probe->DisplayPanel(0);
    EXPECT_EQ(engine->Texts(kCfOpenSpriteAnimation),
              (Names{"anims\\sensor\\hot.tan", "anims\\sensor\\low.tan"}));
    probe->m_dwAlarms = 0;
    probe->DisplayPanel(0);
    EXPECT_EQ(engine->Count(kCfStopSpriteAnimation), 2u);

    // The engine's release frees the handle; anything else is not the probe's.
    uint32_t held = g_ahSensorAnim[0];
    // Stopping only asks the engine; the slot keeps its handle until the release arrives.
    // 0xFFFFFFFF marks a free slot.
    ASSERT_NE(held, 0xFFFFFFFFu);
    // Three cases: the right handle with code 1 is refused, an unknown handle with code 2 is
    // refused, and only the right handle with code 2 frees the slot.
    EXPECT_EQ(probe->OnMediaReleased(held, 1), 0u);
    EXPECT_EQ(probe->OnMediaReleased(held + 100, 2), 0u);
    EXPECT_EQ(probe->OnMediaReleased(held, 2), 1u);
    EXPECT_EQ(g_ahSensorAnim[0], 0xFFFFFFFFu);
}

TEST_F(SensorPanelTest, WithoutAContextOnlyTheGaugesAndNumbersAreSkipped)
{
    OpenPanel();
    lendDc = false;
    probe->m_dwAlarms = kAlarmPollution;
    probe->DisplayPanel(0);
    // Every pixel is still 0, while the animation and the chirp go through engine calls that need
    // no context.
    EXPECT_EQ(surface.Pixels(), std::vector<uint8_t>(640 * 480, 0));
    EXPECT_EQ(engine->Texts(kCfOpenSpriteAnimation), (Names{"anims\\sensor\\pollute.tan"}));
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 1u);
}

TEST_F(SensorPanelTest, ThePanelChirpsWithOneDrawOfTheGenerator)
{
    OpenPanel();
    // Four passes give three sounds, so one pass stays silent. The order holds only for seed 1 and
    // one draw a pass; a further draw in DisplayPanel would change it.
    for (int i = 0; i < 4; ++i) probe->DisplayPanel(0);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (Names{"sounds\\features\\sensblp1.wav", "sounds\\features\\sensblp3.wav",
                     "sounds\\features\\sensblp1.wav"}));
}

TEST_F(SensorPanelTest, AnUnpoweredPanelDrawsNothing)
{
    OpenPanel();
    g_World.PowerFail();
    engine->calls.clear();
    probe->DisplayPanel(0);
    // Not even the window context is asked for, and no chirp is loaded.
    EXPECT_TRUE(engine->calls.empty());
}

}  // namespace
