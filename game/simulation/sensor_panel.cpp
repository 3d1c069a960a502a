// A sensor probe on screen: its power and alarm lights on the site's feature page, and its
// own panel page with the readings as gauges and numbers, the warning animations and a chirp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/utilities.h"
#include "game/simulation/sensor.h"
#include "game/world/panel_readout.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"

uint32_t g_ahSensorAnim[kSensorAnimCount] = {
    0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
    0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
    0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kNoHandle = 0xFFFFFFFF;
constexpr uint32_t kMediaAnimation = 2;
constexpr uint16_t kSensorPaletteLock = 5;
constexpr uint32_t kAlarmAnimDelay = 100;
constexpr plat::ColorRef kPanelWhite = plat::PaletteRgb(255, 255, 255);
// Chirps 1 to 3 of a draw from 1 to 6: about three drawings in five.
constexpr double kChirpLow = 1.0;
constexpr double kChirpHigh = 6.0;
constexpr int kChirpKinds = 4;

struct AlarmAnim {
    uint32_t bit;
    const char* path;
    int32_t x, y;
};
constexpr AlarmAnim kAlarmAnims[] = {
    {kAlarmAirTempHigh, "anims\\sensor\\hot.tan", 424, 53},
    {kAlarmAirTempLow, "anims\\sensor\\cold.tan", 421, 96},
    {kAlarmHumidityHigh, "anims\\sensor\\high.tan", 240, 188},
    {kAlarmHumidityLow, "anims\\sensor\\low.tan", 241, 234},
    {kAlarmPressureHigh, "anims\\sensor\\high.tan", 323, 60},
    {kAlarmPressureLow, "anims\\sensor\\low.tan", 325, 102},
    {kAlarmPollution, "anims\\sensor\\pollute.tan", 245, 61},
    {kAlarmCO2High, "anims\\sensor\\high.tan", 336, 186},
    {kAlarmOxygenLow, "anims\\sensor\\low.tan", 427, 217},
    {kAlarmSoilWaterHigh, "anims\\sensor\\high.tan", 572, 189},
    {kAlarmSoilWaterLow, "anims\\sensor\\low.tan", 574, 231},
    {kAlarmSoilTempHigh, "anims\\sensor\\hot.tan", 571, 53},
    {kAlarmSoilTempLow, "anims\\sensor\\cold.tan", 568, 96},
};
static_assert(std::size(kAlarmAnims) <= kSensorAnimCount);

double Min(double a, double b)
{
    return a < b ? a : b;
}

// The carbon dioxide scale: its images' stem and the gauge's pixels per unit.
struct CO2Scale {
    const char* stem;
    double factor;
};
constexpr CO2Scale kCO2Scales[] = {{"CO2_01", 500.0}, {"CO2_02", 10.0}, {"CO2_03", 0.5}};
CO2Scale CO2ScaleOf(double reading)
{
    if (reading < 0.1) return kCO2Scales[0];
    if (reading < 5.0) return kCO2Scales[1];
    return kCO2Scales[2];
}

// The panel's pictures, painted in this order before its gauges and numbers; the first is the
// panel's face, under every gauge and number.
constexpr const char* kPanelImages[] = {"background", "name",      "number",    "reddot",
                                        "rh_levels",  "sw_levels", "at_levels", "st_levels"};

// A whole number's text ("%d" of the whole part), held to the int range.
void WholeEndingAt(CPanelReadout& panel, int32_t x, int32_t y, double value)
{
    const double held = std::isnan(value) ? 0.0 : std::clamp(value, -2.0e9, 2.0e9);
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(held));
    panel.TextEndingAt(x, y, text);
}

}  // namespace

void CSensor::DisplayPage(const char* page)
{
    ShowGameObjects(0, 0);
    size_t n = page ? std::strlen(page) : 0;
    if (n && plat::AsciiToUpper(page[n - 1]) == 'O') {
        g_EngineFX.HidePageCursor();
        g_EngineFX.ClearWindow();
        g_Self.ClearTextWindow();
        g_EngineFX.LoadPalette("palettes\\sensor\\sensor.pal", nullptr, 0, 1, kSensorPaletteLock,
                               0);
        m_bOwnsWindow = 1;
        return;
    }
    m_bOwnsWindow = 0;
    DisplayPanel(0);
    ShowMessage(0);
}

void CSensor::ClosePage()
{
    if (!m_bOwnsWindow) return;
    g_EngineFX.UnlockPalette(kSensorPaletteLock);
    g_EngineFX.ClearWindow();
    // The panel replaced the site's palette: its next display applies daylight again.
    g_bDaylightRefreshPending = 1;
}

void CSensor::DisplayPanel(uint32_t redraw)
{
    const bool powered = g_World.IsPowered(m_dwPowerMask) != 0;
    if (!m_bOwnsWindow) {
        // The animations of a panel left earlier are gone with its page.
        for (uint32_t& handle : g_ahSensorAnim) handle = kNoHandle;
        g_EngineFX.ShowImage("sens_alarm", 0, kMainWindow);
        g_EngineFX.ShowImage("sens_power", 0, kMainWindow);
        g_EngineFX.SetButtonState("b_open", powered ? 1 : 0, kMainWindow);
        if (powered) {
            g_EngineFX.ShowImage("sens_power", 1, kMainWindow);
            if (m_dwAlarms) g_EngineFX.ShowImage("sens_alarm", 1, kMainWindow);
        }
        if (redraw) g_EngineFX.RedrawMainWindow();
        return;
    }
    if (!powered) return;

    const CO2Scale co2 = CO2ScaleOf(m_dCO2Reading);
    char top[16], bottom[16];
    std::snprintf(top, sizeof top, "%s_t", co2.stem);
    std::snprintf(bottom, sizeof bottom, "%s_b", co2.stem);
    for (const char* image : kPanelImages)
        g_EngineFX.DisplayImage(image, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    for (const char* image : {static_cast<const char*>(top), static_cast<const char*>(bottom)})
        g_EngineFX.DisplayImage(image, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);

    // Without a device context only the gauges and numbers are skipped.
    {
        CPanelReadout panel(kMainWindow, kPanelWhite, redraw);
        if (panel.Lent()) {
            // The temperature gauges start 10 pixels above their foot's stem.
            panel.Line(398, 108, 398, 98 - CPanelReadout::Pixels(m_dAirTempReading), 1);
            panel.Line(545, 108, 545, 98 - CPanelReadout::Pixels(m_dSoilTempReading), 1);
            panel.Rise(214, 237, m_dHumidityReading * 0.5, 2);
            panel.Rise(298, 108, (m_dPressureReading - 800.0) * 0.125, 2);
            panel.Rise(214, 108, Min(m_dPollutionReading, 20.0) * 2.5, 2);
            panel.Rise(298, 237, m_dCO2Reading * co2.factor, 2);
            panel.Rise(388, 237, Min(m_dOxygenReading, 25.0) * 2.0, 2);
            panel.Rise(535, 237, Min(m_dSoilWaterReading, 50.0), 2);
            // The spare gauge is always empty: a zero-length line draws nothing.

            panel.NumberEndingAt(379, 139, "%0.2f", m_dAirTempReading);
            panel.NumberEndingAt(510, 139, "%0.2f", m_dSoilTempReading);
            WholeEndingAt(panel, 88, 309, m_dLightReading);
            panel.NumberEndingAt(270, 309, "%0.1f", m_dWindSpeedReading);
            panel.NumberEndingAt(171, 309, "%0.1f", m_dRainfall);
            panel.NumberEndingAt(246, 164, "%0.1f", m_dHumidityReading);
            WholeEndingAt(panel, 300, 126, m_dPressureReading);
            panel.NumberEndingAt(211, 126, "%0.1f", m_dPollutionReading);
            panel.NumberEndingAt(314, 164, "%0.3f", m_dCO2Reading);
            panel.NumberEndingAt(414, 164, "%0.2f", m_dOxygenReading);
            panel.NumberEndingAt(556, 164, "%0.1f", m_dSoilWaterReading);
            WholeEndingAt(panel, 550, 288, 0.0);
        }
    }

    for (size_t i = 0; i < std::size(kAlarmAnims); ++i) {
        const AlarmAnim& anim = kAlarmAnims[i];
        uint32_t& handle = g_ahSensorAnim[i];
        if ((m_dwAlarms & anim.bit) && handle == kNoHandle) {
            g_EngineFX.PlayLoopedAnim(anim.path, &handle, kMainWindow, kAlarmAnimDelay, anim.x,
                                      anim.y, 0, 1, 0, nullptr, 0, 1, kNoHandle);
        } else if (!(m_dwAlarms & anim.bit) && handle != kNoHandle) {
            g_EngineFX.StopAnim(handle);
        }
    }

    int chirp = static_cast<int>(RandomBetween(kChirpLow, kChirpHigh));
    if (chirp < kChirpKinds) {
        char sound[40];
        std::snprintf(sound, sizeof sound, "sounds\\features\\sensblp%d.wav", chirp);
        g_EngineFX.PlayWav(sound, 0, 0);
    }
}

uint32_t CSensor::OnMediaReleased(uint32_t handle, uint32_t mediaType)
{
    if (mediaType != kMediaAnimation || handle == kNoHandle) return 0;
    for (uint32_t& held : g_ahSensorAnim) {
        if (held != handle) continue;
        held = kNoHandle;
        return 1;
    }
    return 0;
}

std::vector<std::string> SensorPanelImages()
{
    std::vector<std::string> names(std::begin(kPanelImages), std::end(kPanelImages));
    for (const CO2Scale& scale : kCO2Scales) {
        names.push_back(std::string(scale.stem) + "_t");
        names.push_back(std::string(scale.stem) + "_b");
    }
    return names;
}
