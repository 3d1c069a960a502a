// The cabinets: locked until a key is used on them, then opened and closed with a sound.
#include "game/features/cabinet.h"

#include <cstring>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/features/own_controls.h"
#include "game/world/game_object.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kCabinetFlags = 0x20;
constexpr uint32_t kMsgLocked = 217;
constexpr const char kOpenSound[] = "sounds\\features\\cabopen.wav";
// Where its key is used: the lock.
constexpr const char kLock[] = "yCab";

}  // namespace

CCabinet::CCabinet(const char* name, uint32_t flags, const char* page, const char* key)
    : CFeature(name, flags | kCabinetFlags, kPowerAlways)
{
    if (page) std::strncpy(m_szPage, page, sizeof m_szPage - 1);
    if (key) std::strncpy(m_szKey, key, sizeof m_szKey - 1);
}

void CCabinet::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, "b_Locked", ControlKind::kButton, "", "", "Locked", ""});
    out.push_back({m_szName, "b_Open", ControlKind::kPageLink, "", m_szPage, "Open", ""});
    out.push_back({m_szName, kLock, ControlKind::kUseTarget, m_szKey, "", "Lock", ""});
    out.push_back({m_szPage, "b_Close", ControlKind::kPageLink, "", m_szName, "Close", ""});
}

uint32_t CCabinet::GetSize()
{
    return 104;
}

uint32_t CCabinet::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteI32(m_bLocked);
    return 1;
}

uint32_t CCabinet::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint32_t locked = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadU32(locked)) return 0;
    ApplyBaseRecord(base);
    m_bLocked = locked ? 1 : 0;
    return 1;
}

void CCabinet::Dump() {}

uint32_t CCabinet::OnButton(const char* hotspot)
{
    PageControl control;
    if (!FindDeclaredControl(*this, hotspot, &control)) return 1;
    const char* name = control.hotspot.c_str();
    if (plat::EqualsNoCase(name, "b_Locked") || control.kind == ControlKind::kUseTarget) {
        if (m_bLocked) {
            g_EngineFX.PlayWav("sounds\\features\\cablockd.wav", 0, 0);
            ShowMessage(kMsgLocked);
        }
    } else if (plat::EqualsNoCase(name, "b_Open")) {
        g_EngineFX.PlayWav(kOpenSound, 0, 0);
    } else if (plat::EqualsNoCase(name, "b_Close")) {
        g_EngineFX.PlayWav("sounds\\features\\cabclose.wav", 0, 0);
    }
    return 1;
}

void CCabinet::OnApply(CGameObj* object, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    m_bLocked = 0;
    if (object) object->Destroy();
    g_EngineFX.PlayWav(kOpenSound, 0, 0);
    DoHotspotAction("b_open", kMainWindow);
}

void CCabinet::DisplayPanel(uint32_t)
{
    g_EngineFX.SetButtonState("b_Locked", m_bLocked ? 1 : 0, kMainWindow);
    g_EngineFX.SetButtonState("b_Open", m_bLocked ? 0 : 1, kMainWindow);
}
