// CFishingRod: casting, the bite, reeling in and the saved bait.
#include "game/objects/fishing_rod.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/utilities.h"
#include "game/objects/fruit.h"
#include "game/objects/prey.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

FishingLine g_FishingLine;

namespace {

constexpr uint32_t kRodFlags = kObjFishingRod | 0x400;
constexpr uint32_t kMsgNoBait = 94;
constexpr uint32_t kMsgCantCarryMore = 53;
constexpr uint32_t kSiteOcean = 0x2000000;
constexpr double kFishChance = 70.0;
// Plants at this health or below feed no fish.
constexpr double kBiteHealth = 0.3;
constexpr double kBiteScale = 630.0;
constexpr int32_t kMainWindow = -1;
// The line rides in the record's spare bytes behind the bait, after this mark: a record
// without it (a rod with its line in, or one an older version saved) carries no line.
constexpr uint8_t kLineKept = 1;
constexpr uint64_t kLineRecordSize = 1 + kNameFieldSize + 3 * 4;

}  // namespace

CFishingRod::CFishingRod(const char* name, uint32_t nameStringId)
    : CGameObj(name, nameStringId, kRodFlags, 6.0)
{
}

uint32_t CFishingRod::GetSize()
{
    return sizeof *this;
}

uint32_t CFishingRod::Save(plat::ByteWriter& out)
{
    CGameObj::Save(out);
    out.WriteI32(m_bBaited);
    if (!LineOut()) return 1;
    out.WriteU8(kLineKept);
    out.WriteBytes(g_FishingLine.szFish, sizeof g_FishingLine.szFish);
    out.WriteU32(g_FishingLine.dwCastHeading);
    out.WriteU32(g_FishingLine.dwNextBite);
    out.WriteU32(g_FishingLine.dwBitten);
    return 1;
}

uint32_t CFishingRod::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint32_t baited = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadU32(baited)) return 0;
    FishingLine line{};
    uint8_t mark = 0;
    const bool kept = in.Remaining() >= kLineRecordSize && in.ReadU8(mark) && mark == kLineKept &&
                      in.ReadBytes(line.szFish, sizeof line.szFish) &&
                      in.ReadU32(line.dwCastHeading) && in.ReadU32(line.dwNextBite) &&
                      in.ReadU32(line.dwBitten);
    line.szFish[kNameFieldSize - 1] = '\0';
    ApplyBaseRecord(base);
    m_bBaited = baited ? 1 : 0;
    m_bLineLoaded = kept && LineOut();
    m_LoadedLine = m_bLineLoaded ? line : FishingLine{};
    return 1;
}

void CFishingRod::StartLoadedGame()
{
    g_FishingLine = m_bLineLoaded ? m_LoadedLine : FishingLine{};
    // The loaded clock moves on at its first step, which may come at once: a bite on the line
    // counts from that step, so that it stays a whole step, as in play.
    if (m_bLineLoaded && VariantIs(kRodCaught) && g_FishingLine.dwBitten < kNoBite - 1)
        ++g_FishingLine.dwBitten;
    m_bLineLoaded = false;
}

bool CFishingRod::VariantIs(const char* variant) const
{
    return std::strcmp(m_szVariant, variant) == 0;
}

bool CFishingRod::LineOut() const
{
    return VariantIs(kRodCaught) || VariantIs(kRodFishing) || VariantIs(kRodFishingNoBait);
}

void CFishingRod::LineIn()
{
    SetVariant(m_bBaited ? kRodBaited : kRodNoBait, -2);
}

void CFishingRod::Bait()
{
    SetVariant(kRodBaited, -2);
    m_bBaited = 1;
}

CFishingRod* CFishingRod::TakingBait()
{
    // Only a real rod takes bait: another object with the rod's flag has no bait field.
    auto* rod = dynamic_cast<CFishingRod*>(g_Self.m_pObjHolding);
    if (!rod || !(rod->m_dwFlags & kObjFishingRod) || !rod->VariantIs(kRodNoBait)) return nullptr;
    return rod;
}

uint32_t CFishingRod::Select()
{
    CGameObj::Select();
    SafeSetVariant(m_bBaited ? kRodBaited : kRodNoBait, -2);
    return 1;
}

uint32_t CFishingRod::Deselect()
{
    return CGameObj::Deselect();
}

void CFishingRod::ChooseFish()
{
    std::memset(g_FishingLine.szFish, 0, sizeof g_FishingLine.szFish);
    const CSite* site = g_Self.m_pSite;
    if (!site) return;
    for (int i = 1;; ++i) {
        CFruit* fish = SiteFish(*site, i);
        if (!fish) return;
        if (fish->m_byState == kFruitHanging && Chance(kFishChance)) {
            CopyName(fish->m_szName, g_FishingLine.szFish);
            return;
        }
    }
}

uint32_t CFishingRod::NextBite()
{
    const CSite* site = g_Self.m_pSite;
    double health = 0.0;
    if (site && (site->m_dwFlags & kSiteOcean)) {
        if (!g_World.m_pOcean) return kNoBite;
        health = g_World.m_pOcean->m_dHealth;
    } else {
        if (!g_Self.m_pCel) return kNoBite;
        health = g_Self.m_pCel->m_dPlantHealth;
    }
    if (!(health > kBiteHealth)) return kNoBite;
    // Just above the threshold the delay grows without bound: one that would not fall before
    // "none" brings no bite rather than wrapping to an early one.
    const double due =
        double(g_Timeline.m_dwTime) + std::trunc(kBiteScale / (health - kBiteHealth));
    if (!(due < double(kNoBite))) return kNoBite;
    return static_cast<uint32_t>(due);
}

uint32_t CFishingRod::UseOn(const char* target)
{
    if (LineOut()) return OnUse();
    (void)target;
    SafeSetVariant(m_bBaited ? kRodFishing : kRodFishingNoBait, -2);
    g_FishingLine.dwCastHeading = g_Self.m_ulCompassHeading;
    ChooseFish();
    g_FishingLine.dwNextBite = kNoBite;
    if (!m_bBaited) {
        g_Self.DisplayTopBar(1, kMsgNoBait, kTopBarBlank, 0);
        return 1;
    }
    if (g_FishingLine.szFish[0]) g_FishingLine.dwNextBite = NextBite();
    return 1;
}

uint32_t CFishingRod::OnUse()
{
    if (VariantIs(kRodFishing) || VariantIs(kRodFishingNoBait)) {
        SafeSetVariant(m_bBaited ? kRodBaited : kRodNoBait, -2);
        return 1;
    }
    if (!VariantIs(kRodCaught) || !g_FishingLine.szFish[0]) return 1;
    CGameObj* fish = g_World.FindGameObject(g_FishingLine.szFish);
    if (!fish) return 1;
    if (fish->m_dWeight + g_Self.m_dWeightCarried > g_Self.m_dEnergy) {
        g_Self.DisplayTopBar(1, kMsgCantCarryMore, kTopBarBlank, 0);
        return 1;
    }
    // The engine hands the fish over as a click on it would; the rod stays in the hand.
    DoHotspotAction(g_FishingLine.szFish, kMainWindow);
    g_Self.m_pObjHolding = this;
    m_bBaited = 0;
    SafeSetVariant(kRodNoBait, -2);
    return 1;
}

uint32_t CFishingRod::OnViewDirection(uint32_t heading)
{
    if (heading != g_FishingLine.dwCastHeading && LineOut()) LineIn();
    return 0;
}

uint32_t CFishingRod::Update(uint32_t now)
{
    if (!IsHeld()) return 0;
    if (VariantIs(kRodCaught)) {
        // A save brings the world up to date with the clock stopped for the menu, which took
        // the time since its last step first: the bite stays on the line at that time, for the
        // game played on and the game saved alike.
        if (g_Timeline.m_dwTicksPerGameSec == kClockStopped) {
            g_FishingLine.dwBitten = now;
            return 1;
        }
        // The world's passes may look at the rod again within the same game second (a full
        // pass while the idle one lags): the fish is not gone before the clock moves on past
        // the bite's step (a loaded bite's lies one step ahead).
        if (now <= g_FishingLine.dwBitten) return 1;
        // Not reeled in since the bite: the fish took the bait.
        SetVariant(kRodFishingNoBait, -2);
        m_bBaited = 0;
        g_FishingLine.dwNextBite = kNoBite;
    } else if (VariantIs(kRodFishing) && g_FishingLine.dwNextBite < now) {
        SetVariant(kRodCaught, -2);
        g_FishingLine.dwBitten = now;
        g_EngineFX.PlayWav("sounds\\objects\\biting.wav", 0, 0);
    }
    return 1;
}

void CFishingRod::DeclareVariations(ObjectVariations& out) const
{
    out.insert(out.end(), {kRodNoBait, kRodBaited, kRodFishing, kRodFishingNoBait, kRodCaught});
}

void CFishingRod::DeclareControls(PageControls& out) const
{
    // Each site with fish of its own: a cast over its water, whatever the heading.
    for (const CSite* site : g_World.m_sites) {
        if (!site || !SiteFish(*site, 1)) continue;
        out.push_back({site->m_szName, kFishingTarget, ControlKind::kUseTarget, m_szName, "",
                       "Fishing water"});
    }
}
