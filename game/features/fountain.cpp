/*
 * Switches the spot effects named by m_wId on in Start and off in Stop, each after the base class
 * has done its part.
 */
#include "game/features/fountain.h"

#include "game/world/world.h"

CFountain::CFountain(const char* name, uint32_t flags, uint32_t powerMask, uint16_t effectId)
    : CFeature(name, flags, powerMask)
{
    m_wId = effectId;
    m_dPowerUsage = 1.0 / 1800.0;
}

uint32_t CFountain::GetSize()
{
    return sizeof *this;
}

void CFountain::Start()
{
    CFeature::Start();
    g_World.SwitchFX(m_wId, 1);
}

void CFountain::Stop()
{
    CFeature::Stop();
    g_World.SwitchFX(m_wId, 0);
}
