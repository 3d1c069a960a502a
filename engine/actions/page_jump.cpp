/*
 * Replaces the main window's page in a fixed order and brings the old page back when the new one
 * cannot be displayed. JumpToPage finds the page in the file, settles the held page, sends the
 * leave event and displays the page; ShowNewFrame then puts it on the screen and SettleInput
 * clears old input and enters it. The current page number changes after a successful display, so
 * RestoreOldPage and the history can still read the old one. SuspendMainPage takes the page off
 * without a successor and resumes through the same jump.
 */
#include "engine/actions/page_jump.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_history.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/display/display_manager.h"
#include "engine/display/palette_query.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/page_table.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"

uint32_t g_dwCurrentPage = 0;
char g_szDestinationPageName[kPageNameSize + 1] = {};
uint32_t g_bHoldRequested = 0;
uint32_t g_bPageSuspended = 0;

namespace {

void SetDestinationName(const char* name)
{
    // A name that is too long is cut to kPageNameSize characters, and a null name becomes the
    // empty string.
    std::snprintf(g_szDestinationPageName, sizeof g_szDestinationPageName, "%s", name ? name : "");
}

bool MainPageSuspended()
{
    return g_bPageSuspended != 0;
}

// Step 6: page n from the page file into the main window.
bool DisplayMainPage(uint32_t n, uint32_t offset, uint32_t length, plat::Point start)
{
    plat::Surface* surface = g_pMainWnd->GetPageSurface();
    return g_pMainWnd->GetPage().Display(g_PageTable.File(), offset, length, surface, n, start);
}

// After a title screen the whole screen outside the visible area turns black once; the fill
// is shown with the page's own present, never on its own.
void ClearAfterTitle()
{
    if (!g_bTitleShown) return;
    // Cleared before the colour is looked up, so the fill is tried once even when the palette
    // yields no black.
    g_bTitleShown = 0;
    uint8_t black = 0;
    if (FindPaletteColour(0, 0, 0, &black)) ColourFillSurface(GetBackBuffer(), nullptr, black);
}

// Steps 7 to 9: the new page's frame on the screen.
void ShowNewFrame(bool noPresent)
{
    // The fill comes first so that it cannot cover the new frame, and the objects are drawn on the
    // page surface before the frame is composed.
    ClearAfterTitle();
    g_GameObjects.DrawOnPage(g_pMainWnd->GetPageSurface(), 1, kNoDropZone);
    g_pMainWnd->ComposeFrame(nullptr);
    if (!noPresent) PresentFrame(true);
}

// Steps 11 to 13: nothing meant for the old page reaches the new one.
void SettleInput(bool noEnterEvent)
{
    if (g_bPanningMode) {
        plat::Point centre = g_pMainWnd->GetVisibleAreaCentre();
        plat::SetCursorPos(centre.x, centre.y);
    }
    // The cursor is moved before the flush, so old input cannot follow it to the new page. The
    // mouse move is posted after the flush, which would otherwise remove it; it lets the new page
    // react to where the cursor already is.
    FlushKeyboardMessages();
    FlushMouseMessages();
    PostMouseMoveMessage();
    if (!noEnterEvent) SendPageEnterEvents();
}

// The mend for a page that fails to display after the leave event: the old page comes back
// and is entered again, so the library does not wait for an enter event that never comes.
bool RestoreOldPage(plat::Point oldScroll, bool noPresent)
{
    uint32_t offset = 0, length = 0;
    // Page 0 means that no page has been shown yet, so there is nothing to return to.
    if (g_dwCurrentPage == 0 || !GetPageLocation(g_dwCurrentPage, &offset, &length)) return false;
    EngineLog("'DoPageJump' : showing page %lu again.",
              static_cast<unsigned long>(g_dwCurrentPage));
    if (!DisplayMainPage(g_dwCurrentPage, offset, length, oldScroll)) return false;
    ShowNewFrame(noPresent);
    // The enter events are sent here even if the failed jump asked for none, because its caller
    // sends them itself after a successful jump only.
    SettleInput(false);
    return true;
}

std::vector<std::string> s_PagesNotShown;

void NoteNotShown(uint32_t page, const char* name)
{
    // A page without a name in the table is listed by number, for example "number 12".
    const std::string named = name != nullptr ? name : "number " + std::to_string(page);
    if (std::find(s_PagesNotShown.begin(), s_PagesNotShown.end(), named) == s_PagesNotShown.end())
        s_PagesNotShown.push_back(named);
}

}  // namespace

const std::vector<std::string>& PagesNotShown()
{
    return s_PagesNotShown;
}

bool PageNameKeepsHeldPage(const char* name)
{
    // The letter is compared in upper case, so "fence" and "FENCE" are treated alike. A null or
    // empty name does not keep the held page.
    char first = name != nullptr ? plat::AsciiToUpper(name[0]) : '\0';
    return first == 'F' || first == 'A' || first == 'N' || first == 'U';
}

void SendPageEnterEvents()
{
    g_ControlProgram.OnEnterPage(g_pMainWnd != nullptr ? g_pMainWnd->GetPage().PageName() : "");
    OnEnterPageAviMovies();
}

PageJumpResult JumpToPage(uint32_t page, bool pushHistory, const plat::Point* start,
                          bool noEnterEvent, bool noPresent)
{
    const char* name = GetPageTableName(page);
    plat::Point position = start != nullptr ? *start : plat::Point{0, 0};
    uint32_t offset = 0, length = 0;
    // An unknown page fails before anything has changed: no leave event is sent and the held page
    // is untouched.
    if (!GetPageLocation(page, &offset, &length)) {
        ReportEngineFailure(7, "Failed to get offset and length of the data for page %lu.",
                            static_cast<unsigned long>(page));
        NoteNotShown(page, name);
        return PageJumpResult::kFailed;
    }
    if (g_pMainWnd == nullptr) return PageJumpResult::kFailed;

    EndObjectsBarDeadline();
    // The request serves one jump and is cleared at once. Holding or releasing has to happen here,
    // while the old page is still in the main window.
    if (g_bHoldRequested) {
        g_bHoldRequested = 0;
        if (g_ActionServices.holdCurrentPage != nullptr) g_ActionServices.holdCurrentPage();
    } else if (!PageNameKeepsHeldPage(name) && g_ActionServices.releaseHeldPage != nullptr) {
        g_ActionServices.releaseHeldPage();
    }

    TCPage& mainPage = g_pMainWnd->GetPage();
    // Remembers whether a leave event goes out. Only then does a failed display have an old page
    // to bring back.
    bool left = mainPage.IsDisplayed();
    plat::Point oldScroll;
    // Read before the new page is displayed, so that a restored page can return to the same
    // position.
    g_pMainWnd->GetScrollPosition(&oldScroll.x, &oldScroll.y);
    if (left) {
        SetDestinationName(name);
        g_ControlProgram.OnLeavePage();
    }

    if (!DisplayMainPage(page, offset, length, position)) {
        NoteNotShown(page, name);
        if (left && RestoreOldPage(oldScroll, noPresent)) return PageJumpResult::kRestored;
        return PageJumpResult::kFailed;
    }
    ShowNewFrame(noPresent);
    // g_dwCurrentPage still names the page being left: a jump from 5 to 9 pushes 5 and then makes
    // 9 current. The first page of a run pushes nothing.
    if (pushHistory && g_dwCurrentPage != 0) g_PageHistory.Push(g_dwCurrentPage);
    g_dwCurrentPage = page;
    // Comes after the update above, so that code run by the enter events already sees the new page
    // number.
    SettleInput(noEnterEvent);
    return PageJumpResult::kShown;
}

bool DoPageJump(uint32_t page, bool pushHistory, const plat::Point* start, bool noEnterEvent,
                bool noPresent)
{
    return JumpToPage(page, pushHistory, start, noEnterEvent, noPresent) == PageJumpResult::kShown;
}

// Both directions return true when the state is already the wanted one. Suspending keeps
// g_dwCurrentPage, which tells resuming what page to show.
bool SuspendMainPage(bool suspend)
{
    if (suspend) {
        if (g_bPageSuspended) return true;
        g_EngineModes.pageSuspended = &MainPageSuspended;
        g_bPageSuspended = 1;
        if (g_pMainWnd == nullptr) return true;
        g_pMainWnd->ReleasePageSurface();
        if (g_pMainWnd->GetPage().IsDisplayed()) {
            SetDestinationName("");
            g_ControlProgram.OnLeavePage();
        }
        // Unloading waits until the leave event has been sent, so its handlers still find the page
        // loaded.
        g_pMainWnd->GetPage().Unload();
        return true;
    }
    if (!g_bPageSuspended) return true;
    // Cleared before the jump, so that code asking MainPageSuspended during it sees the page as
    // active again.
    g_bPageSuspended = 0;
    if (g_pMainWnd == nullptr) return false;
    plat::Point scroll;
    g_pMainWnd->GetScrollPosition(&scroll.x, &scroll.y);
    // The page returns to itself, so it is not pushed on the history.
    bool shown = DoPageJump(g_dwCurrentPage, false, &scroll, false, false);
    if (!shown) PostMainWindowClose();
    return shown;
}

// The page history is separate and keeps its entries.
void ResetPageJumpState()
{
    s_PagesNotShown.clear();
    g_dwCurrentPage = 0;
    g_szDestinationPageName[0] = '\0';
    g_bHoldRequested = 0;
    g_bPageSuspended = 0;
}
