// One whole sleep of 21600 game seconds (240 steps of 90 seconds, each running the world) over
// the world of the world-step benchmarks with its flows and plants. The counter is the real
// time of one sleep in seconds; the budget is 0.5.
#include <benchmark/benchmark.h>

#include "game/body/self.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "tests/game/simulation/bench_world.h"

namespace {

void BM_Sleep(benchmark::State& state)
{
    if (g_World.m_biomeCels.empty()) {
        BuildWorld();
        BuildFlows();
        BuildPlants();
    }
    g_Self.m_pSite = g_World.m_sites.front();
    g_Self.m_pCel = g_Self.m_pSite->m_pCel;
    for (auto _ : state) {
        g_Self.m_bConscious = 0;
        g_Self.m_dEnergy = 30;
        g_dwSleepTime = 21600;
        g_bMayDream = 0;
        g_bPillSleep = 1;  // nothing cuts it short
        g_Self.RunSleep();
    }
    state.counters["fraction_of_second"] = benchmark::Counter(
        1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Sleep);

}  // namespace

BENCHMARK_MAIN();
