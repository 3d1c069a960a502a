// The mirror: a reflection by what the player wears, and shattered when anything hits it.
#include "game/features/mirror.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/features/own_controls.h"
#include "game/world/game_object.h"
#include "game/world/site.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kMirrorFlags = 0x80000404;
// The held object thrown at it is lost.
constexpr uint32_t kMirrorTakesObject = 0x4;

}  // namespace

CMirror::CMirror(const char* name) : CFeature(name, kMirrorFlags, kPowerAlways) {}

uint32_t CMirror::GetSize()
{
    return 96;
}

void CMirror::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, "yMirror", ControlKind::kUseTarget, "*", "", "Mirror", ""});
    // Shattered, it is seen from its site through a hotspot of its own, which leads to the
    // page of the broken glass.
    const std::string broken = std::string(m_szName) + "_b";
    for (const CSite* site : g_World.m_sites) {
        if (site && site->HasFeature(this))
            out.push_back({site->m_szName, broken, ControlKind::kPageLink, "", broken, "", ""});
    }
}

void CMirror::OnApply(CGameObj*, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    m_bActive = 1;
    g_EngineFX.PlayWav("sounds\\features\\shatter.wav", 0, 0);
    if ((m_dwFlags & kMirrorTakesObject) && g_Self.m_pObjHolding) g_Self.m_pObjHolding->Destroy();
    char page[16];
    std::snprintf(page, sizeof page, "%s_b", m_szName);
    g_EngineFX.JumpToPage(page, 0, 0, 1, 0);
}

void CMirror::DisplayPanel(uint32_t redraw)
{
    if (m_bActive) return;
    char image[4] = "xxx";
    if (g_Self.m_pGoggles) image[0] = 'G';
    if (g_Self.m_pAirMask) image[1] = 'M';
    if (g_Self.m_bWearingPoncho) image[2] = 'P';
    // Nothing was shown before the first reflection.
    if (m_szImage[0]) g_EngineFX.ShowImage(m_szImage, 0, kMainWindow);
    g_EngineFX.ShowImage(image, 1, kMainWindow);
    std::memset(m_szImage, 0, sizeof m_szImage);
    std::memcpy(m_szImage, image, sizeof image);
    if (redraw) g_EngineFX.RedrawMainWindow();
}

void CMirror::DisplayInDistance(const char*, uint32_t)
{
    char broken[16];
    std::snprintf(broken, sizeof broken, "%s_b", m_szName);
    if (!m_bActive) {
        g_EngineFX.ShowImage(broken, 0, kMainWindow);
        g_EngineFX.SetButtonState(m_szName, 1, kMainWindow);
        g_EngineFX.SetButtonState(broken, 0, kMainWindow);
    } else {
        g_EngineFX.DisplayImage(broken, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
        g_EngineFX.ShowImage(broken, 1, kMainWindow);
        g_EngineFX.SetButtonState(m_szName, 0, kMainWindow);
        g_EngineFX.SetButtonState(broken, 1, kMainWindow);
    }
}
