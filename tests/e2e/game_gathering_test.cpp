// What a player gathers from the living things of the biomes and fills at a machine, each object
// used on its target as a player uses it, read from the hand, the objects' pictures and the body:
// a grub taken at R10's log onto the bar and a termite at S9's mound; the water vine at R4 cut
// with the machete and drunk from; worms caught at R1's waterfall and cured by latex drawn at
// R9's lombriguera; the oxygen mask refilled at BO's siphon.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/console/console_parameters.h"
#include "engine/objects/game_objects.h"
#include "engine/window/main_wnd.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"

namespace {

using GameGatheringTest = GameStepsTest;

constexpr uint32_t kSpace = 0x20;
// Longer than the pause after which the game starts a typed word afresh.
constexpr uint32_t kWordPause = 2500;
// Water under which a drink (20) shows whole, and the hours a player rests at most to get there.
constexpr double kThirsty = 80.0;
constexpr int kMostRests = 8;
// Long enough for the siphon to draw some oxygen out of the tunnel's air.
constexpr uint32_t kSiphoning = 30000;

const GameObjectState& StateOf(int32_t object)
{
    return *g_GameObjects.StateOf(static_cast<uint32_t>(object));
}

std::string HeldName()
{
    const int32_t held = g_GameObjects.HeldObject();
    char name[kObjectNameSize] = {};
    if (held >= 0) g_GameObjects.GetName(static_cast<uint32_t>(held), name);
    return name;
}

// The test mode's dump of the body, with the hand emptied onto the bar first (the test mode's
// letters would drop what it holds) and the object taken back after.
std::string TheBody(GameSession& game)
{
    const int32_t held = g_GameObjects.HeldObject();
    if (held >= 0) {
        EXPECT_TRUE(Stash(held)) << "the held object was not put on the bar";
    }
    const std::string body = story::DumpTheBody(game);
    if (held >= 0) {
        EXPECT_TRUE(Unstash(held)) << "the held object was not taken back";
    }
    return body;
}

double Water(const std::string& body)
{
    return std::strtod(Dumped(body, "m_dHydration").c_str(), nullptr);
}

// The rain of the rainforest keeps the player's water up: the player rests an hour at a time
// (the status panel's rest) until thirsty. The water then.
double Thirsty(GameSession& game)
{
    double water = Water(TheBody(game));
    for (int hour = 0; hour < kMostRests && water >= kThirsty; ++hour) {
        RestAnHour();
        water = Water(TheBody(game));
    }
    EXPECT_LT(water, kThirsty) << "not thirsty after " << kMostRests << " hours' rest";
    return water;
}

// The cursor on the view's corner, where no control lies: Space there uses the held object.
void UseTheHeldObject()
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    GameSession::MoveTo({area.left + 2, area.top + 2});
    GameSession::Key(kSpace);
    GameSession::Wait(kWordPause);
}

// At the insects' page, an insect clicked as it shows, by a player who takes a while to see it
// and bring the mouse there: a grub, bait for the rod, goes onto the objects bar, the hand
// keeping what it holds; a termite comes into the hand.
void TakeAnInsect(GameSession& game, const std::string& page, const std::string& prefix,
                  bool toTheBar)
{
    constexpr uint32_t kSlowPlayer = 7000;
    ASSERT_TRUE(Reach(game, page)) << "at '" << GameSession::PageName() << "'";
    const int32_t heldBefore = g_GameObjects.HeldObject();
    const std::string clicked = ClickAnInsectAsItShows(prefix, kSlowPlayer);
    ASSERT_FALSE(clicked.empty()) << "no " << prefix << " showed on " << page
                                  << " long enough for a player to click it";
    if (toTheBar) {
        EXPECT_EQ(g_GameObjects.HeldObject(), heldBefore) << "'" << HeldName() << "' in the hand";
        EXPECT_GE(story::OnTheBar((prefix + "_").c_str()), 0) << "no " << prefix << " on the bar";
    } else {
        EXPECT_TRUE(plat::StartsWithNoCase(HeldName(), prefix + "_"))
            << "a click on " << clicked << " put '" << HeldName() << "' in the hand";
    }
    EXPECT_FALSE(Enabled(clicked)) << "the insect taken still shows";
}

void TakeAGrub(GameSession& game)
{
    TakeAnInsect(game, "fr10Log", "grub", true);
}

void TakeATermite(GameSession& game)
{
    TakeAnInsect(game, "fs9term", "term", false);
}

// At R4 the player cuts the water vine with the machete and, thirsty, drinks from it with an
// empty hand.
void CutTheVineAndDrink(GameSession& game)
{
    const int32_t machete = ObjectNamed("kukri");
    ASSERT_TRUE(TakeUp(game, machete)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(Reach(game, "AR4LI")) << "at '" << GameSession::PageName() << "'";
    EXPECT_FALSE(Enabled("yWater")) << "the uncut vine gives water";
    ASSERT_TRUE(UseHeldObjectOn("y_Kukri")) << "the vine's page has no place for the machete";
    ASSERT_TRUE(Enabled("yWater")) << "the machete did not open the vine";
    ASSERT_TRUE(Stash(machete));
    const double before = Thirsty(game);
    ASSERT_TRUE(ClickHotspot("yWater"));
    GameSession::Wait(kWordPause);
    const double after = Water(TheBody(game));
    EXPECT_GT(after, before + 10.0) << "the vine's water was not drunk";
    ZoomOut();
}

// Worms caught by a drink at R1's waterfall; the latex extractor filled at R9's lombriguera and
// its latex taken: the worms are gone.
void CureWormsWithLatex(GameSession& game)
{
    ASSERT_TRUE(Reach(game, "R1"));
    Thirsty(game);
    ASSERT_TRUE(ClickHotspot("yWorms"));
    GameSession::Wait(kWordPause);
    ASSERT_NE(std::atol(Dumped(TheBody(game), "m_dwWorms").c_str()), 0)
        << "the waterfall's water gave no worms";
    const int32_t latex = ObjectNamed("latex");
    ASSERT_TRUE(TakeUp(game, latex)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(Reach(game, "AR9LO")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(UseHeldObjectOn("yLomb")) << "the lombriguera's page has no place to draw latex";
    ASSERT_STREQ(StateOf(latex).variation, "latex") << "the extractor drew no latex";
    UseTheHeldObject();
    EXPECT_STREQ(StateOf(latex).variation, "empty");
    EXPECT_EQ(std::atol(Dumped(TheBody(game), "m_dwWorms").c_str()), 0)
        << "the latex did not cure the worms";
    ZoomOut();
}

double SiphonStore()
{
    double stored = -1.0;
    EXPECT_TRUE(ReadConsoleParameter("fbo4oxygen", FEATURE_AMOUNT_OXYGEN_STORED, nullptr, &stored));
    return stored;
}

// The mask held and used on the siphon's valve once the siphon has drawn some oxygen and been
// stopped: the mask takes what it lacks from the store and stays in the hand, not worn.
void RefillTheMaskAtTheSiphon(GameSession& game)
{
    const int32_t mask = ObjectNamed("oxy_mask");
    ASSERT_TRUE(TakeUp(game, mask)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(Stash(mask));
    ASSERT_TRUE(ZoomInto(game, "BO", "fbo4oxygen")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("bSiphIn"));
    GameSession::Wait(kSiphoning);
    // Stopped, so that what the mask takes shows in the store.
    ASSERT_TRUE(ClickHotspot("bSiphStop"));
    GameSession::Wait(kControlSettle);
    const double drawn = SiphonStore();
    ASSERT_GT(drawn, 0.0) << "the siphon drew no oxygen";
    ASSERT_TRUE(Unstash(mask));
    ASSERT_TRUE(UseHeldObjectOn("yOxygen"));
    EXPECT_EQ(g_GameObjects.HeldObject(), mask) << "the mask was worn, not refilled";
    EXPECT_LT(SiphonStore(), drawn) << "the siphon gave the mask no oxygen";
}

}  // namespace

// Each row's object used on its target as a player does, in one game, one after another along
// the player's way: the rainforest, then the savannah and the ocean's basement by the pod.
TEST_F(GameGatheringTest, EachObjectUsedOnItsTargetAsAPlayerDoes)
{
    const WalkPacing pacing;
    const struct Row {
        const char* what;
        void (*play)(GameSession&);
    } rows[] = {
        {"the vine cut with the machete and drunk from", CutTheVineAndDrink},
        {"worms caught and cured by latex drawn from the lombriguera", CureWormsWithLatex},
        {"a grub taken at the log", TakeAGrub},
        {"a termite taken at the mound", TakeATermite},
        {"the oxygen mask refilled at the siphon", RefillTheMaskAtTheSiphon},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.play(game);
        // Out of a plant's page too, where a row that failed may have left the player.
        if (plat::StartsWithNoCase(GameSession::PageName(), "A")) ZoomOut();
        BackToTheView();
    }
}
