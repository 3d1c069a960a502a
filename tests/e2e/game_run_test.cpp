// The game on its own publication, headless, in this process, driven by a player's input from
// the intro on: the scripted sequence of a whole game (game_steps.h) runs twice with the same
// seed and clock, the engine log may tell of no name the publication lacks, and both runs save
// the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/pages/page_table.h"
#include "engine/session/saved_game_file.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_sample/sample_panorama.h"
#include "tools/pubwriter/page_names_reader.h"

namespace {

class GameRunTest : public testing::Test {
protected:
    // The site views of the publication, in its order.
    static std::vector<std::string> Views()
    {
        std::vector<pubwriter::PageRecordNames> pages;
        EXPECT_TRUE(pubwriter::ReadPageNames(GamePublication() + "/VIVDATA/PAGES.DAT", pages))
            << "the game publication is written by the make_game_check test first";
        std::vector<std::string> views;
        for (const pubwriter::PageRecordNames& page : pages) {
            // The sample's own panorama stays in the publication for its menu's sake.
            if (page.width == 2560 && page.name != sample::kPanoramaPageName)
                views.push_back(page.name);
        }
        return views;
    }

    // One run of the sequence, saved as `saveName` into the start directory at its end.
    void Run(GameSession& game, const char* saveName)
    {
        std::string error;
        ASSERT_TRUE(game.Start(7, &error)) << error;
        WatchTheIntro(game);
        ASSERT_TRUE(GameSession::SkipIntro(&error)) << error;
        TurnRoundWhereTheViewOpens(game);
        SeeTheCursorOverAPathAndAMachine(game);
        SeeTheStatusPanelsWords(game);
        // Each machine's page opened from its view before the walk opens the gate and the club's
        // box, whose pages then no longer open from there; the ways it opened on its journeys
        // shut again by the game saved before it, so that the walk sees each guard's way shut.
        SaveWithF5(4);
        OpenEachMachineClass(game);
        LoadFromTheMenu(4);
        WalkEverySite(game);
        PickCarryWearDrop(game);
        ShowEachConsolePanel(game);
        SaveChangeAndLoadBack(game);
        SleepANight(game);
        DieOfThirst(game);
        NewGameFromTheMenu(game);
        PlayToTheEndingPages(game);
        EXPECT_TRUE(game.Running());
        uint32_t result = 0;
        EXPECT_TRUE(SaveGameFile(saveName, &result)) << result;
        game.End();
    }

    vivtest::TempDir temp;
};

TEST_F(GameRunTest, AWholeGameRunsWithoutAMissingNameAndTheSameRunSavesTheSameBytes)
{
    GameSession game(temp);
    Run(game, "run1.sav");
    if (HasFatalFailure()) return;
    EXPECT_EQ(UnexpectedLogLines(game.Log()), std::vector<std::string>{});
    Run(game, "run2.sav");
    const std::string first = game.StartFile("run1.sav");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, game.StartFile("run2.sav"));
}

}  // namespace
