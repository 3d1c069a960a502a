// A machine's way through walked as a player walks it: a load heavier than the energy left
// refuses it, as the path's own hotspot would.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_steps.h"

namespace {

// Two extinguishers on the bar: a load the way through the club's gate is heavy going with.
constexpr const char* kLoad[] = {"fireCO24", "fireCO25"};
constexpr double kLoadWeight = 30.0;
// The club's way: with the load it costs more than one unit of energy, so its path's checks
// apply.
constexpr double kWayLength = 80.0;

double Energy(GameSession& game)
{
    GameSession::Command("DUMPSELF");
    return DumpedNumber(game.Log(), "m_dEnergy");
}

}  // namespace

void TooLoadedForTheWayThroughTheGate(GameSession& game)
{
    game.OpenTestMode();
    for (const char* name : kLoad) {
        SCOPED_TRACE(name);
        const int32_t object = ObjectNamed(name);
        ASSERT_TRUE(TakeUp(game, object)) << "at '" << GameSession::PageName() << "'";
        ASSERT_TRUE(Stash(object));
    }
    // The gate at DB9 opened with its key, as a player opens it: the way on lights.
    const int32_t key = ObjectNamed("corvkey");
    ASSERT_TRUE(TakeUp(game, key));
    ASSERT_TRUE(Stash(key));
    ASSERT_TRUE(ZoomInto(game, "DB9", "fdb9gate")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(Unstash(key));
    ASSERT_TRUE(ClickHotspot("yLock"));
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Shows("DB9")) << GameSession::PageName();
    ASSERT_TRUE(Enabled("js_ce3")) << "the gate did not open";

    // The player waits, an hour at a time, until the load weighs more than the energy left.
    double energy = Energy(game);
    constexpr int kMostHours = 48;
    for (int hour = 0; hour < kMostHours && energy >= kLoadWeight; ++hour) {
        GameSession::Command("SKIP01");
        energy = Energy(game);
    }
    const double cost = (kLoadWeight * 0.03 + 1.0) * kWayLength * 0.01;
    ASSERT_LT(energy, kLoadWeight);
    ASSERT_GT(energy, cost + 1.0) << "too tired for the load to be what refuses";

    // The way through taken: refused with a moan, the player still at DB9, nothing paid.
    const size_t before = WavesPlayingFrom("moan");
    ASSERT_TRUE(HitSteadily("js_ce3") && GameSession::Click("js_ce3"));
    EXPECT_GT(WavesPlayingFrom("moan"), before) << "no moan";
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Shows("DB9")) << "walked on to '" << GameSession::PageName() << "'";
    EXPECT_DOUBLE_EQ(Energy(game), energy);
}
