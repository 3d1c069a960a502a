// The one way to change the main window's page, and taking the main page off while the
// console covers the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/pages/page_records.h"
#include "platform/gfx/host_input.h"

// The current main page (1-based; 0 before the first page).
extern uint32_t g_dwCurrentPage;
// Name of the page being jumped to, set before the leave-page event; empty when the main page
// is left for the console.
extern char g_szDestinationPageName[kPageNameSize + 1];
// Set by the zoom-in jump: the next jump keeps the current page as the held page.
extern uint32_t g_bHoldRequested;
// The main page is taken off for the console.
extern uint32_t g_bPageSuspended;

enum class PageJumpResult {
    kShown,     // the new page is shown
    kRestored,  // it could not be shown; the old page is shown again and entered anew
    kFailed,    // no page is shown (or the page number is unknown): the jump failed
};

// Shows page n in the main window: leave event, held page, display, compose, present,
// history, input flush, enter event. `start` is the page point for the visible area's
// top-left (null: (0, 0)). When the new page cannot be displayed after the leave event, the
// old page is displayed again so the library is not left without an entered page.
PageJumpResult JumpToPage(uint32_t page, bool pushHistory, const plat::Point* start,
                          bool noEnterEvent, bool noPresent);
// The same, true only when the new page is shown.
bool DoPageJump(uint32_t page, bool pushHistory, const plat::Point* start, bool noEnterEvent,
                bool noPresent);

// The enter-page event of the current main page and the movies' page-entered notice (the
// last step of a jump; verb 16 sends it after its pan).
void SendPageEnterEvents();

// Suspend: the main page's surface is released, the leave-page event sent and the page
// unloaded; true. Resume: the current page is jumped to again at the main window's scroll
// position; its result (a failure closes the engine). Repeats of either do nothing.
bool SuspendMainPage(bool suspend);

// Whether a page of this name lets a held page stay (names beginning F, A, N or U).
bool PageNameKeepsHeldPage(const char* name);

// The pages the main window could not show in this run, each named once, in the order first
// met: the engine says them at exit, since a page it cannot show leaves only a log line.
const std::vector<std::string>& PagesNotShown();

// Back to the start state (a run, tests).
void ResetPageJumpState();
