// The objects' side of the pages' and the screen's hooks.
#include <cstring>

#include "engine/display/display_manager.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/tc_page.h"

namespace {

plat::Surface* MainPageSurface()
{
    // Null while the page-surface hook is not set; the drawing calls below pass that null on.
    return g_ObjectsWindowHooks.pageSurface != nullptr ? g_ObjectsWindowHooks.pageSurface()
                                                       : nullptr;
}

bool PreparePage(TCPage& page)
{
    return g_GameObjects.SetupForPage(page);
}

void PaintFruit(const OrnamentRecord& ornament, int32_t x, int32_t y, uint32_t width,
                uint32_t height, plat::Surface* surface)
{
    // One byte longer than the field and zeroed, so a page name that fills the field is still
    // terminated.
    char name[kPageNameSize + 1] = {};
    std::memcpy(name, ornament.szName, kPageNameSize);
    g_GameObjects.SetupFruitObjectImage(name, x, y, width, height, surface);
}

void TakeOffObjects()
{
    g_GameObjects.DrawOnPage(MainPageSurface(), 0, kNoDropZone);
}

void PutBackObjects()
{
    g_GameObjects.DrawOnPage(MainPageSurface(), 1, kNoDropZone);
}

bool RestoreObjectSurfaces()
{
    return g_GameObjects.RestoreSurfaces();
}

bool StatusBarCursorPos(plat::Point* out)
{
    // Without a bar `out` is left untouched, and false tells the caller not to use it.
    if (!g_ObjectsStatusBar.IsCreated()) return false;
    g_ObjectsStatusBar.GetCursorPos(out);
    return true;
}

}  // namespace

void InstallGameObjectsHooks()
{
    g_PageObjectHooks.preparePage = PreparePage;
    g_PageObjectHooks.paintFruit = PaintFruit;
    g_PageObjectHooks.takeOffObjects = TakeOffObjects;
    g_PageObjectHooks.putBackObjects = PutBackObjects;
    g_ScreenWindows.restoreObjectSurfaces = RestoreObjectSurfaces;
    g_ScreenWindows.statusBarCursorPos = StatusBarCursorPos;
}

void RemoveGameObjectsHooks()
{
    // The page hooks are reset as a whole. In g_ScreenWindows only the two entries set by
    // InstallGameObjectsHooks are cleared, so whatever else it holds stays.
    g_PageObjectHooks = TCPageObjectHooks{};
    g_ScreenWindows.restoreObjectSurfaces = nullptr;
    g_ScreenWindows.statusBarCursorPos = nullptr;
}
