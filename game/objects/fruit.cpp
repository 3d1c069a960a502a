// CFruit: eating, picking, and growing back on the plant.
#include "game/objects/fruit.h"

#include <cstdio>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/objects/fishing_rod.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/plant.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kCornedBeef = 276;
constexpr uint32_t kEgg = 280;
constexpr uint32_t kCrab = 326;
constexpr uint32_t kMsgCooked = 279;
constexpr uint32_t kMsgRaw = 339;
constexpr uint32_t kMsgNoEatingInMask = 357;
constexpr double kRawShare = 0.2;
// A plant at this health or below grows nothing back.
constexpr double kRegrowthHealth = 0.4;

// Where a fruit's position shows on its plant: the plant's fruit count and the position's bit.
void HangOnPlant(CPlant* plant, uint32_t index)
{
    // Positions run from 1 to 8, one bit each: index 3 sets 1 << 2, which is 4. Free food has no
    // plant and changes nothing. Setting a bit twice is harmless but the count rises with each
    // call, so call this only when the fruit starts to hang.
    if (!plant || index < 1 || index > 8) return;
    ++plant->m_dwFruitCount;
    plant->m_wFruitBits |= static_cast<uint16_t>(1u << (index - 1));
}

void LeavePlant(CPlant* plant, uint32_t index)
{
    if (!plant || index < 1 || index > 8) return;
    plant->m_wFruitBits &= static_cast<uint16_t>(~(1u << (index - 1)));
    // The count is unsigned, so it is held at 0 rather than wrapping round.
    if (plant->m_dwFruitCount) --plant->m_dwFruitCount;
}

}  // namespace

CFruit::CFruit(const char* name, uint32_t flags, uint32_t nameStringId, CPlant* plant,
               uint32_t index, double nutrition, double protein, double weight, double hydration,
               uint32_t time1, uint32_t time2, uint32_t regrowTime, uint16_t kind)
{
    Init(name, nameStringId);
    m_dwFlags = flags | kObjEdible;
    // Corned beef is told apart by its name string, so a new food that must keep for good needs
    // its own test here.
    if (nameStringId != kCornedBeef) m_dwFlags |= kObjPerishable;
    m_dWeight = weight;
    m_pPlant = plant;
    m_dwIndex = index;
    m_dNutrition = nutrition;
    m_dProtein = protein;
    m_dHydration = hydration;
    m_dwTime1 = time1;
    m_dwTime2 = time2;
    m_dwRegrowTime = regrowTime;
    m_wKind = kind;
    if (m_dwFlags & kFruitStartsGone) {
        // Counting from the game's start makes the first growth wait out m_dwRegrowTime like a
        // later one.
        m_dwTimePicked = kGameObjectStartTime;
        // The field starts as kFruitHanging. Setting it to gone before Destroy keeps Destroy from
        // taking off the plant a fruit that was never counted on it.
        m_byState = kFruitGone;
        CFruit::Destroy();
    } else {
        m_dwTimePicked = 0;
        m_byState = kFruitHanging;
        HangOnPlant(m_pPlant, m_dwIndex);
    }
}

uint32_t CFruit::GetSize()
{
    return 128;
}

// The raw flag counts only until the state is cooked: a nutrition of 10 gives 2 raw and 10 cooked.
// Hydration is not part of the result; OnUse passes it on in full.
CFruit::Meal CFruit::MealValues() const
{
    if (m_byState != kFruitCooked && (m_dwFlags & kFruitRaw)) {
        return {m_dNutrition * kRawShare, m_dProtein * kRawShare};
    }
    return {m_dNutrition, m_dProtein};
}

void CFruit::Eaten()
{
    // Read before Destroy, which sets the state to gone.
    const bool cookedEgg = m_byState == kFruitCooked && m_nNameStringID == kEgg;
    g_Self.m_pLastFruitPlant = m_pPlant;
    Destroy();
    // The sobering needs both a cooked egg and some champagne or mescal drunk; otherwise the meal
    // ends here.
    if (!cookedEgg || (!g_Self.m_dwChampagne && !g_Self.m_dwMescal)) return;
    g_Self.m_dwChampagne = 0;
    g_Self.m_dwMescal = 0;
    // A player already drunk loses that symptom; one who has drunk but shows none gets the
    // hangover marked as cured instead.
    if (g_Self.m_dwSymptoms & kSymptomDrunk) {
        g_Self.m_dwSymptoms &= ~kSymptomDrunk;
    } else {
        g_Self.m_dwSymptomsCured |= kSymptomHungover;
    }
    g_EngineFX.PlayRandomWav("sounds\\corvath\\sighs\\sigh", 4);
    SetPanReporting(0);
}

uint32_t CFruit::OnUse()
{
    if (m_dwFlags & kFruitInedible) return 1;
    // Baiting comes before the mask and meal checks, so it works with a mask on. With no rod to
    // take it, the bait goes on below as ordinary food.
    if (m_dwFlags & kFruitBait) {
        if (CFishingRod* rod = CFishingRod::TakingBait()) {
            rod->Bait();
            Destroy();
            return 1;
        }
    }
    if (g_Self.m_pAirMask) {
        g_Self.DisplayTopBar(1, kMsgNoEatingInMask, kTopBarBlank, 0);
        return 1;
    }
    // A bad fruit never reaches Eat: it gives no nutrition, and costs 5 health whatever its flags
    // say about being raw.
    if (m_byState == kFruitBad) {
        g_Self.m_pLastFruitPlant = m_pPlant;
        g_Self.Vomit();
        g_Self.LoseHealth(5.0, kDeathBadFruit, 1);
        Destroy();
        return m_bExists ? 0 : 1;
    }
    const Meal meal = MealValues();
    // When Eat returns 0 the fruit is not used up, and the result below is 0 because it still
    // exists.
    if (g_Self.Eat(meal.nutrition, meal.protein, m_dHydration, m_wKind)) Eaten();
    return m_bExists ? 0 : 1;
}

uint32_t CFruit::OnKey(uint32_t key, uint32_t* allowed)
{
    // Put on the hook, a bait is not eaten: a player who can eat no more still baits the rod.
    if (key == kObjKeyUse && allowed && (m_dwFlags & kFruitBait) && CFishingRod::TakingBait()) {
        // CGameObj::OnKey is not asked on this path. The caller's value in allowed stands unless
        // the player is unconscious.
        if (!*Player().conscious) *allowed = 0;
        return 0;
    }
    return CGameObj::OnKey(key, allowed);
}

uint32_t CFruit::OnPickUp()
{
    if (m_nNameStringID == kCrab) g_EngineFX.PlayWav("sounds\\objects\\termite.wav", 0, 0);
    TakeWeight();
    // Only the first pick from the plant sets the time. A fruit dropped and picked up again is in
    // another state, so its regrowth still counts from that first pick.
    if (m_byState == kFruitHanging) {
        m_byState = kFruitPicked;
        m_dwTimePicked = g_Timeline.m_dwTime;
        if (m_pPlant) {
            if (m_dwFlags & kFruitSpotEffect) g_World.SwitchFX(kFruitSpotEffectId, 0);
            g_EngineFX.PlayWav("sounds\\objects\\pickuse.wav", 0, 0);
            // Taken off before Display below, so the plant's count and bits no longer include this
            // fruit when it is redrawn.
            LeavePlant(m_pPlant, m_dwIndex);
            if (*Player().plant != m_pPlant) {
                // Picked from the site view.
                RestoreImageBackground(m_pPlant->m_hFruitImages[m_dwIndex - 1], kMainWindow, 0);
                g_EngineFX.ShowImage(m_szName, 0, kMainWindow);
            } else {
                // Sixteen bytes hold "fruit", the ten digits of the largest 32-bit index and the
                // terminator exactly.
                char image[16];
                std::snprintf(image, sizeof image, "fruit%u", static_cast<unsigned>(m_dwIndex));
                g_EngineFX.ShowImage(image, 0, kMainWindow);
                m_pPlant->Display(1);
            }
        }
    }
    if (!(m_dwFlags & kFruitQuietPickUp)) Describe();
    return 1;
}

void CFruit::Describe()
{
    // The flag silences one description only: it is cleared by the call it suppresses.
    if (g_bSuppressDescription) {
        g_bSuppressDescription = 0;
        return;
    }
    if (!m_nNameStringID) return;
    uint32_t suffix = kTopBarBlank;
    // The state is asked before the raw flag, in step with MealValues, so a cooked fruit that
    // carries the flag is not called raw.
    if (m_byState == kFruitCooked) {
        suffix = kMsgCooked;
    } else if (m_dwFlags & kFruitRaw) {
        suffix = kMsgRaw;
    }
    g_Self.DisplayTopBar(1, m_nNameStringID, suffix, 0);
}

// Needs a plant: Update asks only when m_pPlant is set.
bool CFruit::PlantAllowsRegrowth() const
{
    if (m_pPlant->m_dHealth <= kRegrowthHealth) return false;
    // Nothing grows back in sight of the player.
    const CSite* site = m_pPlant->m_pSite;
    if (site && site == CurrentSite()) return false;
    const CBiomeCel* cel = m_pPlant->m_pCel;
    // A plant without a cel counts as dry, so a fruit with kFruitOnlyWhenFlooded does not grow
    // back there.
    const bool flooded = cel && (cel->m_dwFlags & kCelFlooded);
    if ((m_dwFlags & kFruitNotWhenFlooded) && flooded) return false;
    if ((m_dwFlags & kFruitOnlyWhenFlooded) && !flooded) return false;
    return true;
}

uint32_t CFruit::Update(uint32_t now)
{
    // A picked fruit that still exists, carried or lying about, blocks its own regrowth, since one
    // object stands for both.
    if (m_byState == kFruitHanging || m_bExists) return 0;
    // The sum is made in 64 bits: 4294967000 plus 1000 would wrap to 704 in 32 bits and the fruit
    // would be back at once. The time must be passed, not just reached: picked at 100 with a
    // regrowth time of 50, it is due at 151.
    if (uint64_t{now} <= uint64_t{m_dwTimePicked} + m_dwRegrowTime) return 0;
    if (m_pPlant && !PlantAllowsRegrowth()) return 0;
    // State and plant are changed only after the engine has restored the object. A refusal leaves
    // the fruit gone, to be tried again at a later update.
    if (!RestoreFruitGameObject(m_szName)) return 0;
    SetVariant(kFruitFresh, -2);
    m_bExists = 1;
    m_byState = kFruitHanging;
    if (m_pPlant) {
        HangOnPlant(m_pPlant, m_dwIndex);
        if (m_dwFlags & kFruitSpotEffect) g_World.SwitchFX(kFruitSpotEffectId, 1);
    }
    return 1;
}

uint32_t CFruit::Select()
{
    GameObjectInfo info{};
    // Anything the engine has no information on is held like an ordinary object; only a known
    // consumable is left out of the hand.
    if (!GetGameObjectInfo(m_szName, &info) || info.words[kGameObjectInfoConsumable] == 0)
        *Player().holding = this;
    return 1;
}

uint32_t CFruit::Deselect()
{
    if (*Player().holding == this) *Player().holding = nullptr;
    return 1;
}

uint32_t CFruit::Destroy()
{
    // Read before the base call and the change of state, since only a fruit still hanging is
    // counted on its plant. A picked one left it in OnPickUp, and a second LeavePlant would take
    // off another fruit's count.
    const bool wasHanging = m_byState == kFruitHanging;
    if (!CGameObj::Destroy()) return 0;
    if (wasHanging) LeavePlant(m_pPlant, m_dwIndex);
    m_byState = kFruitGone;
    return 1;
}

void CFruit::DeclareVariations(ObjectVariations& out) const
{
    out.insert(out.end(), {kFruitFresh, kFruitCookedVariant});
}
