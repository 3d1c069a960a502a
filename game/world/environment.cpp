// The world's environment phase: weather, sunlight, the biomes and their cels, the dead
// biome's regrowth milestones and the battery; and the tanks' commit after the water phase.
#include <cmath>

#include "game/core/utilities.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/water_tank.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"

ProgressLinks g_ProgressLinks;

namespace {

// Moves a value toward its target by step; once there, draws a new target in lo..hi.
void Drift(double& value, double& target, double step, double lo, double hi)
{
    if (std::fabs(target - value) > step) {
        value += target > value ? step : -step;
    } else {
        target = RandomBetween(lo, hi);
    }
}

// Where the time of day lies between the night's minimum (06:00) and the day's maximum (noon).
double WarmthOfDay(uint32_t t)
{
    if (t < 21600) return (21600.0 - t) / 64800.0;
    if (t < 43200) return (t - 21600.0) / 21600.0;
    return 1.0 - (t - 43200.0) / 64800.0;
}

CBiome* const kBiomesInOrder[] = {&g_RainforestBiome, &g_SavannahBiome,  &g_OceanBiome,
                                  &g_UnderseaBiome,   &g_DeadBiome,      &g_ClubEdenBiome,
                                  &g_HouseBiome,      &g_BasementsBiome, &g_TunnelsBiome};

}  // namespace

void CWorld::UpdateEnvironment()
{
    const uint32_t now = g_Timeline.m_dwTime;
    const uint32_t elapsed = now - m_dwTimeLastEnvUpdate;
    if (elapsed == 0) return;
    m_dwTimeLastEnvUpdate = now;

    Drift(m_dBlueSky, m_dBlueSkyTarget, elapsed / 36000.0, m_dBlueSkyMin, m_dBlueSkyMax);
    if (CSite* site = CurrentSite()) site->BlendPalette();
    m_dSunlight = (m_dBlueSky * 0.7 + 0.3) * g_Timeline.m_dDaylight;
    Drift(m_dDayMaxExtTemp, m_dDayMaxExtTempTarget, elapsed / 36000.0, m_dDayMaxExtTempMin,
          m_dDayMaxExtTempMax);
    Drift(m_dNightMinExtTemp, m_dNightMinExtTempTarget, elapsed / 36000.0, m_dNightMinExtTempMin,
          m_dNightMinExtTempMax);
    m_dExtTemp = (m_dDayMaxExtTemp - m_dNightMinExtTemp) * WarmthOfDay(g_Timeline.m_dwTimeOfDay) +
                 m_dNightMinExtTemp;
    Drift(m_dWindSpeed, m_dWindSpeedTarget, elapsed / 3600.0, m_dWindSpeedMin, m_dWindSpeedMax);

    for (CBiome* biome : kBiomesInOrder) biome->UpdateAmbientTemp();
    UpdateBiomeCels();
    UpdateBattery(elapsed);
}

void CWorld::UpdateBattery(uint32_t elapsed)
{
    m_dPower -= m_dPowerDemand * elapsed;
    m_dPower += m_dPowerSupply * elapsed;
    if (!(m_dwPowerFlags & kPowerWorld)) {
        if (m_dPower >= 3.0) {
            PowerOn();
        } else if (m_dPower < 0.0) {
            m_dPower = 0.0;
        }
    } else if (m_dPower <= 0.0) {
        PowerFail();
    } else if (m_dPower > 200.0) {
        m_dPower = 200.0;
    }
}

uint32_t CWorld::UpdateBiomeCels()
{
    const uint32_t now = g_Timeline.m_dwTime;
    const uint32_t elapsed = now - m_dwTimeLastCelsUpdate;
    m_dwTimeLastCelsUpdate = now;

    double deadSum = 0.0;
    uint32_t deadCount = 0;
    for (CBiomeCel* cel : m_biomeCels) {
        cel->UpdateState(elapsed);
        cel->UpdatePlantHealth();
        if (cel->m_dwFlags & kCelDeadBiome) {
            deadSum += cel->m_dPlantHealth;
            ++deadCount;
        }
    }

    // A player looking at a site's view sees the vines across its ways grow.
    if (CSite* site = CurrentSite()) site->FollowVines(Player().location);

    // The dead biome's regrowth counts only while the player is there to see it.
    if (deadCount && PlayerAwakeAndStill() && g_ProgressLinks.SetMilestone) {
        const double average = deadSum / deadCount;
        if (average > 0.01) g_ProgressLinks.SetMilestone(kMilestoneRegrowth);
        if (average > 0.3) g_ProgressLinks.SetMilestone(0x20000000);
        if (average > 0.4) g_ProgressLinks.SetMilestone(0x40000000);
    }
    return 1;
}

uint32_t CWorld::UpdateWaterTanks()
{
    for (CWaterTank* tank : m_waterTanks) tank->ApplyPendingState();
    return 1;
}
