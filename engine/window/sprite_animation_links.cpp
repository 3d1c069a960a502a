// What the sprite-animation player asks of the windows: the page a window shows, the worn
// objects over frames drawn to the back buffer, and the blocking fades' update of the window
// animations.
#include "engine/actions/dispatcher.h"
#include "engine/base/engine_ui.h"
#include "engine/display/display_manager.h"
#include "engine/display/fades.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/time_based_files.h"
#include "engine/objects/game_objects.h"
#include "engine/window/idle_tick.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "platform/ui/window.h"

namespace {

void DrawWornObjects(plat::Surface* back)
{
    if (g_pMainWnd == nullptr || !g_GameObjects.IsLoaded()) return;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    g_GameObjects.DrawWornObjects(back, plat::Point{area.left, area.top});
}

}  // namespace

void InstallSpriteAnimationLinks()
{
    g_SpriteAnimationLinks.pageOfWindow = GetWindowPage;
    g_SpriteAnimationLinks.drawWornObjects = DrawWornObjects;
    g_pfnFadeUpdateSpriteAnimations = UpdateAllSpriteAnimations;
}
