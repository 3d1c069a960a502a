// A site's view as it opens after a walk, read from the presented window: the site's name plate
// shows whole, not cut by the window's top edge, and one plate in each place as the player turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/cursors.h"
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

// Pixels of the plates' ground inside a rectangle of the screen (right and bottom exclusive)
// that lies in the view.
size_t PlatePixelsIn(const plat::Rect& rect)
{
    size_t n = 0;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        for (int32_t x = rect.left; x < rect.right; ++x)
            n += (Host()->PixelAt(x, y) & 0xFFFFFF) == PlateColour() ? 1 : 0;
    }
    return n;
}

// The same in rows first..last of the view as the window shows it.
size_t PlatePixelsInRows(int32_t first, int32_t last)
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    return PlatePixelsIn(
        {area.left, area.top + first, area.right, std::min(area.top + last + 1, area.bottom)});
}

// The plates the window shows: each a patch of their ground at least as tall as a line of their
// words that fills most of the box round it (not the pointer's outline), as that box on the
// screen.
std::vector<plat::Rect> PlatesInTheWindow()
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const int32_t width = area.right - area.left, height = area.bottom - area.top;
    std::vector<bool> seen(static_cast<size_t>(width) * static_cast<size_t>(height), false);
    const auto ground = [&area](int32_t x, int32_t y) {
        return (Host()->PixelAt(area.left + x, area.top + y) & 0xFFFFFF) == PlateColour();
    };
    std::vector<plat::Rect> plates;
    for (int32_t y0 = 0; y0 < height; ++y0) {
        for (int32_t x0 = 0; x0 < width; ++x0) {
            if (seen[static_cast<size_t>(y0 * width + x0)] || !ground(x0, y0)) continue;
            plat::Rect box{x0, y0, x0 + 1, y0 + 1};
            std::vector<std::pair<int32_t, int32_t>> todo{{x0, y0}};
            seen[static_cast<size_t>(y0 * width + x0)] = true;
            int32_t filled = 0;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                ++filled;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int32_t nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const size_t i = static_cast<size_t>(ny * width + nx);
                    if (seen[i] || !ground(nx, ny)) continue;
                    seen[i] = true;
                    todo.push_back({nx, ny});
                }
            }
            constexpr int32_t kLine = 16;
            const int32_t w = box.right - box.left, h = box.bottom - box.top;
            if (h >= kLine && w >= kLine && 2 * filled >= w * h)
                plates.push_back({area.left + box.left, area.top + box.top, area.left + box.right,
                                  area.top + box.bottom});
        }
    }
    return plates;
}

// Two plates of the window one over the other, in columns they share; empty when none are.
std::string StackedPlates(const std::vector<plat::Rect>& plates)
{
    for (size_t i = 0; i < plates.size(); ++i) {
        for (size_t j = i + 1; j < plates.size(); ++j) {
            const plat::Rect& a = plates[i];
            const plat::Rect& b = plates[j];
            if (a.left < b.right && b.left < a.right)
                return "plates at " + std::to_string(a.left) + "," + std::to_string(a.top) +
                       " and " + std::to_string(b.left) + "," + std::to_string(b.top);
        }
    }
    return {};
}

// Arrived at a site whose view opens at more than one pitch (R4 level and a little up, a
// tunnel level and up its shaft), the player turning round reads the site's name on one plate
// in each place, none stacked over another; and from the highest pitch too.
TEST_F(GameViewPlatesTest, TurningRoundShowsOnePlateInEachPlace)
{
    game.OpenTestMode();
    for (const char* site : {"R4", "T6"}) {
        SCOPED_TRACE(site);
        ASSERT_TRUE(WalkTo(game, site)) << GameSession::PageName();
        GameSession::Wait(kSettle);
        ASSERT_EQ(GameSession::PageName(), site);
        const int32_t step =
            (g_pMainWnd->GetVisibleArea().right - g_pMainWnd->GetVisibleArea().left) / 8;
        for (int turn = 0; turn < 12; ++turn) {
            const std::vector<plat::Rect> plates = PlatesInTheWindow();
            EXPECT_FALSE(plates.empty()) << "no plate in view, turn " << turn;
            EXPECT_EQ(StackedPlates(plates), "") << "turn " << turn;
            MoveTheMouse(step, 0, 1);
        }
        PitchToTheEnd(true);
        EXPECT_EQ(StackedPlates(PlatesInTheWindow()), "") << "looking up";
    }
}

// Down R10's hatch as a player goes: its page reached, opened and the way to T1 taken.
void DownR10sHatch(GameSession& game)
{
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "fr10htch")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("b_open"));
    GameSession::Wait(kSettle);
    ASSERT_TRUE(ClickHotspot("js_t1"));
    GameSession::Wait(2 * kSettle);
    ASSERT_EQ(GameSession::PageName(), "T1");
    ASSERT_NE(Host(), nullptr);
}

// Down R10's hatch: T1 opens level, as the hatch's way leaves the player looking, on the site's
// name whole, its plate inside the window rather than cut at its top edge.
TEST_F(GameViewPlatesTest, TheTunnelUnderTheHatchOpensOnItsNameWhole)
{
    ASSERT_NO_FATAL_FAILURE(DownR10sHatch(game));
    const int32_t rows = g_pMainWnd->GetVisibleArea().bottom - g_pMainWnd->GetVisibleArea().top;
    constexpr int32_t kEdge = 3;
    EXPECT_EQ(PlatePixelsInRows(0, kEdge), 0u) << "a name plate is cut by the view's top edge";
    // A plate of the site's name is some 40 x 32 pixels of its ground about its words.
    EXPECT_GT(PlatePixelsInRows(kEdge + 1, rows - 1), 400u) << "no name plate in view";
}

// At T1, looking up as far as the view goes, the pointer shows over the view at rest on its
// centre: it lies on the tunnel's wall, not on a name plate's dark ground.
TEST_F(GameViewPlatesTest, LookingUpAtT1ThePointerRestsClearOfThePlates)
{
    ASSERT_NO_FATAL_FAILURE(DownR10sHatch(game));
    PitchToTheEnd(true);
    const plat::Point centre = ViewCentre();
    GameSession::MoveTo(centre);
    GameSession::Wait(kSettle);
    ASSERT_TRUE(CursorAt(centre, kArrowCursorImage)) << "no pointer at the view's centre";
    // The view round the pointer's strokes, in its square: the plates' dark ground is the
    // pointer's outline too.
    const pubwriter::Bmp8 pointer = sample::SampleCursor(kArrowCursorImage);
    const int32_t left = centre.x - sample::kCursorSide / 2;
    const int32_t top = centre.y - sample::kCursorSide / 2;
    size_t ground = 0;
    for (int32_t y = 0; y < sample::kCursorSide; ++y) {
        for (int32_t x = 0; x < sample::kCursorSide; ++x) {
            if (pointer.pixels[static_cast<size_t>(y * sample::kCursorSide + x)] !=
                sample::kKeyCyan)
                continue;
            ground += PlatePixelsIn({left + x, top + y, left + x + 1, top + y + 1});
        }
    }
    EXPECT_EQ(ground, 0u) << "a name plate lies under the pointer";
}

}  // namespace
