// The small simulated world the world-records target reads its inputs against, shared with the
// seeds: four cels of four biomes with their soil tanks, a condenser and a clean tank, the ocean
// over O1, air flows of three kinds and water flows of four. Its records, in the world's list
// order (cels, tanks with the ocean, air flows, water flows), are what the target reads.
#pragma once

#include <cstdint>
#include <vector>

#include "game/simulation/air_flows.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_flows.h"
#include "game/simulation/water_tank.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/writer.h"
#include "tests/fuzz/game_fuzz.h"

namespace vivfuzz {

inline CWaterTank* SimTank(const char* name, uint32_t bounded, double fill, double purity)
{
    auto* tank = new CWaterTank(name, bounded, 1.0, fill, 10.0, 8.0, 0.0, 26.0, purity);
    g_World.AddWaterTank(tank);
    return tank;
}

inline void SimCel(const char* name, uint32_t flags, CBiome& biome, double volume,
                   const BiomeCelState& state, CWaterTank* tank, CWaterTank* condenser)
{
    auto* cel = new CBiomeCel(name, flags, &biome, volume, state, tank, condenser, 7);
    biome.AddCel(cel);
    g_World.AddBiomeCel(cel);
}

// Every global back to its start, then the world built afresh.
inline void BuildSimWorld()
{
    PrepareGameCase();
    // The clock at the game's start, where the world's passes were last run.
    g_Timeline.m_dwTime = kGameStartTime;
    for (CBiome* biome : {&g_RainforestBiome, &g_SavannahBiome, &g_OceanBiome, &g_DeadBiome}) {
        biome->m_dSolarGain = 10.0;
        biome->m_dwFlags = kBiomeScored;
    }
    CWaterTank* condenser = SimTank("RFCOND", 1, 30.0, 0.7);
    SimTank("CLEAN", 1, 60.0, 1.0);
    SimCel("R1", 0x0, g_RainforestBiome, 1.0,
           {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 47.5, 20.0, 0.0},
           SimTank("R1TANK", 0, 80.0, 0.2), condenser);
    SimCel("S1", 0x4, g_SavannahBiome, 1.0,
           {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0},
           SimTank("S1TANK", 0, 20.0, 0.2), condenser);
    SimCel("DB1", 0x80000000, g_DeadBiome, 1.0,
           {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0},
           SimTank("DB1TANK", 0, 10.0, 0.2), condenser);
    SimCel("O1", 0x0, g_OceanBiome, 9.0,
           {25.0, 25.0, 70.0, 21.0, 0.03, 1.0, 1.0, 7.0, 2.0, 6.0, 0.0},
           SimTank("O1TANK", 0, 10.0, 0.2), nullptr);
    g_World.AddWaterTank(new COcean("ocean", "O1", 12.0, 11.5, 4.3, 8.38, 3.7, 25.0));

    CAirFlow* soilBed = CSoilBedFlow::Create("R1", "S1", 5, 1.0, 1, 3.0);
    g_World.AddAirFlow(soilBed);
    g_World.AddAirFlow(CAirFlow::Create("S1", "DB1", 5, 0.5, 0, 1, 2.0, nullptr, 0.0, soilBed));
    g_World.AddAirFlow(CAirFlow::Create("DB1", "R1", 41, 1.0, 1, 1, 1.0, nullptr, 0.0, nullptr));
    g_World.AddAirFlow(CBubbleFlow::Create("O1", "R1", 3103));

    g_World.AddWaterFlow(CWaterFlow::Create("R1TANK", "CLEAN", 7, 0.5, 1, 0.001, -1.0, 1));
    g_World.AddWaterFlow(CWaterFlow::Create("CLEAN", "DB1TANK", 100, 0.2, 1, 0.0, 0.5, 0));
    g_World.AddWaterFlow(CEvaporation::Create("ocean", "RFCOND", "O1", 6000, 1.0 / 2400));
    CWaterFlow* rain = CRain::Create("CLEAN", "S1TANK", "S1", 101, 1.0 / 24, 1.0 / 144);
    rain->SetOn(1);
    g_World.AddWaterFlow(rain);
}

// The world's records, in list order.
inline std::vector<uint8_t> SaveSimRecords()
{
    plat::ByteWriter out;
    for (const CBiomeCel* cel : g_World.m_biomeCels) cel->Save(out);
    for (CWaterTank* tank : g_World.m_waterTanks) tank->Save(out);
    for (const CAirFlow* flow : g_World.m_airflows) flow->Save(out);
    for (const CWaterFlow* flow : g_World.m_waterflows) flow->Save(out);
    return out.Bytes();
}

}  // namespace vivfuzz
