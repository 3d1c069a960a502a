// What the pages a player opens say they are, read from the presented window: a close view's and
// a plant's title in words at the page's foot, where every page writes it; the coffee machine's
// frame saying what a click does; the intro's screens naming the keys the README gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/special_page_hotspots.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tools/make_game/intro_page.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using GamePageTitlesTest = GameStepsTest;

// PH5's bed and two plants' close-ups, each opened from its site's view as a player opens it:
// each reads its title in words, at the one place every page writes it (before, the bed read
// "nPH5BED" and each plant its code, at a place of its own on each page).
TEST_F(GamePageTitlesTest, ABedAndPlantsReadTheirTitlesInWordsAtOnePlace)
{
    const struct {
        const char* site;
        const char* page;
        const char* title;
    } pages[] = {
        {"R1", "AR1PA", "R1: papaya (AR1PA)"},
        {"R3", "AR3AV", "R3: avocado (AR3AV)"},
        {"PH5", "nPH5BED", "PH5: bed (nPH5BED)"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        ASSERT_TRUE(ZoomInto(game, p.site, p.page)) << GameSession::PageName();
        GameSession::Wait(500);
        PointerAside();
        EXPECT_GE(TitleReads(p.title), kWordsRead);
        // The right button leads back out to the site's view.
        ZoomOut();
    }
}

// The coffee machine's frame says what a click with an empty hand does: it drinks a cup (before,
// it read only "use canteen").
TEST_F(GamePageTitlesTest, TheCoffeeMachinesFrameSaysAClickDrinks)
{
    ASSERT_TRUE(ZoomInto(game, "PH3", "fph3coffee")) << GameSession::PageName();
    GameSession::Wait(500);
    PointerAside();
    EXPECT_GE(WordsReadInFrame("yCoffee", {"Coffee: click to drink", "use canteen"}), kWordsRead);
}

// The intro's screens as a player meets them, before a game begins.
using GameIntroScreensTest = GameAtTheIntroTest;

// How well the screen's line that names the key reads where the screen writes it; -1 when no
// line names it.
double LineNamingTheKeyReads(const std::string& screen, const std::string& key)
{
    for (const gamepub::ScreenLine& line : gamepub::ScreenLinesOf(screen)) {
        if (line.text.find(key) == std::string::npos) continue;
        // As high as the line's letters hang, short of the next line.
        sample::Canvas drawn(600, line.height + 5, sample::kKeyCyan);
        drawn.Text(sample::DefaultFontFile(), sample::kFontFace, line.height, 0, 0, line.text,
                   sample::kWhite);
        return ShareOfWordsOnPage(drawn, {line.x, line.y}, sample::kWhite, 0);
    }
    return -1.0;
}

// The title names F6, which loads a saved game there; the controls screen, opened by its
// button, gives every key of the README's "Keys and mouse" (before, it left out D, S, Caps Lock
// and F1, and said Space only wears).
TEST_F(GameIntroScreensTest, TheTitleAndTheControlsScreenNameTheReadmesKeys)
{
    constexpr int kMostKeys = 12;
    for (int i = 0; i < kMostKeys && !PictureShown("title"); ++i) {
        GameSession::Key(plat::VK_SPACE);
        GameSession::Wait(500);
    }
    GameSession::Wait(1500);
    PointerAside();
    ASSERT_TRUE(PictureSeen("title")) << "at '" << GameSession::PageName() << "'";
    EXPECT_GE(LineNamingTheKeyReads("title", "F6"), kWordsRead);
    GameSession::Key(plat::VK_SPACE);
    GameSession::Wait(1500);
    ASSERT_TRUE(PictureShown("info") && Enabled(kIntroControlsHotspot));
    ASSERT_TRUE(GameSession::Click(kIntroControlsHotspot));
    GameSession::Wait(1000);
    PointerAside();
    ASSERT_TRUE(PictureSeen("controls"));
    for (const char* key :
         {"Move the mouse", "Click a path", "Right button", "Click an object", "Space",
          "D:", "S:", "Shift", "Tab", "Caps Lock", "Escape", "F5", "F6", "F1", "F7"}) {
        EXPECT_GE(LineNamingTheKeyReads("controls", key), kWordsRead) << key;
    }
    EXPECT_GE(LineNamingTheKeyReads("controls", "use what is held"), kWordsRead)
        << "Space does more than wear";
}

}  // namespace
