// Input state shared by the engine's windows: which window has the mouse, synthetic mouse
// moves, flushing pending input and the cursor clip.
#pragma once

#include <cstdint>

// Window ids: -2 none, -1 the main window, -3 the objects status bar, -5 the sim-status window,
// -6 the menu, 0..19 a popup slot.
inline constexpr int32_t kNoWindowId = -2;
inline constexpr int32_t kMainWindowId = -1;
inline constexpr int32_t kStatusBarWindowId = -3;
inline constexpr int32_t kSimStatusWindowId = -5;
inline constexpr int32_t kMenuWindowId = -6;

extern int32_t g_nMouseWindow;
// Set when the next mouse move must be handled in full.
extern uint32_t g_bForceMouseMove;

// The rectangle the cursor is held in; all four -1 means no clip.
struct CursorClipRect {
    int32_t left = -1;
    int32_t top = -1;
    int32_t right = -1;
    int32_t bottom = -1;
};
extern CursorClipRect g_rcCursorClip;

// Tells a window that the mouse left it; installed by the windows' owner.
using MouseLeaveHandler = void (*)(int32_t windowId);
void SetMouseLeaveHandler(MouseLeaveHandler handler);

void SetMouseWindow(int32_t id);
void ClearMouseWindow();
// Posts WM_MOUSEMOVE with the current keys and cursor position to the main window and sets
// the force flag, so that highlight and cursor shape are evaluated again.
void PostMouseMoveMessage(uint32_t unused = 0);
void FlushMouseMessages();
// Drops pending keyboard messages but posts back the first release of Ctrl and of Shift.
void FlushKeyboardMessages();
void ApplyCursorClip();

// Shows or hides the system cursor around a modal message box.
void ShowSystemCursorForMessage(bool show);

// Back to the start state (start-up and tests).
void ResetInputHelpers();
