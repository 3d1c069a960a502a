// CGenerator: a machine that turns something of the world into power supply while active. Its
// m_dPowerUsage holds what it generates per game second, booked in the world's supply.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CGenerator : public CFeature {
public:
    const char* Words() const override { return "generator"; }
    // Always powered, on.
    CGenerator(const char* name, uint32_t flags);

    // Id 140: the generation per hour while active; then the base's.
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // While active, the booked generation follows Generation().
    void Update(uint32_t now) override;
    // No power check: generation begins at the next update.
    void Activate() override;
    // Takes back from the supply exactly what was booked, then stops.
    void Deactivate() override;

protected:
    // What it generates per game second now.
    virtual double Generation() const = 0;
};
