// A machine's frames as a player reads them in the window: on R3's view the fan and the probe
// say what they are, their codes under; on the fan's page its buttons say what they do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

using GameControlWordsTest = GameStepsTest;

TEST_F(GameControlWordsTest, AMachineAndItsButtonsReadInWordsAtTheWindow)
{
    ASSERT_TRUE(Reach(game, "R3")) << "at '" << GameSession::PageName() << "'";
    const struct {
        const char* hotspot;
        std::vector<std::string> words;
        const char* code;
    } onTheView[] = {
        {"fr3probe", {"Sensor probe", "fr3probe"}, "fr3probe"},
        {"fr3fan", {"Fan", "fr3fan"}, "fr3fan"},
    };
    for (const auto& frame : onTheView) {
        ASSERT_TRUE(HitSteadily(frame.hotspot)) << frame.hotspot;
        EXPECT_GE(WordsReadInFrame(frame.hotspot, frame.words), kWordsRead)
            << frame.hotspot << " does not read \"" << frame.words.front() << "\"";
        EXPECT_LT(WordsReadInFrame(frame.hotspot, {frame.code}), kWordsRead)
            << frame.hotspot << " reads its code alone";
    }

    // The fan stands still in a new game: Start lit; pressed, Stop lit in its turn.
    const WalkPacing pacing;
    ASSERT_TRUE(ClickHotspot("fr3fan"));
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Shows("fr3fan")) << "at '" << GameSession::PageName() << "'";
    PointerAside();
    const std::pair<const char*, const char*> buttons[] = {{"bStart", "Start"}, {"bStop", "Stop"}};
    for (const auto& [button, words] : buttons) {
        PassAtWalkingPace(kSettle);
        EXPECT_GE(WordsReadInFrame(button, {words}), kWordsRead)
            << button << " does not read \"" << words << "\"";
        EXPECT_LT(WordsReadInFrame(button, {button}), kWordsRead) << button << " reads its code";
        ASSERT_TRUE(ClickHotspot(button));
    }
}

}  // namespace
