// Where mouse and key messages of the main window go by mode, and the engine-wide input
// state of main mode: Ctrl, panning and the status-bar cursor mode.
#pragma once

#include <cstdint>

#include "engine/objects/game_objects.h"  // the game-objects-off flag
#include "platform/gfx/host_input.h"

extern uint32_t g_dwMouseMoveCount;
extern uint32_t g_bCtrlState;
extern uint32_t g_bPanningMode;
extern uint32_t g_bPanReporting;
extern uint32_t g_bHorizontalOnlyPanning;
extern int32_t g_nLastFreeCursorY;
extern plat::Point g_ptRememberedCursor;
extern uint32_t g_bSavedPanningMode;

// The modes that take input before main mode. Each owner installs its query and handlers;
// an empty query means the mode is off.
struct TCInputModes {
    // WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP (and the console's WM_RBUTTONUP).
    void (*menuMouse)(uint32_t message, uint32_t flags, plat::Point point) = nullptr;
    void (*simStatusMouse)(uint32_t message, uint32_t flags, plat::Point point) = nullptr;
    void (*consoleMouse)(uint32_t message, uint32_t flags, plat::Point point) = nullptr;
    // WM_KEYDOWN, WM_KEYUP with the key, repeat count and key flags.
    void (*menuKey)(uint32_t message, uint32_t key, uint32_t repeat, uint32_t flags) = nullptr;
    void (*consoleKey)(uint32_t message, uint32_t key, uint32_t repeat, uint32_t flags) = nullptr;
    bool (*textEntryRunning)() = nullptr;
    void (*textEntryKey)(uint32_t message, uint32_t key, uint32_t repeat, uint32_t flags) = nullptr;
};
extern TCInputModes g_InputModes;

enum class InputTarget { Menu, SimStatus, Console, TextEntry, Main, Ignored };

struct InputModeState {
    bool menu = false;
    bool simStatus = false;
    bool console = false;
    bool textEntry = false;
};
// The receiver of a mouse or key message in the given modes (first case that applies).
InputTarget RouteInputMessage(uint32_t message, const InputModeState& modes);
// The modes in force now.
InputModeState CurrentInputModes();

// Input state back to its start (a run, tests).
void ResetInputRouting();
