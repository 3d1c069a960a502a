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
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/word_plate.h"
#include "tools/make_sample/sample_publication.h"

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

// The vines' pictures, the words each one's plate reads in the foot of the way's frame
// and the plate's ground: grown, they read on green.
struct VinesWords {
    const char* image;
    const char* words;
    uint8_t ground;
};
constexpr VinesWords kVinesWords[] = {
    {"vine1", "Young vines", sample::kLightGrey},
    {"vine2", "Vines growing", sample::kLightGrey},
    {"vine3", "Vines grown", sample::kGreen},
};

// The words the vines' plate reads in the window: of the plates each stage of them lays in the
// foot of the way's frame, the one whose ground shows there and whose words read there best;
// empty when none does.
std::string VinesWordsShown()
{
    // The plate's frame, the same for every stage, is left out of the reading.
    constexpr int32_t kFrame = 3;
    TCPage& page = g_pMainWnd->GetPage();
    std::string read;
    double best = 0.0;
    for (const VinesWords& stage : kVinesWords) {
        const int32_t n = page.FindOrnamentByName(stage.image);
        uint32_t width = 0, height = 0, key = 0;
        bool transparent = false;
        if (n < 0 || !page.GetImageOrnamentSize(stage.image, &width, &height, &transparent, &key))
            continue;
        const OrnamentRecord o = page.Ornaments()[static_cast<size_t>(n)];
        const sample::Canvas plate =
            gamepub::Label(sample::DefaultFontFile(), stage.words, static_cast<int32_t>(width),
                           static_cast<int32_t>(height), stage.ground);
        const double words = ShareOfWordsOnPage(plate, {o.x, o.y}, sample::kBlack, kFrame);
        if (ShareOfPictureOnPage(plate, {o.x, o.y}) >= 0.8 && words >= kWordsRead && words > best) {
            best = words;
            read = stage.words;
        }
    }
    return read;
}

// What the window shows where the cave's way lies, the view turned there as a player turns it:
// the pointer's picture there, the way's place around it and the vines' place in its foot.
struct WayAsShown {
    bool blockedPointer = false;
    bool footprints = false;
    std::vector<uint32_t> place;
    std::vector<uint32_t> vines;
    // What the vines' plate there reads.
    std::string vinesRead;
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
    way.vinesRead = VinesWordsShown();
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
    // Nearly grown at noon of the day they open: their plate reads so over the blocked way's.
    EXPECT_EQ(shut.vinesRead, "Vines growing") << "the growing vines' plate does not read";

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
        if (way.blockedPointer) {
            EXPECT_TRUE(way.vinesRead == "Young vines" || way.vinesRead == "Vines growing")
                << "the still shut way's foot reads '" << way.vinesRead << "' at game time "
                << body.time;
        }
    }
    EXPECT_TRUE(way.footprints && !way.blockedPointer)
        << "the way still shows blocked on the view the player waited at:" << TheBodysDiary();
    // The vines grown across the way, where the player facing it looks.
    ASSERT_EQ(way.vines.size(), shut.vines.size());
    EXPECT_GT(ShareChanged(shut.vines, way.vines), 0.5)
        << "the vines across the way look as they did while it was shut";
    EXPECT_EQ(way.vinesRead, "Vines grown") << "the open way's foot does not read so";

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
