// CBiome: a group of biome cels sharing a solar gain and an ambient temperature. The nine
// biomes are globals of the simulation.
#pragma once

#include <cstdint>
#include <vector>

class CBiomeCel;

class CBiome {
public:
    // Solar gain x the world's sunlight + its outside temperature, or the fixed temperature.
    void UpdateAmbientTemp();
    // 0..1; 0 with no cels.
    double GetAveragePlantHealth() const;
    // Cels rising minus cels falling.
    int32_t GetPlantHealthTrend() const;

    std::vector<CBiomeCel*> m_cels;  // not owned
    double m_dSolarGain = 0.0;
    double m_dAmbientTemp = 0.0;
    // 0x1 fixed temperature; 0x4 counts for the score and the health averages.
    uint32_t m_dwFlags = 0;
    double m_dFixedTemp = 0.0;
    // The power bit a site of the biome needs for its lights.
    uint32_t m_dwLightsMask = 0x80000000;
};
