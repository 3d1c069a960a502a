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
#include "tests/game/features/feature_panel_test.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

constexpr uint8_t kInk = 8;

class SensorPanelTest : public FeaturePanelTest {
protected:
    SensorPanelTest() : FeaturePanelTest({255, 255, 255, 0}) {}

    void SetUp() override
    {
        FeaturePanelTest::SetUp();
        engine->respond = [this](uint32_t code, ControlFunctionBlock* b) {
            if (!b) return;
            if (code == kCfGetEngineWindowDC && lendDc) b->handle = surface.dc();
            if (code == kCfOpenSpriteAnimation || code == kCfLoadWaveSound)
                b->handle = nextHandle++;
        };
        AddFuseBoxes();
        probe = AddProbeFr1(AddRainforestR1(50.0));
        plat::Srand(1);
        engine->calls.clear();
    }
    void OpenPanel()
    {
        probe->DisplayPage("UFR1PROBEO");
        engine->calls.clear();
    }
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

    g_World.PowerFail();
    engine->calls.clear();
    probe->DisplayPage("fr1probe");
    EXPECT_EQ(Named(kCfSetHotspotState, 0), (Names{"b_open"}));
    EXPECT_TRUE(Named(kCfSetImageVisibility, 1).empty());
}

TEST_F(SensorPanelTest, ThePanelPageTakesTheWindowAndGivesItBackOnClosing)
{
    probe->DisplayPage("ufr1probeo");
    EXPECT_EQ(probe->m_bOwnsWindow, 1);
    EXPECT_EQ(engine->Count(kCfShowGameObjects), 1u);
    EXPECT_EQ(engine->Count(kCfShowPageCursor), 1u);
    for (const auto& call : engine->calls) {
        if (call.code == kCfShowGameObjects || call.code == kCfShowPageCursor) {
            EXPECT_EQ(uint32_t{call.block.flag1}, 0u);
        }
    }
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
        EXPECT_EQ(surface.TopOfColumn(kInk, 214, 150, 237), 207 + 1);  // humidity 60
        EXPECT_EQ(surface.TopOfColumn(kInk, 298, 40, 108), 83 + 1);    // pressure 1000
        EXPECT_EQ(surface.TopOfColumn(kInk, 214, 40, 108), 58 + 1);    // pollution, at its maximum
        EXPECT_EQ(surface.TopOfColumn(kInk, 298, 180, 237), c.top + 1);
        bool scaled = false;
        for (const auto& call : engine->calls) {
            if (call.code == kCfDisplayImage)
                scaled |= std::string(call.block.image, strnlen(call.block.image, kCfNameSize)) ==
                          c.scale;
        }
        EXPECT_TRUE(scaled);
    }
}

TEST_F(SensorPanelTest, FarReadingsAreHeldAndDrawNothingOutOfPlace)
{
    OpenPanel();
    probe->m_dHumidityReading = 1e300;
    probe->m_dPressureReading = -1e300;
    probe->m_dLightReading = 1e300;
    probe->DisplayPanel(0);
    EXPECT_EQ(surface.TopOfColumn(kInk, 214, 0, 237), 0);
}

TEST_F(SensorPanelTest, AlarmAnimationsStartOnceAndStopWhenCleared)
{
    OpenPanel();
    probe->m_dwAlarms = kAlarmAirTempHigh | kAlarmOxygenLow;
    probe->DisplayPanel(0);
    probe->DisplayPanel(0);
    EXPECT_EQ(engine->Texts(kCfOpenSpriteAnimation),
              (Names{"anims\\sensor\\hot.tan", "anims\\sensor\\low.tan"}));
    probe->m_dwAlarms = 0;
    probe->DisplayPanel(0);
    EXPECT_EQ(engine->Count(kCfStopSpriteAnimation), 2u);

    // The engine's release frees the handle; anything else is not the probe's.
    uint32_t held = g_ahSensorAnim[0];
    ASSERT_NE(held, 0xFFFFFFFFu);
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
    EXPECT_EQ(surface.Pixels(), std::vector<uint8_t>(640 * 480, 0));
    EXPECT_EQ(engine->Texts(kCfOpenSpriteAnimation), (Names{"anims\\sensor\\pollute.tan"}));
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 1u);
}

TEST_F(SensorPanelTest, ThePanelChirpsWithOneDrawOfTheGenerator)
{
    OpenPanel();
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
    EXPECT_TRUE(engine->calls.empty());
}

}  // namespace
