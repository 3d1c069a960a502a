/*
 * Checks how PanView splits a list of moves into steps and what holds while it runs. The fixture
 * shows a wrapping panorama of 2560 x 1024 and hooks the warp, so each composed frame leaves its
 * scroll position and the state of the actions flag in s_seen. The tests compare those frames with
 * the moves they passed in. The last test covers how the cursor is drawn while panning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/effects/panorama.h"
#include "engine/pages/page_records.h"
#include "engine/window/input_routing.h"
#include "engine/window/view_scroll.h"
#include "tests/support/main_wnd_fixture.h"
#include "tools/pubwriter/bmp_writer.h"

namespace {

struct Seen {
    int32_t x, y;
    uint32_t actionsEnabled;
};
std::vector<Seen> s_seen;
// Borrowed from the fixture's window, because the hook is a plain function and cannot reach the
// fixture.
TCMainWnd* s_wnd = nullptr;

// Stands in for the warp: notes the scroll position of every composed frame.
void RecordFrame(const WarpParameters&)
{
    int32_t x = 0, y = 0;
    s_wnd->GetScrollPosition(&x, &y);
    s_seen.push_back({x, y, g_bActionsEnabled});
}

class PanViewTest : public MainWndFixture {
protected:
    void SetUp() override
    {
        MainWndFixture::SetUp();
        ASSERT_TRUE(CreateWindow(640, 368, 56));
        ASSERT_TRUE(ShowPage(ColumnPage("pano", 2560, 1024, kPageWrapAround), 0, 100));
        s_wnd = wnd.get();
        // Set last: RecordFrame needs s_wnd, and frames drawn while the page is first shown should
        // not be noted.
        g_pfnWarpPanoramaView = RecordFrame;
        g_bActionsEnabled = 1;
        s_seen.clear();
    }
    void TearDown() override
    {
        g_pfnWarpPanoramaView = nullptr;
        s_wnd = nullptr;
        MainWndFixture::TearDown();
    }
    std::vector<int32_t> Xs() const
    {
        std::vector<int32_t> xs;
        for (const Seen& s : s_seen) xs.push_back(s.x);
        return xs;
    }
};

}  // namespace

// Starting at column 0, a distance of 100 in steps of 32 takes three full steps and a last one of
// 4.
TEST_F(PanViewTest, MovesInStepsOfAtMostTheirStepSize)
{
    PanMove moves[] = {{100, 0, 32, 0}};
    ASSERT_TRUE(PanView(moves, 1, 0, 0, 0));
    EXPECT_EQ(Xs(), (std::vector<int32_t>{32, 64, 96, 100}));
    EXPECT_EQ(moves[0].stepX, 32u);
}

// Wrapping at 2560 gives the positions: 0 + 20 = 20, 20 - 30 = -10 or 2550, 2550 + 20 = 2570 or
// 10, and 10 - 30 = -20 or 2540.
TEST_F(PanViewTest, AMoveWithinItsStepIsOneStepAndClearsTheCallersStep)
{
    PanMove moves[] = {{20, 0, 32, 0}, {-30, 0, 0, 0}};
    ASSERT_TRUE(PanView(moves, 2, 1, 0, 1));  // the range twice
    EXPECT_EQ(Xs(), (std::vector<int32_t>{20, 2550, 10, 2540}));
    EXPECT_EQ(moves[0].stepX, 0u);
}

// Without the edge the first move would take ten steps of 10. Being at row 0 already, it ends
// after one frame that does not move.
TEST_F(PanViewTest, AnEdgeEndsTheMoveAndTheNextOneRuns)
{
    s_wnd->SetScrollPosition(0, 0);
    PanMove moves[] = {{0, -100, 0, 10}, {0, 0, 5, 5}, {50, 0, 0, 0}};
    ASSERT_TRUE(PanView(moves, 3, 0, 0, 2));
    ASSERT_EQ(s_seen.size(), 2u);  // one step at the top edge, none for (0, 0), one of 50
    EXPECT_EQ(s_seen[0].y, 0);
    EXPECT_EQ(s_seen[1].x, 50);
}

TEST_F(PanViewTest, ActionsAreRefusedWhileItRunsAndAllowedAfter)
{
    PanMove moves[] = {{64, 0, 32, 0}};
    ASSERT_TRUE(PanView(moves, 1, 0, 0, 0));
    ASSERT_FALSE(s_seen.empty());
    for (const Seen& s : s_seen) EXPECT_EQ(s.actionsEnabled, 0u);
    EXPECT_EQ(g_bActionsEnabled, 1u);
    // Start at 1 so that zeros prove the velocity was both read and stopped.
    int32_t dx = 1, dy = 1;
    wnd->GetScrollVelocity(&dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

// In turn: a first move after the last one, a last index of 2 in a list of two, and no list at
// all. None of them may draw a frame.
TEST_F(PanViewTest, RefusesABadRangeOrList)
{
    PanMove moves[] = {{10, 0, 0, 0}, {10, 0, 0, 0}};
    EXPECT_FALSE(PanView(moves, 2, 0, 1, 0));
    EXPECT_FALSE(PanView(moves, 2, 0, 0, 2));
    EXPECT_FALSE(PanView(nullptr, 2, 0, 0, 1));
    EXPECT_TRUE(s_seen.empty());
}

// The size of INT32_MIN is 2147483648, which int32_t cannot hold, so the distance has to be
// compared with the step as an unsigned number.
TEST_F(PanViewTest, TheLargestDistancesStepWithoutOverflow)
{
    PanMove moves[] = {{INT32_MIN, 0, 0x80000000u, 0}};
    ASSERT_TRUE(PanView(moves, 1, 0, 0, 0));
    EXPECT_EQ(s_seen.size(), 1u);  // |INT32_MIN| fits its step: one step
    EXPECT_EQ(moves[0].stepX, 0u);
}

namespace {

// Every pixel of cursor image i is 100 + i (the palette has no key colour: all opaque).
void WriteOpaqueCursors(const std::function<std::string(const std::string&)>& hostPath)
{
    for (uint32_t i = 0; i < kCursorImageCount; ++i) {
        pubwriter::Bmp8 bmp;
        bmp.width = 32;
        bmp.height = 32;
        bmp.pixels.assign(32 * 32, static_cast<uint8_t>(100 + i));
        std::string name = g_apszCursorFiles[i];
        // The names use a backslash between folder and file and the host path needs a slash. A
        // name without a backslash would make replace throw.
        name.replace(name.find('\\'), 1, "/");
        ASSERT_TRUE(pubwriter::WriteBmp8(hostPath("VIVDATA/" + name), bmp));
    }
}

}  // namespace

TEST_F(PanViewTest, PanningHoldsTheCursorAtTheCentreWithoutTheArrow)
{
    // The files must exist before they are loaded, and the images be loaded before the surfaces
    // are made.
    WriteOpaqueCursors([this](const std::string& r) { return HostPath("D", r); });
    ASSERT_TRUE(LoadCursorImages());
    ASSERT_TRUE(CreateCursorSurfaces());
    const plat::Point centre = wnd->GetVisibleAreaCentre();
    const plat::Point elsewhere{100, 100};
    // The cursor's top-left pixel lies 16 left of and 16 above where it is drawn.
    auto pixelAt = [this](plat::Point p) { return Back().PixelAt(p.x - 16, p.y - 16); };
    struct Case {
        uint32_t kind;
        uint32_t ctrl;
        plat::Point at;
        int32_t image;  // -1: nothing drawn
    } cases[] = {
        {0, 0, centre, -1},                                          // the arrow is left out
        {17, 0, centre, CursorImageOfKind(17)},                      // other images show
        {0, 1, elsewhere, static_cast<int32_t>(kArrowCursorImage)},  // Ctrl: free and drawn
    };
    for (const Case& c : cases) {
        ASSERT_GE(CursorImageOfKind(c.kind), 0);
        // Colour 7 marks untouched pixels; the cursor images start at 100, so the two cannot be
        // confused.
        ColourFillSurface(&Back(), nullptr, 7);
        ClearCursorDrawn();
        g_dwCursorKind = c.kind;
        g_bCtrlState = c.ctrl;
        UpdateCursor(true, &elsewhere);
        EXPECT_EQ(pixelAt(c.at), c.image < 0 ? 7 : 100 + c.image) << c.kind;
        // In the first two cases the mouse is away from the centre, and nothing may be drawn where
        // it really is.
        if (c.at.x != elsewhere.x) {
            EXPECT_EQ(pixelAt(elsewhere), 7) << c.kind;
        }
    }
    // Put back here because the fixture's TearDown does not name these globals.
    g_bCtrlState = 0;
    g_dwCursorKind = 0;
}
