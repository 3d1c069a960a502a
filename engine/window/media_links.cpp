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

bool AppShowing()
{
    return g_bAppActive != 0 && !(g_hMainWindow != 0 && plat::IsMinimized(g_hMainWindow));
}

bool BlitPopup(int32_t slot)
{
    TCPopupWnd* popup = GetPopup(slot);
    return popup != nullptr && popup->Blit();
}

void RefreshMainWindow()
{
    if (g_pMainWnd == nullptr) return;
    if (g_bPanningMode != 0) {
        g_pMainWnd->UpdateView(0, true);
        g_bViewDone = 1;
        return;
    }
    g_pMainWnd->ComposeFrame(nullptr);
    PresentFrame(true);
}

// A popup closes: its animations go first, untidied (the window is going), then its movies.
void DestroyWindowMedia(int32_t windowId)
{
    DestroySpriteAnimationsOfWindow(windowId, 0);
    DestroyAviMoviesOfWindow(windowId);
}

}  // namespace

void InstallMediaLinks()
{
    g_AviMovieLinks.pageOfWindow = GetWindowPage;
    g_AviMovieLinks.visibleArea = MainVisibleArea;
    g_AviMovieLinks.appShowing = AppShowing;
    g_AviMovieLinks.blitPopup = BlitPopup;
    g_TimeBasedLinks.refreshMainWindow = RefreshMainWindow;
    g_ActionServices.pageEnteredMovies = OnEnterPageAviMovies;
    g_ActionServices.destroyWindowMedia = DestroyWindowMedia;
    g_pfnFadeUpdateTimeBasedFiles = UpdateTimeBasedFiles;
}
