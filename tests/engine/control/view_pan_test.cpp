/*
 * Drives PanMainView on a main window and checks the scroll positions it passes through. The
 * fixture installs a hook as the panorama warp function, and the hook appends the window's
 * horizontal position to a shared list. The tests show a page, set a range of moves in the control
 * block, send it, then compare the list and the block's fields.
 */
#include "engine/control/view_pan_handler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/effects/panorama.h"
#include "engine/pages/page_records.h"
#include "engine/window/view_scroll.h"
#include "interface/control_block.h"
#include "tests/support/main_wnd_fixture.h"

namespace {

std::vector<int32_t> s_xs;
TCMainWnd* s_wnd = nullptr;

// A plain function pointer carries no context, so the window and the list are file statics.
void RecordFrame(const WarpParameters&)
{
    int32_t x = 0;
    s_wnd->GetScrollPosition(&x, nullptr);
    s_xs.push_back(x);
}

class ViewPanTest : public MainWndFixture {
protected:
    void SetUp() override
    {
        MainWndFixture::SetUp();
        ASSERT_TRUE(CreateWindow(640, 368, 56));
        s_wnd = wnd.get();
        g_pfnWarpPanoramaView = RecordFrame;
        s_xs.clear();
        // Moves 0..3: 1, 10, 100 and 1000 columns right.
        for (int32_t i = 0; i < 4; ++i)
            moves[i] = PanMove{i == 0 ? 1 : 10 * moves[i - 1].dx, 0, 0, 0};
        block = ControlFunctionBlock{};
        block.pointer = moves;
        // The handle field carries the move count; index and width are the first and last move,
        // inclusive, so their zeros select move 0 alone.
        block.handle = 4;
    }
    void TearDown() override
    {
        g_pfnWarpPanoramaView = nullptr;
        s_wnd = nullptr;
        MainWndFixture::TearDown();
    }
    ControlFunctionResult Send() { return PanMainView(reinterpret_cast<intptr_t>(&block)); }

    PanMove moves[4];
    ControlFunctionBlock block;
};

}  // namespace

TEST_F(ViewPanTest, TheRangeIsClampedToTheCountAndWrittenBack)
{
    ASSERT_TRUE(ShowPage(ColumnPage("pano", 2560, 1024, kPageWrapAround)));
    block.index = 2;
    block.width = 9;
    EXPECT_EQ(Send(), kCfResultSuccess);
    EXPECT_EQ(s_xs, (std::vector<int32_t>{100, 1100}));
    EXPECT_EQ(block.index, 2u);
    EXPECT_EQ(block.width, 3u);

    // Scrolling resumes at 1100. Both ends clamp to 3, so the 1000-column move gives 2100, then
    // 3100, which wraps to 540.
    s_xs.clear();
    block.index = 5;
    block.width = 9;
    block.value = 1;  // twice
    EXPECT_EQ(Send(), kCfResultSuccess);
    EXPECT_EQ(s_xs, (std::vector<int32_t>{2100, 3100 - 2560}));
    EXPECT_EQ(block.index, 3u);
    EXPECT_EQ(block.width, 3u);
}

TEST_F(ViewPanTest, BadArgumentsAndPagesThatCannotPan)
{
    EXPECT_EQ(Send(), kCfResultRefused);  // no page shown
    ASSERT_TRUE(ShowPage(ColumnPage("flat", 640, 368)));
    EXPECT_EQ(Send(), kCfResultSuccess);  // nothing to pan
    ASSERT_TRUE(ShowPage(ColumnPage("pano", 2560, 1024, kPageWrapAround)));
    struct Case {
        bool list;
        // In the last case 2 and 1 both lie within the count, so only their order is refused.
        uint32_t count, first, last;
    } cases[] = {{false, 4, 0, 1}, {true, 0, 0, 0}, {true, 4, 2, 1}};
    for (const Case& c : cases) {
        block.pointer = c.list ? moves : nullptr;
        block.handle = c.count;
        block.index = c.first;
        block.width = c.last;
        EXPECT_EQ(Send(), kCfResultInvalidArgument) << c.count << " " << c.first << " " << c.last;
    }
    // This also covers the flat page, whose successful call drew no frame.
    EXPECT_TRUE(s_xs.empty());
}
