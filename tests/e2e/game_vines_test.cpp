// The vines across the cave's way at DB6 as a player meets them who waits there: the story's
// game saved in the house while they still grow loaded (or, with the story not played in this
// run, the story played there), the player gone to DB6 and waiting on its view through the
// night until they let the player through. The view the player stands at opens the way, the
// vines grown across it where the player facing it looks. And DB6 as a walk from DB7 arrives
// there later on, when the vines have opened the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/cursors.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_game/game_names.h"

namespace {

using namespace story;

constexpr uint32_t kSlotInTheHouse = 1;
constexpr uint32_t kSlotAtTheCave = 2;
// The way into the cave and the blocked way that lies on its place, its plate reading
// "Blocked way" over the way's own words while the vines keep it shut.
constexpr const char* kWay = "L_DB6CAVE";
constexpr const char* kBlocked = "Y_DB6CAVE";
// The vines' pictures, grown the last, all lie in the foot of the way's frame: reading one's
// place reads whichever shows there.
constexpr const char* kVinesPlace = "vine3";
// What a player arriving at DB6 from DB7 looks round for: its ways on, its machines, its plant;
// the way on to DB5 lies where the view opens as the player runs out of the cave's alarm.
const std::vector<std::string> kArrivalSees = {kWay, "L_DB6DB7", "fdb6fan", "fdb6prob", "ADB6XX"};

// What the window shows where the cave's way lies, the view turned there as a player turns it:
// the pointer's picture there, the way's place around it and the vines' place in its foot.
struct WayAsShown {
    bool blockedPointer = false;
    bool footprints = false;
    std::vector<uint32_t> place;
    std::vector<uint32_t> vines;
};

WayAsShown LookAtTheCavesWay()
{
    WayAsShown way;
    // Whichever of the two lies there lights under the view's centre.
    EXPECT_TRUE(HitSteadily(kBlocked) || HitSteadily(kWay))
        << "nothing lights where the cave's way lies";
    const plat::Point centre = ViewCentre();
    way.blockedPointer = CursorAt(centre, CursorImageOfKind(gamepub::kCursorBlocked));
    way.footprints = CursorAt(centre, CursorImageOfKind(gamepub::kCursorLongPath)) ||
                     CursorAt(centre, CursorImageOfKind(gamepub::kCursorShortPath));
    way.place = PictureAsShownBesideThePointer(kBlocked);
    way.vines = PictureAsShownBesideThePointer(kVinesPlace);
    return way;
}

// Whether the light holds steady for the hours ahead of a game time: the day from 08:00 to 16:00,
// the night from 21:00 to 03:00, an hour kept for the walk at each one's end.
bool InASteadyLight(long time)
{
    const long hour = (time % 86400) / 3600;
    return (hour >= 8 && hour < 15) || hour >= 21 || hour < 2;
}

TEST(GameVines, OpenTheCavesWayOnTheViewOfAPlayerWhoWaitsThere)
{
    vivtest::TempDir temp;
    GameSession game(temp);
    ASSERT_NO_FATAL_FAILURE(
        StartFromTheStorysGame(game, TheGameSavedWhileTheVinesGrow, kSlotInTheHouse));
    ASSERT_NO_FATAL_FAILURE(FromTheHouseToTheVines(game));

    const WayAsShown shut = LookAtTheCavesWay();
    EXPECT_TRUE(shut.blockedPointer && !shut.footprints)
        << "the cave's way does not show blocked on arrival";
    ASSERT_FALSE(shut.place.empty()) << "DB6's view has no blocked way's plate";
    ASSERT_FALSE(shut.vines.empty()) << "the vines are not in view facing the way they block";

    // Waiting as the story waits, the body read at each step.
    WayAsShown way = shut;
    for (BodyReading body = ReadTheBody(game, "waiting at DB6");
         body.time < kCaveReady && !way.footprints; body = ReadTheBody(game, "waiting at DB6")) {
        ASSERT_GT(body.health, 0.0) << "the player died waiting:" << TheBodysDiary();
        game.OpenTestMode();
        GameSession::Command("SKIP02");
        PassAtWalkingPace(kSettle);
        ASSERT_TRUE(Showing("DB6")) << "at '" << GameSession::PageName() << "'";
        way = LookAtTheCavesWay();
    }
    EXPECT_TRUE(way.footprints && !way.blockedPointer)
        << "the way still shows blocked on the view the player waited at:" << TheBodysDiary();
    // The vines grown across the way, where the player facing it looks.
    ASSERT_EQ(way.vines.size(), shut.vines.size());
    EXPECT_GT(ShareChanged(shut.vines, way.vines), 0.5)
        << "the vines across the way look as they did while it was shut";

    // The light changes on through dawn, dusk and evening: waited on into a steady light (the
    // day's or the night's), the view looked at again, so that the walk away and back changes
    // nothing but what the walk itself does.
    for (BodyReading body = ReadTheBody(game, "waiting for a steady light");
         !InASteadyLight(body.time); body = ReadTheBody(game, "waiting for a steady light")) {
        game.OpenTestMode();
        GameSession::Command("SKIP01");
        PassAtWalkingPace(kSettle);
        ASSERT_TRUE(Showing("DB6")) << "at '" << GameSession::PageName() << "'";
    }
    way = LookAtTheCavesWay();
    ASSERT_TRUE(way.footprints);

    // Walked away and back, the view shows the way as the waiting player saw it.
    ASSERT_TRUE(WalkRoute({"DB7", "DB6"}));
    const WayAsShown arrived = LookAtTheCavesWay();
    EXPECT_TRUE(arrived.footprints);
    EXPECT_EQ(arrived.place, way.place)
        << "the view the player waited at differs from an arrival's";

    const std::string log = game.Log();
    game.End();
    EXPECT_EQ(UnexpectedLogLines(log), std::vector<std::string>{});
}

// Arrived at DB6 from DB7 as the player comes to blow the cave open, looking round at the pitch
// the view opened at: its ways, its machines and its plant lie whole in the window in turn, not
// above it.
TEST(GameVines, DB6sWaysLieInTheViewAsAWalkArrives)
{
    vivtest::TempDir temp;
    GameSession game(temp);
    ASSERT_NO_FATAL_FAILURE(StartFromTheStorysGame(game, TheGameSavedAtTheCave, kSlotAtTheCave));
    ASSERT_TRUE(Showing("DB6")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(WalkRoute({"DB7", "DB6"})) << "at '" << GameSession::PageName() << "'";
    EXPECT_EQ(NotSeenWholeTurningRound(kArrivalSees), std::vector<std::string>{})
        << "not in the window looking round on arrival at DB6";
    const std::string log = game.Log();
    game.End();
    EXPECT_EQ(UnexpectedLogLines(log), std::vector<std::string>{});
}

}  // namespace
