// The world's power circuits: which features have power, the demand and supply, lights and
// blown fuses.
#include "game/core/engine_fx.h"
#include "game/core/names.h"
#include "game/core/utilities.h"
#include "game/objects/fuse.h"
#include "game/world/feature.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"

namespace {

// Ties a circuit's flag bit to its fuse box index and basement, so the methods below need no
// switch of their own.
struct Circuit {
    uint32_t bit;
    FuseBox box;
    const char* basement;  // the site of the circuit's basement
};

// The order in which a power mask's first circuit bit is taken.
constexpr Circuit kCircuits[] = {
    {kPowerRainforest, kFuseBoxRainforest, "BR"}, {kPowerSavannah, kFuseBoxSavannah, "BS"},
    {kPowerOcean, kFuseBoxOcean, "BO"},           {kPowerDeadBiome, kFuseBoxDeadBiome, "BD"},
    {kPowerHouse, kFuseBoxHouse, "BP"},
};

// Blowing fuses looks for the house circuit before the dead biome's.
constexpr uint32_t kBlowOrder[] = {kPowerRainforest, kPowerSavannah, kPowerOcean, kPowerHouse,
                                   kPowerDeadBiome};

// The fuse bits of a mask: everything but the circuit bits.
constexpr uint32_t kNotCircuits = ~kPowerCircuits;

}  // namespace

// Expects exactly one circuit bit. A mask with fuse bits or two circuits equals no entry and gives
// null, as does a box that was not registered.
CFeature* CWorld::FuseBoxOf(uint32_t circuit) const
{
    for (const Circuit& c : kCircuits) {
        if (c.bit == circuit) return m_apFuseBox[c.box];
    }
    return nullptr;
}

// World power comes first, then the first circuit of kCircuits found in the mask decides alone;
// further circuit bits merely have to be present in that box's mask. A mask without a circuit
// needs just world power.
uint32_t CWorld::IsPowered(uint32_t mask) const
{
    if (!(m_dwPowerFlags & kPowerWorld)) return 0;
    for (const Circuit& c : kCircuits) {
        if (!(mask & c.bit)) continue;
        // The ignore bit lifts the test of the dead biome's flag but not the fuse test below,
        // where the ignore bit itself must also be set in the box.
        bool needsCircuit = c.bit != kPowerDeadBiome || !(mask & kPowerIgnoreDeadBiomeCircuit);
        if (needsCircuit && !(m_dwPowerFlags & c.bit)) return 0;
        // A circuit whose fuse box the world was never given has no fuses to pass through.
        const CFeature* box = m_apFuseBox[c.box];
        // All bits of the mask must still be in the box. For mask 0x02000001, a box of 0x3F000003
        // gives 1 and a box of 0x3F000002, with fuse bit 1 gone, gives 0.
        return box && (box->m_dwPowerMask & mask) == mask;
    }
    // This bit has no entry in kCircuits and no fuse box, so its flag is enough.
    if (mask & kPowerAeb) return (m_dwPowerFlags & kPowerAeb) ? 1 : 0;
    return 1;
}

// The limit makes adding and removing inexact opposites: 95 plus 10 is held at 100, and removing
// 10 then leaves 90.
void CWorld::AddPowerDemand(double value)
{
    m_dPowerDemand += value;
    Clamp(&m_dPowerDemand, 0.0, 100.0);
}

void CWorld::RemovePowerDemand(double value)
{
    m_dPowerDemand -= value;
    Clamp(&m_dPowerDemand, 0.0, 100.0);
}

// Supply is not clamped, unlike demand.
void CWorld::AddPowerSupply(double value)
{
    m_dPowerSupply += value;
}

void CWorld::RemovePowerSupply(double value)
{
    m_dPowerSupply -= value;
}

// The flag is set before the features are told, so one that asks IsPowered in OnPowerOn sees world
// power. The stored m_dPower is not refilled here.
void CWorld::PowerOn()
{
    m_dwPowerFlags |= kPowerWorld;
    for (CFeature* feature : m_features) feature->OnPowerOn();
}

void CWorld::PowerFail()
{
    m_dwPowerFlags &= ~kPowerWorld;
    m_dPower = 0.0;
    for (CFeature* feature : m_features) feature->OnPowerOff();
}

// One shared bit is enough to reach a feature, while LightsOn wants the whole mask. The circuit
// flags in m_dwPowerFlags are left for the caller to change.
void CWorld::RestorePower(uint32_t mask)
{
    if (!(m_dwPowerFlags & kPowerWorld)) return;
    for (CFeature* feature : m_features) {
        if (feature->m_dwPowerMask & mask) feature->OnPowerOn();
    }
}

void CWorld::CutPower(uint32_t mask)
{
    for (CFeature* feature : m_features) {
        if (feature->m_dwPowerMask & mask) feature->OnPowerOff();
    }
}

// Acts when the player's current site is the basement of a circuit in the mask. Switching on also
// needs that circuit's flag; switching off does not.
void CWorld::SwitchBasementLights(uint32_t mask, bool on)
{
    CSite* site = CurrentSite();
    if (!site) return;
    bool inBasement = false;
    for (const Circuit& c : kCircuits) {
        if (!(mask & c.bit)) continue;
        if (on && !(m_dwPowerFlags & c.bit)) continue;
        if (NameEquals(site->m_szName, c.basement)) inBasement = true;
    }
    if (!inBasement) return;
    g_EngineFX.PlayWav(on ? "sounds\\basement\\lightson.wav" : "sounds\\basement\\lightsof.wav", 0,
                       0);
    // Set ahead of the palette steps, so any of them that reads it finds the new state.
    g_bLightsAlt = on ? 0 : 1;
    site->SelectPaletteMode();
    site->LoadPalettes();
    site->BlendPalette();
    g_Timeline.UpdateDaylight(0, 1, 0, 1, 0);
}

void CWorld::LightsOn(uint32_t mask)
{
    if (!(m_dwPowerFlags & kPowerWorld)) return;
    // A mask with this bit is handled by the current site's palette, and the features are not
    // told.
    if (mask & kPowerBasementLights) {
        SwitchBasementLights(mask, true);
        return;
    }
    for (CFeature* feature : m_features) {
        if ((feature->m_dwPowerMask & mask) == mask) feature->OnPowerOn();
    }
}

void CWorld::LightsOff(uint32_t mask)
{
    if (!(m_dwPowerFlags & kPowerWorld)) return;
    if (mask & kPowerBasementLights) {
        SwitchBasementLights(mask, false);
        return;
    }
    for (CFeature* feature : m_features) {
        if ((feature->m_dwPowerMask & mask) == mask) feature->OnPowerOff();
    }
}

// Returns 0 when the mask has no registered box or its fuse bits are already gone, so a fuse blows
// once until its bit is put back.
uint32_t CWorld::BlowFuses(uint32_t mask)
{
    CFeature* box = nullptr;
    for (uint32_t circuit : kBlowOrder) {
        if (mask & circuit) {
            box = FuseBoxOf(circuit);
            break;
        }
    }
    if (!box || !(box->m_dwPowerMask & mask & kNotCircuits)) return 0;
    // The circuit bits are kept so the box's other fuses go on working: 0x3F000003 with mask
    // 0x02000001 becomes 0x3F000002. This precedes LightsOff so that features see the fuse as
    // gone.
    box->m_dwPowerMask &= ~mask | kPowerCircuits;
    LightsOff(mask);
    for (CFuse* fuse : m_fuseObjects) {
        // The position must equal the full mask, circuit bit included, and the first such fuse is
        // the one shown burnt.
        if (fuse->m_dwPosition == mask) {
            fuse->SetVariant(kBurntVariant, -2);
            break;
        }
    }
    return 1;
}
