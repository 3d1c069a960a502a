// The carried game objects: OBJECTS.DAT read into one global model (TCGameObjects), the
// lookups by number and name, and the objects' pictures: drop-zone pictures painted into the
// main page, the held and worn pictures drawn over the view, the holding animation, image
// replacement and variation changes.
//
// game_objects.cpp holds the file and the model, object_pictures.cpp the pictures,
// object_variations.cpp image replacement and variations.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/objects_file.h"
#include "engine/pages/page_action_record.h"
#include "engine/pages/publication_data.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/rect.h"
#include "platform/gfx/surface.h"

class TCPage;
struct SavedObjectPlacement;
struct SavedObjectsPlan;

inline constexpr char kObjectsFileName[] = "OBJECTS.DAT";
inline constexpr uint32_t kMaxWornObjects = 3;
inline constexpr uint32_t kPendingVariationSlots = 4;
inline constexpr uint32_t kMaxWeight = 100;

// Where an object is.
enum GameObjectStateCode : uint32_t {
    kObjectInDropZone = 1,  // also every object that is not moveable
    kObjectHeld = 2,
    kObjectStashed = 3,
    kObjectRemoved = 4,
    kObjectWorn = 5,
    kObjectInFruitDropZone = 6,
};

// Transition kinds of ObjectTransitionEntry.
enum ObjectTransitionKind : uint32_t {
    kTransitionPickUp = 1,
    kTransitionStash = 2,
    kTransitionUse = 3,
    kTransitionUseNoneLeft = 4,
    kTransitionFromBar = 5,
    kTransitionDrop = 6,
    kTransitionUseOnHotspot = 7,
};

// Results of ReplaceImage (the control functions' result codes).
inline constexpr uint32_t kReplaceOk = 0;
inline constexpr uint32_t kReplaceFailed = 2;
inline constexpr uint32_t kReplaceNoObject = 13;
inline constexpr uint32_t kReplaceRefused = 18;
inline constexpr uint32_t kReplaceNoNamedImage = 27;
inline constexpr uint32_t kReplaceNotInMemory = 35;
// ReturnObjectHome: its home drop-zone holds another object.
inline constexpr uint32_t kHomeOccupied = 37;

// The answer of control function 14: twelve words in this order.
struct GameObjectInfo {
    uint32_t moveable = 0;
    uint32_t wearable = 0;
    uint32_t inDropZone = 0;
    uint32_t inFruitDropZone = 0;
    uint32_t held = 0;
    uint32_t onStatusBar = 0;
    uint32_t removed = 0;
    uint32_t worn = 0;
    uint32_t weight = 0;
    uint32_t usageCount = 0;
    uint32_t consumable = 0;
    uint32_t dropZone = kNoDropZone;
};
static_assert(sizeof(GameObjectInfo) == 48);

// A transition animation found for an object's move.
struct ObjectTransitionAnimation {
    std::string animationPath;
    std::string soundPath;  // empty: none
    int32_t x = 0;
    int32_t y = 0;
    uint32_t playMode = 0;
    uint32_t frameDelay = 0;
};

using SurfacePtr = std::unique_ptr<plat::Surface>;

// The run-time state of one object.
struct GameObjectState {
    uint8_t moveable = 0;
    uint8_t wearable = 0;
    uint8_t normalTransparent = 0;
    uint8_t homeTransparent = 0;
    uint32_t state = kObjectInDropZone;
    uint32_t normalImage = 0;
    uint32_t normalWidth = 0;
    uint32_t normalHeight = 0;
    int32_t normalKey = -1;        // palette index of the transparent colour, -1 none yet
    uint8_t normalColour[4] = {};  // blue, green, red, reserved
    SurfacePtr normal;
    SurfacePtr normalSave;
    uint32_t homeWidth = 0;
    uint32_t homeHeight = 0;
    int32_t homeKey = -1;
    SurfacePtr home;
    SurfacePtr homeSave;
    int32_t dropZone = -1;
    uint8_t choice = 1;
    int32_t homeDropZone = -1;
    uint32_t holdingCount = 0;
    uint32_t group = kNoGroup;
    uint32_t groupImages = 0;
    SurfacePtr fruitSave;
    plat::Rect fruitRect{};
    char variation[kObjectNameSize] = {};
    // The five page surfaces kept aside while the main page is held: normal and its
    // save-under, home and its save-under, fruit save-under.
    SurfacePtr heldPage[5];
};

struct WornSlot {
    int32_t object = -1;
    SurfacePtr surface;
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t key = -1;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t order = 0;  // larger keys are drawn first
};

struct PendingVariationChange {
    int32_t object = -1;
    int32_t group = 0;
    char name[kObjectNameSize] = {};
};

// What the objects need of the main window, which fills this table when it is made; an empty
// entry means there is no main window or the answer is no.
struct TCObjectsWindowHooks {
    // The main window's page (loaded or not) and its page surface.
    TCPage* (*mainPage)() = nullptr;
    plat::Surface* (*pageSurface)() = nullptr;
    // Composes the main window's view into the back buffer.
    void (*compose)() = nullptr;
    // The application is active and the main window not iconic.
    bool (*windowShown)() = nullptr;
    // The main window pans with a non-zero scroll velocity.
    bool (*panningWithVelocity)() = nullptr;
    // Capture mode is on.
    bool (*captureMode)() = nullptr;
    // After an animation played inside a move: while panning with the mouse on the main
    // window and Ctrl up, the cursor back at the view's centre.
    void (*recentreAfterAnimation)() = nullptr;
};
extern TCObjectsWindowHooks g_ObjectsWindowHooks;

// Control function 46: game objects turned off (held and, unless kept, worn pictures not
// drawn; the holding animation and the moves stand still), and the worn pictures kept.
extern uint32_t g_bGameObjectsOff;
extern uint32_t g_bKeepWornObjects;

class TCGameObjects {
public:
    TCGameObjects() = default;
    ~TCGameObjects();
    TCGameObjects(const TCGameObjects&) = delete;
    TCGameObjects& operator=(const TCGameObjects&) = delete;

    // --- File and model (game_objects.cpp) -------------------------------------------------
    // Reads OBJECTS.DAT (none: no objects) and builds the model; nothing when loaded already.
    bool Load();
    // A new engine run lists the objects in the log again on its first load.
    void BeginRun() { m_bEnumerated = false; }
    void Unload();
    bool IsLoaded() const { return m_bLoaded; }
    bool GetCount(uint32_t* count) const;
    uint32_t Count() const { return m_dwCount; }
    uint32_t MoveableCount() const { return m_dwMoveableCount; }
    // The index name into `out` (at least 12 bytes).
    bool GetName(uint32_t object, char* out) const;
    // The first object whose name equals `name` without regard to case; -1 when none.
    int32_t FindObject(const char* name) const;
    bool FindByName(const char* name, GameObjectInfo* info) const;
    // The name of the object lying in drop-zone `dropZone` (empty when free) into `out`.
    bool GetDropZoneOccupant(uint32_t dropZone, char* out) const;
    bool SetProperty(const char* object, const char* property, uint32_t value);
    // The transition animation of `kind` for the object's current variation.
    bool FindTransitionAnimation(uint32_t object, uint32_t kind,
                                 ObjectTransitionAnimation* out) const;
    // Makes the pixels of a holding or wearing image that is not inline available.
    bool LoadObjectImage(uint32_t object, uint32_t image);
    // Frees the on-demand pixels of one object, or of all with -1.
    void FreeOnDemandPixels(int32_t object);

    // The image entry of image number `number` (1-based) of an object; null when none.
    const ObjectImageRef* GetObjectImage(uint32_t object, uint32_t number) const;
    // A record field of an object, and its record name fields.
    uint32_t RecordU32(uint32_t object, uint32_t offset) const;
    void RecordName(uint32_t object, uint32_t offset, char* out) const;
    // The pixels of an image as an object uses it: inline, in the pixel area, or for holding
    // and wearing images the on-demand buffer (null while not loaded).
    const uint8_t* ImagePixels(uint32_t object, uint32_t number, bool onDemand) const;
    uint8_t* MutableImagePixels(uint32_t object, uint32_t number, bool onDemand);

    GameObjectState* StateOf(uint32_t object);
    const GameObjectState* StateOf(uint32_t object) const;
    uint8_t DropZoneFlags(uint32_t dropZone) const;
    void SetDropZoneFlags(uint32_t dropZone, uint8_t flags);
    int32_t HeldObject() const { return m_nHeldObject; }
    void SetHeldObject(int32_t object) { m_nHeldObject = object; }
    WornSlot& GetWornSlot(uint32_t slot) { return m_aWorn[slot]; }
    // Occupied slots first, in descending drawing-order keys; ties keep their order.
    void SortWornSlots();
    PendingVariationChange& GetPending(uint32_t slot) { return m_aPending[slot]; }
    // Chooses the normal image from the normal-image choice: the first present among choice,
    // choice + 1 ... (3 followed by 1), with its transparency and size.
    bool ChooseNormalImage(uint32_t object);

    // --- Pictures (object_pictures.cpp) -----------------------------------------------------
    bool SetupForPage(TCPage& page);
    // mode 1 draws, 0 erases; an object number not below the count means all.
    bool DrawOnPage(plat::Surface* surface, uint32_t mode, uint32_t object);
    bool DrawHeldObject(plat::Surface* target, plat::Point origin) const;
    bool DrawWornObjects(plat::Surface* target, plat::Point origin) const;
    bool SetupHomeImages(uint32_t object, TCPage& page, const DropZoneRecord& dropZone);
    bool SetupHoldingImage(uint32_t object);
    bool SetupWearingImage(uint32_t object, uint32_t slot);
    bool SetupFruitObjectImage(const char* pageImage, int32_t x, int32_t y, uint32_t width,
                               uint32_t height, plat::Surface* pageSurface);
    bool AnimateHoldingImage();
    bool SetHoldingImagesGroup(const char* name, uint32_t group);
    void ReleaseImages();
    bool RestoreSurfaces();
    void HoldPageSurfaces();
    void ReleaseHeldPageSurfaces();
    void RestoreHeldPageSurfaces();
    plat::Surface* HeldPicture() const { return m_pHeld.get(); }
    void ReleaseHeldPicture();
    // Releases the five page surfaces of an object.
    void ReleasePageSurfaces(uint32_t object);

    // --- Image replacement and variations (object_variations.cpp) --------------------------
    bool ReplaceImage(const char* source, const char* imageName, const char* target,
                      const char* kind, uint32_t index, uint32_t group, int32_t x, int32_t y,
                      uint32_t* result);
    bool ChangeVariation(const char* object, const char* variation, int32_t group, bool recordOnly,
                         bool present);

    // --- Moves (game_object_moves.cpp) -------------------------------------------------------
    // Verbs 13, 12 and 14.
    bool OnPickupObjectAction(const ActionRecord& record);
    bool OnStashObjectAction(const ActionRecord& record);
    bool OnUseObjectAction(const ActionRecord& record);
    // The main window's key-up when the game library passed the key on.
    void OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags);
    bool OnStatusBarClick(uint32_t object);
    bool StashObject(bool noPresent);
    bool WearObject();
    bool PickUpFromStatusBar(uint32_t object);
    bool TakeOffObject(uint32_t object);
    // Into the named hotspot's drop-zone, or the nearest free one that takes the held object.
    bool DropHeldObject(const char* hotspotName, bool* dropped, bool refusalEvent);
    // -1: the object under the bar's centre.
    bool DropFromStatusBar(int32_t object, bool refusalEvent);
    // Control function 38: out of play, from wherever the object is.
    bool RemoveObject(const char* name);
    // Control functions 69 and 82, with their result codes.
    bool RestoreFruitObject(const char* name, uint32_t* result);
    bool ReturnObjectHome(const char* name, uint32_t* result);
    // Control function 87: parks a variation change of the object of the running event.
    bool ChangeVariation1(const char* variation, int32_t group);

    // --- Saved games (objects_saved_block.cpp) -----------------------------------------------
    // The objects' block at the file's position; false with *result and the report set.
    bool WriteSavedGameData(FILE* file, uint32_t* result, const char* path);
    // Reads the block and checks it whole against the objects (nothing changes yet); false
    // with *result and the report set.
    bool ReadSavedGameData(FILE* file, uint32_t* result, const char* path);
    // Puts the objects where the block read last says; only a picture can still fail.
    bool ApplySavedGameData();
    // Forgets a block that was read but will not be applied (a refused load).
    void DiscardSavedGameData();
    // Whether the load would refuse the block at the file's position once its head could be
    // read: its object, moveable-object or drop-zone count differs, or its records fail the
    // load's own checks (a name, variation or drop-zone these objects lack, as a save of an
    // earlier version of the game holds, or a record the load refuses otherwise). Reads
    // quietly; a block too short to read whole, or with more bar icons than objects, is left
    // for the load to refuse as damaged.
    bool SavedBlockIsOutOfDate(FILE* file) const;

    // --- Animations inside moves (object_transitions.cpp) -----------------------------------
    // Plays the slot's animation whole before returning (no input handled meanwhile), with
    // movies and page animations going on; false when the slot is empty.
    bool PlayAnimationSynchronously(uint32_t slot, bool foreground);
    // Control function 71: an animation over the view, the held picture concealed meanwhile
    // when asked, then the held object removed or its variation changed. False when the
    // animation cannot be made.
    bool PlayHeldObjectAnimation(const char* tanPath, const char* soundPath, bool conceal,
                                 bool remove, int32_t x, int32_t y, uint32_t playMode,
                                 uint32_t frameDelay, const char* variation, int32_t group);
    // While concealed the held picture is left out of the composed view.
    void ConcealHeldPicture(bool conceal);
    bool IsHeldPictureConcealed() const { return m_bHeldConcealed; }

private:
    enum class SavedHead { kShort, kOtherObjects, kFits };
    // The block's counts at the file's position against the objects; `icons` is read only
    // when the counts fit and there are objects.
    SavedHead ReadSavedHead(FILE* file, uint32_t* count, uint32_t* icons) const;
    // Resolves a saved block's records and its `icons` bar names against the objects,
    // reporting the first fault.
    bool PlanSavedBlock(const std::vector<uint8_t>& block, uint32_t icons,
                        SavedObjectsPlan* plan) const;
    // The drop-zone a record lying in states 1 and 6 names (`page`, `hotspot`) for the object
    // `name`, in p.dropZone; a place this publication lacks or no longer lets the object lie
    // in sends it home (p.homeDropZone, resolved first) in the state of its kind. False,
    // reporting, when it has no home.
    bool PlanLyingPlace(SavedObjectPlacement& p, const char* page, const char* hotspot,
                        const char* name) const;
    // Where the picture fields lie that the object has once the block's variation is in force
    // (the same offsets as in a record).
    uint64_t PictureFieldsAfter(uint32_t object, const char* variation) const;
    // An image that can be drawn: in the list, and its pixels where the model can read them.
    bool PictureUsable(uint32_t object, uint32_t number, bool onDemand) const;
    // What picture the object lacks for the block's state ("holding image", ...); null when
    // it has every one the apply will make.
    const char* MissingSavedPicture(const SavedObjectPlacement& p) const;
    // The object's transition of that kind, when it has one, played synchronously.
    void PlayTransition(uint32_t object, uint32_t kind, bool foreground);
    void FreePending();
    // Carries out the object's parked variation change, if any.
    void ApplyPending(uint32_t object, bool present);
    void SendEvent(uint32_t object, uint32_t code, const char* target = nullptr);
    bool InsertBarIcon(uint32_t object, uint32_t imageField, bool quiet);
    bool ChangeBarIcon(uint32_t object, uint32_t imageField);
    bool HandLocked() const;
    // Sends the library the stash key's release, as the player's 'S' would, before an icon
    // taken into the hand stashes what the hand holds; true when the library passes the key
    // on. The held object's own key handling decides, and says on the top bar why it refuses.
    bool StashKeyPassesForHeld();
    // No objects, objects turned off or the sim-status window shown: the moves stand still.
    bool Idle() const;
    int32_t ChooseDropZone(uint32_t object, const char* hotspotName) const;
    void SetHotspotOfDropZone(uint32_t dropZone, uint32_t state);
    bool PickUpFruit(uint32_t object, uint32_t dropZone);
    // The drop-zone lies on the page the main window shows.
    bool DropZoneOnMainPage(uint32_t dropZone) const;
    void SetUsageCount(uint32_t object, uint32_t count);
    bool BuildDropZonePictures(uint32_t object, uint32_t dropZone);
    void FinishDrop(uint32_t object, uint32_t dropZone);
    void ReportDrop(uint32_t object, uint32_t dropZone);
    void UseFromStatusBar(uint32_t object);
    bool SpaceKey();
    int32_t FirstWornObject();
    // The offset of the object's variation entry of that name; 0 when none.
    uint64_t FindVariationEntry(uint32_t object, const char* variationName) const;
    // Unloads what a failed load built; false.
    bool Fail();
    void EnumerateObjects() const;
    bool PlaceRandomObjects();
    // Counts the leading holding entries and the images of the current group.
    void CountHoldingEntries(uint32_t object);
    // The smallest group among the holding entries (compared as unsigned); kNoGroup for none.
    uint32_t SmallestHoldingGroup(uint32_t object) const;
    bool CopyImageInto(uint32_t object, uint32_t number, bool onDemand, plat::Surface* surface);
    // The palette index of the transparent colour stored at a record offset; -1 when absent.
    int32_t TransparentKey(uint32_t object, uint32_t colourOffset) const;
    bool DrawOneOnPage(uint32_t object, plat::Surface* surface, uint32_t mode);
    void ShowHeldChange(bool checkCapture);

    bool m_bLoaded = false;
    bool m_bEnumerated = false;
    uint32_t m_dwCount = 0;
    uint32_t m_dwMoveableCount = 0;
    std::vector<uint8_t> m_aData;  // the in-memory part
    ObjectsFileCheck m_Layout;
    std::vector<GameObjectState> m_aStates;
    int32_t m_nHeldObject = -1;
    SurfacePtr m_pHeld;
    bool m_bHeldConcealed = false;
    uint32_t m_dwHeldWidth = 0;
    uint32_t m_dwHeldHeight = 0;
    int32_t m_nHeldKey = -1;
    int32_t m_nHeldX = 0;
    int32_t m_nHeldY = 0;
    uint32_t m_dwLastFrameTime = 0;
    uint32_t m_dwFrameDelay = 0;
    uint32_t m_dwHoldingIndex = 0;
    uint32_t m_dwDropZoneCount = 0;
    std::vector<uint8_t> m_aDropZoneFlags;  // bit 0 occupied, bit 1 fruit drop-zone
    WornSlot m_aWorn[kMaxWornObjects];
    uint32_t m_dwInMemorySize = 0;
    uint32_t m_dwPixelArea = 0;
    char m_szPath[kObjectPathSize] = {};
    PendingVariationChange m_aPending[kPendingVariationSlots];
    // On-demand pixels of holding and wearing images, by object and image number.
    std::map<std::pair<uint32_t, uint32_t>, std::vector<uint8_t>> m_OnDemand;
    // The objects' block of a saved game, read and checked, waiting to be applied.
    std::vector<uint8_t> m_aSavedBlock;
    uint32_t m_dwSavedIcons = 0;
};

extern TCGameObjects g_GameObjects;

// Drop-zone flag bits.
inline constexpr uint8_t kDropZoneOccupied = 0x01;
inline constexpr uint8_t kDropZoneFruit = 0x02;

// Installs the objects' side of the pages' hooks (prepare a page, fruit ornaments, objects
// taken off and put back around an image) and of the screen's restore; RemoveGameObjectsHooks
// takes them out again.
void InstallGameObjectsHooks();
void RemoveGameObjectsHooks();
