// Fishing as a player does it, through the engine and the game library on the publication: a
// grub taken at R10's log goes onto the bar, used there it baits the rod in the hand; the rod is
// cast over a site's water, a fish bites ("caught", "biting.wav"), and Space reels it in onto
// the bar, the rod staying in the hand; a player worn out by a day awake with a load on the bar
// reads "can't carry any more" and the fish stays on the line; a game saved while a fish bites
// keeps the bite, played on and loaded, and loaded it stays as long as in play; a fish on the bar
// is dropped with D into PH16's cooker and cooked. Read from the top bar, the hand and the bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/objects/game_objects.h"
#include "engine/session/menu_mode.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"

namespace {

using GameFishingTest = GameStepsTest;

constexpr uint32_t kSpaceKey = 0x20;
// The key that opens the menu at its save page.
constexpr uint32_t kSavePageKey = 0x74;
// The rod's target over the water of a site with fish.
constexpr const char* kFishingWater = "yFishing";
// The site fished at, the nearest to the grubs' log.
constexpr const char* kFishingSite = "R2";
// The bite comes some game minutes after the cast (15, some 40 seconds, where the plants are
// healthy, as at R2 on the first day; some 40 minutes, 95 seconds, a day on, when R2's plants
// are at about half): watched for at this step of the clock, for at most this long a cast.
constexpr uint32_t kWatch = 250;
constexpr uint32_t kBiteMost = 150000;
constexpr int kCasts = 3;
// The game's clock moves on (and the rod looks at its line) every five seconds.
constexpr uint32_t kGetAwayMost = 12000;
// A bite in play stays on the line from the step of the clock that brought it to the next.
constexpr uint32_t kClockStep = 5000;
// What a player takes to hear the bite and press the key.
constexpr uint32_t kReaction = 800;
// Longer than the pause after which the game starts a typed word afresh.
constexpr uint32_t kWordPause = 2500;
// The tired player's load: an extinguisher lying at S1, on the bar; and a fish's weight. The
// rod in the hand counts for nothing in the weight carried.
constexpr const char* kLoad = "fireCO23";
constexpr double kLoadWeight = 15.0;
constexpr double kFishWeight = 2.0;

std::string VariationOf(int32_t object)
{
    return g_GameObjects.StateOf(static_cast<uint32_t>(object))->variation;
}

// The site's fish on the bar; -1 when none is there.
int32_t AFishOnTheBar()
{
    return story::OnTheBar((std::string(kFishingSite) + "fish_").c_str());
}

// The rod in the hand at the log, a grub taken as it shows (onto the bar) and used there: the
// rod is baited.
void BaitTheRodAtTheLog(GameSession& game, int32_t rod)
{
    ASSERT_TRUE(TakeUp(game, rod)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(Reach(game, "fr10Log")) << "at '" << GameSession::PageName() << "'";
    ASSERT_EQ(g_GameObjects.HeldObject(), rod);
    ASSERT_FALSE(ClickAnInsectAsItShows("grub").empty()) << "no grub showed long enough";
    EXPECT_EQ(g_GameObjects.HeldObject(), rod) << "taking the grub put the rod away";
    const int32_t grub = story::OnTheBar("grub_");
    ASSERT_GE(grub, 0) << "the grub taken is not on the bar";
    EXPECT_EQ(VariationOf(rod), "NoBait");
    ASSERT_TRUE(UseOnTheBar(grub)) << "the grub's icon never came under the bar's cursor";
    EXPECT_EQ(VariationOf(rod), "Bait") << "the grub used on the bar did not bait the rod";
    EXPECT_EQ(g_GameObjects.HeldObject(), rod);
    EXPECT_NE(g_GameObjects.StateOf(static_cast<uint32_t>(grub))->state, kObjectStashed)
        << "the grub put on the hook is still on the bar";
}

// The rod, its line out, used with Space as a player does on hearing the bite.
void ReelIn()
{
    GameSession::Wait(kReaction);
    GameSession::Key(kSpaceKey);
    GameSession::Wait(kControlSettle);
}

// At the site with the baited rod, cast over its water and watched until a fish bites; false
// when none bites in the time.
bool CastAndWaitForABite(GameSession& game, int32_t rod)
{
    EXPECT_TRUE(Reach(game, kFishingSite)) << "at '" << GameSession::PageName() << "'";
    EXPECT_EQ(g_GameObjects.HeldObject(), rod);
    // A cast may hook no fish (each takes the bait by chance): after a while with no bite the
    // player reels the bait in and casts again.
    for (int cast = 0; cast < kCasts; ++cast) {
        EXPECT_TRUE(UseHeldObjectOn(kFishingWater)) << kFishingSite << "'s view has no water";
        EXPECT_EQ(VariationOf(rod), "fishing") << "the baited line did not go out";
        for (uint32_t waited = 0; waited < kBiteMost; waited += kWatch) {
            if (VariationOf(rod) == "caught") return true;
            if (VariationOf(rod) != "fishing") {
                ADD_FAILURE() << "the line came in as '" << VariationOf(rod) << "' before a bite";
                return false;
            }
            PassAtWalkingPace(kWatch);
        }
        ReelIn();
        EXPECT_EQ(VariationOf(rod), "Bait") << "the bait was lost with no bite";
    }
    return false;
}

// The rod baited at the log and cast at the fishing site until a fish bites.
void BaitACastUntilABite(GameSession& game, int32_t rod)
{
    ASSERT_GE(rod, 0);
    ASSERT_NO_FATAL_FAILURE(BaitTheRodAtTheLog(game, rod));
    ASSERT_TRUE(CastAndWaitForABite(game, rod)) << "no fish bit at " << kFishingSite;
}

// A baited cast: the bite shows on the rod and is heard; Space then lands the fish on the bar,
// the rod, its bait gone, staying in the hand.
TEST_F(GameFishingTest, ABaitedCastBitesAndTheFishReeledInLandsOnTheBar)
{
    const WalkPacing pacing;
    const int32_t rod = ObjectNamed("fishrod");
    ASSERT_NO_FATAL_FAILURE(BaitACastUntilABite(game, rod));
    EXPECT_GT(WavesPlayingFrom("biting.wav"), 0u) << "the bite is not heard";
    ASSERT_EQ(AFishOnTheBar(), -1);

    ReelIn();
    EXPECT_GE(AFishOnTheBar(), 0) << "the fish reeled in is not on the bar";
    EXPECT_EQ(g_GameObjects.HeldObject(), rod) << "the rod left the hand";
    EXPECT_EQ(VariationOf(rod), "NoBait");
}

// A game saved while a fish bites: the save takes nothing from the game played on, whose fish
// still comes onto the bar with Space; the game loaded has the rod as it was saved, the bite on
// its line, and Space lands that fish again.
TEST_F(GameFishingTest, AGameSavedWhileAFishBitesKeepsTheBiteInPlayAndInTheSave)
{
    const WalkPacing pacing;
    const int32_t rod = ObjectNamed("fishrod");
    ASSERT_NO_FATAL_FAILURE(BaitACastUntilABite(game, rod));
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));
    EXPECT_EQ(VariationOf(rod), "caught") << "the save took the fish off the line";

    ReelIn();
    EXPECT_GE(AFishOnTheBar(), 0) << "the fish of the game played on after the save is lost";
    EXPECT_EQ(VariationOf(rod), "NoBait");

    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(1));
    ASSERT_EQ(g_GameObjects.HeldObject(), rod) << "the loaded game holds no rod";
    EXPECT_EQ(VariationOf(rod), "caught") << "the rod loaded otherwise than saved";
    EXPECT_EQ(AFishOnTheBar(), -1) << "the fish was on the bar before it was reeled in";
    ReelIn();
    EXPECT_GE(AFishOnTheBar(), 0) << "the fish on the loaded line does not come";
    EXPECT_EQ(VariationOf(rod), "NoBait");
}

// A bite loaded from a save stays on the line as long as one in play does, a whole step of the
// game's clock after the load, before the fish takes the bait; not for ever.
TEST_F(GameFishingTest, ABiteLoadedStaysOnTheLineAsLongAsOneInPlay)
{
    const WalkPacing pacing;
    const int32_t rod = ObjectNamed("fishrod");
    ASSERT_NO_FATAL_FAILURE(BaitACastUntilABite(game, rod));
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(1));
    ASSERT_EQ(VariationOf(rod), "caught") << "the rod loaded otherwise than saved";
    uint32_t stayed = 0;
    for (; VariationOf(rod) == "caught" && stayed < kGetAwayMost; stayed += kWatch)
        PassAtWalkingPace(kWatch);
    EXPECT_GT(stayed, kClockStep) << "the loaded bite went after " << stayed << " ms";
    EXPECT_EQ(VariationOf(rod), "fishnob") << "the loaded bite stayed on the line";
}

// The menu opened with `opener` while a fish bites and left again without a save or a load,
// after longer than the rod takes to look at its line again in play (Esc goes back to the top
// page, and from there back to the game): the fish is still on the line, and Space lands it on
// the bar.
void OpenAndLeaveTheMenuWhileAFishBites(GameSession& game, uint32_t opener)
{
    constexpr uint32_t kInTheMenu = 3 * kGetAwayMost;
    const int32_t rod = ObjectNamed("fishrod");
    ASSERT_NO_FATAL_FAILURE(BaitACastUntilABite(game, rod));
    GameSession::Key(opener);
    ASSERT_NE(GetMenuMode(), nullptr) << "the key did not open the menu";
    PassAtWalkingPace(kInTheMenu);
    for (int key = 0; key < 2 && GetMenuMode(); ++key) GameSession::Key(plat::VK_ESCAPE);
    ASSERT_EQ(GetMenuMode(), nullptr) << "Esc did not leave the menu";
    EXPECT_EQ(VariationOf(rod), "caught") << "the fish left the line while the menu showed";
    ReelIn();
    EXPECT_GE(AFishOnTheBar(), 0) << "the fish on the line when the menu opened is lost";
}

// The menu opened at its top page (Esc) or at its save page (F5) while a fish bites, and left.
TEST_F(GameFishingTest, TheMenuOpenedAndLeftWhileAFishBitesKeepsTheBite)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(OpenAndLeaveTheMenuWhileAFishBites(game, plat::VK_ESCAPE));
}

TEST_F(GameFishingTest, TheSavePageOpenedAndLeftWhileAFishBitesKeepsTheBite)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(OpenAndLeaveTheMenuWhileAFishBites(game, kSavePageKey));
}

// At the fishing site with the load on the bar, the player waits (the test mode's time skip
// standing for the hours) and then looks on at the game's own pace until the energy left is
// under the load and the fish. The rod waits on the bar: the test mode's letters would drop what
// the hand holds.
void WaitUntilTooTiredForTheFish(GameSession& game, int32_t rod)
{
    constexpr double kAim = kLoadWeight + kFishWeight;
    ASSERT_TRUE(Stash(rod));
    GameSession::Wait(kWordPause);
    game.OpenTestMode();
    ASSERT_GE(story::BodyValue(game, "m_dWeightCarried"), kLoadWeight) << "the load is not carried";
    const double energy = story::StayAwakeUntilEnergyUnder(game, kAim);
    ASSERT_LT(energy, kAim) << "never tired enough";
    ASSERT_GT(energy, 0.0) << "collapsed before the cast";
    ASSERT_TRUE(Unstash(rod));
}

// Worn out by a day awake with an extinguisher on the bar, the player cannot carry the fish
// that bites: Space says "can't carry any more", the fish stays on the line and, left there,
// takes the bait.
TEST_F(GameFishingTest, TooTiredToCarryTheFishTheTopBarSaysCantCarryAnyMore)
{
    const WalkPacing pacing;
    const int32_t rod = ObjectNamed("fishrod");
    const int32_t load = ObjectNamed(kLoad);
    ASSERT_GE(rod, 0);
    ASSERT_TRUE(TakeUp(game, load)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(Stash(load));
    ASSERT_NO_FATAL_FAILURE(BaitTheRodAtTheLog(game, rod));
    ASSERT_TRUE(Reach(game, kFishingSite)) << "at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(WaitUntilTooTiredForTheFish(game, rod));
    EXPECT_EQ(VariationOf(rod), "Bait");
    WaitForAQuietMessageLine();
    ASSERT_TRUE(CastAndWaitForABite(game, rod)) << "no fish bit at " << kFishingSite;

    ReelIn();
    EXPECT_TRUE(MessageLineReads("can't carry any more"))
        << "the top bar does not say why: " << MessageLinePixels() << " pixels lit";
    EXPECT_EQ(AFishOnTheBar(), -1) << "the fish came onto the bar";
    EXPECT_EQ(g_GameObjects.HeldObject(), rod);
    EXPECT_EQ(VariationOf(rod), "caught") << "the fish left the line at once";

    // Left on the line, the fish takes the bait at the rod's next look.
    for (uint32_t waited = 0; VariationOf(rod) == "caught" && waited < kGetAwayMost;
         waited += kWatch)
        PassAtWalkingPace(kWatch);
    EXPECT_EQ(VariationOf(rod), "fishnob");
    EXPECT_EQ(AFishOnTheBar(), -1);
}

// A fish reeled in goes onto the bar, where a click would eat it raw: with its icon under the
// bar's centre, D at PH16's cooker drops it in; cooked there and taken out, it is in the free
// hand, cooked, and the top bar says so.
TEST_F(GameFishingTest, AFishFromTheBarIsCookedAtTheCooker)
{
    const WalkPacing pacing;
    const int32_t rod = ObjectNamed("fishrod");
    ASSERT_NO_FATAL_FAILURE(BaitACastUntilABite(game, rod));
    ReelIn();
    const int32_t fish = AFishOnTheBar();
    ASSERT_GE(fish, 0) << "the fish reeled in is not on the bar";
    ASSERT_TRUE(Stash(rod));
    ASSERT_TRUE(ZoomInto(game, "PH16", "fph16Therm")) << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(BringIconUnderBarCentre(fish));
    GameSession::Key('D');
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(fish))->state, kObjectInDropZone)
        << "the fish did not go into the cooker";
    // What the walk here left in the hand (food picked up on the way) is stashed: the cooked
    // fish comes out into a free hand.
    if (const int32_t held = g_GameObjects.HeldObject(); held >= 0) {
        ASSERT_TRUE(Stash(held));
    }
    ASSERT_TRUE(ClickHotspot("bStart"));
    for (uint32_t waited = 0; waited < 60000 && !Enabled("bPickUp"); waited += kSettle)
        PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Enabled("bPickUp")) << "the cooker never stops bubbling";
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot("bPickUp"));
    PassAtWalkingPace(kControlSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), fish) << "the cooked fish is not in the hand";
    EXPECT_EQ(VariationOf(fish), "cooked");
    EXPECT_TRUE(MessageLineReads("fish (cooked)"))
        << "the top bar does not say it is cooked: " << MessageLinePixels() << " pixels lit";
}

}  // namespace
