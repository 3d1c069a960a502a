// The world of the world-step benchmarks, built once and shared with later benchmarks that run
// the whole world.
#include "tests/game/simulation/bench_world.h"

#include <cstdio>
#include <vector>

#include "game/content/plant_rows.h"
#include "game/features/lung_control.h"
#include "game/simulation/air_flows.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/plant.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_flows.h"
#include "game/simulation/water_tank.h"
#include "game/world/site.h"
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

}  // namespace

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
        std::snprintf(name, sizeof name, i == 2 ? "O1" : "R%d", i);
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

// Flows between the cels and tanks of BuildWorld, every kind, all on.
void BuildFlows()
{
    std::vector<CBiomeCel*>& cels = g_World.m_biomeCels;
    char from[12];
    char to[12];
    const auto name = [](char* out, const CBiomeCel* cel) {
        std::snprintf(out, 12, "%s", cel->m_szName);
    };
    // Eight fan circuits: a soil bed and five ducts each.
    for (int circuit = 0; circuit < 8; ++circuit) {
        name(from, cels[circuit * 8]);
        name(to, cels[circuit * 8 + 1]);
        CAirFlow* master = CSoilBedFlow::Create(from, to, 5, 1.0, 1, 3.0);
        g_World.AddAirFlow(master);
        for (int duct = 0; duct < 5; ++duct) {
            name(from, cels[circuit * 8 + 1 + duct]);
            name(to, cels[circuit * 8 + 2 + duct]);
            g_World.AddAirFlow(CAirFlow::Create(from, to, 5, 0.5, 0, 1, 2.0, nullptr, 0.0, master));
        }
    }
    // The bubble flow and its duct.
    CAirFlow* bubbles = CBubbleFlow::Create("O1", "R6", 3103);
    g_World.AddAirFlow(bubbles);
    g_World.AddAirFlow(CAirFlow::Create("R6", "R10", 3103, 1.0, 0, 0, 0.0, nullptr, 0.0, bubbles));
    // Four lungs releasing into their neighbours.
    for (int i = 0; i < 4; ++i) {
        char lung[12];
        std::snprintf(lung, sizeof lung, "flung%d", i);
        g_World.AddFeature(new CLungControl(lung, 0, 0, 2100, 2101, 0, kLungRelease, nullptr));
        name(from, cels[16 * i + 3]);
        name(to, cels[16 * i + 4]);
        CAirFlow* flow = CLungAirFlow::Create(from, to, 2100, lung, 0.5, 0.0, nullptr, 0.0);
        flow->SetOn(1);
        g_World.AddAirFlow(flow);
    }
    // Two-way exchanges between neighbours up to 107 flows.
    for (size_t i = 0; g_World.m_airflows.size() < 107; ++i) {
        name(from, cels[i % 64]);
        name(to, cels[(i + 1) % 64]);
        g_World.AddAirFlow(CAirFlow::Create(from, to, 41, 1.0, 1, 1, 0.0, nullptr, 0.0, nullptr));
    }
    g_World.SetAirFlowsOn(3103, 1);

    // Each cel's tank evaporates into the condenser; rain onto every fourth; drainage between
    // the spare tanks, plain, proportional and clogging, up to 125 flows.
    for (int i = 0; i < 64; ++i) {
        name(from, cels[i]);
        if (i == 2) continue;  // the ocean cel's tank stands for the ocean here
        g_World.AddWaterFlow(CEvaporation::Create(from, "COND", from, 6000, 1.0 / 2400));
        if (i % 4 == 0) {
            CWaterFlow* rain = CRain::Create("W", from, from, 101, 1.0 / 24, 1.0 / 144);
            rain->SetOn(1);
            g_World.AddWaterFlow(rain);
        }
    }
    for (int i = 0; g_World.m_waterflows.size() < 125; ++i) {
        g_World.AddWaterFlow(CWaterFlow::Create("W", "COND", 100, 0.025, 1,
                                                i % 3 == 2 ? 1.0 / 864000 : 0.0, -1.0, i % 3 == 1));
    }
}

// A site over each cel and 128 plants of the table's rows, each in the cel of its turn.
void BuildPlants()
{
    for (CBiomeCel* cel : g_World.m_biomeCels) {
        auto* site = new CSite();
        std::snprintf(site->m_szName, sizeof site->m_szName, "%s", cel->m_szName);
        site->m_pCel = cel;
        site->m_wState = 2;
        g_World.AddSite(site);
    }
    constexpr size_t kRowCount = sizeof kPlantRows / sizeof kPlantRows[0];
    char name[12];
    for (size_t i = 0; i < 128; ++i) {
        const PlantRow& r = kPlantRows[i % kRowCount];
        CSite* site = g_World.m_sites[i % g_World.m_sites.size()];
        std::snprintf(name, sizeof name, "P%zu", i);
        site->AddPlant(NewPlant(r, site, name));
    }
}
