// Helpers shared by the simulation's tests: stepping the cels on the manual game clock, and
// records written field by field as the save format lays them out.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "game/simulation/biome.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "tests/support/game_fixture.h"

// A game test whose clock stands at the game's start, where the world's passes last ran.
class SimTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        g_Timeline.m_dwTime = kGameStartTime;
    }
};

// The biomes take the world's hand-set weather, then every cel advances by seconds.
inline void StepCels(uint32_t seconds)
{
    for (CBiome* biome : {&g_RainforestBiome, &g_SavannahBiome, &g_OceanBiome, &g_DeadBiome}) {
        biome->UpdateAmbientTemp();
    }
    g_Timeline.m_dwTime += seconds;
    g_World.UpdateBiomeCels();
}

class RecordBytes {
public:
    RecordBytes& F64(double value) { return Put(&value, 8); }
    RecordBytes& U32(uint32_t value) { return Put(&value, 4); }
    RecordBytes& U16(uint16_t value) { return Put(&value, 2); }
    std::vector<uint8_t> bytes;

private:
    RecordBytes& Put(const void* value, size_t size)
    {
        // Little-endian hosts only, as the test machines are.
        const auto* p = static_cast<const uint8_t*>(value);
        bytes.insert(bytes.end(), p, p + size);
        return *this;
    }
};
