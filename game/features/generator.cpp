/*
 * Books a machine's output in the world's power supply by difference, m_dPowerUsage remembering
 * between updates how much is booked.
 */
#include "game/features/generator.h"

#include "game/world/world.h"
#include "interface/feature_parameters.h"

CGenerator::CGenerator(const char* name, uint32_t flags) : CFeature(name, flags, kPowerAlways)
{
    m_bOn = 1;
}

uint32_t CGenerator::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    if (id != FEATURE_POWER_GENERATION) return CFeature::GetParameter(id, outInt, outDouble);
    if (!outDouble) return 0;
    *outDouble = m_bActive ? m_dPowerUsage * 3600.0 : 0.0;
    return 1;
}

void CGenerator::Update(uint32_t now)
{
    m_dwTimeLastUpdate = now;
    if (!m_bActive) return;
    const double generation = Generation();
    // With 2.0 booked and 2.5 generated now, only 0.5 is added; a fall to 1.5 adds -0.5.
    g_World.AddPowerSupply(generation - m_dPowerUsage);
    m_dPowerUsage = generation;
}

void CGenerator::Activate()
{
    m_bActive = 1;
    if (m_bWorking) Start();
}

void CGenerator::Deactivate()
{
    m_bActive = 0;
    if (m_bWorking) {
        g_World.RemovePowerSupply(m_dPowerUsage);
        m_dPowerUsage = 0.0;
    }
    Stop();
}
