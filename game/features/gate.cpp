/*
 * Keeps a gate shut until the player applies an object to its lock, then leaves it open. A click
 * on the lock reaches OnButton, which rattles and shows the locked message; an object offered
 * there reaches OnApply, which sets m_bOpen and runs the crossfade. That one flag decides whether
 * ShutsWay blocks the path and which picture and hotspot the site's view offers, and it is the
 * whole saved record.
 */
#include "game/features/gate.h"

#include <cstring>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/features/feature_site.h"
#include "game/features/own_controls.h"
#include "game/world/game_object.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

// The gate's arm lifted, on its page.
constexpr const char* kArmImage = "arm";

constexpr int32_t kMainWindow = -1;
// Feature flag: what opens the gate stays in it.
constexpr uint32_t kGateKeepsOffering = 0x4;
constexpr uint16_t kSiteDead = 1;
const char* const kOpenImage = "gateopen";
const char* const kCrossfade = "fCrossfade";
// Clicked, the lock rattles; anything offered at it opens the gate.
const char* const kLock = "yLock";
const char* const kAnything = "*";

// Cut to the field, always terminated.
template <size_t N>
void CopyCut(char (&field)[N], const char* name)
{
    // The scan stops at N - 1, so an 11-byte field takes at most 10 characters and the terminator
    // always fits. A null name gives an empty string.
    const size_t length = name ? strnlen(name, N - 1) : 0;
    if (length) std::memcpy(field, name, length);
    field[length] = '\0';
}

// The way through the gate: the one its link hotspot names.
bool Guards(const CFeature& feature, const CPath& path)
{
    // The cast holds only for a CGate, so this function may be handed to GuardedLink only together
    // with a gate.
    return WayHotspotLeadsAlong(feature, static_cast<const CGate&>(feature).m_szLinkHotspot,
                                path);
}

}  // namespace

CGate::CGate(const char* name, uint32_t flags, const char* hotspot, const char* closedImage,
             const char* linkHotspot)
    : CFeature(name, flags | 0x420, kPowerAlways)
{
    CopyCut(m_szHotspot, hotspot);
    CopyCut(m_szClosedImage, closedImage);
    CopyCut(m_szLinkHotspot, linkHotspot);
}

uint32_t CGate::GetSize()
{
    return sizeof *this;
}

uint32_t CGate::Save(plat::ByteWriter& out)
{
    out.WriteU32(m_bOpen ? 1 : 0);
    return 1;
}

uint32_t CGate::Load(plat::ByteReader& in)
{
    uint32_t open = 0;
    // A record that is too short leaves m_bOpen as it was.
    if (!in.ReadU32(open)) return 0;
    m_bOpen = open ? 1 : 0;
    return 1;
}

void CGate::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, kLock, ControlKind::kUseTarget, kAnything, "", "Lock"});
    out.push_back({m_szName, kCrossfade, ControlKind::kPageLink, "", SiteViewOf(*this), "Back"});
    const std::string way = GuardedLink(*this, &Guards);
    if (!way.empty())
        out.push_back({SiteViewOf(*this), m_szLinkHotspot, ControlKind::kPageLink, "", way,
                       "Through the gate"});
}

bool CGate::ShutsWay(const CPath& path) const
{
    return !m_bOpen && Guards(*this, path);
}

uint32_t CGate::OnButton(const char* hotspot)
{
    PageControl control;
    // The crossfade is a declared control too, so the kind is checked as well: only the lock of a
    // gate still shut rattles.
    if (!m_bOpen && FindDeclaredControl(*this, hotspot, &control) &&
        control.kind == ControlKind::kUseTarget) {
        g_EngineFX.PlayWav("sounds\\features\\rattle.wav", 0, 0);
        ShowMessage(kMsgLocked);
    }
    return 1;
}

void CGate::DeclareImages(PageImages& out) const
{
    out.push_back({m_szName, kArmImage});
}

void CGate::OnApply(CGameObj* object, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    g_EngineFX.ShowImage(kArmImage, 1, kMainWindow);
    ShowGameObjects(0, 0);
    RepaintMainPage();
    // Without the flag the offered object is left alone. A null object still opens the gate.
    if (object && (m_dwFlags & kGateKeepsOffering)) object->Destroy();
    g_EngineFX.PlayWav("sounds\\features\\apple.wav", 0, 0);
    // Open before the crossfade, whose jump back to the site shows the way on at once.
    m_bOpen = 1;
    WithdrawShutWayWords();
    DoHotspotAction(kCrossfade, kMainWindow);
}

void CGate::DisplayPanel(uint32_t refresh)
{
    // The way back is switched off whenever the page is drawn; OnApply runs its action itself once
    // the gate is open.
    g_EngineFX.SetButtonState(kCrossfade, 0, kMainWindow);
    if (refresh) g_EngineFX.RedrawMainWindow();
}

void CGate::DisplayInDistance(const char*, uint32_t flag)
{
    const uint32_t open = m_bOpen ? 1 : 0;
    const CSite* site = CurrentSite();
    const bool dead = site && site->m_wState == kSiteDead;
    if (open && dead) {
        g_EngineFX.DisplayImage(kOpenImage, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    } else if (!open && dead) {
        g_EngineFX.DisplayImage(m_szClosedImage, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    }
    // One picture and one hotspot of each pair is on. Shut, open is 0, so the closed picture and
    // m_szHotspot get 1 while the open picture and the link get 0. The subtraction needs open to
    // be exactly 0 or 1.
    g_EngineFX.ShowImage(kOpenImage, open, kMainWindow);
    g_EngineFX.ShowImage(m_szClosedImage, 1 - open, kMainWindow);
    g_EngineFX.SetButtonState(m_szHotspot, 1 - open, kMainWindow);
    g_EngineFX.SetButtonState(m_szLinkHotspot, open, kMainWindow);
    if (flag) g_EngineFX.RedrawMainWindow();
}
