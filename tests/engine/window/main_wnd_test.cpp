// The main window: creation with its visible-area check and timer, the timer's timed actions
// across a deactivation, control functions during composition, deferred actions, the page
// surface and destruction.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/actions/popups.h"
#include "engine/base/engine_ui.h"
#include "engine/control/control_dispatch.h"
#include "engine/link/control_program.h"
#include "engine/window/input_routing.h"
#include "platform/base/tick.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/support/main_wnd_fixture.h"
#include "tests/support/probe_library/probe_library.h"

namespace {

std::vector<ActionRecord> g_dispatched;
// Takes the dispatcher's place: it keeps a copy of the record, runs nothing and reports success,
// so the tests can count what would have run.
bool RecordDispatch(ActionRecord& record)
{
    g_dispatched.push_back(record);
    return true;
}

// SetUp does not create the window: the tests need different book sizes, some of which must be
// refused, so each test that needs a window makes its own.
class MainWndTest : public MainWndFixture {
protected:
    void SetUp() override
    {
        MainWndFixture::SetUp();
        g_dispatched.clear();
        g_MainWndLinks.dispatch = RecordDispatch;
    }
    // The tests send the timer message by hand. The manual clock decides what is due, and this
    // call decides when the window looks.
    void Timer() { plat::SendMessage(wnd->Handle(), plat::WM_TIMER, kMainTimerId, 0); }
    void Activate(bool on)
    {
        plat::SendMessage(wnd->Handle(), plat::WM_ACTIVATEAPP, on ? 1 : 0, 0);
    }
};

// Looked for in the log, so that a refused window is known to have failed for this reason and not
// for another.
constexpr const char* kVisibleAreaLine =
    "The visible area of the main window exceeds the bounds of the screen.";

}  // namespace

TEST_F(MainWndTest, VisibleAreaIsCheckedInSignedArithmetic)
{
    struct Case {
        uint32_t width, height;
        int32_t lines;
        bool created;
        plat::Rect area;
        plat::Point centre;
    };
    const Case cases[] = {
        {640, 368, 56, true, {0, 56, 640, 424}, {320, 240}},
        {600, 400, 40, true, {20, 40, 620, 440}, {320, 240}},
        {640, 480, 0, true, {0, 0, 640, 480}, {320, 240}},
        {640, 480, 1, false, {}, {}},
        {700, 368, 0, false, {}, {}},  // wider than the screen: left would be -30
        {0xFFFFFFFFu, 368, 0, false, {}, {}},
        {640, 368, -1, false, {}, {}},
    };
    for (const Case& c : cases) {
        // The line logged by an earlier refused case would otherwise satisfy the search for this
        // one.
        ClearLog();
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " lines " << c.lines);
        EXPECT_EQ(CreateWindow(c.width, c.height, c.lines), c.created);
        if (c.created) {
            EXPECT_EQ(wnd->GetVisibleArea(), c.area);
            EXPECT_EQ(wnd->GetVisibleAreaCentre(), c.centre);
            // The offset counts the pixels above the area at 640 to a row: 56 * 640 = 35840.
            EXPECT_EQ(wnd->GetFirstRowOffset(), uint32_t(c.area.top) * 640u);
            EXPECT_EQ(plat::MillisecondsToNextTimer(), kMainTimerPeriod);
            EXPECT_EQ(g_hMainWindow, wnd->Handle());
        } else {
            EXPECT_NE(ReadLog().find(kVisibleAreaLine), std::string::npos);
            // UINT32_MAX means that no timer is set. A refused window must leave neither a timer
            // nor the global handle behind.
            EXPECT_EQ(plat::MillisecondsToNextTimer(), UINT32_MAX);
            EXPECT_EQ(g_hMainWindow, 0u);
        }
        // Ends this case's window together with its timer and global handle, which the next case
        // checks again.
        wnd.reset();
    }
}

TEST_F(MainWndTest, ReactivationShiftsTheDueTimesOfTimedActions)
{
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    pubwriter::Page page = ColumnPage("timed", 640, 368);
    pubwriter::TimedAction timed;
    timed.name = "tick";
    // The delay counts quarter seconds: 8 * 250 ms = 2000 ms.
    timed.delay = 8;  // 2 s
    timed.action.verb = 4;
    page.timedActions.push_back(timed);
    ASSERT_TRUE(ShowPage(page));

    // 500 of the 2000 ms pass while active. The 10000 ms away must not count, so reactivation
    // moves the due time on by that much and 1500 ms remain.
    plat::AdvanceManualTick(500);
    Activate(false);
    EXPECT_EQ(wnd->GetDeactivationTick(), plat::GetTickCount());
    Timer();  // inactive: nothing runs
    plat::AdvanceManualTick(10000);
    Activate(true);
    // The stored tick is cleared once it has been used, so one pause is not added to the due times
    // twice.
    EXPECT_EQ(wnd->GetDeactivationTick(), kNoTick);

    Timer();
    EXPECT_TRUE(g_dispatched.empty()) << "the action must not fire at once after the pause";
    // 500 + 1499 = 1999 active milliseconds, one short of the delay; the next single millisecond
    // makes the action fire.
    plat::AdvanceManualTick(1499);
    Timer();
    EXPECT_TRUE(g_dispatched.empty());
    plat::AdvanceManualTick(1);
    Timer();
    ASSERT_EQ(g_dispatched.size(), 1u);
    EXPECT_EQ(g_dispatched[0].sourceWindow, -1);
    EXPECT_EQ(g_dispatched[0].action.verb, 4u);
}

TEST_F(MainWndTest, TimerRunsNoTimedActionsWhileConsoleOrMenuOrClosing)
{
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    pubwriter::Page page = ColumnPage("timed", 640, 368);
    pubwriter::TimedAction timed;
    timed.name = "tick";
    timed.flags = 0x02;  // for ever
    // A period of 1 is a quarter of a second, which is why 250 ms are enough at the end of the
    // test.
    timed.period = 1;
    timed.action.verb = 4;
    page.timedActions.push_back(timed);
    ASSERT_TRUE(ShowPage(page));
    plat::AdvanceManualTick(1000);

    g_ScreenWindows.consoleOpen = [] { return true; };
    Timer();
    g_ScreenWindows.consoleOpen = nullptr;
    g_EngineModes.menuMode = [] { return true; };
    Timer();
    g_EngineModes.menuMode = nullptr;
    EXPECT_TRUE(g_dispatched.empty());

    g_EngineModes.simStatusShown = [] { return true; };
    Timer();  // polled (and re-armed) but not run
    g_EngineModes.simStatusShown = nullptr;
    EXPECT_TRUE(g_dispatched.empty());

    // The poll under sim status used up the due time without running the action, so a whole period
    // has to pass first. One record and not several shows that missed periods are not made up.
    plat::AdvanceManualTick(250);
    Timer();
    EXPECT_EQ(g_dispatched.size(), 1u);
}

TEST_F(MainWndTest, ControlFunctionDuringCompositionPresentsAtOnceAndKeepsTheTicksFlags)
{
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    static uint32_t composingInside;
    // The flag is only 0 or 1 here, so reading 0 afterwards proves both that the handler ran and
    // that it saw the flag cleared.
    composingInside = 99;
    const ControlFunctionHandler old =
        SetControlFunctionHandler(9, [](intptr_t) -> ControlFunctionResult {
            composingInside = g_bComposingFrame;
            PresentFrame(true);
            return kCfResultSuccess;
        });
    const uint64_t flips = Screen().FlipCount();
    // Sets the state of a tick in the middle of composing, when PresentFrame only notes that a
    // present is wanted. The window has to clear the flag around the handler and put it back
    // afterwards.
    g_bComposingFrame = 1;
    g_bPresentPending = 0;
    // The message carries the block's address. SendMessage returns only after the handler has
    // finished, so a local block lives long enough.
    ControlFunctionBlock block{};
    const intptr_t result = plat::SendMessage(wnd->Handle(), WM_APP_CONTROL_FUNCTION, 9,
                                              reinterpret_cast<intptr_t>(&block));
    // The handler table is global, so the old entry goes back before any check.
    SetControlFunctionHandler(9, old);
    EXPECT_EQ(result, kCfResultSuccess);
    EXPECT_EQ(composingInside, 0u);
    EXPECT_EQ(Screen().FlipCount(), flips + 1) << "the control function's present is shown at once";
    EXPECT_EQ(g_bComposingFrame, 1u);
    EXPECT_EQ(g_bPresentPending, 0u) << "the tick's own pending present stays as it was";
    g_bComposingFrame = 0;
}

TEST_F(MainWndTest, DeferredActionMessageAnswersZeroAndHandsTheSlotOn)
{
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    EXPECT_EQ(plat::SendMessage(wnd->Handle(), WM_APP_CONTROL_FUNCTION + 1, 5, 0), 0);
    static std::vector<uintptr_t> slots;
    slots.clear();
    g_MainWndLinks.runDeferredAction = [](uintptr_t slot) { slots.push_back(slot); };
    EXPECT_EQ(plat::SendMessage(wnd->Handle(), WM_APP_CONTROL_FUNCTION + 1, 5, 0), 0);
    EXPECT_EQ(slots, std::vector<uintptr_t>{5});
    // The window only hands the slot number on; it dispatches nothing for this message itself.
    EXPECT_TRUE(g_dispatched.empty());
}

TEST_F(MainWndTest, DeferredActionOfSlotFiveOrAnEmptySlotDoesNothing)
{
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    InstallActionLinks();
    // Set again after InstallActionLinks, so that the recorder is in force whatever that call
    // installed.
    g_MainWndLinks.dispatch = RecordDispatch;
    ClearDeferredActions();
    // Every entry is marked in use, so a message that ran the wrong one would show as a cleared
    // mark.
    for (DeferredAction& entry : g_aActionToDispatchOnMessage) {
        entry.inUse = 1;
        entry.record.sourceWindow = -1;
    }
    g_aActionToDispatchOnMessage[3].inUse = 0;
    // Slot 3 has just been marked free, and 0xFFFFFFFF lies far past the array, so it must be
    // turned away before it is used as an index.
    for (uintptr_t slot : {uintptr_t{5}, uintptr_t{3}, uintptr_t{0xFFFFFFFF}}) {
        EXPECT_EQ(plat::SendMessage(wnd->Handle(), WM_APP_CONTROL_FUNCTION + 1, slot, 0), 0);
    }
    for (uint32_t i = 0; i < kDeferredActionSlots; ++i)
        EXPECT_EQ(g_aActionToDispatchOnMessage[i].inUse, i == 3 ? 0u : 1u);
    // The counterpart to the loop: an entry filled in the same way does run, so the refusals above
    // were not caused by the setup.
    EXPECT_EQ(plat::SendMessage(wnd->Handle(), WM_APP_CONTROL_FUNCTION + 1, 1, 0), 0);
    EXPECT_EQ(g_aActionToDispatchOnMessage[1].inUse, 0u) << "a run entry is freed";
    ClearDeferredActions();
}

TEST_F(MainWndTest, PageJumpEffectsTakeTheirRecordsAndTheDispatcherTheRest)
{
    static std::vector<const char*> runs;
    runs.clear();
    // The parameters are numbered from 1 but stored from 0, so p2 is p[1] and p5 is p[4]. The
    // source window starts as 7 so that its change to -1 on the way to the dispatcher can be seen.
    const auto run = [](uint32_t verb, uint32_t p2, uint32_t p5, bool divertZoom) {
        ActionRecord r;
        r.sourceWindow = 7;
        r.action.verb = verb;
        r.action.p[1] = p2;
        r.action.p[4] = p5;
        g_dispatched.clear();
        RunMainWindowAction(r, divertZoom);
        if (!g_dispatched.empty()) {
            EXPECT_EQ(g_dispatched[0].sourceWindow, -1);
            runs.push_back("dispatch");
        }
    };
    // Without the effects every jump is a plain one.
    run(2, 9, 0, true);
    run(16, 0, 3, true);
    EXPECT_EQ(runs, (std::vector<const char*>{"dispatch", "dispatch"}));
    runs.clear();
    // The comma notes the name and then yields true, which tells the caller that the jump is done,
    // so no dispatch follows.
    g_MainWndLinks.zoomInAndPageJump = [](ActionRecord&) { return runs.push_back("zoom"), true; };
    g_MainWndLinks.crossFadeAndPageJump = [](ActionRecord&) {
        return runs.push_back("cross-fade"), true;
    };
    run(2, 9, 0, true);
    run(16, 9, 0, true);
    // This record fits both effects, with 9 in p2 and a non-zero p5, and the cross-fade wins.
    run(16, 9, 2, true);
    run(2, 9, 0, false);   // the timer's records are not zoomed
    run(16, 0, 3, false);  // but do cross-fade
    run(2, 8, 0, true);
    EXPECT_EQ(runs, (std::vector<const char*>{"zoom", "zoom", "cross-fade", "dispatch",
                                              "cross-fade", "dispatch"}));
}

TEST_F(MainWndTest, PaintRestoresALostScreenOnlyWhileActive)
{
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    Screen().LoseSurfaces();
    g_bAppActive = 0;
    plat::SendMessage(wnd->Handle(), plat::WM_PAINT, 0, 0);
    EXPECT_TRUE(Screen().Primary().IsLost());
    g_bAppActive = 1;
    plat::SendMessage(wnd->Handle(), plat::WM_PAINT, 0, 0);
    EXPECT_FALSE(Screen().Primary().IsLost());
    // The paint must also validate the window, or WM_PAINT would keep coming.
    EXPECT_FALSE(plat::IsWindowInvalid(wnd->Handle()));
}

TEST_F(MainWndTest, PageSurfaceIsReusedAndSwitchesPanning)
{
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    plat::Surface* first = nullptr;
    // The page is wider than the 640-column book, so panning goes on and the cursor moves to the
    // centre, the point from which pan moves are measured.
    ASSERT_EQ(wnd->AllocPageSurface(1200, 368, &first), 1u);
    EXPECT_EQ(g_bPanningMode, 1u);
    EXPECT_EQ(plat::GetCursorPos(), (plat::Point{320, 240}));
    plat::Surface* again = nullptr;
    ASSERT_EQ(wnd->AllocPageSurface(1200, 368, &again), 1u);
    EXPECT_EQ(again, first);
    plat::Surface* book = nullptr;
    // A page of the book's own size leaves nothing to pan, so the mode goes off again.
    ASSERT_EQ(wnd->AllocPageSurface(640, 368, &book), 1u);
    EXPECT_EQ(g_bPanningMode, 0u);
    EXPECT_EQ(book->Width(), 640);

    ClearLog();
    plat::Surface* huge = nullptr;
    // A refused size answers 0, leaves the caller's pointer null and names the size in the log.
    EXPECT_EQ(wnd->AllocPageSurface(100000, 368, &huge), 0u);
    EXPECT_EQ(huge, nullptr);
    EXPECT_NE(ReadLog().find(
                  "Failed to allocate DirectDraw surface of size 100000 x 368 in system memory."),
              std::string::npos);
}

TEST_F(MainWndTest, CloseDestroysTheWindowAndWhatItOwns)
{
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    ASSERT_TRUE(ShowPage(ColumnPage("p", 640, 368)));
    static int closedPopups;
    closedPopups = 0;
    g_MainWndLinks.closeAllPopups = [] { ++closedPopups; };
    // Copied first, because the check after closing needs the old handle value.
    const plat::WindowHandle handle = wnd->Handle();
    plat::SendMessage(handle, plat::WM_CLOSE, 0, 0);
    EXPECT_FALSE(plat::IsWindow(handle));
    // Closing ends the window but not the TCMainWnd object, so its state can still be asked for
    // here.
    EXPECT_TRUE(wnd->IsClosing());
    EXPECT_EQ(wnd->GetPageSurface(), nullptr);
    EXPECT_FALSE(wnd->GetPage().IsLoaded());
    EXPECT_EQ(plat::MillisecondsToNextTimer(), UINT32_MAX);
    EXPECT_EQ(closedPopups, 1);
    EXPECT_EQ(g_hMainWindow, 0u);
}

TEST_F(MainWndTest, ActivationEventsGoToTheLibraryAndChangesOnlyOnce)
{
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    ProbeState* p = StartProbe();
    ASSERT_NE(p, nullptr);
    // Traced: the first deactivation sends 12 and 20, the repeat only 12, and the activation 12
    // and 20 again. The window counts as active at the start, so the first message is already a
    // change.
    Activate(false);
    Activate(false);
    Activate(true);
    // Slot 12 every time; slot 20 only when the state sent changes.
    EXPECT_EQ(p->Slots(), (std::vector<uint32_t>{12, 20, 12, 12, 20}));
}
