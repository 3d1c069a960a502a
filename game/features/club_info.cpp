// The club's kiosk: the floppy goes in, then the info page shows on the club's power.
#include "game/features/club_info.h"

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/features/own_controls.h"
#include "game/world/game_object.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;
// The floppy disk the kiosk reads, the drive it goes into and the button that shows the info.
constexpr const char kFloppy[] = "flop1";
constexpr const char kDrive[] = "yflop1";
constexpr const char kInfo[] = "bInfo";

void Show(const char* image, uint32_t visible)
{
    g_EngineFX.ShowImage(image, visible, kMainWindow);
}

void Enable(const char* hotspot, uint32_t enabled)
{
    g_EngineFX.SetButtonState(hotspot, enabled, kMainWindow);
}

}  // namespace

CClubEdenInfo::CClubEdenInfo(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags, powerMask)
{
}

uint32_t CClubEdenInfo::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteI32(m_bFloppy);
    return 1;
}

uint32_t CClubEdenInfo::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    int32_t floppy = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadI32(floppy)) return 0;
    ApplyBaseRecord(base);
    m_bFloppy = floppy ? 1 : 0;
    return 1;
}

void CClubEdenInfo::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, kInfo, ControlKind::kPageLink, "", std::string("u") + m_szName,
                   "Information"});
    out.push_back({m_szName, kDrive, ControlKind::kUseTarget, kFloppy, "", "Floppy drive"});
}

void CClubEdenInfo::DisplayPage(const char* page)
{
    if (page && plat::AsciiToUpper(page[0]) == 'U') {
        ShowGameObjects(0, 0);
        if (!m_bOwnsWindow) {
            m_bOwnsWindow = 1;
            g_EngineFX.ClearWindow();
            g_EngineFX.LoadPalette("palettes\\clubeden\\ce9for.pal",
                                   "lookups\\clubeden\\ce9for.xft", 0, 1, kClubInfoPaletteOwner, 0);
        }
        g_EngineFX.LockPalette(kClubInfoPaletteOwner);
        return;
    }
    if (m_bOwnsWindow) {
        // Back at the kiosk: the club's own daylight palette again.
        m_bOwnsWindow = 0;
        g_EngineFX.UnlockPalette(kClubInfoPaletteOwner);
        g_Timeline.m_wDiurnalState = 0;
        g_EngineFX.ClearWindow();
        g_Timeline.UpdateDaylight(1, 1, 0, 1, 0);
    }
    const uint32_t powered = g_World.IsPowered(kPowerAeb) ? 1 : 0;
    Show("insert", powered && !m_bFloppy);
    Show("text", powered && m_bFloppy);
    Enable(kInfo, powered && m_bFloppy);
    if (!powered) Enable(kDrive, 0);
}

void CClubEdenInfo::ClosePage()
{
    if (!m_bOwnsWindow) return;
    g_EngineFX.UnlockPalette(kClubInfoPaletteOwner);
    g_bDaylightRefreshPending = 1;
}

void CClubEdenInfo::OnApply(CGameObj* object, const char* target)
{
    // Only the floppy goes into the kiosk's drive; anything else stays with the player.
    if (!IsOwnUseTarget(*this, target)) return;
    if (!object || !plat::EqualsNoCase(object->m_szName, kFloppy)) return;
    object->Destroy();
    m_bFloppy = 1;
    if (g_World.IsPowered(kPowerAeb)) DoHotspotAction(kInfo, kMainWindow);
}
