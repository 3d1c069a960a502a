/*
 * Connects the media players to the main window by filling their link tables with small adapters
 * that look up the window and activation state at each call, so they can be asked while no window
 * exists.
 */
#include "engine/window/media_links.h"

#include "engine/actions/dispatcher.h"
#include "engine/actions/popup_wnd.h"
#include "engine/actions/popups.h"
#include "engine/base/engine_ui.h"
#include "engine/display/display_manager.h"
#include "engine/display/fades.h"
#include "engine/media/avi_movies.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/time_based_files.h"
#include "engine/window/idle_tick.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "platform/ui/window.h"

namespace {

bool MainVisibleArea(plat::Rect* out)
{
    if (g_pMainWnd == nullptr) return false;
    *out = g_pMainWnd->GetVisibleArea();
    return true;
}

bool AppActive()
{
    return g_bAppActive != 0;
}

bool AppShowing()
{
    // Without a window handle the minimised test is skipped, leaving the activation flag to decide
    // alone.
    return g_bAppActive != 0 && !(g_hMainWindow != 0 && plat::IsMinimized(g_hMainWindow));
}

void RefreshMainWindow()
{
    if (g_pMainWnd == nullptr) return;
    // Panning redraws through a forced UpdateView and sets the done flag; otherwise the frame is
    // composed here and has to be presented afterwards, in that order.
    if (g_bPanningMode != 0) {
        g_pMainWnd->UpdateView(0, true);
        g_bViewDone = 1;
        return;
    }
    g_pMainWnd->ComposeFrame(nullptr);
    PresentFrame(true);
}

}  // namespace

void InstallMediaLinks()
{
    g_AviMovieLinks.pageOfWindow = GetWindowPage;
    g_AviMovieLinks.visibleArea = MainVisibleArea;
    g_TimeBasedLinks.refreshMainWindow = RefreshMainWindow;
    g_pfnFadeUpdateTimeBasedFiles = UpdateTimeBasedFiles;
}

void InstallMediaAppLinks()
{
    g_TimeBasedLinks.appActive = AppActive;
    g_TimeBasedLinks.appShowing = AppShowing;
}
