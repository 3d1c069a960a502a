#include "engine/window/idle_tick.h"

#include <algorithm>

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
#include "engine/window/view_scroll.h"
#include "platform/base/frame_clock.h"
#include "platform/base/tick.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

uint32_t g_bLibraryWantsIdle = 1;
uint32_t g_dwLibraryIdleCount = 0;
uint32_t g_bViewDone = 0;

namespace {

// Movies and animations show a frame on the first call at or after its tick and time the next
// one from that call, so they are called again within the tick's own resolution: later calls
// would slow them down.
constexpr uint32_t kMediaWakeMs = 1;

// What the parts of one idle call want next: another call at once, or one at their next frame
// (`due` milliseconds from now), which the loop may wait for on the real clock.
struct IdleWants {
    bool now = false;
    bool later = false;
    uint32_t due = plat::FrameClock().Period();

    void Later(uint32_t ms)
    {
        later = true;
        due = std::min(due, ms);
    }
};

// The Control Program's idle event, once per call until it answers 0 in this period.
void LibraryIdleStep(IdleWants* wants)
{
    if (g_bLibraryWantsIdle != 1) return;
    const uint32_t answer = g_ControlProgram.OnIdleTick(g_dwLibraryIdleCount);
    ++g_dwLibraryIdleCount;
    g_bLibraryWantsIdle = answer != kIdleTickDone ? 1 : 0;
    if (answer == kIdleTickWhenDue)
        wants->Later(plat::FrameClock().Period());
    else if (answer != kIdleTickDone)
        wants->now = true;
}

// Main mode: every part draws into the back buffer and asks for a present; the one present
// comes at the end.
void MainModeIdle(int32_t count, IdleWants* wants)
{
    g_bComposingFrame = 1;
    g_bPresentPending = 0;
    g_bViewDone = 0;
    // The page's movies and animations redraw the view themselves when a frame changed.
    if (UpdateTimeBasedFiles(count, nullptr) != 0) wants->Later(kMediaWakeMs);
    if (g_bViewDone == 0 && g_pMainWnd != nullptr) {
        int32_t dx = 0;
        int32_t dy = 0;
        g_pMainWnd->GetScrollVelocity(&dx, &dy);
        const bool gliding = g_bPanningMode != 0 && (dx != 0 || dy != 0);
        // A glide steps at every call; the overlay alone waits for its next frame.
        if (g_pMainWnd->UpdateView(count, false) != 0) {
            if (gliding || g_ParticleOverlay.on == 0)
                wants->now = true;
            else
                wants->Later(MillisecondsToOverlayFrame());
        }
    }
    if (g_nMouseWindow == kStatusBarWindowId && g_ObjectsStatusBar.IsCreated())
        g_ObjectsStatusBar.OnScrollTimer();
    if (UpdateAllSpriteAnimations(static_cast<uint32_t>(count), 1, 0) != 0)
        wants->Later(kMediaWakeMs);
    if (g_GameObjects.AnimateHoldingImage()) wants->now = true;
    DestroyFinishedWaveSounds();
    g_bComposingFrame = 0;
    if (g_bPresentPending != 0) {
        g_bPresentPending = 0;
        PresentFrame(true);
    }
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

    IdleWants wants;
    if (IsMenuModeOn()) {
        if (g_MainWndLinks.menuIdle != nullptr && g_MainWndLinks.menuIdle() != 0) wants.now = true;
    } else if (IsConsoleOpen()) {
        if (UpdateAllSpriteAnimations(static_cast<uint32_t>(count), 1, 0) != 0)
            wants.Later(kMediaWakeMs);
        if (g_MainWndLinks.consoleIdle != nullptr && g_MainWndLinks.consoleIdle(count))
            wants.now = true;
        DestroyFinishedWaveSounds();
    } else {
        if (g_pMainWnd != nullptr && g_pMainWnd->CatchUpLeftOutMoveAtRest())
            wants.Later(kMediaWakeMs);
        MainModeIdle(count, &wants);
    }
    LibraryIdleStep(&wants);
    if (wants.now) return true;
    if (!wants.later) return false;
    // On the real clock the loop sleeps until then; the manual clock of tests moves only when
    // told, so there every call comes at once, as before.
    if (!plat::IsManualClock()) plat::DeferIdle(plat::GetTickCount() + wants.due);
    return true;
}

void ResetIdleTick()
{
    g_bLibraryWantsIdle = 1;
    g_dwLibraryIdleCount = 0;
    g_bViewDone = 0;
}
