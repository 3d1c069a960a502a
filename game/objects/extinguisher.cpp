// CExtinguisher: spraying it where the player stands.
#include "game/objects/extinguisher.h"

#include "game/body/self.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/water_tank.h"
#include "game/world/timeline.h"

namespace {

constexpr double kSprayWater = 0.1;
constexpr double kSprayCO2 = 0.01;

}  // namespace

CExtinguisher::CExtinguisher(const char* name, uint32_t nameStringId, uint16_t kind)
    : CGameObj(name, nameStringId, kObjExtinguisher, 15.0), m_wKind(kind)
{
}

uint32_t CExtinguisher::GetSize()
{
    return sizeof *this;
}

uint32_t CExtinguisher::OnUse()
{
    CBiomeCel* cel = g_Self.m_pCel;
    // With no cel there is nothing to spray into, yet the use still returns 1.
    if (!cel) return 1;
    if (m_wKind == kExtinguisherWater) {
        if (cel->m_pWaterTank) {
            cel->m_pWaterTank->m_dWaterVol += kSprayWater;
            // The rain time is stamped only when a tank took the water.
            cel->m_dwTimeLastRain = g_Timeline.m_dwTime;
        }
    } else if (m_wKind == kExtinguisherCO2) {
        // Sprays add up in the pending amount: ten of them put in 0.1.
        cel->m_dPendingCO2 += kSprayCO2;
    }
    return 1;
}
