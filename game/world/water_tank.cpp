/*
 * Stores a tank's name and two volumes as given and matches names through shared helpers.
 */
#include "game/world/water_tank.h"

#include "game/core/names.h"

CWaterTank::CWaterTank(const char* name, double volume, double waterVolume)
    : m_dVolume(volume), m_dWaterVol(waterVolume)
{
    CopyName(name, m_szName);
}

bool CWaterTank::IsNamed(const char* name) const
{
    return NameEquals(m_szName, name);
}
