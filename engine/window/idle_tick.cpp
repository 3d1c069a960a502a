#include "engine/window/idle_tick.h"

#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/time_based_files.h"
#include "engine/media/wave_sounds.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "platform/ui/window.h"

uint32_t g_bLibraryWantsIdle = 1;
uint32_t g_dwLibraryIdleCount = 0;
uint32_t g_bViewDone = 0;

namespace {

// The Control Program's idle event, once per call until it answers 0 in this period.
bool LibraryIdleStep()
{
    if (g_bLibraryWantsIdle != 1) return false;
    const uint32_t answer = g_ControlProgram.OnIdleTick(g_dwLibraryIdleCount);
    ++g_dwLibraryIdleCount;
    g_bLibraryWantsIdle = answer != 0 ? 1 : 0;
    return g_bLibraryWantsIdle != 0;
}

// Main mode: every part draws into the back buffer and asks for a present; the one present
// comes at the end.
bool MainModeIdle(int32_t count)
{
    g_bComposingFrame = 1;
    g_bPresentPending = 0;
    g_bViewDone = 0;
    bool more = false;
    // The page's movies and animations redraw the view themselves when a frame changed.
    more = UpdateTimeBasedFiles(count, nullptr) != 0;
    if (g_bViewDone == 0 && g_pMainWnd != nullptr)
        more = g_pMainWnd->UpdateView(count, false) != 0 || more;
    if (g_nMouseWindow == kStatusBarWindowId && g_ObjectsStatusBar.IsCreated())
        g_ObjectsStatusBar.OnScrollTimer();
    more = UpdateAllSpriteAnimations(static_cast<uint32_t>(count), 1, 0) != 0 || more;
    more = g_GameObjects.AnimateHoldingImage() || more;
    DestroyFinishedWaveSounds();
    g_bComposingFrame = 0;
    if (g_bPresentPending != 0) {
        g_bPresentPending = 0;
        PresentFrame(true);
    }
    return more;
}

}  // namespace

bool EngineOnIdle(int32_t count)
{
    if (count == 0) {
        g_bLibraryWantsIdle = 1;
        g_dwLibraryIdleCount = 0;
        // The framework's own idle work takes count 0 and asks for another call.
        return true;
    }
    if (g_bAppActive == 0 || (g_hMainWindow != 0 && plat::IsMinimized(g_hMainWindow))) return false;
    if (g_pMainWnd != nullptr) g_pMainWnd->RestoreLostSurfaces();

    bool more = false;
    if (IsMenuModeOn()) {
        if (g_MainWndLinks.menuIdle != nullptr) more = g_MainWndLinks.menuIdle() != 0;
    } else if (IsConsoleOpen()) {
        more = UpdateAllSpriteAnimations(static_cast<uint32_t>(count), 1, 0) != 0;
        if (g_MainWndLinks.consoleIdle != nullptr && g_MainWndLinks.consoleIdle(count)) more = true;
        DestroyFinishedWaveSounds();
    } else {
        more = MainModeIdle(count);
    }
    const bool library = LibraryIdleStep();
    return more || library;
}

void ResetIdleTick()
{
    g_bLibraryWantsIdle = 1;
    g_dwLibraryIdleCount = 0;
    g_bViewDone = 0;
}
