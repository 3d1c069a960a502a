// What a player reads and what answers the keys, at the places where the game once said
// nothing or the wrong thing, read from the presented window: the pod asking for a stop's word
// and taking the right one after a wrong one, the siphon's "empty" plate as its store fills, F6
// on the title screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/session/menu_mode.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_menu_screen.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

using GamePlatesTest = GameStepsTest;

// The pod's screen, and its part right of the keypad where a refusal stands.
constexpr plat::Rect kPodScreen{207, 276, 407, 300};
constexpr plat::Rect kBesideTheKeypad{296, 276, 407, 300};

// The refusal's words stand out from the screen's dim green: drawn in a red a player sees at a
// glance on the black.
size_t RefusalPixels(const std::vector<uint32_t>& pixels)
{
    size_t red = 0;
    for (uint32_t p : pixels) {
        const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        red += r >= 150 && g < 120 && b < 120 ? 1 : 0;
    }
    return red;
}

// A locked stop chosen: the top bar asks for its word. A wrong word is refused in words that
// stand out on the screen, and the right word typed next, without choosing the stop again,
// opens it: Go is offered.
TEST_F(GamePlatesTest, ThePodAsksForAWordAndTakesTheRightOneAfterAWrongOne)
{
    ASSERT_NO_FATAL_FAILURE(IntoThePodAtTheRainforest(game));
    ASSERT_TRUE(ClickHotspot("b_bs"));
    // The pointer low on the page, away from the top bar it would cover.
    GameSession::MoveTo({320, 470});
    GameSession::Wait(500);
    EXPECT_TRUE(MessageLineReads("please enter the password"))
        << "no prompt on the top bar: " << MessageLinePixels() << " pixels lit";

    GameSession::Type("GOMBRA\r");
    GameSession::Wait(1000);
    EXPECT_FALSE(Enabled("b_Go")) << "another stop's word let the pod go";
    EXPECT_GT(RefusalPixels(PresentedIn(kPodScreen)), 20u)
        << "the refusal cannot be read on the pod's screen";
    const size_t refusal = RefusalPixels(PresentedIn(kBesideTheKeypad));

    GameSession::Type("P");
    GameSession::Wait(500);
    EXPECT_EQ(RefusalPixels(PresentedIn(kBesideTheKeypad)), refusal)
        << "the next word is typed over the refusal";
    GameSession::Type("RAXLET\r");
    GameSession::Wait(1000);
    EXPECT_TRUE(Enabled("b_Go")) << "the right word after a wrong one was ignored";
    EXPECT_FALSE(MessageLineReads("please enter the password"))
        << "the prompt stays once the word is accepted";
}

// At a powered stop the pod's door shows no "No power" box, not even dimmed: only where the
// stop has no power does it say so.
TEST_F(GamePlatesTest, APoweredPodDoorShowsNoNoPowerBox)
{
    ASSERT_TRUE(Reach(game, "BR")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("frpod"));
    GameSession::Wait(1500);
    GameSession::MoveTo({320, 470});
    GameSession::Wait(500);
    ASSERT_GE(GameSession::FindHotspot("bPowerOff"), 0) << "at '" << GameSession::PageName() << "'";
    ASSERT_FALSE(Enabled("bPowerOff")) << "the rainforest's stop has no power";
    // A switched-off control's frame and words are drawn in the dark grey (64, 64, 64).
    size_t dim = 0;
    for (uint32_t p : HotspotAsPresented("bPowerOff")) dim += (p & 0xFFFFFF) == 0x404040 ? 1 : 0;
    EXPECT_EQ(dim, 0u) << "the powered door still shows a \"No power\" box";
}

// BO's siphon, its store empty, shows the "empty" plate; set siphoning in on its page and watched
// there, the plate goes once the store fills, while the page shows.
TEST_F(GamePlatesTest, TheSiphonsEmptyPlateGoesAsItsStoreFillsWhileThePageShows)
{
    const WalkPacing pacing;
    ASSERT_TRUE(ZoomInto(game, "BO", "fbo4oxygen")) << GameSession::PageName();
    PointerAside();
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(PictureSeen("empty")) << "the empty siphon shows no \"empty\" plate";
    ASSERT_TRUE(ClickHotspot("bSiphIn"));
    // A quarter of a game hour, the page shown all the while.
    PassAtWalkingPace(40000);
    PointerAside();
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Shows("fbo4oxygen")) << GameSession::PageName();
    EXPECT_FALSE(PictureSeen("empty")) << "the \"empty\" plate stays while the store fills";
}

// The title screen and the information screen after it: what a key, and F6, lead to.
using GameTitleScreenTest = GameAtTheIntroTest;

// The movies keyed away, a key at a time, until the title shows.
void ToTheTitle()
{
    constexpr int kMostKeys = 12;
    for (int i = 0; i < kMostKeys && !PictureShown("title"); ++i) {
        GameSession::Key(plat::VK_SPACE);
        GameSession::Wait(500);
    }
    GameSession::Wait(1500);
}

// The title says "Press any key for the information screen": it waits for that key however
// long the player reads it, and one key shows the information screen, not the first site.
TEST_F(GameTitleScreenTest, OneKeyOnTheTitleShowsTheInformationScreen)
{
    ToTheTitle();
    ASSERT_TRUE(PictureSeen("title")) << "no title screen; at '" << GameSession::PageName() << "'";
    GameSession::Wait(8000);
    EXPECT_TRUE(PictureSeen("title")) << "the title went without a key";
    GameSession::Key(plat::VK_SPACE);
    GameSession::Wait(1500);
    EXPECT_EQ(GameSession::PageName(), "EIntro") << "one key on the title started the game";
    EXPECT_TRUE(PictureSeen("info")) << "the information screen does not show";
    EXPECT_FALSE(PictureSeen("title"));
}

// F6 on the title screen opens the menu's load page at once: its slots show.
TEST_F(GameTitleScreenTest, F6OnTheTitleOpensTheLoadPageAtOnce)
{
    ToTheTitle();
    ASSERT_TRUE(PictureSeen("title")) << "no title screen; at '" << GameSession::PageName() << "'";
    GameSession::Key(0x75);
    GameSession::Wait(1000);
    const TCMenuMode* menu = GetMenuMode();
    ASSERT_NE(menu, nullptr) << "F6 opened no menu; the title shows: " << PictureSeen("title");
    EXPECT_EQ(menu->CurrentPage(), menu->LoadPage()) << "the menu shows another page";
    EXPECT_EQ(SlotLabelAsShown(1, {"-- empty --"}), "-- empty --")
        << "the load page's first slot does not show";
}

// F6 on the information screen opens the menu's load page, as it does in a game: no new game
// starts.
TEST_F(GameTitleScreenTest, F6OpensTheLoadPageInsteadOfStartingAGame)
{
    // The movies and the title keyed away until the screen of its New Game shows.
    constexpr int kMostKeys = 12;
    for (int i = 0; i < kMostKeys && !PictureShown("info"); ++i) {
        GameSession::Key(plat::VK_SPACE);
        GameSession::Wait(500);
    }
    ASSERT_TRUE(PictureShown("info") && Enabled("startgame"))
        << "no title screen; at '" << GameSession::PageName() << "'";
    GameSession::Key(0x75);
    GameSession::Wait(1000);
    const TCMenuMode* menu = GetMenuMode();
    ASSERT_NE(menu, nullptr) << "F6 opened no menu; at '" << GameSession::PageName() << "'";
    EXPECT_EQ(menu->CurrentPage(), menu->LoadPage()) << "the menu shows another page";
    EXPECT_NE(GameSession::PageName(), "R4") << "F6 started a new game";
}

}  // namespace
