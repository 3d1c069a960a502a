// The moves of the carried objects: picked up from a drop-zone, stashed on the status bar and
// taken back, worn and taken off, used, dropped, removed from play and brought back; every
// move reported to the game library through its game-object event.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/engine_log.h"
#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/tc_page.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"

namespace {

constexpr uint32_t kKeySpace = 32;
constexpr uint32_t kKeyD = 68;
constexpr uint32_t kKeyS = 83;
// A release's key data as the library's own key releases carry it.
constexpr uint32_t kSyntheticKeyFlags = 0xC0000001u;
// In an action with this verb the pattern of accepted object names starts at word 4; with the use
// verb below it starts at word 0.
constexpr uint32_t kVerbDropZone = 13;
constexpr uint32_t kVerbUseObject = 14;
// A usage count with this value is not counted down.
constexpr uint32_t kEndlessUses = 0xFFFFFFFFu;
constexpr uint32_t kFruitShowMs = 1000;

constexpr char kNoStatusBar[] =
    "Can't stash a game object because there is no Game Objects Status Bar window.  Please "
    "create one in the authoring process.";

// The window hooks may be empty. Null then stands for no main page, and the code here that uses a
// page tests for it.
TCPage* MainPage()
{
    return g_ObjectsWindowHooks.mainPage != nullptr ? g_ObjectsWindowHooks.mainPage() : nullptr;
}

plat::Surface* PageSurface()
{
    return g_ObjectsWindowHooks.pageSurface != nullptr ? g_ObjectsWindowHooks.pageSurface()
                                                       : nullptr;
}

void Compose()
{
    if (g_ObjectsWindowHooks.compose != nullptr) g_ObjectsWindowHooks.compose();
}

void Present()
{
    PresentFrame(true);
}

void HideCursor()
{
    UpdateCursor(false, nullptr);
}

void ShowCursor()
{
    UpdateCursor(true, nullptr);
}

// Text packed into action words (four bytes a word, low byte first), read no further than
// those words and terminated.
void ActionText(const PageAction& action, uint32_t firstWord, std::string& out)
{
    out.clear();
    for (uint32_t w = firstWord; w < 8; ++w)
        for (uint32_t b = 0; b < 4; ++b) {
            // The low byte comes first: a word of 0x00004241 yields "AB" and its zero third byte
            // ends the text. Without a zero byte the text stops after word 7, so it has at most 32
            // characters from word 0 and 16 from word 4.
            const char c = static_cast<char>(action.p[w] >> (8 * b));
            if (c == '\0') return;
            out.push_back(c);
        }
}

}  // namespace

// Drops the variation changes noted by ChangeVariation1. Entry points such as OnKeyUp and
// OnStatusBarClick call it before they move anything, so a request left over from an earlier move
// is not applied during this one.
void TCGameObjects::FreePending()
{
    for (PendingVariationChange& p : m_aPending) p = PendingVariationChange{};
}

// Carries out the change that the library asked for while it handled an event of this object. The
// moves call it at points where the object's state and pictures fit together again. With `present`
// false the caller shows the result itself.
void TCGameObjects::ApplyPending(uint32_t object, bool present)
{
    for (PendingVariationChange& p : m_aPending) {
        if (p.object != static_cast<int32_t>(object)) continue;
        const PendingVariationChange change = p;
        // The entry is copied and cleared before ChangeVariation runs, so the slot is free again
        // and the same request cannot be carried out twice. An entry with an empty name is used up
        // without a change.
        p = PendingVariationChange{};
        if (change.name[0] == '\0') return;
        char name[kObjectNameSize];
        GetName(object, name);
        ChangeVariation(name, change.name, change.group, false, present);
        return;
    }
}

// The codes as the moves send them: 10 then 1 for a pick-up, 11 then 2 for a stash, 12 then 3 for
// taking from the bar, 13 then 6 for a drop, 14 then 8 for putting on, 15 then 9 for taking off.
// Code 7 is a use on a hotspot, 4 and 5 a use with and without uses left, and 16 a drop that found
// no drop-zone.
void TCGameObjects::SendEvent(uint32_t object, uint32_t code, const char* target)
{
    char name[kObjectNameSize];
    GetName(object, name);
    g_ControlProgram.OnGameObject(name, code, target);
}

// `imageField` is the place in the object's record that holds an image number, not the number
// itself. The same code thus serves the normal icon and the worn one.
bool TCGameObjects::InsertBarIcon(uint32_t object, uint32_t imageField, bool quiet)
{
    const uint32_t number = RecordU32(object, imageField);
    const ObjectImageRef* image = GetObjectImage(object, number);
    const uint8_t* pixels = ImagePixels(object, number, false);
    return image != nullptr &&
           g_ObjectsStatusBar.InsertObject(-1, pixels, image->width, image->height, object,
                                           RecordU32(object, objrec::kGroup), quiet);
}

bool TCGameObjects::ChangeBarIcon(uint32_t object, uint32_t imageField)
{
    const uint32_t number = RecordU32(object, imageField);
    const ObjectImageRef* image = GetObjectImage(object, number);
    return image != nullptr &&
           g_ObjectsStatusBar.ChangeObjectImage(object, ImagePixels(object, number, false),
                                                image->width, image->height, true);
}

// An empty hand is not locked; the lock belongs to the record of the object being held.
bool TCGameObjects::HandLocked() const
{
    return m_nHeldObject >= 0 &&
           RecordU32(static_cast<uint32_t>(m_nHeldObject), objrec::kHandLocked) != 0;
}

// Offers the library a made-up release of the S key before a held object is put away to make room
// for another. passOn starts at 1, so a library that leaves it alone agrees, and one that sets it
// to 0 keeps the object in the hand. With an empty hand nothing is asked.
bool TCGameObjects::StashKeyPassesForHeld()
{
    if (m_nHeldObject < 0) return true;
    uint32_t passOn = 1;
    g_ControlProgram.OnKeyUp(kKeyS, 1, kSyntheticKeyFlags, &passOn);
    return passOn != 0;
}

// True means that moves are not to be carried out now. The action handlers answer it with success,
// because a request at such a time is no failure.
bool TCGameObjects::Idle() const
{
    return m_dwCount == 0 || g_bGameObjectsOff != 0 || IsSimStatusShown();
}

// Goes through the hotspots of the main page and returns the free drop-zone that takes this object
// and lies nearest to the middle of the window, or -1. With a hotspot name only hotspots of that
// name are considered. Nothing is changed, so callers can ask before they touch the object.
int32_t TCGameObjects::ChooseDropZone(uint32_t object, const char* hotspotName) const
{
    TCPage* page = MainPage();
    uint32_t pageNumber = 0;
    if (page == nullptr || !page->GetPageNumber(&pageNumber)) return -1;
    char name[kObjectNameSize];
    GetName(object, name);
    const plat::Rect view = g_ScreenWindows.windowRect != nullptr ? [] {
        plat::Rect r{0, 0, 640, 480};
        g_ScreenWindows.windowRect(kMainWindowId, &r, nullptr);
        return r;
    }()
                                                                  : plat::Rect{0, 0, 640, 480};
    // For a window of 640 by 480 the middle is 320, 240. A hotspot seen from 100, 100 to 200, 180
    // has its centre at 150, 140 and so lies about 197 away.
    const double cx = view.width() / 2;
    const double cy = view.height() / 2;
    int32_t best = -1;
    double bestDistance = 0;
    for (uint32_t h = 0; h < page->GetHotspotCount(); ++h) {
        plat::Rect rect{};
        PageAction action;
        char hotspot[kPageNameSize + 1] = {};
        if (!page->GetHotspotInfo(h, &rect, nullptr, &action, hotspot) ||
            action.verb != kVerbDropZone)
            continue;
        if (hotspotName != nullptr && !plat::EqualsNoCase(hotspot, hotspotName)) continue;
        uint32_t dropZone = 0;
        // One set flag is enough to rule a drop-zone out, be it the occupied or the fruit flag.
        if (!g_PublicationData.FindDropZoneById(pageNumber, h, &dropZone) ||
            DropZoneFlags(dropZone) != 0)
            continue;
        std::string pattern;
        ActionText(action, 4, pattern);
        // A drop-zone without a pattern takes every object.
        if (!pattern.empty() && !ObjectNameMatches(pattern.c_str(), name)) continue;
        // A page that does not scroll is its own view.
        page->PageRectToView(rect);
        const double x = rect.left + (rect.right - rect.left) / 2;
        const double y = rect.top + (rect.bottom - rect.top) / 2;
        const double distance = std::hypot(x - cx, y - cy);
        // The strict comparison lets the hotspot with the lower index win when two are equally
        // far.
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int32_t>(dropZone);
            bestDistance = distance;
        }
    }
    return best;
}

// Does nothing when the drop-zone belongs to a page other than the main one, so callers need not
// check first. The moves pass 1 when an object has come to lie in the drop-zone and 0 when it has
// left.
void TCGameObjects::SetHotspotOfDropZone(uint32_t dropZone, uint32_t state)
{
    TCPage* page = MainPage();
    DropZoneRecord record;
    uint32_t pageNumber = 0;
    if (page == nullptr || !g_PublicationData.GetDropZone(dropZone, &record) ||
        !page->GetPageNumber(&pageNumber) || record.page != pageNumber)
        return;
    page->SetHotspotStateByIndex(record.hotspot, state);
}

// Takes the object lying in the clicked drop-zone into the hand, or a consumable one straight to
// the status bar. True also covers the cases with nothing to do: moves switched off, a locked
// hand, an empty drop-zone.
bool TCGameObjects::OnPickupObjectAction(const ActionRecord& record)
{
    // 1.
    if (!m_bLoaded) return false;
    if (Idle() || HandLocked()) return true;
    // 2.
    if (record.left == -1 && record.top == -1 && record.right == -1 && record.bottom == -1) {
        // Four edges of -1 mark an action without a hotspot. Its item could not be used as a
        // hotspot index below.
        ReportEngineFailure(18,
                            "'TCGameObjects::OnPickupObjectAction': an ALLOWOBJECTDROP action "
                            "cannot be triggered by a timer; it must have an associated hotspot.");
        return false;
    }
    // 3.
    FreePending();
    TCPage* page = MainPage();
    uint32_t pageNumber = 0;
    uint32_t dropZone = 0;
    if (page == nullptr || !page->GetPageNumber(&pageNumber) ||
        !g_PublicationData.FindDropZoneById(pageNumber, record.item, &dropZone)) {
        ReportEngineFailure(7,
                            "CODING ERROR: failed to get the number of an object drop-zone "
                            "from an ALLOWOBJECTDROP action.");
        return false;
    }
    // 4.
    if ((DropZoneFlags(dropZone) & kDropZoneOccupied) == 0) return true;
    // 5.
    int32_t found = -1;
    // The drop-zone knows only that it is occupied, not by what, so the occupant is found through
    // the objects' own states. The flag and those states must agree; a flag without an occupant is
    // reported as an error.
    for (uint32_t n = 0; n < m_dwCount && found < 0; ++n)
        if (m_aStates[n].moveable != 0 && m_aStates[n].dropZone == static_cast<int32_t>(dropZone))
            found = static_cast<int32_t>(n);
    if (found < 0) {
        ReportEngineFailure(7,
                            "CODING ERROR: failed to get the number of the object that is "
                            "using an object drop-zone that is known to be in use.");
        return false;
    }
    const uint32_t object = static_cast<uint32_t>(found);
    GameObjectState& s = m_aStates[object];
    const bool consumable = RecordU32(object, objrec::kConsumable) != 0;
    // 6.
    if (!consumable && m_nHeldObject >= 0 && !StashObject(false)) return false;
    // Only an object that goes into the hand needs the hand empty, so a held object was stashed
    // above just for that case. A consumable leaves the held object where it is.
    if (consumable) return PickUpFruit(object, dropZone);
    // 7.
    DrawOnPage(PageSurface(), 0, object);
    // The object was taken off the page while its page pictures still existed. ReleasePageSurfaces
    // gives them up and must therefore stay behind the drawing.
    s.dropZone = -1;
    SetDropZoneFlags(dropZone, DropZoneFlags(dropZone) & ~kDropZoneOccupied);
    s.state = kObjectHeld;
    ReleasePageSurfaces(object);
    Compose();
    Present();
    // 8.
    HideCursor();
    Present();
    PlayTransition(object, kTransitionPickUp, false);
    SendEvent(object, 10);
    // 9.
    if (!SetupHoldingImage(object)) return false;
    // Set only after the picture for the hand is ready, so that nothing is composed for a held
    // object without one.
    m_nHeldObject = static_cast<int32_t>(object);
    SetEngineCursor(0);
    ShowCursor();
    // 10.
    ApplyPending(object, false);
    // The change above was applied without presenting, as this pass shows it together with the
    // object in the hand. The later ApplyPending, after event 1, has no drawing behind it and
    // presents for itself.
    Compose();
    Present();
    // 11.
    SendEvent(object, 1);
    SetHotspotOfDropZone(dropZone, 0);
    // 12.
    ApplyPending(object, true);
    return true;
}

// Moves a consumable from the page to the status bar without passing through the hand. The library
// still hears a complete pick-up and a complete stash, one after the other: 10, 1, 11, 2.
bool TCGameObjects::PickUpFruit(uint32_t object, uint32_t dropZone)
{
    GameObjectState& s = m_aStates[object];
    // The fruit leaves its drop-zone first, also when it cannot reach the bar and is removed.
    s.dropZone = -1;
    SetDropZoneFlags(dropZone, DropZoneFlags(dropZone) & ~kDropZoneOccupied);
    // 13.
    if (!g_ObjectsStatusBar.IsCreated()) {
        ReportEngineFailure(18, kNoStatusBar);
        s.state = kObjectRemoved;
        return false;
    }
    // 14.
    plat::Surface* surface = PageSurface();
    // The saved piece of page is copied back over the fruit and then given up, so this happens
    // once per saved piece. Without a saved piece or a page surface the page stays as it is.
    if (s.fruitSave != nullptr && surface != nullptr) {
        surface->BltFast(s.fruitRect.left, s.fruitRect.top, *s.fruitSave, nullptr);
        s.fruitSave.reset();
        Compose();
        Present();
    }
    // 15.
    if (!InsertBarIcon(object, objrec::kIcon, false)) {
        // The object has already left its drop-zone, so without an icon it would be nowhere. The
        // main window is asked to close.
        PostMainWindowClose();
        return false;
    }
    // 16.
    s.state = kObjectStashed;
    SendEvent(object, 10);
    SendEvent(object, 1);
    SendEvent(object, 11);
    SendEvent(object, 2);
    SetHotspotOfDropZone(dropZone, 0);
    ApplyPending(object, false);
    // 17.
    g_bStatusBarRedrawArmed = 1;
    // Picked up at tick 5000, the fruit sets the deadline to 6000. The bar is drawn at once below
    // and does not wait for it.
    g_dwStatusBarRedrawDeadline = plat::GetTickCount() + kFruitShowMs;
    g_ObjectsStatusBar.Blit();
    Present();
    return true;
}

bool TCGameObjects::OnStashObjectAction(const ActionRecord& /*record*/)
{
    if (!m_bLoaded) return false;
    if (Idle() || m_nHeldObject < 0) return true;
    FreePending();
    return StashObject(false);
}

// Puts the held object on the status bar. True does not prove that the hand is empty: a locked
// object stays in it and the answer is still true, so callers that need the hand test HandLocked
// first. With `noPresent` the last Present is left out for a caller that goes on drawing.
bool TCGameObjects::StashObject(bool noPresent)
{
    // 1.
    if (m_nHeldObject < 0) return true;
    if (!g_ObjectsStatusBar.IsCreated()) {
        ReportEngineFailure(18, kNoStatusBar);
        return false;
    }
    if (HandLocked()) return true;
    const uint32_t object = static_cast<uint32_t>(m_nHeldObject);
    // 2.
    m_nHeldObject = -1;
    // The object's number was copied before m_nHeldObject was cleared, because the transition, the
    // icon and the events below still need it. Clearing it first means that the composing below
    // finds no held object.
    ReleaseHeldPicture();
    HideCursor();
    Present();
    Compose();
    FreeOnDemandPixels(static_cast<int32_t>(object));
    // 3.
    PlayTransition(object, kTransitionStash, true);
    ShowCursor();
    Compose();
    Present();
    // 4.
    if (!InsertBarIcon(object, objrec::kIcon, true)) {
        PostMainWindowClose();
        return false;
    }
    // 5.
    m_aStates[object].state = kObjectStashed;
    SendEvent(object, 11);
    SendEvent(object, 2);
    ApplyPending(object, false);
    // 6.
    if (!noPresent) Present();
    PostMouseMoveMessage();
    return true;
}

// Uses the held object on a hotspot and leaves it in the hand. An object that does not fit the
// action's pattern is no error: the answer is true and no event is sent.
bool TCGameObjects::OnUseObjectAction(const ActionRecord& record)
{
    // 1.
    if (!m_bLoaded) return false;
    if (Idle() || m_nHeldObject < 0) return true;
    // 2.
    FreePending();
    std::string pattern;
    ActionText(record.action, 0, pattern);
    // Here an empty pattern fits nothing, unlike in ChooseDropZone, where it fits every object.
    if (pattern.empty()) return true;
    const uint32_t object = static_cast<uint32_t>(m_nHeldObject);
    char name[kObjectNameSize];
    GetName(object, name);
    if (!ObjectNameMatches(pattern.c_str(), name)) return true;
    // 3.
    HideCursor();
    Present();
    // The picture is only concealed and not released, since the object remains held and its
    // picture is shown again after the transition.
    ConcealHeldPicture(true);
    Compose();
    Present();
    PlayTransition(object, kTransitionUseOnHotspot, true);
    ShowCursor();
    ConcealHeldPicture(false);
    // 4.
    char hotspot[kPageNameSize + 1] = {};
    TCPage* page = MainPage();
    // The item is a hotspot index only when its timed bit is clear and the action came from the
    // main window. Otherwise the event goes out with an empty hotspot name.
    if ((record.item & kTimedActionItemBit) == 0 && record.sourceWindow == kMainWindowId &&
        page != nullptr)
        page->GetHotspotInfo(record.item, nullptr, nullptr, nullptr, hotspot);
    SendEvent(object, 7, hotspot);
    // 5.
    ApplyPending(object, false);
    Compose();
    Present();
    PostMouseMoveMessage();
    return true;
}

// Uses the held object by itself, with three outcomes. A wearable one with uses left moves from
// the hand to a worn slot and gets an icon on the bar. Another one with uses left stays in the
// hand and sends event 4. One with no uses left, wearable or not, stays in the hand and sends
// event 5.
bool TCGameObjects::WearObject()
{
    // 1.
    if (m_nHeldObject < 0) return true;
    const uint32_t object = static_cast<uint32_t>(m_nHeldObject);
    GameObjectState& s = m_aStates[object];
    const bool wearable = s.wearable != 0;
    // A fourth object to wear is refused before anything changes: it stays in the hand.
    int32_t slot = -1;
    for (uint32_t i = 0; i < kMaxWornObjects && slot < 0; ++i)
        if (m_aWorn[i].object < 0) slot = static_cast<int32_t>(i);
    const uint32_t uses = RecordU32(object, objrec::kUsageCount);
    // The bar and a free slot matter only when the object will really be worn. These checks come
    // before the picture is concealed or a use is counted, so a refusal costs nothing.
    if (wearable && uses != 0) {
        if (!g_ObjectsStatusBar.IsCreated()) {
            ReportEngineFailure(18, kNoStatusBar);
            return false;
        }
        // Full slots answer true, so the engine goes on with the object in the hand. The missing
        // bar above answers false, at which OnKeyUp closes the main window.
        if (slot < 0) {
            ReportEngineFailure(18,
                                "The user is trying to wear more than %d game objects at the same "
                                "time, which is not allowed.  Either reduce the number of wearable "
                                "objects, or see Talbrin about raising the limit of how many can "
                                "be worn at the same time.",
                                static_cast<int>(kMaxWornObjects));
            return true;
        }
    }
    // 2.
    HideCursor();
    Present();
    ConcealHeldPicture(true);
    Compose();
    Present();
    // 3.
    const bool used = uses != 0;
    PlayTransition(object, used ? kTransitionUse : kTransitionUseNoneLeft, true);
    // A count of 1 becomes 0 and this use still succeeds; the next one takes the way without uses.
    // An endless count stays as it is.
    if (used && uses != kEndlessUses) SetUsageCount(object, uses - 1);
    // 4.
    if (wearable && used) {
        FreeOnDemandPixels(static_cast<int32_t>(object));
        m_nHeldObject = -1;
        ReleaseHeldPicture();
        const uint32_t at = static_cast<uint32_t>(slot);
        if (!SetupWearingImage(object, at)) return false;
        m_aWorn[at].object = static_cast<int32_t>(object);
        // Sorting may move the entry, so `at` must not be used as this object's slot from here on.
        SortWornSlots();
        // A worn object has its own icon on the bar, which TakeOffObject later exchanges for the
        // normal one.
        if (!InsertBarIcon(object, objrec::kWornIcon, true)) return false;
        ShowCursor();
        Compose();
        s.state = kObjectWorn;
        SendEvent(object, 14);
        SendEvent(object, 8);
        ApplyPending(object, false);
        Present();
        PostMouseMoveMessage();
        return true;
    }
    // 5.
    ShowCursor();
    ConcealHeldPicture(false);
    SendEvent(object, used ? 4 : 5);
    ApplyPending(object, false);
    Compose();
    Present();
    PostMouseMoveMessage();
    return true;
}

// Writes into the loaded object data itself and not into the object's state. The next read of the
// record's usage count therefore sees the new number.
void TCGameObjects::SetUsageCount(uint32_t object, uint32_t count)
{
    StoreObjectsU32(m_aData, m_Layout.objects[object].record + objrec::kUsageCount, count);
}

// Moves an object from the bar to the hand, first putting away what the hand holds. True is also
// the answer when the held object may not leave the hand. A caller that needs to know compares
// m_nHeldObject with the object, as SpaceKey does.
bool TCGameObjects::PickUpFromStatusBar(uint32_t object)
{
    // 1.
    if (!m_bLoaded || object >= m_dwCount || !g_ObjectsStatusBar.IsCreated()) return false;
    // 2. An object the library will not have on the bar stays in the hand, and the icon on it.
    if (m_nHeldObject >= 0) {
        if (HandLocked() || !StashKeyPassesForHeld()) return true;
        // Stashed without the last Present, since the pick-up that follows presents frames of its
        // own.
        if (!StashObject(true)) return false;
    }
    // 3.
    if (!g_ObjectsStatusBar.DeleteObject(object)) return false;
    HideCursor();
    Present();
    PlayTransition(object, kTransitionFromBar, false);
    SendEvent(object, 12);
    // 4.
    if (!SetupHoldingImage(object)) return false;
    // As on the page, the object counts as held only once its picture for the hand exists.
    m_nHeldObject = static_cast<int32_t>(object);
    m_aStates[object].state = kObjectHeld;
    ShowCursor();
    ApplyPending(object, false);
    Compose();
    Present();
    // 5.
    SendEvent(object, 3);
    ApplyPending(object, true);
    return true;
}

// Turns a worn object into a stashed one. Its icon stays on the bar and only changes its picture,
// so the bar has to exist. An object that is not worn gives false.
bool TCGameObjects::TakeOffObject(uint32_t object)
{
    // 1.
    if (!m_bLoaded || object >= m_dwCount || !g_ObjectsStatusBar.IsCreated()) return false;
    WornSlot* slot = nullptr;
    for (WornSlot& worn : m_aWorn)
        if (worn.object == static_cast<int32_t>(object)) slot = &worn;
    if (slot == nullptr) return false;
    // 2.
    slot->surface.reset();
    Compose();
    *slot = WornSlot{};
    // The cleared entry counts as free again for WearObject, which looks for a negative object
    // number.
    FreeOnDemandPixels(static_cast<int32_t>(object));
    // 3.
    if (!ChangeBarIcon(object, objrec::kIcon)) return false;
    // 4.
    m_aStates[object].state = kObjectStashed;
    SendEvent(object, 15);
    ApplyPending(object, false);
    Present();
    SendEvent(object, 9);
    ApplyPending(object, true);
    return true;
}

// Prepares the pictures of an object for a certain drop-zone without drawing them. The drop-zone's
// picture choice has to be stored in the state first, as ChooseNormalImage is told only the
// object. The home images come last, after the normal image has been chosen.
bool TCGameObjects::BuildDropZonePictures(uint32_t object, uint32_t dropZone)
{
    GameObjectState& s = m_aStates[object];
    DropZoneRecord record;
    TCPage* page = MainPage();
    if (!g_PublicationData.GetDropZone(dropZone, &record) || page == nullptr) return false;
    s.choice = record.pictureChoice;
    if (!ChooseNormalImage(object)) return false;
    return SetupHomeImages(object, *page, record);
}

// Records the object and the drop-zone as belonging together, from both sides, and then paints the
// object. BuildDropZonePictures must have succeeded for the same pair before.
void TCGameObjects::FinishDrop(uint32_t object, uint32_t dropZone)
{
    GameObjectState& s = m_aStates[object];
    s.dropZone = static_cast<int32_t>(dropZone);
    SetDropZoneFlags(dropZone, DropZoneFlags(dropZone) | kDropZoneOccupied);
    s.state = kObjectInDropZone;
    DrawOnPage(PageSurface(), 1, object);
}

// Second half of a drop, after FinishDrop. Event 13 goes out before the new frame is shown, event
// 6 with the hotspot's name after it. The hotspot is switched on only then, and a change asked for
// during event 6 is applied last and presents for itself.
void TCGameObjects::ReportDrop(uint32_t object, uint32_t dropZone)
{
    DropZoneRecord record;
    g_PublicationData.GetDropZone(dropZone, &record);
    SendEvent(object, 13);
    ApplyPending(object, false);
    Compose();
    Present();
    SendEvent(object, 6, record.szHotspotName);
    SetHotspotOfDropZone(dropZone, 1);
    ApplyPending(object, true);
}

// Drops the held object into the nearest fitting drop-zone, or into the one named. The return
// value and *dropped answer different questions: false means that something failed, while true
// with *dropped false means that nothing was dropped and the object is still held.
bool TCGameObjects::DropHeldObject(const char* hotspotName, bool* dropped, bool refusalEvent)
{
    // 1.
    if (dropped != nullptr) *dropped = false;
    if (!m_bLoaded || m_dwCount == 0) return true;
    TCPage* page = MainPage();
    if (Idle() || m_nHeldObject < 0 || page == nullptr || !page->IsDisplayed()) return true;
    const uint32_t object = static_cast<uint32_t>(m_nHeldObject);
    // 2, 3.
    FreePending();
    // The drop-zone is chosen before the hand is emptied, so a refused drop leaves the object and
    // its picture untouched.
    const int32_t chosen = ChooseDropZone(object, hotspotName);
    if (chosen < 0) {
        // A drop-zone the library names and the page lacks is the publication's fault, not a
        // full or unfitting zone: named in the log.
        if (hotspotName != nullptr && page->FindHotspot(hotspotName) < 0) {
            char pageName[kPageNameSize + 1] = {};
            page->GetPageName(pageName);
            EngineLog("'TCGameObjects::DropHeldObject': page '%s' has no hotspot '%s'.", pageName,
                      hotspotName);
        }
        if (refusalEvent) SendEvent(object, 16);
        return true;
    }
    const uint32_t dropZone = static_cast<uint32_t>(chosen);
    // 4.
    m_nHeldObject = -1;
    Compose();
    ReleaseHeldPicture();
    HideCursor();
    Present();
    Compose();
    FreeOnDemandPixels(static_cast<int32_t>(object));
    PlayTransition(object, kTransitionDrop, true);
    // 5, 6.
    if (!BuildDropZonePictures(object, dropZone)) return false;
    // 7.
    FinishDrop(object, dropZone);
    ShowCursor();
    // 8, 9.
    ReportDrop(object, dropZone);
    if (dropped != nullptr) *dropped = true;
    return true;
}

// Drops an object straight from the bar, stashed or worn, without passing through the hand and
// without a transition. A negative number means the object under the cursor; with none there the
// answer is true and nothing happens.
bool TCGameObjects::DropFromStatusBar(int32_t object, bool refusalEvent)
{
    if (object < 0) {
        object = g_ObjectsStatusBar.GetObjectUnderCursor();
        if (object < 0) return true;
    }
    if (static_cast<uint32_t>(object) >= m_dwCount) return false;
    const uint32_t n = static_cast<uint32_t>(object);
    const int32_t chosen = ChooseDropZone(n, nullptr);
    if (chosen < 0) {
        if (refusalEvent) SendEvent(n, 16);
        return true;
    }
    const uint32_t dropZone = static_cast<uint32_t>(chosen);
    // The drop-zone was found first, so a refused drop leaves the object worn. Taking it off
    // empties its worn slot; its icon goes in the next step.
    if (m_aStates[n].state == kObjectWorn && !TakeOffObject(n)) return false;
    // The order counts: when the pictures cannot be built, the icon is not deleted and the object
    // is still on the bar.
    if (!BuildDropZonePictures(n, dropZone) || !g_ObjectsStatusBar.DeleteObject(n)) return false;
    FinishDrop(n, dropZone);
    ReportDrop(n, dropZone);
    return true;
}

// Uses an object where it lies on the bar, and its icon stays there even when the count reaches 0.
// With a count of 1 the first use sends event 4 and the second event 5.
void TCGameObjects::UseFromStatusBar(uint32_t object)
{
    const uint32_t uses = RecordU32(object, objrec::kUsageCount);
    if (uses == 0) {
        SendEvent(object, 5);
    } else {
        if (uses != kEndlessUses) SetUsageCount(object, uses - 1);
        SendEvent(object, 4);
    }
    ApplyPending(object, true);
}

// What the space key does depends on the mouse. Over the status bar a consumable is used there,
// and another stashed object is taken into the hand and used or put on at once. Elsewhere the held
// object is used on the hotspot under the cursor when that hotspot accepts it, and by itself
// otherwise.
bool TCGameObjects::SpaceKey()
{
    if (g_nMouseWindow == kStatusBarWindowId) {
        const int32_t under = g_ObjectsStatusBar.GetObjectUnderCursor();
        if (under < 0) return true;
        const uint32_t object = static_cast<uint32_t>(under);
        if (RecordU32(object, objrec::kConsumable) != 0) {
            UseFromStatusBar(object);
            return true;
        }
        if (m_aStates[object].state == kObjectWorn || HandLocked()) return true;
        if (!PickUpFromStatusBar(object)) return false;
        // The held object kept off the bar keeps the icon there: nothing was taken to wear.
        if (m_nHeldObject != static_cast<int32_t>(object)) return true;
        return WearObject();
    }
    TCPage* page = MainPage();
    int32_t hot = -1;
    if (m_nHeldObject >= 0 && page != nullptr && page->GetHotHotspot(&hot) && hot >= 0) {
        plat::Rect rect{};
        ActionRecord record;
        if (page->GetHotspotInfo(static_cast<uint32_t>(hot), &rect, nullptr, &record.action,
                                 nullptr) &&
            record.action.verb == kVerbUseObject) {
            std::string pattern;
            ActionText(record.action, 0, pattern);
            char name[kObjectNameSize];
            GetName(static_cast<uint32_t>(m_nHeldObject), name);
            // OnUseObjectAction makes the same test but answers true on a mismatch. Testing here
            // lets an object that does not fit fall through to WearObject.
            if (!pattern.empty() && ObjectNameMatches(pattern.c_str(), name)) {
                // The record is filled in as for an action of the main window with a plain hotspot
                // index, so OnUseObjectAction can look up the hotspot's name for its event.
                record.sourceWindow = kMainWindowId;
                record.item = static_cast<uint32_t>(hot);
                record.left = rect.left;
                record.top = rect.top;
                record.right = rect.right;
                record.bottom = rect.bottom;
                return OnUseObjectAction(record);
            }
        }
    }
    return WearObject();
}

// Counts on the sort putting worn entries before free ones. A negative number means that nothing
// is worn.
int32_t TCGameObjects::FirstWornObject()
{
    SortWornSlots();
    return m_aWorn[0].object;
}

void TCGameObjects::OnKeyUp(uint32_t key, uint32_t /*repeat*/, uint32_t /*flags*/)
{
    if (!m_bLoaded || Idle()) return;
    FreePending();
    bool ok = true;
    if (key == kKeySpace) {
        ok = SpaceKey();
    } else if (key == kKeyD) {
        if (g_nMouseWindow == kStatusBarWindowId) {
            ok = DropFromStatusBar(-1, true);
        } else if (m_nHeldObject < 0) {
            // Dropping a worn object this way may fail without shutting the engine down.
            const int32_t worn = FirstWornObject();
            if (worn >= 0) DropFromStatusBar(worn, true);
        } else {
            ok = DropHeldObject(nullptr, nullptr, true);
        }
    } else if (key == kKeyS) {
        if (m_nHeldObject < 0) {
            // With an empty hand S takes off the first worn object. The result is dropped, so a
            // failure here does not close the main window.
            const int32_t worn = FirstWornObject();
            if (worn >= 0) TakeOffObject(static_cast<uint32_t>(worn));
        } else {
            ok = StashObject(false);
        }
    }
    // A move that answers false ends the engine through its main window. This is why refusals such
    // as a locked hand or a missing drop-zone are answered with true.
    if (!ok) PostMainWindowClose();
}

bool TCGameObjects::OnStatusBarClick(uint32_t object)
{
    if (!m_bLoaded || object >= m_dwCount) return false;
    FreePending();
    bool ok = false;
    const uint32_t state = m_aStates[object].state;
    if (state == kObjectWorn) {
        ok = TakeOffObject(object);
    } else if (state == kObjectStashed) {
        ok = true;
        if (RecordU32(object, objrec::kConsumable) != 0)
            UseFromStatusBar(object);
        else if (!HandLocked())
            ok = PickUpFromStatusBar(object);
    } else {
        // Neither worn nor stashed, the object has no business on the bar. The click is refused,
        // but the window is not closed.
        return false;
    }
    if (!ok) PostMainWindowClose();
    return ok;
}

// Notes a change of variation for the object whose event is being handled; ApplyPending carries it
// out later. The object is not named by the caller: it is the innermost entry of the nesting
// table, so at a depth of 2 entry 1 is meant. Outside an event the answer is false.
bool TCGameObjects::ChangeVariation1(const char* variation, int32_t group)
{
    if (g_nGameObjectNesting == 0) return false;
    const int32_t found = FindObject(g_aszGameObjectNesting[g_nGameObjectNesting - 1]);
    if (found < 0) return false;
    PendingVariationChange* slot = nullptr;
    // An entry of the same object is looked for before a free one. An object therefore has at most
    // one entry, and a later request replaces the earlier one.
    for (PendingVariationChange& p : m_aPending)
        if (p.object == found) slot = &p;
    for (PendingVariationChange& p : m_aPending)
        if (slot == nullptr && p.object < 0) slot = &p;
    if (slot == nullptr) {
        EngineLog("'TCGameObjects::ChangeVariation1': no free slot in table.");
        return false;
    }
    slot->object = found;
    // The name is emptied before the request is checked, which withdraws an earlier request of
    // this object. A null or empty variation, or the one the object already has, then ends with
    // nothing to apply.
    slot->name[0] = '\0';
    if (variation == nullptr || variation[0] == '\0') return true;
    const uint32_t object = static_cast<uint32_t>(found);
    if (FindVariationEntry(object, variation) == 0) {
        char name[kObjectNameSize];
        GetName(object, name);
        EngineLog("'TCGameObjects::ChangeVariation1': object '%s' has no variation '%s'.", name,
                  variation);
        return false;
    }
    if (plat::EqualsNoCase(m_aStates[object].variation, variation)) return true;
    std::snprintf(slot->name, sizeof slot->name, "%s", variation);
    slot->group = group;
    return true;
}

// Takes an object out of play from wherever it is: drop-zone, hand, worn slot or bar. Each case
// clears the traces of its own place, and the removed state is set after the switch for all of
// them. RestoreFruitObject and ReturnObjectHome accept only objects in that state.
bool TCGameObjects::RemoveObject(const char* name)
{
    if (!m_bLoaded || m_dwCount == 0) return false;
    const int32_t found = FindObject(name);
    if (found < 0) return false;
    const uint32_t object = static_cast<uint32_t>(found);
    GameObjectState& s = m_aStates[object];
    // An object that cannot be moved has only its state changed; no page, hotspot or drop-zone is
    // touched.
    if (s.moveable == 0) {
        s.state = kObjectRemoved;
        return true;
    }
    const int32_t dropZone = s.dropZone;
    switch (s.state) {
        case kObjectInDropZone:
        case kObjectInFruitDropZone:
            if (dropZone >= 0) {
                const uint32_t dz = static_cast<uint32_t>(dropZone);
                // A lying object is painted into the page; a fruit's picture is the page's.
                if (s.state == kObjectInDropZone && DropZoneOnMainPage(dz)) {
                    DrawOnPage(PageSurface(), 0, object);
                    Compose();
                    Present();
                }
                // The hotspot changes only when its page is the main one, but the drop-zone
                // becomes free on whatever page it lies.
                SetHotspotOfDropZone(dz, 0);
                SetDropZoneFlags(dz, DropZoneFlags(dz) & ~kDropZoneOccupied);
            }
            if (s.state == kObjectInDropZone) ReleasePageSurfaces(object);
            s.dropZone = -1;
            break;
        case kObjectHeld:
            m_nHeldObject = -1;
            ReleaseHeldPicture();
            Compose();
            Present();
            break;
        case kObjectWorn:
            // The object is taken off while its icon still exists, because TakeOffObject changes
            // that icon and sends events 15 and 9. It also leaves the object in the stashed state,
            // which the end of this function replaces.
            TakeOffObject(object);
            g_ObjectsStatusBar.DeleteObject(object);
            break;
        case kObjectStashed:
            g_ObjectsStatusBar.DeleteObject(object);
            break;
        default:
            break;
    }
    s.state = kObjectRemoved;
    FreeOnDemandPixels(static_cast<int32_t>(object));
    return true;
}

// Asks for more than a matching page number: the page must also be displayed, as callers go on to
// draw on it.
bool TCGameObjects::DropZoneOnMainPage(uint32_t dropZone) const
{
    TCPage* page = MainPage();
    DropZoneRecord record;
    uint32_t pageNumber = 0;
    return page != nullptr && page->IsDisplayed() && page->GetPageNumber(&pageNumber) &&
           g_PublicationData.GetDropZone(dropZone, &record) && record.page == pageNumber;
}

bool TCGameObjects::RestoreFruitObject(const char* name, uint32_t* result)
{
    *result = kReplaceNoObject;
    // *result is set to the code of the next check before that check is made, so an early return
    // leaves the matching reason behind. `result` must not be null.
    const int32_t found = m_bLoaded && m_dwCount != 0 ? FindObject(name) : -1;
    if (found < 0) return false;
    const uint32_t object = static_cast<uint32_t>(found);
    GameObjectState& s = m_aStates[object];
    *result = kReplaceRefused;
    if (s.state != kObjectRemoved || RecordU32(object, objrec::kConsumable) == 0 ||
        s.homeDropZone < 0)
        return false;
    const uint32_t home = static_cast<uint32_t>(s.homeDropZone);
    SetHotspotOfDropZone(home, 1);
    s.state = kObjectInFruitDropZone;
    s.dropZone = s.homeDropZone;
    // The flags are set outright and replace what was there, while ReturnObjectHome only adds the
    // occupied flag. Nothing is drawn here.
    SetDropZoneFlags(home, kDropZoneOccupied | kDropZoneFruit);
    *result = kReplaceOk;
    return true;
}

// Puts a removed object back into its home drop-zone. This is the counterpart of
// RestoreFruitObject for objects that are moveable and not consumable, and unlike it refuses a
// home that is occupied.
bool TCGameObjects::ReturnObjectHome(const char* name, uint32_t* result)
{
    *result = kReplaceNoObject;
    const int32_t found = m_bLoaded && m_dwCount != 0 ? FindObject(name) : -1;
    if (found < 0) return false;
    const uint32_t object = static_cast<uint32_t>(found);
    GameObjectState& s = m_aStates[object];
    *result = kReplaceRefused;
    if (s.state != kObjectRemoved || RecordU32(object, objrec::kConsumable) != 0 ||
        s.moveable == 0 || s.homeDropZone < 0)
        return false;
    const uint32_t home = static_cast<uint32_t>(s.homeDropZone);
    *result = kHomeOccupied;
    if ((DropZoneFlags(home) & kDropZoneOccupied) != 0) return false;
    *result = kReplaceOk;
    s.state = kObjectInDropZone;
    s.dropZone = s.homeDropZone;
    SetDropZoneFlags(home, DropZoneFlags(home) | kDropZoneOccupied);
    // State and drop-zone are recorded before this test, so the return counts even when the home
    // is not on view. Pictures and hotspot are needed only for the displayed page.
    if (!DropZoneOnMainPage(home)) return true;
    // After a failure here the object already counts as lying in its drop-zone; only its pictures
    // are absent.
    if (!BuildDropZonePictures(object, home)) {
        *result = kReplaceFailed;
        return false;
    }
    DrawOnPage(PageSurface(), 1, object);
    Compose();
    Present();
    SetHotspotOfDropZone(home, 1);
    return true;
}
