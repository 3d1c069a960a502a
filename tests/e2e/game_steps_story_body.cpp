// The story's body read as a player's diary: at the moments the story names and at least once a
// game day, what the test mode's dump of the body says (a look, nothing set), kept so that a
// failure says how the body came to it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_story.h"

namespace story {

namespace {

constexpr long kDay = 86400;
constexpr long kHour = 3600;

std::vector<std::string>& Diary()
{
    static std::vector<std::string> diary;
    return diary;
}

}  // namespace

std::string DumpTheBody(GameSession& game)
{
    GameSession::Wait(kWordPause);
    game.OpenTestMode();
    GameSession::Command("DUMPSELF");
    // The body's own dump only: another machine's dump logged after it may name the same members.
    const std::string whole = game.Log();
    const size_t begins = whole.rfind("\nm_dHydration \t\t");
    const std::string tail = whole.substr(begins == std::string::npos ? whole.size() : begins);
    const size_t ends = tail.find("\nm_bDrunkenCursor \t\t");
    EXPECT_NE(ends, std::string::npos) << "the body's dump is not in the log";
    return tail.substr(0, ends);
}

BodyReading ReadTheBody(GameSession& game, const std::string& moment)
{
    // The test mode's letters would drop or stash what the hand holds: it waits on the bar.
    const int32_t held = g_GameObjects.HeldObject();
    if (held >= 0) {
        EXPECT_TRUE(Stash(held)) << "the held object was not put on the bar";
    }
    const std::string log = DumpTheBody(game);
    BodyReading body;
    body.time = DumpedTime(log, "m_dwTimeLastUpdate");
    body.health = DumpedNumber(log, "m_dHealth");
    body.energy = DumpedNumber(log, "m_dEnergy");
    body.nutrition = DumpedNumber(log, "m_dNutrition");
    body.hydration = DumpedNumber(log, "m_dHydration");
    body.temperature = DumpedNumber(log, "m_dTemperature");
    body.carried = DumpedNumber(log, "m_dWeightCarried");
    char line[240];
    std::snprintf(line, sizeof line,
                  "day %ld %02ld:%02ld %s (%s): health %.1f energy %.1f food %.1f water %.1f "
                  "body %.1f carried %.1f fumes %s yam %s",
                  body.time / kDay + 1, body.time % kDay / kHour, body.time % kHour / 60,
                  moment.c_str(), Dumped(log, "m_szLocation").c_str(), body.health, body.energy,
                  body.nutrition, body.hydration, body.temperature, body.carried,
                  Dumped(log, "m_dwFumes").c_str(), Dumped(log, "m_dwDioscorin").c_str());
    Diary().push_back(line);
    std::printf("[body] %s\n", line);
    if (held >= 0) {
        EXPECT_TRUE(Unstash(held)) << "the held object was not taken back";
    }
    return body;
}

std::string TheBodysDiary()
{
    std::string text;
    for (const std::string& line : Diary()) text += "\n  " + line;
    return text;
}

}  // namespace story
