// CGoggles: wearing, draining, recharging and the palette they lay over the site.
#include "game/objects/goggles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/objects/oxygen_mask.h"
#include "game/objects/worn_panel.h"
#include "game/world/goggles.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

// A full charge lasts this many game seconds.
constexpr double kSecondsPerPercent = 180.0;
constexpr int32_t kPowerImageX = 440;
constexpr int32_t kPowerImageY = 236;
// The goggles palette and its lookup in a site's palette block.
constexpr int kGogglesPalette = 5;
constexpr int kGogglesLookup = 11;

// A value that is not a number passes through std::clamp unchanged, so Load and SetPower refuse it
// beforehand.
double HeldPower(double value)
{
    return std::clamp(value, 0.0, 100.0);
}

const char* TrueFalse(int32_t value)
{
    return value ? "TRUE" : "FALSE";
}

// The initialiser runs at program start and installs the hook; the constant itself is only there
// to make that happen.
[[maybe_unused]] const bool g_bGogglesHooked = [] {
    g_GogglesHooks.applySitePalette = [](CGameObj* worn) {
        // The body keeps any object as its goggles; only real goggles colour the site.
        if (auto* goggles = dynamic_cast<CGoggles*>(worn)) goggles->ApplySitePalette();
    };
    return true;
}();

}  // namespace

CGoggles::CGoggles(const char* name, uint32_t nameStringId) : CGameObj(name, nameStringId, 0, 4.0)
{
}

uint32_t CGoggles::GetSize()
{
    return sizeof *this;
}

uint32_t CGoggles::Save(plat::ByteWriter& out)
{
    CGameObj::Save(out);
    // The old power state is not saved, so it keeps whatever value the object has when a record is
    // loaded.
    out.WriteI32(m_bOn);
    out.WriteU8(m_byPowerState);
    out.WriteF64(m_dPower);
    return 1;
}

uint32_t CGoggles::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint32_t on = 0;
    uint8_t state = 0;
    double power = 0.0;
    if (!ReadBaseRecord(in, base) || !in.ReadU32(on) || !in.ReadU8(state) || !in.ReadF64(power)) {
        return 0;
    }
    // The state is unsigned, so the upper bound is enough; 0, to be recomputed, is accepted.
    if (std::isnan(power) || state > kGogglesFull) return 0;
    ApplyBaseRecord(base);
    // A non-zero flag of whatever value becomes 1.
    m_bOn = on ? 1 : 0;
    m_byPowerState = state;
    m_dPower = HeldPower(power);
    return 1;
}

void CGoggles::Dump()
{
    CGameObj::Dump();
    LogLine("m_bOn \t\t%s", TrueFalse(m_bOn));
    LogLine("m_byOldPowerState \t\t%d", static_cast<int>(m_byOldPowerState));
    LogLine("m_byPowerState \t\t%d", static_cast<int>(m_byPowerState));
    LogLine("m_dPower \t\t%f", m_dPower);
}

// Each upper bound is exclusive: 19.9 gives 2, 20 gives 3 and 80 gives 6. The exact test for 0
// works because HeldPower cuts a drained charge to exactly 0.
uint8_t CGoggles::ComputeState()
{
    if (m_dPower == 0.0) {
        m_byPowerState = kGogglesEmpty;
    } else if (m_dPower < 20.0) {
        m_byPowerState = 2;
    } else if (m_dPower < 40.0) {
        m_byPowerState = 3;
    } else if (m_dPower < 60.0) {
        m_byPowerState = 4;
    } else if (m_dPower < 80.0) {
        m_byPowerState = 5;
    } else {
        m_byPowerState = kGogglesFull;
    }
    return m_byPowerState;
}

void CGoggles::ShowPowerImage()
{
    if (m_byPowerState < kGogglesEmpty || m_byPowerState > kGogglesFull) {
        LogLine("duff goggles power state, %d", static_cast<int>(m_byPowerState));
        return;
    }
    char image[16];
    // States 1 to 6 become pictures 0 to 5, so state 3 shows "power2".
    std::snprintf(image, sizeof image, "power%d", m_byPowerState - kGogglesEmpty);
    g_EngineFX.SetWearingImages(m_szName, image, kPowerImageX, kPowerImageY);
}

uint32_t CGoggles::ApplySitePalette()
{
    // Empty goggles must not take the palette: Update calls this right after restoring the site's
    // own when the charge runs out.
    if (m_byPowerState == kGogglesEmpty) return 0;
    const CSite* site = g_Self.m_pSite;
    if (!site || !site->m_pPalettes) return 0;
    // Always the normal block: the goggles see the same whatever the lights do.
    const PaletteSet& set = site->m_pPalettes[0];
    return g_EngineFX.LoadPalette(set.szNames[kGogglesPalette], set.szNames[kGogglesLookup], 0, 1,
                                  kGogglesPaletteOwner, 0);
}

void CGoggles::SetPower(double value)
{
    if (std::isnan(value)) return;
    m_dPower = HeldPower(value);
    // The step is worked out again by ComputeState, which Update reaches only while the goggles
    // are on.
    m_byPowerState = kGogglesToRecompute;
}

bool CGoggles::IsWorn() const
{
    return g_Self.m_pGoggles == this;
}

// The goggles' lock is released before UpdateDaylight is asked to bring back the site's own
// palette.
void CGoggles::RestoreSitePalette()
{
    g_EngineFX.UnlockPalette(kGogglesPaletteOwner);
    g_Timeline.m_wDiurnalState = 0;
    g_Timeline.UpdateDaylight(0, 1, 0, 1, 0);
}

uint32_t CGoggles::OnPickUp()
{
    CGameObj::OnPickUp();
    // New goggles start in the state to be recomputed, which ShowPowerImage refuses, so the step
    // is worked out first.
    ComputeState();
    ShowPowerImage();
    return 1;
}

uint32_t CGoggles::OnWear()
{
    // No longer the held object; another object in the hand stays there.
    CGameObj::OnWear();
    g_Self.m_pGoggles = this;
    // Empty goggles are still worn, but stay off and leave the site's palette alone.
    if (m_dPower > 0.0) {
        ApplySitePalette();
        // Called while m_bOn is still 0, this only moves the last update time to now. Switched on
        // first, goggles last updated 3600 seconds ago would lose 20 points for time they were not
        // in use.
        Update(g_Timeline.m_dwTime);
        m_bOn = 1;
        UpdateDisplay(0);
        g_EngineFX.PlayWav("sounds\\objects\\gogon.wav", 0, 0);
    }
    RefreshWornPanel();
    return 1;
}

uint32_t CGoggles::OnTakeOff()
{
    // Cleared first, so IsWorn is already false while the site's palette is being restored.
    g_Self.m_pGoggles = nullptr;
    RestoreSitePalette();
    m_bOn = 0;
    RefreshWornPanel();
    return 1;
}

uint32_t CGoggles::UseOn(const char*)
{
    g_EngineFX.PlayWav("sounds\\features\\pwrrech1.wav", 0, 0);
    m_dPower = 100.0;
    m_byPowerState = kGogglesFull;
    // With both states full, the next Update sees no change of step and redraws nothing. Charging
    // does not set m_bOn: goggles that ran empty stay off until they are put on again.
    m_byOldPowerState = kGogglesFull;
    // Held in the hand, they show no charge of their own: the top bar says they are full.
    g_Self.DisplayTopBar(1, m_nNameStringID, kMsgFull, 0);
    return 1;
}

uint32_t CGoggles::Update(uint32_t now)
{
    if (now == m_dwTimeLastUpdate) return 0;
    const uint32_t elapsed = now - m_dwTimeLastUpdate;
    m_dwTimeLastUpdate = now;
    // The time is stored even while off, so idle time is not charged later.
    if (!m_bOn) return 1;
    // 360 elapsed seconds take 2 points, and a full charge of 100 lasts 18000.
    m_dPower = HeldPower(m_dPower - elapsed / kSecondsPerPercent);
    ComputeState();
    if (m_dPower == 0.0) {
        m_bOn = 0;
        g_EngineFX.PlayWav("sounds\\objects\\gogoff.wav", 0, 0);
        RestoreSitePalette();
    }
    // Picture and palette are renewed only when the step changes, as from 40 to 39.9, which goes
    // from 4 to 3. On running empty, ApplySitePalette returns at once and the restored palette
    // stays.
    if (m_byPowerState != m_byOldPowerState) {
        m_byOldPowerState = m_byPowerState;
        UpdateDisplay(0);
        ApplySitePalette();
    }
    return 1;
}

uint32_t CGoggles::UpdateDisplay(uint32_t)
{
    // Goggles that are not worn leave the worn picture alone.
    if (IsWorn()) ShowPowerImage();
    return 1;
}
