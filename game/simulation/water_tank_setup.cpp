/*
 * Builds a tank from its starting values and compares its name.
 */
#include "game/simulation/water_tank.h"

#include "game/core/names.h"

// Pending values start equal to the current ones, so applying them before any flow has run brings
// in no stray zeros. A fill of 50 percent in a capacity of 200 gives 100 units.
CWaterTank::CWaterTank(const char* name, uint32_t bounded, double capacity, double fillPercent,
                       double oxygen, double pH, double salinity, double temp, double purity)
    : m_dVolume(capacity),
      m_dWaterVol(fillPercent * 0.01 * capacity),
      m_bBounded(static_cast<int32_t>(bounded)),
      m_dTemp(temp),
      m_dSalinity(salinity),
      m_dOxygen(oxygen),
      m_dPH(pH),
      m_dPurity(purity),
      m_dPendingTemp(temp),
      m_dPendingSalinity(salinity),
      m_dPendingOxygen(oxygen),
      m_dPendingPH(pH),
      m_dPendingPurity(purity)
{
    CopyName(name, m_szName);
}

bool CWaterTank::IsNamed(const char* name) const
{
    return NameEquals(m_szName, name);
}
