// CBaby: the weird plant's life, death, rot and escapes.
#include "game/objects/baby.h"

#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/names.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr uint32_t kBabyFlags = kObjPerishable | kObjBlocksDropZones;
constexpr uint32_t kRotAfter = 3600;
// Both spans count from the death, not from each other: a plant killed at 1000 rots after 4600 and
// is due home after 87400, so it is rotten for 23 hours.
constexpr uint32_t kHomeAfter = 86400;
// The specimen that never goes home.
constexpr const char kLabBaby[] = "babylab";

}  // namespace

CBaby::CBaby(const char* name, uint32_t nameStringId)
{
    Init(name, nameStringId);
    m_dwFlags |= kBabyFlags;
}

uint32_t CBaby::GetSize()
{
    return 72;
}

uint32_t CBaby::Save(plat::ByteWriter& out)
{
    CGameObj::Save(out);
    out.WriteU32(m_dwTimeOfDeath);
    out.WriteU16(m_wLifeState);
    return 1;
}

uint32_t CBaby::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint32_t timeOfDeath = 0;
    uint16_t lifeState = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadU32(timeOfDeath) || !in.ReadU16(lifeState)) return 0;
    // Checked before anything is applied, so a refused record leaves the plant as it was.
    if (lifeState < kBabyAlive || lifeState > kBabyRotten) return 0;
    ApplyBaseRecord(base);
    m_dwTimeOfDeath = timeOfDeath;
    m_wLifeState = lifeState;
    return 1;
}

void CBaby::Escape(const char* squeal)
{
    // The engine's animation takes the held object out of play: only this plant may be it.
    if (IsHeld()) {
        PlayHeldGameObjectAnimation("anims\\obj_use\\synthrun.tan", squeal, 1, 1, 340, 0, 1, 60,
                                    nullptr, static_cast<uint32_t>(-2));
    }
    Destroy();
}

uint32_t CBaby::OnUse()
{
    if (m_wLifeState == kBabyAlive) {
        // Update measures both the rot and the return home from this moment.
        m_dwTimeOfDeath = g_Timeline.m_dwTime;
        SafeSetVariant(kBabyDeadVariant, -2);
        m_wLifeState = kBabyDead;
        return 1;
    }
    // Eaten or refused ("can't eat any more"), it is gone either way.
    g_Self.Eat(20.0, 10.0, 5.0, 250);
    Destroy();
    return 1;
}

uint32_t CBaby::OnKey(uint32_t key, uint32_t* allowed)
{
    if (!allowed) return 1;
    // An unconscious player has every key refused. This comes before the plant's own rule, so a
    // live one does not escape on such a key.
    if (!*Player().conscious) {
        *allowed = 0;
        return 1;
    }
    if ((key == kObjKeyDrop || key == kObjKeyStash) && m_wLifeState == kBabyAlive) {
        *allowed = 0;
        Escape("squeal.wav");
    }
    return 1;
}

uint32_t CBaby::Update(uint32_t now)
{
    switch (m_wLifeState) {
        case kBabyAlive:
            // A carried plant stays while the journey path is not empty and escapes at the first
            // update after that.
            if (m_bCarrying && !*Player().journeyPath) Escape("sounds\\objects\\squeal.wav");
            break;
        case kBabyDead:
            // Added in 64 bits because a late time of death would wrap in 32: 4294966000 + 3600
            // would become 2304 and the plant would rot at once.
            if (uint64_t{now} > uint64_t{m_dwTimeOfDeath} + kRotAfter) {
                // One state changes per update, so a plant long dead still turns rotten first and
                // can go home at the next update at the earliest.
                m_wLifeState = kBabyRotten;
                SetVariant(kBabyRottenVariant, -2);
            }
            break;
        case kBabyRotten:
            if (uint64_t{now} > uint64_t{m_dwTimeOfDeath} + kHomeAfter && !IsNamed(kLabBaby)) {
                // An eaten one is out of play already; it goes home all the same.
                Destroy();
                // If the return fails, the plant stays rotten and out of play, and the next update
                // to get here tries again.
                if (ReturnGameObjectHome(m_szName)) {
                    m_wLifeState = kBabyAlive;
                    m_bExists = 1;
                    std::memset(m_szVariant, 0, sizeof m_szVariant);
                }
            }
            break;
        default:
            break;
    }
    return 1;
}

void CBaby::DeclareVariations(ObjectVariations& out) const
{
    out.insert(out.end(), {kBabyAliveVariant, kBabyDeadVariant, kBabyRottenVariant});
}
