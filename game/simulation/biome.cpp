// The nine biomes and what they compute over their cels.
#include "game/simulation/biome.h"

#include "game/simulation/biome_cel.h"
#include "game/simulation/sensor.h"
#include "game/world/world.h"

CBiome g_RainforestBiome;
CBiome g_SavannahBiome;
CBiome g_OceanBiome;
CBiome g_UnderseaBiome;
CBiome g_DeadBiome;
CBiome g_ClubEdenBiome;
CBiome g_HouseBiome;
CBiome g_TunnelsBiome;
CBiome g_BasementsBiome;

void CBiome::AddCel(CBiomeCel* cel)
{
    // Duplicates are not filtered: a cel added twice weighs double in the health average and the
    // trend.
    m_cels.push_back(cel);
}

void CBiome::AddSensor(CFeature* sensor)
{
    m_sensors.push_back(sensor);
}

void CBiome::UpdateAmbientTemp()
{
    if (m_dwFlags & kBiomeFixedTemp) {
        m_dAmbientTemp = m_dFixedTemp;
    } else {
        // A gain of 10 at sunlight 0.5 with 15 degrees outside gives 20.
        m_dAmbientTemp = m_dSolarGain * g_World.m_dSunlight + g_World.m_dExtTemp;
    }
}

double CBiome::GetAverageAirTempReading() const
{
    double sum = 0.0;
    size_t count = 0;
    for (CFeature* feature : m_sensors) {
        // The list holds plain features; one that is no CSensor is left out of both sum and count.
        if (const auto* sensor = dynamic_cast<const CSensor*>(feature)) {
            sum += sensor->m_dAirTempReading;
            ++count;
        }
    }
    return count ? sum / static_cast<double>(count) : 0.0;
}

double CBiome::GetAveragePlantHealth() const
{
    if (m_cels.empty()) return 0.0;
    double sum = 0.0;
    // Each cel weighs the same whatever its volume, and one without plants still counts with its
    // stored health.
    for (const CBiomeCel* cel : m_cels) sum += cel->m_dPlantHealth;
    return sum / static_cast<double>(m_cels.size());
}

int32_t CBiome::GetPlantHealthTrend() const
{
    int32_t trend = 0;
    for (const CBiomeCel* cel : m_cels) {
        // UpdatePlantHealth leaves both flags alone when health is unchanged, so a steady cel
        // still counts in its last direction. Three rising and one falling give 2.
        if (cel->m_dwFlags & kCelHealthRising) {
            ++trend;
        } else if (cel->m_dwFlags & kCelHealthFalling) {
            --trend;
        }
    }
    return trend;
}
