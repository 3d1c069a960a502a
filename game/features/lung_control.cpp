// CLungControl: built here with its fields; its panel, parameters and pumping come with the
// other climate machines.
#include "game/features/lung_control.h"

#include "game/world/world.h"

namespace {

// The lung cel of a biome code, none for another code.
CBiomeCel* LungCel(uint32_t code)
{
    static const char* const kLungCels[] = {"TRF", "TS", "TDB", "TO"};
    if (code < 21 || code > 24) return nullptr;
    return g_World.FindBiomeCel(kLungCels[code - 21]);
}

}  // namespace

CLungControl::CLungControl(const char* name, uint32_t flags, uint32_t powerMask, uint16_t flowId,
                           uint16_t flowId2, uint32_t sourceCode, uint32_t destinationCode,
                           const SensorLimitTable* limits)
{
    Init(name, flags | 0x3, powerMask | 0x400);
    m_wId = flowId;
    m_wFlowId2 = flowId2;
    m_pCel = LungCel(sourceCode);
    m_pDestCel = LungCel(destinationCode);
    m_dwMode = destinationCode;
    m_pLimits = limits;
    m_dAirTempError = 0.05;
    m_dCO2Error = 0.0001;
    m_dHumidityError = 0.05;
    m_dLightError = 0.001;
    m_dOxygenError = 0.001;
    m_dPollutionError = 0.01;
    m_dSoilTempError = 0.05;
    m_dSoilpHError = 0.01;
    m_dSoilWaterError = 0.01;
    m_dWindSpeedError = 0.01;
}
