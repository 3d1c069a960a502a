// CDrain: a basement drain, a read-only feature over one deep-to-sub-soil water flow that the
// console reads for its flow and silt.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CWaterFlow;

class CDrain : public CFeature {
public:
    const char* Words() const override { return "drain"; }
    CDrain(const char* name, uint32_t flags, uint32_t powerMask, CWaterFlow* flow);

    uint32_t GetSize() override;
    // Id 50, the alarm of a flow clogged below half; 81, the flow; 82, the silt in percent;
    // then the base's. 0 for each without a flow.
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;

    CWaterFlow* m_pFlow = nullptr;  // not owned
};
