/*
 * Takes the main window's mouse and key messages and first asks which mode wants each one: menu,
 * sim status, console, text entry or main. Another mode's handler ends the matter; in main mode a
 * mouse move either steers the pan or becomes a hover test, and buttons act on what the last hover
 * found. Panning keeps the cursor at the view's centre, reads each move as an offset from there,
 * and puts the cursor back. Panning, Ctrl and the status-bar cursor mode share the globals below,
 * so code that ends one of these states must put back what the others expect.
 */
#include "engine/window/input_routing.h"

#include "engine/actions/page_jump.h"
#include "engine/base/engine_globals.h"
#include "engine/base/input_helpers.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/display/screenshots.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/page_table.h"
#include "engine/window/idle_tick.h"
#include "engine/window/main_wnd.h"
#include "engine/window/view_scroll.h"
#include "platform/base/tick.h"
#include "platform/ui/messages.h"

// Counts the moves that reach main mode. OnMouseMove uses its parity to choose which moves to
// leave out.
uint32_t g_dwMouseMoveCount = 0;
uint32_t g_bCtrlState = 0;
uint32_t g_bPanningMode = 0;
uint32_t g_bPanReporting = 0;
uint32_t g_bHorizontalOnlyPanning = 0;
// Cursor y at the last sideways pan step while only horizontal panning is on. Free panning sets it
// to 0, and a move with this same y and no sideways offset draws nothing.
int32_t g_nLastFreeCursorY = 0;
plat::Point g_ptRememberedCursor{};
uint32_t g_bSavedPanningMode = 0;
TCInputModes g_InputModes;

namespace {

// A real move was left out while movies or rain run: the hover lags behind the pointer.
bool s_bMoveLeftOut = false;
// Where the move left out went, and when: the hand at rest that long, it is caught up.
plat::Point s_ptLeftOut{};
uint32_t s_dwLeftOutTick = 0;
constexpr uint32_t kMoveRestMs = 100;

bool IsMouseMessage(uint32_t m)
{
    return m == plat::WM_MOUSEMOVE || m == plat::WM_LBUTTONDOWN || m == plat::WM_LBUTTONUP;
}

}  // namespace

// The order of the tests is the priority when several modes are on: with menu and console both
// open, the menu gets the mouse. Sim status is looked at for moves and the left button only, so
// right-button and key messages still reach main mode while it shows, and those handlers check
// IsSimStatusShown themselves.
InputTarget RouteInputMessage(uint32_t message, const InputModeState& modes)
{
    if (IsMouseMessage(message)) {
        if (modes.menu) return InputTarget::Menu;
        if (modes.simStatus) return InputTarget::SimStatus;
        if (modes.console) return InputTarget::Console;
        return InputTarget::Main;
    }
    if (message == plat::WM_RBUTTONDOWN) {
        return modes.menu || modes.console ? InputTarget::Ignored : InputTarget::Main;
    }
    // The two right-button messages differ under the console: the press is ignored, while the
    // release goes to the console.
    if (message == plat::WM_RBUTTONUP) {
        if (modes.menu) return InputTarget::Ignored;
        return modes.console ? InputTarget::Console : InputTarget::Main;
    }
    if (message == plat::WM_KEYDOWN || message == plat::WM_KEYUP) {
        if (modes.menu) return InputTarget::Menu;
        if (modes.console) return InputTarget::Console;
        // Text entry takes keys only; the mouse keeps working on the page while it runs.
        if (modes.textEntry) return InputTarget::TextEntry;
        return InputTarget::Main;
    }
    return InputTarget::Ignored;
}

InputModeState CurrentInputModes()
{
    InputModeState m;
    m.menu = IsMenuModeOn();
    m.simStatus = IsSimStatusShown();
    m.console = IsConsoleOpen();
    m.textEntry = g_InputModes.textEntryRunning != nullptr && g_InputModes.textEntryRunning();
    return m;
}

// Leaves the installed handlers in g_InputModes alone. The left-out point and tick need no reset,
// because they are read only while s_bMoveLeftOut is set.
void ResetInputRouting()
{
    g_dwMouseMoveCount = 0;
    g_bCtrlState = 0;
    g_bPanningMode = 0;
    g_bPanReporting = 0;
    g_bHorizontalOnlyPanning = 0;
    g_nLastFreeCursorY = 0;
    g_ptRememberedCursor = plat::Point{};
    g_bSavedPanningMode = 0;
    g_bGameObjectsOff = 0;
    s_bMoveLeftOut = false;
}

namespace {

// Hands a mouse message to the mode that takes it; true when main mode should handle it.
bool RouteMouse(uint32_t message, uint32_t flags, plat::Point point)
{
    // Returns false even when the handler is empty: a mode that is on keeps the message from main
    // mode whether or not it does anything with it.
    const auto call = [&](void (*handler)(uint32_t, uint32_t, plat::Point)) {
        if (handler != nullptr) handler(message, flags, point);
        return false;
    };
    switch (RouteInputMessage(message, CurrentInputModes())) {
        case InputTarget::Main:
            return true;
        case InputTarget::Menu:
            return call(g_InputModes.menuMouse);
        case InputTarget::SimStatus:
            return call(g_InputModes.simStatusMouse);
        case InputTarget::Console:
            return call(g_InputModes.consoleMouse);
        default:
            return false;
    }
}

// Hands a key message to the mode that takes it; true when main mode should handle it.
bool RouteKey(uint32_t message, uint32_t key, uint32_t repeat, uint32_t flags)
{
    const auto call = [&](void (*handler)(uint32_t, uint32_t, uint32_t, uint32_t)) {
        if (handler != nullptr) handler(message, key, repeat, flags);
        return false;
    };
    switch (RouteInputMessage(message, CurrentInputModes())) {
        case InputTarget::Main:
            return true;
        case InputTarget::Menu:
            return call(g_InputModes.menuKey);
        case InputTarget::Console:
            return call(g_InputModes.consoleKey);
        case InputTarget::TextEntry:
            return call(g_InputModes.textEntryKey);
        default:
            return false;
    }
}

}  // namespace

void TCMainWnd::PresentCursorFrame()
{
    UpdateCursor(true, nullptr);
    PresentFrame(true);
}

// Page actions do not run while the sim status is shown. Passing divertZoom lets a jump that zooms
// to its hotspot take the zoom path.
void TCMainWnd::RunMainPageAction(ActionRecord& record)
{
    if (IsSimStatusShown()) return;
    RunMainWindowAction(record, /*divertZoom=*/true);
}

// The move posted after the action makes the hover be worked out again, since the action may have
// changed what lies under a pointer that has not moved.
void TCMainWnd::RunFiredAction(bool fired, ActionRecord& record)
{
    if (!fired) return;
    RunMainPageAction(record);
    PostMouseMoveMessage();
}

void TCMainWnd::OnMouseMove(uint32_t flags, plat::Point point)
{
    if (!RouteMouse(plat::WM_MOUSEMOVE, flags, point)) return;
    ++g_dwMouseMoveCount;
    // Kept for CatchUpLeftOutMoveAtRest, which has no message of its own to take the flags from.
    m_dwLastMouseFlags = flags;
    if (!m_Page.IsDisplayed()) return;
    // Holding Ctrl suspends panning: the move then falls through to the ordinary hover below, and
    // the pointer travels freely.
    if (g_bPanningMode != 0 && g_bCtrlState == 0 && !IsSimStatusShown()) {
        OnPanMouseMove(flags, point);
        if (g_bHorizontalOnlyPanning != 0) {
            // Horizontal-only panning ends once the pointer is back on the other side of the
            // centre. With the centre at y 240 and an unclamped scroll of 0 or less, a pointer at
            // 250 ends it; with a scroll above 0, one at 230 does. The flag is cleared after this
            // move was handled, so free panning starts with the next one.
            if ((m_nUnclampedScrollY > 0 && point.y <= m_nCentreY) ||
                (m_nUnclampedScrollY <= 0 && point.y >= m_nCentreY)) {
                g_bHorizontalOnlyPanning = 0;
            }
        }
        return;
    }
    if (g_ParticleOverlay.on != 0 || g_nAviMoviesPlaying > 0) {
        // Moving things want the idle work between mouse moves; real moves are thinned out.
        EngineOnIdle(0);
        // The counter was already raised, so moves 1, 3 and 5 hover while 2 and 4 are only
        // remembered. A forced move is handled whatever its number.
        if (g_bForceMouseMove == 0 && (g_dwMouseMoveCount % 2) == 0) {
            s_bMoveLeftOut = true;
            s_ptLeftOut = point;
            s_dwLeftOutTick = plat::GetTickCount();
            return;
        }
    }
    g_bForceMouseMove = 0;
    s_bMoveLeftOut = false;
    HoverAt(flags, point);
}

// Finds the window under the point and hands the move on in that window's own coordinates. Over no
// window at all, the mouse window is cleared.
void TCMainWnd::HoverAt(uint32_t flags, plat::Point point)
{
    plat::Point relative;
    const int32_t window = HitTestWindows(point.x, point.y, &relative);
    if (window == kNoWindowId) {
        ClearMouseWindow();
        return;
    }
    if (window == kStatusBarWindowId) {
        g_ObjectsStatusBar.OnMouseMove(flags, relative.x, relative.y);
        return;
    }
    if (window != kMainWindowId) {
        if (g_MainWndLinks.popupMouse != nullptr)
            g_MainWndLinks.popupMouse(window, plat::WM_MOUSEMOVE, flags, relative);
        return;
    }
    SetMouseWindow(kMainWindowId);
    ActionRecord record;
    const bool fired = m_Page.OnMouseMove(relative.x, relative.y, true, record);
    // The frame with the new hover is presented before the fired action runs, because the action
    // may replace the page.
    PresentCursorFrame();
    RunFiredAction(fired, record);
}

// Runs the hover that OnMouseMove put off. The button handlers call it first because the page's
// OnButtonDown and OnButtonUp take no position: they act on the last hover, which would otherwise
// be one move old. The flag is cleared before the hover, so an action it starts cannot catch up
// the same move twice.
void TCMainWnd::CatchUpLeftOutMove(uint32_t flags, plat::Point point)
{
    if (!s_bMoveLeftOut) return;
    s_bMoveLeftOut = false;
    HoverAt(flags, point);
}

// Returns true while a left-out move still waits, so the caller knows to ask again. For a move
// left out at tick 5000, a call at 5060 returns true, and one at 5100 does the hover and returns
// false.
bool TCMainWnd::CatchUpLeftOutMoveAtRest()
{
    if (!s_bMoveLeftOut) return false;
    if (plat::GetTickCount() - s_dwLeftOutTick < kMoveRestMs) return true;
    if (m_Page.IsDisplayed()) CatchUpLeftOutMove(m_dwLastMouseFlags, s_ptLeftOut);
    // Needed for the case where no page is displayed: the move is then dropped instead of waiting
    // for the next page.
    s_bMoveLeftOut = false;
    return false;
}

void TCMainWnd::OnLButtonDown(uint32_t flags, plat::Point point)
{
    if (!RouteMouse(plat::WM_LBUTTONDOWN, flags, point)) return;
    m_dwLastMouseFlags = flags;
    if (!m_Page.IsDisplayed()) return;
    CatchUpLeftOutMove(flags, point);
    plat::Point relative;
    const int32_t window = HitTestWindows(point.x, point.y, &relative);
    if (window == kMainWindowId) {
        uint32_t closed = 0;
        if (g_MainWndLinks.closeNonPersistentPopups != nullptr)
            g_MainWndLinks.closeNonPersistentPopups(&closed);
        // The repaint takes the closed popups off the screen before the click acts; the same click
        // still goes on to the page.
        if (closed != 0) ClearAndRepaintScreen();
        ActionRecord record;
        if (m_Page.OnButtonDown(record)) RunMainPageAction(record);
    } else if (window >= 0 && g_MainWndLinks.popupMouse != nullptr) {
        g_MainWndLinks.popupMouse(window, plat::WM_LBUTTONDOWN, flags, relative);
    }
}

void TCMainWnd::OnLButtonUp(uint32_t flags, plat::Point point)
{
    if (!RouteMouse(plat::WM_LBUTTONUP, flags, point)) return;
    m_dwLastMouseFlags = flags;
    if (!m_Page.IsDisplayed()) return;
    CatchUpLeftOutMove(flags, point);
    plat::Point relative;
    const int32_t window = HitTestWindows(point.x, point.y, &relative);
    if (window == kMainWindowId) {
        ActionRecord record;
        if (m_Page.OnButtonUp(record)) RunMainPageAction(record);
    } else if (window >= 0 && g_MainWndLinks.popupMouse != nullptr) {
        g_MainWndLinks.popupMouse(window, plat::WM_LBUTTONUP, flags, relative);
    } else if (window == kStatusBarWindowId) {
        g_ObjectsStatusBar.OnLButtonUp(flags, relative.x, relative.y);
    }
}

void TCMainWnd::OnRButtonDown(uint32_t flags, plat::Point point)
{
    if (!RouteMouse(plat::WM_RBUTTONDOWN, flags, point)) return;
    m_dwLastMouseFlags = flags;
    if (!m_Page.IsDisplayed() || IsSimStatusShown()) return;
    // The return jump by zoom comes first, from the pages that may keep a held page.
    if (g_ReturnZoom.recorded != 0 && m_bStatusBarCursorMode == 0 &&
        g_MainWndLinks.returnZoomJump != nullptr && PageNameKeepsHeldPage(m_Page.PageName()) &&
        g_ControlProgram.OnQueryGoBack() == 1) {
        // Works on a copy, so the record stays the same for the name lookup and the jump even if
        // the jump changes the global one.
        const ReturnZoomRecord record = g_ReturnZoom.record;
        const char* panorama = GetPageTableName(record.panoramaPage);
        const bool useHeldPage =
            m_pHeldPage != nullptr &&
            g_ControlProgram.OnQueryReturnToPage(panorama != nullptr ? panorama : "") == 1;
        g_MainWndLinks.returnZoomJump(record, useHeldPage);
        // Cleared after the jump, so one recorded zoom gives one return. The Control Program does
        // not get its right-button event for a click used this way.
        ClearReturnZoom();
        return;
    }
    g_ControlProgram.OnRightButtonDown();
}

// Only a release over the main window, with no panning, has an effect: it asks for a new hover
// test.
void TCMainWnd::OnRButtonUp(uint32_t flags, plat::Point point)
{
    if (!RouteMouse(plat::WM_RBUTTONUP, flags, point)) return;
    m_dwLastMouseFlags = flags;
    if (!m_Page.IsDisplayed() || g_bPanningMode != 0 || IsSimStatusShown()) return;
    if (HitTestWindows(point.x, point.y, nullptr) == kMainWindowId) PostMouseMoveMessage();
}

// Turns the pointer's distance from the view's centre into the scroll velocity. With the centre at
// (320, 240), a pointer at (330, 235) gives (10, -5), which the Control Program may change through
// the pointers when pan reporting is on.
void TCMainWnd::OnPanMouseMove(uint32_t /*flags*/, plat::Point point)
{
    // A forced move is not a hand movement, so it must not steer the view; it only tests the hover
    // at the centre.
    if (g_bForceMouseMove != 0) {
        RecheckHoverAtCentre(true);
        g_bForceMouseMove = 0;
        return;
    }
    if (g_bHorizontalOnlyPanning == 0) {
        g_nLastFreeCursorY = 0;
        int32_t dx = point.x - m_nCentreX;
        int32_t dy = point.y - m_nCentreY;
        // Putting the cursor back at the centre can itself bring a move with no offset. Without
        // this return, that move would set the velocity just given to zero.
        if (dx == 0 && dy == 0) return;
        if (g_bPanReporting != 0) g_ControlProgram.OnPanDelta(&dx, &dy);
        SetScrollVelocity(dx, dy);
        plat::SetCursorPos(m_nCentreX, m_nCentreY);
        return;
    }
    int32_t dx = point.x - m_nCentreX;
    if (dx != 0) {
        // Only the sideways velocity is set here. The Control Program is told a vertical offset of
        // 0, and what it writes there is not used.
        int32_t dy = 0;
        if (g_bPanReporting != 0) g_ControlProgram.OnPanDelta(&dx, &dy);
        m_nScrollDx = dx;
        const plat::Point cursor = plat::GetCursorPos();
        g_nLastFreeCursorY = cursor.y;
        plat::SetCursorPos(m_nCentreX, cursor.y);
    } else if (point.y != g_nLastFreeCursorY && g_ParticleOverlay.on == 0) {
        PresentCursorFrame();
    }
}

// The page wants coordinates relative to the visible area, so its left and top are taken off: for
// an area starting at (40, 30) and a centre of (320, 240) the page is asked about (280, 210). In
// horizontal-only panning the cursor's real y is used, as only its x is held.
void TCMainWnd::RecheckHoverAtCentre(bool redraw)
{
    SetMouseWindow(kMainWindowId);
    int32_t y = m_nCentreY;
    if (g_bHorizontalOnlyPanning != 0) y = plat::GetCursorPos().y;
    ActionRecord record;
    const bool fired = m_Page.OnMouseMove(m_nCentreX - m_rcVisibleArea.left,
                                          y - m_rcVisibleArea.top, true, record);
    if (redraw) PresentCursorFrame();
    RunFiredAction(fired, record);
}

void TCMainWnd::OnKeyDown(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags)
{
    if (!RouteKey(plat::WM_KEYDOWN, virtualKey, repeatCount, keyFlags)) return;
    if (virtualKey == plat::VK_CONTROL) {
        g_bCtrlState = 1;
        // Only the first press stops the pan; the repeats of a held key are skipped so that they
        // do not keep posting moves.
        if (g_bPanningMode != 0 && (keyFlags & plat::KF_REPEAT) == 0) {
            SetScrollVelocity(0, 0);
            PostMouseMoveMessage();
        }
    } else if (virtualKey == plat::VK_SHIFT && g_bGameObjectsOff == 0 && !IsSimStatusShown()) {
        EndObjectsBarDeadline();
        SetStatusBarCursorMode(true);
    }
    uint32_t passOn = 1;
    g_ControlProgram.OnKeyDown(virtualKey, repeatCount, keyFlags, &passOn);
}

void TCMainWnd::OnKeyUp(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags)
{
    if (!RouteKey(plat::WM_KEYUP, virtualKey, repeatCount, keyFlags)) return;
    if (virtualKey == plat::VK_CONTROL) {
        g_bCtrlState = 0;
        if (g_bPanningMode != 0) {
            // The pointer wandered while Ctrl was down. Centring it first keeps that distance from
            // being read as a pan offset by the next move.
            if (!IsSimStatusShown()) plat::SetCursorPos(m_nCentreX, m_nCentreY);
            SetScrollVelocity(0, 0);
            PostMouseMoveMessage();
        }
    } else if (virtualKey == plat::VK_SHIFT && g_bGameObjectsOff == 0 && !IsSimStatusShown()) {
        SetStatusBarCursorMode(false);
    } else if (virtualKey == plat::VK_F7) {
        SaveScreenshot();
    }
    uint32_t passOn = 1;
    g_ControlProgram.OnKeyUp(virtualKey, repeatCount, keyFlags, &passOn);
    // passOn starts as 1, so the carried objects get the key unless the Control Program clears it.
    if (passOn != 0) g_GameObjects.OnKeyUp(virtualKey, repeatCount, keyFlags);
}

// Moves the cursor into the status bar and confines it there, or brings it back. Both directions
// do nothing when already in the wanted state, so key repeats and page changes may call it freely.
void TCMainWnd::SetStatusBarCursorMode(bool on)
{
    if (on) {
        // Needs the objects status bar, which does not exist yet: nothing happens without it.
        plat::Rect bar{};
        if (m_bStatusBarCursorMode != 0 || g_ScreenWindows.windowRect == nullptr ||
            !g_ScreenWindows.windowRect(kStatusBarWindowId, &bar, nullptr)) {
            return;
        }
        // The old clip is saved and lifted before the cursor moves, since a clipped cursor cannot
        // leave its rectangle. The force flag is set before the move too, so the move is not
        // thinned out.
        m_rcSavedCursorClip = plat::GetClipCursor();
        plat::ClipCursor(nullptr);
        g_bForceMouseMove = 1;
        plat::SetCursorPos(bar.left + bar.width() / 2, bar.top + bar.height() / 2);
        // The clip is narrowed by half a cursor height at top and bottom: a bar from 440 to 480
        // with a 32-high cursor lets the pointer run from 456 to 464.
        const int32_t half = CursorHeight() / 2;
        const plat::Rect clip{bar.left, bar.top + half, bar.right, bar.bottom - half};
        plat::ClipCursor(&clip);
        g_bSavedPanningMode = g_bPanningMode;
        g_bPanningMode = 0;
        m_bStatusBarCursorMode = 1;
        return;
    }
    if (m_bStatusBarCursorMode == 0) return;
    UpdateCursor(false, nullptr);
    PresentFrame(true);
    // Same order as on the way in: lift the bar's clip, move to the centre, then set the saved
    // clip.
    plat::ClipCursor(nullptr);
    plat::SetCursorPos(m_nCentreX, m_nCentreY);
    plat::ClipCursor(&m_rcSavedCursorClip);
    SetMouseWindow(kMainWindowId);
    SetScrollVelocity(0, 0);
    g_bPanningMode = g_bSavedPanningMode;
    m_bStatusBarCursorMode = 0;
    PostMouseMoveMessage();
}

// Used in pairs: a call with true only stores the cursor position, a later one with false puts the
// cursor back. The stored y matters only in horizontal-only panning, and with Ctrl held the cursor
// is left where it is.
void TCMainWnd::RecentreCursor(bool remember)
{
    if (remember) {
        g_ptRememberedCursor = plat::GetCursorPos();
        return;
    }
    if (g_bPanningMode != 0) {
        if (g_bCtrlState == 0) {
            const int32_t y = g_bHorizontalOnlyPanning != 0 ? g_ptRememberedCursor.y : m_nCentreY;
            plat::SetCursorPos(m_nCentreX, y);
        }
        SetScrollVelocity(0, 0);
    }
    PostMouseMoveMessage();
}

// Panning needs a page larger than the book area in at least one direction: for a 600 by 400 book,
// a 1200 by 400 page pans and a 600 by 400 one does not.
void TCMainWnd::StartPanning()
{
    if (g_bPanningMode != 0 || m_bStatusBarCursorMode != 0) return;
    uint32_t width = 0;
    uint32_t height = 0;
    if (!m_Page.GetSize(&width, &height) || (width <= g_dwBookWidth && height <= g_dwBookHeight))
        return;
    SwitchPanningOn();
    PostMouseMoveMessage();
}

// Starts at rest with the cursor centred, so the first move is measured from the centre. It posts
// no move itself; StartPanning adds that.
void TCMainWnd::SwitchPanningOn()
{
    g_bPanningMode = 1;
    plat::SetCursorPos(m_nCentreX, m_nCentreY);
    SetMouseWindow(kMainWindowId);
    SetScrollVelocity(0, 0);
}
