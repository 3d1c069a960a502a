/*
 * Two machines that clean a little with each update, in proportion to the game time elapsed. One
 * restores a water flow's free flow, the other takes algae out of the ocean and shows the clarity
 * on its panel. Each measures the elapsed time, lets the base feature update, and then does its
 * work only if it is active and powered at that point.
 */
#include "game/features/scrubbers.h"

#include <algorithm>

#include "game/core/engine_fx.h"
#include "game/simulation/ocean.h"
#include "game/simulation/water_flow.h"
#include "game/world/panel_readout.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kWindowStart = 46800;  // 13:00
constexpr uint32_t kWindowEnd = 50400;    // 14:00
constexpr double kScrubberUsage = 1.0 / 1800.0;
constexpr uint16_t kAlgaeEffects = 3350;
constexpr plat::ColorRef kPanelInk = plat::PaletteRgb(165, 132, 41);

// Game seconds since the last update, taken before the base moves the mark on.
uint32_t Elapsed(const CFeature& feature, uint32_t now)
{
    // Unsigned, so now must not lie before the last update.
    return now - feature.m_dwTimeLastUpdate;
}

bool Working(const CFeature& feature)
{
    return feature.m_bActive && g_World.IsPowered(feature.m_dwPowerMask);
}

}  // namespace

// --- Flow scrubber ----------------------------------------------------------------------------

CScrubber::CScrubber(const char* name, uint32_t flags, uint32_t powerMask, CWaterFlow* flow)
    : CFeature(name, flags, powerMask | 0x1), m_pFlow(flow)
{
    m_dPowerUsage = kScrubberUsage;
    m_dwTimeActivate = kWindowStart;
    m_dwTimeDeactivate = kWindowEnd;
}

uint32_t CScrubber::GetSize()
{
    return sizeof *this;
}

void CScrubber::Update(uint32_t now)
{
    const uint32_t elapsed = Elapsed(*this, now);
    CFeature::Update(now);
    // The flow may be null; the scrubber then only keeps its schedule.
    if (!Working(*this) || !m_pFlow) return;
    // An hour of 3600 seconds adds 0.3, so 0.5 becomes 0.8, while 0.9 stops at the cap of 1.0.
    m_pFlow->m_dFreeFlow = std::min(m_pFlow->m_dFreeFlow + elapsed / 12000.0, 1.0);
}

// --- Algae scrubber ---------------------------------------------------------------------------

CAlgaeScrubber::CAlgaeScrubber(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags | 0x203, powerMask | 0x80)
{
    m_dPowerUsage = kScrubberUsage;
    m_dwTimeActivate = kWindowStart;
    m_dwTimeDeactivate = kWindowEnd;
    m_wId = kAlgaeEffects;
}

uint32_t CAlgaeScrubber::GetSize()
{
    return sizeof *this;
}

uint32_t CAlgaeScrubber::OnButton(const char* hotspot)
{
    g_EngineFX.PlayWav("sounds\\features\\click.wav", 0, 0);
    // Either button widens the window to the whole day, replacing 13:00 to 14:00, before the
    // machine is switched.
    m_dwTimeActivate = 0;
    m_dwTimeDeactivate = 86400;
    // Anything but "bStart", a null hotspot included, switches off.
    if (hotspot && plat::EqualsNoCase(hotspot, "bStart")) {
        TurnOn();
    } else {
        TurnOff();
    }
    DisplayPanel(1);
    return 1;
}

void CAlgaeScrubber::Update(uint32_t now)
{
    const uint32_t elapsed = Elapsed(*this, now);
    CFeature::Update(now);
    COcean* ocean = g_World.m_pOcean;
    if (!Working(*this) || !ocean) return;
    // An hour takes away 3 (3600 / 1200), and the level never goes below zero.
    ocean->m_dAlgae = std::max(ocean->m_dAlgae - elapsed / 1200.0, 0.0);
}

void CAlgaeScrubber::DeclareReadouts(PageReadouts& out) const
{
    // The area spans 50 rows, from 113 to 163, which is the height DisplayPanel gives to a clarity
    // of 100. Change these numbers together with the ones there.
    out.push_back(ReadingPlace(m_szName, 307, 163, 307, 113, 346, 161));
}

void CAlgaeScrubber::DisplayPanel(uint32_t refresh)
{
    if (refresh) g_EngineFX.ShowImage("background", 1, kMainWindow);
    if (m_bActive) {
        g_EngineFX.ShowImage("startin", 1, kMainWindow);
        g_EngineFX.SetButtonState("bStart", 0, kMainWindow);
    } else {
        g_EngineFX.SetButtonState("bStart", 1, kMainWindow);
    }
    g_EngineFX.SetButtonState("bStop", m_bActive ? 1 : 0, kMainWindow);
    const COcean* ocean = g_World.m_pOcean;
    // Without power or an ocean the buttons are still set, but no reading is drawn.
    if (!g_World.IsPowered(m_dwPowerMask) || !ocean) return;
    // Algae at 30 gives a clarity of 70: the rise is 35 and the number reads "70.0".
    const double clarity = 100.0 - ocean->m_dAlgae;
    CPanelReadout panel(kMainWindow, kPanelInk, refresh);
    PageReadouts places;
    // The places to clear come from the same declaration, so the old reading is wiped exactly
    // where the page reserves room for it.
    DeclareReadouts(places);
    panel.Clear(places, plat::PaletteRgb(0, 0, 0));
    panel.Rise(307, 163, clarity * 0.5, 3);
    panel.NumberEndingAt(346, 161, "%0.1f", clarity);
}

void CAlgaeScrubber::Start()
{
    CFeature::Start();
    // The effects follow the running state, so Stop must switch off the same id.
    g_World.SwitchFX(kAlgaeEffects, 1);
}

void CAlgaeScrubber::Stop()
{
    CFeature::Stop();
    g_World.SwitchFX(kAlgaeEffects, 0);
}
