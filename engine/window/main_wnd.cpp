/*
 * Runs the game's main window: it creates the window, hands its messages to handlers, owns the
 * surface the page is drawn on, and tears everything down in a fixed order. Display, cursor,
 * object and media code reach the window through function tables filled here, whose functions go
 * through g_pMainWnd and cope with it being null. The optional partners, such as menu, console,
 * popups and jumps, are called through g_MainWndLinks, where an empty entry means the step is
 * skipped. The timer drives the regular work: Control Program timer, status bar redraw, palette
 * fade and timed page actions. Activation, menu and console state decide how much of this runs.
 */
#include "engine/window/main_wnd.h"

#include <cinttypes>

#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_ui.h"
#include "engine/base/info_file.h"
#include "engine/base/input_helpers.h"
#include "engine/base/result_text.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/display/fades.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/wave_sounds.h"
#include "engine/objects/game_objects.h"
#include "engine/pages/publication_data.h"
#include "engine/window/input_routing.h"
#include "engine/window/media_links.h"
#include "engine/window/view_scroll.h"
#include "platform/base/tick.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

uint32_t g_bAppActive = 1;
// The state last given to OnActivationChanged. It starts as 1, so a first activation is not
// reported as a change, and OnTimer also uses it to decide whether the Control Program gets its
// timer event.
uint32_t g_bLastActivationSent = 1;
TCMainWndLinks g_MainWndLinks;
TCMainWnd* g_pMainWnd = nullptr;

bool MainWindowShowing()
{
    return g_bAppActive != 0 && g_pMainWnd != nullptr && !plat::IsMinimized(g_pMainWnd->Handle());
}

namespace {

uint32_t s_bMouseParametersSaved = 0;

constexpr uint32_t kVerbPageJump = 2;
constexpr uint32_t kVerbPageJumpAndPan = 16;
constexpr uint32_t kZoomToHotspot = 9;

// The screen services of the main window (id -1) for the display manager and the cursor.
bool MainWindowRect(int32_t id, plat::Rect* out, uint32_t* hotspotCount)
{
    if (g_pMainWnd == nullptr || id != kMainWindowId) return false;
    if (out != nullptr) *out = g_pMainWnd->GetVisibleArea();
    if (hotspotCount != nullptr) *hotspotCount = g_pMainWnd->GetPage().GetHotspotCount();
    return true;
}

// A page counts from its loading on: the page-ready event, sent once the page is drawn and
// before it is marked displayed, writes on it (a walk's readout, a panel drawn when ready).
plat::Surface* MainWindowPageSurface(int32_t id, int32_t* width, int32_t* height)
{
    if (g_pMainWnd == nullptr || id != kMainWindowId || !g_pMainWnd->GetPage().IsLoaded())
        return nullptr;
    plat::Surface* surface = g_pMainWnd->GetPageSurface();
    if (surface == nullptr) return nullptr;
    if (width != nullptr) *width = surface->Width();
    if (height != nullptr) *height = surface->Height();
    return surface;
}

bool MainWindowClosing()
{
    return g_pMainWnd != nullptr && g_pMainWnd->IsClosing();
}
void ComposeMainWindow()
{
    if (g_pMainWnd != nullptr) g_pMainWnd->ComposeFrame(nullptr);
}
bool RedrawMainWindowPage()
{
    // The page is redrawn first and the carried objects go on top; if the page cannot be redrawn,
    // the objects are not drawn either.
    if (g_pMainWnd == nullptr || !g_pMainWnd->GetPage().Redraw(g_pMainWnd->GetPageSurface()))
        return false;
    g_GameObjects.DrawOnPage(g_pMainWnd->GetPageSurface(), 1, kNoDropZone);
    return true;
}
const char* MainWindowPageName()
{
    return g_pMainWnd != nullptr ? g_pMainWnd->GetPage().PageName() : "";
}
void MainWindowMouseLeft(int32_t id)
{
    if (id == kMainWindowId && g_pMainWnd != nullptr) g_pMainWnd->OnMouseLeave();
}

// What the carried objects ask of the main window.
TCPage* ObjectsMainPage()
{
    return g_pMainWnd != nullptr ? &g_pMainWnd->GetPage() : nullptr;
}
plat::Surface* ObjectsPageSurface()
{
    return g_pMainWnd != nullptr ? g_pMainWnd->GetPageSurface() : nullptr;
}
bool ObjectsPanningWithVelocity()
{
    int32_t dx = 0;
    int32_t dy = 0;
    if (g_pMainWnd != nullptr) g_pMainWnd->GetScrollVelocity(&dx, &dy);
    // Panning mode alone is not enough: a panning view at rest has velocity (0, 0) and counts as
    // still. Without a window the zeros above give false.
    return g_bPanningMode != 0 && (dx != 0 || dy != 0);
}
// After an animation played inside a move, a panning cursor goes back to the view's centre.
void RecentreAfterObjectAnimation()
{
    // Ctrl frees the cursor from the centre, so while it is held the cursor is not pulled back.
    if (g_pMainWnd == nullptr || g_bPanningMode == 0 || g_nMouseWindow != kMainWindowId ||
        plat::IsKeyDown(plat::VK_CONTROL))
        return;
    const plat::Point centre = g_pMainWnd->GetVisibleAreaCentre();
    plat::SetCursorPos(centre.x, centre.y);
}
// Panning holds the cursor at the centre of the visible area (its x only while the view rests
// at a vertical edge, where the arrow shows again).
bool MainWindowPanningCursor(plat::Point* out, bool* hideArrow)
{
    if (g_pMainWnd == nullptr || g_bPanningMode == 0 || g_bCtrlState != 0 || IsSimStatusShown())
        return false;
    const plat::Point centre = g_pMainWnd->GetVisibleAreaCentre();
    const bool atEdge = g_bHorizontalOnlyPanning != 0;
    *out = plat::Point{centre.x, atEdge ? plat::GetCursorPos().y : centre.y};
    *hideArrow = !atEdge;
    return true;
}
bool ParticleOverlayOn()
{
    return g_ParticleOverlay.on != 0;
}
// Installed when the window is made; popups and the status bar chain their own ids in front.
void InstallScreenServices()
{
    g_ObjectsWindowHooks.mainPage = ObjectsMainPage;
    g_ObjectsWindowHooks.pageSurface = ObjectsPageSurface;
    g_ObjectsWindowHooks.compose = ComposeMainWindow;
    g_ObjectsWindowHooks.windowShown = MainWindowShowing;
    g_ObjectsWindowHooks.panningWithVelocity = ObjectsPanningWithVelocity;
    g_ObjectsWindowHooks.recentreAfterAnimation = RecentreAfterObjectAnimation;
    g_ObjectsBarHooks.particleOverlayOn = ParticleOverlayOn;
    g_ScreenWindows.mainWindowClosing = MainWindowClosing;
    g_ScreenWindows.composeMainWindow = ComposeMainWindow;
    g_ScreenWindows.windowRect = MainWindowRect;
    g_ScreenWindows.windowPageSurface = MainWindowPageSurface;
    g_ScreenWindows.redrawMainPage = RedrawMainWindowPage;
    g_ScreenWindows.mainPageName = MainWindowPageName;
    g_ScreenWindows.panningCursor = MainWindowPanningCursor;
    SetMouseLeaveHandler(MainWindowMouseLeft);
    InstallWaveSoundLinks();
    InstallSpriteAnimationLinks();
    InstallMediaAppLinks();
}

// Takes out only what is still ours: a chain installed over it stays (and finds no main
// window through g_pMainWnd).
template <typename Fn>
void RemoveIfOurs(Fn& entry, Fn ours)
{
    if (entry == ours) entry = nullptr;
}
// The two object tables are emptied whole, while the screen table loses only the entries that are
// still this window's. The mouse-leave handler and the media links stay installed; the handler
// does nothing once g_pMainWnd is null.
void RemoveScreenServices()
{
    g_ObjectsWindowHooks = TCObjectsWindowHooks{};
    g_ObjectsBarHooks = TCObjectsBarHooks{};
    RemoveIfOurs(g_ScreenWindows.mainWindowClosing, &MainWindowClosing);
    RemoveIfOurs(g_ScreenWindows.composeMainWindow, &ComposeMainWindow);
    RemoveIfOurs(g_ScreenWindows.windowRect, &MainWindowRect);
    RemoveIfOurs(g_ScreenWindows.windowPageSurface, &MainWindowPageSurface);
    RemoveIfOurs(g_ScreenWindows.redrawMainPage, &RedrawMainWindowPage);
    RemoveIfOurs(g_ScreenWindows.mainPageName, &MainWindowPageName);
    RemoveIfOurs(g_ScreenWindows.panningCursor, &MainWindowPanningCursor);
}

}  // namespace

// Only notes that the step was taken, for AreSystemMouseParametersSaved.
void SaveSystemMouseParameters()
{
    s_bMouseParametersSaved = 1;
}
void SetEngineMouseParameters() {}
// The host keeps no mouse thresholds or speed, so there is nothing to put back either way.
void RestoreSystemMouseParameters() {}
bool AreSystemMouseParametersSaved()
{
    return s_bMouseParametersSaved != 0;
}

// Marks the record as coming from the main window before handing it on. False means there was no
// record or no dispatcher, or the dispatcher itself said so.
bool DispatchMainWindowAction(ActionRecord* record)
{
    if (record == nullptr) return false;
    record->sourceWindow = kMainWindowId;
    return g_MainWndLinks.dispatch != nullptr && g_MainWndLinks.dispatch(*record);
}

// Picks the way a page action runs. Verb 16 with a nonzero p[4] cross-fades whatever divertZoom
// says; verb 2, or verb 16 with p[4] at 0, zooms if p[1] is 9 and divertZoom is set. Everything
// else, and any case whose link is empty, goes to the plain dispatch.
bool RunMainWindowAction(ActionRecord& record, bool divertZoom)
{
    const PageAction& a = record.action;
    const bool crossFade = a.verb == kVerbPageJumpAndPan && a.p[4] != 0;
    const bool zoom = divertZoom && a.p[1] == kZoomToHotspot &&
                      (a.verb == kVerbPageJump || (a.verb == kVerbPageJumpAndPan && a.p[4] == 0));
    if (crossFade && g_MainWndLinks.crossFadeAndPageJump != nullptr)
        return g_MainWndLinks.crossFadeAndPageJump(record);
    if (zoom && g_MainWndLinks.zoomInAndPageJump != nullptr)
        return g_MainWndLinks.zoomInAndPageJump(record);
    return DispatchMainWindowAction(&record);
}

uint32_t MoveMainWindowVisibleArea(int32_t left, int32_t top)
{
    return g_pMainWnd != nullptr ? g_pMainWnd->MoveVisibleArea(left, top) : 0;
}

TCMainWnd::TCMainWnd()
{
    m_Page.SetOwner(this, kMainWindowId);
    SetFieldOfView(kDefaultFieldOfView);
}

// The window is destroyed while g_pMainWnd is still set, because OnDestroy and the code it calls
// still look the window up. The pointer and services go afterwards, and only if this object is the
// current main window.
TCMainWnd::~TCMainWnd()
{
    if (m_hWnd != 0 && plat::IsWindow(m_hWnd)) plat::DestroyWindow(m_hWnd);
    if (g_pMainWnd == this) {
        g_pMainWnd = nullptr;
        RemoveScreenServices();
    }
}

// The global pointer and the services are set before the window is made, since WM_CREATE is
// handled inside CreateWindow. If that fails, both are taken back.
bool TCMainWnd::CreateFullScreen(const char* className, const char* title)
{
    plat::WindowDesc desc;
    desc.className = className != nullptr ? className : "";
    desc.title = title != nullptr ? title : "";
    desc.rect = plat::Rect{0, 0, kScreenWidth, kScreenHeight};
    desc.topmost = true;
    g_pMainWnd = this;
    InstallScreenServices();
    // The message callback holds this object's address, so the object must live as long as the
    // window; the destructor sees to that by destroying the window.
    const plat::WindowHandle made =
        plat::CreateWindow(desc, [this](plat::WindowHandle w, uint32_t m, uintptr_t wp,
                                        intptr_t lp) { return OnMessage(w, m, wp, lp); });
    if (made == 0) {
        m_hWnd = 0;
        g_pMainWnd = nullptr;
        RemoveScreenServices();
        return false;
    }
    m_hWnd = made;
    g_hMainWindow = made;
    return true;
}

// The point and flags are unpacked for every message but mean something only for mouse messages;
// the others read wParam and lParam in their own way.
intptr_t TCMainWnd::OnMessage(plat::WindowHandle window, uint32_t message, uintptr_t wParam,
                              intptr_t lParam)
{
    const plat::Point point{plat::PointParamX(lParam), plat::PointParamY(lParam)};
    const auto flags = static_cast<uint32_t>(wParam);
    switch (message) {
        case plat::WM_CREATE:
            // Stored before OnCreate, which needs the handle for its timer while CreateWindow has
            // not yet returned it. A result of -1 from OnCreate refuses the window.
            m_hWnd = window;
            return OnCreate();
        case plat::WM_DESTROY:
            OnDestroy();
            return 0;
        case plat::WM_ERASEBKGND:
            // Says the background is already erased, so the default clearing does not wipe the
            // picture between frames.
            return 1;
        case plat::WM_PAINT:
            OnPaint();
            return 0;
        case plat::WM_ACTIVATEAPP:
            OnActivateApp(wParam != 0);
            return 0;
        case plat::WM_PALETTECHANGED:
            OnPaletteChanged(static_cast<plat::WindowHandle>(wParam));
            return 0;
        case plat::WM_MOUSEMOVE:
            OnMouseMove(flags, point);
            return 0;
        case plat::WM_LBUTTONDOWN:
            OnLButtonDown(flags, point);
            return 0;
        case plat::WM_LBUTTONUP:
            OnLButtonUp(flags, point);
            return 0;
        case plat::WM_RBUTTONDOWN:
            OnRButtonDown(flags, point);
            return 0;
        case plat::WM_RBUTTONUP:
            OnRButtonUp(flags, point);
            return 0;
        case plat::WM_CLOSE:
            // Marks the window as closing first; the default procedure then destroys it, which
            // leads to OnDestroy.
            OnClose();
            return plat::DefaultWindowProc(window, message, wParam, lParam);
        case plat::WM_TIMER:
            OnTimer(static_cast<uint32_t>(wParam));
            return 0;
        case plat::WM_KEYDOWN:
            OnKeyDown(static_cast<uint32_t>(wParam), plat::KeyRepeatCount(lParam),
                      plat::KeyFlags(lParam));
            return 0;
        case plat::WM_KEYUP:
            OnKeyUp(static_cast<uint32_t>(wParam), plat::KeyRepeatCount(lParam),
                    plat::KeyFlags(lParam));
            return 0;
        case WM_APP_CONTROL_FUNCTION:
            return OnControlFunction(static_cast<int32_t>(wParam), lParam);
        case WM_APP_CONTROL_FUNCTION + 1:
            OnDeferredAction(wParam);
            return 0;
        default:
            return plat::DefaultWindowProc(window, message, wParam, lParam);
    }
}

// Sets the area together with the values worked out from it, so they stay in step: an area from 40
// to 600 across has its centre at 320. The row offset is top times the screen width, so top must
// not be negative; OnCreate checks this beforehand.
void TCMainWnd::SetVisibleArea(const plat::Rect& area)
{
    m_rcVisibleArea = area;
    m_nCentreX = area.left + (area.right - area.left) / 2;
    m_nCentreY = area.top + (area.bottom - area.top) / 2;
    m_dwFirstRowOffset = static_cast<uint32_t>(area.top) * static_cast<uint32_t>(kScreenWidth);
}

// Places the book area centred across the screen and at the configured distance from the top. On a
// 640-wide screen a 600-wide book runs from 20 to 620. Returns -1, which stops the window's
// creation, if the area does not fit or no timer can be had.
int32_t TCMainWnd::OnCreate()
{
    // Signed 64-bit: a book wider than the screen puts the left edge below 0 instead of
    // wrapping round to a large unsigned value that would pass the check.
    const int64_t left = (int64_t{kScreenWidth} - int64_t{g_dwBookWidth}) / 2;
    const int64_t top = g_PubInfo.linesFromTop;
    const int64_t right = left + int64_t{g_dwBookWidth};
    const int64_t bottom = top + int64_t{g_dwBookHeight};
    // The right edge needs its own test because the division drops the fraction: a 641-wide book
    // on a 640-wide screen gives left 0, and only right at 641 shows that it does not fit.
    if (left < 0 || top < 0 || right > kScreenWidth || bottom > kScreenHeight) {
        ReportEngineFailure(
            18,
            "The visible area of the main window exceeds the bounds of the screen.  Cannot "
            "continue.  "
            "Check the 'book' width and height values in PUBINFO.TXT, and check the "
            "number-of-lines-to-leave-between-top-of-screen-and-top-of- main-window value, also in "
            "PUBINFO.TXT.");
        return -1;
    }
    SetVisibleArea(plat::Rect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                              static_cast<int32_t>(right), static_cast<int32_t>(bottom)});
    m_Page.SetOwner(this, kMainWindowId);
    SaveSystemMouseParameters();
    SetEngineMouseParameters();
    // OnTimer hangs on this timer, so without it no fade or timed page action would ever advance.
    m_dwTimerId = plat::SetTimer(m_hWnd, kMainTimerId, kMainTimerPeriod);
    if (m_dwTimerId == 0) {
        ReportEngineFailure(14, "Failed to setup a timer for the main window.");
        return -1;
    }
    return 0;
}

// The order matters: the closing mark stops OnTimer, the media go before the surface they may draw
// on, and the Control Program hears of the shutdown after the page is gone.
void TCMainWnd::OnDestroy()
{
    // 1. Closing; menu mode ends without restoring the game screen.
    m_bClosing = 1;
    if (g_MainWndLinks.endMenuMode != nullptr) g_MainWndLinks.endMenuMode(1);
    // 2. The held page and its surface.
    ReleaseHeldPage();
    // 3. The console closes; the sim-status window goes.
    if (g_MainWndLinks.closeConsole != nullptr) g_MainWndLinks.closeConsole(-1);
    if (g_MainWndLinks.destroySimStatus != nullptr) g_MainWndLinks.destroySimStatus(false);
    // 4.
    g_GameObjects.ReleaseImages();
    // 5. The timer.
    if (m_dwTimerId != 0) {
        plat::KillTimer(m_hWnd, kMainTimerId);
        m_dwTimerId = 0;
    }
    // 6. Time-based media: the main window's animations, then its movies, every wave sound,
    // then every popup.
    DestroySpriteAnimationsOfWindow(kMainWindowId, 0);
    DestroyAviMoviesOfWindow(kMainWindowId);
    DestroyAllWaveSounds();
    if (g_MainWndLinks.closeAllPopups != nullptr) g_MainWndLinks.closeAllPopups();
    // 7. The publication's font file.
    g_PublicationData.RemoveFontFile(1);
    // 8. The page surface (the page cannot be drawn without it).
    m_Page.Unload();
    ReleasePageSurface();
    // 9. The Control Program's shut-down event.
    g_ControlProgram.OnShutdown();
    // The library may have started media again while the window went (a sound's end that
    // switches a page's effects on) or in its shut-down event. They report to the library, so
    // they go before it can be unloaded.
    DestroyAllSpriteAnimationsAsWindowsGo();
    DestroyAllAviMovies();
    DestroyAllWaveSounds();
    // 10. The user's mouse settings.
    RestoreSystemMouseParameters();
    // Cleared only if it still names this window.
    if (g_hMainWindow == m_hWnd) g_hMainWindow = 0;
}

void TCMainWnd::RestoreLostSurfaces()
{
    // While the application is inactive this is skipped; OnActivateApp calls it again on return.
    // The call below goes to the global function, not back to this method.
    if (g_bAppActive == 0 || GetDisplay() == nullptr) return;
    ::RestoreLostSurfaces();
}

// Nothing is drawn here. Validating the window ends the paint request, which would otherwise keep
// coming back.
void TCMainWnd::OnPaint()
{
    plat::ValidateWindow(m_hWnd);
    RestoreLostSurfaces();
}

// Going inactive releases the cursor and stops what cannot go on unseen; coming back undoes this,
// with less to do when the menu or console is open. The active flag is set first because
// RestoreLostSurfaces reads it.
void TCMainWnd::OnActivateApp(bool active)
{
    g_bAppActive = active ? 1 : 0;
    const bool menu = IsMenuModeOn();
    const bool console = IsConsoleOpen();
    if (!active) {
        if (!menu && !console) {
            EndObjectsBarDeadline();
            SetStatusBarCursorMode(false);
            UpdateCursor(false, nullptr);
        }
        plat::ClipCursor(nullptr);
        RestoreSystemMouseParameters();
        // Movies are ended, not paused, unless the console is open.
        if (!console) DestroyAllAviMovies();
        if (!menu && !console && g_MainWndLinks.hideSimStatus != nullptr)
            g_MainWndLinks.hideSimStatus(false);
        // The tick is taken only when none is held, so a second deactivation in a row does not
        // shorten the time away.
        if (!menu && !console && m_dwDeactivationTick == kNoTick)
            m_dwDeactivationTick = plat::GetTickCount();
    } else if (menu || console) {
        RestoreLostSurfaces();
        RestoreAllWaveSounds();
        SetEngineMouseParameters();
    } else {
        if (m_dwDeactivationTick != kNoTick) {
            // The page's timers stood still while the engine was away.
            const uint32_t away = plat::TickDiff(plat::GetTickCount(), m_dwDeactivationTick);
            // Timed actions move on by the time away: gone at tick 10000 and back at 25000, each
            // is shifted by 15000 ms and so does not fall due at once. Popups get the same shift.
            m_Page.ShiftTimedActions(away);
            if (g_MainWndLinks.shiftPopupTimedActions != nullptr)
                g_MainWndLinks.shiftPopupTimedActions(away);
            m_dwDeactivationTick = kNoTick;
        }
        // Ctrl may have gone up or down while another application had the keyboard, so its state
        // is read afresh; the top bit means the key is down now.
        g_bCtrlState = (plat::GetAsyncKeyState(plat::VK_CONTROL) & 0x8000) != 0 ? 1 : 0;
        RestoreLostSurfaces();
        RestoreAllWaveSounds();
        ApplyCursorClip();
        SetEngineMouseParameters();
        PostMouseMoveMessage();
    }
    const uint32_t state = active ? 1 : 0;
    // OnActivate is sent for each activation message, OnActivationChanged only when the state
    // differs from the last one sent. The new state is stored before that call, so a nested
    // activation compares with it.
    g_ControlProgram.OnActivate(state);
    if (state != g_bLastActivationSent) {
        g_bLastActivationSent = state;
        g_ControlProgram.OnActivationChanged(state);
    }
}

void TCMainWnd::OnPaletteChanged(plat::WindowHandle changer)
{
    // The window's own palette changes are left out, so the event tells only of changes made by
    // others while the application is active.
    if (changer != m_hWnd && g_bAppActive != 0) g_ControlProgram.OnPaletteChanged();
}

void TCMainWnd::OnClose()
{
    m_bClosing = 1;
}

// The Control Program's timer comes first and still runs in menu or console mode. After that the
// menu stops everything, and the console replaces the rest with its own timer.
void TCMainWnd::OnTimer(uint32_t id)
{
    if (id != kMainTimerId || m_bClosing != 0) return;
    if (g_bLastActivationSent == 1) g_ControlProgram.OnControlTimer();
    if (g_bAppActive == 0 || IsMenuModeOn()) return;
    if (IsConsoleOpen()) {
        if (g_MainWndLinks.consoleTimer != nullptr) g_MainWndLinks.consoleTimer();
        return;
    }

    // A deadline without the armed flag is simply dropped. When an armed one is reached, both are
    // cleared before the redraw, so it happens once; a frame is presented only if the bar was in
    // fact drawn.
    if (g_dwStatusBarRedrawDeadline != kNoTick) {
        if (g_bStatusBarRedrawArmed == 0) {
            g_dwStatusBarRedrawDeadline = kNoTick;
        } else if (plat::TickReached(plat::GetTickCount(), g_dwStatusBarRedrawDeadline)) {
            g_dwStatusBarRedrawDeadline = kNoTick;
            g_bStatusBarRedrawArmed = 0;
            if (g_ObjectsStatusBar.Blit()) PresentFrame(true);
        }
    }

    // The fade holds still while the sim status is shown and goes on afterwards.
    if (IsPaletteFadeRunning() && !IsSimStatusShown() && IsPaletteFadeDue()) StepPaletteFade();

    ActionRecord record;
    // The popups are polled only when the main page has nothing due, so the page's actions come
    // first.
    if (!m_Page.PollTimedActions(record)) {
        if (g_MainWndLinks.pollPopupTimedActions != nullptr) g_MainWndLinks.pollPopupTimedActions();
        return;
    }
    if (IsSimStatusShown()) return;
    // Timed jumps do not take the zoom path, though one asking for a cross-fade still gets it.
    RunMainWindowAction(record, /*divertZoom=*/false);
}

intptr_t TCMainWnd::OnControlFunction(int32_t code, intptr_t block)
{
    if (g_bComposingFrame == 0) return g_ControlProgram.DispatchControlFunction(code, block);
    // Inside the idle tick's composition: presents of the control function show at once, and
    // the tick's own pending present stays as it was.
    const uint32_t composing = g_bComposingFrame;
    // Both flags are put back after the call. If a present was pending as 1 and the control
    // function's own presents changed that, it is 1 again and the tick still shows its frame.
    const uint32_t pending = g_bPresentPending;
    g_bComposingFrame = 0;
    const intptr_t result = g_ControlProgram.DispatchControlFunction(code, block);
    g_bComposingFrame = composing;
    g_bPresentPending = pending;
    return result;
}

void TCMainWnd::OnDeferredAction(uintptr_t slot)
{
    if (g_MainWndLinks.runDeferredAction != nullptr) g_MainWndLinks.runDeferredAction(slot);
}

void TCMainWnd::OnMouseLeave()
{
    m_Page.ClearHotspotHighlight();
}

void TCMainWnd::GetScrollPosition(int32_t* x, int32_t* y) const
{
    if (x != nullptr) *x = m_nScrollX;
    if (y != nullptr) *y = m_nScrollY;
}

// Stores the values as given: no clamping and no redraw, so the caller must pass a position that
// fits the page.
void TCMainWnd::SetScrollPosition(int32_t x, int32_t y)
{
    m_nScrollX = x;
    m_nScrollY = y;
}

void TCMainWnd::GetScrollVelocity(int32_t* dx, int32_t* dy) const
{
    if (dx != nullptr) *dx = m_nScrollDx;
    if (dy != nullptr) *dy = m_nScrollDy;
}

void TCMainWnd::SetScrollVelocity(int32_t dx, int32_t dy)
{
    m_nScrollDx = dx;
    m_nScrollDy = dy;
}

// The size goes to 0 with the surface, so the two never disagree. Surface pointers handed out
// earlier must not be used after this.
void TCMainWnd::ReleasePageSurface()
{
    m_pPageSurface.reset();
    m_dwPageSurfaceWidth = 0;
    m_dwPageSurfaceHeight = 0;
}

// Keeps the present surface when the size matches, old pixels included, so the caller must draw
// over it. Otherwise the old surface is released before the new one is made, and a failure leaves
// no surface at all. Returns 1 on success; on failure it returns 0 and does not write out.
uint32_t TCMainWnd::AllocPageSurface(uint32_t width, uint32_t height, plat::Surface** out)
{
    if (!m_pPageSurface || m_dwPageSurfaceWidth != width || m_dwPageSurfaceHeight != height) {
        ReleasePageSurface();
        plat::GfxResult result = plat::kGfxOk;
        // Checked while the sizes are still unsigned, so a huge value is refused instead of
        // turning negative in the casts below.
        if (width <= static_cast<uint32_t>(plat::kMaxSurfaceSide) &&
            height <= static_cast<uint32_t>(plat::kMaxSurfaceSide)) {
            m_pPageSurface = plat::Surface::Create(static_cast<int32_t>(width),
                                                   static_cast<int32_t>(height), &result);
        } else {
            result = plat::kGfxErrInvalidParams;
        }
        if (!m_pPageSurface) {
            ReportEngineFailure(6,
                                "Failed to allocate DirectDraw surface of size %" PRIu32
                                " x %" PRIu32 " in system memory.  DD error = %s",
                                width, height, DirectDrawErrorText(result));
            return 0;
        }
        m_dwPageSurfaceWidth = width;
        m_dwPageSurfaceHeight = height;
    }
    if (out != nullptr) *out = m_pPageSurface.get();
    // The size decides panning anew for each page: with a 600 by 400 book, 600 by 401 already
    // pans. This happens for a reused surface too, which centres the cursor and stops the scroll.
    if (width > g_dwBookWidth || height > g_dwBookHeight) {
        SwitchPanningOn();
    } else {
        g_bPanningMode = 0;
    }
    return 1;
}

plat::Surface* TCMainWnd::MakePageSurface(uint32_t width, uint32_t height)
{
    plat::Surface* surface = nullptr;
    return AllocPageSurface(width, height, &surface) != 0 ? surface : nullptr;
}

void TCMainWnd::LeavePage()
{
    // The outgoing page's surface still exists here: unbound movies may restore onto it.
    ResetLeftPageState(0);
}

// Ends all that belongs to the outgoing page and puts its settings back to their defaults, so that
// the next page does not inherit them. The argument tells the movie code whether the page surface
// was replaced.
void TCMainWnd::ResetLeftPageState(uint32_t surfaceReplaced)
{
    if (g_MainWndLinks.endTextEntry != nullptr) g_MainWndLinks.endTextEntry(true);
    // Must come before the next page's surface is set up: leaving this mode puts back the saved
    // panning mode, which would otherwise overwrite the one chosen for the new page.
    SetStatusBarCursorMode(false);
    if (g_MainWndLinks.hideSimStatus != nullptr) g_MainWndLinks.hideSimStatus(true);
    OnLeavePageAviMovies(surfaceReplaced);
    DestroyMainWindowSpriteAnimations();
    DestroyPageWaveSounds();
    ResetWaveSoundPositions();
    if (g_MainWndLinks.closeNonPersistentPopups != nullptr)
        g_MainWndLinks.closeNonPersistentPopups(nullptr);
    ResetViewSettings();
    g_bPanReporting = 0;
    g_bSoftwareCursorShown = 1;
    g_bCursorsForcedOff = 0;
    g_bGameObjectsOff = 0;
    g_bKeepWornObjects = 0;
}

// Translates the scroll position into view terms. The pitch is 0 when the scroll y is at
// kPanoramaPitchRow and grows by verticalOffset per row; a scroll x of 100 with a horizontal of
// 256 gives column 356. The column is not wrapped to the panorama's width, and all three pointers
// must be valid.
void TCMainWnd::GetPanoramaView(double* fieldOfView, int32_t* pitch, int32_t* centreColumn) const
{
    *fieldOfView = m_Projection.fieldOfView;
    *pitch = m_Projection.verticalOffset * (m_nScrollY - kPanoramaPitchRow);
    *centreColumn = m_nScrollX + m_Projection.horizontal;
}

// Shows the changed page at once, except while the application is inactive or the menu or console
// has the screen, where a page frame would be drawn over them.
void TCMainWnd::ShowPageChange()
{
    if (g_bAppActive == 0 || IsMenuModeOn() || IsConsoleOpen()) return;
    ComposeFrame(nullptr);
    PresentFrame(true);
}
