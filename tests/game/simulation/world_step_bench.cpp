// One step of the world's simulation at game scale: 64 cels, each over its own soil tank, and
// 127 tanks with the ocean among them; the environment update over 90 game seconds, the
// ocean's update and the tanks' commit. The counter is the share of one game second (40 ms of
// real time) that a step takes; the budget is 0.001. The second benchmark adds the world's
// 107 air flows of every kind and 125 water flows, all on, and their two phases; its budget is
// 0.005. The third updates the world's plants, the plant table's rows repeated to 128 in the
// cels, all at once 90 game seconds apart; its budget is 0.002.
#include <benchmark/benchmark.h>

#include "game/simulation/ocean.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "tests/game/simulation/bench_world.h"

namespace {

void BM_WorldStep(benchmark::State& state)
{
    if (g_World.m_biomeCels.empty()) BuildWorld();
    g_Timeline.m_dDaylight = 1.0;
    for (auto _ : state) {
        g_Timeline.m_dwTime += 90;
        g_Timeline.m_dwTimeOfDay = g_Timeline.m_dwTime % kSecondsPerDay;
        g_World.UpdateEnvironment();
        g_World.m_pOcean->UpdateState(g_Timeline.m_dwTime);
        g_World.UpdateWaterTanks();
    }
    state.counters["fraction_of_game_second"] = benchmark::Counter(
        0.040, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldStep);

void BM_WorldStepWithFlows(benchmark::State& state)
{
    if (g_World.m_biomeCels.empty()) BuildWorld();
    if (g_World.m_airflows.empty()) BuildFlows();
    g_Timeline.m_dDaylight = 1.0;
    for (auto _ : state) {
        g_Timeline.m_dwTime += 90;
        g_Timeline.m_dwTimeOfDay = g_Timeline.m_dwTime % kSecondsPerDay;
        g_World.UpdateEnvironment();
        g_World.m_pOcean->UpdateState(g_Timeline.m_dwTime);
        g_World.UpdateAirFlows();
        g_World.UpdateWaterFlows();
    }
    state.counters["fraction_of_game_second"] = benchmark::Counter(
        0.040, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldStepWithFlows);

void BM_WorldStepPlants(benchmark::State& state)
{
    if (g_World.m_biomeCels.empty()) BuildWorld();
    if (g_World.m_plants.empty()) BuildPlants();
    for (auto _ : state) {
        g_Timeline.m_dwTime += 90;
        g_World.UpdateAllPlants();
    }
    state.counters["fraction_of_game_second"] = benchmark::Counter(
        0.040, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldStepPlants);

}  // namespace

BENCHMARK_MAIN();
