/*
 * Keeps one store of oxygen and tracks where it may go. Receive adds to it, Update lets it out
 * through the open valve into the air of a site, and a connected torch draws it down directly
 * through its pointer to the cylinder. The hiss carries the site that gets the oxygen, so
 * PlaceHiss must move it along with the player for the release to land in the right air. The
 * connected flag is saved but the torch's pointer is not, so Refresh rebuilds the pointer from the
 * flag.
 */
#include "game/objects/oxygen_cylinder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/objects/oxygen_mask.h"
#include "game/objects/torch.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/local_fx.h"
#include "game/world/feature.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

// The creature's states this object sets: held off by the hiss, and idle again.
constexpr uint16_t kSynthHeldOff = 5;
constexpr uint16_t kSynthIdle = 1;

constexpr uint16_t kCodeOxygen = 240;
constexpr double kCylinderWeight = 30.0;
// Game seconds for one unit of oxygen through the open valve.
constexpr double kSecondsPerUnit = 1800.0;
// The cave where the open cylinder swaps the spot effects.
constexpr const char kCave[] = "DB6CAVE";
constexpr uint16_t kFxCaveClosed = 40003;
constexpr uint16_t kFxCaveOpen = 40004;
constexpr uint32_t kMsgOxygen = 179;

// Null when the object found is no CTorch, so callers test the result before using it.
CTorch* Torch()
{
    return dynamic_cast<CTorch*>(g_World.FindGameObject("torch"));
}

// In the cave the open valve shows its own spot effect in place of the closed one.
void SwitchCaveEffects(bool open)
{
    // Away from the cave this does nothing, so callers need not check where the player is.
    if (!g_Self.IsAtPage(kCave)) return;
    g_World.SwitchFX(kFxCaveClosed, open ? 0 : 1);
    g_World.SwitchFX(kFxCaveOpen, open ? 1 : 0);
}

int32_t Flag(int32_t value)
{
    return value ? 1 : 0;
}

}  // namespace

COxygenCylinder::COxygenCylinder(const char* name, uint32_t nameStringId, CLocalWav* hiss)
    : CGameObj(name, nameStringId, kObjTooBulky, kCylinderWeight), m_pHiss(hiss)
{
}

uint32_t COxygenCylinder::GetSize()
{
    // A written-out number, so it does not follow the members when they change.
    return 88;
}

uint32_t COxygenCylinder::Save(plat::ByteWriter& out)
{
    // Load reads the fields back in this same order, so the two must change together.
    CGameObj::Save(out);
    out.WriteF64(m_dOxygen);
    out.WriteI32(m_bConnected);
    out.WriteI32(m_bValveOpen);
    return 1;
}

uint32_t COxygenCylinder::Load(plat::ByteReader& in)
{
    // Everything is read into locals first, so a short or refused record leaves the object as it
    // was. The NaN test is needed because std::clamp lets a NaN through.
    BaseRecord base{};
    double oxygen = 0.0;
    int32_t connected = 0, valveOpen = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadF64(oxygen) || !in.ReadI32(connected) ||
        !in.ReadI32(valveOpen) || std::isnan(oxygen)) {
        return 0;
    }
    ApplyBaseRecord(base);
    // No record keeps the carried flag: the player carries what the base record says.
    m_bCarried = m_bCarrying;
    m_dOxygen = std::clamp(oxygen, 0.0, kCylinderFull);
    m_bConnected = Flag(connected);
    m_bValveOpen = Flag(valveOpen);
    return 1;
}

void COxygenCylinder::PlaceHiss()
{
    // A cylinder built without a hiss still works, only silently.
    if (!m_pHiss) return;
    const char* page = g_Self.m_szLocation;
    // A hiss already on the player's page keeps its site and playing flag. The strnlen bounds stop
    // the comparison at the end of each field.
    if (plat::EqualsNoCase(
            {m_pHiss->m_szName, strnlen(m_pHiss->m_szName, sizeof m_pHiss->m_szName)},
            {page, strnlen(page, sizeof g_Self.m_szLocation)})) {
        return;
    }
    // The field is zeroed and at most its size less one is copied, so the name stays terminated
    // even when a long one is cut.
    std::memset(m_pHiss->m_szName, 0, sizeof m_pHiss->m_szName);
    std::memcpy(m_pHiss->m_szName, page,
                std::min(strnlen(page, sizeof g_Self.m_szLocation), sizeof m_pHiss->m_szName - 1));
    m_pHiss->m_pSite = CurrentSite();
    m_pHiss->m_bPlaying = 0;
}

void COxygenCylinder::Refresh()
{
    // The torch's pointer is cleared only when it names this cylinder, so a link to another one
    // survives.
    if (m_bCarried) PlaceHiss();
    if (CTorch* torch = Torch()) {
        if (m_bConnected) {
            torch->m_pCylinder = this;
        } else if (torch->m_pCylinder == this) {
            torch->m_pCylinder = nullptr;
        }
    }
}

void COxygenCylinder::Describe()
{
    // The flag silences one description and is cleared by the call it silences.
    if (g_bSuppressDescription) {
        g_bSuppressDescription = 0;
        return;
    }
    if (m_dOxygen <= 0.0) {
        g_Self.DisplayTopBar(1, m_nNameStringID, kMsgEmpty, 0);
        return;
    }
    // The bounds are strict and tested from the top down: 1.2 fails 1.8 and 1.4, passes 1.0 and
    // reads half full, while exactly 1.8 reads almost full.
    uint32_t suffix = kMsgNearlyEmpty;
    if (m_dOxygen > 1.8) {
        suffix = kMsgFull;
    } else if (m_dOxygen > 1.4) {
        suffix = kMsgAlmostFull;
    } else if (m_dOxygen > 1.0) {
        suffix = kMsgHalfFull;
    } else if (m_dOxygen > 0.6) {
        suffix = kMsgLessThanHalf;
    }
    g_Self.DisplayTopBar(1, kMsgOxygen, suffix, 0);
}

bool COxygenCylinder::ValveShown() const
{
    return plat::EqualsNoCase({m_szVariant, strnlen(m_szVariant, sizeof m_szVariant)}, kValveOpen);
}

uint32_t COxygenCylinder::OnUse()
{
    // The picture, not m_bValveOpen, decides which way the valve turns.
    if (ValveShown()) {
        m_bValveOpen = 0;
        SafeSetVariant(kValveClosed, -2);
        g_World.StopLocalFX(kCylinderHissId);
        return 1;
    }
    // An empty cylinder stays shut, yet the use still counts as handled.
    if (m_dOxygen <= 0.0) return 1;
    m_bValveOpen = 1;
    SafeSetVariant(kValveOpen, -2);
    g_World.StartLocalFX(kCylinderHissId);
    // The creature keeps away while the valve hisses.
    if (g_ProgressLinks.pwSynthState) *g_ProgressLinks.pwSynthState = kSynthHeldOff;
    SwitchCaveEffects(true);
    return 1;
}

void COxygenCylinder::RunOut()
{
    m_bValveOpen = 0;
    SetVariant(kValveClosed, -2);
    g_World.StopLocalFX(kCylinderHissId);
    // The creature goes idle only if it is still held off; a state set by something else in the
    // meantime is kept.
    if (g_ProgressLinks.pwSynthState && *g_ProgressLinks.pwSynthState == kSynthHeldOff) {
        *g_ProgressLinks.pwSynthState = kSynthIdle;
    }
    SwitchCaveEffects(false);
}

uint32_t COxygenCylinder::Update(uint32_t now)
{
    const uint32_t elapsed = now - m_dwTimeLastUpdate;
    // The stamp moves even while the valve is shut, so opening it later does not release oxygen
    // for the closed time.
    m_dwTimeLastUpdate = now;
    if (!m_bValveOpen) return 1;
    // Only what leaves the cylinder reaches the air.
    const double released = std::min(m_dOxygen, elapsed / kSecondsPerUnit);
    // After 900 seconds 0.5 is released, but a cylinder holding 0.3 gives just that 0.3 and lands
    // on zero. A full one lasts 3600 seconds.
    m_dOxygen -= released;
    // With no hiss, site or cel the oxygen still leaves the cylinder but is added to no air.
    if (m_pHiss && m_pHiss->m_pSite && m_pHiss->m_pSite->m_pCel) {
        m_pHiss->m_pSite->m_pCel->m_dOxygen += released;
    }
    if (m_dOxygen <= 0.0) {
        m_dOxygen = 0.0;
        RunOut();
    }
    return 1;
}

uint32_t COxygenCylinder::OnPickUp()
{
    CGameObj::OnPickUp();
    m_bCarried = 1;
    PlaceHiss();
    return 1;
}

uint32_t COxygenCylinder::OnDrop(const char* target)
{
    CGameObj::OnDrop(target);
    m_bCarried = 0;
    // Just a drop on the stand connects it; the torch gets its pointer at once, without waiting
    // for Refresh.
    if (target && plat::EqualsNoCase(target, kCylinderStand)) {
        m_bConnected = 1;
        if (CTorch* torch = Torch()) torch->m_pCylinder = this;
    }
    g_EngineFX.PlayWav("sounds\\objects\\cyldrop.wav", 0, 0);
    return 1;
}

uint32_t COxygenCylinder::UseOn(const char* target)
{
    SafeSetVariant(kValveClosed, -2);
    CFeature* feature = *Player().feature;
    if (target && plat::EqualsNoCase(target, "yOxygen") && feature) {
        // Describe runs afterwards, so the bar shows the level the feature has left.
        feature->OnApply(this, target);
        Describe();
    }
    return 1;
}

uint32_t COxygenCylinder::Receive(double* amount, uint16_t code)
{
    // A negative offer would pass through the min below and drain the cylinder.
    if (code != kCodeOxygen || !amount || std::isnan(*amount) || *amount < 0.0) return 0;
    // The amount is handed back reduced by what was taken: at 1.5, an offer of 1.0 fills it to 2.0
    // and leaves 0.5.
    const double take = std::min(kCylinderFull - m_dOxygen, *amount);
    m_dOxygen += take;
    *amount -= take;
    return 1;
}

uint32_t COxygenCylinder::Select()
{
    // The base describes it.
    CGameObj::Select();
    // Both ends of the link go together; with the flag left set, Refresh would connect the torch
    // again.
    m_bConnected = 0;
    if (CTorch* torch = Torch(); torch && torch->m_pCylinder == this) torch->m_pCylinder = nullptr;
    return 1;
}

void COxygenCylinder::OnPageLoaded(const char*)
{
    if (m_bCarried) {
        PlaceHiss();
    } else {
        SetHotspotState(kCylinderReach, -1, 0, nullptr, 0);
    }
}

void COxygenCylinder::OnHotspot(const char* hotspot)
{
    if (hotspot && plat::EqualsNoCase(hotspot, kCylinderStand)) DropHeldGameObject(kCylinderStand);
}

uint32_t COxygenCylinder::Destroy()
{
    // After the base call this object's members are no longer touched, and the base's result goes
    // back to the caller.
    const uint32_t gone = CGameObj::Destroy();
    g_World.StopLocalFX(kCylinderHissId);
    return gone;
}

void COxygenCylinder::DeclareVariations(ObjectVariations& out) const
{
    out.insert(out.end(), {kValveClosed, kValveOpen});
}
