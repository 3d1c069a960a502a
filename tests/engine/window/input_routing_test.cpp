// Input routing: where each mouse and key message goes by mode, the main page's actions
// from the mouse, Ctrl while panning, key events to the library with their take-over flag, and
// the moves left out while rain or a movie runs caught up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/input_helpers.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/pages/page_records.h"
#include "engine/window/idle_tick.h"
#include "engine/window/input_routing.h"
#include "engine/window/view_scroll.h"
#include "platform/base/tick.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/support/main_wnd_fixture.h"
#include "tests/support/probe_library/probe_library.h"

using plat::WM_KEYDOWN;
using plat::WM_KEYUP;
using plat::WM_LBUTTONDOWN;
using plat::WM_LBUTTONUP;
using plat::WM_MOUSEMOVE;
using plat::WM_RBUTTONDOWN;
using plat::WM_RBUTTONUP;

// The rows with several modes on fix the order: with sim status and console together a left press
// goes to SimStatus, and with all four on the menu wins. The others show that a mode takes only
// some messages: text entry gets keys but not moves, and sim status gets the left button but
// neither the right button nor keys.
TEST(InputRoutingTableTest, EachMessageGoesToTheFirstModeThatTakesIt)
{
    using T = InputTarget;
    // The flags are set by position: menu, sim status, console, text entry. Reordering the fields
    // of InputModeState would change the meaning of these rows without a compile error.
    const InputModeState main{}, menu{true, false, false, false}, sim{false, true, false, false},
        console{false, false, true, false}, text{false, false, false, true},
        simConsole{false, true, true, false}, all{true, true, true, true};
    struct Case {
        uint32_t message;
        InputModeState modes;
        InputTarget target;
    };
    // The right button is not symmetrical: the console ignores the press but gets the release,
    // while the menu ignores both.
    const Case cases[] = {
        {WM_MOUSEMOVE, main, T::Main},
        {WM_MOUSEMOVE, menu, T::Menu},
        {WM_LBUTTONDOWN, sim, T::SimStatus},
        {WM_LBUTTONUP, console, T::Console},
        {WM_LBUTTONDOWN, simConsole, T::SimStatus},
        {WM_MOUSEMOVE, all, T::Menu},
        {WM_MOUSEMOVE, text, T::Main},
        {WM_RBUTTONDOWN, menu, T::Ignored},
        {WM_RBUTTONDOWN, console, T::Ignored},
        {WM_RBUTTONDOWN, sim, T::Main},
        {WM_RBUTTONUP, menu, T::Ignored},
        {WM_RBUTTONUP, console, T::Console},
        {WM_RBUTTONUP, sim, T::Main},
        {WM_KEYDOWN, menu, T::Menu},
        {WM_KEYUP, console, T::Console},
        {WM_KEYDOWN, text, T::TextEntry},
        {WM_KEYUP, sim, T::Main},
        {WM_KEYDOWN, all, T::Menu},
        {WM_KEYDOWN, main, T::Main},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouteInputMessage(c.message, c.modes), c.target)
            << std::hex << c.message << " menu " << c.modes.menu << " sim " << c.modes.simStatus
            << " console " << c.modes.console << " text " << c.modes.textEntry;
    }
}

namespace {

// The hook lambdas capture nothing, so they record into these file-scope lists. The lists outlive
// a test, which is why SetUp clears them.
std::vector<std::string> g_seen;
std::vector<ActionRecord> g_dispatched;

class InputRoutingTest : public MainWndFixture {
protected:
    void SetUp() override
    {
        MainWndFixture::SetUp();
        g_seen.clear();
        g_dispatched.clear();
        // The book starts at screen row 56, so the screen point (150, 156) used in the tests is
        // the point (150, 100) of an unscrolled page.
        ASSERT_TRUE(CreateWindow(640, 368, 56));
        ASSERT_NE(StartProbe(), nullptr);
        // A dispatch is noted twice: in g_seen for its order among the other hooks, and in
        // g_dispatched as a copy of the record for its contents.
        g_MainWndLinks.dispatch = [](ActionRecord& r) {
            g_seen.push_back("dispatch");
            g_dispatched.push_back(r);
            return true;
        };
        // These hooks only tell who received a message. Which mode is in force is decided by the
        // query functions, such as menuMode or consoleOpen, that each test sets for itself.
        g_InputModes.menuKey = [](uint32_t, uint32_t, uint32_t, uint32_t) {
            g_seen.push_back("menu key");
        };
        g_InputModes.consoleKey = [](uint32_t, uint32_t, uint32_t, uint32_t) {
            g_seen.push_back("console key");
        };
        g_InputModes.textEntryKey = [](uint32_t, uint32_t, uint32_t, uint32_t) {
            g_seen.push_back("text key");
        };
        g_InputModes.menuMouse = [](uint32_t, uint32_t, plat::Point) {
            g_seen.push_back("menu mouse");
        };
        g_InputModes.simStatusMouse = [](uint32_t, uint32_t, plat::Point) {
            g_seen.push_back("sim mouse");
        };
    }
    intptr_t Send(uint32_t message, uintptr_t w, intptr_t l)
    {
        // SendMessage returns after the window has handled the message, so a test can check the
        // effect on the next line without running the queue.
        return plat::SendMessage(wnd->Handle(), message, w, l);
    }
    void Key(uint32_t message, uint32_t key, bool repeat = false)
    {
        // The last two arguments say that the key was already down and that it is being released;
        // Ctrl handling depends on the first of them.
        Send(message, key, plat::MakeKeyData(1, 0, false, repeat, message == WM_KEYUP));
    }
    void Mouse(uint32_t message, int32_t x, int32_t y)
    {
        // The word parameter is 0, so no button or Ctrl flag travels with the message. A test that
        // wants Ctrl held sends the key message first.
        Send(message, 0, plat::MakePointParam(x, y));
    }
};

// A page of the book size with one hotspot at (100..199, 50..149) of the page, fired on release.
pubwriter::Page HotspotPage()
{
    pubwriter::Page page = MainWndFixture::ColumnPage("hot", 640, 368);
    pubwriter::Hotspot h;
    h.name = "door";
    h.left = 100;
    h.top = 50;
    h.right = 199;
    h.bottom = 149;
    h.button = kBuiltInButtonRelease;
    // The verb is only a marker here: the recording dispatch runs nothing, and the test looks for
    // the same number in the record.
    h.action.verb = 4;
    page.hotspots.push_back(h);
    return page;
}

}  // namespace

TEST_F(InputRoutingTest, KeysGoToTheModeInForceAndInMainModeToTheLibrary)
{
    // Each mode is switched on alone and off again before the next, so each key has exactly one
    // hook that should answer.
    g_EngineModes.menuMode = [] { return true; };
    Key(WM_KEYDOWN, 'A');
    g_EngineModes.menuMode = nullptr;
    g_ScreenWindows.consoleOpen = [] { return true; };
    Key(WM_KEYUP, 'A');
    g_ScreenWindows.consoleOpen = nullptr;
    g_InputModes.textEntryRunning = [] { return true; };
    Key(WM_KEYDOWN, 'A');
    g_InputModes.textEntryRunning = nullptr;
    EXPECT_EQ(g_seen, (std::vector<std::string>{"menu key", "console key", "text key"}));
    EXPECT_TRUE(probe->events.empty()) << "keys taken by a mode never reach the library";

    Key(WM_KEYDOWN, 'A');
    Key(WM_KEYUP, 'A');
    // Slot 14 is the key press and slot 15 the release, in the order they were sent.
    EXPECT_EQ(probe->Slots(), (std::vector<uint32_t>{14, 15}));
}

TEST_F(InputRoutingTest, MouseGoesToTheModeInForceAndInMainModeToThePage)
{
    ASSERT_TRUE(ShowPage(HotspotPage()));
    g_EngineModes.menuMode = [] { return true; };
    // The point lies over the door, so the page would have something to react to if the mode did
    // not take the message.
    Mouse(WM_MOUSEMOVE, 150, 156);
    g_EngineModes.menuMode = nullptr;
    g_EngineModes.simStatusShown = [] { return true; };
    Mouse(WM_LBUTTONDOWN, 150, 156);
    g_EngineModes.simStatusShown = nullptr;
    EXPECT_EQ(g_seen, (std::vector<std::string>{"menu mouse", "sim mouse"}));

    static std::vector<std::string>* seen = &g_seen;
    g_MainWndLinks.closeNonPersistentPopups = [](uint32_t* count) {
        seen->push_back("close popups");
        if (count != nullptr) *count = 0;
    };
    g_seen.clear();
    probe->answers[5] = 1;               // the library lets hotspots run
    Mouse(WM_MOUSEMOVE, 150, 56 + 100);  // page point (150, 100)
    // 0 is the index of the door, the page's only hotspot; with none lit the answer is -1.
    EXPECT_EQ(wnd->GetPage().HotHotspot(), 0);
    Mouse(WM_LBUTTONDOWN, 150, 156);
    Mouse(WM_LBUTTONUP, 150, 156);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"close popups", "dispatch"}))
        << "popups close before the page sees the press";
    ASSERT_EQ(g_dispatched.size(), 1u);
    // A record from the main window's own page carries -1 as its source window.
    EXPECT_EQ(g_dispatched[0].sourceWindow, -1);
    EXPECT_EQ(g_dispatched[0].action.verb, 4u);
}

TEST_F(InputRoutingTest, APageTallerThanTheBookIsHitWhereItIsScrolledTo)
{
    // 640 x 480 in a 640 x 368 book: not larger than the screen, but it pans.
    pubwriter::Page page = ColumnPage("tall", 640, 480);
    pubwriter::Hotspot h;
    h.name = "floor";
    h.left = 100;
    h.top = 440;
    h.right = 199;
    h.bottom = 479;
    h.button = kBuiltInButtonRelease;
    page.hotspots.push_back(h);
    // 480 - 368 = 112 is the last start row at which the page still fills the view.
    ASSERT_TRUE(ShowPage(page, 0, 112));  // the view at the page's bottom
    ASSERT_EQ(g_bPanningMode, 1u);
    EXPECT_TRUE(wnd->GetPage().IsScrollable());
    plat::Point p{150, 360};  // visible-area point over page row 472
    // The point is relative to the visible area, so the 56 rows above the book do not count: 360 +
    // 112 = 472.
    ASSERT_TRUE(wnd->GetPage().ScreenToPage(p));
    EXPECT_EQ(p, (plat::Point{150, 472}));
    plat::Rect r{100, 440, 199, 479};
    // The way back subtracts the scroll: 440 - 112 = 328 and 479 - 112 = 367, the last row of the
    // view.
    ASSERT_TRUE(wnd->GetPage().PageRectToView(r));
    EXPECT_EQ(r, (plat::Rect{100, 328, 199, 367}));
    // Without Ctrl a move in panning mode sets the scroll speed and puts the cursor back at the
    // centre.
    Key(WM_KEYDOWN, plat::VK_CONTROL);  // the cursor moves freely over the page
    // Screen row 416 is view row 360 and so page row 472, within the hotspot's rows 440 to 479.
    // Without the scroll it would be page row 360, which misses it.
    Mouse(WM_MOUSEMOVE, 150, 56 + 360);
    EXPECT_EQ(wnd->GetPage().HotHotspot(), 0);
}

TEST_F(InputRoutingTest, CtrlStopsThePanOnlyOnItsFirstPress)
{
    ASSERT_TRUE(ShowPage(ColumnPage("flat", 1200, 368)));
    ASSERT_EQ(g_bPanningMode, 1u);
    // The speed is the distance from the centre at (320, 240): 330 - 320 = 10.
    Mouse(WM_MOUSEMOVE, 330, 240);  // 10 right of the centre
    int32_t dx = 0;
    wnd->GetScrollVelocity(&dx, nullptr);
    EXPECT_EQ(dx, 10);
    EXPECT_EQ(plat::GetCursorPos(), (plat::Point{320, 240})) << "the cursor is held at the centre";

    Key(WM_KEYDOWN, plat::VK_CONTROL);
    wnd->GetScrollVelocity(&dx, nullptr);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(g_bCtrlState, 1u);
    // A speed set by hand as a marker: it would drop to 0 if the repeated press stopped the view
    // like the first one.
    wnd->SetScrollVelocity(5, 0);
    Key(WM_KEYDOWN, plat::VK_CONTROL, /*repeat=*/true);
    wnd->GetScrollVelocity(&dx, nullptr);
    EXPECT_EQ(dx, 5) << "a repeated Ctrl does not stop the view again";

    Mouse(WM_MOUSEMOVE, 400, 240);  // with Ctrl held the cursor moves freely: no pan
    wnd->GetScrollVelocity(&dx, nullptr);
    EXPECT_EQ(dx, 5);

    // Puts the cursor off the centre so that its return on release can be seen. The next pan is
    // measured from the centre, so it has to be back there when Ctrl is let go.
    plat::SetCursorPos(400, 300);
    Key(WM_KEYUP, plat::VK_CONTROL);
    EXPECT_EQ(g_bCtrlState, 0u);
    EXPECT_EQ(plat::GetCursorPos(), (plat::Point{320, 240}));
    wnd->GetScrollVelocity(&dx, nullptr);
    EXPECT_EQ(dx, 0);
}

TEST_F(InputRoutingTest, ShiftDoesNothingWithoutTheStatusBarOrWhileObjectsAreOff)
{
    Key(WM_KEYDOWN, plat::VK_SHIFT);
    EXPECT_FALSE(wnd->IsStatusBarCursorMode());
    Key(WM_KEYUP, plat::VK_SHIFT);

    // A status bar below the book: Shift takes the cursor there only while objects are on.
    static bool (*mainRect)(int32_t, plat::Rect*, uint32_t*) = g_ScreenWindows.windowRect;
    g_ScreenWindows.windowRect = [](int32_t id, plat::Rect* out, uint32_t* hotspots) {
        // Only the status bar is answered here. Other windows still get their rectangle from the
        // function that was installed before, which the test puts back at the end.
        if (id != kStatusBarWindowId) return mainRect(id, out, hotspots);
        *out = plat::Rect{0, 424, 640, 480};
        return true;
    };
    // The bar exists now, so it is the objects being off that keeps Shift from working, not the
    // missing bar of the first press.
    g_bGameObjectsOff = 1;
    Key(WM_KEYDOWN, plat::VK_SHIFT);
    EXPECT_FALSE(wnd->IsStatusBarCursorMode());
    Key(WM_KEYUP, plat::VK_SHIFT);
    g_bGameObjectsOff = 0;
    Key(WM_KEYDOWN, plat::VK_SHIFT);
    EXPECT_TRUE(wnd->IsStatusBarCursorMode());
    Key(WM_KEYUP, plat::VK_SHIFT);
    EXPECT_FALSE(wnd->IsStatusBarCursorMode());
    g_ScreenWindows.windowRect = mainRect;
    EXPECT_EQ(probe->Slots(), (std::vector<uint32_t>{14, 15, 14, 15, 14, 15}))
        << "the library still hears every key";
}

TEST_F(InputRoutingTest, RightPressGoesToTheLibraryInMainModeOnly)
{
    ASSERT_TRUE(ShowPage(HotspotPage()));
    // Drops whatever the library was sent while the page was being shown, so that only the right
    // presses are left to check.
    probe->events.clear();
    g_ScreenWindows.consoleOpen = [] { return true; };
    Mouse(WM_RBUTTONDOWN, 10, 100);
    g_ScreenWindows.consoleOpen = nullptr;
    EXPECT_TRUE(probe->events.empty());
    Mouse(WM_RBUTTONDOWN, 10, 100);
    // The single event is the second press, made after the console closed; slot 39 is the right
    // press.
    EXPECT_EQ(probe->Slots(), (std::vector<uint32_t>{39}));
}

// While rain falls or a movie plays, every other real move is left out, so the lit hotspot can
// lag behind the pointer: once the hand has rested 100 ms the idle tick looks at where it is.
TEST_F(InputRoutingTest, AMoveLeftOutWhileRainOrAMovieRunsIsLookedAtOnceTheHandRests)
{
    ASSERT_TRUE(ShowPage(HotspotPage()));
    probe->answers[5] = 1;  // the library lets hotspots run
    const struct {
        const char* what;
        uint32_t rain;
        int32_t movies;
    } cases[] = {{"rain", 1, 0}, {"a movie", 0, 1}};
    // Each case switches on one of the two causes and leaves the other off, so either alone has to
    // be enough to thin out the moves.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Which move is left out depends on the moves before it, so each case starts afresh;
        // otherwise its first move could be the one dropped.
        ResetInputRouting();
        g_ParticleOverlay.on = c.rain;
        g_nAviMoviesPlaying = c.movies;
        Mouse(WM_MOUSEMOVE, 150, 156);  // over the door: looked at
        ASSERT_EQ(wnd->GetPage().HotHotspot(), 0);
        // Screen point (400, 300) is page point (400, 244), well clear of the door, so a lit door
        // afterwards means that the move was not looked at.
        Mouse(WM_MOUSEMOVE, 400, 300);  // off it: left out
        ASSERT_EQ(wnd->GetPage().HotHotspot(), 0) << "the second move is the one left out";
        EngineOnIdle(0);
        // 99 ms is one short of the 100 ms rest, and the single millisecond added next reaches it,
        // so the two checks pin the limit exactly.
        plat::AdvanceManualTick(99);
        EngineOnIdle(1);
        EXPECT_EQ(wnd->GetPage().HotHotspot(), 0) << "the hand may still be moving";
        plat::AdvanceManualTick(1);
        EngineOnIdle(2);
        EXPECT_EQ(wnd->GetPage().HotHotspot(), -1) << "at rest off the door, none is lit";
        // Caught up once: a further rest changes nothing.
        Mouse(WM_MOUSEMOVE, 150, 156);
        ASSERT_EQ(wnd->GetPage().HotHotspot(), 0);
        plat::AdvanceManualTick(500);
        EngineOnIdle(3);
        EXPECT_EQ(wnd->GetPage().HotHotspot(), 0);
    }
    // Both globals outlive the test; left on, they would thin out the moves of later tests as
    // well.
    g_ParticleOverlay.on = 0;
    g_nAviMoviesPlaying = 0;
}
