// A fuse box's holder, worked by a click on the fuse lying in it as well as by its button: the
// box counts what its holders hold, so a holder emptied by a click on its fuse takes a good one
// again, the power following, and a fuse plugged in shows at once. A fuse in the hand goes in
// where the player puts it: a click on the empty holder's place, or the drop key there, on the
// same visit to the box's page as the fuse before it came out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/cursors.h"
#include "engine/objects/game_objects.h"
#include "engine/window/main_wnd.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_game/game_names.h"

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

// The screen point at the centre of a hotspot's place on the main page, where its frame is drawn,
// whether or not the engine takes a click there now; none when the page lacks it.
bool PlaceOnScreen(const std::string& hotspot, plat::Point* at)
{
    TCPage& page = g_pMainWnd->GetPage();
    const int32_t found = page.FindHotspot(hotspot);
    if (found < 0) return false;
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(found)];
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            plat::Point p{x - area.left, y - area.top};
            if (page.ScreenToPage(p) && p.x == (h.left + h.right) / 2 &&
                p.y == (h.top + h.bottom) / 2) {
                *at = {x, y};
                return true;
            }
        }
    }
    return false;
}

// At BP, the good fuse lying there taken onto the bar and the box's page opened: the blown fuse
// in holder 15 clicked where it lies crumbles, the holder showing it no more.
void CrumbleTheBlownFuseWithAGoodOneOnTheBar(GameSession& game, int32_t good)
{
    const int32_t blown = ObjectNamed("fuse58");
    ASSERT_GE(blown, 0);
    ASSERT_TRUE(TakeUp(game, good)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(Stash(good));
    ASSERT_TRUE(ZoomInto(game, "BP", kBox)) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot(kHolder));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(blown))->state, kObjectRemoved);
    ASSERT_FALSE(PictureSeen("blown_15"));
}

}  // namespace

TEST_F(GameFuseHoldersTest, AFuseGoesInWhereThePlayerPutsItOnTheSameVisit)
{
    const WalkPacing pacing;
    const int32_t good = ObjectNamed("fuse47");
    ASSERT_GE(good, 0);
    ASSERT_NO_FATAL_FAILURE(CrumbleTheBlownFuseWithAGoodOneOnTheBar(game, good));
    ASSERT_TRUE(Unstash(good));

    // Over the empty holder's frame, the cursor is the one of a place that takes an object, and
    // a click there plugs the fuse in.
    plat::Point place{};
    ASSERT_TRUE(PlaceOnScreen(kHolder, &place));
    GameSession::MoveTo(place);
    PassAtWalkingPace(kStep);
    EXPECT_TRUE(CursorAt(place, static_cast<uint32_t>(CursorImageOfKind(gamepub::kCursorObject))))
        << "the empty holder's place shows no place's cursor";
    GameSession::ClickAt(place);
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "a click on the holder's place put no fuse in";
    EXPECT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(good))->state, kObjectInDropZone);
    EXPECT_TRUE(PictureSeen("fuse_15"));

    // Clicked out again and let go with the drop key over the place: it goes in.
    GameSession::ClickAt(place);
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), good) << "the good fuse was not pulled";
    GameSession::MoveTo(ViewCentre());
    PassAtWalkingPace(kStep);
    GameSession::MoveTo(place);
    PassAtWalkingPace(kStep);
    GameSession::Key('D');
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the drop key over the holder put no fuse in";
    EXPECT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(good))->state, kObjectInDropZone);
    EXPECT_TRUE(PictureSeen("fuse_15"));
    ZoomOut();
    ASSERT_TRUE(story::WaitForPage("BP"));
    EXPECT_TRUE(TheLiftCalls()) << "the lift has no power with its fuse in";
}

TEST_F(GameFuseHoldersTest, AHolderEmptiedByAClickOnItsFuseTakesAGoodOne)
{
    const WalkPacing pacing;
    const int32_t blown = ObjectNamed("fuse58");
    const int32_t good = ObjectNamed("fuse47");
    ASSERT_GE(blown, 0);
    ASSERT_GE(good, 0);
    ASSERT_TRUE(Reach(game, "BP")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(ZoomInto(game, "BP", kBox)) << GameSession::PageName();
    ASSERT_TRUE(PictureSeen("blown_15"));

    // The blown fuse clicked where it lies: it crumbles, and the holder is empty.
    ASSERT_TRUE(ClickHotspot(kHolder));
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "the blown fuse did not crumble";
    EXPECT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(blown))->state, kObjectRemoved);
    EXPECT_FALSE(PictureSeen("blown_15")) << "the holder still shows the blown fuse";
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
    EXPECT_TRUE(PictureSeen("fuse_15"));
    EXPECT_NE(HotspotAsPresented(kHolder), empty) << "the plugged fuse does not show";

    // The good fuse clicked where it lies comes into the hand, and the lift has no power.
    ASSERT_TRUE(ClickHotspot(kHolder));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), good) << "the good fuse was not pulled";
    EXPECT_FALSE(PictureSeen("fuse_15"));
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
    EXPECT_TRUE(PictureSeen("fuse_15"));
    ZoomOut();
    ASSERT_TRUE(story::WaitForPage("BP"));
    EXPECT_TRUE(TheLiftCalls()) << "the lift has no power with its fuse back";
}

// A game saved by the version before, after a click on the blown fuse in the house box's holder
// 15: the fuse crumbled, but that version went on counting the holder full. Loaded, the holder
// is found empty as the box's page shows it, and takes a good fuse, which powers the lift.
TEST_F(GameFuseHoldersTest, AnEarlierSavesHolderLeftCountedFullTakesAFuse)
{
    const WalkPacing pacing;
    const int32_t good = ObjectNamed("fuse47");
    ASSERT_GE(good, 0);
    ASSERT_NO_FATAL_FAILURE(CrumbleTheBlownFuseWithAGoodOneOnTheBar(game, good));
    ZoomOut();
    ASSERT_TRUE(story::WaitForPage("BP"));
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));

    // The box's record as that version wrote it: holders and power mask side by side, holder 15
    // (bit 0x4000) counted in the first though nothing lies there.
    std::string save = game.StartFile(SlotFile(1));
    const std::string emptied("\xFF\xBF\xFF\xD0\xFF\xBF\xFF\xD0", 8);
    const size_t at = save.find(emptied);
    ASSERT_NE(at, std::string::npos) << "no house box record with holder 15 empty";
    ASSERT_EQ(save.find(emptied, at + 1), std::string::npos) << "two records look alike";
    save[at + 1] = '\xFF';
    game.WriteStartFile(SlotFile(1), save);
    LoadFromTheMenu(1);
    ASSERT_TRUE(story::WaitForPage("BP")) << GameSession::PageName();

    ASSERT_TRUE(ZoomInto(game, "BP", kBox)) << GameSession::PageName();
    EXPECT_FALSE(PictureSeen("blown_15")) << "the empty holder shows a blown fuse";
    ASSERT_TRUE(Unstash(good));
    ASSERT_TRUE(ClickHotspot(kButton));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the holder refused the good fuse";
    EXPECT_TRUE(PictureSeen("fuse_15"));
    ZoomOut();
    ASSERT_TRUE(story::WaitForPage("BP"));
    EXPECT_TRUE(TheLiftCalls()) << "the lift has no power with its fuse in";
}

// The player's first tries beside the story's one click: the holder's button pressed twice with
// a good fuse in the hand, and a game saved on the box's page with the fuse still in the hand,
// loaded. Either way the fuse can go in and the lift gets its power.
TEST_F(GameFuseHoldersTest, TheButtonPressedTwiceOrAGameLoadedMidwayStillLetsTheFuseIn)
{
    const WalkPacing pacing;
    const int32_t good = ObjectNamed("fuse47");
    ASSERT_GE(good, 0);
    ASSERT_NO_FATAL_FAILURE(CrumbleTheBlownFuseWithAGoodOneOnTheBar(game, good));
    ASSERT_TRUE(Unstash(good));
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));

    // Twice: in, then out into the hand again; a third press puts it back.
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(ClickHotspot(kButton));
        PassAtWalkingPace(kSettle);
    }
    EXPECT_EQ(g_GameObjects.HeldObject(), good) << "the second press left the fuse in";
    ASSERT_TRUE(ClickHotspot(kButton));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "a third press put no fuse in";
    EXPECT_TRUE(PictureSeen("fuse_15"));
    ZoomOut();
    ASSERT_TRUE(story::WaitForPage("BP"));
    EXPECT_TRUE(TheLiftCalls()) << "the lift has no power with its fuse in";

    // The game saved with the fuse in the hand, loaded: the holder still empty takes it.
    LoadFromTheMenu(1);
    ASSERT_TRUE(story::WaitForPage(kBox)) << GameSession::PageName();
    EXPECT_FALSE(PictureSeen("fuse_15")) << "the loaded holder shows a fuse";
    if (g_GameObjects.HeldObject() != good) {
        ASSERT_TRUE(Unstash(good)) << "the fuse is lost";
    }
    ASSERT_TRUE(ClickHotspot(kButton));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the loaded holder refused the good fuse";
    EXPECT_TRUE(PictureSeen("fuse_15"));
    ZoomOut();
    ASSERT_TRUE(story::WaitForPage("BP"));
    EXPECT_TRUE(TheLiftCalls()) << "the lift has no power after the load";
}
