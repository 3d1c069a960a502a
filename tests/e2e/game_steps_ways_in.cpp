#include "tests/e2e/game_steps_ways_in.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/objects/game_objects.h"
#include "tests/e2e/game_steps.h"

namespace {

// The seal's door opens with a movie of a few seconds.
constexpr uint32_t kSealMost = 30000;

// The hotspot clicked on the page shown, and the page it zooms into shown.
void ZoomInBy(const std::string& hotspot)
{
    ASSERT_TRUE(ClickHotspot(hotspot))
        << "no " << hotspot << " on '" << GameSession::PageName() << "'";
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Shows(hotspot)) << hotspot << " led to '" << GameSession::PageName() << "'";
}

}  // namespace

void OpenAPlantsPageFromTheView(GameSession&)
{
    const WalkPacing pacing;
    ASSERT_TRUE(Shows("R4"));
    ASSERT_NO_FATAL_FAILURE(ZoomInBy("AR4BR"));
    EXPECT_TRUE(PictureShown("healthy"));
    ZoomOut();
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Shows("R4")) << "back on '" << GameSession::PageName() << "'";
}

void ClimbIntoTheBaobabAndOut(GameSession& game)
{
    const WalkPacing pacing;
    ASSERT_TRUE(Reach(game, "AS4BB")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(ClickHotspot("y_S4BAO")) << "no Climb in on the baobab's page";
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Shows("S4BAOBAB")) << "Climb in led to '" << GameSession::PageName() << "'";
    // Out by the hollow tree's own way, which the player walks from inside it.
    ASSERT_TRUE(Reach(game, "S4")) << "stuck at '" << GameSession::PageName() << "'";
}

void TakeTheMemoFromTheBodyAtDB4(GameSession& game)
{
    const WalkPacing pacing;
    // The tunnels begin beyond R10's hatch, opened on its page.
    ASSERT_TRUE(WalkTo(game, "R10"));
    ASSERT_NO_FATAL_FAILURE(ZoomInBy("fr10htch"));
    ASSERT_TRUE(GameSession::Click("b_open"));
    PassAtWalkingPace(kSettle);
    if (!Shows("R10")) ZoomOut();
    PassAtWalkingPace(kSettle);
    // The seal along them opens to a held object used on its door.
    ASSERT_TRUE(WalkTo(game, "T3"));
    // Whatever lies there taken up and used on it.
    ASSERT_GE(PickUpAnObjectHere(), 0) << "nothing to take at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(UseHeldObjectOn("yDoor"));
    for (uint32_t waited = 0; waited < kSealMost && !Enabled("L_T3T5"); waited += kSettle)
        PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Enabled("L_T3T5")) << "the seal did not open";
    ASSERT_TRUE(WalkTo(game, "DB4"))
        << "no way on foot to DB4 from '" << GameSession::PageName() << "'";
    EXPECT_TRUE(PictureShown("corvmemo")) << "the memo by the body does not show on the view";
    ASSERT_NO_FATAL_FAILURE(ZoomInBy("ndb4dead"));
    const int32_t memo = ObjectNamed("corvmemo");
    ASSERT_GE(memo, 0);
    const Zone zone = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(memo))->dropZone);
    ASSERT_TRUE(Shows(zone.page)) << "the memo lies on " << zone.page;
    ASSERT_TRUE(ClickHotspot(zone.hotspot));
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), memo) << "the memo did not come into the hand";
    ZoomOut();
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Shows("DB4")) << "back on '" << GameSession::PageName() << "'";
    EXPECT_FALSE(PictureShown("corvmemo")) << "the view still shows the memo by the body";
}
