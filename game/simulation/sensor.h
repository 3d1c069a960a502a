// CSensor: a sensor probe, the feature whose readings and alarms the console shows.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CSensor : public CFeature {
public:
    using CFeature::CFeature;

    // Resets the minimum and maximum record (and today's rainfall).
    void ResetMinMax();

    uint32_t m_dwAlarms = 0;  // alarm word, read for the world's alarms
};
