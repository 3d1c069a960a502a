// CVent: a read-only vent whose shown air flow follows, with a delay, what the air flows
// feeding it deliver; those flows raise and lower its target while they are on.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CVent : public CFeature {
public:
    const char* Words() const override { return "vent"; }
    // Always powered.
    CVent(const char* name, uint32_t flags);

    uint32_t GetSize() override;
    // Id 80: the flow shown; then the base's.
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // The base record, the flow at 40 and the target at 48; Load refuses a short record or a
    // NaN and then changes nothing.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Dump() override;
    // The shown flow moves toward the target by 1/360 per game second.
    void Update(uint32_t now) override;

    double m_dAirFlow = 0.0;        // the flow shown
    double m_dTargetAirFlow = 0.0;  // what the feeding flows deliver now
};
