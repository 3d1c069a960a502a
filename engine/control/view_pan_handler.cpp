/*
 * Runs a pan script on the main window's page: the handler checks the engine, the page and the
 * block's range of moves, then gives the script to PanView. An inactive engine or a page that does
 * not scroll counts as success with nothing done.
 */
#include "engine/control/view_pan_handler.h"

#include "engine/actions/dispatcher.h"
#include "engine/base/input_helpers.h"
#include "engine/control/block_fields.h"
#include "engine/control/control_dispatch.h"
#include "engine/effects/panorama.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "platform/ui/window.h"

ControlFunctionResult PanMainView(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (!EngineActive()) return kCfResultSuccess;
    TCPage* page = GetWindowPage(kMainWindowId);
    if (page == nullptr || !page->IsDisplayed()) return kCfResultRefused;
    if (!page->IsScrollable()) return kCfResultSuccess;
    const uint32_t count = b->handle;
    if (b->pointer == nullptr || count == 0 || b->width < b->index) return kCfResultInvalidArgument;
    // With 10 moves, a range of 7 to 15 becomes 7 to 9. The order of the two ends was checked
    // above, and clamping both keeps it.
    if (b->index >= count) b->index = count - 1;
    if (b->width >= count) b->width = count - 1;
    auto* moves = static_cast<PanMove*>(b->pointer);
    return PanView(moves, count, b->value, b->index, b->width) ? kCfResultSuccess : kCfResultFailed;
}

void InstallViewPanControlFunction()
{
    SetControlFunctionHandler(kCfPanMainView, PanMainView);
}
