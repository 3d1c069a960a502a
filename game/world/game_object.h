// CGameObj: the base of every object the player can carry. The world owns every object; the
// engine reports each move of one to the library, which turns it into one of the operations
// below. Plain objects (keys, the apple, the machete) are instances of this class itself; the
// concrete object classes override a handful of operations each.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/engine_calls.h"
#include "game/world/page_controls.h"

namespace plat {
class ByteReader;
class ByteWriter;
}  // namespace plat

// GameObjectInfo words: the removed flag at byte 24, the usage count at byte 36, the consumable
// flag at byte 40 (it goes straight onto the objects bar), the drop zone at byte 44.
inline constexpr size_t kGameObjectInfoRemoved = 24 / 4;
inline constexpr size_t kGameObjectInfoUsageCount = 36 / 4;
inline constexpr size_t kGameObjectInfoConsumable = 40 / 4;
inline constexpr size_t kGameObjectInfoDropZone = 44 / 4;

// Every object's slot in the world section of a saved game, and the bytes the base writes at
// its head; a subclass appends its own fields from there.
inline constexpr uint64_t kGameObjectRecordSize = 64;
inline constexpr uint64_t kGameObjectBaseRecordSize = 31;
// The game's start time, 08:00 of the first day.
inline constexpr uint32_t kGameObjectStartTime = 28800;

// m_dwFlags bits read by the base.
inline constexpr uint32_t kObjHandOver = 0x1;         // may go into a receiving feature
inline constexpr uint32_t kObjUsedUpOnTarget = 0x20;  // destroyed after UseOn
inline constexpr uint32_t kObjPerishable = 0x40;      // the drop key destroys it
inline constexpr uint32_t kObjRedrawnWhileHeld = 0x100;
inline constexpr uint32_t kObjChangesHeldPage = 0x200;  // on 'N' and 'A' pages
inline constexpr uint32_t kObjTooBulky = 0x800;         // the stash key is refused
inline constexpr uint32_t kObjBlocksDropZones = 0x80000;
inline constexpr uint32_t kObjEmptySound = 0x100000;
inline constexpr uint32_t kObjNoUseKey = 0x200000;
inline constexpr uint32_t kObjBurntGoes = 0x1000000;  // picked up "burnt", it is removed
// The drop key puts it into its stand, kObjStandZone; it stays in the hand only at the site
// kObjStandSite and goes home from any other.
inline constexpr uint32_t kObjDropsIntoZone = 0x2000000;
inline constexpr char kObjStandZone[] = "dropzone1";
inline constexpr char kObjStandSite[] = "ce7";
inline constexpr uint32_t kObjEdible = 0x20000000;
inline constexpr uint32_t kObjEndsFirstTrip = 0x80000000;

// Keys of OnKey.
inline constexpr uint32_t kObjKeyUse = 32;
inline constexpr uint32_t kObjKeyDrop = 68;
inline constexpr uint32_t kObjKeyStash = 83;

// Message ids the base shows on the top text bar.
inline constexpr uint32_t kMsgCantEatMore = 177;
inline constexpr uint32_t kMsgTooBulky = 178;
inline constexpr uint32_t kMsgRotsAway = 348;

// One flag for every object: the next Describe shows nothing and clears it.
extern uint32_t g_bSuppressDescription;

// The picture of a blown fuse: picked up in it, an object with that flag is destroyed.
inline constexpr const char* kBurntVariant = "burnt";

class CGameObj {
public:
    // Init, then the flags and the weight.
    CGameObj(const char* name, uint32_t nameStringId, uint32_t flags, double weight);
    virtual ~CGameObj() = default;
    CGameObj(const CGameObj&) = delete;
    CGameObj& operator=(const CGameObj&) = delete;

    // Every field to its start: the name (cut to 11 characters) and its string id, no flags,
    // milestone, variant or weight, in play, not carried, last updated at the game's start.
    void Init(const char* name, uint32_t nameStringId);
    // Whole name, without regard to case.
    bool IsNamed(const char* name) const;
    // Asks the engine to show the variant (control function 70) and keeps its name when the
    // engine agrees; a name over 10 characters is refused without a call. Nonzero on success.
    uint32_t SetVariant(const char* variant, int32_t flag);
    // The form for the object's own event handling: the engine applies the change when the
    // event returns (control function 87). A refusal is logged.
    uint32_t SafeSetVariant(const char* variant, int32_t flag);
    // Says "too bulky to stash" on the top bar when the object may not go on the objects bar,
    // and answers true then: the stash key is refused, and so is taking another object while
    // this one is in the hand, which would put it there.
    bool SayIfTooBulkyToStash() const;

    virtual uint32_t GetSize();
    // The record of the world section; Load reads it whole and refuses a short one, or a
    // weight that is not finite, changing nothing.
    virtual uint32_t Save(plat::ByteWriter& out);
    virtual uint32_t Load(plat::ByteReader& in);
    virtual void Refresh();
    // A load was kept: handles of the engine's media and the runtime fields no record keeps
    // start afresh. Nothing is sent.
    virtual void StartLoadedGame();
    virtual void Dump();
    // Shows the display name on the top text bar, unless the suppress flag says otherwise.
    virtual void Describe();
    virtual uint32_t OnUse();
    virtual uint32_t ReservedQuery();
    virtual uint32_t OnStash();
    virtual uint32_t OnBeforeUnstash();
    virtual uint32_t OnUnstash();
    virtual uint32_t OnBeforePickUp();
    virtual uint32_t OnPickUp();
    // target: the drop zone's name.
    virtual uint32_t OnDrop(const char* target);
    virtual uint32_t OnWear();
    virtual uint32_t OnTakeOff();
    // target: the hotspot's name.
    virtual uint32_t UseOn(const char* target);
    // The engine presets *allowed to 1; the object may refuse the key by setting it 0.
    virtual uint32_t OnKey(uint32_t key, uint32_t* allowed);
    virtual uint32_t OnViewDirection(uint32_t heading);
    virtual uint32_t Fill(uint32_t kind, double amount);
    // Something is offered (code 240 oxygen); the receiver lowers *amount by what it takes.
    virtual uint32_t Receive(double* amount, uint16_t code);
    virtual uint32_t Update(uint32_t now);
    virtual uint32_t UpdateDisplay(uint32_t redraw);
    virtual uint32_t OnButton(const char* hotspot);
    virtual uint32_t OnRightButton();
    // Makes it the held object and describes it.
    virtual uint32_t Select();
    // Clears the held object.
    virtual uint32_t Deselect();
    virtual void OnPageLoaded(const char* page);
    virtual void OnPageReady(const char* page);
    virtual void OnEnterPage(const char* page);
    virtual void ReservedNotify(uint32_t argument);
    virtual void OnHotspot(const char* hotspot);
    // Every control this object handles on its own pages (a paper's, a map's, the clock's
    // face); the base handles none.
    virtual void DeclareControls(PageControls& out) const;
    // Every picture variation this object asks for, its first picture first; the base has
    // one picture only.
    virtual void DeclareVariations(ObjectVariations& out) const;
    // Every picture it shows by name on its own pages; the base shows none.
    virtual void DeclareImages(PageImages& out) const;
    // Takes it out of play; FALSE, with nothing changed, when the engine refuses.
    virtual uint32_t Destroy();

    char m_szName[12] = {};
    uint32_t m_nNameStringID = 0;  // 0: no name to show
    // The kObj bits above; bit 10 guards against the creature, bit 25 sends it home outside
    // "ce7"; the concrete classes read further bits.
    uint32_t m_dwFlags = 0;
    uint32_t m_dwMilestone = 0;  // reached at the first pick-up; 0 none
    double m_dWeight = 0.0;
    uint32_t m_dwTimeLastUpdate = kGameObjectStartTime;
    int32_t m_bExists = 1;
    int32_t m_bCarrying = 0;  // in the hand, on the status bar or worn
    char m_szVariant[11] = {};

protected:
    // A subclass that initialises itself with Init.
    CGameObj();

    // The base head of the record, read whole before anything is stored.
    struct BaseRecord {
        char variant[11];
        int32_t bExists, bCarrying;
        double dWeight;
        uint32_t dwTimeLastUpdate;
    };
    static bool ReadBaseRecord(plat::ByteReader& in, BaseRecord& out);
    void ApplyBaseRecord(const BaseRecord& record);

    // The player takes on or puts down the object's weight, and it is carried or not.
    void TakeWeight();
    void PutDownWeight();
    // The object is the player's held object.
    bool IsHeld() const;
};

// Whether the engine reports the object lying in a drop zone of the page (control functions 14
// and 16); a zone the engine refuses lies on no page. The object's record goes to info when
// given.
bool GameObjectLiesOn(const char* object, const char* page, GameObjectInfo* info = nullptr);

// The name of what the engine reports lying in the drop zone of that hotspot on the page shown;
// empty when nothing lies there or the hotspot has none.
std::string DropZoneOccupant(const char* hotspot);
