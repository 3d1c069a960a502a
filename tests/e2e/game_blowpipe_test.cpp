// The blowpipe as a player hunts with it, through the engine and the game library on the
// publication: a cactus spine taken from the savannah's cactus at S8, the blowpipe raised to the
// mouth and fired where a prey animal's or the creature's animation shows it. Read from the
// player's hand, the objects' places, the top bar and the movies the engine plays. And where an
// animal lies at home until the blowpipe or the rod hands it over, the view shows nothing and
// a click takes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/display/display_manager.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/object_surfaces.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_sample/sample_publication.h"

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

// The held object used where the pointer rests, on nothing.
void UseInTheAir()
{
    PointerAside();
    GameSession::Key(kSpaceKey);
    GameSession::Wait(kKeyPause);
}

// What a shot comes to.
enum class Outcome {
    kInTheHand,        // the animal handed over: in the hand, the blowpipe on the bar
    kTooHeavy,         // "can't carry any more", the animal gone, the blowpipe still in the hand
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
        const double carried = story::BodyValue(game, "m_dWeightCarried");
        double energy = story::BodyValue(game, "m_dEnergy");
        // The test mode's time skip stands for the player's wait.
        for (int hour = 0; hour < 48 && energy >= carried + kPreyWeight; ++hour) {
            GameSession::Command("SKIP01");
            energy = story::BodyValue(game, "m_dEnergy");
        }
        ASSERT_LT(energy, carried + kPreyWeight) << "never tired enough";
        ASSERT_GT(energy, 0.0) << "collapsed before the shot";
    }
    ASSERT_TRUE(Unstash(blowpipe));
    if (shot.outcome == Outcome::kCreatureAttacks) {
        ASSERT_TRUE(TheCreatureShows(game))
            << "the creature never shows at '" << GameSession::PageName() << "'";
    }
    // Raised to the mouth where the player shoots: in the hand on a walk it is held again.
    UseInTheAir();
    ASSERT_EQ(VariationOf(blowpipe), "mouth") << "Space did not raise it";
    ASSERT_TRUE(Enabled(shot.button))
        << shot.button << " is not lit at '" << GameSession::PageName() << "'";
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

// An animal at home on a site's view, beside an object lying on the same view.
struct Home {
    const char* site;
    const char* animal;
    // An object lying on the same view, by which the reading of the frame is shown to see what
    // lies there; none: the frame is not read (R7's lower band does not read as its page holds
    // it, its own objects' pictures included).
    const char* object;
};

const Home kHomes[] = {
    {"R10", "r10p_1", "crowbar"},    // a bat
    {"R7", "r7fish_1", nullptr},     // a fish
    {"fs9term", "term_1", nullptr},  // a termite at S9's mound
    {"fr10Log", "grub_1", nullptr},  // a grub at R10's log
};

using GameAnimalsAtHomeTest = GameStepsTest;

// The object's picture lying in its place as the window's frame is composed, the view turned
// there: of the picture's pixels (its key colour aside) that lie in view beside the pointer's
// square at the view's centre, how many there are and how many the frame shows.
struct PictureAsShown {
    size_t seen = 0;
    size_t shown = 0;
};

PictureAsShown LyingPictureShown(int32_t object)
{
    PictureAsShown result;
    const GameObjectState& s = *g_GameObjects.StateOf(static_cast<uint32_t>(object));
    // The picture the engine draws there: its own, else its place's.
    const bool normal = s.normal != nullptr && s.normalSave != nullptr;
    const plat::Surface* picture = normal ? s.normal.get() : s.home.get();
    const bool keyed = normal ? s.normalTransparent != 0 : s.homeTransparent != 0;
    const int32_t key = keyed ? (normal ? s.normalKey : s.homeKey) : -1;
    const std::string hotspot = ZoneOf(s.dropZone).hotspot;
    if (picture == nullptr || !TurnToPlaceOf(hotspot)) return result;
    GameSession::Wait(kControlSettle);
    TCPage& page = g_pMainWnd->GetPage();
    const int32_t found = page.FindHotspot(hotspot);
    if (GetBackBuffer() == nullptr || found < 0) return result;
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(found)];
    const DropZonePlacement place = PlaceInDropZone({h.left, h.top, h.right + 1, h.bottom + 1},
                                                    picture->Width(), picture->Height());
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const plat::Point centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    const int32_t half = sample::kCursorSide / 2;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            if (std::abs(x - centre.x) <= half && std::abs(y - centre.y) <= half) continue;
            plat::Point p{x - area.left, y - area.top};
            if (!page.ScreenToPage(p)) continue;
            const int32_t px = p.x - place.at.x + place.source.left;
            const int32_t py = p.y - place.at.y + place.source.top;
            if (px < place.source.left || px >= place.source.right || py < place.source.top ||
                py >= place.source.bottom)
                continue;
            const uint8_t index = picture->PixelAt(px, py);
            if (static_cast<int32_t>(index) == key) continue;
            ++result.seen;
            if (GetBackBuffer()->PixelAt(x, y) == index) ++result.shown;
        }
    }
    return result;
}

TEST_F(GameAnimalsAtHomeTest, ShowNothingWhereTheyLieAndAClickThereTakesNothing)
{
    const WalkPacing pacing;
    for (const Home& home : kHomes) {
        SCOPED_TRACE(home.animal);
        const int32_t animal = ObjectNamed(home.animal);
        ASSERT_GE(animal, 0);
        ASSERT_TRUE(Reach(game, home.site)) << "at '" << GameSession::PageName() << "'";
        PassAtWalkingPace(kSettle);
        // Lying at home: as any object, or, for what a player gets onto the bar (a fish), as
        // fruit that grows back there.
        const uint32_t atHome = StateOf(animal);
        ASSERT_TRUE(atHome == kObjectInDropZone || atHome == kObjectInFruitDropZone) << atHome;
        const std::string place =
            ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(animal))->dropZone).hotspot;
        if (home.object) {
            // An object lying on the view shows its picture: the reading sees what lies there.
            const PictureAsShown lying = LyingPictureShown(ObjectNamed(home.object));
            ASSERT_GT(lying.seen, 0u) << home.object << " is not in view";
            EXPECT_GT(lying.shown, lying.seen / 2) << home.object << "'s picture does not show";
        }
        EXPECT_EQ(LyingPictureShown(animal).shown, 0u) << "the animal's picture shows there";

        // The player clicks where it lies: the hand stays empty and the animal where it was.
        ClickHotspot(place);
        GameSession::Wait(kControlSettle);
        EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "a click took something";
        EXPECT_EQ(StateOf(animal), atHome);
    }
}

}  // namespace
