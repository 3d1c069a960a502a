/*
 * Builds a cel and matches it by name or first letter. The full constructor takes every start
 * value from the caller, while the short one leaves the header's defaults in place, and both copy
 * the name in the body because a char array cannot be initialised from a pointer.
 */
#include "game/simulation/biome_cel.h"

#include "game/core/names.h"

// Temperatures, humidity, gases and pollution fill both the current and the pending field, so the
// first change to a pending value starts from the real state and not from zero.
CBiomeCel::CBiomeCel(const char* name, uint32_t flags, CBiome* biome, double volume,
                     const BiomeCelState& state, CWaterTank* soilTank, CWaterTank* condenserTank,
                     uint16_t flowId)
    : m_pBiome(biome),
      m_pWaterTank(soilTank),
      m_pCondenserTank(condenserTank),
      m_wFlowId(flowId),
      m_dCelVolume(volume),
      m_dAirVolume(volume),
      m_dAirTemp(state.airTemp),
      m_dSoilTemp(state.soilTemp),
      m_dHumidity(state.humidity),
      m_dOxygen(state.oxygen),
      m_dCO2(state.co2),
      m_dLight(state.light),
      m_dSoilpH(state.soilpH),
      m_dSoilWater(state.soilWater),
      m_dLightLetThru(state.lightLetThru),
      m_dSoilNutrients(state.soilNutrients),
      m_dPollution(state.pollution),
      m_dPendingAirTemp(state.airTemp),
      m_dPendingSoilTemp(state.soilTemp),
      m_dPendingHumidity(state.humidity),
      m_dPendingOxygen(state.oxygen),
      m_dPendingCO2(state.co2),
      m_dPendingPollution(state.pollution),
      m_dwFlags(flags)
{
    CopyName(name, m_szName);
}

CBiomeCel::CBiomeCel(const char* name, CBiome* biome, CWaterTank* tank, uint32_t flags)
    : m_pBiome(biome), m_pWaterTank(tank), m_dwFlags(flags)
{
    CopyName(name, m_szName);
}

bool CBiomeCel::IsNamed(const char* name) const
{
    return NameEquals(m_szName, name);
}

bool CBiomeCel::IsLetter(char letter) const
{
    return m_szName[0] == letter;
}
