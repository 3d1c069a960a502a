// What the top bar says as a player reads it from the presented window: the body's words in
// their places, and why a held object used on a target was not taken.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

using GameTopBarTest = GameStepsTest;

// The health word's place on the top bar's row of body words.
constexpr int32_t kHealthWordLeft = 538;
constexpr int32_t kTopBarRight = 640;
// The body's updates redraw the top bar: one comes within this.
constexpr uint32_t kBodyUpdateMost = 10000;
constexpr uint32_t kLook = 250;

// The health word's place reads the word alone, once the body has drawn it.
bool HealthWordComesToRead(const std::string& word)
{
    for (uint32_t waited = 0; waited < kBodyUpdateMost; waited += kLook) {
        if (TopBarWordReads(kHealthWordLeft, kTopBarRight, word)) return true;
        GameSession::Wait(kLook);
    }
    return TopBarWordReads(kHealthWordLeft, kTopBarRight, word);
}

// Health falls and rises again: each word the top bar gives it reads alone, the shorter one
// not drawn over what is left of the longer one before it.
TEST_F(GameTopBarTest, TheHealthWordReadsAloneAsHealthChanges)
{
    struct Step {
        const char* command;
        const char* word;
    };
    const Step steps[] = {
        {"HEALTH25", "UNHEALTHY"}, {"HEALTH05", "DYING"}, {"HEALTH25", "UNHEALTHY"},
        {"HEALTH60", ""},          {"HEALTH05", "DYING"},
    };
    game.OpenTestMode();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        GameSession::Command(step.command);
        EXPECT_TRUE(HealthWordComesToRead(step.word))
            << "the health word's place does not read \"" << step.word << "\" alone";
    }
}

}  // namespace
