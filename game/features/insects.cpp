/*
 * Shows insects in the numbered slots of a log or mound and hands one over when a slot's button is
 * clicked. DisplayPage comes first: it counts the insects still to be had and opens the
 * animations. A shuffled feature then keeps one random choice of slots for a game hour, while any
 * other opens its slots at rest and lets OnIdle play them one at a time. OnMediaEnded and OnButton
 * switch a slot's button off again. The count and the last tick are globals shared by every
 * CInsects, so the page displayed last sets the count.
 */
#include "game/features/insects.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/utilities.h"
#include "game/objects/fruit.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/random.h"
#include "platform/base/reader.h"
#include "platform/base/tick.h"
#include "platform/base/writer.h"

uint32_t g_dwInsectsAvailable = 0;
uint32_t g_dwInsectLastTick = 0;

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kNoHandle = 0xFFFFFFFF;
constexpr uint32_t kMediaAnimation = 2;
// A grub shuffle lasts one game hour.
constexpr uint32_t kShuffleLasts = 3600;
constexpr double kShowChance = 60.0;
constexpr double kPopChance = 30.0;

// A null object or one that is not a CFruit fails the cast and counts as unavailable.
bool Available(const CGameObj* object)
{
    const auto* fruit = dynamic_cast<const CFruit*>(object);
    return fruit && fruit->m_byState == kFruitHanging;
}

}  // namespace

// Slots are clamped, so 9 becomes 7: this keeps m_aSlots in bounds and every slot number a single
// digit, which OnButton relies on. A prefix longer than 11 characters is cut.
CInsects::CInsects(const char* name, uint32_t flags, const char* prefix, uint32_t slots,
                   uint32_t period, uint32_t shuffled, uint32_t frameValue)
    : CFeature(name, flags | 0x80, kPowerAlways),
      m_dwSlots(slots < kInsectSlots ? slots : kInsectSlots),
      m_dwPeriod(period),
      m_bShuffled(shuffled ? 1 : 0),
      m_dwFrameValue(frameValue)
{
    std::snprintf(m_szPrefix, sizeof m_szPrefix, "%s", prefix ? prefix : "");
}

uint32_t CInsects::GetSize()
{
    return sizeof *this;
}

uint32_t CInsects::SlotMask() const
{
    // Seven slots give 128 - 1 = 0x7F, no slots give 0.
    return (1u << m_dwSlots) - 1;
}

uint32_t CInsects::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteU32(m_dwTimeShuffled);
    out.WriteU32(m_dwShownBits);
    return 1;
}

uint32_t CInsects::Load(plat::ByteReader& in)
{
    // Everything is read into locals first, so a record that ends early returns 0 with the
    // shuffle's time and bits untouched.
    BaseRecord base{};
    uint32_t shuffled = 0, bits = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadU32(shuffled) || !in.ReadU32(bits)) return 0;
    ApplyBaseRecord(base);
    m_dwTimeShuffled = shuffled;
    // Bits of slots this feature does not have are dropped.
    m_dwShownBits = bits & SlotMask();
    return 1;
}

void CInsects::HotspotOf(uint32_t slot, char (&out)[24]) const
{
    std::snprintf(out, sizeof out, "b%s_%u", m_szPrefix, slot);
}

void CInsects::AnimationOf(uint32_t slot, char (&out)[64]) const
{
    std::snprintf(out, sizeof out, "anims\\insects\\%s_%u.tan", m_szPrefix, slot);
}

void CInsects::EnableSlot(uint32_t slot, uint32_t enabled) const
{
    char hotspot[24];
    HotspotOf(slot, hotspot);
    g_EngineFX.SetButtonState(hotspot, enabled, kMainWindow);
}

void CInsects::ShowSlot(uint32_t slot, bool play)
{
    char path[64];
    AnimationOf(slot, path);
    InsectSlot& s = m_aSlots[slot - 1];
    // Cleared before anything can return, so a muted or failed opening leaves no stale handle for
    // OnMediaEnded to match.
    s.hAnim = kNoHandle;
    if (play && g_bMediaMuted) return;
    // Tidied as it stops: an insect that has gone back in, or was taken, leaves no picture
    // behind where its button no longer takes it.
    uint32_t opened = kNoHandle;
    if (!OpenSpriteAnimation(path, kMainWindow, s.x, s.y, 1, m_dwFrameValue,
                             g_EngineFXHooks.onAnimEvent, 0, 0, nullptr, 0, 0, 1, &opened,
                             0xFFFFFFFF, 1))
        return;
    s.hAnim = opened;
    if (play) PlaySpriteAnimation(opened, 1, 0);
}

void CInsects::DeclareControls(PageControls& out) const
{
    for (uint32_t k = 1; k <= m_dwSlots; ++k) {
        char hotspot[24];
        char path[64];
        HotspotOf(k, hotspot);
        AnimationOf(k, path);
        PageControl button{std::string(m_szName, strnlen(m_szName, sizeof m_szName)),
                           hotspot,
                           ControlKind::kButton,
                           "",
                           "",
                           ""};
        button.over = path;
        button.overX = m_aSlots[k - 1].x;
        button.overY = m_aSlots[k - 1].y;
        out.push_back(button);
    }
}

CGameObj* CInsects::Insect(uint32_t i) const
{
    char name[24];
    std::snprintf(name, sizeof name, "%s_%u", m_szPrefix, i);
    return g_World.FindGameObject(name);
}

bool CInsects::HoldsInsect(const char* name) const
{
    // Objects are numbered from 1 without gaps: the first missing number ends the search.
    for (uint32_t i = 1; const CGameObj* object = Insect(i); ++i) {
        if (object->IsNamed(name)) return true;
    }
    return false;
}

bool IsInsectPlace(const char* hotspot)
{
    for (const CFeature* feature : g_World.m_features) {
        const auto* insects = dynamic_cast<const CInsects*>(feature);
        if (insects && insects->HoldsInsect(hotspot)) return true;
    }
    return false;
}

void CInsects::Shuffle(uint32_t now)
{
    m_dwTimeShuffled = now;
    m_dwShownBits = 0;
    uint32_t shown = 0;
    for (uint32_t k = 1; k <= m_dwSlots; ++k) {
        // The count caps the slots shown: with 2 insects available at most 2 of 7 slots show, and
        // possibly none.
        if (shown < g_dwInsectsAvailable && Chance(kShowChance)) {
            ShowSlot(k, true);
            EnableSlot(k, 1);
            m_dwShownBits |= 1u << (k - 1);
            ++shown;
        } else {
            EnableSlot(k, 0);
        }
    }
}

void CInsects::DisplayPage(const char*)
{
    g_dwInsectsAvailable = 0;
    for (uint32_t i = 1; CGameObj* object = Insect(i); ++i) {
        if (Available(object)) ++g_dwInsectsAvailable;
    }
    if (!m_bShuffled) {
        for (uint32_t k = 1; k <= m_dwSlots; ++k) {
            ShowSlot(k, false);
            EnableSlot(k, 0);
        }
        return;
    }
    const uint32_t now = g_Timeline.m_dwTime;
    // A time of 0 means never shuffled, and a shuffle later than now is stale, which also keeps
    // the unsigned difference from wrapping. Shuffled at 7200, the choice still holds at 10800 and
    // is redrawn at 10801.
    const bool current =
        m_dwTimeShuffled && now >= m_dwTimeShuffled && now - m_dwTimeShuffled <= kShuffleLasts;
    if (!current) {
        Shuffle(now);
        return;
    }
    for (uint32_t k = 1; k <= m_dwSlots; ++k) {
        const bool shown = m_dwShownBits & (1u << (k - 1));
        if (shown) ShowSlot(k, true);
        EnableSlot(k, shown ? 1 : 0);
    }
}

void CInsects::OnIdle()
{
    // The zero checks also protect the division and the modulo below.
    if (m_bShuffled || g_dwInsectsAvailable == 0 || m_dwSlots == 0) return;
    const uint32_t now = plat::GetTickCount();
    // The period is split among the insects left: 10000 ms with 4 available means more than 2500
    // ms between appearances.
    if (plat::TickDiff(now, g_dwInsectLastTick) <= m_dwPeriod / g_dwInsectsAvailable) return;
    // A failed draw leaves the last tick alone, so the next idle call may try again.
    if (!Chance(kPopChance)) return;
    const uint32_t slot = static_cast<uint32_t>(plat::Rand()) % m_dwSlots + 1;
    const uint32_t handle = m_aSlots[slot - 1].hAnim;
    uint32_t playing = 0;
    if (handle != kNoHandle && IsSpriteAnimationPlaying(handle, &playing) && !playing) {
        PlaySpriteAnimation(handle, 1, 0);
    }
    EnableSlot(slot, 1);
    g_dwInsectLastTick = now;
}

uint32_t CInsects::OnMediaEnded(uint32_t handle, uint32_t mediaType)
{
    // Slots without an animation hold kNoHandle, so that value must not reach the comparison.
    if (mediaType != kMediaAnimation || handle == kNoHandle) return 0;
    for (uint32_t k = 1; k <= m_dwSlots; ++k) {
        if (m_aSlots[k - 1].hAnim != handle) continue;
        // The shown bit stays set, so a shuffled slot appears again if the page is redisplayed
        // within the hour.
        EnableSlot(k, 0);
        return 1;
    }
    return 0;
}

uint32_t CInsects::OnButton(const char* hotspot)
{
    // The slot is the name's last digit; a name without a slot's digit there takes nothing.
    const size_t length = hotspot ? std::strlen(hotspot) : 0;
    const char last = length ? hotspot[length - 1] : '\0';
    if (last < '1' || last > '9') return 1;
    const uint32_t slot = static_cast<uint32_t>(last - '0');
    if (slot > m_dwSlots) return 1;
    InsectSlot& s = m_aSlots[slot - 1];
    if (s.hAnim != kNoHandle) StopSpriteAnimation(s.hAnim);
    m_dwShownBits &= ~(1u << (slot - 1));
    EnableSlot(slot, 0);
    // The insect given is not tied to the slot: a click on slot 5 may hand over object 1. One
    // click takes one insect at most.
    for (uint32_t i = 1; CGameObj* object = Insect(i); ++i) {
        if (!Available(object)) continue;
        g_EngineFX.PlayWav("sounds\\objects\\termite.wav", 0, 0);
        DoHotspotAction(object->m_szName, kMainWindow);
        if (g_dwInsectsAvailable) --g_dwInsectsAvailable;
        break;
    }
    return 1;
}

void CInsects::ClosePage()
{
    // Without handles, OnIdle has nothing to play and OnMediaEnded matches no slot until
    // DisplayPage opens the animations again.
    for (InsectSlot& s : m_aSlots) s.hAnim = kNoHandle;
}

void CInsects::StartLoadedGame()
{
    // Handles are not part of the saved record, so those held from before the load are forgotten.
    ClosePage();
}
