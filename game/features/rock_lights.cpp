/*
 * Handles lifting the rock and draws it up close and from afar. m_bActive is the one piece of
 * state: OnButton sets it once and does not clear it, and both drawing methods read it to choose
 * which buttons and pictures are live. The lights are worked out anew at each drawing of the
 * panel.
 */
#include "game/features/rock_lights.h"

#include <cstdio>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/names.h"
#include "game/features/feature_site.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "platform/base/ascii.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kMsgNotStrongEnough = 337;
constexpr double kLiftingEnergy = 90.0;
constexpr uint16_t kSiteLightsOn = 8;
constexpr char kRock[] = "b_Rock";
constexpr char kWayThrough[] = "b_open";
// The passage under the rock: the club's basement tunnel.
constexpr char kPassage[] = "BROCK";
// A journey's letter for a climb.
constexpr char kClimb = 'U';

}  // namespace

bool CurrentSiteLightsLit()
{
    const CSite* site = CurrentSite();
    // Without a current site the club's rule is asked with a null biome.
    return ClubLightsLit(site ? site->m_pBiome : nullptr);
}

CRockLights::CRockLights(const char* name, uint32_t flags)
    : CFeature(name, flags | 0x400, kPowerAlways)
{
}

uint32_t CRockLights::GetSize()
{
    return sizeof *this;
}

void CRockLights::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, kRock, ControlKind::kButton, "", "", "Lift the rock"});
    out.push_back({m_szName, kWayThrough, ControlKind::kPageLink, "", kPassage, "Way through"});
    DeclareStateHotspots(*this, out, m_szName, kPassage);
}

uint32_t CRockLights::OnButton(const char* hotspot)
{
    PageControl control;
    // Undeclared hotspots are ignored, and control is filled in for the tests that follow.
    if (!FindDeclaredControl(*this, hotspot, &control)) return 1;
    // Each later passage books a climb; the first one is booked by the lift itself below.
    if (control.hotspot == kWayThrough && m_bActive) g_Self.Journey(kClimb);
    if (m_bActive || control.hotspot != kRock) return 1;
    // The strain is heard on failed tries too.
    g_EngineFX.PlayRandomWav("sounds\\corvath\\strains\\strain", 3);
    const bool stimulated = g_Self.m_dwAdrenaline || g_Self.m_dwHeartRace;
    // Energy must be strictly above 90, and either stimulant is enough: 90.0 fails, while 90.5
    // with the heart racing lifts the rock.
    if (g_Self.m_dEnergy > kLiftingEnergy && stimulated) {
        // Set before the way through is acted on, since that way belongs to a raised rock.
        m_bActive = 1;
        g_Self.Journey(kClimb);
        DoHotspotAction(kWayThrough, kMainWindow);
    } else {
        ShowMessage(kMsgNotStrongEnough);
    }
    return 1;
}

void CRockLights::DisplayPanel(uint32_t refresh)
{
    const uint32_t lit = CurrentSiteLightsLit() ? 1 : 0;
    g_EngineFX.ShowImage("lightson", lit, kMainWindow);
    g_EngineFX.ShowImage("lightsoff", 1 - lit, kMainWindow);
    // Down, only the lift acts; up, only the way through.
    const uint32_t up = m_bActive ? 1 : 0;
    g_EngineFX.SetButtonState(kRock, 1 - up, kMainWindow);
    g_EngineFX.SetButtonState(kWayThrough, up, kMainWindow);
    if (refresh) g_EngineFX.RedrawMainWindow();
}

void CRockLights::DisplayInDistance(const char*, uint32_t)
{
    // Both pictures are hidden first, so a change of light or state leaves no stale one showing.
    g_EngineFX.ShowImage("rockoff", 0, kMainWindow);
    g_EngineFX.ShowImage("lrockoff", 0, kMainWindow);
    const uint32_t up = m_bActive ? 1 : 0;
    // The extra room is for the two-character suffixes that tell the closed view's button from the
    // open one's.
    char name[kNameFieldSize + 4];
    std::snprintf(name, sizeof name, "%s_c", m_szName);
    g_EngineFX.SetButtonState(name, 1 - up, kMainWindow);
    std::snprintf(name, sizeof name, "%s_o", m_szName);
    g_EngineFX.SetButtonState(name, up, kMainWindow);
    if (!up) return;
    const CSite* site = CurrentSite();
    // Goes by the site's state, not by the club's rule the panel uses; without a site the unlit
    // picture is chosen.
    const char* image = site && site->m_wState == kSiteLightsOn ? "lrockoff" : "rockoff";
    g_EngineFX.DisplayImage(image, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    g_EngineFX.ShowImage(image, 1, kMainWindow);
}
