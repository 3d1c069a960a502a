// The game-object base: what every object does when it is picked up, dropped, used, keyed and
// destroyed, unless its class says otherwise.
#include "game/world/game_object.h"

#include <cstring>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/names.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "interface/control_block.h"
#include "platform/base/ascii.h"

// Nonzero silences the next Describe, which resets it. It works once: whoever sets it has to do so
// before the call that would show the name.
uint32_t g_bSuppressDescription = 0;

namespace {

constexpr const char kHandOverSound[] = "sounds\\house\\thermdnk.wav";
// A feature whose page refuses the drop key.
constexpr uint32_t kFeatureRefusesDrops = 0x40;

// The first letter of the current page: 'A' a plant page, 'F' a feature page, 'N' a
// sleeping-place page.
char PageKind()
{
    // Without a location the answer is the null character, which equals none of the page letters.
    return Player().location ? plat::AsciiToUpper(Player().location[0]) : '\0';
}

CFeature* CurrentFeature()
{
    return *Player().feature;
}

void ShowMessage(uint32_t id)
{
    if (g_FeatureBodyHooks.showMessage) g_FeatureBodyHooks.showMessage(id);
}

// A hotspot name as the world compares it: at most 11 characters, upper case.
void CopyTarget(const char* target, char (&out)[kNameFieldSize])
{
    CopyName(target, out);
    // UseOn tests the first letter against an upper-case 'Y', so a lower-case name would miss that
    // branch without this.
    for (char& c : out) c = plat::AsciiToUpper(c);
}

// Keeps a variant name the engine took, cut to the field.
void KeepVariant(char (&field)[11], const char* variant)
{
    // The field is cleared first and at most 10 characters are copied, so the eleventh byte stays
    // 0 as the terminator. A null variant leaves the field empty.
    std::memset(field, 0, sizeof field);
    if (variant) std::memcpy(field, variant, strnlen(variant, sizeof field - 1));
}

}  // namespace

CGameObj::CGameObj()
{
    Init("", 0);
}

CGameObj::CGameObj(const char* name, uint32_t nameStringId, uint32_t flags, double weight)
{
    Init(name, nameStringId);
    // Init resets the flags and weight to 0, so both have to be set after it.
    m_dwFlags = flags;
    m_dWeight = weight;
}

void CGameObj::Init(const char* name, uint32_t nameStringId)
{
    CopyName(name, m_szName);
    m_nNameStringID = nameStringId;
    m_dwFlags = 0;
    m_dwMilestone = 0;
    std::memset(m_szVariant, 0, sizeof m_szVariant);
    m_dWeight = 0.0;
    m_bExists = 1;
    m_bCarrying = 0;
    m_dwTimeLastUpdate = kGameObjectStartTime;
}

bool CGameObj::IsNamed(const char* name) const
{
    return NameEquals(m_szName, name);
}

uint32_t CGameObj::SetVariant(const char* variant, int32_t flag)
{
    // The engine call itself refuses a name over 10 characters without sending it.
    if (!ChangeGameObjectVariation(m_szName, variant, static_cast<uint32_t>(flag))) return 0;
    // Stored only once the engine has accepted the change, so a refused variant leaves the old
    // name in place.
    KeepVariant(m_szVariant, variant);
    return 1;
}

uint32_t CGameObj::SafeSetVariant(const char* variant, int32_t flag)
{
    // Unlike SetVariant, this call does not pass the object's name, and a refusal is logged with
    // the engine's error code.
    if (!ChangeGameObjectVariation1(variant, static_cast<uint32_t>(flag))) {
        LogLine("CGameObj::SafeSetVariant, szVariant: %s, error: %d", variant ? variant : "",
                static_cast<int>(GetLastControlError()));
        return 0;
    }
    KeepVariant(m_szVariant, variant);
    return 1;
}

// Both tells the player and answers the caller: true means the object must not be stashed, and the
// message has then been sent.
bool CGameObj::SayIfTooBulkyToStash() const
{
    if (!(m_dwFlags & kObjTooBulky)) return false;
    ShowMessage(kMsgTooBulky);
    return true;
}

uint32_t CGameObj::GetSize()
{
    return static_cast<uint32_t>(kGameObjectRecordSize);
}

void CGameObj::Refresh() {}
void CGameObj::StartLoadedGame() {}

void CGameObj::Describe()
{
    if (g_bSuppressDescription) {
        g_bSuppressDescription = 0;
        return;
    }
    // An id of 0 marks an object without a name to show.
    if (m_nNameStringID) ShowMessage(m_nNameStringID);
}

uint32_t CGameObj::OnUse()
{
    return 1;
}

uint32_t CGameObj::ReservedQuery()
{
    return 1;
}

uint32_t CGameObj::OnStash()
{
    // Only the hand is emptied. The weight and m_bCarrying stay as they are until the object is
    // dropped or destroyed.
    Deselect();
    return 1;
}

uint32_t CGameObj::OnBeforeUnstash()
{
    // Has to come before Select, which calls Describe: set afterwards, the flag would let this
    // name through and silence the next one instead.
    g_bSuppressDescription = 1;
    Select();
    return 1;
}

uint32_t CGameObj::OnUnstash()
{
    return 1;
}

uint32_t CGameObj::OnBeforePickUp()
{
    Select();
    return 1;
}

uint32_t CGameObj::OnPickUp()
{
    // A burnt object with this flag is destroyed before its weight is taken and its milestone set,
    // so picking it up counts for nothing. The length is bounded by the field, so the comparison
    // cannot run past it.
    if ((m_dwFlags & kObjBurntGoes) &&
        plat::EqualsNoCase({m_szVariant, strnlen(m_szVariant, sizeof m_szVariant)},
                           kBurntVariant)) {
        Destroy();
        return 1;
    }
    TakeWeight();
    if (m_dwMilestone && g_ProgressLinks.SetMilestone) g_ProgressLinks.SetMilestone(m_dwMilestone);
    if ((m_dwFlags & kObjEndsFirstTrip) && *Player().whiteAngelTripOn) {
        *Player().endTripRequest = 1;
    }
    const char kind = PageKind();
    // Picking up marks the page as changed on both sleeping-place and plant pages; OnDrop does so
    // on sleeping-place pages only.
    if ((m_dwFlags & kObjChangesHeldPage) && (kind == 'N' || kind == 'A')) g_bPageChanged = 1;
    return 1;
}

uint32_t CGameObj::OnDrop(const char*)
{
    PutDownWeight();
    Deselect();
    CFeature* feature = CurrentFeature();
    // The object and the feature must both carry their flag. By now the weight is put down and the
    // hand is empty, so the feature receives an object the player no longer holds.
    if ((m_dwFlags & kObjHandOver) && feature && (feature->m_dwFlags & kFeatureTakesDrops)) {
        feature->ReceiveObject(this);
        g_EngineFX.PlayWav(kHandOverSound, 0, 0);
    }
    if ((m_dwFlags & kObjChangesHeldPage) && PageKind() == 'N') g_bPageChanged = 1;
    return 1;
}

uint32_t CGameObj::OnWear()
{
    // Deselect empties the hand whatever is in it, so this check keeps another held object in
    // place. The weight is left alone.
    if (IsHeld()) Deselect();
    return 1;
}

uint32_t CGameObj::OnTakeOff()
{
    return 1;
}

uint32_t CGameObj::UseOn(const char* target)
{
    char hotspot[kNameFieldSize];
    CopyTarget(target, hotspot);
    // One branch at most is taken: the current feature goes first, then the current plant, and a
    // blocked way is looked up only when there is neither.
    if (CFeature* feature = CurrentFeature()) {
        feature->OnApply(this, hotspot);
    } else if (*Player().plant) {
        (*Player().plant)->OnApply(this, hotspot);
    } else if (hotspot[0] == 'Y') {
        char name[kNameFieldSize];
        std::memcpy(name, hotspot, sizeof name);
        // The names differ in their first letter only: YGATE is looked up as path LGATE, then as
        // feature FGATE. The copy keeps hotspot intact, so the feature still gets the Y name.
        name[0] = 'L';
        CSite* site = CurrentSite();
        CPath* path = site ? site->FindPath(name) : nullptr;
        if (path) {
            path->OnApply(this);
        } else {
            // With no path of that name (or no site to search) the blocked way is a feature's.
            name[0] = 'F';
            if (CFeature* named = g_World.FindFeature(name)) named->OnApply(this, hotspot);
        }
    }
    // Runs after the target has had the object, and whether or not a target was found.
    if (m_dwFlags & kObjUsedUpOnTarget) Destroy();
    return 1;
}

uint32_t CGameObj::OnKey(uint32_t key, uint32_t* allowed)
{
    // The verdict goes out through allowed and not through the return value, which is 0 either
    // way. This method only ever clears it, so the caller has to preset it to nonzero.
    if (!allowed) return 0;
    if (!*Player().conscious) *allowed = 0;
    CFeature* feature = CurrentFeature();
    const bool atReceiver = feature && (feature->m_dwFlags & kFeatureTakesDrops);
    switch (key) {
        case kObjKeyUse:
            if (m_dwFlags & kObjNoUseKey) {
                *allowed = 0;
            } else if ((m_dwFlags & kObjEdible) && *Player().nutrition == 100.0) {
                // Only exactly 100.0 counts as full; at 99.5 the key goes through.
                ShowMessage(kMsgCantEatMore);
                *allowed = 0;
            }
            break;
        case kObjKeyDrop:
            // A feature that takes drops accepts hand-over objects only; the key is refused for
            // the rest.
            if (atReceiver && !(m_dwFlags & kObjHandOver)) *allowed = 0;
            if (PageKind() == 'F' && feature && (feature->m_dwFlags & kFeatureRefusesDrops)) {
                *allowed = 0;
            }
            if (m_dwFlags & kObjDropsIntoZone) {
                // The drop is requested here with a fixed zone, so the key itself is refused.
                DropHeldGameObject(kObjStandZone);
                *allowed = 0;
            }
            // Food at a receiver leaves before the perishable step below, which would destroy it
            // instead of letting it be handed over.
            if ((m_dwFlags & kObjEdible) && atReceiver) break;
            if (m_dwFlags & kObjPerishable) {
                if (m_dwFlags & kObjEdible) {
                    ShowMessage(kMsgRotsAway);
                    // Keeps the next Describe from putting an object's name over the message just
                    // shown.
                    g_bSuppressDescription = 1;
                }
                Destroy();
                *allowed = 0;
            }
            break;
        case kObjKeyStash:
            if (SayIfTooBulkyToStash()) *allowed = 0;
            break;
        default:
            break;
    }
    return 0;
}

uint32_t CGameObj::OnViewDirection(uint32_t)
{
    return 0;
}

uint32_t CGameObj::Fill(uint32_t, double)
{
    return 0;
}

uint32_t CGameObj::Receive(double*, uint16_t)
{
    return 0;
}

uint32_t CGameObj::Update(uint32_t)
{
    return 0;
}

uint32_t CGameObj::UpdateDisplay(uint32_t)
{
    return 0;
}

uint32_t CGameObj::OnButton(const char*)
{
    return 0;
}

uint32_t CGameObj::OnRightButton()
{
    return 0;
}

uint32_t CGameObj::Select()
{
    *Player().holding = this;
    // The hand is filled first and then the object is named. Describe may stay silent, but the
    // object is held either way.
    Describe();
    return 1;
}

uint32_t CGameObj::Deselect()
{
    *Player().holding = nullptr;
    return 1;
}

void CGameObj::OnPageLoaded(const char*) {}

void CGameObj::OnPageReady(const char*) {}

void CGameObj::OnEnterPage(const char*) {}

void CGameObj::ReservedNotify(uint32_t) {}

void CGameObj::OnHotspot(const char*) {}

void CGameObj::DeclareControls(PageControls&) const {}

void CGameObj::DeclareVariations(ObjectVariations&) const {}

void CGameObj::DeclareImages(PageImages&) const {}

uint32_t CGameObj::Destroy()
{
    // The engine is asked first: if it refuses, the object keeps its state, weight and place in
    // the hand. The C++ object itself is not deleted, so pointers to it stay valid.
    if (!RemoveGameObject(m_szName)) return 0;
    m_bExists = 0;
    // Eaten or used up, it is no longer there to be named: the top bar stops naming it.
    if (g_FeatureBodyHooks.withdrawMessage) g_FeatureBodyHooks.withdrawMessage(m_nNameStringID);
    // An object that was never picked up has no weight to give back, and one that is not in the
    // hand must not empty it.
    if (m_bCarrying) PutDownWeight();
    if (IsHeld()) *Player().holding = nullptr;
    return 1;
}

void CGameObj::TakeWeight()
{
    // The same m_dWeight is handed to the drop hook later, so it has to stay unchanged while the
    // object is carried. m_bCarrying is set even without a hook.
    if (g_PlayerLocationHooks.pickUp) g_PlayerLocationHooks.pickUp(m_dWeight);
    m_bCarrying = 1;
}

void CGameObj::PutDownWeight()
{
    if (g_PlayerLocationHooks.drop) g_PlayerLocationHooks.drop(m_dWeight);
    m_bCarrying = 0;
}

bool CGameObj::IsHeld() const
{
    return *Player().holding == this;
}

bool GameObjectLiesOn(const char* object, const char* page, GameObjectInfo* info)
{
    GameObjectInfo local{};
    GameObjectInfo& out = info ? *info : local;
    // A caller's info is filled as soon as this call succeeds, so it can hold data even when the
    // function then returns false because the object lies on another page.
    if (!GetGameObjectInfo(object, &out)) return false;
    char zonePage[kNameFieldSize] = {};
    char occupant[kNameFieldSize] = {};
    uint32_t hotspot = 0;
    if (!GetDropZoneInfo(out.words[kGameObjectInfoDropZone], zonePage, &hotspot, occupant)) {
        return false;
    }
    return NameEquals(zonePage, page);
}

std::string DropZoneOccupant(const char* hotspot)
{
    uint32_t zone = 0, index = 0;
    char page[kCfNameSize] = {};
    char occupant[kCfNameSize] = {};
    if (!GetHotspotDropZone(hotspot, &zone) || !GetDropZoneInfo(zone, page, &index, occupant))
        return {};
    // The length is capped one short of the buffer, so a name without a terminator is cut and not
    // read past the end.
    return std::string(occupant, strnlen(occupant, kCfNameSize - 1));
}
