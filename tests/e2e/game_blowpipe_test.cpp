// The blowpipe as a player hunts with it, through the engine and the game library on the
// publication: a cactus spine taken from the savannah's cactus at S8, the blowpipe raised to the
// mouth and fired where a prey animal's or the creature's animation shows it. Read from the
// player's hand, the objects' places, the top bar and the movies the engine plays. And where an
// animal lies at home until the blowpipe or the rod hands it over, the view shows nothing and
// a click takes nothing. A prey animal that shows once as it comes (a lizard, a crab) shows long
// enough to be shot, and once gone a shot where it was takes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display_manager.h"
#include "engine/media/sprite_animations.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/object_surfaces.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_sample/canvas.h"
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
// It is one of four effects an arrival may start, so some walks in a row pass without it.
constexpr int kCreatureTries = 30;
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

namespace {

// A prey animal that shows once and goes: where, which, how long the player watches there
// for one, and the site next to it the player walks to and back when none shows.
struct ShownOnce {
    const char* name;  // the case's
    const char* site;
    std::vector<std::string> prey;
    uint32_t watch;
    const char* away;
};

const ShownOnce kShownOnce[] = {
    // S1's lizard shows, or not, as the player arrives.
    {"ALizardAtS1", "S1", {"s1p_1"}, 3000, "S6"},
    // O2's crabs show now and then while the player stays.
    {"ACrabAtO2", "O2", {"o2p_2", "o2p_3"}, 20000, "O1"},
};

class GameShownOnceTest : public GameStepsTest, public testing::WithParamInterface<ShownOnce> {};

// How long a player looks at a prey animal before reaching for the blowpipe, and how much of
// its picture the window must show all that while.
constexpr uint32_t kSeen = 1500;
constexpr double kShown = 0.5;
// How often the player goes away and back to watch again; how long a show lasts at most.
constexpr int kVisits = 12;
constexpr uint32_t kShowMost = 30000;

// Watched where the player stands (walking away and back when none shows for a while) until
// one of the animals shows, its button lit: that button; empty when none ever does.
std::string WatchForPrey(GameSession& game, const ShownOnce& where)
{
    for (int visit = 0; visit < kVisits; ++visit) {
        for (uint32_t waited = 0; waited < where.watch; waited += kLook) {
            for (const std::string& prey : where.prey) {
                if (Enabled("Y" + prey)) return "Y" + prey;
            }
            PassAtWalkingPace(kLook);
        }
        if (!Reach(game, where.away) || !Reach(game, where.site)) return "";
    }
    return "";
}

// A prey animal's picture where its animation draws it on the page: its frame's place and its
// first frame, the disc that every later frame draws over.
struct PreyPicture {
    plat::Point at{};
    sample::Canvas first{1, 1};
};

// The picture of the animation the engine plays under the button; none when none plays there.
std::optional<PreyPicture> PictureUnder(const std::string& button)
{
    TCPage& page = g_pMainWnd->GetPage();
    const int32_t found = page.FindHotspot(button);
    if (found < 0) return std::nullopt;
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(found)];
    for (uint32_t slot = 0; slot < kSpriteAnimationSlots; ++slot) {
        const TCSpriteAnimation* anim = g_aSpriteAnimations.Get(slot);
        if (anim == nullptr || !anim->IsOnPage() || !anim->IsPlaying()) continue;
        const plat::Rect& r = anim->FrameRect();
        if (r.left != h.left || r.top < h.top || r.top > h.bottom) continue;
        const TanImage& tan = anim->File();
        const uint8_t* frame = tan.Frame(1);
        if (frame == nullptr) return std::nullopt;
        const int32_t width = static_cast<int32_t>(tan.Width());
        const int32_t height = std::abs(tan.Height());
        const uint64_t stride = TanStride(tan.Width());
        PreyPicture picture{{r.left, r.top}, sample::Canvas(width, height, sample::kKeyCyan)};
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // Bottom row first, as the blits take it.
                const int32_t top = height - 1 - y;
                picture.first.Fill(
                    {x, top, x + 1, top + 1},
                    frame[static_cast<uint64_t>(y) * stride + static_cast<uint64_t>(x)]);
            }
        }
        return picture;
    }
    return std::nullopt;
}

// The view turned until the prey's place lies a little to the left of the view's centre, where
// the pointer rests and would cover it, as a player looks at it.
void LookBeside(const PreyPicture& picture)
{
    constexpr int32_t kBeside = 80;
    TCPage& page = g_pMainWnd->GetPage();
    uint32_t width = 0, height = 0;
    if (!page.GetSize(&width, &height)) return;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const int32_t x =
        picture.at.x + picture.first.Width() / 2 - (area.right - area.left) / 2 + kBeside;
    const int32_t y =
        std::max(0, picture.at.y + picture.first.Height() / 2 - (area.bottom - area.top) / 2);
    const int32_t wide = static_cast<int32_t>(width);
    g_pMainWnd->SetScrollPosition((x % wide + wide) % wide, y);
    PassAtWalkingPace(kControlSettle);
}

// The blowpipe fired where the picture lay, as a player aims at what was there: the pointer,
// freed with Ctrl, brought over the middle of its place in the window and Space pressed; false
// when its place is not in view.
bool ShootWhereItLay(const PreyPicture& picture)
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const TCPage& page = g_pMainWnd->GetPage();
    const plat::Point middle{picture.at.x + picture.first.Width() / 2,
                             picture.at.y + picture.first.Height() / 2};
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            plat::Point p{x - area.left, y - area.top};
            if (!page.ScreenToPage(p) || std::abs(p.x - middle.x) > 1 ||
                std::abs(p.y - middle.y) > 1)
                continue;
            KeyState(plat::VK_CONTROL, true);
            GameSession::MoveTo({x, y});
            GameSession::Key(kSpaceKey);
            KeyState(plat::VK_CONTROL, false);
            GameSession::Wait(kControlSettle);
            return true;
        }
    }
    return false;
}

// The share of the prey's picture the window shows at its place, read every look for `ms`:
// the least of them.
double LeastShownFor(const PreyPicture& picture, uint32_t ms)
{
    double least = ShareOfPictureOnPage(picture.first, picture.at);
    for (uint32_t waited = 0; waited < ms; waited += kLook) {
        PassAtWalkingPace(kLook);
        least = std::min(least, ShareOfPictureOnPage(picture.first, picture.at));
    }
    return least;
}

TEST_P(GameShownOnceTest, ShowsLongEnoughToShootAndOnceGoneAShotThereTakesNothing)
{
    const ShownOnce& where = GetParam();
    const WalkPacing pacing;
    const int32_t blowpipe = ObjectNamed(kBlowpipe);
    // A spine for the shot where an animal has gone, one for the animal.
    const char* spines[] = {"s8he1_1", "s8he1_2"};
    ASSERT_NO_FATAL_FAILURE(Gather(game, kBlowpipe));
    for (const char* spine : spines) ASSERT_NO_FATAL_FAILURE(Gather(game, spine));
    ASSERT_TRUE(Reach(game, where.site)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(Unstash(blowpipe));

    // An animal shows: the player sees it go, raises the blowpipe and shoots where it was.
    std::string button = WatchForPrey(game, where);
    ASSERT_FALSE(button.empty()) << "no animal shows at " << where.site;
    std::optional<PreyPicture> gone = PictureUnder(button);
    ASSERT_TRUE(gone) << "nothing plays under " << button;
    for (uint32_t waited = 0; waited < kShowMost && PictureUnder(button); waited += kLook)
        PassAtWalkingPace(kLook);
    const int32_t goneAnimal = ObjectNamed(button.substr(1));
    const uint32_t atHome = StateOf(goneAnimal);
    UseInTheAir();
    ASSERT_EQ(VariationOf(blowpipe), "mouth") << "Space did not raise it";
    LookBeside(*gone);
    EXPECT_LT(ShareOfPictureOnPage(gone->first, gone->at), kShown)
        << button << "'s animal still shows";
    ASSERT_TRUE(ShootWhereItLay(*gone)) << "where " << button << "'s animal was is not in view";
    EXPECT_FALSE(Enabled(button)) << button << " is lit with nothing there";
    EXPECT_EQ(g_GameObjects.HeldObject(), blowpipe) << "a shot at nothing took something";
    EXPECT_EQ(StateOf(goneAnimal), atHome);

    // An animal shows again: seen a while, then shot, the blowpipe raised again if a walk
    // lowered it.
    button = WatchForPrey(game, where);
    ASSERT_FALSE(button.empty()) << "no animal shows at " << where.site << " again";
    const std::optional<PreyPicture> shown = PictureUnder(button);
    ASSERT_TRUE(shown) << "nothing plays under " << button;
    LookBeside(*shown);
    EXPECT_GE(LeastShownFor(*shown, kSeen), kShown)
        << button << "'s animal does not show for " << kSeen << " ms";
    if (VariationOf(blowpipe) != "mouth") UseInTheAir();
    ASSERT_EQ(VariationOf(blowpipe), "mouth") << "Space did not raise it";
    ASSERT_TRUE(Enabled(button)) << button << " went out before the shot";
    const int32_t prey = ObjectNamed(button.substr(1));
    ASSERT_TRUE(UseHeldObjectAtOnce(button));
    EXPECT_EQ(g_GameObjects.HeldObject(), prey) << "the animal is not in the hand";
    EXPECT_EQ(StateOf(blowpipe), kObjectStashed);
}

// A prey animal that stays while the player does, where the README sends the player: on arrival
// its button is lit and the window shows it, drawn as an animal (wider than tall, wings spread),
// not as the round pulsing disc of a lamp; shot where it shows, it comes to the hand.
struct Stays {
    const char* name;  // the case's
    const char* site;
    // The site's state picture the view shows meanwhile, which the README names.
    const char* state;
    std::vector<std::string> prey;
};

const Stays kStays[] = {
    // A bird at S8 every arrival while the savannah there is alive and dry (its view "unhealthy"),
    // as a new game has it.
    {"ABirdAtS8", "S8", "unhealthy", {"s8p_1"}},
    // By day, while the rainforest is healthy: three bats at R10 and two at R6, every arrival.
    {"BatsAtR10", "R10", "healthy", {"r10p_1", "r10p_2", "r10p_3"}},
    {"BatsAtR6", "R6", "healthy", {"r6p_2", "r6p_3"}},
};

class GamePreyStaysTest : public GameStepsTest, public testing::WithParamInterface<Stays> {};

// The drawn pixels of a picture (its key colour aside): how far across and how far down.
std::pair<int32_t, int32_t> DrawnExtent(const sample::Canvas& picture)
{
    int32_t left = picture.Width(), right = -1, top = picture.Height(), bottom = -1;
    for (int32_t y = 0; y < picture.Height(); ++y) {
        for (int32_t x = 0; x < picture.Width(); ++x) {
            if (picture.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(picture.Width()) +
                                 static_cast<size_t>(x)] == sample::kKeyCyan)
                continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    return {right - left + 1, bottom - top + 1};
}

TEST_P(GamePreyStaysTest, SeenOnArrivalAsAnAnimalAndShotWhereItShows)
{
    const Stays& where = GetParam();
    const WalkPacing pacing;
    const int32_t blowpipe = ObjectNamed(kBlowpipe);
    ASSERT_NO_FATAL_FAILURE(Gather(game, kBlowpipe));
    ASSERT_NO_FATAL_FAILURE(Gather(game, kSpine));
    ASSERT_TRUE(Reach(game, where.site)) << "at '" << GameSession::PageName() << "'";
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(PictureShown(where.state)) << where.site << "'s view does not show " << where.state;
    std::optional<PreyPicture> first;
    std::string firstButton;
    for (const std::string& prey : where.prey) {
        const std::string button = "Y" + prey;
        SCOPED_TRACE(button);
        ASSERT_TRUE(Enabled(button)) << "no " << prey << " on arriving at " << where.site;
        const std::optional<PreyPicture> shown = PictureUnder(button);
        ASSERT_TRUE(shown) << "nothing plays under " << button;
        const auto [across, down] = DrawnExtent(shown->first);
        EXPECT_GT(across, down) << prey << " is drawn as a round disc";
        LookBeside(*shown);
        EXPECT_GE(ShareOfPictureOnPage(shown->first, shown->at), kShown)
            << prey << " does not show in the window";
        if (!first) first = shown, firstButton = button;
    }
    ASSERT_TRUE(Unstash(blowpipe));
    UseInTheAir();
    ASSERT_EQ(VariationOf(blowpipe), "mouth") << "Space did not raise it";
    LookBeside(*first);
    ASSERT_TRUE(ShootWhereItLay(*first)) << firstButton << "'s animal is not in view";
    // Animals flying together may share a place: one of them comes to the hand.
    const int32_t held = g_GameObjects.HeldObject();
    EXPECT_TRUE(std::any_of(where.prey.begin(), where.prey.end(),
                            [held](const std::string& p) { return ObjectNamed(p) == held; }))
        << "the animal shot where " << firstButton << "'s showed is not in the hand";
}

std::string StaysName(const testing::TestParamInfo<Stays>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Prey, GamePreyStaysTest, testing::ValuesIn(kStays), StaysName);

std::string ShownOnceName(const testing::TestParamInfo<ShownOnce>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Prey, GameShownOnceTest, testing::ValuesIn(kShownOnce), ShownOnceName);

}  // namespace
