// A fuse box's holder, worked by a click on the fuse lying in it as well as by its button: the
// box counts what its holders hold, so a holder emptied by a click on its fuse takes a good one
// again, the power following, and a fuse plugged in shows at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/window/main_wnd.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"

namespace {

constexpr uint32_t kStep = 250;
// The house box's holder of the house lift, blown in a new game, and the fuses of the house's
// basement: the blown one lying in it, a good one lying on the floor.
constexpr const char* kBox = "fbpfuse";
constexpr const char* kButton = "bFUSE_15";
constexpr const char* kHolder = "FUSE_15";

using GameFuseHoldersTest = GameStepsTest;

// At the basement, the house lift's call panel: Call opens the doors into the car only while
// the lift has power. Refused, the panel is left for the view again.
bool TheLiftCalls()
{
    if (!HitSteadily("fplift") || !GameSession::Click("fplift") ||
        !story::WaitForPage("fplift_001"))
        return false;
    GameSession::Click("b_Call");
    PassAtWalkingPace(kSettle);
    if (story::WaitForPage("BPLIFT_i")) return true;
    ZoomOut();
    story::WaitForPage("BP");
    return false;
}

}  // namespace

TEST_F(GameFuseHoldersTest, AHolderEmptiedByAClickOnItsFuseTakesAGoodOne)
{
    const WalkPacing pacing;
    const int32_t blown = ObjectNamed("fuse58");
    const int32_t good = ObjectNamed("fuse47");
    ASSERT_GE(blown, 0);
    ASSERT_GE(good, 0);
    ASSERT_TRUE(Reach(game, "BP")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(ZoomInto(game, "BP", kBox)) << GameSession::PageName();
    ASSERT_TRUE(PictureShown("blown_15"));

    // The blown fuse clicked where it lies: it crumbles, and the holder is empty.
    ASSERT_TRUE(ClickHotspot(kHolder));
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "the blown fuse did not crumble";
    EXPECT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(blown))->state, kObjectRemoved);
    EXPECT_FALSE(PictureShown("blown_15")) << "the holder still shows the blown fuse";
    ZoomOut();
    ASSERT_TRUE(story::WaitForPage("BP"));

    // A good fuse plugged in by the holder's button: it goes in and shows there at once, before
    // the pointer moves on, and the lift has power.
    ASSERT_TRUE(TakeUp(game, good)) << "no good fuse in the hand";
    ASSERT_TRUE(ZoomInto(game, "BP", kBox)) << GameSession::PageName();
    // The pointer on the view's corner, over nothing that is read.
    GameSession::MoveTo(
        {g_pMainWnd->GetVisibleArea().left + 2, g_pMainWnd->GetVisibleArea().top + 2});
    PassAtWalkingPace(kStep);
    const std::vector<uint32_t> empty = HotspotAsPresented(kHolder);
    ASSERT_FALSE(empty.empty());
    ASSERT_TRUE(ClickHotspot(kButton));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the holder refused the good fuse";
    EXPECT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(good))->state, kObjectInDropZone);
    EXPECT_TRUE(PictureShown("fuse_15"));
    EXPECT_NE(HotspotAsPresented(kHolder), empty) << "the plugged fuse does not show";

    // The good fuse clicked where it lies comes into the hand, and the lift has no power.
    ASSERT_TRUE(ClickHotspot(kHolder));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), good) << "the good fuse was not pulled";
    EXPECT_FALSE(PictureShown("fuse_15"));
    ASSERT_TRUE(Stash(good));
    ZoomOut();
    ASSERT_TRUE(story::WaitForPage("BP"));
    EXPECT_FALSE(TheLiftCalls()) << "the lift keeps its power without its fuse";

    // Clicked back into the empty holder where it lay, it goes in, and the lift calls.
    ASSERT_TRUE(ZoomInto(game, "BP", kBox)) << GameSession::PageName();
    ASSERT_TRUE(Unstash(good));
    ASSERT_TRUE(ClickHotspot(kHolder));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the good fuse was not put in";
    EXPECT_TRUE(PictureShown("fuse_15"));
    ZoomOut();
    ASSERT_TRUE(story::WaitForPage("BP"));
    EXPECT_TRUE(TheLiftCalls()) << "the lift has no power with its fuse back";
}
