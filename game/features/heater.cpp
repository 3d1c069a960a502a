/*
 * Warms a biome's air, switching by an on and an off threshold, with one pair for the day and one
 * for the night. Update lets Switch compare the biome's average reading with the pair in force,
 * then, if the heater is running, raises the air temperature of each cel. The page's buttons move
 * a threshold by half a degree and call Switch at once, so a new setting does not wait for the
 * next update. The four thresholds can also be reached by parameter id, and they are saved after
 * the base record.
 */
#include "game/features/heater.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/world/panel_readout.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;
// The page's pictures of the heater running and idle.
constexpr const char* kRunning = "active";
constexpr const char* kIdle = "blank";
constexpr uint32_t kHeaterFlags = 0x203;
constexpr uint32_t kHeaterFuse = 0x1000;
// The off thresholds sit this far above the values the world gives.
constexpr double kOffMargin = 2.0;
constexpr double kLowestThreshold = -10.0;
constexpr double kHighestThreshold = 40.0;
constexpr double kButtonStep = 0.5;
// Degrees per game second while running: 8 a game hour.
constexpr double kWarmingRate = 1.0 / 450.0;
constexpr uint16_t kSiteDead = 1;
constexpr plat::ColorRef kPanelInk = plat::PaletteRgb(165, 132, 41);
// The number windows: as wide as the widest value a heater shows, dark under the ink.
constexpr char kWidestValue[] = "-888.8";
constexpr plat::ColorRef kWindowGround = plat::PaletteRgb(0, 0, 0);

// Before dawn, evening and night use the night thresholds; any other diurnal state uses the day
// ones.
bool IsNight()
{
    const uint16_t state = g_Timeline.m_wDiurnalState;
    return state == kDiurnalBeforeDawn || state == kDiurnalEvening || state == kDiurnalNight;
}

// Only the text is put in capitals, so the part looked for must be given in capitals already.
bool Contains(std::string_view text, std::string_view part)
{
    return plat::AsciiUpper(text).find(part) != std::string::npos;
}

// Gives the member an id stands for, so that SetParameter and GetParameter share one mapping. Null
// means the id is no threshold and belongs to the base class.
double CHeater::*ThresholdOf(uint32_t id)
{
    switch (id) {
        case FEATURE_DAY_ACTIVATE_TEMP:
            return &CHeater::m_dDayHeatOn;
        case FEATURE_DAY_DEACTIVATE_TEMP:
            return &CHeater::m_dDayHeatOff;
        case FEATURE_NIGHT_ACTIVATE_TEMP:
            return &CHeater::m_dNightHeatOn;
        case FEATURE_NIGHT_DEACTIVATE_TEMP:
            return &CHeater::m_dNightHeatOff;
        default:
            return nullptr;
    }
}

}  // namespace

CHeater::CHeater(const char* name, uint32_t flags, uint32_t powerMask, uint16_t id, CBiome* biome,
                 double dayOn, double dayOff, double, double nightOn, double nightOff, double,
                 double powerUsage, uint32_t working, uint32_t on)
    : CFeature(name, flags | kHeaterFlags, powerMask | kHeaterFuse),
      m_pBiome(biome),
      m_dDayHeatOn(dayOn),
      m_dDayHeatOff(dayOff + kOffMargin),
      m_dNightHeatOn(nightOn),
      m_dNightHeatOff(nightOff + kOffMargin)
{
    m_wId = id;
    m_dPowerUsage = powerUsage;
    m_bWorking = working ? 1 : 0;
    m_bOn = on ? 1 : 0;
}

uint32_t CHeater::GetSize()
{
    return sizeof *this;
}

uint32_t CHeater::SetParameter(uint32_t id, uint32_t intValue, double doubleValue)
{
    double CHeater::*threshold = ThresholdOf(id);
    if (!threshold) return CFeature::SetParameter(id, intValue, doubleValue);
    // A NaN threshold would make its comparison in Switch false for any reading, so the heater
    // would no longer react to it.
    if (!std::isfinite(doubleValue)) return 0;
    this->*threshold = doubleValue;
    return 1;
}

uint32_t CHeater::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    double CHeater::*threshold = ThresholdOf(id);
    if (!threshold) return CFeature::GetParameter(id, outInt, outDouble);
    if (!outDouble) return 0;
    *outDouble = this->*threshold;
    return 1;
}

uint32_t CHeater::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    // Load reads the four values back by position, so this order must match its own.
    out.WriteF64(m_dDayHeatOn);
    out.WriteF64(m_dDayHeatOff);
    out.WriteF64(m_dNightHeatOn);
    out.WriteF64(m_dNightHeatOff);
    return 1;
}

uint32_t CHeater::Load(plat::ByteReader& in)
{
    // Everything is read before anything is stored: a refused record changes nothing.
    BaseRecord base{};
    double values[4] = {};
    if (!ReadBaseRecord(in, base)) return 0;
    for (double& value : values) {
        if (!in.ReadF64(value) || !std::isfinite(value)) return 0;
    }
    ApplyBaseRecord(base);
    m_dDayHeatOn = values[0];
    m_dDayHeatOff = values[1];
    m_dNightHeatOn = values[2];
    m_dNightHeatOff = values[3];
    return 1;
}

void CHeater::Dump()
{
    CFeature::Dump();
    LogLine("m_dDayHeatOn \t\t%f", m_dDayHeatOn);
    LogLine("m_dDayHeatOff \t\t%f", m_dDayHeatOff);
    LogLine("m_dNightHeatOn \t\t%f", m_dNightHeatOn);
    LogLine("m_dNightHeatOff \t\t%f", m_dNightHeatOff);
}

// Between the two thresholds the heater keeps its state, which stops it from flickering around a
// single temperature. With on at 18.0 and off at 22.0, it starts at 17.9, goes on through 20.0 and
// stops only above 22.0. A reading equal to a threshold changes nothing.
void CHeater::Switch()
{
    if (!m_pBiome) return;
    const bool night = IsNight();
    const double on = night ? m_dNightHeatOn : m_dDayHeatOn;
    const double off = night ? m_dNightHeatOff : m_dDayHeatOff;
    const double reading = m_pBiome->GetAverageAirTempReading();
    if (m_bActive) {
        if (off < reading) Deactivate();
    } else if (reading < on) {
        Activate();
    }
}

void CHeater::DeclareControls(PageControls& out) const
{
    static const struct {
        const char* hotspot;
        const char* label;
    } kButtons[] = {
        {"bDayOnUp", "Day on +"},       {"bDayOnDown", "Day on -"},
        {"bDayOffUp", "Day off +"},     {"bDayOffDown", "Day off -"},
        {"bNightOnUp", "Night on +"},   {"bNightOnDn", "Night on -"},
        {"bNightOffUp", "Night off +"}, {"bNightOffDn", "Night off -"},
    };
    for (const auto& button : kButtons)
        out.push_back({m_szName, button.hotspot, ControlKind::kButton, "", "", button.label});
}

uint32_t CHeater::OnButton(const char* hotspot)
{
    g_EngineFX.PlayWav("sounds\\features\\click.wav", 0, 0);
    // Undeclared names must stop here: the matching below would take a name with none of its words
    // for the night off threshold, to be lowered.
    if (!hotspot || !FindDeclaredControl(*this, hotspot)) return 1;
    const std::string_view name = hotspot;
    const bool day = Contains(name, "DAY");
    // References to the members themselves, so the assignments below change the heater directly.
    double& on = day ? m_dDayHeatOn : m_dNightHeatOn;
    double& off = day ? m_dDayHeatOff : m_dNightHeatOff;
    const double step = Contains(name, "UP") ? kButtonStep : -kButtonStep;
    // An on threshold stays at or below its off one, and both within the heater's range.
    if (Contains(name, "ON")) {
        // With on at 20.0 and off at 20.3, a step up gives 20.3, not 20.5. The max keeps the upper
        // bound from falling below the lower one, which std::clamp requires, even when
        // SetParameter has stored an off value under -10.
        on = std::clamp(on + step, kLowestThreshold, std::max(off, kLowestThreshold));
    } else {
        // The mirror case: off cannot drop below on, and the min keeps the bounds in order when on
        // has been set above 40.
        off = std::clamp(off + step, std::min(on, kHighestThreshold), kHighestThreshold);
    }
    Switch();
    DisplayPanel(1);
    return 1;
}

void CHeater::Update(uint32_t now)
{
    const uint32_t elapsed = now - m_dwTimeLastUpdate;
    // Stamped before the early returns, so time spent switched off or broken is not made up as
    // warming later.
    m_dwTimeLastUpdate = now;
    if (!m_bOn || !m_bWorking) return;
    Switch();
    if (!m_bRunning || !m_pBiome) return;
    // 45 game seconds warm the air by 0.1 degrees.
    const double warming = elapsed * kWarmingRate;
    for (CBiomeCel* cel : m_pBiome->m_cels) {
        cel->m_dPendingAirTemp += warming;
        // The current temperature takes over the pending one at once, along with whatever change
        // was already waiting there.
        cel->m_dAirTemp = cel->m_dPendingAirTemp;
    }
}

void CHeater::DeclareReadouts(PageReadouts& out) const
{
    // x is the right edge the numbers end at, so each area reaches leftwards by the readout width,
    // plus 4 to the right.
    for (const HeaterReadout& at : kHeaterReadouts)
        out.push_back(
            {m_szName, at.x - kHeaterReadoutWidth, at.y, at.x + 4, at.y + kHeaterReadoutHeight});
}

void CHeater::DeclareImages(PageImages& out) const
{
    // Its page shows it running or idle.
    for (const char* image : {kRunning, kIdle}) out.push_back({m_szName, image});
}

void CHeater::DisplayPanel(uint32_t refresh)
{
    ShowSiteHealth();
    const char* image = m_bRunning ? kRunning : kIdle;
    // When the page has no picture of the plain name, one is chosen by the site's look as well:
    // running on a dead site gives "dactive", idle on any other "hblank".
    if (!g_EngineFX.ShowImage(image, 1, kMainWindow)) {
        const CSite* site = CurrentSite();
        const bool dead = site && site->m_wState == kSiteDead;
        const char* fallback =
            m_bRunning ? (dead ? "dactive" : "hactive") : (dead ? "dblank" : "hblank");
        g_EngineFX.ShowImage(fallback, 1, kMainWindow);
    }
    if (!g_World.IsPowered(m_dwPowerMask)) return;
    CPanelReadout panel(kMainWindow, kPanelInk, refresh);
    // The order must follow kHeaterReadouts, as the assertion below compares only the counts.
    // Without a biome the reading shows as 0.0.
    const double values[] = {m_pBiome ? m_pBiome->GetAverageAirTempReading() : 0.0, m_dDayHeatOn,
                             m_dDayHeatOff, m_dNightHeatOn, m_dNightHeatOff};
    static_assert(std::size(values) == std::size(kHeaterReadouts));
    // Each value in a window of its own: the page's picture is not painted again under it, and
    // a value written over the one before would not read.
    char text[32];
    for (size_t n = 0; n < std::size(values); ++n) {
        const HeaterReadout& at = kHeaterReadouts[n];
        std::snprintf(text, sizeof text, "%0.1f", values[n]);
        panel.WindowEndingAt(at.x, at.y, kWidestValue, kWindowGround);
        panel.TextEndingAt(at.x, at.y, text);
    }
}
