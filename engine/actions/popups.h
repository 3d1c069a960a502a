// The twenty popup slots and what works on all of them: showing a popup page, closing,
// finding, the popups' timed actions, and the deferred-action queue by which popups hand
// their actions to the main window (WM_APP+1).
#pragma once

#include <cstdint>

#include "engine/pages/page_action_record.h"
#include "platform/gfx/rect.h"
#include "platform/gfx/surface.h"

class TCPopupWnd;

inline constexpr uint32_t kMaxPopups = 20;
inline constexpr uint32_t kDeferredActionSlots = 5;
inline constexpr uint32_t WM_APP_DEFERRED_ACTION = 0x8001;  // WM_APP + 1, wParam: the slot

// One entry of the deferred-action queue. The page number is the page the source popup
// showed when the record was queued: a record whose popup has since closed or shows another
// page is dropped instead of run against the wrong page.
struct DeferredAction {
    uint32_t inUse = 0;
    ActionRecord record;
    uint32_t sourcePage = 0;
};
extern DeferredAction g_aActionToDispatchOnMessage[kDeferredActionSlots];

// Fills a free entry and posts WM_APP+1 with its number to the main window. False when the
// queue is full (reported with error class 7) or the message cannot be posted (the entry is
// freed again).
bool QueueDeferredAction(const ActionRecord& record, uint32_t sourcePage);
// The main window's WM_APP+1: runs the entry through the Dispatcher and frees it; nothing for
// a slot of 5 or more, an empty entry, or a popup record whose popup no longer shows its page.
void RunDeferredAction(uintptr_t slot);
// Empties the queue (start of a run, tests).
void ClearDeferredActions();

// Where a popup of width x height goes beside the visible area for specifier 4 (above),
// 5 (below), 6 (left of) or 7 (right of); halves truncated toward zero, 64-bit arithmetic.
// False for any other specifier. `out` may lie off the screen: see PopupRectFitsScreen.
bool PlacePopupRect(uint32_t specifier, const plat::Rect& visibleArea, uint32_t width,
                    uint32_t height, plat::Rect* out);
bool PopupRectFitsScreen(const plat::Rect& rect);

// Action verb 9 and control function 96: shows page n in the first empty slot, placed by the
// specifier. TRUE also when a popup already shows page n.
bool DisplayPopupPage(uint32_t pageNumber, uint32_t positionSpecifier);
// Closes and deletes one popup, every popup, or those without the persistent flag (counted
// into *count when given); a popup whose own handler is running is deleted when that handler
// returns. None of them repaints the screen.
void ClosePopup(uint32_t slot);
void CloseAllPopups();
void CloseNonPersistentPopups(uint32_t* count);
// The popup in a slot, or null; the first popup showing page n (none for 0 or a number above
// the page count).
TCPopupWnd* GetPopup(int32_t slot);
// A closing popup leaves its slot (only when the slot still holds it).
void ForgetPopupSlot(uint32_t slot, const TCPopupWnd* popup);
TCPopupWnd* FindPopupShowingPage(uint32_t pageNumber);

// From the main window's timer: queues the first due timed action of the popups, in slot order.
void PollPopupTimedActions();
// Adds delta milliseconds to the due times of every popup's timed actions.
void ShiftPopupTimedActions(uint32_t delta);

// Screen services for the popups: their rectangles (with the hotspot count), page surfaces,
// and copying every open popup into the back buffer in slot order.
bool GetPopupWindowRect(int32_t slot, plat::Rect* out, uint32_t* hotspotCount);
plat::Surface* GetPopupPageSurface(int32_t slot, int32_t* width, int32_t* height);
void BlitAllPopups();
