#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/base/tick.h"
#include "platform/ui/queue.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

using namespace plat;
using vivtest::Received;
using vivtest::UiTest;

using QueueTest = UiTest;

TEST_F(QueueTest, TimerWaitsBehindPostedMessagesAndIsNeverQueuedTwice)
{
    WindowHandle w = MakeRecorder();
    ASSERT_EQ(SetTimer(w, 1, 500), 1u);
    AdvanceManualTick(1600);  // three periods overdue
    PostMessage(w, WM_APP, 1, 0);
    PostMessage(w, WM_APP, 2, 0);

    Msg peeked;
    ASSERT_TRUE(PeekMessage(&peeked, {w, WM_TIMER, WM_TIMER}, PeekMode::Keep));
    EXPECT_EQ(peeked.wParam, 1u);

    EXPECT_EQ(RunUntilIdle(), PumpResult::NothingToDo);
    EXPECT_EQ(log, (std::vector<Received>{{w, WM_APP, 1}, {w, WM_APP, 2}, {w, WM_TIMER, 1}}));

    // The period restarts when the message is taken.
    log.clear();
    AdvanceManualTick(499);
    RunUntilIdle();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(MillisecondsToNextTimer(), 1u);
    AdvanceManualTick(1);
    RunUntilIdle();
    EXPECT_EQ(Messages(), (std::vector<uint32_t>{WM_TIMER}));
}

TEST_F(QueueTest, TimersRestartKillAndWrapWithTheTick)
{
    SetManualTick(0xFFFFFF00u);  // 256 ms before the tick wraps
    WindowHandle w = MakeRecorder();
    EXPECT_EQ(SetTimer(w, 0, 100), 0u);
    EXPECT_EQ(SetTimer(9999, 1, 100), 0u);
    ASSERT_EQ(SetTimer(w, 1, 300), 1u);
    ASSERT_EQ(SetTimer(w, 2, 1), 2u);  // taken as 10 ms
    AdvanceManualTick(10);
    RunUntilIdle();
    EXPECT_EQ(log, (std::vector<Received>{{w, WM_TIMER, 2}}));
    ASSERT_TRUE(KillTimer(w, 2));

    log.clear();
    AdvanceManualTick(200);
    ASSERT_EQ(SetTimer(w, 1, 300), 1u);  // restarted: due 300 ms from now, past the wrap
    AdvanceManualTick(299);
    RunUntilIdle();
    EXPECT_TRUE(log.empty());
    AdvanceManualTick(1);
    RunUntilIdle();
    EXPECT_EQ(log, (std::vector<Received>{{w, WM_TIMER, 1}}));
}

TEST_F(QueueTest, IdleCountRestartsAtZeroAfterEachMessage)
{
    WindowHandle w = MakeRecorder();
    std::vector<int32_t> counts;
    SetIdleHandler([&](int32_t count) {
        counts.push_back(count);
        return count < 2;  // wants three calls per idle period
    });

    EXPECT_EQ(RunUntilIdle(), PumpResult::NothingToDo);
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(PumpOnce(), PumpResult::NothingToDo);  // declined: not called again

    PostMessage(w, WM_APP, 0, 0);
    EXPECT_EQ(PumpOnce(), PumpResult::Dispatched);
    EXPECT_EQ(PumpOnce(), PumpResult::Idle);
    PostMessage(w, WM_APP, 0, 0);  // arrives in the middle of an idle period
    RunUntilIdle();
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 2, 0, 0, 1, 2}));
}

TEST_F(QueueTest, DeferredIdleWaitsForItsTickButNotForAMessage)
{
    WindowHandle w = MakeRecorder();
    std::vector<int32_t> counts;
    SetIdleHandler([&](int32_t count) {
        counts.push_back(count);
        DeferIdle(GetTickCount() + 16);  // again, at the next frame
        return true;
    });
    std::vector<uint32_t> waits;
    SetWaitHook([&](uint32_t ms) {
        waits.push_back(ms);
        AdvanceManualTick(ms);
    });

    EXPECT_EQ(PumpOnce(), PumpResult::Idle);
    EXPECT_EQ(PumpOnce(), PumpResult::NothingToDo) << "the loop waits instead of spinning";
    EXPECT_EQ(MillisecondsToNextIdle(), 16u);
    AdvanceManualTick(10);
    EXPECT_EQ(MillisecondsToNextIdle(), 6u);
    WaitForWork(UINT32_MAX);
    EXPECT_EQ(waits, (std::vector<uint32_t>{6}));
    EXPECT_EQ(PumpOnce(), PumpResult::Idle);
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1}));

    // A message does not wait, and the period it begins has its first call at once.
    PostMessage(w, WM_APP, 0, 0);
    EXPECT_EQ(PumpOnce(), PumpResult::Dispatched);
    EXPECT_EQ(MillisecondsToNextIdle(), 0u);
    EXPECT_EQ(PumpOnce(), PumpResult::Idle);
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 0}));

    // A handler that declines waits for the next message, however it deferred.
    SetIdleHandler([&](int32_t) {
        DeferIdle(GetTickCount() + 16);
        return false;
    });
    EXPECT_EQ(PumpOnce(), PumpResult::Idle);
    EXPECT_EQ(MillisecondsToNextIdle(), UINT32_MAX);
}

TEST_F(QueueTest, PeekByRangeRemovesOnlyMatchingMessages)
{
    WindowHandle a = MakeRecorder();
    WindowHandle b = MakeRecorder();
    PostMessage(a, WM_MOUSEMOVE, 0, 0);
    PostMessage(a, WM_KEYDOWN, VK_CONTROL, 0);
    PostMessage(b, WM_LBUTTONDOWN, 0, 0);
    PostMessage(a, WM_KEYUP, VK_CONTROL, 0);
    PostMessage(a, WM_RBUTTONUP, 0, 0);
    PostMessage(a, WM_APP + 1, 3, 0);
    PostQuit(4);

    // Mouse messages of window a only, as a flush would take them.
    Msg m;
    std::vector<uint32_t> flushed;
    while (PeekMessage(&m, {a, WM_MOUSEFIRST, WM_MOUSELAST}, PeekMode::Remove))
        flushed.push_back(m.message);
    EXPECT_EQ(flushed, (std::vector<uint32_t>{WM_MOUSEMOVE, WM_RBUTTONUP}));

    // Keep leaves the message where it was; a range never takes the quit request.
    ASSERT_TRUE(PeekMessage(&m, {0, WM_KEYFIRST, WM_KEYLAST}, PeekMode::Keep));
    EXPECT_EQ(m.message, WM_KEYDOWN);
    while (PeekMessage(&m, {0, WM_KEYFIRST, WM_KEYLAST}, PeekMode::Remove)) {
    }
    EXPECT_EQ(PendingMessageCount(), 2u);

    EXPECT_EQ(RunMessageLoop(), 4);
    EXPECT_EQ(log, (std::vector<Received>{{b, WM_LBUTTONDOWN, 0}, {a, WM_APP + 1, 3}}));
}

TEST_F(QueueTest, PostAndDispatchIgnoreWindowsThatAreGone)
{
    WindowHandle a = MakeRecorder();
    WindowHandle b = MakeRecorder();
    EXPECT_FALSE(PostMessage(0, WM_APP, 0, 0));
    EXPECT_FALSE(PostMessage(777, WM_APP, 0, 0));
    PostMessage(a, WM_APP, 1, 0);
    PostMessage(b, WM_APP, 2, 0);
    Msg kept;
    ASSERT_TRUE(PeekMessage(&kept, {b, 0, 0}, PeekMode::Remove));
    DestroyWindow(a);
    log.clear();
    EXPECT_EQ(PendingMessageCount(), 0u);
    EXPECT_EQ(DispatchMessage(Msg{a, WM_APP, 0, 0, 0}), 0);

    // A message put back goes to the end of the queue unchanged.
    PostMessage(b, WM_APP, 3, 0);
    ASSERT_TRUE(RepostMessage(kept));
    RunUntilIdle();
    EXPECT_EQ(log, (std::vector<Received>{{b, WM_APP, 3}, {b, WM_APP, 2}}));
    EXPECT_FALSE(RepostMessage(Msg{a, WM_APP, 0, 0, 0}));
}

TEST_F(QueueTest, PaintComesAfterPostedMessagesAndBeforeTimers)
{
    WindowHandle w = MakeRecorder();
    ShowWindow(w, SW_SHOWNORMAL);  // newly shown: invalid
    SetTimer(w, 1, 10);
    AdvanceManualTick(10);
    PostMessage(w, WM_APP, 0, 0);
    RunUntilIdle();
    EXPECT_EQ(Messages(), (std::vector<uint32_t>{WM_APP, WM_PAINT, WM_TIMER}));
}

TEST_F(QueueTest, GetMessageSleepsUntilTheTimerAndEndsOnQuit)
{
    WindowHandle w = MakeRecorder();
    SetTimer(w, 1, 500);
    const uint32_t start = GetTickCount();
    Msg m;
    ASSERT_TRUE(GetMessage(&m));  // no wait hook: sleeps on the manual clock
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(TickDiff(GetTickCount(), start), 500u);

    PostQuit(3);
    EXPECT_FALSE(GetMessage(&m));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_FALSE(PeekMessage(&m, {}, PeekMode::Keep) && m.message == WM_QUIT);
}

TEST_F(QueueTest, PumpSourcesFeedTheQueueAndWaitingStopsAtTheNextTimer)
{
    WindowHandle w = MakeRecorder();
    int events = 1;
    int id = AddPumpSource([&] {
        if (events > 0) {
            --events;
            PostMessage(w, WM_KEYDOWN, 'A', 0);
        }
    });
    std::vector<uint32_t> waits;
    SetWaitHook([&](uint32_t ms) {
        waits.push_back(ms);
        AdvanceManualTick(ms);
    });
    SetTimer(w, 1, 500);
    SetIdleHandler([&](int32_t) {
        if (log.size() == 2) PostQuit(0);
        return false;
    });

    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(Messages(), (std::vector<uint32_t>{WM_KEYDOWN, WM_TIMER}));
    EXPECT_EQ(waits, (std::vector<uint32_t>{500}));
    RemovePumpSource(id);
}

// A deliberate pause keeps the host going: its pumps run between waits (the host shows a frame
// waiting for its refresh there) and input is queued, not handled, until the pause ends.
TEST_F(QueueTest, SleepingShowingTheScreenRunsThePumpsAndQueuesInput)
{
    WindowHandle w = MakeRecorder();
    int pumped = 0;
    const int id = AddPumpSource([&] {
        if (++pumped == 2) PostMessage(w, WM_KEYDOWN, 'A', 0);
    });
    std::vector<uint32_t> waits;
    // The host wakes at its next refresh, 16 ms on, or sooner.
    SetWaitHook([&](uint32_t ms) {
        waits.push_back(ms);
        AdvanceManualTick(std::min<uint32_t>(ms, 16));
    });
    const uint32_t start = GetTickCount();
    SleepShowingScreen(40);
    EXPECT_EQ(GetTickCount() - start, 40u);
    EXPECT_EQ(waits, (std::vector<uint32_t>{40, 24, 8}));
    EXPECT_EQ(pumped, 4);  // before each wait and once at the end
    EXPECT_EQ(Messages(), std::vector<uint32_t>{});
    EXPECT_EQ(PendingMessageCount(), 1u);
    SetWaitHook(nullptr);
    SleepShowingScreen(0);
    EXPECT_EQ(GetTickCount() - start, 40u);
    RemovePumpSource(id);
}

}  // namespace
