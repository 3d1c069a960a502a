// CVent: a read-only vent whose shown air flow follows, with a delay, what the air flows
// feeding it deliver; those flows raise and lower its target while they are on.
#pragma once

#include "game/world/feature.h"

class CVent : public CFeature {
public:
    // Always powered.
    CVent(const char* name, uint32_t flags);

    double m_dAirFlow = 0.0;        // the flow shown
    double m_dTargetAirFlow = 0.0;  // what the feeding flows deliver now
};
