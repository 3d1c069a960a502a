// The objects bar with many objects on it, as a player uses it: Shift held, the hand moves the
// mouse along the bar a little at a time, the bar slides under its cursor, and a click takes
// the object that rests under the cursor, at either end of the bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/engine_ui.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/present.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

// More places than the bar shows at once (640 pixels of 72-pixel places): what the rainforest's
// first sites hold for the taking, their animals left to the blowpipe and the rod.
constexpr uint32_t kPlaces = 9;
// A hand's move, and the time between two of them.
constexpr int32_t kHandStep = 24;
constexpr uint32_t kHandPause = 40;

// The sites round the first one, in the order a player walks them, picking up what lies there.
const std::vector<std::string> kSites = {"R4", "R1", "R3", "R5", "R10"};

// Every object lying on the view shown picked up and stashed, until the bar holds enough
// places.
void StashWhatLiesHere()
{
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        if (g_ObjectsStatusBar.PlaceCount() >= kPlaces) return;
        const GameObjectState* state = g_GameObjects.StateOf(n);
        if (state->state != kObjectInDropZone) continue;
        const Zone zone = ZoneOf(state->dropZone);
        if (!Shows(zone.page) || !ClickHotspot(zone.hotspot)) continue;
        PassAtWalkingPace(1000);
        if (g_GameObjects.HeldObject() == static_cast<int32_t>(n)) Stash(static_cast<int32_t>(n));
    }
}

const plat::HeadlessHost* Host()
{
    return dynamic_cast<const plat::HeadlessHost*>(plat::CurrentPresenter());
}

// The presented bar's pixels that show other than black: its icons while it is shown.
uint32_t BarPixelsLit()
{
    const plat::HeadlessHost* host = Host();
    if (host == nullptr) return 0;
    plat::Rect bar{};
    g_ObjectsStatusBar.GetRect(&bar);
    uint32_t lit = 0;
    for (int32_t y = bar.top; y < bar.bottom; y += 2)
        for (int32_t x = bar.left; x < bar.right; x += 2)
            lit += (host->PixelAt(x, y) & 0xFFFFFF) != 0;
    return lit;
}

// The mouse moved sideways by a hand, from where the cursor is now.
void HandMove(int32_t dx)
{
    const plat::Point at = plat::GetCursorPos();
    GameSession::MoveTo({at.x + dx, at.y});
    GameSession::Wait(kHandPause);
}

// Moved along the bar the way a hand keeps moving it, `moves` times; the bar must still show
// after each.
void SlideAlongTheBar(int32_t dx, uint32_t moves)
{
    for (uint32_t i = 0; i < moves; ++i) {
        HandMove(dx);
        ASSERT_GT(BarPixelsLit(), 0u) << "the bar vanished after " << i + 1 << " moves";
    }
}

// The button pressed and released as the hand moves on by dx: the host reports the move and the
// press at the point the hand reached, before the cursor's return to the bar's centre shows.
void ClickAsTheHandMoves(int32_t dx)
{
    const plat::Point at = plat::GetCursorPos();
    const plat::Point hand{at.x + dx, at.y};
    plat::NoteCursorMoved(hand.x, hand.y);
    const intptr_t point = plat::MakePointParam(hand.x, hand.y);
    plat::PostMessage(g_hMainWindow, plat::WM_MOUSEMOVE, 0, point);
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, point);
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONUP, 0, point);
    plat::RunUntilIdle();
    GameSession::Wait(kHandPause);
}

// Let go of Shift, and the object taken put back on the bar (at its end).
void PutBack()
{
    KeyState(plat::VK_SHIFT, false);
    GameSession::Wait(2500);
    ASSERT_TRUE(Stash(g_GameObjects.HeldObject()));
}

TEST_F(GameStepsTest, EveryObjectOfALongBarIsReachedAndTakenAtEitherEnd)
{
    for (const std::string& site : kSites) {
        if (g_ObjectsStatusBar.PlaceCount() >= kPlaces) break;
        ASSERT_TRUE(Reach(game, site)) << site;
        StashWhatLiesHere();
    }
    ASSERT_GE(g_ObjectsStatusBar.PlaceCount(), kPlaces);
    uint32_t icons = 0;
    g_ObjectsStatusBar.GetIconCount(&icons);
    const auto atEnd = [icons] {
        return g_ObjectsStatusBar.GetObjectAt(static_cast<int32_t>(icons) - 1);
    };
    const uint32_t across = kPlaces * kStatusBarCellPitch / kHandStep + 10;

    // Pushed to the far right: the last object stashed rests under the cursor, and a click as
    // the hand pushes on takes it.
    const int32_t last = atEnd();
    KeyState(plat::VK_SHIFT, true);
    ASSERT_NO_FATAL_FAILURE(SlideAlongTheBar(kHandStep, across));
    EXPECT_EQ(g_ObjectsStatusBar.GetObjectUnderCursor(), last);
    ClickAsTheHandMoves(3 * kHandStep);
    EXPECT_EQ(g_GameObjects.HeldObject(), last) << "the last object was not taken";
    ASSERT_NO_FATAL_FAILURE(PutBack());

    // Back to the far left: the first object, taken as the hand pushes on leftwards.
    const int32_t first = g_ObjectsStatusBar.GetObjectAt(0);
    KeyState(plat::VK_SHIFT, true);
    ASSERT_NO_FATAL_FAILURE(SlideAlongTheBar(kHandStep, across));
    ASSERT_NO_FATAL_FAILURE(SlideAlongTheBar(-kHandStep, 2 * across));
    EXPECT_EQ(g_ObjectsStatusBar.GetObjectUnderCursor(), first);
    ClickAsTheHandMoves(-3 * kHandStep);
    EXPECT_EQ(g_GameObjects.HeldObject(), first) << "the first object was not taken";
    ASSERT_NO_FATAL_FAILURE(PutBack());

    // In the middle, after a rest: the object the bar names under its cursor is the one taken,
    // not its neighbour under the hand.
    KeyState(plat::VK_SHIFT, true);
    ASSERT_NO_FATAL_FAILURE(SlideAlongTheBar(kHandStep, 4 * kStatusBarCellPitch / kHandStep));
    GameSession::Wait(600);
    const int32_t named = g_ObjectsStatusBar.GetObjectUnderCursor();
    ASSERT_GE(named, 0);
    ClickAsTheHandMoves(2 * kHandStep);
    EXPECT_EQ(g_GameObjects.HeldObject(), named) << "a neighbour was taken";
    KeyState(plat::VK_SHIFT, false);
}

}  // namespace
