// COcean: the ocean, the one tank with a life of its own.
#pragma once

#include <cstdint>

#include "game/world/water_tank.h"

class COcean : public CWaterTank {
public:
    using CWaterTank::CWaterTank;

    // Temperature, pH, algae, health and tide.
    void UpdateState(uint32_t now);

    double m_dHealth = 1.0;  // 0 dead .. 1; 0.5 and above healthy
};
