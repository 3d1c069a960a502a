// The cabinets: locked until a key is used on them, then opened and closed with a sound.
#include "game/features/cabinet.h"

#include <cstring>
#include <utility>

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
constexpr const char kOpenSound[] = "sounds\\features\\cabopen.wav";
// Where an object is used on it: the lock. Every held object reaches the cabinet there, so that
// one that does not fit is refused in words rather than by the engine's silence.
constexpr const char kLock[] = "yCab";
constexpr const char kAnyObject[] = "*";
constexpr const char kLocked[] = "b_Locked";
constexpr const char kOpen[] = "b_Open";
constexpr const char kClose[] = "b_Close";

}  // namespace

CCabinet::CCabinet(const char* name, uint32_t flags, const char* page,
                   std::vector<std::string> keys)
    : CFeature(name, flags | kCabinetFlags, kPowerAlways), m_keys(std::move(keys))
{
    if (page) std::strncpy(m_szPage, page, sizeof m_szPage - 1);
}

void CCabinet::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, kLocked, ControlKind::kButton, "", "", "Locked", ""});
    out.push_back({m_szName, kOpen, ControlKind::kPageLink, "", m_szPage, "Open", ""});
    out.push_back({m_szName, kLock, ControlKind::kUseTarget, kAnyObject, "", "Lock", ""});
    // Its page names the keys, which alone open it.
    out.back().takes = m_keys;
    out.push_back({m_szPage, kClose, ControlKind::kPageLink, "", m_szName, "Close", ""});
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
    if (plat::EqualsNoCase(name, kLocked) || control.kind == ControlKind::kUseTarget) {
        if (m_bLocked) SayLocked();
    } else if (plat::EqualsNoCase(name, kOpen)) {
        g_EngineFX.PlayWav(kOpenSound, 0, 0);
    } else if (plat::EqualsNoCase(name, kClose)) {
        g_EngineFX.PlayWav("sounds\\features\\cabclose.wav", 0, 0);
    }
    return 1;
}

void CCabinet::SayLocked()
{
    g_EngineFX.PlayWav("sounds\\features\\cablockd.wav", 0, 0);
    ShowMessage(kMsgLocked);
}

bool CCabinet::Fits(const CGameObj& object) const
{
    for (const std::string& key : m_keys)
        if (plat::EqualsNoCase({object.m_szName, strnlen(object.m_szName, sizeof object.m_szName)},
                               key))
            return true;
    return false;
}

void CCabinet::OnApply(CGameObj* object, const char* target)
{
    // Open, it takes nothing more: a key would be used up for nothing.
    if (!IsOwnUseTarget(*this, target) || !m_bLocked) return;
    if (!object || !Fits(*object)) {
        SayLocked();
        return;
    }
    m_bLocked = 0;
    object->Destroy();
    g_EngineFX.PlayWav(kOpenSound, 0, 0);
    DoHotspotAction(kOpen, kMainWindow);
}

void CCabinet::DisplayPanel(uint32_t)
{
    g_EngineFX.SetButtonState(kLocked, m_bLocked ? 1 : 0, kMainWindow);
    g_EngineFX.SetButtonState(kOpen, m_bLocked ? 0 : 1, kMainWindow);
}
