// What the README promises a new player who plays without sound of the top bar's and the status
// panel's words, read from the presented window after a player's own moves: a plant's page
// naming the plant, the cylinder's refusals and the load "exceeded", a tired walk and a full
// drink refused, help hints, the objects bar naming its object, the cooker's raw and cooked
// food, the rock too heavy without a dose, the body's needs grey then red, smoke on the panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "platform/base/ascii.h"
#include "platform/gfx/headless_host.h"
#include "tests/e2e/game_readme_reads.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"

namespace {

using namespace readme;
using GameReadmeWordsTest = GameStepsTest;

// A plant's page, opened from its view as the game begins: the top bar names the plant, and
// the page's plates read the plant's state, its site's, and the plant itself; its fruit shows.
TEST_F(GameReadmeWordsTest, APlantsPageNamesItAndReadsItsState)
{
    const WalkPacing pacing;
    ASSERT_TRUE(WalkAlong("L_R4R1") && WaitForPage("R1")) << GameSession::PageName();
    ASSERT_TRUE(WalkAlong("L_R1R3") && WaitForPage("R3")) << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    WaitForAQuietMessageLine();
    ASSERT_TRUE(HitSteadily("AR3AV") && GameSession::Click("AR3AV"));
    ASSERT_TRUE(WaitForPage("AR3AV"));
    EXPECT_TRUE(ComesToRead("avocado")) << "the top bar does not name the plant";
    // The plant's own picture comes with the page's first update.
    PassAtWalkingPace(kSettle);
    for (const char* words : {"Plant healthy", "Plant healthy, site healthy", "Avocado healthy"})
        EXPECT_TRUE(SomePlateReads(words)) << "no plate reads \"" << words << "\"";
    EXPECT_TRUE(PictureShown("fruit1")) << "the avocado shows no fruit";
}

// Where the status panel writes "exceeded", beside the energy.
constexpr plat::Point kExceededAt{143, 134};

// The status panel held open with its key, read, and let go.
bool StatusPanelReadsExceeded()
{
    KeyState(kKeyTab, true);
    GameSession::Wait(kLook);
    const bool read = PanelWordsRead("exceeded", kExceededAt);
    KeyState(kKeyTab, false);
    GameSession::Wait(kLook);
    return read;
}

// The oxygen cylinder's weight, and the energy a walk along L_R4R1 costs and one more: a player
// with less is refused the walk.
constexpr double kCylinderWeight = 30.0;
constexpr double kTooTiredForR1 = 3.69;
// An hour awake costs up to this much energy.
constexpr double kMostLostInAnHour = 17.0;

// The oxygen cylinder where it lies at BR: rested, the player takes it, and S does not put it
// on the objects bar ("too bulky to stash"). Awake hour after hour with it in hand, the status
// panel reads "exceeded" beside the energy once the energy is under its weight, and not before;
// put down, it is refused in words, too weak.
TEST_F(GameReadmeWordsTest, TheCylinderIsHeavyAndBulky)
{
    const WalkPacing pacing;
    game.OpenTestMode();
    const int32_t cylinder = ObjectNamed("oxy_cyl");
    ASSERT_GE(cylinder, 0);
    auto zone = [cylinder] {
        return ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(cylinder))->dropZone);
    };
    const std::string page = zone().page;
    ASSERT_TRUE(plat::EqualsNoCase(page.substr(0, 2).c_str(), "BR"))
        << "the cylinder lies at " << page;
    ASSERT_TRUE(Reach(game, page)) << GameSession::PageName();
    ASSERT_EQ(g_GameObjects.HeldObject(), -1);

    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot(zone().hotspot));
    PassAtWalkingPace(kControlSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), cylinder) << "not taken rested";
    EXPECT_FALSE(StatusPanelReadsExceeded()) << "\"exceeded\" with the energy above the load";

    WaitForAQuietMessageLine();
    GameSession::MoveTo(kPointerLow);
    GameSession::Key('S');
    EXPECT_TRUE(ComesToRead("too bulky to stash")) << "S says nothing of the cylinder";
    GameSession::Wait(kAfterALetter);
    EXPECT_EQ(g_GameObjects.HeldObject(), cylinder) << "the cylinder left the hand";

    // The hours are skipped with the cylinder in hand: the body's dump would type a D, which
    // drops it, so the panel is looked at after each hour instead.
    bool exceeded = false;
    for (int hour = 0; hour < 48 && !(exceeded = StatusPanelReadsExceeded()); ++hour)
        GameSession::Command("SKIP01");
    EXPECT_TRUE(exceeded) << "no \"exceeded\" after two days awake with the cylinder";
    ASSERT_EQ(g_GameObjects.HeldObject(), cylinder) << "the cylinder left the hand while waiting";

    GameSession::Key(story::kKeyDrop);
    GameSession::Wait(kAfterALetter);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "D did not put the cylinder down";
    const double energy = story::BodyValue(game, "m_dEnergy");
    EXPECT_LT(energy, kCylinderWeight) << "\"exceeded\" with the energy above the load";
    EXPECT_GE(energy, kCylinderWeight - kMostLostInAnHour) << "\"exceeded\" came late";

    ASSERT_TRUE(Shows(zone().page)) << "put down away from " << GameSession::PageName();
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot(zone().hotspot));
    EXPECT_TRUE(ComesToRead("too weak to pick it up")) << "a refusal not in words";
    EXPECT_NE(g_GameObjects.HeldObject(), cylinder) << "taken with energy " << energy;
}

// A player awake until too tired for the walk to R1 is refused it in words, and stays.
TEST_F(GameReadmeWordsTest, ATiredWalkIsRefusedInWords)
{
    const WalkPacing pacing;
    game.OpenTestMode();
    const double energy = story::StayAwakeUntilEnergyUnder(game, kTooTiredForR1);
    ASSERT_LT(energy, kTooTiredForR1) << "never tired enough";
    ASSERT_GT(energy, 0.0) << "collapsed before the walk";
    WaitForAQuietMessageLine();
    ASSERT_TRUE(WalkAlong("L_R4R1"));
    EXPECT_TRUE(ComesToRead("too tired to move")) << "the refusal is not in words";
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Shows("R4")) << "walked on to " << GameSession::PageName();
}

// At BR's tank panel, with the water a game starts with (40), Drink clicked until the top bar
// says the player has drunk enough: three drinks of 20 go down first, and the fourth is refused.
TEST_F(GameReadmeWordsTest, DrinkingUntilTheTopBarSaysEnough)
{
    // The game's words end in a space, which the centred line takes room for.
    const char* const kEnough = "can't drink any more ";
    const WalkPacing pacing;
    game.OpenTestMode();
    ASSERT_TRUE(ZoomInto(game, "BR", "fbrtanks")) << GameSession::PageName();
    // The way there rests the body by the hidden test mode: its water back where a game
    // starts it.
    SetBody("HYDRATION", 40);
    constexpr int kDrinksToFull = 3;
    for (int drink = 0; drink <= kDrinksToFull; ++drink) {
        SCOPED_TRACE("drink " + std::to_string(drink + 1));
        WaitForAQuietMessageLine();
        ASSERT_TRUE(ClickHotspot("bDrink"));
        GameSession::MoveTo(kPointerLow);
        EXPECT_EQ(ComesToRead(kEnough), drink == kDrinksToFull);
    }
}

// Help on as a game begins: the pointer resting on an object lying on the view, on a fruit
// within reach on a plant's page, and on water shows on the top bar what a click does there,
// until the pointer leaves it.
TEST_F(GameReadmeWordsTest, HelpSaysWhatAClickDoesOnObjectsFruitAndWater)
{
    struct Hint {
        const char* site;
        const char* page;     // a close view opened from the site, or null
        const char* hotspot;  // null: a place where an object lies
        const char* words;
    };
    const Hint hints[] = {
        {"R4", nullptr, nullptr, "left click to pick this object up"},
        {"R1", nullptr, "yWorms", "left click to drink water"},
        {"R3", "AR3AV", "Rr3av_4", "fruit - left click to pick"},
    };
    // A hint comes half a second after the pointer rests.
    constexpr uint32_t kHintWait = 1000;
    constexpr plat::Point kOnTheTopBar{320, 20};
    const WalkPacing pacing;
    for (const Hint& hint : hints) {
        SCOPED_TRACE(hint.words);
        if (hint.page) {
            ASSERT_TRUE(ZoomInto(game, hint.site, hint.page)) << GameSession::PageName();
        } else {
            ASSERT_TRUE(Reach(game, hint.site)) << GameSession::PageName();
        }
        PassAtWalkingPace(kSettle);
        const std::string hotspot = hint.hotspot ? hint.hotspot : AnObjectsPlaceHere();
        ASSERT_FALSE(hotspot.empty()) << "nothing lies at " << hint.site;
        WaitForAQuietMessageLine();
        ASSERT_TRUE(HitSteadily(hotspot)) << hotspot;
        EXPECT_TRUE(ComesToRead(hint.words, kHintWait)) << "no hint on " << hotspot;
        GameSession::MoveTo(kOnTheTopBar);
        PassAtWalkingPace(kLook);
        EXPECT_FALSE(MessageLineReads(hint.words)) << "the hint stays as the pointer leaves";
    }
}

// The presented pixels of the objects bar.
std::vector<uint32_t> BarAsShown()
{
    const plat::HeadlessHost* host = Host();
    plat::Rect bar{};
    g_ObjectsStatusBar.GetRect(&bar);
    std::vector<uint32_t> pixels;
    for (int32_t y = bar.top; host != nullptr && y < bar.bottom; ++y)
        for (int32_t x = bar.left; x < bar.right; ++x)
            pixels.push_back(host->PixelAt(x, y) & 0xFFFFFF);
    return pixels;
}

// With Shift held, the mouse slid along the bar in one move and left to rest for the bar to
// settle.
void SlideAndRest(int32_t dx)
{
    constexpr uint32_t kSettleOnAnIcon = 800;
    plat::Point centre{};
    g_ObjectsStatusBar.GetCursorPos(&centre);
    GameSession::MoveTo({centre.x + dx, centre.y});
    GameSession::Wait(kSettleOnAnIcon);
}

// The objects bar with two objects on it, Shift held: the bar rests on one and the top bar
// names it; a slide of less than half an icon settles back on it as it was; a slide past half
// an icon settles on the other, named, and a slide back on the first again, as it was.
TEST_F(GameReadmeWordsTest, TheObjectsBarSettlesOnTheNearestIconAndNamesIt)
{
    // The objects lying at the first site, by the library's names, and the words the top bar
    // names them with.
    const std::pair<const char*, const char*> objects[] = {{"beef10", "corned beef"},
                                                           {"statue", "statue"}};
    constexpr int32_t kLessThanHalf = 24, kMoreThanHalf = 50;
    const WalkPacing pacing;
    std::map<int32_t, std::string> names;
    for (const auto& [object, words] : objects) {
        const int32_t n = ObjectNamed(object);
        ASSERT_GE(n, 0) << object;
        const Zone zone = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(n))->dropZone);
        ASSERT_TRUE(Shows(zone.page)) << object << " lies at " << zone.page;
        ASSERT_TRUE(ClickHotspot(zone.hotspot));
        PassAtWalkingPace(kSettle);
        // A food goes straight onto the bar; anything else into the hand first.
        if (g_GameObjects.HeldObject() == n) {
            ASSERT_TRUE(Stash(n));
        }
        ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(n))->state, kObjectStashed);
        names[n] = words;
    }
    WaitForAQuietMessageLine();
    KeyState(plat::VK_SHIFT, true);
    SlideAndRest(0);
    const int32_t first = g_ObjectsStatusBar.GetObjectUnderCursor();
    ASSERT_EQ(names.count(first), 1u);
    EXPECT_TRUE(MessageLineReads(names[first])) << "the bar's object is not named";
    const std::vector<uint32_t> onTheFirst = BarAsShown();

    for (const int32_t dx : {kLessThanHalf, -kLessThanHalf}) {
        SlideAndRest(dx);
        EXPECT_EQ(g_ObjectsStatusBar.GetObjectUnderCursor(), first) << "a slide of " << dx;
        EXPECT_EQ(ShareChanged(onTheFirst, BarAsShown()), 0.0)
            << "a slide of " << dx << " did not settle back";
    }

    // The other object lies one way along the bar: a slide past half an icon that way.
    SlideAndRest(kMoreThanHalf);
    int32_t way = 1;
    if (g_ObjectsStatusBar.GetObjectUnderCursor() == first) {
        SlideAndRest(-kMoreThanHalf);
        way = -1;
    }
    const int32_t second = g_ObjectsStatusBar.GetObjectUnderCursor();
    ASSERT_NE(second, first) << "no slide came to the other object";
    EXPECT_TRUE(MessageLineReads(names[second])) << "the other object is not named";
    EXPECT_GT(ShareChanged(onTheFirst, BarAsShown()), 0.0) << "the bar shows as it did";
    SlideAndRest(-way * kMoreThanHalf);
    EXPECT_EQ(g_ObjectsStatusBar.GetObjectUnderCursor(), first);
    EXPECT_TRUE(MessageLineReads(names[first])) << "the first object is not named again";
    EXPECT_EQ(ShareChanged(onTheFirst, BarAsShown()), 0.0) << "back on the first, not as it was";
    KeyState(plat::VK_SHIFT, false);
}

// The bird lying on PH1's view picked up: the top bar says it is raw. Carried to the house's
// cooker, put in with D on its Food place, cooked and taken out once the bubbling stops: the
// top bar says it is cooked.
TEST_F(GameReadmeWordsTest, TheCookerTurnsRawFoodCooked)
{
    // The bird by the library's name, and where it lies.
    const int32_t bird = ObjectNamed("s4p_1");
    ASSERT_GE(bird, 0);
    const Zone zone = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(bird))->dropZone);
    const WalkPacing pacing;
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, zone.page)) << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot(zone.hotspot));
    GameSession::MoveTo(kPointerLow);
    EXPECT_TRUE(ComesToRead("bird (raw)")) << "the bird is not said to be raw";

    ASSERT_TRUE(Reach(game, "fph16Therm")) << GameSession::PageName();
    if (g_GameObjects.HeldObject() != bird) {
        ASSERT_TRUE(Unstash(bird));
    }
    plat::Point food{};
    ASSERT_TRUE(GameSession::BringIntoView("dropzone", &food));
    GameSession::MoveTo(food);
    GameSession::Key('D');
    GameSession::Wait(kAfterALetter);
    ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(bird))->state, kObjectInDropZone)
        << "D did not put the bird in";
    ASSERT_TRUE(ClickHotspot("bStart"));
    ASSERT_TRUE(PassUntil(&Enabled, "bPickUp")) << "the bubbling never stops";
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot("bPickUp"));
    GameSession::MoveTo(kPointerLow);
    EXPECT_TRUE(ComesToRead("bird (cooked)")) << "the bird is not said to be cooked";
}

// At CE10 without a dose of adrenaline: "Lift the rock" says the player is not strong enough,
// and the rock stays where it is.
TEST_F(GameReadmeWordsTest, TheRockWithoutADoseIsTooHeavyInWords)
{
    const WalkPacing pacing;
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "fce10ded")) << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot("b_Rock"));
    GameSession::MoveTo(kPointerLow);
    EXPECT_TRUE(ComesToRead("not strong enough to lift this")) << "the refusal is not in words";
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Shows("fce10ded")) << "climbed down to " << GameSession::PageName();
    EXPECT_FALSE(Enabled("b_open")) << "the way through opened";
}

// As a game begins the water stands at 40, the edge of thirst: THIRSTY shows on the top bar,
// grey, within a few game minutes.
TEST_F(GameReadmeWordsTest, ThirstShowsGreyAsTheGameBegins)
{
    constexpr int32_t kThirstyLeft = 162, kThirstyRight = 289;
    // A few game minutes of the screen's time: a game hour passes in about 2 1/2 minutes.
    constexpr uint32_t kFewGameMinutes = 15000;
    const WalkPacing pacing;
    EXPECT_TRUE(TopBarWordReads(kThirstyLeft, kThirstyRight, ""))
        << "THIRSTY with the water at 40";
    bool thirsty = false;
    for (uint32_t waited = 0; waited < kFewGameMinutes && !thirsty; waited += kLook) {
        PassAtWalkingPace(kLook);
        thirsty = TopBarWordReads(kThirstyLeft, kThirstyRight, "THIRSTY");
    }
    ASSERT_TRUE(thirsty) << "no THIRSTY within a few game minutes";
    EXPECT_EQ(ColourName(BodyWordColour(kThirstyLeft, kThirstyRight)), "grey");
}

// The body's words on the top bar as its needs grow: each word in its place, grey when the need
// begins, red when it is serious, nothing while all is well.
TEST_F(GameReadmeWordsTest, TheTopBarNamesWhatIsWrongGreyThenRed)
{
    struct Need {
        const char* value;
        int amount;
        int32_t left, right;
        const char* word;
        const char* colour;
    };
    const Need needs[] = {
        {"NUTRITION", 60, 34, 162, "", ""},          {"NUTRITION", 30, 34, 162, "HUNGRY", "grey"},
        {"NUTRITION", 15, 34, 162, "HUNGRY", "red"}, {"HYDRATION", 30, 162, 289, "THIRSTY", "grey"},
        {"HYDRATION", 15, 162, 289, "THIRSTY", "red"}, {"HYDRATION", 80, 162, 289, "", ""},
        {"ENERGY", 15, 289, 414, "TIRED", "grey"},   {"ENERGY", 5, 289, 414, "TIRED", "red"},
        {"ENERGY", 80, 289, 414, "", ""},
    };
    // The body's updates redraw the top bar: one comes within this.
    constexpr uint32_t kBodyUpdateMost = 10000;
    const WalkPacing pacing;
    game.OpenTestMode();
    for (const Need& need : needs) {
        SCOPED_TRACE(std::string(need.value) + std::to_string(need.amount));
        SetBody(need.value, need.amount);
        const auto shows = [&need] {
            return TopBarWordReads(need.left, need.right, need.word) &&
                   (!*need.word || ColourName(BodyWordColour(need.left, need.right)) == need.colour);
        };
        for (uint32_t waited = 0; waited < kBodyUpdateMost && !shows(); waited += kLook)
            GameSession::Wait(kLook);
        EXPECT_TRUE(TopBarWordReads(need.left, need.right, need.word))
            << "the place does not read \"" << need.word << "\" alone";
        if (*need.word) {
            EXPECT_EQ(ColourName(BodyWordColour(need.left, need.right)), need.colour);
        }
    }
}

// In the club, full of the dead biome's smoke: the status panel lists "breathing difficulty"
// among the symptoms, where the top bar has no word for it.
TEST_F(GameReadmeWordsTest, SmokeShowsAsBreathingDifficultyOnTheStatusPanel)
{
    // Where the panel writes its first symptom.
    constexpr plat::Point kFirstSymptom{407, 133};
    // The body's updates come within this.
    constexpr uint32_t kBodyUpdateMost = 10000;
    const WalkPacing pacing;
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "CE4")) << GameSession::PageName();
    const auto listed = [&kFirstSymptom] {
        KeyState(kKeyTab, true);
        GameSession::Wait(kLook);
        const bool read = PanelWordsRead("breathing difficulty", kFirstSymptom);
        KeyState(kKeyTab, false);
        return read;
    };
    bool read = false;
    for (uint32_t waited = 0; waited < kBodyUpdateMost && !read; waited += kSettle) {
        PassAtWalkingPace(kSettle);
        read = listed();
    }
    EXPECT_TRUE(read) << "no \"breathing difficulty\" on the status panel";

}

}  // namespace
