/*
 * Covers windows without a message loop: messages are sent straight to a window's handler, and the
 * result comes back to the sender. The tests follow a window from creation, which its handler may
 * refuse, through showing, painting and moving to its destruction, also when that starts inside
 * the handler. The fixture resets windows and queue around each test, and its recorder windows log
 * what they receive before passing it to the default handling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/window.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

using namespace plat;
using vivtest::UiTest;

using WindowTest = UiTest;

TEST_F(WindowTest, SendToUnknownWindowFailsWithNonZeroValue)
{
    // Zero is an ordinary result, as the send to a live window below shows, so a failed send needs
    // a value that differs from it.
    static_assert(kSendFailed != 0);
    EXPECT_EQ(SendMessage(0, WM_APP, 1, 2), kSendFailed);
    EXPECT_EQ(SendMessage(12345, WM_APP, 1, 2), kSendFailed);

    WindowHandle w = MakeRecorder();
    ASSERT_NE(w, 0u);
    EXPECT_EQ(SendMessage(w, WM_APP, 1, 2), 0);
    ASSERT_TRUE(DestroyWindow(w));
    EXPECT_EQ(SendMessage(w, WM_APP, 1, 2), kSendFailed);
    EXPECT_FALSE(DestroyWindow(w));
}

TEST_F(WindowTest, SendNestsAndReturnsEachResult)
{
    // a forwards WM_APP to b; b answers by sending WM_APP+1 back to a, which answers 7.
    std::vector<std::string> trace;
    // The handlers capture these by reference, because a handle is known only once CreateWindow
    // has returned and a must reach b, which is created later. Both handlers return 0 for
    // WM_CREATE, which accepts the creation.
    WindowHandle a = 0, b = 0;
    a = CreateWindow({}, [&](WindowHandle, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
        if (m == WM_APP) {
            trace.push_back("a enter");
            intptr_t r = SendMessage(b, WM_APP, 0, 0);
            trace.push_back("a leave");
            return r + 100;
        }
        if (m == WM_APP + 1) {
            trace.push_back("a inner");
            return 7;
        }
        return 0;
    });
    b = CreateWindow({}, [&](WindowHandle, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
        if (m != WM_APP) return 0;
        trace.push_back("b enter");
        intptr_t r = SendMessage(a, WM_APP + 1, 0, 0);
        trace.push_back("b leave");
        return r * 2;
    });
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);

    // The inner send answers 7, b doubles it to 14 and a adds 100, which gives 114. The trace
    // shows that each send returns only after the receiving handler has finished.
    EXPECT_EQ(SendMessage(a, WM_APP, 0, 0), 114);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"a enter", "b enter", "a inner", "b leave", "a leave"}));
}

TEST_F(WindowTest, CreationRefusedByCreateHandlerDestroysTheWindow)
{
    std::vector<uint32_t> seen;
    WindowDesc desc;
    desc.title = "refused";
    // The lParam of WM_CREATE points to the description passed to CreateWindow. Both returns are
    // spelled as intptr_t because the lambda's return type is deduced and has to be the same in
    // each.
    WindowHandle w = CreateWindow(desc, [&](WindowHandle, uint32_t m, uintptr_t, intptr_t lp) {
        seen.push_back(m);
        if (m == WM_CREATE) {
            EXPECT_EQ(reinterpret_cast<const WindowDesc*>(lp)->title, "refused");
            return intptr_t{-1};
        }
        return intptr_t{0};
    });
    EXPECT_EQ(w, 0u);
    // A refused window still gets WM_DESTROY, so a handler must cope with it even after its own
    // WM_CREATE has failed.
    EXPECT_EQ(seen, (std::vector<uint32_t>{WM_CREATE, WM_DESTROY}));
    EXPECT_EQ(FindWindowByTitle("refused"), 0u);
    EXPECT_EQ(CreateWindow(desc, nullptr), 0u);
}

TEST_F(WindowTest, CloseDestroysFromInsideTheWindowsOwnHandler)
{
    WindowHandle w = MakeRecorder();
    ASSERT_TRUE(SetTimer(w, 1, 500));
    // The recorder passes WM_CLOSE to the default handling, which destroys the window while the
    // recorder's handler is still running. The send must nevertheless return normally.
    EXPECT_EQ(SendMessage(w, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(Messages(), (std::vector<uint32_t>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(KillTimer(w, 1));  // its timers went with it

    // Destroying again from inside WM_DESTROY is refused rather than recursing.
    int destroys = 0;
    WindowHandle self = 0;
    self = CreateWindow({}, [&](WindowHandle h, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
        if (m == WM_DESTROY) {
            ++destroys;
            EXPECT_FALSE(DestroyWindow(h));
            EXPECT_EQ(SendMessage(h, WM_APP, 0, 0), 0);  // still reachable while it goes
        }
        return 0;
    });
    EXPECT_TRUE(DestroyWindow(self));
    EXPECT_EQ(destroys, 1);
}

TEST_F(WindowTest, ShowStatesAndChangesReachTheHook)
{
    std::vector<WindowChange> changes;
    SetWindowChangeHook([&](WindowHandle, WindowChange c) { changes.push_back(c); });
    WindowHandle w = MakeRecorder("Vivarn");
    EXPECT_EQ(FindWindowByTitle("Vivarn"), w);
    EXPECT_EQ(FindWindowByTitle(""), 0u);
    EXPECT_FALSE(IsWindowVisible(w));

    // The result tells whether the window was visible before the call: false here, true for the
    // minimize that follows.
    EXPECT_FALSE(ShowWindow(w, SW_SHOWNORMAL));
    EXPECT_TRUE(ShowWindow(w, SW_MINIMIZE));
    EXPECT_TRUE(IsMinimized(w));
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsMinimized(w));
    EXPECT_TRUE(SetForegroundWindow(w));
    EXPECT_EQ(GetForegroundWindow(), w);
    EXPECT_TRUE(SetWindowRect(w, {10, 20, 110, 220}));
    Rect r;
    ASSERT_TRUE(GetWindowRect(w, &r));
    EXPECT_EQ(r, (Rect{10, 20, 110, 220}));
    // The result tells whether the window was disabled before, so false means that it was enabled
    // until now.
    EXPECT_FALSE(EnableWindow(w, false));
    EXPECT_FALSE(IsWindowEnabled(w));
    DestroyWindow(w);
    EXPECT_EQ(GetForegroundWindow(), 0u);

    // Disabling the window adds no entry, and neither does the loss of the foreground when it is
    // destroyed.
    EXPECT_EQ(changes, (std::vector<WindowChange>{WindowChange::Created, WindowChange::Shown,
                                                  WindowChange::Minimized, WindowChange::Restored,
                                                  WindowChange::Foreground, WindowChange::Moved,
                                                  WindowChange::Destroyed}));
}

TEST_F(WindowTest, UpdateWindowPaintsOnlyAnInvalidVisibleWindow)
{
    WindowHandle w = MakeRecorder();
    InvalidateWindow(w);
    UpdateWindow(w);  // hidden: nothing
    EXPECT_TRUE(log.empty());
    ShowWindow(w, SW_SHOW);
    // The paint is sent directly: it shows up in the log although no message loop runs here.
    UpdateWindow(w);
    UpdateWindow(w);  // the first paint validated it
    EXPECT_EQ(Messages(), (std::vector<uint32_t>{WM_PAINT}));
    EXPECT_FALSE(IsWindowInvalid(w));
}

TEST(MessageParams, KeyDataAndPointsRoundTrip)
{
    // The second argument comes back in the low byte of the flags and the fourth as KF_REPEAT,
    // which is independent of the repeat count of 3.
    const intptr_t repeat = MakeKeyData(3, 0x1D, false, true, false);
    EXPECT_EQ(KeyRepeatCount(repeat), 3u);
    EXPECT_EQ(KeyFlags(repeat) & KF_REPEAT, KF_REPEAT);
    EXPECT_EQ(KeyFlags(repeat) & 0xFFu, 0x1Du);
    const intptr_t up = MakeKeyData(1, 0, true, true, true);
    EXPECT_EQ(KeyFlags(up), KF_UP | KF_REPEAT | KF_EXTENDED);

    // A negative coordinate has to come back with its sign and must not disturb the other one.
    const intptr_t p = MakePointParam(-5, 479);
    EXPECT_EQ(PointParamX(p), -5);
    EXPECT_EQ(PointParamY(p), 479);
}

}  // namespace
