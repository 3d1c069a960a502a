/*
 * Holds a mask's air and mirrors its state into the breathing bits of the shared g_Self. Wearing
 * it registers the mask there and sets the bits, and taking it off undoes both. Update spends air
 * only while the mask bit is set, and clears the bits itself once the air is gone. Receive works
 * apart from the bits, turning offered oxygen into air whether or not the mask is worn.
 */
#include "game/objects/oxygen_mask.h"

#include <algorithm>
#include <cmath>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/world/feature.h"
#include "game/world/play_state.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr uint16_t kCodeOxygen = 240;
constexpr double kMaskWeight = 5.0;
constexpr double kMaskFull = 1.0;
// Below this the mask's air runs low.
constexpr double kMaskLow = 0.1;
// A full mask lasts 20 game hours of breathing.
constexpr double kSecondsPerFill = 72000.0;
// One unit of oxygen makes this much of the mask's air.
constexpr double kAirPerOxygen = 2.0;
// A feature whose panel shows the worn mask.
constexpr uint32_t kFeatureShowsMask = 0x80000000;
constexpr uint32_t kMsgNoOxygen = 196;

}  // namespace

COxygenMask::COxygenMask(const char* name, uint32_t nameStringId)
    : CGameObj(name, nameStringId, 0, kMaskWeight)
{
}

uint32_t COxygenMask::GetSize()
{
    return 72;
}

uint32_t COxygenMask::Save(plat::ByteWriter& out)
{
    CGameObj::Save(out);
    out.WriteF64(m_dAir);
    return 1;
}

uint32_t COxygenMask::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    double air = 0.0;
    // A NaN is refused before the clamp, which would let it through; on failure the mask is
    // unchanged.
    if (!ReadBaseRecord(in, base) || !in.ReadF64(air) || std::isnan(air)) return 0;
    ApplyBaseRecord(base);
    m_dAir = std::clamp(air, 0.0, kMaskFull);
    return 1;
}

void COxygenMask::Describe()
{
    if (g_bSuppressDescription) {
        g_bSuppressDescription = 0;
        return;
    }
    uint32_t suffix = kMsgEmpty;
    // A new mask at 0.98 reads almost full. Exactly 0.1 still reads less than half, in step with
    // the low bit, which is set below 0.1.
    if (m_dAir > 0.99) {
        suffix = kMsgFull;
    } else if (m_dAir > 0.8) {
        suffix = kMsgAlmostFull;
    } else if (m_dAir >= 0.4) {
        suffix = kMsgHalfFull;
    } else if (m_dAir >= kMaskLow) {
        suffix = kMsgLessThanHalf;
    } else if (m_dAir > 0.0) {
        suffix = kMsgNearlyEmpty;
    }
    g_Self.DisplayTopBar(1, m_nNameStringID, suffix, 0);
}

void COxygenMask::BreathingChanged()
{
    g_Self.UpdateBreathingSound(0);
    CFeature* feature = *Player().feature;
    if (feature && (feature->m_dwFlags & kFeatureShowsMask)) feature->DisplayPanel(1);
}

uint32_t COxygenMask::OnWear()
{
    CGameObj::OnWear();
    g_Self.m_pAirMask = this;
    // An empty mask is worn without either bit, so Update has nothing to spend.
    if (m_dAir > 0.0) {
        g_Self.m_wBreathing |= kBreathingMask;
        if (m_dAir < kMaskLow) g_Self.m_wBreathing |= kBreathingMaskLow;
    }
    BreathingChanged();
    return 1;
}

uint32_t COxygenMask::OnTakeOff()
{
    CGameObj::OnTakeOff();
    g_Self.m_pAirMask = nullptr;
    g_Self.m_wBreathing &= static_cast<uint16_t>(~(kBreathingMask | kBreathingMaskLow));
    BreathingChanged();
    return 1;
}

uint32_t COxygenMask::Receive(double* amount, uint16_t code)
{
    if (code != kCodeOxygen || !amount || std::isnan(*amount) || *amount < 0.0) return 0;
    // An offer of nothing is refused with a message, before the refill sound can play.
    if (*amount == 0.0) {
        g_Self.DisplayTopBar(1, kMsgNoOxygen, kTopBarBlank, 0);
        return 0;
    }
    g_EngineFX.PlayWav("sounds\\objects\\oxrefill.wav", 0, 0);
    // The room is converted to oxygen before comparing: at 0.4 air the room of 0.6 needs 0.3
    // oxygen, so an offer of 1.0 fills the mask and leaves 0.7.
    const double take = std::min((kMaskFull - m_dAir) / kAirPerOxygen, *amount);
    m_dAir += take * kAirPerOxygen;
    *amount -= take;
    Describe();
    return 1;
}

uint32_t COxygenMask::Update(uint32_t now)
{
    const uint32_t elapsed = now - m_dwTimeLastUpdate;
    // Stamped even when unworn, so time off the face costs no air.
    m_dwTimeLastUpdate = now;
    if (!(g_Self.m_wBreathing & kBreathingMask)) return 1;
    // Two game hours, 7200 seconds, cost 0.1 of air: from 0.15 that leaves 0.05 and sets the low
    // bit.
    m_dAir -= elapsed / kSecondsPerFill;
    if (m_dAir <= 0.0) {
        m_dAir = 0.0;
        g_Self.m_wBreathing &= static_cast<uint16_t>(~(kBreathingMask | kBreathingMaskLow));
    } else if (m_dAir < kMaskLow) {
        g_Self.m_wBreathing |= kBreathingMaskLow;
    }
    return 1;
}
