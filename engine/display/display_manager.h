// The engine's one screen: its set-up at start, presenting (deferred into one present while
// the idle tick composes), the full-screen repaints, fills, the surface services the windows
// and the game library use, the title screen and restoring lost surfaces.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/dc.h"
#include "platform/gfx/display.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/rect.h"
#include "platform/gfx/surface.h"

inline constexpr int32_t kScreenWidth = 640;
inline constexpr int32_t kScreenHeight = 480;

// While set, PresentFrame only notes that a present is wanted (present-pending); the idle tick
// sets composing, clears pending, and presents once at its end when pending is set.
extern uint32_t g_bComposingFrame;
extern uint32_t g_bPresentPending;
// Set by start-up when the title screen was shown; the first page jump consumes it.
extern uint32_t g_bTitleShown;

// What the screen needs of the windows drawn into the back buffer. The main window, popups,
// the objects status bar, the menu and the console install their parts as they come to exist;
// an empty entry means that window or mode is absent (or off). Menu mode itself is asked of
// IsMenuModeOn.
struct TCScreenWindows {
    // The main window exists and is closing.
    bool (*mainWindowClosing)() = nullptr;
    bool (*consoleOpen)() = nullptr;
    // The menu's or the console's own full repaint (it presents); `clear` when the back buffer
    // was just cleared and the mode only needs to compose and present.
    void (*repaintMode)(bool clear) = nullptr;
    // TCMainWnd::ComposeFrame: the main window's view into the back buffer.
    void (*composeMainWindow)() = nullptr;
    // The objects status bar (when it exists), then every open popup in slot order 0..19.
    void (*blitOverlayWindows)() = nullptr;
    // The screen rectangle of window id -1 (visible area), -3 (status bar) or 0..19 (open popup)
    // and the number of hotspots its page has; false when the window does not exist.
    bool (*windowRect)(int32_t id, plat::Rect* out, uint32_t* hotspotCount) = nullptr;
    // The page surface and page size of window -1 or popup 0..19 when it shows a page, else null.
    plat::Surface* (*windowPageSurface)(int32_t id, int32_t* width, int32_t* height) = nullptr;
    // Copies popup 0..19's page surface into the back buffer again; false when it is not open.
    bool (*blitPopup)(int32_t id) = nullptr;
    // The sim-status window's surface while the window exists, and the menu's in menu mode;
    // null otherwise.
    plat::Surface* (*simStatusSurface)() = nullptr;
    plat::Surface* (*menuSurface)() = nullptr;
    // Re-renders the main page and the carried objects on it (TCPage::Redraw); false on failure.
    bool (*redrawMainPage)() = nullptr;
    // The main page's name ("" or null without a page).
    const char* (*mainPageName)() = nullptr;
    // The carried objects restore their own surfaces after the screen's; false when one
    // cannot be restored.
    bool (*restoreObjectSurfaces)() = nullptr;
    // Where the cursor is drawn while the mouse is on the objects status bar; false without
    // the bar.
    bool (*statusBarCursorPos)(plat::Point* out) = nullptr;
    // While the main view pans: true with the point the cursor is held at (the visible area's
    // centre, or the centre's x with the mouse's y while the view rests at a vertical edge),
    // and whether the arrow image is left out.
    bool (*panningCursor)(plat::Point* out, bool* hideArrow) = nullptr;
};
extern TCScreenWindows g_ScreenWindows;
// Whether the control-computer console is open (its owner installs the query).
bool IsConsoleOpen();

// The display set-up of start-up, steps 1 to 8: the screen, the screen-owned flag (user
// messages queue from here), the publication palette. False after reporting; the caller
// closes the main window. Step 9 is ShowTitleScreen, step 10 the cursor surfaces.
bool SetUpDisplay();
// Releases the screen (exit).
void ReleaseDisplay();
// The open screen, or null before the set-up.
plat::Display* GetDisplay();
plat::Surface* GetBackBuffer();

// Shows the back buffer; with copyBack the back buffer then equals the new screen again.
void PresentFrame(bool copyBack);

void RepaintScreen();
void ClearAndRepaintScreen();
void FillBackbuffer(uint8_t index);
// False when the page redraw fails (or there is no main page to redraw).
bool RedrawMainPage(bool present);

// Always true: fill failures are not reported.
bool ColourFillSurface(plat::Surface* surface, const plat::Rect* rect, uint8_t index);
plat::Rect& ClampRectToScreen(plat::Rect& rect);

// The drawing surface of window -1 (the main window's page surface), 0..19 (that popup's), -5
// (the sim-status window's) or -6 (the menu's); null for the objects status bar (-3) and every
// other id, and for a window that does not exist or shows no page.
plat::Surface* GetWindowSurface(int32_t windowId);
// A device context on the page surface of window -1 or 0..19 with the page's size; false
// when the window shows no page or the context cannot be made.
bool GetWindowSurfaceDC(int32_t windowId, plat::DcHandle* dc, int32_t* width, int32_t* height);
// Releases it; then recomposes (main window) or re-blits (popup), and presents when asked.
// False, with nothing done, for a context that was not lent for this window's page surface.
bool ReleaseWindowSurfaceDC(int32_t windowId, plat::DcHandle dc, bool recompose, bool present);
// Fills window -1, -3 or 0..19's screen rectangle of the back buffer, keeping the software
// cursor, and presents. False for any other id or a window that does not exist.
bool FillWindowArea(int32_t windowId, uint8_t index);

// Shows a 640 x 480 8-bit bitmap file as the title screen; true when shown.
bool ShowTitleScreen(const char* path);

// After another program took the screen: restores both buffers and repaints. False (after
// reporting and closing the main window) when the screen cannot be restored; true otherwise,
// also when nothing was lost.
bool RestoreLostSurfaces();

// A system-memory surface of the given size; none: the class-6 report naming the size and the
// error.
std::unique_ptr<plat::Surface> CreateSystemMemorySurface(uint32_t width, uint32_t height);
