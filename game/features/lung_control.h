// CLungControl: the control of a biome's lung, a flexible air store that draws air from its
// biome, pushes it into another biome's lung or releases it; its lung flows do the moving.
#pragma once

#include <cstdint>

#include "game/simulation/sensor.h"

class CBiomeCel;

// Destination words of m_dwMode: draw from the biome, push to the lung of biome 21..24
// ("TRF", "TS", "TDB", "TO"), release.
inline constexpr uint32_t kLungDrawFromBiome = 17;
inline constexpr uint32_t kLungRelease = 26;

class CLungControl : public CSensor {
public:
    // The feature gets flags | 0x3 and mask | 0x400; the source code names the lung cel it
    // reads, the destination code the mode (and, for 21..24, that biome's lung cel).
    CLungControl(const char* name, uint32_t flags, uint32_t powerMask, uint16_t flowId,
                 uint16_t flowId2, uint32_t sourceCode, uint32_t destinationCode,
                 const SensorLimitTable* limits);

    // The flows carrying air to another biome's lung are the feature's own id (m_wId).
    uint16_t m_wFlowId2 = 0;  // the flows between the lung and its own biome
    CBiomeCel* m_pDestCel = nullptr;
    uint32_t m_dwMode = 0;
    // Set on every start; the lung flow clears it when nothing more can move.
    int32_t m_bAirMoving = 1;
};
