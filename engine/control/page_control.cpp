// Handlers of the control functions for pages, hotspots, images and windows. The dispatcher's
// gate has already refused what the restriction flags forbid; each handler checks its
// arguments in its own order, then calls the engine member that does the work.
#include "engine/control/page_control.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_jump.h"
#include "engine/actions/popup_wnd.h"
#include "engine/actions/popups.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_memory.h"
#include "engine/base/engine_utilities.h"
#include "engine/base/file_range.h"
#include "engine/base/input_helpers.h"
#include "engine/control/block_fields.h"
#include "engine/control/control_dispatch.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/pages/page_table.h"
#include "engine/pages/publication_data.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "engine/window/return_zoom.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/ui/window.h"

namespace {

// The value of flag1 that makes GotoPage a zoom jump; other values give a plain jump.
constexpr uint32_t kZoomJump = 1;
// The value of flag2 that lets SetHotspotState read a trailing '*' as a wildcard; otherwise the
// '*' stays part of the name.
constexpr uint32_t kPrefixMode = 1;

TCPage* MainPage()
{
    return GetWindowPage(kMainWindowId);
}

// A name the library asks for and the publication lacks is written to the log by name: the
// result code alone leaves a missing page, hotspot or image unseen.
uint32_t PageNamed(const char* function, const char* name)
{
    // Page number 0 stands for no page, and the callers turn it into kCfResultNoPage.
    const uint32_t page = FindPageByName(name);
    if (page == 0) EngineLog("%s: no page '%s'.", function, name);
    return page;
}

bool ImageOnPage(const char* function, const TCPage& page, std::string_view image)
{
    // The lookup gives an index, so 0 is a valid image and only a negative value means none.
    if (page.FindOrnamentByName(image) >= 0) return true;
    // The name is a view that need not end in a null, hence the explicit length in the format.
    EngineLog("%s: page '%s' has no image '%.*s'.", function, page.PageName(),
              static_cast<int>(image.size()), image.data());
    return false;
}

// The 92-byte header of a page in the page file, for a jump that must know its size first.
bool ReadTargetHeader(uint32_t page, PageHeader& header)
{
    return ReadPageHeaderOf(page, &header, "");
}

// 3
ControlFunctionResult SetHotspotState(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    // A trailing '*' asks for every hotspot whose name begins with the rest; the block keeps
    // the name without it, as the library may read it back.
    size_t length = strnlen(b->hotspot, kCfNameSize);
    // With flag2 at 1, "door*" has length 5; the '*' is overwritten, the length drops to 4 and
    // "door" is matched as a prefix. The length test keeps an empty name from being read at index
    // -1. The cut is made before the window is checked, so the block's name is shortened even when
    // the answer is kCfResultNoWindow.
    const bool prefix = b->flag2 == kPrefixMode && length > 0 && b->hotspot[length - 1] == '*';
    if (prefix) b->hotspot[--length] = '\0';
    TCPage* page = GetWindowPage(b->window);
    if (page == nullptr) return kCfResultNoWindow;
    const std::string_view name(b->hotspot, length);
    // The old state is read before the new one is set, so the library can put it back later. It is
    // given for a single name only, since a prefix can stand for several hotspots with different
    // states. If the hotspot is not found, the library's word keeps its value.
    if (!prefix && b->pointer != nullptr) {
        bool enabled = false;
        if (page->GetHotspotState(name, &enabled)) *static_cast<uint32_t*>(b->pointer) = enabled;
    }
    return page->SetHotspotState(name, b->flag1, prefix) ? kCfResultSuccess : kCfResultNoHotspot;
}

// 4
ControlFunctionResult SetTimedActionState(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    TCPage* page = GetWindowPage(b->window);
    if (page == nullptr) return kCfResultNoWindow;
    return page->SetTimedActionState(Field(b->timedAction), b->flag1) ? kCfResultSuccess
                                                                      : kCfResultNoTimedAction;
}

// 5
ControlFunctionResult GotoPage(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    // The order of the checks decides the answer when several fail: suspended actions come first,
    // then an inactive engine, an unknown page and last an unknown transition.
    if (!g_bActionsEnabled) return kCfResultActionsSuspended;
    if (!EngineActive()) return kCfResultNotActive;
    const uint32_t page = PageNamed("GotoPage", FieldCopy(b->page).text);
    if (page == 0) return kCfResultNoPage;
    // The transition is only checked: the jump itself takes none.
    if (TransitionFromName(FieldCopy(b->transition).text) < 0) return kCfResultUnknownTransition;
    const plat::Point start{b->x, b->y};
    const bool pushHistory = b->flag2 != 0;
    bool jumped = false;
    if (b->flag1 != kZoomJump) {
        // Only this plain jump takes flag3; both zoom branches leave it unused.
        jumped = DoPageJump(page, pushHistory, &start, false, b->flag3 != 0);
    } else {
        PageHeader header;
        if (!ReadTargetHeader(page, header)) return kCfResultJumpFailed;
        // One matching side is enough to make the target a panorama. The header is read from the
        // page file because the target is not the page on display. Without an installed panorama
        // jump, or for a page of another size, the zoom request becomes a plain jump from the same
        // start point.
        const bool panoramic = header.width == kPanoramaWidth || header.height == kPanoramaHeight;
        if (panoramic && g_MainWndLinks.panoramaZoomJump != nullptr) {
            jumped = g_MainWndLinks.panoramaZoomJump(page, &start, pushHistory);
        } else {
            jumped = DoPageJump(page, pushHistory, &start, false, false);
        }
    }
    return jumped ? kCfResultSuccess : kCfResultJumpFailed;
}

// 6 and 7: a popup queues the record for the main window; the main window runs it now.
ControlFunctionResult RunItemAction(intptr_t lParam, bool timed)
{
    // Serves both handlers: timed selects the name field, the lookup on the page, the log text and
    // the code for a missing item. The suspended and inactive checks come before the page is
    // looked up, as in GotoPage.
    ControlFunctionBlock* b = BlockOf(lParam);
    if (!g_bActionsEnabled) return kCfResultActionsSuspended;
    if (!EngineActive()) return kCfResultNotActive;
    TCPage* page = GetWindowPage(b->window);
    if (page == nullptr) return kCfResultNoWindow;
    ActionRecord record;
    const std::string_view name = timed ? Field(b->timedAction) : Field(b->hotspot);
    // The lookup fills a local record and the action runs from that. The page pointer is not used
    // once the action has started, which matters because an action may change the page.
    if (timed ? !page->GetTimedAction(name, record) : !page->GetHotspotAction(name, record)) {
        EngineLog("%s: page '%s' has no %s '%.*s'.", timed ? "DoTimedAction" : "DoHotspotAction",
                  page->PageName(), timed ? "timed action" : "hotspot",
                  static_cast<int>(name.size()), name.data());
        return timed ? kCfResultNoTimedAction : kCfResultNoHotspot;
    }
    bool ran = false;
    if (b->window != kMainWindowId) {
        ran = GetPopup(b->window)->DispatchAction(record);
    } else if (timed) {
        ran = DispatchMainWindowAction(&record);
    } else {
        // On the main window a hotspot's action takes this route, with zooms diverted, while a
        // timed action goes through the dispatcher above.
        ran = RunMainWindowAction(record, /*divertZoom=*/true);
    }
    return ran ? kCfResultSuccess : kCfResultActionFailed;
}

ControlFunctionResult DoHotspotAction(intptr_t lParam)
{
    return RunItemAction(lParam, false);
}

ControlFunctionResult DoTimedAction(intptr_t lParam)
{
    return RunItemAction(lParam, true);
}

// 10
ControlFunctionResult DisplayImage(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    TCPage* page = GetWindowPage(b->window);
    if (page == nullptr) return kCfResultNoWindow;
    // Checked ahead of the display call so that a missing name reaches the log; a failure of the
    // display itself gives the same result code without a log line.
    if (!ImageOnPage("DisplayImage", *page, Field(b->image))) return kCfResultImageFailed;
    // Only the pair (-1, -1) means the image's own place.
    const plat::Point at{b->x, b->y};
    // A single -1 is an ordinary coordinate: (-1, 0) places the image at x -1, and only (-1, -1)
    // passes a null point.
    const bool ownPlace = b->x == -1 && b->y == -1;
    // The slot goes out through the library's word; the page sees a word of its own.
    auto* slotOut = static_cast<uint32_t*>(b->pointer);
    // The slot goes both ways: the value the library left in its word is handed to the page, and
    // what the page leaves there is written back, also when the display fails. Without a word the
    // page gets a null pointer, and the -1 here is not used.
    int32_t slot = slotOut != nullptr ? static_cast<int32_t>(*slotOut) : -1;
    const bool shown =
        page->DisplayNamedImage(Field(b->image), ownPlace ? nullptr : &at, b->flag1 != 0, b->width,
                                slotOut != nullptr ? &slot : nullptr, b->flag2 != 0);
    if (slotOut != nullptr) *slotOut = static_cast<uint32_t>(slot);
    return shown ? kCfResultSuccess : kCfResultImageFailed;
}

// 11
ControlFunctionResult SetImageVisibility(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    TCPage* page = GetWindowPage(b->window);
    if (page == nullptr) return kCfResultNoWindow;
    // Hiding a picture the page lacks leaves the page as it should look: only a show is missed.
    if (b->flag1 == 1 && !ImageOnPage("SetImageVisibility", *page, Field(b->image)))
        return kCfResultImageFailed;
    // Any flag1 other than 1 comes here without the name check, so a hide of an unknown image is
    // not logged by this handler; its result is whatever SetImageState answers.
    return page->SetImageState(Field(b->image), b->flag1) ? kCfResultSuccess : kCfResultImageFailed;
}

// 17
ControlFunctionResult GetHotspotInfo(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    TCPage* page = GetWindowPage(b->window);
    if (page == nullptr) return kCfResultNoWindow;
    char name[kPageNameSize + 1] = {};
    // The hotspot is chosen by the number in the handle field. Only its name is wanted, so the
    // other three outputs are passed as null. The block's name field is written only after the
    // lookup succeeds.
    if (!page->GetHotspotInfo(b->handle, nullptr, nullptr, nullptr, name)) {
        return kCfResultNoHotspot;
    }
    SetField(b->hotspot, name);
    return kCfResultSuccess;
}

// 37
ControlFunctionResult GetHotspotDropZone(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    TCPage* page = MainPage();
    // Works on the main window's page whatever the block's window field says. A missing page is
    // folded into -1 and so answers kCfResultNoHotspot; index 0 is a valid hotspot.
    const int32_t hotspot = page != nullptr ? page->FindHotspot(Field(b->hotspot)) : -1;
    if (hotspot < 0) return kCfResultNoHotspot;
    uint32_t pageNumber = 0, zone = 0;
    // The page cannot be null here, as an index of 0 or more comes only from a page. The drop zone
    // is found by page number and hotspot index together, and the handle field is changed only
    // when both lookups succeed.
    if (!page->GetPageNumber(&pageNumber) ||
        !g_PublicationData.FindDropZoneById(pageNumber, static_cast<uint32_t>(hotspot), &zone)) {
        return kCfResultFailed;
    }
    b->handle = zone;
    return kCfResultSuccess;
}

// 47
ControlFunctionResult GetViewDirection(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    TCPage* page = MainPage();
    // Two different refusals: kCfResultRefused when no main page is on display,
    // kCfResultNoViewDirection when the displayed page has no direction to give.
    if (page == nullptr || !page->IsDisplayed()) return kCfResultRefused;
    uint32_t width = 0, compassOrigin = 0;
    int32_t centreX = 0;
    if (!page->GetViewDirection(&width, &compassOrigin, &centreX)) return kCfResultNoViewDirection;
    b->value = width;
    b->handle = compassOrigin;
    // The centre is signed but the field is not: -5 is stored as 4294967291, so the reader has to
    // convert it back to a signed value.
    b->index = static_cast<uint32_t>(centreX);
    return kCfResultSuccess;
}

// 58
ControlFunctionResult GetEngineWindowDC(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    plat::DcHandle dc = 0;
    int32_t width = 0, height = 0;
    if (!GetWindowSurfaceDC(b->window, &dc, &width, &height)) return kCfResultFailed;
    // The height goes into the value field, next to the width in its own field. The library hands
    // the same window and handle back through ReleaseEngineWindowDC when it has finished drawing.
    b->handle = dc;
    b->width = static_cast<uint32_t>(width);
    b->value = static_cast<uint32_t>(height);
    return kCfResultSuccess;
}

// 59
ControlFunctionResult ReleaseEngineWindowDC(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    return ReleaseWindowSurfaceDC(b->window, b->handle, b->flag1 != 0, b->flag2 != 0)
               ? kCfResultSuccess
               : kCfResultFailed;
}

// 60
ControlFunctionResult ClearWindow(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    // An inactive engine answers success without filling anything, so success does not prove that
    // the window was cleared.
    if (!EngineActive()) return kCfResultSuccess;
    // Only the low byte of the handle field is the fill value: 0x1FF fills with 0xFF.
    return FillWindowArea(b->window, static_cast<uint8_t>(b->handle)) ? kCfResultSuccess
                                                                      : kCfResultFailed;
}

// 73
ControlFunctionResult RepaintMainPage(intptr_t)
{
    TCPage* page = MainPage();
    // Without a displayed page there is nothing to repaint, and the caller still gets success.
    if (page != nullptr && page->IsDisplayed()) ClearAndRepaintScreen();
    return kCfResultSuccess;
}

// 94
ControlFunctionResult RestoreImageBackground(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    TCPage* page = GetWindowPage(b->window);
    if (page == nullptr) return kCfResultNoWindow;
    // The image is picked by the number in the index field, not by name, so there is no name check
    // or log line as in DisplayImage.
    return page->RemoveDisplayedImage(b->index, b->flag1 != 0) ? kCfResultSuccess
                                                               : kCfResultRestoreFailed;
}

// 96
ControlFunctionResult DisplayPopup(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    const uint32_t page = PageNamed("DisplayPopup", FieldCopy(b->page).text);
    if (page == 0) return kCfResultNoPage;
    return DisplayPopupPage(page, b->handle) ? kCfResultSuccess : kCfResultFailed;
}

// 97: the popup closes now, with its closed event; when the request comes from inside one of
// its own handlers, the object itself goes when that handler returns.
ControlFunctionResult ClosePopupWindow(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    // The limit is cast to signed so that the comparison stays signed. A number outside the range
    // answers kCfResultNoWindow, while one inside it with no open popup answers kCfResultNoPopup.
    // The range test has to come first, as it also keeps the later cast to unsigned from seeing a
    // negative number.
    if (b->window < 0 || b->window >= static_cast<int32_t>(kMaxPopups)) return kCfResultNoWindow;
    if (GetPopup(b->window) == nullptr) return kCfResultNoPopup;
    ClosePopup(static_cast<uint32_t>(b->window));
    return kCfResultSuccess;
}

// 105
ControlFunctionResult GetJumpTargetPageName(intptr_t lParam)
{
    SetField(BlockOf(lParam)->page, g_szDestinationPageName);
    return kCfResultSuccess;
}

// 106: the lists go to the library's own slot, called directly under the caller's flags.
ControlFunctionResult GetPageItemStates(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    TCPage* page = GetWindowPage(b->window);
    if (page == nullptr) return kCfResultNoWindow;
    // Counts and lists start empty and are filled by the page. Once GetItemStates succeeds, this
    // handler owns both lists and frees them below.
    uint32_t hotspotCount = 0, imageCount = 0;
    PageItemState* hotspots = nullptr;
    PageItemState* images = nullptr;
    if (!page->GetItemStates(&hotspotCount, &hotspots, &imageCount, &images)) {
        return kCfResultFailed;
    }
    // The library sees the lists only for the length of this call: they are freed as soon as it
    // returns, so it must copy any states it wants to keep.
    g_ControlProgram.OnPageItemStates(hotspotCount, hotspots, imageCount, images, b->window,
                                      page->PageName());
    EngineFree(hotspots);
    EngineFree(images);
    return kCfResultSuccess;
}

// 107
ControlFunctionResult SetPageItemStates(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    TCPage* page = GetWindowPage(b->window);
    if (page == nullptr) return kCfResultNoWindow;
    const auto* hotspots = static_cast<const PageItemState*>(b->pointer);
    const auto* images = static_cast<const PageItemState*>(b->auxPointer);
    // The value field counts the hotspots and the handle field the images. A count of 0 allows a
    // null list, so a caller can set one kind alone: 3 hotspots with 0 images and a null image
    // list pass, but 3 hotspots with a null hotspot list are refused before the page is touched.
    if ((b->value != 0 && hotspots == nullptr) || (b->handle != 0 && images == nullptr)) {
        return kCfResultInvalidArgument;
    }
    return page->SetItemStates(b->value, hotspots, b->handle, images) ? kCfResultSuccess
                                                                      : kCfResultFailed;
}

// 110
ControlFunctionResult BringImageToFront(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    TCPage* page = GetWindowPage(b->window);
    if (page == nullptr) return kCfResultNoWindow;
    // Separates the two failures for the maintainer: a missing name is logged here, whereas a
    // refusal by the page gives the same code with no log line.
    if (!ImageOnPage("BringImageToFront", *page, Field(b->image))) return kCfResultImageFailed;
    return page->BringImageToFront(Field(b->image)) ? kCfResultSuccess : kCfResultImageFailed;
}

}  // namespace

// The handlers have internal linkage, so this table is how the rest of the program reaches them. A
// new handler needs its own line here, or the dispatcher will not find it.
void InstallPageControlFunctions()
{
    SetControlFunctionHandler(kCfSetHotspotState, SetHotspotState);
    SetControlFunctionHandler(kCfSetTimedActionState, SetTimedActionState);
    SetControlFunctionHandler(kCfGotoPage, GotoPage);
    SetControlFunctionHandler(kCfDoHotspotAction, DoHotspotAction);
    SetControlFunctionHandler(kCfDoTimedAction, DoTimedAction);
    SetControlFunctionHandler(kCfDisplayImage, DisplayImage);
    SetControlFunctionHandler(kCfSetImageVisibility, SetImageVisibility);
    SetControlFunctionHandler(kCfGetHotspotInfo, GetHotspotInfo);
    SetControlFunctionHandler(kCfGetHotspotDropZone, GetHotspotDropZone);
    SetControlFunctionHandler(kCfGetViewDirection, GetViewDirection);
    SetControlFunctionHandler(kCfGetEngineWindowDC, GetEngineWindowDC);
    SetControlFunctionHandler(kCfReleaseEngineWindowDC, ReleaseEngineWindowDC);
    SetControlFunctionHandler(kCfClearWindow, ClearWindow);
    SetControlFunctionHandler(kCfRepaintMainPage, RepaintMainPage);
    SetControlFunctionHandler(kCfRestoreImageBackground, RestoreImageBackground);
    SetControlFunctionHandler(kCfDisplayPopup, DisplayPopup);
    SetControlFunctionHandler(kCfClosePopupWindow, ClosePopupWindow);
    SetControlFunctionHandler(kCfGetJumpTargetPageName, GetJumpTargetPageName);
    SetControlFunctionHandler(kCfGetPageItemStates, GetPageItemStates);
    SetControlFunctionHandler(kCfSetPageItemStates, SetPageItemStates);
    SetControlFunctionHandler(kCfBringImageToFront, BringImageToFront);
}
