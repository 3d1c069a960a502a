/*
 * Drives the input helpers and the error report against the platform's message queue, cursor and
 * window calls, and reads the results back from there. In the queue tests, messages or input
 * states go in, a helper runs, and what stays in the queue is taken out and compared. Mouse-leave
 * notices go to a file-level list that the fixture empties before each test. Tests that need a
 * main window make it themselves, which leaves room to check the case without one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/support/engine_fixture.h"

namespace {

std::vector<int32_t> g_leaves;

class InputHelpersTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        g_leaves.clear();
        SetMouseLeaveHandler([](int32_t id) { g_leaves.push_back(id); });
    }
    void TearDown() override
    {
        SetMouseLeaveHandler(nullptr);
        EngineFixture::TearDown();
    }
    void CreateMainWindow()
    {
        plat::WindowDesc desc;
        desc.title = "Vivarn";
        // The corner is away from the origin, so screen and client coordinates differ: a cursor at
        // 130,70 lies at 30,20 in this window.
        desc.rect = {100, 50, 740, 530};
        g_hMainWindow = plat::CreateWindow(
            desc, [this](plat::WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) {
                if (m == plat::WM_PAINT) ++paints;
                return plat::DefaultWindowProc(w, m, wp, lp);
            });
        ASSERT_NE(g_hMainWindow, 0u);
        plat::ShowWindow(g_hMainWindow, plat::SW_SHOWNORMAL);
    }
    std::vector<plat::Msg> TakeAll()
    {
        std::vector<plat::Msg> all;
        plat::Msg msg;
        // The range starts at the first key message and ends at the last mouse message, so a
        // pending paint stays queued and does not upset the counts.
        while (plat::PeekMessage(&msg, {0, plat::WM_KEYFIRST, plat::WM_MOUSELAST},
                                 plat::PeekMode::Remove))
            all.push_back(msg);
        return all;
    }
    int paints = 0;
};

TEST_F(InputHelpersTest, FlushingKeysKeepsTheFirstReleaseOfCtrlAndShift)
{
    CreateMainWindow();
    plat::PostMessage(g_hMainWindow, plat::WM_KEYDOWN, 'A', 1);
    plat::PostMessage(g_hMainWindow, plat::WM_KEYUP, plat::VK_SHIFT, 2);
    plat::PostMessage(g_hMainWindow, plat::WM_KEYUP, plat::VK_CONTROL, 3);
    plat::PostMessage(g_hMainWindow, plat::WM_MOUSEMOVE, 0, 4);
    plat::PostMessage(g_hMainWindow, plat::WM_KEYUP, plat::VK_CONTROL, 5);
    plat::PostMessage(g_hMainWindow, plat::WM_CHAR, 'a', 6);
    // Six messages go in and three stay. The kept releases now stand behind the mouse move, though
    // posted before it, and Ctrl precedes Shift, though Shift came first. The second Ctrl release
    // (5) is dropped.
    FlushKeyboardMessages();
    std::vector<plat::Msg> left = TakeAll();
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].message, plat::WM_MOUSEMOVE);
    EXPECT_EQ(left[1].wParam, plat::VK_CONTROL);  // Ctrl first, with its own parameters
    EXPECT_EQ(left[1].lParam, 3);
    EXPECT_EQ(left[2].wParam, plat::VK_SHIFT);
    EXPECT_EQ(left[2].lParam, 2);

    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONDOWN, 0, 0);
    plat::PostMessage(g_hMainWindow, plat::WM_KEYDOWN, 'B', 0);
    plat::PostMessage(g_hMainWindow, plat::WM_MOUSEMOVE, 0, 0);
    FlushMouseMessages();
    left = TakeAll();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].message, plat::WM_KEYDOWN);
}

TEST_F(InputHelpersTest, SyntheticMouseMoveCarriesKeysAndClientPosition)
{
    PostMouseMoveMessage();
    EXPECT_TRUE(TakeAll().empty());  // no main window: nobody to tell
    EXPECT_EQ(g_bForceMouseMove, 0u);

    CreateMainWindow();
    plat::NoteCursorMoved(130, 70);
    plat::NoteKeyState(plat::VK_LBUTTON, true);
    plat::NoteKeyState(plat::VK_SHIFT, true);
    PostMouseMoveMessage();
    std::vector<plat::Msg> posted = TakeAll();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].window, g_hMainWindow);
    EXPECT_EQ(posted[0].message, plat::WM_MOUSEMOVE);
    EXPECT_EQ(posted[0].wParam, plat::MK_LBUTTON | plat::MK_SHIFT);
    EXPECT_EQ(plat::PointParamX(posted[0].lParam), 30);
    EXPECT_EQ(plat::PointParamY(posted[0].lParam), 20);
    EXPECT_EQ(g_bForceMouseMove, 1u);
}

TEST_F(InputHelpersTest, TheWindowThatHadTheMouseIsToldItLeft)
{
    SetMouseWindow(kMainWindowId);  // from none: nobody is told
    SetMouseWindow(kMainWindowId);
    SetMouseWindow(3);
    ClearMouseWindow();
    ClearMouseWindow();
    // Main to main is no change and reports nothing; main to 3 reports main, the first clear
    // reports 3, and the second finds no window to tell.
    EXPECT_EQ(g_leaves, (std::vector<int32_t>{kMainWindowId, 3}));
    EXPECT_EQ(g_nMouseWindow, kNoWindowId);
}

TEST_F(InputHelpersTest, CursorClipOfAllMinusOneReleasesTheClip)
{
    g_rcCursorClip = {10, 20, 110, 220};
    ApplyCursorClip();
    EXPECT_EQ(plat::GetClipCursor(), (plat::Rect{10, 20, 110, 220}));
    g_rcCursorClip = CursorClipRect{};
    ApplyCursorClip();
    EXPECT_EQ(plat::GetClipCursor(), (plat::Rect{0, 0, 640, 480}));
}

TEST_F(InputHelpersTest, UserMessageRepaintsTheMainWindowAndIsOwnedByIt)
{
    CreateMainWindow();
    // ShowCursor returns the count after its change. From a count of c this gives c + 1 and the
    // next line goes back to c, so the last call gives c + 1 again only if the report left the
    // count balanced.
    int32_t before = plat::ShowCursor(true);
    plat::ShowCursor(false);
    ReportEngineError("text", 0);
    EXPECT_EQ(paints, 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].owner, g_hMainWindow);
    EXPECT_EQ(plat::ShowCursor(true), before);  // the cursor count is as it was
}

}  // namespace
