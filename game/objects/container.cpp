// The containers: what a use of one gives the body, how one is filled, and how full it shows.
#include "game/objects/container.h"

#include <cstring>
#include <string>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/names.h"
#include "game/objects/consumable.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr uint32_t kAllOnes = 0xFFFFFFFF;
constexpr const char kUsageCount[] = "usagecount";
constexpr int32_t kVariantGroup = -2;

// Consumable kinds a container holds.
constexpr uint16_t kAdrenaline = 30;
constexpr uint16_t kLatex = 130;
constexpr uint16_t kWater = 190;
constexpr uint16_t kCactusWater = 195;
constexpr uint16_t kImpureWater = 200;
constexpr uint16_t kCoffee = 210;
constexpr uint16_t kBadWater = 270;

constexpr uint32_t kCanteenString = 219;
// Top-bar strings.
constexpr uint32_t kMsgMaskOn = 357;
constexpr uint32_t kMsgCannotDrink = 193;
constexpr uint32_t kSuffixEmpty = 49;
constexpr uint32_t kSuffixFull = 46;
constexpr uint32_t kSuffixNearlyEmpty = 48;
constexpr uint32_t kSuffixUnderHalf = 55;
constexpr uint32_t kSuffixAlmostFull = 54;
constexpr uint32_t kSuffixHalf = 47;
constexpr uint32_t kSuffixOneLeft = 56;  // to 60 "(5 left)"

constexpr double kMostWater = 99.0;

void ShowMessage(uint32_t id)
{
    g_Self.DisplayTopBar(1, id, kTopBarBlank, 0);
}

bool IsDrink(uint16_t kind)
{
    return kind == kWater || kind == kCactusWater || kind == kImpureWater || kind == kCoffee;
}

// The extractor's pictures: empty first, then what it is filled with.
constexpr const char* kExtractorEmpty = "empty";
constexpr const char* kExtractorWater = "water";
constexpr const char* kExtractorPoison = "poison";
constexpr const char* kExtractorLatex = "latex";

// What the extractor shows for what it is filled with; null file for a kind it does not show.
struct ExtractorLook {
    const char* animation;
    const char* variant;
};
ExtractorLook ExtractorLookOf(uint32_t kind)
{
    switch (kind) {
        case kWater:
        case kCactusWater:
            return {"anims\\obj_use\\l_water.tan", kExtractorWater};
        case kBadWater:
            return {"anims\\obj_use\\l_poison.tan", kExtractorPoison};
        case kLatex:
            return {"anims\\obj_use\\l_latex.tan", kExtractorLatex};
        case kContainerNothing:
            return {"anims\\obj_use\\l_nowt.tan", kExtractorEmpty};
        default:
            return {nullptr, nullptr};
    }
}

// The kind a target's name offers to a fillable container; 0 none.
uint16_t KindNamedBy(const char* upperTarget)
{
    const std::string text = upperTarget;
    if (text.find("WORMS") != std::string::npos) return kImpureWater;
    if (text.find("WATER") != std::string::npos) return kWater;
    if (text.find("LOMB") != std::string::npos) return kLatex;
    return 0;
}

}  // namespace

CContainer::CContainer(const char* name, uint32_t nameStringId, uint32_t flags, uint16_t contents,
                       uint16_t capacity, double weight, double last)
    : CGameObj(name, nameStringId, flags, weight),
      m_wContents(contents),
      m_wCapacity(capacity),
      m_dWeightAgain(weight),
      m_dLast(last)
{
}

uint32_t CContainer::GetSize()
{
    return 88;
}

uint32_t CContainer::Save(plat::ByteWriter& out)
{
    CGameObj::Save(out);
    out.WriteU16(m_wContents);
    return 1;
}

uint32_t CContainer::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint16_t contents = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadU16(contents)) return 0;
    ApplyBaseRecord(base);
    m_wContents = contents;
    return 1;
}

void CContainer::Dump()
{
    CGameObj::Dump();
    LogLine("m_wContents \t\t%d", static_cast<int>(m_wContents));
}

void CContainer::Refresh()
{
    // All ones is a count an earlier version never set: a pack found then holds as many as a
    // pack found today; one that shows how full it is is full of what it holds (the canteen's
    // five drinks), or empty when it holds nothing (the extractor never filled), as it starts a
    // game now. A count the engine will not tell is left alone.
    const bool pack = (m_dwFlags & kContainerUsedUp) != 0;
    const bool level = (m_dwFlags & kContainerFillLevel) != 0;
    if (!pack && !level) return;
    GameObjectInfo info{};
    if (GetGameObjectInfo(m_szName, &info) && info.words[kGameObjectInfoUsageCount] == kAllOnes)
        SetUsageCount(pack || m_wContents != kContainerNothing ? m_wCapacity : 0);
}

uint32_t CContainer::UsageCount() const
{
    GameObjectInfo info{};
    if (!GetGameObjectInfo(m_szName, &info)) return kAllOnes;
    return info.words[kGameObjectInfoUsageCount];
}

void CContainer::SetUsageCount(uint32_t count)
{
    SetGameObjectProperty(m_szName, kUsageCount, static_cast<int32_t>(count));
}

uint32_t CContainer::ContentsNameId() const
{
    switch (m_wContents) {
        case kAdrenaline:
            return 224;
        case 80:
            return 225;
        case 110:
            return 223;
        case 120:
            return 226;
        case kLatex:
            return 45;
        case kWater:
        case kCactusWater:
        case kImpureWater:
            return 42;
        case kCoffee:
            return 43;
        default:
            return m_nNameStringID;
    }
}

uint32_t CContainer::SuffixId(uint32_t count) const
{
    if (m_dwFlags & kContainerFillLevel) {
        if (count == 0) return kSuffixEmpty;
        if (count == m_wCapacity) return kSuffixFull;
        if (count == 1) return kSuffixNearlyEmpty;
        if (count == 2) return kSuffixUnderHalf;
        if (count == 4) return kSuffixAlmostFull;
        return kSuffixHalf;
    }
    if (m_dwFlags & kContainerDosesLeft) {
        if (count == 0) return kSuffixEmpty;
        if (count <= 5) return kSuffixOneLeft + count - 1;
    }
    return kTopBarBlank;
}

void CContainer::Describe()
{
    if (g_bSuppressDescription) {
        g_bSuppressDescription = 0;
        return;
    }
    const bool counted = m_dwFlags & (kContainerFillLevel | kContainerDosesLeft);
    const uint32_t count = counted ? UsageCount() : kAllOnes;
    // An empty one is named as itself, not by what it held.
    const uint32_t nameId = counted && count == 0 ? m_nNameStringID : ContentsNameId();
    g_Self.DisplayTopBar(1, nameId, SuffixId(count), 0);
}

uint32_t CContainer::OnUse()
{
    if (g_Self.m_pAirMask && m_wContents != kAdrenaline) {
        ShowMessage(kMsgMaskOn);
        return 1;
    }
    if (UsageCount() == 0) {
        if (m_dwFlags & kContainerUsedUp) Destroy();
        if (m_dwFlags & kContainerExtractor) {
            g_EngineFX.PlayRandomWav("sounds\\corvath\\drinking\\drink", 4);
            SafeSetVariant(kExtractorEmpty, kVariantGroup);
        }
    }
    g_Self.Consume(m_wContents);
    Describe();
    return 1;
}

uint32_t CContainer::UseOn(const char* target)
{
    if ((m_dwFlags & kContainerExtractor) && m_szVariant[0] &&
        !plat::EqualsNoCase(m_szVariant, kExtractorEmpty)) {
        // Used on anything while it holds something, it is emptied into the player at once.
        SetUsageCount(0);
        return OnUse();
    }
    if (!(m_dwFlags & kContainerFillable)) return 1;
    char upper[kNameFieldSize];
    CopyName(target, upper);
    for (char& c : upper) c = plat::AsciiToUpper(c);
    // A plant is asked before a feature: the plant fills it with what it offers.
    if (g_Self.m_pPlant) {
        g_Self.m_pPlant->OnApply(this, upper);
        return 1;
    }
    if (g_Self.m_pFeature) {
        g_Self.m_pFeature->OnApply(this, upper);
        return 1;
    }
    // A target that names nothing to fill with leaves it as it is.
    const uint16_t kind = KindNamedBy(upper);
    if (kind == 0) return 1;
    Fill(kind, -1);
    Describe();
    return 1;
}

uint32_t CContainer::OnKey(uint32_t key, uint32_t* allowed)
{
    if (allowed && key == kObjKeyUse) {
        if (IsDrink(m_wContents) && g_Self.m_dHydration > kMostWater) {
            ShowMessage(kMsgCannotDrink);
            *allowed = 0;
        } else if (WaitsForCharacterSong(m_wContents)) {
            *allowed = 0;
        } else if ((m_dwFlags & kContainerFillLevel) && UsageCount() == 0) {
            // Nothing left to give: the top bar says it is empty, as after the last use.
            Describe();
        }
    }
    return CGameObj::OnKey(key, allowed);
}

uint32_t CContainer::Fill(uint32_t kind, double amount)
{
    uint32_t count = m_wCapacity;
    if (amount != -1.0) {
        // All ones (never lowered) and more than it holds count as full.
        uint32_t now = UsageCount();
        if (now > m_wCapacity) now = m_wCapacity;
        const double added = amount > 0.0 ? amount : 0.0;
        count = now + added >= m_wCapacity ? m_wCapacity : now + static_cast<uint32_t>(added);
    }
    if (m_dwFlags & kContainerExtractor) {
        const ExtractorLook look = ExtractorLookOf(kind);
        if (kind == kContainerNothing) count = 0;
        if (look.animation) {
            PlayHeldGameObjectAnimation(look.animation, "sounds\\objects\\latex.wav", 1, 0, 300,
                                        150, 1, 66, look.variant,
                                        static_cast<uint32_t>(kVariantGroup));
            std::memset(m_szVariant, 0, sizeof m_szVariant);
            std::strncpy(m_szVariant, look.variant, sizeof m_szVariant - 1);
        }
    } else if (m_nNameStringID == kCanteenString) {
        PlayHeldGameObjectAnimation("anims\\obj_up\\cantup.tan", "sounds\\objects\\cantrfl2.wav", 1,
                                    0, 340, 114, 4, 66, nullptr,
                                    static_cast<uint32_t>(kVariantGroup));
    }
    m_wContents = static_cast<uint16_t>(kind);
    SetUsageCount(count);
    Describe();
    return 1;
}

void CContainer::DeclareVariations(ObjectVariations& out) const
{
    // Only the extractor shows its contents.
    if (m_dwFlags & kContainerExtractor)
        out.insert(out.end(),
                   {kExtractorEmpty, kExtractorWater, kExtractorPoison, kExtractorLatex});
}
