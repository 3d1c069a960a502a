// The world's two flow passes: every air flow between cels, then the cels' commit; every water
// flow between tanks, then the tanks' commit. Each runs for the game time since its own last run.
#include "game/simulation/air_flow.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/water_flow.h"
#include "game/world/timeline.h"
#include "game/world/world.h"

uint32_t CWorld::UpdateAirFlows()
{
    const uint32_t now = g_Timeline.m_dwTime;
    const uint32_t elapsed = now - m_dwTimeLastAirFlowsUpdate;
    m_dwTimeLastAirFlowsUpdate = now;
    for (CAirFlow* flow : m_airflows) flow->Update(elapsed);
    CopyCelState();
    return 1;
}

void CWorld::CopyCelState()
{
    // No bound here: the cels' own update bounds their values.
    for (CBiomeCel* cel : m_biomeCels) {
        cel->m_dAirTemp = cel->m_dPendingAirTemp;
        cel->m_dSoilTemp = cel->m_dPendingSoilTemp;
        cel->m_dHumidity = cel->m_dPendingHumidity;
        cel->m_dOxygen = cel->m_dPendingOxygen;
        cel->m_dCO2 = cel->m_dPendingCO2;
        cel->m_dPollution = cel->m_dPendingPollution;
    }
}

uint32_t CWorld::UpdateWaterFlows()
{
    const uint32_t now = g_Timeline.m_dwTime;
    const uint32_t elapsed = now - m_dwTimeLastWaterFlowsUpdate;
    m_dwTimeLastWaterFlowsUpdate = now;
    for (CWaterFlow* flow : m_waterflows) flow->Update(elapsed);
    return UpdateWaterTanks();
}
