// The blowpipe as a player hunts with it, through the engine and the game library on the
// publication: a cactus spine taken from the savannah's cactus at S8, the blowpipe raised to the
// mouth and fired where a prey animal's or the creature's animation shows it. Read from the
// player's hand, the objects' places, the top bar and the movies the engine plays.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/objects/game_objects.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"

namespace {

constexpr uint32_t kSpaceKey = 0x20;
// The pause after a key, as a player's: the next key would otherwise begin a typed word.
constexpr uint32_t kKeyPause = 2500;
constexpr const char* kBlowpipe = "sb_blow";
// A spine of the cactus at S8, lying on the plant's own page.
constexpr const char* kSpine = "s8he1_1";
// An extinguisher lying at S1, on the way to S8: a load a tired player feels.
constexpr const char* kLoad = "fireCO23";
// A prey animal's weight, as the world gives it.
constexpr double kPreyWeight = 2.0;
// The creature shows now and then on R4's view: the player walks to R2 and back until it does.
constexpr int kCreatureTries = 12;
// The creature's attack follows a shot at it within this much.
constexpr uint32_t kAttackMost = 10000;
constexpr uint32_t kLook = 100;

uint32_t StateOf(int32_t object)
{
    return g_GameObjects.StateOf(static_cast<uint32_t>(object))->state;
}

std::string VariationOf(int32_t object)
{
    return g_GameObjects.StateOf(static_cast<uint32_t>(object))->variation;
}

double Body(GameSession& game, const char* member)
{
    GameSession::Wait(kKeyPause);
    GameSession::Command("DUMPSELF");
    return DumpedNumber(game.Log(), member);
}

// The held object used where the pointer rests, on nothing.
void UseInTheAir()
{
    PointerAside();
    GameSession::Key(kSpaceKey);
    GameSession::Wait(kKeyPause);
}

// What a shot comes to.
enum class Outcome {
    kInTheHand,     // the animal handed over: in the hand, the blowpipe on the bar
    kTooHeavy,      // "can't carry any more", the animal gone, the blowpipe still in the hand
    kCreatureAttacks,  // the creature's attack plays over the view
};

struct Shot {
    const char* name;  // the case's
    const char* what;
    // A load the player gathers on the way and carries, waiting an hour at a time until it and
    // the animal weigh more than the energy left; none when empty.
    const char* load;
    // A site the player visits on the way, none when empty; where the player shoots, and the
    // button lit over what is shot there.
    const char* visited;
    const char* site;
    const char* button;
    // There the player waits the night out (the test mode's time skip standing for the wait)
    // for the creature, which stalks by day; none when empty.
    const char* night;
    Outcome outcome;
};

const Shot kShots[] = {
    {"ABird", "a bird brought to the hand", "", "", "S8", "Ys8p_1", "", Outcome::kInTheHand},
    {"ABirdTooHeavy", "a bird too heavy for a tired player", kLoad, "", "S8", "Ys8p_1", "",
     Outcome::kTooHeavy},
    // The creature stalks the rainforest once the player has seen R9; the trip to the spines
    // brings the player back at nightfall.
    {"TheCreature", "the creature, which attacks", "", "R9", "R4", "SYNTH_GRR", "SKIP14",
     Outcome::kCreatureAttacks},
};

class GameBlowpipeTest : public GameStepsTest, public testing::WithParamInterface<Shot> {};

// The object taken up where it lies and put on the bar.
void Gather(GameSession& game, const char* name)
{
    SCOPED_TRACE(name);
    const int32_t object = ObjectNamed(name);
    ASSERT_GE(object, 0);
    ASSERT_TRUE(TakeUp(game, object)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(Stash(object));
    // Out of a plant's page again, to the view it was opened from.
    if (GameSession::PageName()[0] == 'A') ZoomOut();
}

// At R4 the creature shows now and then: walked to R2 and back until its button lights.
bool TheCreatureShows(GameSession& game)
{
    for (int tries = 0; tries < kCreatureTries; ++tries) {
        PassAtWalkingPace(kSettle);
        if (Enabled("SYNTH_GRR")) return true;
        if (!Reach(game, "R2") || !Reach(game, "R4")) return false;
    }
    return Enabled("SYNTH_GRR");
}

TEST_P(GameBlowpipeTest, ASpineFiredWhereTheButtonLights)
{
    const Shot& shot = GetParam();
    SCOPED_TRACE(shot.what);
    const WalkPacing pacing;
    const int32_t blowpipe = ObjectNamed(kBlowpipe);
    const int32_t spine = ObjectNamed(kSpine);
    ASSERT_NO_FATAL_FAILURE(Gather(game, kBlowpipe));
    if (shot.load[0]) {
        ASSERT_NO_FATAL_FAILURE(Gather(game, shot.load));
    }
    ASSERT_NO_FATAL_FAILURE(Gather(game, kSpine));
    if (shot.visited[0]) {
        ASSERT_TRUE(Reach(game, shot.visited)) << "at '" << GameSession::PageName() << "'";
    }
    ASSERT_TRUE(Reach(game, shot.site)) << "at '" << GameSession::PageName() << "'";

    if (shot.night[0]) {
        game.OpenTestMode();
        GameSession::Command(shot.night);
    }
    if (shot.load[0]) {
        game.OpenTestMode();
        const double carried = Body(game, "m_dWeightCarried");
        double energy = Body(game, "m_dEnergy");
        // The test mode's time skip stands for the player's wait.
        for (int hour = 0; hour < 48 && energy >= carried + kPreyWeight; ++hour) {
            GameSession::Command("SKIP01");
            energy = Body(game, "m_dEnergy");
        }
        ASSERT_LT(energy, carried + kPreyWeight) << "never tired enough";
        ASSERT_GT(energy, 0.0) << "collapsed before the shot";
    }
    ASSERT_TRUE(Unstash(blowpipe));
    if (shot.outcome == Outcome::kCreatureAttacks) {
        ASSERT_TRUE(TheCreatureShows(game)) << "the creature never shows at '"
                                        << GameSession::PageName() << "'";
    }
    // Raised to the mouth where the player shoots: in the hand on a walk it is held again.
    UseInTheAir();
    ASSERT_EQ(VariationOf(blowpipe), "mouth") << "Space did not raise it";
    ASSERT_TRUE(Enabled(shot.button)) << shot.button << " is not lit at '"
                                      << GameSession::PageName() << "'";
    const int32_t prey = ObjectNamed(std::string(shot.button).substr(1));
    ASSERT_TRUE(UseHeldObjectAtOnce(shot.button));

    EXPECT_EQ(StateOf(spine), kObjectRemoved) << "the dart was not used up";
    switch (shot.outcome) {
        case Outcome::kInTheHand:
            EXPECT_EQ(g_GameObjects.HeldObject(), prey) << "the bird is not in the hand";
            EXPECT_EQ(StateOf(blowpipe), kObjectStashed);
            break;
        case Outcome::kTooHeavy:
            EXPECT_TRUE(MessageLineReads("can't carry any more"))
                << "the top bar does not say why: " << MessageLinePixels() << " pixels lit";
            EXPECT_EQ(g_GameObjects.HeldObject(), blowpipe);
            EXPECT_EQ(StateOf(prey), kObjectRemoved) << "the bird was not destroyed";
            break;
        case Outcome::kCreatureAttacks: {
            uint32_t waited = 0;
            for (; waited < kAttackMost && MoviesPlayingFrom("attack") == 0; waited += kLook)
                PassAtWalkingPace(kLook);
            EXPECT_GT(MoviesPlayingFrom("attack"), 0u) << "the creature does not attack";
            break;
        }
    }
}

std::string ShotName(const testing::TestParamInfo<Shot>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Shots, GameBlowpipeTest, testing::ValuesIn(kShots), ShotName);

}  // namespace
