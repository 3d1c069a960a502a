// Hunting and fishing as a new player does them, through the engine and the game library on the
// publication: the fishing rod cast over the water of a site with fish, the blowpipe raised and
// fired at a bird where its animation shows it, each read from the top bar and the player's
// hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

using GameHuntingTest = GameStepsTest;

constexpr uint32_t kSpaceKey = 0x20;
// The pause after a key, as a player's: the next key would otherwise begin a typed word.
constexpr uint32_t kKeyPause = 2500;
// The rod's target over the water of a site with fish.
constexpr const char* kFishingWater = "yFishing";

const GameObjectState& StateOf(int32_t object)
{
    return *g_GameObjects.StateOf(static_cast<uint32_t>(object));
}

std::string VariationOf(int32_t object)
{
    return StateOf(object).variation;
}

// The object taken from where it lies and carried in the hand to the site.
bool HoldAt(GameSession& game, int32_t object, const std::string& site)
{
    if (!TakeUp(game, object)) return false;
    return Reach(game, site) && g_GameObjects.HeldObject() == object;
}

// The view turned to a hotspot and let come to rest there, as a player looks before acting.
void LookAt(const std::string& hotspot)
{
    KeyState(plat::VK_CONTROL, true);
    plat::Point at{};
    GameSession::BringIntoView(hotspot, &at);
    KeyState(plat::VK_CONTROL, false);
    PassAtWalkingPace(kSettle);
}

// The button of a bird flying on the view now; empty when none flies.
std::string AFlyingBirdsButton(const std::vector<std::string>& birds)
{
    for (const std::string& bird : birds) {
        if (Enabled("Y" + bird)) return "Y" + bird;
    }
    return "";
}

// The held object used where the pointer rests, on nothing.
void UseInTheAir()
{
    PointerAside();
    GameSession::Key(kSpaceKey);
    GameSession::Wait(kKeyPause);
}

bool OnTheBarOrInTheHand(int32_t object)
{
    const uint32_t state = StateOf(object).state;
    return state == kObjectHeld || state == kObjectStashed;
}

// At a site with fish, the rod without bait cast over its water: the line goes out empty and
// the top bar says why nothing will bite; Space reels the line in again.
TEST_F(GameHuntingTest, TheRodCastWithoutBaitAtASiteWithFishSaysNoBaitAndReelsIn)
{
    const WalkPacing pacing;
    const int32_t rod = ObjectNamed("fishrod");
    ASSERT_GE(rod, 0);
    ASSERT_TRUE(HoldAt(game, rod, "R2")) << "at '" << GameSession::PageName() << "'";
    EXPECT_EQ(VariationOf(rod), "NoBait");
    // Taken up where it lies by the water, the player looks over the water before the cast.
    LookAt(kFishingWater);
    WaitForAQuietMessageLine();

    ASSERT_TRUE(UseHeldObjectAtOnce(kFishingWater)) << "R2's view has no water to cast over";
    EXPECT_EQ(VariationOf(rod), "fishnob") << "the line did not go out";
    EXPECT_TRUE(MessageLineReads("no bait"))
        << "the top bar does not say why: " << MessageLinePixels() << " pixels lit";
    EXPECT_EQ(g_GameObjects.HeldObject(), rod);

    UseInTheAir();
    EXPECT_EQ(VariationOf(rod), "NoBait") << "the line was not reeled in";
    EXPECT_EQ(g_GameObjects.HeldObject(), rod);
}

// At S8, where the blowpipe lies, a bird flies on the view by day: the blowpipe raised to the
// mouth and used on it there fires, but without a spine to shoot the top bar says "no dart",
// the blowpipe stays at the mouth and the bird flies on.
TEST_F(GameHuntingTest, TheBlowpipeAtABirdWithoutASpineSaysNoDart)
{
    const WalkPacing pacing;
    const int32_t blowpipe = ObjectNamed("sb_blow");
    ASSERT_GE(blowpipe, 0);
    ASSERT_TRUE(HoldAt(game, blowpipe, "S8")) << "at '" << GameSession::PageName() << "'";
    UseInTheAir();
    EXPECT_EQ(VariationOf(blowpipe), "mouth") << "Space did not raise it";
    WaitForAQuietMessageLine();

    // A bird flies on the view now and then: the player walks to S9 and back until one does.
    const std::vector<std::string> birds = {"s8p_1"};
    std::string button = AFlyingBirdsButton(birds);
    for (int tries = 0; button.empty() && tries < 4; ++tries) {
        ASSERT_TRUE(Reach(game, "S9") && Reach(game, "S8"));
        PassAtWalkingPace(kSettle);
        button = AFlyingBirdsButton(birds);
    }
    ASSERT_FALSE(button.empty()) << "no bird's button comes on at S8";
    ASSERT_TRUE(UseHeldObjectAtOnce(button));
    EXPECT_TRUE(MessageLineReads("no dart"))
        << "the top bar does not say why: " << MessageLinePixels() << " pixels lit";
    EXPECT_EQ(VariationOf(blowpipe), "mouth");
    EXPECT_EQ(g_GameObjects.HeldObject(), blowpipe);
    EXPECT_FALSE(OnTheBarOrInTheHand(ObjectNamed(button.substr(1))));
}

}  // namespace
