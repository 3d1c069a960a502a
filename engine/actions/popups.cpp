/*
 * Keeps a fixed table of open popup windows and a small array of actions waiting to run. Showing a
 * page takes the first empty slot, reads and checks the page's header, creates the window, enters
 * it in the table, then draws it and tells the control program. Closing goes through the window's
 * own Destroy, and the slot is emptied by a call back into ForgetPopupSlot. Deferred actions wait
 * in their array while a posted message carries the entry's index to the main window, so the
 * record is looked up again when the message arrives.
 */
#include "engine/actions/popups.h"

#include <algorithm>
#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/actions/popup_wnd.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_ui.h"
#include "engine/base/file_range.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/pages/page_table.h"
#include "platform/base/reader.h"
#include "platform/ui/queue.h"

DeferredAction g_aActionToDispatchOnMessage[kDeferredActionSlots];

namespace {

// A null entry is a free slot. A popup is entered after its Create succeeded, and the index is the
// slot number handed to that Create.
TCPopupWnd* s_apPopups[kMaxPopups] = {};

void DeletePopup(uint32_t slot)
{
    TCPopupWnd* popup = s_apPopups[slot];
    if (popup != nullptr) popup->Destroy();  // its close empties the slot
}

// The popup page's header from the page file, checked as the popup needs it.
bool ReadPopupHeader(uint32_t page, uint32_t* offset, uint32_t* length, PageHeader& header)
{
    if (!GetPageLocation(page, offset, length)) {
        ReportEngineFailure(7,
                            "'DisplayPopupPage' : Failed to get offset and length of the data for "
                            "page %lu.",
                            static_cast<unsigned long>(page));
        return false;
    }
    std::vector<uint8_t> bytes;
    // The length is tested first, so a page too short to hold a header is refused without touching
    // the file.
    if (*length < kPageHeaderSize ||
        !ReadFileRange(g_PageTable.File(), *offset, kPageHeaderSize, bytes)) {
        ReportEngineFailure(2,
                            "'DisplayPopupPage' : Failed to read in %d bytes of page %lu's data.",
                            static_cast<int>(kPageHeaderSize), static_cast<unsigned long>(page));
        return false;
    }
    plat::ByteReader reader(bytes.data(), bytes.size());
    ReadPageHeader(reader, header);
    if (header.width == 0 || header.height == 0) {
        ReportEngineFailure(7,
                            "'DisplayPopupPage' : Width and/or height of popup page %lu specified "
                            "as zero.",
                            static_cast<unsigned long>(page));
        return false;
    }
    if ((header.flags & kPagePopup) == 0) {
        ReportEngineFailure(7, "'DisplayPopupPage' : Page %lu is _not_ a popup page.",
                            static_cast<unsigned long>(page));
        return false;
    }
    return true;
}

}  // namespace

// Centres the popup along one side of the area and puts it flush against that side. With an area
// of 100,100 to 500,400 and a 200 x 100 popup, specifier 4 gives left = 100 + (400 - 200) / 2 =
// 200 and top = 100 - 100 = 0, so the result is 200,0 to 400,100. `out` is left untouched when the
// specifier is refused.
bool PlacePopupRect(uint32_t specifier, const plat::Rect& v, uint32_t width, uint32_t height,
                    plat::Rect* out)
{
    const int64_t w = width, h = height;
    int64_t left = 0, top = 0;
    switch (specifier) {
        case 4:
            // A popup wider than the area sticks out on both sides: width 500 against 400 gives
            // -50, half the excess.
            left = v.left + (int64_t{v.right} - v.left - w) / 2;
            top = int64_t{v.top} - h;
            break;
        case 5:
            left = v.left + (int64_t{v.right} - v.left - w) / 2;
            top = v.bottom;
            break;
        case 6:
            left = int64_t{v.left} - w;
            top = v.top + (int64_t{v.bottom} - v.top - h) / 2;
            break;
        case 7:
            left = v.right;
            top = v.top + (int64_t{v.bottom} - v.top - h) / 2;
            break;
        default:
            return false;
    }
    // Anything this far out is off the screen; clamping keeps the rectangle representable.
    auto clamp = [](int64_t x) {
        // Each edge is clamped separately, so an extreme width or height comes out smaller than
        // asked for.
        return static_cast<int32_t>(std::clamp<int64_t>(x, -1000000000, 1000000000));
    };
    *out = plat::Rect{clamp(left), clamp(top), clamp(left + w), clamp(top + h)};
    return true;
}

bool PopupRectFitsScreen(const plat::Rect& r)
{
    // Right and bottom are exclusive edges, so a popup ending exactly at the screen size still
    // fits.
    return r.left >= 0 && r.top >= 0 && r.right <= kScreenWidth && r.bottom <= kScreenHeight;
}

bool DisplayPopupPage(uint32_t pageNumber, uint32_t positionSpecifier)
{
    // A page already on show keeps its place; the new specifier is ignored.
    if (FindPopupShowingPage(pageNumber) != nullptr) return true;
    uint32_t slot = 0;
    while (slot < kMaxPopups && s_apPopups[slot] != nullptr) ++slot;
    if (slot == kMaxPopups) {
        ReportEngineFailure(7,
                            "'DisplayPopupPage' : Cannot display more than %d popup windows at the "
                            "same time.",
                            static_cast<int>(kMaxPopups));
        return false;
    }
    uint32_t offset = 0, length = 0;
    PageHeader header;
    if (!ReadPopupHeader(pageNumber, &offset, &length, header)) return false;

    auto* popup = new TCPopupWnd;
    if (!popup->Create(pageNumber, g_PageTable.File(), offset, length, header.width, header.height,
                       header.flags, slot, positionSpecifier)) {
        // The slot was never filled on this path, so the table needs no repair.
        popup->Destroy();
        return false;
    }
    // Entered before the control program is told, so that a lookup by slot or page from there
    // finds the popup.
    s_apPopups[slot] = popup;
    popup->Blit();
    PresentFrame(true);
    g_ControlProgram.OnPopupOpened(popup->PageName(), slot);
    UpdateCursorClip();
    return true;
}

void ClosePopup(uint32_t slot)
{
    if (slot < kMaxPopups) DeletePopup(slot);
}

void CloseAllPopups()
{
    for (uint32_t slot = 0; slot < kMaxPopups; ++slot) DeletePopup(slot);
}

void CloseNonPersistentPopups(uint32_t* count)
{
    uint32_t closed = 0;
    for (uint32_t slot = 0; slot < kMaxPopups; ++slot) {
        if (s_apPopups[slot] == nullptr || (s_apPopups[slot]->Flags() & kPagePersistentPopup) != 0)
            continue;
        DeletePopup(slot);
        ++closed;
    }
    // Written even when nothing was closed, so the caller gets 0 rather than an old value.
    if (count != nullptr) *count = closed;
}

TCPopupWnd* GetPopup(int32_t slot)
{
    // The slot is signed because an action's source window may be negative, meaning no popup; such
    // a value yields null here.
    return slot >= 0 && slot < static_cast<int32_t>(kMaxPopups) ? s_apPopups[slot] : nullptr;
}

void ForgetPopupSlot(uint32_t slot, const TCPopupWnd* popup)
{
    // The pointer comparison keeps a late call from an old popup from emptying a slot that a newer
    // one has taken.
    if (slot < kMaxPopups && s_apPopups[slot] == popup) s_apPopups[slot] = nullptr;
}

TCPopupWnd* FindPopupShowingPage(uint32_t pageNumber)
{
    // Page numbers start at 1, so the page count itself is still a valid number.
    if (pageNumber == 0 || pageNumber > g_PageTable.Count()) return nullptr;
    for (TCPopupWnd* popup : s_apPopups)
        if (popup != nullptr && popup->PageNumber() == pageNumber) return popup;
    return nullptr;
}

void PollPopupTimedActions()
{
    for (TCPopupWnd* popup : s_apPopups) {
        // Stops at the first popup that reports an action; later slots wait for the next poll.
        if (popup != nullptr && popup->RunDueTimedAction()) return;
    }
}

void ShiftPopupTimedActions(uint32_t delta)
{
    for (TCPopupWnd* popup : s_apPopups)
        if (popup != nullptr) popup->GetPage().ShiftTimedActions(delta);
}

bool GetPopupWindowRect(int32_t slot, plat::Rect* out, uint32_t* hotspotCount)
{
    TCPopupWnd* popup = GetPopup(slot);
    if (popup == nullptr) return false;
    if (out != nullptr) popup->GetRect(out);
    if (hotspotCount != nullptr) *hotspotCount = popup->GetPage().GetHotspotCount();
    return true;
}

plat::Surface* GetPopupPageSurface(int32_t slot, int32_t* width, int32_t* height)
{
    TCPopupWnd* popup = GetPopup(slot);
    plat::Surface* surface = popup != nullptr ? popup->GetSurface() : nullptr;
    // Without a popup or surface, width and height keep the caller's values.
    if (surface != nullptr) {
        if (width != nullptr) *width = surface->Width();
        if (height != nullptr) *height = surface->Height();
    }
    return surface;
}

void BlitAllPopups()
{
    for (TCPopupWnd* popup : s_apPopups)
        if (popup != nullptr) popup->Blit();
}

// Takes the lowest free entry, but actions run in the order of their messages, not of their slots.
// If entries 0 and 1 are taken and 0 has run, the next action reuses 0 and still comes after 1.
bool QueueDeferredAction(const ActionRecord& record, uint32_t sourcePage)
{
    for (uint32_t slot = 0; slot < kDeferredActionSlots; ++slot) {
        DeferredAction& entry = g_aActionToDispatchOnMessage[slot];
        if (entry.inUse) continue;
        entry.inUse = 1;
        entry.record = record;
        entry.sourcePage = sourcePage;
        if (plat::PostMessage(g_hMainWindow, WM_APP_DEFERRED_ACTION, slot, 0)) return true;
        entry.inUse = 0;  // nobody would ever run it
        return false;
    }
    ReportEngineFailure(7,
                        "'TCPopupWnd::DispatchAction' : failed to find a free slot in the "
                        "'g_aActionToDispatchOnMessage' array.");
    return false;
}

void RunDeferredAction(uintptr_t slot)
{
    // An entry already emptied makes its message harmless.
    if (slot >= kDeferredActionSlots || !g_aActionToDispatchOnMessage[slot].inUse) return;
    // Copied and freed before dispatching, so the action may itself queue another into this entry
    // without overwriting the record being run.
    DeferredAction entry = g_aActionToDispatchOnMessage[slot];
    g_aActionToDispatchOnMessage[slot].inUse = 0;
    int32_t source = entry.record.sourceWindow;
    // A negative source has no popup to check and is dispatched directly.
    if (source >= 0) {
        TCPopupWnd* popup = GetPopup(source);
        // The slot number alone does not identify the popup. An action queued from page 40 in slot
        // 2 is dropped if slot 2 shows page 55 by now.
        if (popup == nullptr || popup->PageNumber() != entry.sourcePage) {
            EngineLog(
                "'TCMainWnd::OnDeferredAction' : popup %ld no longer shows page %lu; its queued "
                "action is dropped.",
                static_cast<long>(source), static_cast<unsigned long>(entry.sourcePage));
            return;
        }
    }
    Dispatcher(entry.record);
}

void ClearDeferredActions()
{
    // Messages already posted are not withdrawn; RunDeferredAction ignores one whose entry is
    // empty.
    for (DeferredAction& entry : g_aActionToDispatchOnMessage) entry = DeferredAction{};
}
