// The action dispatcher, the page history, the main window's page jump and the popups, run
// on the headless host against a page file from the publication writer and the probe library.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_history.h"
#include "engine/actions/page_jump.h"
#include "engine/actions/popup_wnd.h"
#include "engine/actions/popups.h"
#include "engine/base/engine_globals.h"
#include "engine/base/engine_settings.h"
#include "engine/base/info_file.h"
#include "engine/display/cursors.h"
#include "engine/display/palettes.h"
#include "engine/link/control_program.h"
#include "engine/media/wave_sounds.h"
#include "engine/pages/page_table.h"
#include "engine/window/main_wnd.h"
#include "platform/base/tick.h"
#include "platform/ui/queue.h"
#include "tests/support/display_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"
#include "tests/support/wave_kit.h"
#include "tools/pubwriter/bmp_writer.h"
#include "tools/pubwriter/page_writer.h"

namespace {

using vivtest::Action;
using vivtest::Hotspot;
using vivtest::PopupPage;

// Slot numbers the probe library puts on its recorded events. The same numbers index its answers
// array, so Start uses two of them to set what the library returns.
constexpr uint32_t kSlotEnterPage = 2;
constexpr uint32_t kSlotLeavePage = 3;
constexpr uint32_t kSlotHotspot = 5;
constexpr uint32_t kSlotTimedAction = 6;
constexpr uint32_t kSlotPopupOpened = 9;
constexpr uint32_t kSlotPopupClosed = 10;

TEST(PageHistoryTest, KeepsTheNewest64AndPopsThemInReverse)
{
    TCPageHistory history;
    // An empty history refuses the pop. Null can be passed here because no page number would be
    // delivered.
    EXPECT_FALSE(history.Pop(nullptr));
    // 65 pushes are one more than the history holds, so page 1 is dropped and the pops run from 65
    // down to 2.
    for (uint32_t page = 1; page <= 65; ++page) history.Push(page);
    EXPECT_EQ(history.Count(), 64u);
    for (uint32_t expected = 65; expected >= 2; --expected) {
        uint32_t page = 0;
        ASSERT_TRUE(history.Pop(&page));
        EXPECT_EQ(page, expected);
    }
    EXPECT_FALSE(history.Pop(nullptr));  // page 1 was dropped as the oldest
}

TEST(PopupPlacementTest, PlacesBySpecifierAndChecksTheScreen)
{
    // Two visible areas on a 640 by 480 screen. The first fills the width from the top, which
    // leaves 112 rows below it; the second is 440 by 368 with margins of 100 at the sides and 56
    // above and below.
    const plat::Rect book{0, 0, 640, 368};
    const plat::Rect centred{100, 56, 540, 424};
    // Specifier 4 places above, 5 below, 6 left and 7 right of the visible area, touching its edge
    // and centred along it. Most rows sit on a limit: below the first area a height of 100 ends at
    // 468 and fits, while 113 ends at 481, one row past the screen.
    struct Case {
        uint32_t specifier;
        plat::Rect visible;
        uint32_t width, height;
        plat::Rect expected;
        bool fits;
    } cases[] = {
        {5, book, 640, 100, {0, 368, 640, 468}, true},
        {5, book, 640, 113, {0, 368, 640, 481}, false},
        {6, book, 10, 10, {-10, 179, 0, 189}, false},
        {4, centred, 201, 56, {219, 0, 420, 56}, true},  // (440 - 201) / 2 = 119
        {4, centred, 100, 57, {270, -1, 370, 56}, false},
        {6, centred, 100, 31, {0, 224, 100, 255}, true},  // (368 - 31) / 2 = 168
        {7, centred, 100, 368, {540, 56, 640, 424}, true},
        {7, centred, 101, 368, {540, 56, 641, 424}, false},
        {4, centred, 0xFFFFFFFF, 1, {}, false},
    };
    for (const Case& c : cases) {
        plat::Rect r;
        ASSERT_TRUE(PlacePopupRect(c.specifier, c.visible, c.width, c.height, &r)) << c.specifier;
        // An expected right edge of 0 skips the comparison of rectangles, so such a row checks the
        // fit alone. The row with width 0xFFFFFFFF relies on this: placing still succeeds, and the
        // screen check has to refuse the result.
        if (c.expected.right != 0) {
            EXPECT_EQ(r, c.expected) << c.specifier << " " << c.width;
        }
        EXPECT_EQ(PopupRectFitsScreen(r), c.fits) << c.specifier << " " << c.width;
    }
    plat::Rect r;
    // Placing itself fails for specifiers outside 4 to 7. Specifier 2 is covered through
    // DisplayPopupPage in PopupRefusalsLeaveTheSlotEmpty.
    for (uint32_t specifier : {0u, 1u, 3u, 8u})
        EXPECT_FALSE(PlacePopupRect(specifier, book, 1, 1, &r));
}

// Builds a page of exactly the book size that SetUp configures, so it fills the view with nothing
// left to pan. The page flags keep their default, which the main window accepts.
pubwriter::Page MainPage(const std::string& name, std::vector<pubwriter::Hotspot> hotspots = {})
{
    pubwriter::Page page;
    page.name = name;
    page.width = 640;
    page.height = 368;
    page.hotspots = std::move(hotspots);
    return page;
}

// Builds a record as if it came from the given window: kMainWindowId, or a popup's slot number.
// Parameters past the eighth are dropped, and those not given keep the record's initial values.
ActionRecord Record(int32_t source, uint32_t verb, std::vector<uint32_t> params = {})
{
    ActionRecord record;
    record.sourceWindow = source;
    record.action.verb = verb;
    for (size_t i = 0; i < params.size() && i < 8; ++i) record.action.p[i] = params[i];
    return record;
}

// One call of the pan service. enteredBefore tells whether an enter event had already been
// recorded when the pan ran, which is how a test proves the order of the two.
struct PanCall {
    int32_t dx, dy, stepX, stepY;
    bool enteredBefore;
};
// The service hooks installed by the tests are lambdas without captures, so whatever they write or
// read has to live at file scope. SetUp clears the counters and the pan list, and Start sets
// s_probe.
std::vector<PanCall> s_pans;
ProbeState* s_probe = nullptr;
int s_holds = 0;
int s_releases = 0;

// The engine keeps its state in globals, so the fixture resets them both before and after a test.
// A test calls Start with its pages and then drives the engine by records, clicks or direct calls.
// It checks the result through the probe's events, the log, the message queue and the pixels.
class DispatcherTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        g_dwBookWidth = 640;
        g_dwBookHeight = 368;
        // The view covers screen rows 56 to 423, since 56 + 368 = 424. A screen y is therefore a
        // page y plus 56, and popups placed above or below meet the view at 56 and 424.
        g_PubInfo.linesFromTop = 56;
        g_PubInfo.buildMode = 1;  // Release: images inside the page file
        // Dispatcher fails for any record while either of these flags is 0, even for the verb that
        // does nothing, so both must be on before a test begins.
        g_bAppActive = 1;
        g_bActionsEnabled = 1;
        g_PageHistory.Clear();
        ResetPageJumpState();
        ClearDeferredActions();
        g_ActionServices = TCActionServices{};
        g_EngineModes = TCEngineModes{};
        s_holds = s_releases = 0;
        s_pans.clear();
    }

    void TearDown() override
    {
        // Order matters here. Popups and the main window go while the page table is still open,
        // and the probe is reset before the control program, because the probe pointer came from
        // that library and must not be used once it is unloaded.
        CloseAllPopups();
        main.reset();
        g_PageTable.Free();
        if (probe) probe->Reset();
        g_ControlProgram.Reset();
        g_PubInfo.szControlProgram[0] = '\0';
        g_PubInfo.buildMode = 0;
        g_MainWndLinks = TCMainWndLinks{};
        g_ActionServices = TCActionServices{};
        g_EngineModes = TCEngineModes{};
        ClearDeferredActions();
        ResetPageJumpState();
        DisplayFixture::TearDown();
    }

    // The page file, the main window, the links and the probe library; then the first page.
    void Start(const std::vector<pubwriter::Page>& pages, uint32_t firstPage = 1)
    {
        ASSERT_TRUE(pubwriter::WritePageFile(HostPath("D", "VIVDATA/PAGES.DAT"), pages));
        ASSERT_TRUE(g_PageTable.Open(kPagesFileName));
        main = std::make_unique<TCMainWnd>();
        ASSERT_TRUE(main->CreateFullScreen("VivarnTest", "VivarnTest"));
        InstallActionLinks();
        std::snprintf(g_PubInfo.szControlProgram, sizeof g_PubInfo.szControlProgram,
                      "PROBEGAME.DLL");
        ASSERT_EQ(g_ControlProgram.Load(), 1u);
        auto getState =
            g_ControlProgram.Library().FindFunction<ProbeGetStateFn>(kProbeGetStateExport);
        ASSERT_NE(getState, nullptr);
        probe = getState();
        // The probe's state belongs to the library, so events or answers from an earlier use are
        // wiped before the control program starts.
        probe->Reset();
        s_probe = probe;
        g_ControlProgram.Start();
        // Nonzero answers for the hotspot and timed-action slots are in place before the first
        // page is shown. The tests that click a hotspot or wait for a timed action expect that
        // action to go ahead.
        probe->answers[kSlotHotspot] = 1;
        probe->answers[kSlotTimedAction] = 1;
        // Page numbers start at 1 and follow the order of the vector. The jump records no history,
        // so a test begins with an empty one; passing 0 starts with no page shown.
        if (firstPage != 0) {
            ASSERT_TRUE(DoPageJump(firstPage, false, nullptr, false, false));
        }
        // Drops the enter event of the first page and the log of the startup, so a test sees only
        // what it causes itself.
        probe->events.clear();
        ClearLog();
    }

    // Slots of the events since the last call, with the page names of enter events.
    std::vector<std::string> TakeEvents()
    {
        std::vector<std::string> seen;
        // Reading empties the list, so a second call reports only newer events. Events of other
        // slots, such as hotspot and timed actions, are thrown away too and do not appear in an
        // expected list.
        for (const ProbeEvent& e : probe->events) {
            if (e.slot == kSlotEnterPage)
                seen.push_back("enter " + e.text);
            else if (e.slot == kSlotLeavePage)
                seen.push_back("leave");
            else if (e.slot == kSlotPopupOpened)
                seen.push_back("opened " + e.text);
            else if (e.slot == kSlotPopupClosed)
                seen.push_back("closed");
        }
        probe->events.clear();
        return seen;
    }

    // Delivers every posted message to its window.
    void Pump()
    {
        plat::Msg msg;
        // A handler may post further messages while this runs, and those are delivered as well.
        // The limit of 100 ends the loop if messages keep producing new ones.
        for (int guard = 0; guard < 100 && plat::PendingMessageCount() > 0; ++guard) {
            if (!plat::PeekMessage(&msg, {}, plat::PeekMode::Remove)) break;
            plat::DispatchMessage(msg);
        }
    }

    bool ClosePosted()
    {
        plat::Msg msg;
        // The filter admits WM_CLOSE alone and the message stays in the queue, so asking does not
        // change what a later Pump or a second call finds.
        return plat::PeekMessage(&msg, {0, plat::WM_CLOSE, plat::WM_CLOSE}, plat::PeekMode::Keep);
    }

    void Click(int32_t x, int32_t y)
    {
        // Sends the messages directly, so the handlers have run by the time Click returns.
        // Coordinates are those of the full-screen window, not of the page.
        intptr_t point = plat::MakePointParam(x, y);
        plat::SendMessage(main->Handle(), plat::WM_MOUSEMOVE, 0, point);
        plat::SendMessage(main->Handle(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, point);
        plat::SendMessage(main->Handle(), plat::WM_LBUTTONUP, 0, point);
    }

    uint32_t ShownPage()
    {
        // Asks the window itself, not g_dwCurrentPage, so a test can notice when the two disagree.
        // The result is 0 when no page is displayed or the page has no number.
        uint32_t n = 0;
        return main->GetPage().IsDisplayed() && main->GetPage().GetPageNumber(&n) ? n : 0;
    }

    // Square cursor images of index 1, then two book-sized pages of one colour each: Hall (10)
    // and Kitchen (20).
    void WriteCursorsAndStart(uint32_t side)
    {
        for (const char* file : g_apszCursorFiles) {
            pubwriter::Bmp8 bmp;
            bmp.width = bmp.height = side;
            bmp.pixels.assign(size_t{side} * side, 1);
            std::string name = file;
            // Host paths use a forward slash. Each name in the table must contain a backslash,
            // because replace throws when find returns npos; just the first one is converted.
            name.replace(name.find('\\'), 1, "/");
            ASSERT_TRUE(pubwriter::WriteBmp8(HostPath("D", "VIVDATA/" + name), bmp));
        }
        ASSERT_TRUE(LoadCursorImages());
        ASSERT_TRUE(CreateCursorSurfaces());
        // PopupPage is borrowed here to get a page of one solid colour. Setting its flags to 0
        // makes it a page the main window accepts. The two colours then tell which page a pixel
        // belongs to.
        pubwriter::Page hall = PopupPage("Hall", 640, 368, 0, 10);
        hall.flags = 0;
        pubwriter::Page kitchen = PopupPage("Kitchen", 640, 368, 0, 20);
        kitchen.flags = 0;
        Start({hall, kitchen});
    }

    std::unique_ptr<TCMainWnd> main;
    ProbeState* probe = nullptr;
};

TEST_F(DispatcherTest, ClickOnAJumpHotspotLeavesEntersAndGoBackReturns)
{
    Start({MainPage("Hall", {Hotspot("door", {100, 100, 199, 199}, Action(kVerbPageJump, {2}))}),
           MainPage("Kitchen")});
    Click(150, 56 + 150);  // screen point over page point (150, 150)
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"leave", "enter Kitchen"}));
    EXPECT_EQ(g_dwCurrentPage, 2u);
    EXPECT_EQ(ShownPage(), 2u);
    // The jump pushed page 1. Going back pops it and pushes nothing, so the count returns to 0
    // below.
    EXPECT_EQ(g_PageHistory.Count(), 1u);
    EXPECT_STREQ(g_szDestinationPageName, "Kitchen");

    ActionRecord back = Record(kMainWindowId, kVerbGoBack);
    EXPECT_TRUE(Dispatcher(back));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"leave", "enter Hall"}));
    EXPECT_EQ(g_dwCurrentPage, 1u);
    EXPECT_EQ(g_PageHistory.Count(), 0u);

    EXPECT_TRUE(Dispatcher(back));  // empty history: nothing, and success
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(ClosePosted());
}

TEST_F(DispatcherTest, JumpToAMissingPageLogsAndRaisesNoEvent)
{
    Start({MainPage("Hall")});
    ActionRecord jump = Record(kMainWindowId, kVerbPageJump, {99});
    // The page's location is looked up before the old page is left, so a bad number raises no
    // leave event and Hall stays current.
    EXPECT_FALSE(Dispatcher(jump));
    EXPECT_NE(ReadLog().find("Failed to get offset and length of the data for page 99."),
              std::string::npos);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(g_dwCurrentPage, 1u);
    EXPECT_EQ(g_PageHistory.Count(), 0u);
    EXPECT_TRUE(ClosePosted());  // a failed jump of an action ends the engine
}

TEST_F(DispatcherTest, APageThatCannotBeShownBringsTheOldPageBack)
{
    // Page 2 is a popup page: the main window refuses it after the leave event.
    Start({MainPage("Hall"), PopupPage("Note", 10, 10, 0, 7)});
    ActionRecord jump = Record(kMainWindowId, kVerbPageJump, {2});
    // The leave event has already been raised when the page is refused, so the engine enters Hall
    // again. The action still reports failure, but with a page back on the screen no close message
    // is posted.
    EXPECT_FALSE(Dispatcher(jump));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"leave", "enter Hall"}));
    EXPECT_EQ(g_dwCurrentPage, 1u);
    EXPECT_EQ(ShownPage(), 1u);
    EXPECT_EQ(g_PageHistory.Count(), 0u);
    EXPECT_FALSE(ClosePosted());

    // With the old page unusable too (its header now says popup), the jump fails and the
    // engine ends.
    uint32_t offset = 0, length = 0;
    ASSERT_TRUE(g_PageTable.GetLocation(1, &offset, &length));
    {
        // Opening for both reading and writing keeps the file's contents, so a single byte is
        // changed: the first of page 1's data, where its flags begin. The inner block closes the
        // stream, which flushes the byte before the next jump reads the file.
        std::fstream file(HostPath("D", "VIVDATA/PAGES.DAT"),
                          std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(offset);
        file.put(static_cast<char>(kPagePopup));
    }
    EXPECT_FALSE(Dispatcher(jump));
    // The leave event has no enter event after it, because neither the new page nor the old one
    // could be shown.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"leave"}));
    EXPECT_FALSE(main->GetPage().IsLoaded());
    EXPECT_TRUE(ClosePosted());
}

TEST_F(DispatcherTest, HeldPageStaysOnlyForNamesBeginningFANU)
{
    // The names mix upper and lower case, so forest, Attic, Nook and up together show that the
    // first letter is matched without regard to case. Kitchen and the empty name are the ones that
    // must release the held page.
    Start({MainPage("Hall"), MainPage("forest"), MainPage("Attic"), MainPage("Nook"),
           MainPage("up"), MainPage("Kitchen"), MainPage("")});
    g_ActionServices.holdCurrentPage = [] { ++s_holds; };
    g_ActionServices.releaseHeldPage = [] { ++s_releases; };
    struct Case {
        uint32_t page;
        bool holdRequested;
        int holds, releases;
    } cases[] = {{2, false, 0, 0}, {3, false, 0, 0}, {4, false, 0, 0}, {5, false, 0, 0},
                 {6, false, 0, 1}, {7, false, 0, 1}, {6, true, 1, 0}};
    // The rows depend on one another: each jump starts from the page of the row before, so the
    // last one goes from page 7 to page 6. There a requested hold replaces the release that
    // Kitchen caused earlier. The request is used up by any jump, including those that hold
    // nothing.
    for (const Case& c : cases) {
        s_holds = s_releases = 0;
        g_bHoldRequested = c.holdRequested;
        ASSERT_TRUE(DoPageJump(c.page, true, nullptr, false, false));
        EXPECT_EQ(s_holds, c.holds) << c.page;
        EXPECT_EQ(s_releases, c.releases) << c.page;
        EXPECT_EQ(g_bHoldRequested, 0u);
    }
}

TEST_F(DispatcherTest, NoEnterEventAndNoHistoryWhenNotAskedFor)
{
    Start({MainPage("Hall"), MainPage("Kitchen")});
    // The two options leave the rest of the jump alone: the old page is still left with an event,
    // and page 2 becomes current.
    ASSERT_TRUE(DoPageJump(2, false, nullptr, /*noEnterEvent=*/true, false));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"leave"}));
    EXPECT_EQ(g_PageHistory.Count(), 0u);
    EXPECT_EQ(g_dwCurrentPage, 2u);
}

TEST_F(DispatcherTest, SuspendTwiceAndResumeOnceShowsThePageAgain)
{
    Start({MainPage("Hall")});
    EXPECT_TRUE(SuspendMainPage(true));
    // Suspensions are not counted. The second call succeeds without another leave event, and a
    // single resume undoes both.
    EXPECT_TRUE(SuspendMainPage(true));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"leave"}));
    // A jump stores the name of its target here, as the click test shows with Kitchen. A
    // suspension leads to no page, so the name is empty.
    EXPECT_STREQ(g_szDestinationPageName, "");
    EXPECT_FALSE(main->GetPage().IsLoaded());
    EXPECT_EQ(main->GetPageSurface(), nullptr);
    EXPECT_TRUE(IsMainPageSuspended());

    EXPECT_TRUE(SuspendMainPage(false));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"enter Hall"}));
    EXPECT_EQ(ShownPage(), 1u);
    EXPECT_FALSE(IsMainPageSuspended());
    EXPECT_TRUE(SuspendMainPage(false));  // no suspension: nothing
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(DispatcherTest, VerbsThatAreWithdrawnUnknownOrWithoutAHandlerFail)
{
    Start({MainPage("Hall")});
    // Each row expects its own text in the log, so the log need not be cleared between rows. No
    // services are installed in this test, which leaves ENTERCONSOLE without a handler.
    struct Case {
        uint32_t verb;
        const char* logged;
    } cases[] = {
        {kVerbPlayAvi, "Action PLAYAVI has been withdrawn"},
        {kVerbCloseMovies, "Action CLOSEMOVIES has been withdrawn"},
        {kVerbPlayAviJumpToPage, "Action PLAYAVIJUMPTOPAGE has been withdrawn"},
        {17, "'Dispatcher': unknown action verb 17."},
        {kVerbEnterConsole, "ENTERCONSOLE cannot run"},
    };
    for (const Case& c : cases) {
        ActionRecord record = Record(kMainWindowId, c.verb);
        EXPECT_FALSE(Dispatcher(record)) << c.verb;
        EXPECT_NE(ReadLog().find(c.logged), std::string::npos) << c.verb;
    }
    ActionRecord none = Record(kMainWindowId, kVerbNoAction);
    EXPECT_TRUE(Dispatcher(none));
    // The verb that does nothing succeeded a moment ago, so these failures come from the flags
    // alone: either one being off is enough to refuse a record.
    g_bAppActive = 0;
    EXPECT_FALSE(Dispatcher(none));
    g_bAppActive = 1;
    g_bActionsEnabled = 0;
    EXPECT_FALSE(Dispatcher(none));
}

TEST_F(DispatcherTest, PopupsOpenOnceRefuseThe21stAndCloseByVerb)
{
    std::vector<pubwriter::Page> pages{MainPage("Hall")};
    for (int i = 0; i < 21; ++i)
        pages.push_back(PopupPage("pop" + std::to_string(i), 10, 10, 0, 5));
    Start(pages);
    // The popup pages are numbered 2 to 22 and slots are filled from 0, so page 2 + i lands in
    // slot i. That is why slot 3 shows page 5 below.
    for (uint32_t i = 0; i < 20; ++i) ASSERT_TRUE(DisplayPopupPage(2 + i, 4)) << i << ReadLog();
    EXPECT_TRUE(DisplayPopupPage(2, 4));  // already shown: no second popup, no event
    EXPECT_EQ(TakeEvents().size(), 20u);
    EXPECT_FALSE(DisplayPopupPage(22, 4));
    EXPECT_NE(ReadLog().find("Cannot display more than 20 popup windows at the same time."),
              std::string::npos);
    EXPECT_EQ(GetPopup(3)->PageNumber(), 5u);
    plat::Rect r;
    GetPopup(0)->GetRect(&r);
    // Above the view and centred: (640 - 10) / 2 = 315 from the left, and 56 - 10 = 46 from the
    // top.
    EXPECT_EQ(r, (plat::Rect{315, 46, 325, 56}));

    // A first parameter of 0 names no page and means the window the action came from, so it works
    // from a popup and fails from the main window. With 1, the second parameter is the page whose
    // popup is to close, whatever window asks.
    ActionRecord fromMain = Record(kMainWindowId, kVerbClosePopupPage, {0});
    EXPECT_FALSE(Dispatcher(fromMain));
    EXPECT_NE(ReadLog().find("Cannot have a page number-less CLOSEPOPUPPAGE action"),
              std::string::npos);
    ActionRecord fromPopup = Record(3, kVerbClosePopupPage, {0});
    EXPECT_TRUE(Dispatcher(fromPopup));
    EXPECT_EQ(GetPopup(3), nullptr);
    ActionRecord byPage = Record(kMainWindowId, kVerbClosePopupPage, {1, 2});
    EXPECT_TRUE(Dispatcher(byPage));
    EXPECT_EQ(GetPopup(0), nullptr);
    EXPECT_FALSE(Dispatcher(byPage));
    EXPECT_NE(ReadLog().find("cannot find a popup that is displaying page 2."), std::string::npos);
    // The events of the openings were taken earlier, and the two refused closes raised none, so
    // just the two successful ones remain.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"closed", "closed"}));

    ASSERT_TRUE(DisplayPopupPage(22, 4));  // a freed slot takes the next one
    // Slots 0 and 3 are both free at this point, and the lower one is taken.
    EXPECT_EQ(FindPopupShowingPage(22)->Slot(), 0u);

    // Each window's own drawing surface; none for the status bar, a closed slot or a bad id.
    EXPECT_EQ(GetWindowSurface(kMainWindowId), main->GetPageSurface());
    EXPECT_NE(main->GetPageSurface(), nullptr);
    EXPECT_EQ(GetWindowSurface(0), GetPopup(0)->GetSurface());
    EXPECT_NE(GetWindowSurface(0), GetWindowSurface(1));
    // Slot 3 is still empty because page 22 went into slot 0, and 20 is one past the last slot,
    // 19.
    for (int32_t id : {-3, 3, 20, -5, -6, -2}) EXPECT_EQ(GetWindowSurface(id), nullptr) << id;
}

TEST_F(DispatcherTest, PopupRefusalsLeaveTheSlotEmpty)
{
    Start({MainPage("Hall"), PopupPage("tall", 10, 57, 0, 5), PopupPage("ok", 10, 10, 0, 5)});
    EXPECT_FALSE(DisplayPopupPage(2, 4));  // 57 high above a visible area at 56
    EXPECT_NE(
        ReadLog().find("The visible area of a popup window exceeds the bounds of the screen."),
        std::string::npos);
    EXPECT_FALSE(DisplayPopupPage(3, 2));
    EXPECT_NE(ReadLog().find("Popup position specifier 2 is disallowed"), std::string::npos);
    EXPECT_FALSE(DisplayPopupPage(1, 4));
    EXPECT_NE(ReadLog().find("Page 1 is _not_ a popup page."), std::string::npos);
    // A refused popup raises no opened event and gives up its slot, so three refusals in a row
    // leave slot 0 free.
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(GetPopup(0), nullptr);
}

TEST_F(DispatcherTest, HoverPopupIsBlackUntilTheMouseIsOverIt)
{
    Start({MainPage("Hall"), PopupPage("hover", 20, 20, kPageHoverPopup, 9)});
    ASSERT_TRUE(DisplayPopupPage(2, 5));  // below: (310, 424, 330, 444)
    TCPopupWnd* popup = GetPopup(0);
    ASSERT_NE(popup, nullptr);
    // The popup is open and holds its slot although it is not visible, so GetPopup and IsVisible
    // answer different questions. The pixel read here, (315, 430), lies inside its rectangle.
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(Back().PixelAt(315, 430), 0);
    popup->OnMouseMove(5, 5);
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_EQ(Back().PixelAt(315, 430), 9);
    popup->OnMouseLeave();
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(Back().PixelAt(315, 430), 0);
}

TEST_F(DispatcherTest, DeferredQueueHoldsFiveAndDropsActionsOfClosedPopups)
{
    Start({MainPage("Hall"), MainPage("Kitchen"),
           PopupPage("note", 20, 20, 0, 9, Action(kVerbPageJump, {2}))});
    ActionRecord record = Record(kMainWindowId, kVerbNoAction);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(QueueDeferredAction(record, 0));
    // Nothing has been delivered yet, so the five entries are still in use and the sixth is
    // refused. An entry becomes free when the main window receives its message, which Pump brings
    // about.
    EXPECT_FALSE(QueueDeferredAction(record, 0));
    EXPECT_NE(
        ReadLog().find("failed to find a free slot in the 'g_aActionToDispatchOnMessage' array."),
        std::string::npos);
    Pump();
    for (const DeferredAction& entry : g_aActionToDispatchOnMessage) EXPECT_EQ(entry.inUse, 0u);

    // A click on the popup queues its jump; closing the popup before the message drops it.
    ASSERT_TRUE(DisplayPopupPage(3, 5));
    TCPopupWnd* popup = GetPopup(0);
    popup->OnMouseMove(5, 5);
    popup->OnButtonDown();
    // The jump is queued, not run at once. It would close this very popup, and running it here
    // would do so in the middle of the popup's own OnButtonUp.
    popup->OnButtonUp();
    EXPECT_EQ(g_aActionToDispatchOnMessage[0].inUse, 1u);
    ClosePopup(0);
    // Removes the opened and closed events of the popup, so the check after Pump sees just what
    // the message did.
    TakeEvents();
    Pump();
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(g_dwCurrentPage, 1u);

    // Left open, the same click runs the jump when the main window gets the message.
    ASSERT_TRUE(DisplayPopupPage(3, 5));
    popup = GetPopup(0);
    popup->OnMouseMove(5, 5);
    popup->OnButtonDown();
    popup->OnButtonUp();
    TakeEvents();
    Pump();
    EXPECT_EQ(g_dwCurrentPage, 2u);
    EXPECT_EQ(GetPopup(0), nullptr);  // the new main page closes popups that do not persist
}

TEST_F(DispatcherTest, PageJumpAndPanEntersThePageAfterItsPan)
{
    pubwriter::Page wide = MainPage("Vista");
    // Twice the width of the view, which gives the page room for the pan of 100 to the right.
    wide.width = 1280;
    Start({MainPage("Hall"), wide});
    // Stands in for the real pan: it notes the arguments and looks through the probe's events for
    // an enter event at that moment. Returning true lets the action go on to enter the page.
    g_ActionServices.panView = [](int32_t dx, int32_t dy, int32_t sx, int32_t sy) {
        bool entered = false;
        for (const ProbeEvent& e : s_probe->events) entered = entered || e.slot == kSlotEnterPage;
        s_pans.push_back({dx, dy, sx, sy, entered});
        return true;
    };
    // The first parameter is the page, the sixth and seventh are the pan distances. The -40
    // travels as an unsigned value and must come back signed. The steps of 3 and 1 checked below
    // are not in these parameters, so the engine supplies them.
    ActionRecord record = Record(kMainWindowId, kVerbPageJumpAndPan,
                                 {2, 0, 0, 0, 0, 100, static_cast<uint32_t>(-40)});
    EXPECT_TRUE(Dispatcher(record));
    ASSERT_EQ(s_pans.size(), 1u);
    EXPECT_EQ(s_pans[0].dx, 100);
    EXPECT_EQ(s_pans[0].dy, -40);
    EXPECT_EQ(s_pans[0].stepX, 3);
    EXPECT_EQ(s_pans[0].stepY, 1);
    EXPECT_FALSE(s_pans[0].enteredBefore);  // the page is entered after its pan
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"leave", "enter Vista"}));
    EXPECT_EQ(g_PageHistory.Count(), 1u);
}

TEST_F(DispatcherTest, WaveAndOrnamentVerbsWorkOnTheSourcePage)
{
    pubwriter::Page hall = MainPage("Hall");
    hall.fileNames = {"sounds\\door.wav"};
    pubwriter::PageImage image;
    image.width = image.height = 4;
    image.pixels.assign(16, 7);
    hall.images.push_back(image);
    pubwriter::Ornament ornament;
    ornament.name = "lamp";
    // The ornament starts hidden, so the pixels of colour 7 looked for later come from the show
    // verb and not from the drawing of the page.
    ornament.flags = kOrnamentInvisible;
    ornament.x = ornament.y = 100;
    hall.ornaments.push_back(ornament);
    Start({hall});
    // Written without a closing backslash, while g_szDataDirectory below has one. In both cases
    // the finished path contains a single separator.
    std::snprintf(g_szTimeDirectory, sizeof g_szTimeDirectory, "D:\\VIVTIME");

    // The first parameter is the index of the file in the page's list. With 6 as the second, the
    // sound is looped and its file comes from the time directory, as the checks below show.
    ActionRecord wave = Record(kMainWindowId, kVerbPlayWave, {0, 6});
    EXPECT_FALSE(Dispatcher(wave));  // no sound output: no sound is made
    {
        // The kit supplies the sound output for this block. The same record that failed just
        // before now makes a sound in the first place of the sound table.
        WaveSoundKit kit;
        ASSERT_FALSE(WaveSoundKit::Write("D:\\VIVTIME\\sounds\\door.wav", kit.Tone(100)).empty());
        EXPECT_TRUE(Dispatcher(wave));
        ASSERT_NE(GetWaveSound(0), nullptr);
        EXPECT_STREQ(GetWaveSound(0)->Path(), "D:\\VIVTIME\\sounds\\door.wav");
        EXPECT_EQ(GetWaveSound(0)->IsLooped(), 1u);
        ActionRecord noFile = Record(kMainWindowId, kVerbPlayWave, {1, 0});
        // No popup is open in slot 4, so there is no source page to take the file name from.
        ActionRecord closedPopup = Record(4, kVerbPlayWave, {0, 0});
        EXPECT_FALSE(Dispatcher(noFile));
        EXPECT_FALSE(Dispatcher(closedPopup));
        EXPECT_EQ(GetWaveSound(1), nullptr);
    }
    // A file index the page has none for is logged for every verb that plays a file.
    for (uint32_t verb : {kVerbPlayMovieInWindow, kVerbPlayWave, kVerbPlaySpriteAnim}) {
        // The three verbs log the same text, so without clearing, the line of the first would
        // satisfy the check for the others.
        ClearLog();
        ActionRecord bad = Record(kMainWindowId, verb, {1});
        EXPECT_FALSE(Dispatcher(bad)) << verb;
        EXPECT_NE(ReadLog().find("'GetFQPOfPageFile': failed to get filename with index 1 from "
                                 "page."),
                  std::string::npos)
            << verb;
    }
    char path[kMaxPath];
    std::snprintf(g_szDataDirectory, sizeof g_szDataDirectory, "D:\\VIVDATA\\");
    // A third argument of 0 takes the data directory, not the time directory.
    ASSERT_TRUE(GetFQPOfPageFile(&main->GetPage(), 0, 0, path, sizeof path));
    EXPECT_STREQ(path, "D:\\VIVDATA\\sounds\\door.wav");
    EXPECT_FALSE(GetFQPOfPageFile(nullptr, 0, 1, path, sizeof path));

    plat::Surface* surface = main->GetPageSurface();
    // With both coordinates 0xFFFFFFFF the ornament goes to its own position, (100, 100). The
    // surface is addressed in page coordinates, without the 56 rows above the view.
    ActionRecord own = Record(kMainWindowId, kVerbShowOrnament, {0, 0xFFFFFFFF, 0xFFFFFFFF});
    EXPECT_TRUE(Dispatcher(own));
    EXPECT_EQ(surface->PixelAt(100, 100), 7);
    ActionRecord given = Record(kMainWindowId, kVerbShowOrnament, {0, 0xFFFFFFFF, 10});
    EXPECT_TRUE(Dispatcher(given));  // x 0xFFFFFFFF is -1 when y is given
    // The 4 by 4 image starts at x -1, so its first column is cut off and it covers columns 0 to 2
    // and rows 10 to 13. Pixel (2, 13) is its last corner, and (3, 10) is the first one outside.
    EXPECT_EQ(surface->PixelAt(0, 10), 7);
    EXPECT_EQ(surface->PixelAt(2, 13), 7);
    EXPECT_NE(surface->PixelAt(3, 10), 7);
}

TEST_F(DispatcherTest, FirstJumpAfterTheTitleBlacksTheScreen)
{
    Start({MainPage("Hall"), MainPage("Kitchen")});
    plat::Palette palette = TestPalette();
    // Makes entry 3 the black of the palette in use, so the fill can be recognised by that index
    // on the surface.
    palette[3] = plat::PaletteEntry{0, 0, 0, 0};
    SetPaletteOverride(palette.data());
    // A marker colour. Point (5, 5) lies above row 56, where drawing a page does not reach, so it
    // changes only if the whole screen is blacked. The first jump clears g_bTitleShown, and the
    // second therefore leaves the marker alone.
    Back().ColorFill(nullptr, 200);
    g_bTitleShown = 1;
    ASSERT_TRUE(DoPageJump(2, true, nullptr, false, false));
    EXPECT_EQ(g_bTitleShown, 0u);
    EXPECT_EQ(Back().PixelAt(5, 5), 3);  // above the visible area
    Back().ColorFill(nullptr, 200);
    ASSERT_TRUE(DoPageJump(1, true, nullptr, false, false));
    EXPECT_EQ(Back().PixelAt(5, 5), 200);
}

TEST_F(DispatcherTest, TheTitleFillIsShownOnlyWithThePage)
{
    Start({MainPage("Hall"), MainPage("Kitchen")});
    plat::Palette palette = TestPalette();
    palette[3] = plat::PaletteEntry{0, 0, 0, 0};
    SetPaletteOverride(palette.data());
    g_bTitleShown = 1;
    uint64_t before = host.PresentCount();
    ASSERT_TRUE(DoPageJump(2, true, nullptr, false, false));
    // A separate present for the black fill would count 2 here and show an empty screen before the
    // page.
    EXPECT_EQ(host.PresentCount(), before + 1) << "one present: the page with the black around it";
    g_bTitleShown = 1;
    before = host.PresentCount();
    ASSERT_TRUE(DoPageJump(1, true, nullptr, false, /*noPresent=*/true));
    // With presenting switched off, the title fill must not present on its own account either.
    EXPECT_EQ(host.PresentCount(), before);
}

TEST_F(DispatcherTest, NoBlockOfTheOldPageIsRestoredOntoTheNewOne)
{
    WriteCursorsAndStart(9);
    // A cursor image of side 9 covers 4 pixels on either side of its point, so at (100, 200) it
    // spans columns 96 to 104 and rows 196 to 204.
    const plat::Point before{100, 200}, onButton{300, 200};
    for (uint32_t page : {2u, 1u}) {  // the jump, then the jump back
        g_dwCursorKind = 0;
        UpdateCursor(true, &before);
        // Having no image for this kind, the engine keeps the block saved from under the arrow at
        // the first point. If the jump did not deal with that block, the next cursor update would
        // put the old page's pixels back.
        g_dwCursorKind = 5;  // a button whose cursor kind has no image
        UpdateCursor(true, &onButton);
        ASSERT_TRUE(DoPageJump(page, true, nullptr, false, false));
        g_dwCursorKind = 0;
        UpdateCursor(true, &onButton);
        const uint8_t colour = page == 2 ? 20 : 10;
        EXPECT_EQ(Back().PixelAt(before.x, before.y), colour) << page;
        // The last column and row of the block, so a partly restored one is noticed as well as a
        // whole one.
        EXPECT_EQ(Back().PixelAt(before.x + 4, before.y + 4), colour) << page;
    }
    // This fixture's SetUp and TearDown leave the cursor kind and images alone, so the test puts
    // them back itself.
    g_dwCursorKind = 0;
    ReleaseCursors();
}

// The mouse is held on the view, but a cursor drawn round a point on its last line reaches
// below it, where a page's frame does not go: that part must go with the cursor.
TEST_F(DispatcherTest, ACursorAcrossTheViewsLowerEdgeLeavesNothingBelowIt)
{
    WriteCursorsAndStart(16);
    // The rows below the view, 56 + 368 = 424 down to the end of the screen. Their contents right
    // after Start serve as the reference for both jumps.
    const plat::Rect band{0, 424, 640, 480};
    const auto bandOf = [&](const plat::Surface& surface) {
        std::vector<uint8_t> pixels;
        for (int32_t y = band.top; y < band.bottom; ++y)
            for (int32_t x = band.left; x < band.right; ++x)
                pixels.push_back(surface.PixelAt(x, y));
        return pixels;
    };
    const std::vector<uint8_t> empty = bandOf(Back());
    // The bottom-right corner, then back from the bottom-left one.
    const plat::Point corners[] = {{639, 423}, {0, 423}};
    for (uint32_t page : {2u, 1u}) {
        // With a side of 16, a cursor at row 423 covers rows 415 to 430, so rows 424 to 430 fall
        // into the band. At x 639 and x 0 the image also runs over the side of the screen and has
        // to be clipped.
        const plat::Point at = corners[page == 2 ? 0 : 1];
        g_dwCursorKind = 0;
        UpdateCursor(true, &at);
        ASSERT_EQ(Back().PixelAt(at.x, 430), 1) << "the arrow reaches 7 rows below the view";
        g_dwCursorKind = 5;  // a button whose cursor kind has no image: the arrow stays
        UpdateCursor(true, &at);
        ASSERT_TRUE(DoPageJump(page, true, nullptr, false, false));
        EXPECT_EQ(bandOf(Back()), empty) << page;
        // The screen is checked as well as the back surface: cleaning the back surface alone would
        // leave the arrow's lower part visible until something presented that area.
        EXPECT_EQ(bandOf(Screen().Primary()), empty) << page;
        EXPECT_EQ(Back().PixelAt(at.x, 423), page == 2 ? 20 : 10) << page;
    }
    g_dwCursorKind = 0;
    ReleaseCursors();
}

TEST_F(DispatcherTest, PopupTimedActionsAreQueuedInSlotOrder)
{
    pubwriter::Page note = PopupPage("note", 10, 10, 0, 5);
    pubwriter::TimedAction timed;
    // Delays count in units of 250 ms, so 2 is due 500 ms after the popup opens.
    timed.delay = 2;  // 500 ms
    timed.action = Action(kVerbPageJump, {2});
    timed.name = "later";
    note.timedActions.push_back(timed);
    Start({MainPage("Hall"), MainPage("Kitchen"), note});
    ASSERT_TRUE(DisplayPopupPage(3, 4));
    PollPopupTimedActions();
    EXPECT_EQ(g_aActionToDispatchOnMessage[0].inUse, 0u);
    // Moves the due time from 500 to 1500 ms. The poll after 500 ms must find nothing, and the one
    // after a further 1000 ms finds the action due.
    ShiftPopupTimedActions(1000);
    plat::AdvanceManualTick(500);
    PollPopupTimedActions();
    EXPECT_EQ(g_aActionToDispatchOnMessage[0].inUse, 0u);  // shifted by a second
    plat::AdvanceManualTick(1000);
    PollPopupTimedActions();
    ASSERT_EQ(g_aActionToDispatchOnMessage[0].inUse, 1u);
    // The record carries the popup's slot as its source, so the action can be traced to its popup.
    // Polling merely queues it; the jump happens when Pump delivers the message.
    EXPECT_EQ(g_aActionToDispatchOnMessage[0].record.sourceWindow, 0);
    TakeEvents();
    Pump();
    EXPECT_EQ(g_dwCurrentPage, 2u);
}

}  // namespace
