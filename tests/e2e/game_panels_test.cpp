// What the panels and the refusals say, read from the presented window as a player meets them:
// the status panel's last sleep and last walk ("none yet" before there was one, each figure
// with its own words after it, a loaded game's sleep without the figure of another game), the
// site panel's biome line, the status key's hint once the key is known, a click on a shut way,
// a wrong word and the right button at the house's console, and the death page's bad ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/console/console.h"
#include "engine/display/palettes.h"
#include "engine/effects/sim_status_window.h"
#include "engine/objects/game_objects.h"
#include "engine/window/main_wnd.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/headless_host.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tools/make_game/death_plates.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using GamePanelsTest = GameStepsTest;

constexpr uint32_t kLook = 250;
constexpr uint32_t kMessageLife = 3000;
const char* const kStatusKeyHint = "hold down <tab> to check your personal condition";

// The rows of the status panel's last sleep and last walk: their words start at x 174 (the
// energy's at 232), after the figures right-aligned to 168 (226); "none yet" at x 8. They are
// read up to the temperature's scale (x 278 and on, down to y 226) and the water's label (x 390).
constexpr int32_t kWordsX = 174, kGainWordsX = 232, kFiguresEnd = 168;
constexpr int32_t kNoneYetX = 8, kRowHeight = 18;
constexpr int32_t kBesideTheScale = 277, kBelowTheScale = 226, kBeforeTheWater = 388;
constexpr int32_t kSleepRows[] = {164, 185, 208, 227};
constexpr int32_t kWalkRows[] = {278, 299, 320, 341};

// A band of the sim-status window (its pixels, right and bottom exclusive) reads the words in
// the game's system font, written from `at` or, with `rightAligned`, ending at `at.x`, and
// nothing else is lit there; no words: nothing lit.
bool PanelBandReads(const plat::Rect& band, const std::string& words, plat::Point at = {},
                    bool rightAligned = false)
{
    const plat::HeadlessHost* host = Host();
    const std::unique_ptr<plat::Surface> drawn =
        rightAligned
            ? WordsInTheSystemFont(640, 480, words, {0, at.y, at.x, at.y + 2 * kRowHeight},
                                   plat::kDtRight | plat::kDtSingleLine | plat::kDtNoPrefix)
            : WordsInTheSystemFont(640, 480, words, {at.x, at.y, 0, 0}, 0);
    if (host == nullptr || !drawn) return false;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const auto shown = [&](int32_t x, int32_t y) {
        return host->PixelAt(area.left + x, area.top + y) & 0xFFFFFF;
    };
    // The panel's ground: the commonest colour of the band.
    std::map<uint32_t, uint32_t> colours;
    for (int32_t y = band.top; y < band.bottom; ++y)
        for (int32_t x = band.left; x < band.right; ++x) ++colours[shown(x, y)];
    const auto ground = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                        })->first;
    uint32_t inked = 0, differing = 0;
    for (int32_t y = band.top; y < band.bottom; ++y) {
        for (int32_t x = band.left; x < band.right; ++x) {
            const bool ink = !words.empty() && drawn->PixelAt(x, y) != 0;
            inked += ink;
            differing += ink != (shown(x, y) != ground);
        }
    }
    return differing == 0 && (inked > 0 || words.empty());
}

int32_t RowsRight(int32_t y)
{
    return y < kBelowTheScale ? kBesideTheScale : kBeforeTheWater;
}

// A row's words from their x, read to the rows' right.
bool RowReads(int32_t y, const std::string& words, int32_t x = kWordsX)
{
    return PanelBandReads({x - 2, y, RowsRight(y), y + kRowHeight}, words, {x, y});
}

// "none yet" under a heading and nothing else in its rows.
bool ReadsNoneYet(const int32_t (&rows)[4])
{
    return PanelBandReads({0, rows[0], RowsRight(rows[0]), rows[3] + kRowHeight}, "none yet",
                          {kNoneYetX, rows[0]});
}

// Nothing where "none yet" would stand, left of the figures.
bool NoNoneYet(int32_t row)
{
    return PanelBandReads({0, row, kFiguresEnd - 40, row + kRowHeight}, "");
}

void HoldTheStatusKey(bool down)
{
    KeyState(plat::VK_TAB, down);
    PassAtWalkingPace(kLook);
}

}  // namespace

// A new game's panel reads "none yet" under the last sleep and the last walk, and nothing else
// there. After a walk each of its figures reads with its words, the sleep still none. After a
// night's sleep its hours, what woke the player and the energy gained read with their words.
// A game saved after that sleep and loaded after another shows its own sleep's hours and no
// energy figure, which only the sleep's own game knows: not the other sleep's.
TEST_F(GamePanelsTest, TheLastSleepAndWalkSayOneTrueThingAPerLine)
{
    const WalkPacing pacing;
    HoldTheStatusKey(true);
    ASSERT_TRUE(IsSimStatusWindowShown());
    EXPECT_TRUE(ReadsNoneYet(kSleepRows)) << "a new game's last sleep";
    EXPECT_TRUE(ReadsNoneYet(kWalkRows)) << "a new game's last walk";
    HoldTheStatusKey(false);

    std::string arrival;
    ASSERT_TRUE(WalkOnToTheNextSite(&arrival));
    PassAtWalkingPace(kSettle);
    HoldTheStatusKey(true);
    EXPECT_TRUE(ReadsNoneYet(kSleepRows)) << "the sleep after a walk";
    EXPECT_TRUE(NoNoneYet(kWalkRows[0])) << "\"none yet\" beside a walk";
    EXPECT_TRUE(RowReads(kWalkRows[0], "minutes ago"));
    EXPECT_TRUE(RowReads(kWalkRows[1], "distance"));
    EXPECT_TRUE(RowReads(kWalkRows[2], "minutes walking"));
    EXPECT_TRUE(RowReads(kWalkRows[3], "energy", kGainWordsX));
    HoldTheStatusKey(false);

    ASSERT_NO_FATAL_FAILURE(SleepANight(game));
    const auto seeTheSleep = [](bool gainKnown) {
        HoldTheStatusKey(true);
        EXPECT_TRUE(NoNoneYet(kSleepRows[0])) << "\"none yet\" beside a sleep";
        EXPECT_TRUE(RowReads(kSleepRows[0], "hours awake"));
        EXPECT_TRUE(RowReads(kSleepRows[1], "hours asleep"));
        const int32_t woken = kSleepRows[2];
        EXPECT_TRUE(PanelBandReads({kFiguresEnd - 90, woken, kFiguresEnd + 2, woken + kRowHeight},
                                   "woken by", {kFiguresEnd, woken}, true))
            << "\"woken by\" does not come before what woke";
        EXPECT_FALSE(PanelBandReads({kWordsX - 2, woken, kBesideTheScale, woken + kRowHeight}, ""))
            << "nothing said to have woken the player";
        const plat::Rect gain{kFiguresEnd, kSleepRows[3], kBeforeTheWater,
                              kSleepRows[3] + kRowHeight};
        if (gainKnown)
            EXPECT_TRUE(RowReads(kSleepRows[3], "energy gained", kGainWordsX));
        else
            EXPECT_TRUE(PanelBandReads(gain, "")) << "a loaded game shows another sleep's gain";
        HoldTheStatusKey(false);
    };
    {
        SCOPED_TRACE("after the sleep");
        seeTheSleep(true);
    }
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));
    ASSERT_NO_FATAL_FAILURE(SleepANight(game));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(1));
    PassAtWalkingPace(kSettle);
    {
        SCOPED_TRACE("the game saved after the first sleep, loaded after the second");
        seeTheSleep(false);
    }
}

// At the first site the site panel (Caps Lock) reads the biome's name on a line of its own,
// its health in percent on the line under it: not "Rainforest100%".
TEST_F(GamePanelsTest, TheSitePanelsBiomeNameReadsAlone)
{
    const WalkPacing pacing;
    KeyState(plat::VK_CAPITAL, true);
    PassAtWalkingPace(kLook);
    ASSERT_TRUE(IsSimStatusWindowShown());
    EXPECT_TRUE(PanelBandReads({516, 49, 640, 67}, "Rainforest", {518, 49}))
        << "more than the biome's name on its line";
    EXPECT_FALSE(PanelBandReads({516, 67, 640, 85}, "")) << "no health figure under the name";
    KeyState(plat::VK_CAPITAL, false);
    PassAtWalkingPace(kLook);
}

// Help on as a new game starts: once the player has held the status key, the hint to hold it
// no longer comes, not after a meal nor with the thirst a new game starts near.
TEST_F(GamePanelsTest, TheStatusKeysHintGoesOnceTheKeyIsKnown)
{
    const WalkPacing pacing;
    HoldTheStatusKey(true);
    HoldTheStatusKey(false);
    const int32_t beef = ObjectNamed("beef10");
    ASSERT_GE(beef, 0);
    const Zone zone = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(beef))->dropZone);
    ASSERT_TRUE(Shows(zone.page)) << "the beef lies at " << zone.page;
    ASSERT_TRUE(HitSteadily(zone.hotspot) && GameSession::Click(zone.hotspot));
    PassAtWalkingPace(kLook);
    ASSERT_EQ(g_GameObjects.HeldObject(), beef) << "the beef did not come into the hand";
    GameSession::Key(plat::VK_SPACE);
    PassAtWalkingPace(kLook);
    ASSERT_NE(g_GameObjects.StateOf(static_cast<uint32_t>(beef))->state, kObjectHeld)
        << "the beef was not eaten";
    for (uint32_t waited = 0; waited < 2 * kMessageLife; waited += kLook) {
        ASSERT_FALSE(MessageLineReads(kStatusKeyHint)) << "the hint comes after " << waited;
        PassAtWalkingPace(kLook);
    }
}

// At R1 the way to R7 is shut by undergrowth: pointed at it says so, and a click on it says so
// too, not some other tip.
TEST_F(GamePanelsTest, AClickOnAWayShutByUndergrowthSaysWhy)
{
    const WalkPacing pacing;
    const char* const kWords = "the path is blocked by undergrowth";
    ASSERT_TRUE(WalkAlong("L_R4R1") && WaitForPage("R1"));
    PassAtWalkingPace(kSettle);
    ASSERT_FALSE(Enabled("L_R1R7")) << "the way to R7 stands open";
    ASSERT_TRUE(HitSteadily("Y_R1R7")) << "nothing to point at where the shut way lies";
    for (uint32_t waited = 0; waited < 1000 && !MessageLineReads(kWords); waited += kLook)
        PassAtWalkingPace(kLook);
    EXPECT_TRUE(MessageLineReads(kWords)) << "pointed at, the way says nothing";
    WaitForAQuietMessageLine();
    ASSERT_TRUE(GameSession::Click("Y_R1R7"));
    PassAtWalkingPace(kLook);
    EXPECT_TRUE(MessageLineReads(kWords)) << "clicked, the way does not say why it is shut";
    EXPECT_TRUE(Shows("R1")) << "the click took the player to " << GameSession::PageName();
}

namespace {

// The log-in page's text box, on the screen the console fills.
constexpr plat::Rect kLogInBox{175, 293, 283, 306};

// The console's log-in box shows its refusal: words in red inside it, none cut at its right
// edge, and no red round it.
bool TheLogInBoxRefuses()
{
    const plat::HeadlessHost* host = Host();
    if (host == nullptr || g_pConsole == nullptr) return false;
    const plat::Rect& box = kLogInBox;
    uint32_t inside = 0, outside = 0, cut = 0;
    for (int32_t y = box.top - 8; y < box.bottom + 8; ++y) {
        for (int32_t x = box.left - 8; x < box.right + 40; ++x) {
            const uint32_t p = host->PixelAt(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (r <= g + 60 || r <= b + 60) continue;
            const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            inside += in;
            outside += !in;
            cut += in && x >= box.right - 2;
        }
    }
    return inside > 30 && outside == 0 && cut == 0;
}

}  // namespace

// At the house's console a wrong word is answered "NOT ACCEPTED" in its box, which the next
// key clears for the word typed; the right word logs in. The right button, which backs out of
// every page of the game, backs out of the console too.
TEST_F(GamePanelsTest, TheConsoleSaysAWrongWordAndTheRightButtonLeavesIt)
{
    const WalkPacing pacing;
    const std::string house = HouseView();
    ASSERT_FALSE(house.empty());
    ASSERT_TRUE(Reach(game, house)) << GameSession::PageName();
    ASSERT_TRUE(GameSession::Click(gamepub::kConsoleHotspot));
    ASSERT_NE(g_pConsole, nullptr) << "no console";
    ASSERT_STREQ(g_pConsole->PageName(), "initial");
    EXPECT_FALSE(TheLogInBoxRefuses()) << "refused before a word";
    GameSession::Type("GREENHOUS\r");
    PassAtWalkingPace(kSettle);
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_STREQ(g_pConsole->PageName(), "initial") << "a wrong word let the player in";
    EXPECT_TRUE(TheLogInBoxRefuses()) << "the wrong word was refused in silence";
    GameSession::Type("G");
    PassAtWalkingPace(kLook);
    EXPECT_FALSE(TheLogInBoxRefuses()) << "the refusal stays as the next word is typed";
    EXPECT_STREQ(g_pConsole->TypedText(), "G");
    GameSession::Type("REENHOUSE\r");
    PassAtWalkingPace(kLook);
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_STREQ(g_pConsole->PageName(), "menuscreen") << "the right word was refused";

    RightClickAt(ViewCentre());
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(g_pConsole, nullptr) << "the right button left the console open";
    EXPECT_FALSE(GameSession::PageName().empty());
}

// Dead of thirst in a new game, where the rainforest stands at its full health and the dead
// biome is dead: the bad ending's line says what its rule means (the biomes together under 80
// %), not that the biomes were failing.
TEST_F(GamePanelsTest, TheDeathPagesBadEndingSaysOnlyWhatIsTrue)
{
    ASSERT_NO_FATAL_FAILURE(DieOfThirst(game));
    for (uint32_t waited = 0; waited < 20000 && !PictureShown("badend"); waited += kLook)
        GameSession::Wait(kLook);
    ASSERT_TRUE(PictureShown("badend")) << "no bad ending with the dead biome dead";
    GameSession::Wait(500);
    const sample::Canvas plate = gamepub::BadEndingPlate(
        {"Together the four biomes were under 80 % healthy"}, sample::DefaultFontFile());
    const sample::Box& at = gamepub::kBadEndingPlace;
    EXPECT_GE(ShareOfWordsOnPage(plate, {at.left, at.top}, sample::kWhite, 3), kWordsRead)
        << "the bad ending's line does not read as its rule";
}
