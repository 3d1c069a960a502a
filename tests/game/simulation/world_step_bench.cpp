// One step of the world's simulation at game scale: 64 cels, each over its own soil tank, and
// 127 tanks with the ocean among them; the environment update over 90 game seconds, the
// ocean's update and the tanks' commit. The counter is the share of one game second (40 ms of
// real time) that a step takes; the budget is 0.001.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "game/world/biome.h"
#include "game/world/biome_cel.h"
#include "game/world/ocean.h"
#include "game/world/timeline.h"
#include "game/world/water_tank.h"
#include "game/world/world.h"

namespace {

struct Row {
    uint32_t flags;
    CBiome* biome;
    double volume;
    BiomeCelState state;
};

// Rainforest, savannah, ocean and dead-biome rows of the world's cel table.
const Row kRows[] = {
    {0x0, &g_RainforestBiome, 1.0, {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 47.5, 20.0, 0.0}},
    {0x4, &g_SavannahBiome, 1.0, {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0}},
    {0x0, &g_OceanBiome, 9.0, {25.0, 25.0, 70.0, 21.0, 0.03, 1.0, 1.0, 7.0, 2.0, 6.0, 0.0}},
    {0x80000000, &g_DeadBiome, 1.0, {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0}},
};

void BuildWorld()
{
    for (CBiome* biome : {&g_RainforestBiome, &g_SavannahBiome, &g_OceanBiome, &g_DeadBiome}) {
        biome->m_dSolarGain = 10.0;
        biome->m_dwFlags = kBiomeScored;
    }
    auto* condenser = new CWaterTank("COND", 1, 1.0, 30.0, 10.0, 8.0, 0.0, 26.0, 0.7);
    g_World.AddWaterTank(condenser);
    char name[12];
    for (int i = 0; i < 64; ++i) {
        const Row& row = kRows[i % 4];
        std::snprintf(name, sizeof name, i == 2 ? "O1" : "C%d", i);
        auto* tank = new CWaterTank(name, 0, 1.0, 10.0 + i, 10.0, 8.0, 0.0, 26.0, 0.2);
        g_World.AddWaterTank(tank);
        auto* cel = new CBiomeCel(name, row.flags, row.biome, row.volume, row.state, tank,
                                  row.biome == &g_OceanBiome ? nullptr : condenser, 0);
        row.biome->AddCel(cel);
        g_World.AddBiomeCel(cel);
    }
    g_World.AddWaterTank(new COcean("ocean", "O1", 12.0, 11.5, 4.3, 8.38, 3.7, 25.0));
    while (g_World.m_waterTanks.size() < 127) {
        g_World.AddWaterTank(new CWaterTank("W", 1, 1.0, 50.0, 10.0, 8.0, 3.0, 20.0, 0.5));
    }
}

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

}  // namespace

BENCHMARK_MAIN();
