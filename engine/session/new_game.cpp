/*
 * Takes a running engine back to its start values without restarting the program. ResetForNewGame
 * darkens the screen, takes down the menu, media and popups of the old game, and only then clears
 * the shared globals. Game objects and the publication palette are loaded again before the library
 * is told of the restart, so the first page is drawn from fresh data.
 */
#include "engine/session/new_game.h"

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_history.h"
#include "engine/actions/page_jump.h"
#include "engine/actions/popups.h"
#include "engine/base/engine_ui.h"
#include "engine/base/info_file.h"
#include "engine/base/input_helpers.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/display/fades.h"
#include "engine/display/palettes.h"
#include "engine/effects/sim_status_window.h"
#include "engine/effects/text_entry.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/wave_sounds.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/session/menu_mode.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "engine/window/return_zoom.h"
#include "engine/window/view_scroll.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

TCNewGameHooks g_NewGameHooks;

namespace {

// Posts the close rather than sending it, so the reset returns before the window handles it; the 0
// becomes the result of ResetForNewGame.
uint32_t CloseAfterFailure()
{
    if (g_hMainWindow != 0) plat::PostMessage(g_hMainWindow, plat::WM_CLOSE, 0, 0);
    return 0;
}

// Step 7: every engine-wide value a game changes, back to its start value.
void ResetEngineState()
{
    g_dwCurrentPage = 0;
    g_bActionsEnabled = 1;
    g_nMouseWindow = kNoWindowId;
    g_rcCursorClip = CursorClipRect{};
    g_bPageSuspended = 0;
    g_bGameObjectsOff = 0;
    g_bKeepWornObjects = 0;
    // The overlay's colours and area list stay as they are.
    g_ParticleOverlay.on = 0;
    g_ScrollLimits.on = 0;
    g_bCentreVertically = 0;
    g_bSoftwareCursorShown = 1;
    g_bStatusBarRedrawArmed = 0;
    g_dwStatusBarRedrawDeadline = kNoTick;
    g_bHoldRequested = 0;
    g_bPanReporting = 0;
    g_bOwnCursorClip = 0;
    // Clearing the flag is enough, since a save looks up the zoom's page names only while it is 1.
    g_ReturnZoom.recorded = 0;
    g_ConsoleAccess = ConsoleAccessState{};
    ResetTextEntry();
    g_bCursorsForcedOff = 0;
}

}  // namespace

// A nonzero answer from OnRestart skips the jump to the first page; after 0 the jump must succeed
// or the window closes.
uint32_t ResetForNewGame()
{
    // 1.
    StopPaletteFade();
    FadeToColour(0, 0, 0, false, 0, plat::kPaletteSize, 100);
    // 2.
    DestroySimStatus(false);
    if (g_pMainWnd != nullptr) g_pMainWnd->SetStatusBarCursorMode(false);
    // 3.
    FillBackbuffer(0);
    // 4.
    EndMenuMode(1);
    if (g_ActionServices.releaseHeldPage != nullptr) g_ActionServices.releaseHeldPage();
    // 5.
    if (g_NewGameHooks.destroyConsole != nullptr) g_NewGameHooks.destroyConsole();
    // 6.
    DestroyAllSpriteAnimations();
    DestroyAllWaveSounds();
    DestroyAllAviMovies();
    CloseAllPopups();
    // Null lifts the mouse confinement until UpdateCursorClip runs in step 12.
    plat::ClipCursor(nullptr);
    g_PageHistory.Clear();
    // 7.
    ResetEngineState();
    // 8.
    if (g_ObjectsStatusBar.IsCreated()) g_ObjectsStatusBar.RemoveAll();
    // 9.
    g_GameObjects.ReleaseImages();
    // Unloading before loading drops the old game's object changes.
    g_GameObjects.Unload();
    if (!g_GameObjects.Load()) return CloseAfterFailure();
    // 10.
    if (!LoadPublicationPalette(true)) return CloseAfterFailure();
    // 11.
    if (g_ControlProgram.OnRestart() == 0 &&
        !DoPageJump(g_PubInfo.firstPage, false, nullptr, false, false))
        return CloseAfterFailure();
    // 12.
    UpdateCursorClip();
    // The high bit means the key is down now: 0x8001 gives 1, while 0x0001 gives 0.
    g_bCtrlState = (plat::GetAsyncKeyState(plat::VK_CONTROL) & 0x8000) != 0 ? 1 : 0;
    return 1;
}
