// CSolarGenerator: turns the world's sunlight into power supply while it is active. Its
// m_dPowerUsage holds what it generates per game second, booked in the world's supply.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CSolarGenerator : public CFeature {
public:
    // Always powered, on.
    CSolarGenerator(const char* name, uint32_t flags);

    uint32_t GetSize() override;
    // Id 140: the generation per hour while active; then the base's.
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // While active, the booked generation follows the sunlight (sunlight / 36 a game second).
    void Update(uint32_t now) override;
    // No power check: generation begins at the next update.
    void Activate() override;
    // Takes back from the supply exactly what was booked.
    void Deactivate() override;
    // Nothing to book: the generator draws no power.
    void Start() override;
    void Stop() override;
};
