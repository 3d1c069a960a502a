#include "game/objects/torch.h"

#include <algorithm>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/objects/oxygen_cylinder.h"
#include "game/world/feature.h"
#include "game/world/play_state.h"
#include "platform/base/ascii.h"

namespace {

constexpr uint32_t kTorchFlags = kObjTooBulky | kObjDropsIntoZone;
constexpr uint32_t kMsgNoOxygen = 180;
constexpr const char kFlameSound[] = "sounds\\objects\\torch.wav";
// Game seconds for one unit of the cylinder's oxygen while lit, and the cost of one use.
constexpr double kSecondsPerUnit = 1800.0;
constexpr double kUseCost = 1.0;

}  // namespace

CTorch::CTorch(const char* name, uint32_t nameStringId)
{
    Init(name, nameStringId);
    m_dwFlags |= kTorchFlags;
}

uint32_t CTorch::GetSize()
{
    return 72;
}

bool CTorch::Lit() const
{
    // "torchon" against "torchoff": only the lit name has an 'n' there.
    return m_szVariant[6] == 'n' || m_szVariant[6] == 'N';
}

bool CTorch::HasOxygen() const
{
    return m_pCylinder && m_pCylinder->m_dOxygen > 0.0;
}

void CTorch::PutOutFlame()
{
    g_EngineFX.StopWav(m_dwFlame);
    g_EngineFX.CloseWav(&m_dwFlame);
    m_dwFlame = kTorchNoFlame;
}

void CTorch::PlayFlame()
{
    g_EngineFX.PlayLoopedWav(kFlameSound, 0, &m_dwFlame, nullptr, 0);
}

void CTorch::Refresh()
{
    // The engine's sounds went with the load: the old handle names nothing now.
    m_dwFlame = kTorchNoFlame;
    if (Lit()) PlayFlame();
}

uint32_t CTorch::OnUse()
{
    if (Lit()) {
        PutOutFlame();
        SafeSetVariant(kTorchOff, -2);
    } else if (HasOxygen()) {
        PlayFlame();
        SafeSetVariant(kTorchOn, -2);
    } else {
        g_Self.DisplayTopBar(1, kMsgNoOxygen, kTopBarBlank, 0);
    }
    return 1;
}

uint32_t CTorch::UseOn(const char* target)
{
    if (!HasOxygen()) {
        g_Self.DisplayTopBar(1, kMsgNoOxygen, kTopBarBlank, 0);
        return 1;
    }
    m_pCylinder->m_dOxygen = std::max(0.0, m_pCylinder->m_dOxygen - kUseCost);
    if (!target || !plat::EqualsNoCase(target, "yDoor")) return 1;
    // Without the door's feature there is nothing to cut: the torch stays.
    CFeature* feature = *Player().feature;
    if (!feature) return 1;
    PutOutFlame();
    feature->OnApply(this, target);
    Destroy();
    return 1;
}

uint32_t CTorch::Update(uint32_t now)
{
    const uint32_t elapsed = now - m_dwTimeLastUpdate;
    m_dwTimeLastUpdate = now;
    if (!Lit()) return 1;
    if (m_pCylinder) {
        m_pCylinder->m_dOxygen -= elapsed / kSecondsPerUnit;
        if (m_pCylinder->m_dOxygen > 0.0) return 1;
        m_pCylinder->m_dOxygen = 0.0;
    }
    PutOutFlame();
    SetVariant(kTorchOff, -2);
    return 1;
}

uint32_t CTorch::Select()
{
    CGameObj::Select();
    // Taken in hand it goes out, flame and all.
    PutOutFlame();
    SafeSetVariant(kTorchOff, -2);
    return 1;
}

uint32_t CTorch::Deselect()
{
    CGameObj::Deselect();
    PutOutFlame();
    return 1;
}

void CTorch::DeclareVariations(ObjectVariations& out) const
{
    out.insert(out.end(), {kTorchOff, kTorchOn});
}
