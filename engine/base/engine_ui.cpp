/*
 * Repaints the main window, shows modal message boxes, asks the window to close and finds its
 * position, all through the handle in g_hMainWindow.
 */
#include "engine/base/engine_ui.h"

#include "engine/base/engine_globals.h"
#include "engine/base/input_helpers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

uint32_t g_hMainWindow = 0;

void RepaintMainWindowNow()
{
    if (g_hMainWindow == 0 || !plat::IsWindow(g_hMainWindow)) return;
    plat::InvalidateWindow(g_hMainWindow);
    plat::UpdateWindow(g_hMainWindow);
}

void ShowEngineMessageBox(const char* text, bool overMainWindow)
{
    // A handle that is no longer a window gives an ownerless box instead.
    plat::WindowHandle owner = overMainWindow && plat::IsWindow(g_hMainWindow) ? g_hMainWindow : 0;
    ShowSystemCursorForMessage(true);
    plat::ShowMessageBox(owner, text, g_szAppTitle, plat::MB_ICONEXCLAMATION | plat::MB_OK);
    ShowSystemCursorForMessage(false);
}

void PostMainWindowClose()
{
    // The message is only posted, so this does not wait for the window to handle it.
    plat::PostMessage(g_hMainWindow, plat::WM_CLOSE, 0, 0);
}

bool GetMainWindowOrigin(int32_t* x, int32_t* y)
{
    plat::Rect rect;
    if (g_hMainWindow == 0 || !plat::GetWindowRect(g_hMainWindow, &rect)) return false;
    *x = rect.left;
    *y = rect.top;
    return true;
}
