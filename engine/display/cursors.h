// The engine's software cursor: sixteen same-sized images chosen by the cursor kind, drawn
// centred on the mouse into the back buffer through a save area that gives back the pixels
// under it; the cursor clip rectangle and the search for the window under a screen point.
#pragma once

#include <cstdint>

#include "platform/gfx/host_input.h"
#include "platform/gfx/surface.h"

inline constexpr uint32_t kCursorImageCount = 16;
// Index of CURSORS\CURSOR.BMP and CURSORS\CURSE.BMP in the load order.
inline constexpr uint32_t kArrowCursorImage = 4;
inline constexpr uint32_t kCurseCursorImage = 15;

// Names of the images under the data directory, in load order.
extern const char* const g_apszCursorFiles[kCursorImageCount];

// The kind SetEngineCursor chose from the button under the mouse (0 while cursors are forced off).
extern uint32_t g_dwCursorKind;
// Control function 102: every cursor kind set is 0 until the next main page display.
extern uint32_t g_bCursorsForcedOff;
// The sim-status window is shown and takes no input: no cursor image then (its owner installs
// the query; none: never).
extern bool (*g_pfnSimStatusHidesCursor)();
// 0 hides the cursor image (control function 64; a page display sets it to 1).
extern uint32_t g_bSoftwareCursorShown;
// The game library holds a clip of its own (control function 104).
extern uint32_t g_bOwnCursorClip;

// Selects the cursor kind: `kind`, or 0 while the cursors are forced off. The host's own
// cursor stays hidden; only the software cursor is seen.
void SetEngineCursor(uint32_t kind);

// The image a kind shows (an index into the load order), or -1 for a kind without image.
int32_t CursorImageOfKind(uint32_t kind);

// Start-up: loads the sixteen images from the data directory (each an 8-bit DIB, all of the
// first one's size). False after reporting; already loaded images stay until released.
bool LoadCursorImages();
// Start-up, once the screen exists: copies each image into a surface of the cursor size and
// frees it, then makes the save area. False after reporting.
bool CreateCursorSurfaces();
// Exit: frees surfaces, save area and any image not yet copied; forgets the key colour.
void ReleaseCursors();
int32_t CursorWidth();
int32_t CursorHeight();

// With draw, moves the cursor to the point (null: the mouse position) and draws it; otherwise
// removes it. Does not present.
void UpdateCursor(bool draw, const plat::Point* point);
bool IsCursorDrawn();
// Where the drawn cursor is centred in the back buffer; false while none is drawn.
bool CursorDrawnAt(plat::Point* at);
// The screen was recomposed without the cursor: forget it without restoring anything.
void ClearCursorDrawn();
// The frame is about to be recomposed: a drawn cursor goes, whatever its kind now, and what
// lay under it comes back, also where the new frame does not reach.
void EraseCursorForRecompose();

// Recomputes the cursor clip (g_rcCursorClip) and applies it.
void UpdateCursorClip();

// The window under screen point (x, y): -1 the main window's visible area, -3 the objects
// status bar, 0..19 a popup, checked in that order; -2 when none. `relative` receives the
// point relative to that window's rectangle.
int32_t HitTestWindows(int32_t x, int32_t y, plat::Point* relative);
