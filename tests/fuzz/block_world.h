// The small world the saved-game block target reads its inputs against, shared with the
// seeds: the simulation's world, the site R4 on R1 where the player stands, and the block the
// game writes of it.
#pragma once

#include <cstdint>
#include <vector>

#include "game/body/self.h"
#include "game/story/game_progress.h"
#include "game/world/site.h"
#include "tests/fuzz/sim_world.h"

namespace vivfuzz {

inline void BuildBlockWorld()
{
    BuildSimWorld();
    auto* site = new CSite("R4", 300, 0, &g_RainforestBiome, g_World.FindBiomeCel("R1"), 0, 0,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    g_World.AddSite(site);
    g_Self.m_pSite = site;
}

// The block as the game writes it; empty when the writer refuses the state.
inline std::vector<uint8_t> WriteGameBlock()
{
    std::vector<uint8_t> block;
    if (!g_GameProgress.WriteBlock(block)) return {};
    return block;
}

}  // namespace vivfuzz
