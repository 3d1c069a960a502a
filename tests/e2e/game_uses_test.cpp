// Small uses as a player meets them, each on a game of its own: the canteen drunk from until it
// is empty and filled again at a tap, and one an earlier version saved drunk dry; the drop key
// with the oxygen cylinder in the hand while the mask is worn. Read from the top bar, the hand,
// the bar and where the objects lie.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/effects/sim_status_window.h"
#include "engine/objects/game_objects.h"
#include "engine/session/menu_mode.h"
#include "engine/window/main_wnd.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"

namespace {

using GameUsesTest = GameStepsTest;

constexpr uint32_t kDropKey = 'D';
// The key that opens the menu at its save page.
constexpr uint32_t kSavePageKey = 0x74;

// Where the object is: "page/hotspot", "hand", "bar", "worn" or "elsewhere".
std::string WhereIs(int32_t object)
{
    if (g_GameObjects.HeldObject() == object) return "hand";
    const auto* state = g_GameObjects.StateOf(static_cast<uint32_t>(object));
    if (state->state == kObjectStashed) return "bar";
    if (state->state == kObjectWorn) return "worn";
    const Zone zone = ZoneOf(state->dropZone);
    return zone.page.empty() ? "elsewhere" : zone.page + "/" + zone.hotspot;
}

// The use key pressed with the pointer on the view away from its hotspots, and what the top
// bar then says read.
bool UseHeldAndRead(const std::string& words)
{
    WaitForAQuietMessageLine();
    story::UseWhatIsHeld();
    return MessageLineReads(words);
}

// The full canteen of coffee in the hand drunk from until it runs dry: each drink takes a
// fifth, the top bar saying how much is left, until it reads empty; a sixth use gives nothing
// and the top bar says it is empty.
void DrinkTheCanteenDry(GameSession& game, int32_t canteen)
{
    // Thirsty enough for five drinks; the canteen waits on the bar, as the test mode's letters
    // would drop what the hand holds.
    ASSERT_TRUE(Stash(canteen));
    game.OpenTestMode();
    GameSession::Command("HYDRATION20");
    ASSERT_LT(story::BodyValue(game, "m_dHydration"), 50.0) << "not thirsty";
    ASSERT_TRUE(Unstash(canteen));
    const char* const kDrinks[] = {"coffee (almost full)", "coffee (half full)",
                                   "coffee (less than half full)", "coffee (nearly empty)",
                                   "canteen (empty)"};
    for (const char* words : kDrinks) {
        EXPECT_TRUE(UseHeldAndRead(words)) << "after a drink the top bar does not read '" << words
                                           << "': " << MessageLinePixels() << " pixels lit";
    }
    ASSERT_TRUE(Stash(canteen));
    const double emptied = story::BodyValue(game, "m_dHydration");
    ASSERT_TRUE(Unstash(canteen));
    EXPECT_TRUE(UseHeldAndRead("canteen (empty)"))
        << "a use of the empty canteen says nothing: " << MessageLinePixels() << " pixels lit";
    ASSERT_TRUE(Stash(canteen));
    EXPECT_LT(story::BodyValue(game, "m_dHydration"), emptied + 5.0)
        << "the empty canteen gave a drink";
}

}  // namespace

// The canteen begins full of coffee: each drink takes a fifth, the top bar saying how much is
// left, until it reads empty and gives nothing more, which the top bar says. Used on BR's tap
// it is full again, of water.
TEST_F(GameUsesTest, TheCanteenRunsDryAndIsFilledAgainAtATap)
{
    const WalkPacing pacing;
    const int32_t canteen = ObjectNamed("canteen");
    ASSERT_GE(canteen, 0);
    ASSERT_TRUE(TakeUp(game, canteen)) << "at '" << GameSession::PageName() << "'";
    EXPECT_TRUE(MessageLineReads("coffee (full)"))
        << "the canteen taken up does not read full: " << MessageLinePixels() << " pixels lit";
    ASSERT_NO_FATAL_FAILURE(DrinkTheCanteenDry(game, canteen));

    ASSERT_TRUE(ZoomInto(game, "BR", "fbrtanks")) << GameSession::PageName();
    // Thirsty again there: a drinker who has had enough is refused the use key.
    game.OpenTestMode();
    GameSession::Command("HYDRATION20");
    GameSession::Wait(story::kWordPause);
    ASSERT_TRUE(Unstash(canteen));
    WaitForAQuietMessageLine();
    ASSERT_TRUE(UseHeldObjectOn("yTap"));
    PassAtWalkingPace(kControlSettle);
    EXPECT_TRUE(MessageLineReads("water (full)"))
        << "the filled canteen does not read full: " << MessageLinePixels() << " pixels lit";
    BackToTheView();
    EXPECT_TRUE(UseHeldAndRead("water (almost full)"));
}

// A game the previous version saved, the canteen's count never set there: loaded, the canteen
// reads full and gives its five drinks, then runs dry as a new game's does.
TEST_F(GameUsesTest, ACanteenThePreviousVersionSavedIsFullAndRunsDry)
{
    const int32_t canteen = ObjectNamed("canteen");
    ASSERT_GE(canteen, 0);
    ASSERT_NO_FATAL_FAILURE(TakeUpTheCanteenThePreviousVersionSaved(game));
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(DrinkTheCanteenDry(game, canteen));
}

// The mask worn and the oxygen cylinder in the hand: the drop key, the pointer on the view or
// over a free place of it, puts the cylinder down where the view has room, and the mask stays
// on.
TEST_F(GameUsesTest, TheDropKeyPutsTheHeldCylinderDownNotTheWornMask)
{
    const WalkPacing pacing;
    const int32_t mask = ObjectNamed("oxy_mask");
    const int32_t cylinder = ObjectNamed("oxy_cyl");
    ASSERT_GE(mask, 0);
    ASSERT_GE(cylinder, 0);
    ASSERT_TRUE(TakeUp(game, mask)) << "at '" << GameSession::PageName() << "'";
    story::UseWhatIsHeld();
    ASSERT_EQ(WhereIs(mask), "worn");
    for (const bool overAFreePlace : {false, true}) {
        SCOPED_TRACE(overAFreePlace ? "over a free place" : "on the view");
        ASSERT_TRUE(TakeUp(game, cylinder)) << "at '" << GameSession::PageName() << "'";
        ASSERT_EQ(WhereIs(mask), "worn");
        const std::string site = GameSession::PageName();
        std::string place;
        for (const std::string& hotspot : GameSession::HotspotNames())
            if (hotspot.size() > 1 && (hotspot[0] == 'D' || hotspot[0] == 'd') && Enabled(hotspot))
                place = hotspot;
        plat::Point at{};
        if (overAFreePlace) {
            ASSERT_FALSE(place.empty()) << site << " has no free place";
            ASSERT_TRUE(GameSession::BringIntoView(place, &at));
        }
        KeyState(plat::VK_CONTROL, true);
        if (overAFreePlace) GameSession::MoveTo(at);
        GameSession::Key(kDropKey);
        KeyState(plat::VK_CONTROL, false);
        PassAtWalkingPace(kSettle);
        EXPECT_EQ(WhereIs(mask), "worn") << "D took the worn mask off";
        const std::string lies = WhereIs(cylinder);
        EXPECT_EQ(lies.substr(0, site.size() + 1), site + "/") << "the cylinder is " << lies;
    }
}

// The game's clock stands while the menu shows: the menu opened (Esc at its top page, F5 at its
// save page), a minute waited there, and left without a save (Esc, back to the top page and
// from there to the game; or its Done), the game time has moved on by no more than the look at
// the body around it takes.
TEST_F(GameUsesTest, TheClockStandsWhileTheMenuShows)
{
    // A minute of the player's time is 1500 game seconds in play; the body's readings around the
    // menu (each a pause and a typed word, its time stamped at the body's last update) take
    // some hundreds.
    constexpr uint32_t kInTheMenu = 60000;
    constexpr long kReadingsTake = 500;
    const struct {
        uint32_t opener;
        bool done;  // left by its Done rather than by Esc
    } kVisits[] = {{plat::VK_ESCAPE, false}, {kSavePageKey, false}, {plat::VK_ESCAPE, true}};
    const WalkPacing pacing;
    for (const auto& visit : kVisits) {
        SCOPED_TRACE(testing::Message() << visit.opener << (visit.done ? " done" : " Esc"));
        const long before = story::ReadTheBody(game, "before the menu").time;
        GameSession::Key(visit.opener);
        ASSERT_NE(GetMenuMode(), nullptr) << "the key did not open the menu";
        PassAtWalkingPace(kInTheMenu);
        if (visit.done) {
            EXPECT_TRUE(ClickMenu("done"));
        } else {
            for (int key = 0; key < 2 && GetMenuMode(); ++key) GameSession::Key(plat::VK_ESCAPE);
        }
        ASSERT_EQ(GetMenuMode(), nullptr) << "the menu was not left";
        const long after = story::ReadTheBody(game, "after the menu").time;
        EXPECT_LT(after - before, kReadingsTake) << "the clock ran on while the menu showed";
    }
}

// Caps Lock held shows the site's panel in the biomes, where it has a biome's values to tell, and
// nothing in the club, the house and the basements.
TEST_F(GameUsesTest, CapsLockShowsTheSitesPanelInTheBiomesOnly)
{
    const struct {
        const char* site;
        bool panel;
    } kPlaces[] = {{"", true}, {"CE7", false}, {"PH2", false}, {"BR", false}, {"S1", true}};
    const WalkPacing pacing;
    for (const auto& place : kPlaces) {
        SCOPED_TRACE(place.site);
        if (place.site[0]) {
            ASSERT_TRUE(Reach(game, place.site)) << GameSession::PageName();
        }
        KeyState(plat::VK_CAPITAL, true);
        PassAtWalkingPace(kControlSettle);
        EXPECT_EQ(IsSimStatusWindowShown(), place.panel);
        KeyState(plat::VK_CAPITAL, false);
        PassAtWalkingPace(kControlSettle);
        EXPECT_FALSE(IsSimStatusWindowShown()) << "the panel stays when Caps Lock is let go";
    }
}
