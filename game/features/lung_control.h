// CLungControl: the control of a biome's lung, a flexible air store that draws air from its
// biome, pushes it into another biome's lung or releases it; its lung flow does the moving.
#pragma once

#include <cstdint>

#include "game/simulation/sensor.h"

class CBiomeCel;

// Destination words of m_dwMode.
inline constexpr uint32_t kLungDrawFromBiome = 17;
inline constexpr uint32_t kLungRelease = 26;

class CLungControl : public CSensor {
public:
    uint16_t m_wId = 0;       // the flows carrying air to another biome's lung
    uint16_t m_wFlowId2 = 0;  // the flows between the lung and its own biome
    CBiomeCel* m_pDestCel = nullptr;
    // 17 draw air from the biome, 21 to 24 push to that biome's lung, 26 release.
    uint32_t m_dwMode = 0;
    int32_t m_bAirMoving = 1;

protected:
    using CSensor::CSensor;
};
