// The control functions for pages, hotspots, images and windows, sent as the game library sends
// them (a synchronous message to the main window), from inside the probe library's events and
// from outside any event, on the headless host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_history.h"
#include "engine/actions/page_jump.h"
#include "engine/actions/popup_wnd.h"
#include "engine/actions/popups.h"
#include "engine/control/page_control.h"
#include "engine/link/control_program.h"
#include "engine/pages/page_table.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "platform/base/tick.h"
#include "platform/gfx/dc.h"
#include "platform/ui/queue.h"
#include "tests/support/main_wnd_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/pubwriter/page_writer.h"

namespace {

using vivtest::Action;
using vivtest::Hotspot;

// Runs the page, hotspot, image, window and popup control codes against a real page file, main
// window and probe library. Start must come first in a test: it writes the pages, opens everything
// and shows page 1. Codes are then sent either from the test body or from probe->inside, a
// callback that runs while an engine event is in progress, because the running event decides which
// codes are refused. Results are read from the answer, the block, the probe's recorded events, the
// pixels and the log. Much of the engine's state is global, so SetUp and TearDown both reset it.
constexpr uint32_t kSlotEnterPage = 2;
constexpr uint32_t kSlotLeavePage = 3;
constexpr uint32_t kSlotHotspot = 5;
constexpr uint32_t kSlotTimedAction = 6;
constexpr uint32_t kSlotPageLoaded = 7;
constexpr uint32_t kSlotPopupClosed = 10;
constexpr uint32_t kSlotHighlight = 33;
constexpr uint32_t kSlotItemStates = 45;
constexpr int32_t kTop = 56;  // the visible area's first line

// Ornaments are hidden unless a test says otherwise, so a pixel of the image's colour on the page
// proves that a control code drew it. `image` is an index into the page's own image list.
pubwriter::Ornament Ornament(const std::string& name, uint32_t image, int32_t x, int32_t y,
                             uint32_t flags = kOrnamentInvisible)
{
    pubwriter::Ornament o;
    o.name = name;
    o.image = image;
    o.x = x;
    o.y = y;
    o.flags = flags;
    return o;
}

// A main page with the hotspot "star" at (100, 100)-(199, 199) and the hidden 4 x 4 image "lamp"
// of colour 7 at (100, 100).
pubwriter::Page MainPage(const std::string& name, std::vector<pubwriter::Hotspot> more = {})
{
    pubwriter::Page page;
    page.name = name;
    page.width = 640;
    page.height = 368;
    // "star" goes in first, so it is index 0 on every page built here and the hotspots in `more`
    // start at 1. Tests that ask by index rely on this.
    page.hotspots.push_back(Hotspot("star", {100, 100, 199, 199}));
    for (pubwriter::Hotspot& h : more) page.hotspots.push_back(h);
    page.images.push_back(vivtest::SolidImage(4, 4, 7));
    page.ornaments.push_back(Ornament("lamp", 0, 100, 100));
    return page;
}

// A 20 x 20 popup page of colour 9 with the hotspot "hit" over all of it.
pubwriter::Page Popup(const std::string& name, uint32_t flags = 0,
                      pubwriter::PageAction action = {})
{
    return vivtest::PopupPage(name, 20, 20, flags, 9, action);
}

ControlFunctionBlock Block(int32_t window = kMainWindowId)
{
    ControlFunctionBlock b;
    // Every field a test does not set is zero, which for the state codes means "off": a block sent
    // without flag1 disables its hotspot or timed action.
    std::memset(&b, 0, sizeof b);
    b.window = window;
    return b;
}

template <size_t N>
void Put(char (&field)[N], const char* text)
{
    // The whole field is cleared first because tests reuse a block: a shorter name put over a
    // longer one must not keep the tail of the old one.
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N));  // may fill the field unterminated
}

class PageControlTest : public MainWndFixture {
protected:
    void SetUp() override
    {
        MainWndFixture::SetUp();
        // Tests switch this off to provoke the suspended answer, so each one starts from a known
        // value.
        g_bActionsEnabled = 1;
        g_PageHistory.Clear();
        ResetPageJumpState();
        ClearDeferredActions();
        g_ActionServices = TCActionServices{};
        InstallPageControlFunctions();
    }

    void TearDown() override
    {
        // The callback usually holds references to locals of a test body that has already
        // returned, and closing the popups below raises events. It has to go first. `probe` is
        // null when Start did not get as far as the library.
        if (probe != nullptr) probe->inside = nullptr;
        CloseAllPopups();
        ClearDeferredActions();
        ResetPageJumpState();
        g_ActionServices = TCActionServices{};
        g_PageTable.Free();
        MainWndFixture::TearDown();
    }

    // The page file, the main window at line 56 of the screen, the links and the probe library;
    // then page 1 is shown.
    void Start(const std::vector<pubwriter::Page>& pages)
    {
        ASSERT_TRUE(pubwriter::WritePageFile(HostPath("D", "VIVDATA/PAGES.DAT"), pages));
        ASSERT_TRUE(g_PageTable.Open(kPagesFileName));
        ASSERT_TRUE(CreateWindow(640, 368, kTop));
        InstallActionLinks();
        ASSERT_NE(StartProbe(), nullptr);
        // Pages are numbered from 1 in the order of the vector, so this shows pages[0].
        ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
        // The jump to page 1 raises events of its own. They are dropped here, with the log, so
        // that a test counts only what it caused itself.
        probe->events.clear();
        ClearLog();
    }

    ControlFunctionResult Send(uint32_t code, ControlFunctionBlock* block)
    {
        // SendMessage returns only when the handler is done, so the fields the handler writes are
        // in the caller's block by then. The block may be null for a code that reads none, such as
        // the repaint.
        return static_cast<ControlFunctionResult>(plat::SendMessage(
            wnd->Handle(), kControlFunctionMessage, code, reinterpret_cast<intptr_t>(block)));
    }

    // Sends code 97 for `slot` from inside the next event of `slot` seen (the n-th, counting
    // from 1).
    void ClosePopupInside(uint32_t eventSlot, int32_t popupSlot, int n = 1)
    {
        // One past the last real answer: if the event never comes, the comparison with success
        // fails instead of passing on an old value.
        closeResult = kLastControlFunctionResult + 1;
        probe->inside = [this, eventSlot, popupSlot, n, seen = 0](uint32_t slot,
                                                                  EventFunctionTable*) mutable {
            // The count goes up only for the wanted slot, since the left side is tested first.
            // With n = 2 the first such event passes and the second closes the popup; later ones
            // no longer match, so the close is sent once.
            if (slot != eventSlot || ++seen != n) return;
            ControlFunctionBlock b = Block(popupSlot);
            closeResult = Send(kCfClosePopupWindow, &b);
        };
    }

    void Pump()
    {
        plat::Msg msg;
        // The limit keeps a handler that goes on posting messages from hanging the test.
        for (int guard = 0; guard < 100 && plat::PendingMessageCount() > 0; ++guard) {
            if (!plat::PeekMessage(&msg, {}, plat::PeekMode::Remove)) break;
            plat::DispatchMessage(msg);
        }
    }

    void Click(int32_t x, int32_t y)
    {
        // Callers give page coordinates and the window expects them moved down by kTop: page point
        // (150, 150) is sent as (150, 206), which lies in "star".
        intptr_t point = plat::MakePointParam(x, y + kTop);
        plat::SendMessage(wnd->Handle(), plat::WM_MOUSEMOVE, 0, point);
        plat::SendMessage(wnd->Handle(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, point);
        plat::SendMessage(wnd->Handle(), plat::WM_LBUTTONUP, 0, point);
    }

    std::vector<std::string> EnteredPages() const
    {
        // Names in the order the pages were entered, so a test can tell a direct jump from one
        // that passed through another page. Page 1's first entry is missing because Start clears
        // the events.
        std::vector<std::string> pages;
        for (const ProbeEvent& e : probe->events)
            if (e.slot == kSlotEnterPage) pages.push_back(e.text);
        return pages;
    }

    size_t CountEvents(uint32_t slot) const
    {
        size_t n = 0;
        for (const ProbeEvent& e : probe->events) n += e.slot == slot;
        return n;
    }

    bool QueueEmpty() const
    {
        // Looks at the table of deferred actions itself, without running any. An action queued by
        // mistake therefore shows before Pump could carry it out.
        for (const DeferredAction& entry : g_aActionToDispatchOnMessage)
            if (entry.inUse) return false;
        return true;
    }

    TCPage& Page() { return wnd->GetPage(); }

    // Opens popup page n below the visible area: its screen rectangle.
    plat::Rect OpenPopup(uint32_t n)
    {
        plat::Rect rect{};
        EXPECT_TRUE(DisplayPopupPage(n, 5));
        // When the popup did not come up, the rectangle stays all zero and the expectation above
        // has already failed.
        if (TCPopupWnd* popup = FindPopupShowingPage(n)) popup->GetRect(&rect);
        return rect;
    }

    // What the close sent by ClosePopupInside answered. It is a plain integer so that it can also
    // hold the value past the last real answer.
    uint32_t closeResult = 0;
};

// --- Refusals and results inside events --------------------------------------------------------

struct CodeCase {
    uint32_t code;
    // Fills in the fields its code needs; the block arrives zeroed and addressed to the main
    // window.
    void (*fill)(ControlFunctionBlock& b);
    ControlFunctionResult allowed;  // the answer when the event's flags let the code through
};

// Each block either succeeds harmlessly or fails at the first check after the flags.
const CodeCase kCodeCases[] = {
    {3,
     [](ControlFunctionBlock& b) {
         // "star" is enabled already, so enabling it again succeeds and changes nothing for the
         // codes that follow.
         Put(b.hotspot, "star");
         b.flag1 = 1;
     },
     kCfResultSuccess},
    {4, [](ControlFunctionBlock& b) { Put(b.timedAction, "none"); }, kCfResultNoTimedAction},
    {5,
     [](ControlFunctionBlock& b) {
         // The page is missing, so no jump can start from inside the event and upset the rest of
         // the table.
         Put(b.page, "Nowhere");
         Put(b.transition, "none");
     },
     kCfResultNoPage},
    {6, [](ControlFunctionBlock& b) { Put(b.hotspot, "none"); }, kCfResultNoHotspot},
    {7, [](ControlFunctionBlock& b) { Put(b.timedAction, "none"); }, kCfResultNoTimedAction},
    {10,
     [](ControlFunctionBlock& b) {
         Put(b.image, "none");
         b.x = b.y = -1;
     },
     kCfResultImageFailed},
    {11, [](ControlFunctionBlock& b) { Put(b.image, "lamp"); }, kCfResultSuccess},
    {17, [](ControlFunctionBlock& b) { b.handle = 0; }, kCfResultSuccess},
    {37, [](ControlFunctionBlock& b) { Put(b.hotspot, "star"); }, kCfResultFailed},
    {58, [](ControlFunctionBlock& b) { b.window = 7; }, kCfResultFailed},
    {59, [](ControlFunctionBlock& b) { b.handle = 0; }, kCfResultFailed},
    {60, [](ControlFunctionBlock& b) { b.window = 7; }, kCfResultFailed},
    {94, [](ControlFunctionBlock& b) { b.index = 16; }, kCfResultRestoreFailed},
    {96, [](ControlFunctionBlock& b) { Put(b.page, "Nowhere"); }, kCfResultNoPage},
    {97, [](ControlFunctionBlock& b) { b.window = 20; }, kCfResultNoWindow},
    {105, [](ControlFunctionBlock&) {}, kCfResultSuccess},
    {106, [](ControlFunctionBlock&) {}, kCfResultSuccess},
    {107, [](ControlFunctionBlock&) {}, kCfResultSuccess},
    {110, [](ControlFunctionBlock& b) { Put(b.image, "lamp"); }, kCfResultSuccess},
};

// Runs the whole table once inside each of four events and compares every answer with the list of
// codes that event refuses. A code off the list must give its ordinary answer, which shows that it
// got past the flags.
TEST_F(PageControlTest, EveryCodeInsideEventsThatRefuseOrAllowIt)
{
    Start({MainPage("Hall"), MainPage("Kitchen"), Popup("note")});
    std::map<uint32_t, std::vector<uint32_t>> seen;  // event slot -> results in table order
    std::map<uint32_t, std::string> hotspotOut;      // event slot -> 17's name
    std::vector<uint32_t> contexts;
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        // Only the slot set up last is listened to, and only its first event. The entry made on
        // the next line also marks the slot as seen before anything is sent, so an event of the
        // same slot raised by one of the codes does not start the table again.
        if (slot != contexts.back() || seen.count(slot)) return;
        std::vector<uint32_t>& results = seen[slot];
        for (const CodeCase& c : kCodeCases) {
            ControlFunctionBlock b = Block();
            c.fill(b);
            results.push_back(Send(c.code, &b));
            if (c.code == 17) hotspotOut[slot] = b.hotspot;
        }
        // Two more answers follow the table's: the view direction at index std::size(kCodeCases)
        // and the repaint last. The checks below pick them out by these places.
        ControlFunctionBlock view = Block();
        results.push_back(Send(kCfGetViewDirection, &view));
        results.push_back(Send(kCfRepaintMainPage, nullptr));
    };
    // Each step names the event it waits for and then causes it: a jump for leaving and for
    // loading, a click on "star" for the hotspot, closing a popup for the last.
    contexts = {kSlotLeavePage};
    ASSERT_TRUE(DoPageJump(2, false, nullptr, false, false));
    contexts = {kSlotPageLoaded};
    ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
    contexts = {kSlotHotspot};
    Click(150, 150);
    ASSERT_TRUE(DisplayPopupPage(3, 5));
    contexts = {kSlotPopupClosed};
    ClosePopup(0);

    // Refusals by flags 6 (leave page, popup closed), 4 (page loaded) and 8 (hotspot).
    const std::map<uint32_t, std::vector<uint32_t>> refused = {
        {kSlotLeavePage, {3, 4, 5, 6, 7, 10, 11, 17, 58, 59, 94, 96, 106, 107, 110}},
        {kSlotPopupClosed, {3, 4, 5, 6, 7, 10, 11, 17, 58, 59, 94, 96, 106, 107, 110}},
        {kSlotPageLoaded, {5, 6, 7, 96}},
        {kSlotHotspot, {5}},
    };
    for (const auto& [slot, codes] : refused) {
        // The answers are matched to the table by index, so the count has to be right before the
        // loop reads them.
        ASSERT_EQ(seen[slot].size(), std::size(kCodeCases) + 2) << "slot " << slot;
        for (size_t i = 0; i < std::size(kCodeCases); ++i) {
            const CodeCase& c = kCodeCases[i];
            const bool isRefused = std::count(codes.begin(), codes.end(), c.code) != 0;
            EXPECT_EQ(seen[slot][i], isRefused ? kCfResultRefused : c.allowed)
                << "code " << c.code << " in slot " << slot;
        }
        // 47: the loading page is not displayed yet; the others are not panoramic. 73 is
        // refused by no flag and never fails.
        EXPECT_EQ(seen[slot][std::size(kCodeCases)],
                  slot == kSlotPageLoaded ? kCfResultRefused : kCfResultNoViewDirection);
        EXPECT_EQ(seen[slot].back(), kCfResultSuccess);
    }
    // The loading page's hotspots can already be asked for inside its loaded event, although its
    // view direction is still refused.
    EXPECT_EQ(hotspotOut[kSlotPageLoaded], "star");
    EXPECT_EQ(hotspotOut[kSlotHotspot], "star");
    EXPECT_EQ(hotspotOut[kSlotLeavePage], "");  // refused: nothing written
}

// --- Hotspot and timed-action states ---------------------------------------------------------

TEST_F(PageControlTest, HotspotStateByNameOrPrefixWithPreviousState)
{
    Start({MainPage("Hall", {Hotspot("star2", {0, 0, 9, 9}), Hotspot("door", {20, 0, 29, 9}),
                             Hotspot("longestname", {40, 0, 49, 9})})});
    // Asks the page itself, so the checks do not depend on the control function being tested.
    auto enabled = [&](const char* name) {
        bool on = false;
        EXPECT_TRUE(Page().GetHotspotState(name, &on)) << name;
        return on;
    };
    // Neither 0 nor 1, so a write of either state shows, and so does no write at all.
    uint32_t previous = 77;
    ControlFunctionBlock b = Block();
    // Names match without regard to case but as a whole: "STAR" reaches "star" and leaves "star2"
    // enabled. The same block sent twice disables twice, so the previous state reads 1 and then 0.
    Put(b.hotspot, "STAR");
    b.pointer = &previous;
    EXPECT_EQ(Send(kCfSetHotspotState, &b), kCfResultSuccess);  // +4 = 0: disable
    EXPECT_EQ(previous, 1u);
    EXPECT_FALSE(enabled("star"));
    EXPECT_TRUE(enabled("star2"));
    EXPECT_EQ(Send(kCfSetHotspotState, &b), kCfResultSuccess);
    EXPECT_EQ(previous, 0u);

    // Prefix mode: the star goes from the block, every "star..." changes, nothing is written.
    b = Block();
    Put(b.hotspot, "star*");
    b.flag1 = 1;
    b.flag2 = 1;
    previous = 77;
    b.pointer = &previous;
    EXPECT_EQ(Send(kCfSetHotspotState, &b), kCfResultSuccess);
    EXPECT_STREQ(b.hotspot, "star");
    EXPECT_EQ(previous, 77u);
    EXPECT_TRUE(enabled("star"));
    EXPECT_TRUE(enabled("star2"));
    EXPECT_TRUE(enabled("door"));

    // Without +8 = 1 the star is part of the name; "*" alone is an empty prefix.
    b = Block();
    Put(b.hotspot, "star*");
    EXPECT_EQ(Send(kCfSetHotspotState, &b), kCfResultNoHotspot);
    EXPECT_STREQ(b.hotspot, "star*");
    // With the star taken off nothing is left, and an empty prefix is refused instead of matching
    // every hotspot.
    Put(b.hotspot, "*");
    b.flag2 = 1;
    EXPECT_EQ(Send(kCfSetHotspotState, &b), kCfResultNoHotspot);

    // A name that fills its field without a NUL is read within the field.
    b = Block();
    Put(b.hotspot, "longestname");
    EXPECT_EQ(Send(kCfSetHotspotState, &b), kCfResultSuccess);
    EXPECT_FALSE(enabled("longestname"));

    // The window is looked for after the prefix is taken off.
    b = Block(20);
    Put(b.hotspot, "star*");
    b.flag2 = 1;
    EXPECT_EQ(Send(kCfSetHotspotState, &b), kCfResultNoWindow);
    EXPECT_STREQ(b.hotspot, "star");
    // No popup is open, so 0 and 19 answer "no window" here as the impossible numbers do. The
    // close code is different: it answers kCfResultNoPopup for an empty slot.
    for (int32_t window : {-3, -2, 0, 19}) {
        b = Block(window);
        Put(b.hotspot, "star");
        EXPECT_EQ(Send(kCfSetHotspotState, &b), kCfResultNoWindow) << window;
    }
}

TEST_F(PageControlTest, TimedActionStateAndHotspotNameByIndex)
{
    pubwriter::Page hall = MainPage("Hall");
    pubwriter::TimedAction timed;
    timed.name = "tick";
    timed.delay = 4;
    hall.timedActions.push_back(timed);
    Start({hall});
    ControlFunctionBlock b = Block();
    Put(b.timedAction, "TICK");
    // The flag in the page has the opposite sense to the block: flag1 = 0 sets
    // kTimedActionDisabled and flag1 = 1 clears it.
    EXPECT_EQ(Send(kCfSetTimedActionState, &b), kCfResultSuccess);  // disabled
    EXPECT_NE(Page().TimedActions()[0].flags & kTimedActionDisabled, 0u);
    b.flag1 = 1;
    EXPECT_EQ(Send(kCfSetTimedActionState, &b), kCfResultSuccess);
    EXPECT_EQ(Page().TimedActions()[0].flags & kTimedActionDisabled, 0u);
    Put(b.timedAction, "tock");
    EXPECT_EQ(Send(kCfSetTimedActionState, &b), kCfResultNoTimedAction);

    b = Block();
    b.handle = 0;
    EXPECT_EQ(Send(kCfGetHotspotInfo, &b), kCfResultSuccess);
    EXPECT_STREQ(b.hotspot, "star");
    b = Block();
    b.handle = 1;  // past the count
    EXPECT_EQ(Send(kCfGetHotspotInfo, &b), kCfResultNoHotspot);
    // The refused call leaves the name field as it was, empty from Block().
    EXPECT_STREQ(b.hotspot, "");
}

// --- Page jumps ------------------------------------------------------------------------------

struct PanoramaCall {
    uint32_t page;
    // Kept by value, because the hook is handed only a pointer to the point.
    plat::Point start;
    bool pushHistory;
};
// The hook that fills this list is a lambda without captures, so it cannot reach a local of the
// test. The test clears the list before it counts.
std::vector<PanoramaCall> s_panoramaJumps;

TEST_F(PageControlTest, GotoPageChecksInOrderAndJumps)
{
    pubwriter::Page panorama = MainPage("Vista");
    // Apart from its name this page differs from the others only in size, so the size is what
    // makes it count as panoramic.
    panorama.width = 2560;
    panorama.height = 1024;
    Start({MainPage("Hall"), MainPage("Kitchen"), panorama});
    // flag1 asks for the zoom, flag2 for a history entry, and (3, 4) is the start point the
    // panorama hook should receive unchanged.
    auto jump = [&](const char* page, const char* transition, uint32_t zoom = 0) {
        ControlFunctionBlock b = Block();
        Put(b.page, page);
        Put(b.transition, transition);
        b.flag1 = zoom;
        b.flag2 = 1;
        b.x = 3;
        b.y = 4;
        return Send(kCfGotoPage, &b);
    };
    g_bActionsEnabled = 0;
    // Page and transition are both wrong in these first calls, so the answer shows which check
    // comes first: suspended actions and an inactive application before the page name, the page
    // name before the transition.
    EXPECT_EQ(jump("Nowhere", ""), kCfResultActionsSuspended);
    g_bActionsEnabled = 1;
    g_bAppActive = 0;
    EXPECT_EQ(jump("Nowhere", ""), kCfResultNotActive);
    g_bAppActive = 1;
    EXPECT_EQ(jump("Nowhere", ""), kCfResultNoPage);
    // An empty transition is not taken for "none"; it is an unknown name like "fade". Neither call
    // leaves page 1.
    EXPECT_EQ(jump("kitchen", ""), kCfResultUnknownTransition);
    EXPECT_EQ(jump("kitchen", "fade"), kCfResultUnknownTransition);
    EXPECT_EQ(g_dwCurrentPage, 1u);

    EXPECT_EQ(jump("kitchen", "WipeLeft"), kCfResultSuccess);
    EXPECT_EQ(g_dwCurrentPage, 2u);
    EXPECT_EQ(g_PageHistory.Count(), 1u);
    EXPECT_EQ(EnteredPages(), (std::vector<std::string>{"Kitchen"}));

    // The zoom flag on a panoramic page goes to the panorama zoom jump, whatever the transition;
    // on any other page, and without the page-jump effects, it is a plain jump.
    g_MainWndLinks.panoramaZoomJump = [](uint32_t page, const plat::Point* start, bool push) {
        s_panoramaJumps.push_back({page, *start, push});
        return true;
    };
    s_panoramaJumps.clear();
    EXPECT_EQ(jump("Vista", "zoomtohotspot", 1), kCfResultSuccess);
    ASSERT_EQ(s_panoramaJumps.size(), 1u);
    EXPECT_EQ(s_panoramaJumps[0].page, 3u);
    EXPECT_EQ(s_panoramaJumps[0].start.x, 3);
    EXPECT_EQ(s_panoramaJumps[0].start.y, 4);
    EXPECT_TRUE(s_panoramaJumps[0].pushHistory);
    // The hook only records the call and answers true, so the page does not change. That also
    // shows that no plain jump is made besides it.
    EXPECT_EQ(g_dwCurrentPage, 2u);
    // "Hall" is not panoramic: the zoom flag is ignored, the hook is not called again and the page
    // really changes.
    EXPECT_EQ(jump("Hall", "none", 1), kCfResultSuccess);
    EXPECT_EQ(s_panoramaJumps.size(), 1u);
    EXPECT_EQ(g_dwCurrentPage, 1u);
    // Without a hook the same request for "Vista" becomes a plain jump.
    g_MainWndLinks.panoramaZoomJump = nullptr;
    EXPECT_EQ(jump("Vista", "none", 1), kCfResultSuccess);
    EXPECT_EQ(g_dwCurrentPage, 3u);
}

TEST_F(PageControlTest, ZoomJumpReadsTheTargetHeaderWithinTheFile)
{
    Start({MainPage("Hall"), MainPage("Kitchen")});
    uint32_t offset = 0, length = 0;
    ASSERT_TRUE(g_PageTable.GetLocation(2, &offset, &length));
    // Cuts the file 50 bytes into page 2's data. The zoom request has to read the 92-byte header
    // to learn what kind of page it is, and that read now runs past the end.
    std::filesystem::resize_file(HostPath("D", "VIVDATA/PAGES.DAT"), offset + 50);
    ControlFunctionBlock b = Block();
    Put(b.page, "Kitchen");
    Put(b.transition, "none");
    // The zoom flag is what makes the code read the header before it jumps.
    b.flag1 = 1;
    EXPECT_EQ(Send(kCfGotoPage, &b), kCfResultJumpFailed);
    EXPECT_NE(ReadLog().find("Failed to read in 92 bytes of page 2's data."), std::string::npos);
    // The failure comes before page 1 is left: it is still current and the library has seen no
    // event.
    EXPECT_EQ(g_dwCurrentPage, 1u);
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(PageControlTest, JumpTargetNameIsEmptyAfterASuspensionUntilTheNextJump)
{
    Start({MainPage("Hall"), MainPage("Kitchen")});
    std::string duringLeave;
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        if (slot != kSlotLeavePage) return;
        // Refused under the leave event's flags? 105 is not: it reads the page being jumped to.
        ControlFunctionBlock b = Block();
        if (Send(kCfGetJumpTargetPageName, &b) == kCfResultSuccess) duringLeave = b.page;
    };
    ASSERT_TRUE(DoPageJump(2, false, nullptr, false, false));
    EXPECT_EQ(duringLeave, "Kitchen");
    probe->inside = nullptr;

    // While the page is suspended the question is refused. After the resume it is answered again,
    // but with an empty name, until another jump sets a new target.
    ASSERT_TRUE(SuspendMainPage(true));
    ControlFunctionBlock b = Block();
    EXPECT_EQ(Send(kCfGetJumpTargetPageName, &b), kCfResultPageSuspended);
    ASSERT_TRUE(SuspendMainPage(false));
    // Something to overwrite: the empty name below must have been written by the call and not be
    // left over from a clear block.
    Put(b.page, "junk");
    EXPECT_EQ(Send(kCfGetJumpTargetPageName, &b), kCfResultSuccess);
    EXPECT_STREQ(b.page, "");
    ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
    EXPECT_EQ(Send(kCfGetJumpTargetPageName, &b), kCfResultSuccess);
    EXPECT_STREQ(b.page, "Hall");
}

// --- Running actions -------------------------------------------------------------------------

TEST_F(PageControlTest, HotspotActionRunsNowOnTheMainPageAndLaterForAPopup)
{
    // Verb 2 with argument 2 is a jump to page 2. "door", the timed action and the popup's "hit"
    // all carry it, so the tests below differ only in when it runs.
    pubwriter::Page hall = MainPage("Hall", {Hotspot("door", {0, 0, 9, 9}, Action(2, {2})),
                                             Hotspot("bad", {20, 0, 29, 9}, Action(17))});
    pubwriter::TimedAction timed;
    timed.name = "later";
    // Long enough not to come due by itself during the test; the control code has to run it.
    timed.delay = 400;
    timed.action = Action(2, {2});
    hall.timedActions.push_back(timed);
    Start({hall, MainPage("Kitchen"), Popup("note", 0, Action(2, {2}))});
    ASSERT_TRUE(DisplayPopupPage(3, 5));

    ControlFunctionBlock b = Block(0);
    Put(b.hotspot, "hit");
    EXPECT_EQ(Send(kCfDoHotspotAction, &b), kCfResultSuccess);
    // Success here means only that the action was accepted. For a popup it waits in the queue, and
    // the page changes when Pump delivers the message.
    EXPECT_EQ(g_dwCurrentPage, 1u);  // queued
    EXPECT_FALSE(QueueEmpty());
    Pump();
    EXPECT_EQ(g_dwCurrentPage, 2u);
    EXPECT_EQ(GetPopup(0), nullptr);  // the jump closed the popup

    ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
    b = Block();
    Put(b.timedAction, "later");
    EXPECT_EQ(Send(kCfDoTimedAction, &b), kCfResultSuccess);
    // No Pump is needed: on the main page the action has run by the time the code answers.
    EXPECT_EQ(g_dwCurrentPage, 2u);
    ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
    b = Block();
    Put(b.hotspot, "door");
    EXPECT_EQ(Send(kCfDoHotspotAction, &b), kCfResultSuccess);
    EXPECT_EQ(g_dwCurrentPage, 2u);

    // A failed action answers 11; the checks before it 12, 21, 3 and 4.
    ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
    Put(b.hotspot, "bad");  // a verb the Dispatcher does not know
    EXPECT_EQ(Send(kCfDoHotspotAction, &b), kCfResultActionFailed);
    g_bActionsEnabled = 0;
    EXPECT_EQ(Send(kCfDoHotspotAction, &b), kCfResultActionsSuspended);
    g_bActionsEnabled = 1;
    g_bAppActive = 0;
    // The block was made anew above and names no timed action, yet the answer is "not active", so
    // that check comes before the name is looked up.
    EXPECT_EQ(Send(kCfDoTimedAction, &b), kCfResultNotActive);
    g_bAppActive = 1;
    // The popup was closed by the first jump, so slot 0 has no window any more.
    b.window = 0;
    EXPECT_EQ(Send(kCfDoHotspotAction, &b), kCfResultNoWindow);
}

TEST_F(PageControlTest, JumpFromTheMainPagesOwnHotspotEventRunsNothingOfTheNewPage)
{
    // Page 2's first hotspot lies where page 1's "star" was and would jump to page 3.
    pubwriter::Page kitchen = MainPage("Kitchen");
    kitchen.hotspots[0].action = Action(2, {3});
    Start({MainPage("Hall", {Hotspot("door", {0, 0, 9, 9}, Action(2, {2}))}), kitchen,
           MainPage("Cellar")});
    probe->answers[kSlotHotspot] = 1;
    ControlFunctionResult sent = kCfResultSuccess;
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        // Sends only while page 1 is current, so a hotspot event raised after the jump would not
        // send again and hide what the engine did by itself.
        if (slot != kSlotHotspot || g_dwCurrentPage != 1) return;
        ControlFunctionBlock b = Block();
        Put(b.hotspot, "door");
        sent = Send(kCfDoHotspotAction, &b);
    };
    Click(150, 150);
    EXPECT_EQ(sent, kCfResultSuccess);
    EXPECT_EQ(g_dwCurrentPage, 2u);
    // If the rest of the click were carried out on the new page, its first hotspot would jump on
    // and "Cellar" would follow in this list.
    EXPECT_EQ(EnteredPages(), (std::vector<std::string>{"Kitchen"}));
}

// --- Images -----------------------------------------------------------------------------------

TEST_F(PageControlTest, ImageAtItsOwnPlaceOrAGivenOneWithSaveUnderSlot)
{
    Start({MainPage("Hall")});
    plat::Surface* surface = wnd->GetPageSurface();
    ASSERT_NE(surface, nullptr);
    // The page's own pixel, read before the image covers it, to compare with after the restore.
    const uint8_t under = surface->PixelAt(0, 5);
    ControlFunctionBlock b = Block();
    Put(b.image, "lamp");
    // Only -1 for both coordinates means the image's own place. With y = 5 the -1 is a real
    // position: the 4-pixel-wide image covers columns -1 to 2, so column 0 gets its colour.
    b.x = -1;
    b.y = 5;
    b.width = kAllColumns;
    // Receives the number of the slot that keeps the covered pixels; 99 shows that it is written.
    uint32_t slot = 99;
    b.pointer = &slot;
    EXPECT_EQ(Send(kCfDisplayImage, &b), kCfResultSuccess);
    EXPECT_EQ(surface->PixelAt(0, 5), 7);  // drawn from x = -1, not at its own place
    EXPECT_NE(surface->PixelAt(100, 100), 7);
    EXPECT_EQ(slot, 0u);

    // x is still -1, so now both are and the image goes to (100, 100). With a null pointer no slot
    // number is handed back, and `slot` still names the first one.
    b.y = -1;
    b.pointer = nullptr;
    EXPECT_EQ(Send(kCfDisplayImage, &b), kCfResultSuccess);
    EXPECT_EQ(surface->PixelAt(100, 100), 7);

    ControlFunctionBlock restore = Block();
    restore.index = slot;
    EXPECT_EQ(Send(kCfRestoreImageBackground, &restore), kCfResultSuccess);
    EXPECT_EQ(surface->PixelAt(0, 5), under);
    // A slot is used up by its restore, so the same number fails the second time.
    EXPECT_EQ(Send(kCfRestoreImageBackground, &restore), kCfResultRestoreFailed);
    restore.index = 16;
    EXPECT_EQ(Send(kCfRestoreImageBackground, &restore), kCfResultRestoreFailed);
    // The index is still the bad 16, so the answer shows that the window is checked first.
    restore.window = 3;
    EXPECT_EQ(Send(kCfRestoreImageBackground, &restore), kCfResultNoWindow);

    Put(b.image, "bulb");
    EXPECT_EQ(Send(kCfDisplayImage, &b), kCfResultImageFailed);
    EXPECT_EQ(Send(kCfSetImageVisibility, &b), kCfResultImageFailed);
    Put(b.image, "lamp");
    b.flag1 = 1;
    EXPECT_EQ(Send(kCfSetImageVisibility, &b), kCfResultSuccess);
    EXPECT_EQ(Page().Ornaments()[0].flags & kOrnamentInvisible, 0u);
}

TEST_F(PageControlTest, BringImageToFrontMovesOnlyAnEarlierOrnament)
{
    pubwriter::Page hall = MainPage("Hall");
    hall.ornaments.push_back(Ornament("vase", 0, 0, 0));
    Start({hall});
    // The names in list order, each followed by a space: "lamp vase " means that "vase" is last,
    // which counts as the front.
    auto order = [&] {
        std::string names;
        for (const OrnamentRecord& o : Page().Ornaments()) names += std::string(o.szName) + " ";
        return names;
    };
    ControlFunctionBlock b = Block();
    Put(b.image, "vase");
    // "vase" is last already, and that is a success, not a failure; the order stays as it was.
    EXPECT_EQ(Send(kCfBringImageToFront, &b), kCfResultSuccess);
    EXPECT_EQ(order(), "lamp vase ");
    Put(b.image, "LAMP");
    EXPECT_EQ(Send(kCfBringImageToFront, &b), kCfResultSuccess);
    EXPECT_EQ(order(), "vase lamp ");
    Put(b.image, "star");
    EXPECT_EQ(Send(kCfBringImageToFront, &b), kCfResultImageFailed);
}

// A name the library asks for and the publication lacks is written to the log with its name and
// the page it was looked for on; a name the page has, or a missing picture hidden, writes
// nothing.
struct NameCase {
    uint32_t code;
    const char* name;
    ControlFunctionResult result;
    const char* line;  // "" for none
    uint32_t state = 1;  // SetImageVisibility: shown
};
// The two page codes search the whole publication, so their lines name no page; the others name
// "Hall". The last two rows must stay silent: "LAMP" exists, and hiding an absent "bulb" still
// fails but is not reported.
const NameCase kNameCases[] = {
    {kCfGotoPage, "Nowhere", kCfResultNoPage, "GotoPage: no page 'Nowhere'."},
    {kCfDisplayPopup, "Nowhere", kCfResultNoPage, "DisplayPopup: no page 'Nowhere'."},
    {kCfDoHotspotAction, "xTopBar", kCfResultNoHotspot,
     "DoHotspotAction: page 'Hall' has no hotspot 'xTopBar'."},
    {kCfDoTimedAction, "later", kCfResultNoTimedAction,
     "DoTimedAction: page 'Hall' has no timed action 'later'."},
    {kCfDisplayImage, "bulb", kCfResultImageFailed,
     "DisplayImage: page 'Hall' has no image 'bulb'."},
    {kCfSetImageVisibility, "bulb", kCfResultImageFailed,
     "SetImageVisibility: page 'Hall' has no image 'bulb'."},
    {kCfBringImageToFront, "bulb", kCfResultImageFailed,
     "BringImageToFront: page 'Hall' has no image 'bulb'."},
    // The hotspot "star" is no image: the image of that name is what is missing.
    {kCfSetImageVisibility, "star", kCfResultImageFailed,
     "SetImageVisibility: page 'Hall' has no image 'star'."},
    {kCfSetImageVisibility, "LAMP", kCfResultSuccess, ""},
    {kCfSetImageVisibility, "bulb", kCfResultImageFailed, "", 0},
};

TEST_F(PageControlTest, AMissingNameIsLoggedByName)
{
    Start({MainPage("Hall")});
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.name);
        ClearLog();
        ControlFunctionBlock b = Block();
        // The same name goes into every name field, since each code reads only its own. The
        // transition is a valid one, so the jump can fail only on the page.
        Put(b.page, c.name);
        Put(b.transition, "none");
        Put(b.hotspot, c.name);
        Put(b.timedAction, c.name);
        Put(b.image, c.name);
        b.x = b.y = -1;
        b.flag1 = c.state;
        EXPECT_EQ(Send(c.code, &b), c.result);
        const std::string log = ReadLog();
        if (c.line[0] != '\0') {
            EXPECT_NE(log.find(c.line), std::string::npos) << log;
        } else {
            // Searches for the bare name rather than one particular line, so any mention of it
            // fails a row that should be silent.
            EXPECT_EQ(log.find(c.name), std::string::npos) << log;
        }
    }
}

// --- Window surfaces --------------------------------------------------------------------------

TEST_F(PageControlTest, PopupDeviceContextReleasedWithRecomposeReachesTheBackBuffer)
{
    Start({MainPage("Hall"), Popup("note")});
    // Taken while the popup is open, to find its pixels in the back buffer later.
    const plat::Rect rect = OpenPopup(2);
    ControlFunctionBlock b = Block(0);
    ASSERT_EQ(Send(kCfGetEngineWindowDC, &b), kCfResultSuccess);
    EXPECT_NE(b.handle, 0u);
    // The size comes back in two fields: `width` holds the width and `value` the height, as the
    // 640 by 368 main window confirms below.
    EXPECT_EQ(b.width, 20u);
    EXPECT_EQ(b.value, 20u);
    GetPopup(0)->GetSurface()->ColorFill(nullptr, 42);  // the library draws through the context
    // The popup's surface has changed but the back buffer has not; only the release with flag1 set
    // brings the drawing there.
    EXPECT_NE(Back().PixelAt(rect.left + 3, rect.top + 3), 42);
    b.flag1 = 1;  // recompose
    // Lent for the popup: the main window does not take it back.
    b.window = kMainWindowId;
    // The failed release does not use up the context: the right window can still hand it back.
    EXPECT_EQ(Send(kCfReleaseEngineWindowDC, &b), kCfResultFailed);
    b.window = 0;
    EXPECT_EQ(Send(kCfReleaseEngineWindowDC, &b), kCfResultSuccess);
    EXPECT_EQ(Back().PixelAt(rect.left + 3, rect.top + 3), 42);
    // Handed back once; an unknown context and a window without a page fail.
    EXPECT_EQ(Send(kCfReleaseEngineWindowDC, &b), kCfResultFailed);
    b.handle = 12345;
    EXPECT_EQ(Send(kCfReleaseEngineWindowDC, &b), kCfResultFailed);
    b = Block(1);
    EXPECT_EQ(Send(kCfGetEngineWindowDC, &b), kCfResultFailed);

    b = Block();
    ASSERT_EQ(Send(kCfGetEngineWindowDC, &b), kCfResultSuccess);
    EXPECT_EQ(b.width, 640u);
    EXPECT_EQ(b.value, 368u);
    EXPECT_EQ(Send(kCfReleaseEngineWindowDC, &b), kCfResultSuccess);
}

TEST_F(PageControlTest, ClearWindowOnlyWhileActiveAndRepaintOnlyWithAPage)
{
    Start({MainPage("Hall"), Popup("note")});
    const plat::Rect rect = OpenPopup(2);
    ControlFunctionBlock b = Block(0);
    b.handle = 0x133;  // the palette index is the low byte
    // An inactive application gets a success, but nothing is drawn: the popup's colour 9 is still
    // there. Once active, the same block turns it into 0x33, the low byte of 0x133.
    g_bAppActive = 0;
    EXPECT_EQ(Send(kCfClearWindow, &b), kCfResultSuccess);
    EXPECT_EQ(Back().PixelAt(rect.left, rect.top), 9);
    g_bAppActive = 1;
    EXPECT_EQ(Send(kCfClearWindow, &b), kCfResultSuccess);
    EXPECT_EQ(Back().PixelAt(rect.left, rect.top), 0x33);
    b.window = 4;
    EXPECT_EQ(Send(kCfClearWindow, &b), kCfResultFailed);

    EXPECT_EQ(Send(kCfRepaintMainPage, nullptr), kCfResultSuccess);
    EXPECT_EQ(Back().PixelAt(rect.left, rect.top), 9);  // popups are drawn again too
    // Paints over everything and then takes the page away. The repaint still answers success, and
    // the 5 left in place shows that it drew nothing.
    Back().ColorFill(nullptr, 5);
    Page().Unload();
    EXPECT_EQ(Send(kCfRepaintMainPage, nullptr), kCfResultSuccess);
    EXPECT_EQ(Back().PixelAt(rect.left, rect.top), 5);
}

TEST_F(PageControlTest, ViewDirectionNeedsADisplayedPanoramicMainPage)
{
    pubwriter::Page panorama = MainPage("Vista");
    panorama.width = 2560;
    panorama.height = 1024;
    panorama.flags = kPageWrapAround;
    panorama.compassOrigin = 90;
    Start({MainPage("Hall"), panorama});
    ControlFunctionBlock b = Block();
    EXPECT_EQ(Send(kCfGetViewDirection, &b), kCfResultNoViewDirection);
    // A start point away from the left edge, for a page 2560 wide.
    plat::Point start{1000, 0};
    ASSERT_TRUE(DoPageJump(2, false, &start, false, false));
    EXPECT_EQ(Send(kCfGetViewDirection, &b), kCfResultSuccess);
    // The answer is spread over three fields: the page's width in `value`, its compass origin in
    // `handle` and the centre of the view in `index`.
    EXPECT_EQ(b.value, 2560u);
    EXPECT_EQ(b.handle, 90u);
    uint32_t width = 0, origin = 0;
    int32_t centre = 0;
    // The expected centre is asked of the page, so the test checks that the code passes it on and
    // not how it is worked out.
    ASSERT_TRUE(Page().GetViewDirection(&width, &origin, &centre));
    EXPECT_EQ(b.index, static_cast<uint32_t>(centre));

    ASSERT_TRUE(SuspendMainPage(true));
    EXPECT_EQ(Send(kCfGetViewDirection, &b), kCfResultPageSuspended);  // the dispatcher's first
    ASSERT_TRUE(SuspendMainPage(false));
    // With no page loaded the answer is a refusal, not the "no view direction" that a loaded flat
    // page gives.
    Page().Unload();
    EXPECT_EQ(Send(kCfGetViewDirection, &b), kCfResultRefused);
}

// --- Popups -----------------------------------------------------------------------------------

TEST_F(PageControlTest, DisplayAndClosePopupBySlot)
{
    Start({MainPage("Hall"), Popup("note"), Popup("tall")});
    ControlFunctionBlock b = Block();
    Put(b.page, "NOTE");
    // For this code `handle` is the position of the popup, not a page or window number.
    b.handle = 5;
    EXPECT_EQ(Send(kCfDisplayPopup, &b), kCfResultSuccess);
    ASSERT_NE(GetPopup(0), nullptr);
    b.handle = 2;  // a position popups may not take
    Put(b.page, "tall");
    EXPECT_EQ(Send(kCfDisplayPopup, &b), kCfResultFailed);
    // The position is still the bad 2, so the answer shows that the page name is checked before
    // it.
    Put(b.page, "gone");
    EXPECT_EQ(Send(kCfDisplayPopup, &b), kCfResultNoPage);

    for (int32_t slot : {20, -1, 1000}) {
        b = Block(slot);
        EXPECT_EQ(Send(kCfClosePopupWindow, &b), kCfResultNoWindow) << slot;
    }
    // Slot 1 is a valid number with nothing in it, which has its own answer; the numbers above are
    // no popup slots at all, -1 being the main window.
    b = Block(1);
    EXPECT_EQ(Send(kCfClosePopupWindow, &b), kCfResultNoPopup);
    probe->events.clear();
    b = Block(0);
    EXPECT_EQ(Send(kCfClosePopupWindow, &b), kCfResultSuccess);
    EXPECT_EQ(GetPopup(0), nullptr);
    // One close raises exactly one event. The events were cleared just before, so nothing from the
    // display is counted.
    EXPECT_EQ(CountEvents(kSlotPopupClosed), 1u);
    EXPECT_EQ(Send(kCfClosePopupWindow, &b), kCfResultNoPopup);
}

TEST_F(PageControlTest, PopupClosedFromItsOwnButtonUpQueuesNothing)
{
    Start({MainPage("Hall"), MainPage("Kitchen"), Popup("note", 0, Action(2, {2}))});
    ASSERT_TRUE(DisplayPopupPage(3, 5));
    probe->answers[kSlotHotspot] = 1;
    // The library closes the popup from inside the event its own button-up raised, so the object
    // goes away while its method is still running.
    ClosePopupInside(kSlotHotspot, 0);
    // Good only until OnButtonUp returns; after that the test asks GetPopup again instead of using
    // this pointer.
    TCPopupWnd* popup = GetPopup(0);
    popup->OnMouseMove(5, 5);
    popup->OnButtonDown();
    popup->OnButtonUp();  // the popup is gone once this returns
    EXPECT_EQ(closeResult, kCfResultSuccess);
    EXPECT_EQ(GetPopup(0), nullptr);
    EXPECT_EQ(CountEvents(kSlotPopupClosed), 1u);
    EXPECT_TRUE(QueueEmpty());
    // The popup's action would jump to page 2. Delivering whatever is pending and still finding
    // page 1 shows that it was dropped and not just late.
    Pump();
    EXPECT_EQ(g_dwCurrentPage, 1u);
}

TEST_F(PageControlTest, PopupClosedFromItsOwnTimedAction)
{
    pubwriter::Page note = Popup("note");
    pubwriter::TimedAction timed;
    timed.name = "later";
    timed.delay = 2;
    // An action that would leave a trace: if it went on after the close, a jump to page 2 would be
    // waiting in the queue.
    timed.action = Action(2, {2});
    note.timedActions.push_back(timed);
    Start({MainPage("Hall"), MainPage("Kitchen"), note});
    ASSERT_TRUE(DisplayPopupPage(3, 5));
    probe->answers[kSlotTimedAction] = 1;
    ClosePopupInside(kSlotTimedAction, 0);
    // The clock is moved by hand past the action's delay, and the poll then finds it due; nothing
    // here waits for real time.
    plat::AdvanceManualTick(600);
    PollPopupTimedActions();
    EXPECT_EQ(closeResult, kCfResultSuccess);
    EXPECT_EQ(GetPopup(0), nullptr);
    EXPECT_TRUE(QueueEmpty());
}

TEST_F(PageControlTest, HoverPopupClosedFromItsMouseLeaveHighlight)
{
    Start({MainPage("Hall"), Popup("note", kPageHoverPopup)});
    ASSERT_TRUE(DisplayPopupPage(2, 5));
    TCPopupWnd* popup = GetPopup(0);
    plat::Rect rect;
    // Read now, since the popup no longer exists when the pixel is checked.
    popup->GetRect(&rect);
    // Moving onto the hotspot raises the first highlight event and leaving raises the second.
    // Closing on the first would destroy the popup before OnMouseLeave could be called on it.
    ClosePopupInside(kSlotHighlight, 0, 2);  // the second highlight event: off
    popup->OnMouseMove(5, 5);
    ASSERT_TRUE(popup->IsVisible());
    // A colour of its own over the whole back buffer, so that any late drawing at the popup's
    // place would show.
    Back().ColorFill(nullptr, 3);
    popup->OnMouseLeave();
    EXPECT_EQ(closeResult, kCfResultSuccess);
    EXPECT_EQ(GetPopup(0), nullptr);
    EXPECT_EQ(Back().PixelAt(rect.left, rect.top), 3);  // not blitted black as it hid
}

TEST_F(PageControlTest, PopupClosedByAMainPageJumpRunFromItsHotspot)
{
    // Two jumps compete: "door" on the main page goes to page 2, the popup's own hotspot to page
    // 1. The first runs inside the event and closes the popup, so the second must not follow.
    Start({MainPage("Hall", {Hotspot("door", {0, 0, 9, 9}, Action(2, {2}))}), MainPage("Kitchen"),
           Popup("note", 0, Action(2, {1}))});
    ASSERT_TRUE(DisplayPopupPage(3, 5));
    probe->answers[kSlotHotspot] = 1;
    ControlFunctionResult sent = kCfResultFailed;
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        if (slot != kSlotHotspot) return;
        ControlFunctionBlock b = Block();
        Put(b.hotspot, "door");
        sent = Send(kCfDoHotspotAction, &b);
    };
    TCPopupWnd* popup = GetPopup(0);
    popup->OnMouseMove(5, 5);
    popup->OnButtonDown();
    popup->OnButtonUp();
    EXPECT_EQ(sent, kCfResultSuccess);
    EXPECT_EQ(g_dwCurrentPage, 2u);
    EXPECT_EQ(GetPopup(0), nullptr);
    EXPECT_TRUE(QueueEmpty());  // the popup's own jump back to page 1 is not queued
}

// --- Item states and drop-zones ---------------------------------------------------------------

TEST_F(PageControlTest, ItemStatesGoToSlot45AndComeBack)
{
    Start({MainPage("Hall", {Hotspot("door", {0, 0, 9, 9})})});
    ControlFunctionBlock b = Block();
    // The states do not come back in the block. They are handed to the library through its slot 45
    // during the call, and the probe keeps a copy.
    EXPECT_EQ(Send(kCfGetPageItemStates, &b), kCfResultSuccess);
    ASSERT_EQ(probe->itemStates.size(), 1u);
    const ProbeItemStates& got = probe->itemStates[0];
    // "star" and "door" in page order, so "door" is at index 1 here and in the page's own list
    // below.
    ASSERT_EQ(got.hotspots.size(), 2u);
    EXPECT_STREQ(got.hotspots[1].name, "door");
    ASSERT_EQ(got.images.size(), 1u);
    EXPECT_STREQ(got.images[0].name, "lamp");
    EXPECT_EQ(got.images[0].flags & kOrnamentInvisible, kOrnamentInvisible);
    EXPECT_EQ(got.window, -1);
    EXPECT_EQ(got.page, "Hall");

    // The same kind of entry is used for both directions: flags first, then a name that is matched
    // without regard to case.
    PageItemState hotspots[] = {{kHotspotDisabled, "DOOR"}};
    PageItemState images[] = {{0, "lamp"}};
    b = Block();
    b.value = 1;
    b.handle = 1;
    // Both counts are 1 but only the image list is given. The arguments are checked as a whole
    // first, so the valid image entry is not applied either.
    b.auxPointer = images;
    EXPECT_EQ(Send(kCfSetPageItemStates, &b), kCfResultInvalidArgument);  // no hotspot list
    EXPECT_NE(Page().Ornaments()[0].flags & kOrnamentInvisible, 0u);      // nothing changed
    b.pointer = hotspots;
    EXPECT_EQ(Send(kCfSetPageItemStates, &b), kCfResultSuccess);
    EXPECT_NE(Page().Hotspots()[1].flags & kHotspotDisabled, 0u);
    EXPECT_EQ(Page().Ornaments()[0].flags & kOrnamentInvisible, 0u);
    // The page has no image of that name, so the call fails although the hotspot entry is still
    // good.
    std::strcpy(images[0].name, "vase");
    EXPECT_EQ(Send(kCfSetPageItemStates, &b), kCfResultFailed);
    b.window = 2;
    EXPECT_EQ(Send(kCfGetPageItemStates, &b), kCfResultNoWindow);
    EXPECT_EQ(Send(kCfSetPageItemStates, &b), kCfResultNoWindow);
}

TEST_F(PageControlTest, ItemStatesReachNothingWithoutSlot45)
{
    // One bit from the leading 1 and four from each of the eleven F digits make 45 set bits, 0 to
    // 44, so slot 45 is the first left empty. It has to be set before Start brings the library up,
    // and it is removed right after so that later tests get the full table.
    setenv("PROBE_FILL_MASK", "1FFFFFFFFFFF", 1);  // slots 0 to 44
    Start({MainPage("Hall")});
    unsetenv("PROBE_FILL_MASK");
    ControlFunctionBlock b = Block();
    // A library without the slot is no error: the code answers success and nobody is called.
    EXPECT_EQ(Send(kCfGetPageItemStates, &b), kCfResultSuccess);
    EXPECT_TRUE(probe->itemStates.empty());
    EXPECT_EQ(CountEvents(kSlotItemStates), 0u);
}

TEST_F(PageControlTest, HotspotDropZoneOnTheMainPage)
{
    Start({MainPage("Hall")});
    ControlFunctionBlock b = Block();
    Put(b.hotspot, "door");
    // An unknown hotspot has its own answer. A known one without a drop-zone is a plain failure,
    // so the library can tell the two apart.
    EXPECT_EQ(Send(kCfGetHotspotDropZone, &b), kCfResultNoHotspot);
    Put(b.hotspot, "star");
    EXPECT_EQ(Send(kCfGetHotspotDropZone, &b), kCfResultFailed);  // no drop-zone of page 1
}

}  // namespace
