// The engine's main window as the core reporting and input helpers need it, and the
// message boxes of user messages.
#pragma once

#include <cstdint>

// The main window's handle (0 until it exists).
extern uint32_t g_hMainWindow;

// Invalidates the main window and has it repaint at once; nothing without a main window.
void RepaintMainWindowNow();

// Shows a user message modally with the application title as caption, over the main window
// when asked and it exists (else ownerless); the system cursor is shown meanwhile.
void ShowEngineMessageBox(const char* text, bool overMainWindow);

// The engine's orderly stop after a fatal error during the run: WM_CLOSE to the main window.
void PostMainWindowClose();

// Top-left of the main window on the screen; false when there is no main window.
bool GetMainWindowOrigin(int32_t* x, int32_t* y);
