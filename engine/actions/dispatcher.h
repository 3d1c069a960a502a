// The action dispatcher: runs the engine's verbs 0 to 16 of a page's hotspot or timed action.
// Wave sounds, sprite animations and the carried objects are called directly; the console and
// view panning, which come later, go through TCActionServices, which they fill in.
#pragma once

#include <cstdint>

#include "engine/pages/page_action_record.h"

class TCPage;

enum ActionVerb : uint32_t {
    kVerbNoAction = 0,
    kVerbGoBack = 1,
    kVerbPageJump = 2,
    kVerbPlayMovieInWindow = 3,
    kVerbPlayWave = 4,
    kVerbPlayAvi = 5,
    kVerbCloseMovies = 6,
    kVerbShowOrnament = 7,
    kVerbPlayAviJumpToPage = 8,
    kVerbOpenPopupPage = 9,
    kVerbClosePopupPage = 10,
    kVerbPlaySpriteAnim = 11,
    kVerbObjectAction = 12,
    kVerbAllowObjectDropAction = 13,
    kVerbNamedObjectAction = 14,
    kVerbEnterConsole = 15,
    kVerbPageJumpAndPan = 16,
};

// The parts of the engine that come after the actions install their side of the verbs and of
// page jumps; an empty entry means the part is not there and the verb fails (logged) or the
// step is left out.
struct TCActionServices {
    // Verb 15.
    bool (*enterConsole)() = nullptr;
    // Verb 16: one pan of the main view by (dx, dy) in steps of (stepX, stepY).
    bool (*panView)(int32_t dx, int32_t dy, int32_t stepX, int32_t stepY) = nullptr;
    // Page jumps: the main window keeps its current page as the held page, or lets it go.
    void (*holdCurrentPage)() = nullptr;
    void (*releaseHeldPage)() = nullptr;
};
extern TCActionServices g_ActionServices;

// Cleared while a view pan runs: actions are then refused.
extern uint32_t g_bActionsEnabled;

// Runs one record; FALSE when it failed or nothing could run. A page jump of verbs 1, 2 or 16
// that fails without the old page being shown again closes the engine.
bool Dispatcher(ActionRecord& record);

// Hands the main window and the screen what this part and the popups provide: the Dispatcher,
// the deferred actions, the popups' input, timers and closing (TCMainWndLinks), and the popups'
// rectangles, surfaces, blits and mouse-leave beside the main window's screen services. Call
// once the main window exists (its creation installs the main window's own services first).
void InstallActionLinks();

// The page shown in window id -1 (the main window) or 0..19 (a popup), or null.
TCPage* GetWindowPage(int32_t windowId);
