/*
 * Answers control functions 74 to 78 and 86 by passing fields of the caller's block to the
 * sim-status window and turning the outcome into a result code. InstallSimStatusControlFunctions
 * puts the handlers into the dispatch table, and each gets the block's address in lParam. The
 * window is the state they share: device contexts are lent against its surface, and hotspot states
 * are set on the page it holds.
 */
#include "engine/control/sim_status_control.h"

#include <cstring>

#include "engine/control/control_dispatch.h"
#include "engine/display/lent_dcs.h"
#include "engine/effects/sim_status_window.h"
#include "platform/base/ascii.h"

namespace {

// 74: the page name as a terminated copy of its field.
ControlFunctionResult OpenSimStatusWindow(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    // The extra byte keeps the name terminated even when the page field is full to its last
    // character.
    char name[kCfNameSize + 1] = {};
    std::memcpy(name, b->page, kCfNameSize);
    return CreateSimStatus(name) ? kCfResultSuccess : kCfResultFailed;
}

// 75
ControlFunctionResult ShowSimStatusWindow(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    // Only a flag1 of exactly 1 shows the window; 0 and any other value hide it.
    const bool done = b->flag1 == 1
                          ? ShowSimStatus(static_cast<const plat::PaletteEntry*>(b->pointer),
                                          b->flag2 != 0, b->index)
                          : HideSimStatus(true);
    return done ? kCfResultSuccess : kCfResultFailed;
}

// 76
ControlFunctionResult GetReleaseSimStatusDC(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (b->flag1 == 1) {
        plat::DcHandle dc = 0;
        if (!GetSimStatusDC(&dc)) return kCfResultFailed;
        // The context is noted together with its surface, because the release branch below matches
        // both before it gives the context back.
        NoteLentDC(dc, GetSimStatusWindow()->GetSurface());
        b->handle = dc;
        return kCfResultSuccess;
    }
    // Only a context lent for this window comes back through it.
    TCSimStatusWindow* window = GetSimStatusWindow();
    if (window == nullptr || !TakeBackLentDC(b->handle, window->GetSurface()))
        return kCfResultFailed;
    return ReleaseSimStatusDC(b->handle) ? kCfResultSuccess : kCfResultFailed;
}

// 77: only the pair (-1, -1) means the image's own place.
ControlFunctionResult DisplaySimStatusImage(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    const plat::Point at{b->x, b->y};
    // A block with x = -1 and y = 20 is therefore a real position and is passed on as one.
    const bool ownPlace = b->x == -1 && b->y == -1;
    return DisplayImageInSimStatus(plat::FieldText(b->image, kCfNameSize), ownPlace ? nullptr : &at)
               ? kCfResultSuccess
               : kCfResultFailed;
}

// 78
ControlFunctionResult CloseSimStatusWindow(intptr_t)
{
    DestroySimStatus(true);
    return kCfResultSuccess;
}

// 86
ControlFunctionResult SetSimStatusHotspotState(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    TCSimStatusWindow* window = GetSimStatusWindow();
    TCPage* page = window != nullptr ? window->GetPage() : nullptr;
    // A missing window and a window without a page both end here; kCfResultNoHotspot is kept for a
    // page that refuses the request.
    if (page == nullptr) return kCfResultFailed;
    return page->SetHotspotState(plat::FieldText(b->hotspot, kCfNameSize), b->flag1, false)
               ? kCfResultSuccess
               : kCfResultNoHotspot;
}

}  // namespace

void InstallSimStatusControlFunctions()
{
    SetControlFunctionHandler(kCfOpenSimStatusWindow, OpenSimStatusWindow);
    SetControlFunctionHandler(kCfShowSimStatusWindow, ShowSimStatusWindow);
    SetControlFunctionHandler(kCfGetReleaseSimStatusDC, GetReleaseSimStatusDC);
    SetControlFunctionHandler(kCfDisplaySimStatusImage, DisplaySimStatusImage);
    SetControlFunctionHandler(kCfCloseSimStatusWindow, CloseSimStatusWindow);
    SetControlFunctionHandler(kCfSetSimStatusHotspotState, SetSimStatusHotspotState);
}
