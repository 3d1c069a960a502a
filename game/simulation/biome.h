// CBiome: a group of biome cels sharing a solar gain and an ambient temperature. The nine
// biomes are globals; their behaviour lives with the simulation.
#pragma once

#include <cstdint>
#include <vector>

class CBiomeCel;
class CFeature;

inline constexpr uint32_t kBiomeFixedTemp = 0x1;
inline constexpr uint32_t kBiomeScored = 0x4;

class CBiome {
public:
    void AddCel(CBiomeCel* cel);
    void AddSensor(CFeature* sensor);
    // Solar gain x the world's sunlight + its outside temperature, or the fixed temperature.
    void UpdateAmbientTemp();
    // The mean air-temperature reading of the biome's sensors; 0 with no sensor.
    double GetAverageAirTempReading() const;
    // 0..1; 0 with no cels. Reads the stored values without refreshing them.
    double GetAveragePlantHealth() const;
    // Cels rising minus cels falling (a cel with both counts as rising).
    int32_t GetPlantHealthTrend() const;

    std::vector<CBiomeCel*> m_cels;    // not owned
    std::vector<CFeature*> m_sensors;  // not owned
    double m_dSleepGain = 1.0;
    double m_dSleepLength = 1.0;
    double m_dSolarGain = 0.0;
    double m_dAmbientTemp = 0.0;
    // kBiomeFixedTemp, kBiomeScored.
    uint32_t m_dwFlags = 0;
    double m_dFixedTemp = 0.0;
    // The power bit a site of the biome needs for its lights.
    uint32_t m_dwLightsMask = 0x80000000;
};

extern CBiome g_RainforestBiome;
extern CBiome g_SavannahBiome;
extern CBiome g_OceanBiome;
extern CBiome g_UnderseaBiome;
extern CBiome g_DeadBiome;
extern CBiome g_ClubEdenBiome;
extern CBiome g_HouseBiome;
extern CBiome g_TunnelsBiome;
extern CBiome g_BasementsBiome;
