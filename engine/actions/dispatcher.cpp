/*
 * Runs one action record at a time: Dispatcher refuses it or switches on its verb, and short verbs
 * are handled in the switch while longer ones go to a helper that unpacks the parameters. Helpers
 * find the page an action came from through GetWindowPage, which maps a window id to a loaded
 * page. InstallActionLinks hands these functions to the main window and puts the Any... and
 * AllOverlays functions in front of the screen services already installed. The earlier entries are
 * kept in the s_pfnOther... pointers, so it has to run after the main window has installed its
 * own.
 */
#include "engine/actions/dispatcher.h"

#include <cstdlib>

#include "engine/actions/page_history.h"
#include "engine/actions/page_jump.h"
#include "engine/actions/popup_wnd.h"
#include "engine/actions/popups.h"
#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/wave_sounds.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "engine/window/media_links.h"

TCActionServices g_ActionServices;
uint32_t g_bActionsEnabled = 1;

namespace {

// As a signed number this is -1. ShowOrnament looks for it in both coordinates.
constexpr uint32_t kOwnPosition = 0xFFFFFFFF;

void ReportUserClass(uint32_t errorClass)
{
    ReportEngineError(GetEngineMessage(errorClass), 0);
}

// File p1 of the source page in the time directory; false after the class 7 message when the
// window shows no page or the page has no such file.
bool ResolveSourceFile(int32_t windowId, uint32_t index, char* path, size_t size)
{
    if (!GetFQPOfPageFile(GetWindowPage(windowId), index, 1, path, size)) {
        ReportUserClass(7);
        return false;
    }
    return true;
}

// The result is false so that a verb can log and fail in one return statement. PageJumpAndPan
// ignores it, because there the jump has already succeeded.
bool ServiceMissing(const char* verbName)
{
    EngineLog("'Dispatcher' : action %s cannot run: nothing in the engine carries it out.",
              verbName);
    return false;
}

// A failed jump closes the engine unless the old page could be shown again.
bool ActionJump(uint32_t page, bool pushHistory, const plat::Point* start, bool noEnterEvent)
{
    // A restored old page also gives false, so the action counts as failed, but the engine stays
    // open because a page is still on the screen.
    PageJumpResult result = JumpToPage(page, pushHistory, start, noEnterEvent, false);
    if (result == PageJumpResult::kFailed) PostMainWindowClose();
    return result == PageJumpResult::kShown;
}

// Verb 4. p2's flags: bit 0 the page owns the sound, bit 1 it loops, bit 2 a second copy may
// play beside one already loaded.
bool PlayWave(const ActionRecord& record)
{
    // For example, flags of 6 (binary 110) make a looping sound that may play beside a loaded copy
    // and is not owned by the page.
    const uint32_t flags = record.action.p[1];
    char path[kMaxPath];
    if (!ResolveSourceFile(record.sourceWindow, record.action.p[0], path, sizeof path))
        return false;
    return CreateWaveSound(path, /*playNow=*/1, (flags >> 1) & 1u, (flags >> 2) & 1u, flags & 1u,
                           /*callback=*/nullptr, 0, 0, 0) != kNoMediaHandle;
}

// Verb 11: playing at once, once, without sound or notifications, every column; the verb
// succeeds once its file was found, whether the animation could be made or not.
bool PlaySpriteAnim(const ActionRecord& record)
{
    const uint32_t* p = record.action.p;
    char path[kMaxPath];
    if (!ResolveSourceFile(record.sourceWindow, p[0], path, sizeof path)) return false;
    SpriteAnimationRequest request;
    request.path = path;
    request.x = static_cast<int32_t>(p[1]);
    request.y = static_cast<int32_t>(p[2]);
    request.playMode = p[3];
    request.frameDelay = p[4];
    // With bit 0 of p6 set the main window owns the animation even if a popup started it.
    // Otherwise it belongs to the source window, and a popup destroys its own animations when it
    // closes.
    request.ownerWindow = (p[5] & 1u) != 0 ? kMainWindowId : record.sourceWindow;
    CreateSpriteAnimation(request, /*playNow=*/1);
    return true;
}

bool ShowOrnament(const ActionRecord& record)
{
    TCPage* page = GetWindowPage(record.sourceWindow);
    if (page == nullptr) return false;
    const uint32_t* p = record.action.p;
    plat::Point position{static_cast<int32_t>(p[1]), static_cast<int32_t>(p[2])};
    // Both coordinates must hold the marker. With p2 = -1 and p3 = 10 the ornament is drawn at the
    // point (-1, 10), not at its own position.
    bool own = p[1] == kOwnPosition && p[2] == kOwnPosition;
    return page->DisplayImage(p[0], own ? nullptr : &position, /*redraw=*/true, kAllColumns,
                              /*slotOut=*/nullptr, /*cutOut=*/false);
}

// p1 chooses the target: 0 closes the popup the action came from, and any other value closes the
// popup showing page p2. Both ways end in a slot number, and a target that cannot be found is
// reported and changes nothing.
bool ClosePopupPage(const ActionRecord& record)
{
    const uint32_t* p = record.action.p;
    int32_t slot = record.sourceWindow;
    if (p[0] != 0) {
        TCPopupWnd* popup = FindPopupShowingPage(p[1]);
        if (popup == nullptr) {
            ReportEngineFailure(
                7, "CLOSEPOPUPPAGE action: cannot find a popup that is displaying page %lu.",
                static_cast<unsigned long>(p[1]));
            return false;
        }
        slot = static_cast<int32_t>(popup->Slot());
    } else if (GetPopup(slot) == nullptr) {
        ReportEngineFailure(7,
                            "Cannot have a page number-less CLOSEPOPUPPAGE action that originates "
                            "from a non-popup window.");
        return false;
    }
    ClosePopup(static_cast<uint32_t>(slot));
    // The repaint has to follow the close, so that the screen is composed without the popup.
    ClearAndRepaintScreen();
    return true;
}

// One 32nd of the distance without its sign, rounded down: 640 and -640 both give 20, and 100
// gives 3. The widening to 64 bits matters for the lowest int32_t, whose absolute value does not
// fit in 32 bits.
int32_t PanStep(int32_t distance)
{
    return static_cast<int32_t>(std::llabs(int64_t{distance}) / 32);
}

// Jumps to page p1 at the point (p3, p4), then pans by (p6, p7). When there is a pan, the jump
// leaves out the enter events and this function sends them afterwards, so the page is entered at
// its final position.
bool PageJumpAndPan(const ActionRecord& record)
{
    const uint32_t* p = record.action.p;
    int32_t dx = static_cast<int32_t>(p[5]);
    int32_t dy = static_cast<int32_t>(p[6]);
    bool pan = dx != 0 || dy != 0;
    plat::Point start{static_cast<int32_t>(p[2]), static_cast<int32_t>(p[3])};
    // Nothing is owed after a failed jump: if the old page was shown again, RestoreOldPage has
    // already sent its enter events.
    if (!ActionJump(p[0], true, &start, /*noEnterEvent=*/pan)) return false;
    if (!pan) return true;
    TCPage* page = GetWindowPage(kMainWindowId);
    // The page is looked up after the jump, so this asks about the new page. One that does not
    // scroll skips the pan but still gets its enter events below.
    if (page != nullptr && page->IsScrollable()) {
        if (g_ActionServices.panView != nullptr)
            g_ActionServices.panView(dx, dy, PanStep(dx), PanStep(dy));
        else
            ServiceMissing("PAGEJUMPANDPAN (pan)");
    }
    // Has to be reached whether or not the pan took place, since the jump was told to leave these
    // events out.
    SendPageEnterEvents();
    return true;
}

// A message for a slot without a popup is dropped. The popup must not be touched after its handler
// returns, because an event inside the handler may have closed it, and it is then deleted as the
// handler ends.
void PopupMouse(int32_t slot, uint32_t message, uint32_t /*flags*/, plat::Point point)
{
    TCPopupWnd* popup = GetPopup(slot);
    if (popup == nullptr) return;
    if (message == plat::WM_MOUSEMOVE)
        popup->OnMouseMove(point.x, point.y);
    else if (message == plat::WM_LBUTTONDOWN)
        popup->OnButtonDown();
    else if (message == plat::WM_LBUTTONUP)
        popup->OnButtonUp();
}

// The main window's screen services answer for id -1 (and the status bar's for -3); the popups
// answer for their slots.
bool (*s_pfnOtherWindowRect)(int32_t, plat::Rect*, uint32_t*) = nullptr;
plat::Surface* (*s_pfnOtherPageSurface)(int32_t, int32_t*, int32_t*) = nullptr;
void (*s_pfnOtherOverlays)() = nullptr;

// Ids from 0 up are popup slots, the status bar has its own id, and other ids go to the service
// that was installed before. For the status bar either output may be null, and its hotspot count
// is 0.
bool AnyWindowRect(int32_t id, plat::Rect* out, uint32_t* hotspotCount)
{
    if (id >= 0) return GetPopupWindowRect(id, out, hotspotCount);
    if (id == kStatusBarWindowId) {
        if (!g_ObjectsStatusBar.IsCreated()) return false;
        if (out != nullptr) g_ObjectsStatusBar.GetRect(out);
        if (hotspotCount != nullptr) *hotspotCount = 0;
        return true;
    }
    return s_pfnOtherWindowRect != nullptr && s_pfnOtherWindowRect(id, out, hotspotCount);
}

plat::Surface* AnyPageSurface(int32_t id, int32_t* width, int32_t* height)
{
    if (id >= 0) return GetPopupPageSurface(id, width, height);
    return s_pfnOtherPageSurface != nullptr ? s_pfnOtherPageSurface(id, width, height) : nullptr;
}

// The order decides what lies on top: popups are drawn last and cover whatever they overlap.
void AllOverlays()
{
    if (s_pfnOtherOverlays != nullptr) s_pfnOtherOverlays();
    g_ObjectsStatusBar.Blit();
    BlitAllPopups();
}

bool BlitPopupWindow(int32_t id)
{
    TCPopupWnd* popup = GetPopup(id);
    return popup != nullptr && popup->Blit();
}

// The three tests are independent, so GetPopup is also asked about the negative ids of the main
// window and the status bar.
void MouseLeft(int32_t id)
{
    if (id == kMainWindowId && g_pMainWnd != nullptr) g_pMainWnd->OnMouseLeave();
    if (TCPopupWnd* popup = GetPopup(id)) popup->OnMouseLeave();
    if (id == kStatusBarWindowId) g_ObjectsStatusBar.OnMouseLeave();
}

}  // namespace

void InstallActionLinks()
{
    g_MainWndLinks.dispatch = Dispatcher;
    g_MainWndLinks.runDeferredAction = RunDeferredAction;
    g_MainWndLinks.closeNonPersistentPopups = CloseNonPersistentPopups;
    g_MainWndLinks.pollPopupTimedActions = PollPopupTimedActions;
    g_MainWndLinks.shiftPopupTimedActions = ShiftPopupTimedActions;
    g_MainWndLinks.closeAllPopups = CloseAllPopups;
    g_MainWndLinks.popupMouse = PopupMouse;
    // The comparison lets this function run more than once. Without it a second call would save
    // AnyWindowRect as its own fallback, and a query for id -1 would then call itself without end.
    // The two entries below are guarded for the same reason.
    if (g_ScreenWindows.windowRect != AnyWindowRect) {
        s_pfnOtherWindowRect = g_ScreenWindows.windowRect;
        g_ScreenWindows.windowRect = AnyWindowRect;
    }
    if (g_ScreenWindows.windowPageSurface != AnyPageSurface) {
        s_pfnOtherPageSurface = g_ScreenWindows.windowPageSurface;
        g_ScreenWindows.windowPageSurface = AnyPageSurface;
    }
    if (g_ScreenWindows.blitOverlayWindows != AllOverlays) {
        s_pfnOtherOverlays = g_ScreenWindows.blitOverlayWindows;
        g_ScreenWindows.blitOverlayWindows = AllOverlays;
    }
    // Nothing is kept of the earlier value here, so a plain assignment is enough.
    g_ScreenWindows.blitPopup = BlitPopupWindow;
    SetMouseLeaveHandler(MouseLeft);
    InstallMediaLinks();
}

// The page is a member of its window, so the pointer must not be kept beyond the closing of that
// window. A window whose page is not loaded gives null, just like a slot without a popup.
TCPage* GetWindowPage(int32_t windowId)
{
    TCPage* page = nullptr;
    if (windowId == kMainWindowId) {
        page = g_pMainWnd != nullptr ? &g_pMainWnd->GetPage() : nullptr;
    } else if (TCPopupWnd* popup = GetPopup(windowId)) {
        page = &popup->GetPage();
    }
    return page != nullptr && page->IsLoaded() ? page : nullptr;
}

bool Dispatcher(ActionRecord& record)
{
    // This comes before the verb is looked at, so even a verb that does nothing returns false
    // while the application is inactive, actions are disabled or the simulation status is shown.
    if (!g_bAppActive || !g_bActionsEnabled || IsSimStatusShown()) return false;
    // The array counts from 0, so the parameter called p1 in comments is p[0].
    const uint32_t* p = record.action.p;
    switch (record.action.verb) {
        case kVerbNoAction:
            return true;
        case kVerbGoBack: {
            uint32_t page = 0;
            // An empty history counts as success: there is nowhere to go back to and the current
            // page stays.
            if (!g_PageHistory.Pop(&page)) return true;
            // The page being left is not pushed, or two go-back actions would just swap two pages.
            // With history 3, 5 and current page 8, the first goes to 5 and the second to 3.
            return ActionJump(page, false, nullptr, false);
        }
        case kVerbPageJump: {
            plat::Point start{static_cast<int32_t>(p[2]), static_cast<int32_t>(p[3])};
            return ActionJump(p[0], true, &start, false);
        }
        case kVerbPlayMovieInWindow: {
            char path[kMaxPath];
            // This verb fails either way; the lookup decides the message. A missing file gives
            // class 7 from ResolveSourceFile, and a file that is found gives class 12.
            if (ResolveSourceFile(record.sourceWindow, p[0], path, sizeof path))
                ReportUserClass(12);
            return false;
        }
        case kVerbPlayWave:
            return PlayWave(record);
        case kVerbPlayAvi:
            EngineLog(
                "Action PLAYAVI has been withdrawn until further notice.  Get the Control Program "
                "to play an AVI movie.");
            return false;
        case kVerbCloseMovies:
            EngineLog(
                "Action CLOSEMOVIES has been withdrawn until further notice.  I don't think it's "
                "relevant or appropriate any more.");
            return false;
        case kVerbShowOrnament:
            return ShowOrnament(record);
        case kVerbPlayAviJumpToPage:
            EngineLog(
                "Action PLAYAVIJUMPTOPAGE has been withdrawn until further notice.  Use the "
                "Control "
                "Program to provide this functionality.");
            return false;
        case kVerbOpenPopupPage:
            return DisplayPopupPage(p[0], p[2]);
        case kVerbClosePopupPage:
            return ClosePopupPage(record);
        case kVerbPlaySpriteAnim:
            return PlaySpriteAnim(record);
        case kVerbObjectAction:
            return g_GameObjects.OnStashObjectAction(record);
        case kVerbAllowObjectDropAction:
            return g_GameObjects.OnPickupObjectAction(record);
        case kVerbNamedObjectAction:
            return g_GameObjects.OnUseObjectAction(record);
        case kVerbEnterConsole:
            if (g_ActionServices.enterConsole == nullptr) return ServiceMissing("ENTERCONSOLE");
            return g_ActionServices.enterConsole();
        case kVerbPageJumpAndPan:
            return PageJumpAndPan(record);
        default:
            EngineLog("'Dispatcher': unknown action verb %lu.",
                      static_cast<unsigned long>(record.action.verb));
            return false;
    }
}
