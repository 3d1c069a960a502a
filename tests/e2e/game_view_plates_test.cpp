// A site's view as it opens after a walk, read from the presented window: the site's name plate
// shows whole, not cut by the window's top edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/window/main_wnd.h"
#include "platform/gfx/headless_host.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using GameViewPlatesTest = GameStepsTest;

// The presented colour of the name plates' dark ground.
uint32_t PlateColour()
{
    const plat::PaletteEntry e = sample::SamplePalette()[sample::kInk];
    return (uint32_t{e.r} << 16) | (uint32_t{e.g} << 8) | e.b;
}

// Pixels of the plates' ground in rows first..last of the view as the window shows it.
size_t PlatePixelsInRows(int32_t first, int32_t last)
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    size_t n = 0;
    for (int32_t y = area.top + first; y <= area.top + last && y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x)
            n += (Host()->PixelAt(x, y) & 0xFFFFFF) == PlateColour() ? 1 : 0;
    }
    return n;
}

// Down R10's hatch: T1 opens level, as the hatch's way leaves the player looking, on the site's
// name whole, its plate inside the window rather than cut at its top edge.
TEST_F(GameViewPlatesTest, TheTunnelUnderTheHatchOpensOnItsNameWhole)
{
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "fr10htch")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("b_open"));
    GameSession::Wait(kSettle);
    ASSERT_TRUE(ClickHotspot("js_t1"));
    GameSession::Wait(2 * kSettle);
    ASSERT_EQ(GameSession::PageName(), "T1");
    ASSERT_NE(Host(), nullptr);
    const int32_t rows = g_pMainWnd->GetVisibleArea().bottom - g_pMainWnd->GetVisibleArea().top;
    constexpr int32_t kEdge = 3;
    EXPECT_EQ(PlatePixelsInRows(0, kEdge), 0u) << "a name plate is cut by the view's top edge";
    // A plate of the site's name is some 40 x 32 pixels of its ground about its words.
    EXPECT_GT(PlatePixelsInRows(kEdge + 1, rows - 1), 400u) << "no name plate in view";
}

}  // namespace
