// The engine's one real window, TCMainWnd: the main page with its off-screen surface and
// view, the 500 ms timer and every message that reaches the engine. Creation, destruction,
// activation, painting, the timer and the two application messages live in main_wnd.cpp;
// the view and frame composition in view_scroll.cpp; mouse and keys in input_routing.cpp.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/objects/objects_status_bar.h"
#include "engine/pages/page_action_record.h"
#include "engine/pages/tc_page.h"
#include "engine/window/frame_composition.h"
#include "engine/window/return_zoom.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/rect.h"
#include "platform/gfx/surface.h"
#include "platform/ui/messages.h"

inline constexpr uint32_t kMainTimerId = 1;
inline constexpr uint32_t kMainTimerPeriod = 500;
inline constexpr uint32_t kNoTick = 0xFFFFFFFF;
inline constexpr uint32_t WM_APP_CONTROL_FUNCTION = 0x8000;  // WM_APP

// 1 while the engine is the active application.
extern uint32_t g_bAppActive;
// The application is active and the main window exists and is not minimised.
bool MainWindowShowing();
// The last activation state sent to the Control Program (starts at 1).
extern uint32_t g_bLastActivationSent;

// What the main window hands on to code built on top of it; an empty entry leaves
// that step out. The owners install theirs when they exist.
struct TCMainWndLinks {
    // The action Dispatcher; false when it refused or failed.
    bool (*dispatch)(ActionRecord& record) = nullptr;
    // WM_APP+1: runs entry `slot` of the deferred-action queue.
    void (*runDeferredAction)(uintptr_t slot) = nullptr;
    // Popups: close those not persistent (count closed), poll and shift their timed actions,
    // close all of them, and the mouse on a popup (WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP
    // with the point relative to it).
    void (*closeNonPersistentPopups)(uint32_t* count) = nullptr;
    void (*pollPopupTimedActions)() = nullptr;
    void (*shiftPopupTimedActions)(uint32_t delta) = nullptr;
    void (*closeAllPopups)() = nullptr;
    void (*popupMouse)(int32_t slot, uint32_t message, uint32_t flags, plat::Point point) = nullptr;
    // Page-jump effects: the zoom into a hotspot and the cross-fade; without them those jumps
    // run through the Dispatcher as plain jumps.
    bool (*zoomInAndPageJump)(ActionRecord& record) = nullptr;
    bool (*crossFadeAndPageJump)(ActionRecord& record) = nullptr;
    // Page-jump effects: the jump to a panoramic page that zooms out on arrival (the recorded
    // return zoom cleared first); without it the jump is a plain one.
    bool (*panoramaZoomJump)(uint32_t page, const plat::Point* start, bool pushHistory) = nullptr;
    // The typed-text prompt and the sim-status window: a page display cancels the entry and
    // takes the window down, the composition draws the shown window over the visible area
    // (true: the frame is done), deactivation hides it without redraw, closing destroys it.
    void (*endTextEntry)(bool cancel) = nullptr;
    bool (*hideSimStatus)(bool redraw) = nullptr;
    bool (*composeSimStatus)(const plat::Rect& destination) = nullptr;
    void (*destroySimStatus)(bool redraw) = nullptr;
    // Menu mode: leaving it (skipRestore 1: a new screen follows) and its idle work.
    void (*endMenuMode)(uint32_t skipRestore) = nullptr;
    uint32_t (*menuIdle)() = nullptr;
    // The console: closing it with a fade speed (-1 none), its tick and its idle work (true:
    // more idle time wanted).
    void (*closeConsole)(int32_t fadeSpeed) = nullptr;
    void (*consoleTimer)() = nullptr;
    bool (*consoleIdle)(uint32_t count) = nullptr;
    // Page-jump effects: the right button's reverse zoom to the recorded panorama, through the
    // held page when useHeldPage; without it the right button only tells the library.
    bool (*returnZoomJump)(const ReturnZoomRecord& record, bool useHeldPage) = nullptr;
};
extern TCMainWndLinks g_MainWndLinks;

// Runs a record of the main window through the Dispatcher with its source set to -1.
bool DispatchMainWindowAction(ActionRecord* record);
// A record of the main page: a cross-fade jump (verb 16 with p5) to the cross-fade, with
// divertZoom a zoom jump (verb 2, or 16 without p5, with p2 = 9) to the zoom, the rest to
// the Dispatcher.
bool RunMainWindowAction(ActionRecord& record, bool divertZoom);

// Mouse parameters of the system: the engine's while it is active, the user's otherwise.
// The host has no such settings, so only whether they were saved is kept: they are never
// restored unless saved.
void SaveSystemMouseParameters();
void SetEngineMouseParameters();
void RestoreSystemMouseParameters();
bool AreSystemMouseParametersSaved();

class TCMainWnd final : public TCPageOwner {
public:
    TCMainWnd();
    ~TCMainWnd() override;
    TCMainWnd(const TCMainWnd&) = delete;
    TCMainWnd& operator=(const TCMainWnd&) = delete;

    // Creates the full-screen window (WM_CREATE runs OnCreate); true when it exists.
    bool CreateFullScreen(const char* className, const char* title);
    plat::WindowHandle Handle() const { return m_hWnd; }

    // The window procedure: the message map.
    intptr_t OnMessage(plat::WindowHandle window, uint32_t message, uintptr_t wParam,
                       intptr_t lParam);

    // --- Accessors ------------------------------------------------------------------------------
    TCPage& GetPage() { return m_Page; }
    plat::Surface* GetPageSurface() const { return m_pPageSurface.get(); }
    plat::Rect GetVisibleArea() const { return m_rcVisibleArea; }
    plat::Point GetVisibleAreaCentre() const { return plat::Point{m_nCentreX, m_nCentreY}; }
    uint32_t GetFirstRowOffset() const { return m_dwFirstRowOffset; }
    bool IsClosing() const { return m_bClosing != 0; }
    void GetScrollPosition(int32_t* x, int32_t* y) const override;
    void SetScrollPosition(int32_t x, int32_t y) override;
    void GetScrollVelocity(int32_t* dx, int32_t* dy) const;
    void SetScrollVelocity(int32_t dx, int32_t dy);
    int32_t GetUnclampedScrollY() const { return m_nUnclampedScrollY; }
    void ReleasePageSurface();
    uint32_t GetLastMouseFlags() const { return m_dwLastMouseFlags; }
    // A move left out while movies or rain run is looked at once the hand has rested a moment,
    // so that the hotspot lit (and its hint) is the one the pointer rests on, not one it left.
    // True while such a move still waits for the rest.
    bool CatchUpLeftOutMoveAtRest();
    bool IsStatusBarCursorMode() const { return m_bStatusBarCursorMode != 0; }
    uint32_t GetDeactivationTick() const { return m_dwDeactivationTick; }

    // A page surface of this size: the existing one when its size matches, else a new one.
    // 1 and the surface in *out, or 0 after reporting. Switches panning on for a page larger
    // than the book, off otherwise.
    uint32_t AllocPageSurface(uint32_t width, uint32_t height, plat::Surface** out);

    // While the application is active: restores a lost screen and repaints.
    void RestoreLostSurfaces();

    // --- Messages (main_wnd.cpp) ---------------------------------------------------------------
    int32_t OnCreate();
    void OnDestroy();
    void OnPaint();
    void OnActivateApp(bool active);
    void OnPaletteChanged(plat::WindowHandle changer);
    void OnClose();
    void OnTimer(uint32_t id);
    intptr_t OnControlFunction(int32_t code, intptr_t block);
    void OnDeferredAction(uintptr_t slot);
    void OnMouseLeave();

    // --- Input (input_routing.cpp) -------------------------------------------------------------
    void OnMouseMove(uint32_t flags, plat::Point point);
    void OnLButtonDown(uint32_t flags, plat::Point point);
    void OnLButtonUp(uint32_t flags, plat::Point point);
    void OnRButtonDown(uint32_t flags, plat::Point point);
    void OnRButtonUp(uint32_t flags, plat::Point point);
    void OnKeyDown(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags);
    void OnKeyUp(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags);
    void SetStatusBarCursorMode(bool on);
    void RecentreCursor(bool remember);
    void StartPanning();
    void OnPanMouseMove(uint32_t flags, plat::Point point);
    void RecheckHoverAtCentre(bool redraw);
    // The main page's action: zoom and cross-fade jumps diverted, the rest to the Dispatcher.
    void RunMainPageAction(ActionRecord& record);

    // --- View (view_scroll.cpp) ----------------------------------------------------------------
    bool ComposeFrame(const plat::Point* position);
    uint32_t UpdateView(int32_t count, bool force);
    void SetFieldOfView(double degrees);
    // The field of view with the horizontal projection held at `horizontal` (zooms keep the
    // view's centre column).
    void SetFieldOfView(double degrees, int32_t horizontal);
    PanoramaProjection GetPanoramaProjection() const { return m_Projection; }
    bool IsPanoramaPage() const;
    uint32_t MoveVisibleArea(int32_t left, int32_t top);
    // The view bounds of the current page and scroll settings.
    ViewBounds CurrentViewBounds() const;

    // --- Held page (held_page.cpp) -------------------------------------------------------------
    // Keeps the main page and its surface as the held page (any earlier one released first);
    // the main window is left without a page. 1, or 0 when no page object could be made.
    uint32_t HoldCurrentPage();
    // Unloads and deletes the held page and its surface; the library hears of it.
    void ReleaseHeldPage();
    bool HasHeldPage() const { return m_pHeldPage != nullptr; }
    const TCPage* HeldPage() const { return m_pHeldPage.get(); }
    // The held page becomes the main page again, as page `page` shown at `position`, with the
    // page state reset as a jump resets it; composed, presented and recorded in the history.
    // False when there is no held page.
    bool ReturnToHeldPage(uint32_t page, plat::Point position);

    // --- TCPageOwner ---------------------------------------------------------------------------
    plat::Surface* PageSurface() override { return m_pPageSurface.get(); }
    void LeavePage() override;
    plat::Surface* MakePageSurface(uint32_t width, uint32_t height) override;
    void GetPanoramaView(double* fieldOfView, int32_t* pitch, int32_t* centreColumn) const override;
    void ShowPageChange() override;

private:
    void SetVisibleArea(const plat::Rect& area);
    // Hands the page's mouse answer on: routes a fired action, then a synthetic mouse move.
    void RunFiredAction(bool fired, ActionRecord& record);
    // A press or release after a move that was left out (while movies or rain run) first
    // looks at what lies under its point, so that it acts where the player sees the pointer.
    void CatchUpLeftOutMove(uint32_t flags, plat::Point point);
    // What lies under the pointer looked at: the window it is over told, the page's hotspot lit
    // and the action a move over it fires run.
    void HoverAt(uint32_t flags, plat::Point point);
    // Panning on: the cursor held at the centre, the main window has the mouse, no velocity.
    void SwitchPanningOn();
    void PresentCursorFrame();
    // The shown page is left: its media go and the per-page settings are reset, while its
    // surface still exists for the animations and movies to put back what they drew over.
    // surfaceReplaced: unbound movies put nothing back (the held page's return).
    void ResetLeftPageState(uint32_t surfaceReplaced);

    plat::WindowHandle m_hWnd = 0;
    plat::Rect m_rcVisibleArea{};
    int32_t m_nCentreX = 0;
    int32_t m_nCentreY = 0;
    uint32_t m_dwFirstRowOffset = 0;
    TCPage m_Page;
    std::unique_ptr<plat::Surface> m_pPageSurface;
    uint32_t m_dwPageSurfaceWidth = 0;
    uint32_t m_dwPageSurfaceHeight = 0;
    int32_t m_nScrollX = 0;
    int32_t m_nScrollY = 0;
    uint32_t m_bClosing = 0;
    uint32_t m_dwTimerId = 0;
    uint32_t m_dwDeactivationTick = kNoTick;
    int32_t m_nScrollDx = 0;
    int32_t m_nScrollDy = 0;
    PanoramaProjection m_Projection{};
    uint32_t m_dwLastMouseFlags = 0;
    uint32_t m_bStatusBarCursorMode = 0;
    plat::Rect m_rcSavedCursorClip{};
    std::unique_ptr<TCPage> m_pHeldPage;
    std::unique_ptr<plat::Surface> m_pHeldPageSurface;
    int32_t m_nUnclampedScrollY = 0;
};

// The one main window (null until start-up makes it).
extern TCMainWnd* g_pMainWnd;

// Moves the main window's visible area; 0 without a main window or when refused.
uint32_t MoveMainWindowVisibleArea(int32_t left, int32_t top);

// Gives the wave sound player its view of the main window (wave_sound_links.cpp).
void InstallWaveSoundLinks();
// The sprite-animation player's view of the windows, the verb that plays one and the
// refresh after a page animation drew.
void InstallSpriteAnimationLinks();
