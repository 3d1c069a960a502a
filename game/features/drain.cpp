/*
 * Answers queries about one water flow, working out alarm, flow and silt afresh from the flow and
 * its source tank, and hands other ids to CFeature.
 */
#include "game/features/drain.h"

#include "game/simulation/water_flow.h"
#include "game/simulation/water_tank.h"
#include "interface/feature_parameters.h"

namespace {

// Below this free flow the drain is clogged.
constexpr double kCloggedFreeFlow = 0.5;
// The console's scale of the flow.
constexpr double kFlowScale = 400.0;

}  // namespace

CDrain::CDrain(const char* name, uint32_t flags, uint32_t powerMask, CWaterFlow* flow)
    : CFeature(name, flags, powerMask), m_pFlow(flow)
{
}

uint32_t CDrain::GetSize()
{
    return 96;
}

uint32_t CDrain::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    const CWaterFlow* flow = m_pFlow;
    switch (id) {
        case FEATURE_ALARMS:
            if (!outInt) return 0;
            *outInt = flow && flow->m_dFreeFlow < kCloggedFreeFlow ? 1 : 0;
            return 1;
        case FEATURE_WATER_FLOW: {
            if (!outDouble) return 0;
            // Fill fraction times free flow, m_dMag and 400: a half-full tank with 0.8 and 1 gives
            // 160. No source, or one without volume, reads 0 and avoids dividing by zero.
            const CWaterTank* source = flow ? flow->m_pFrom : nullptr;
            *outDouble = source && source->m_dVolume > 0.0
                             ? source->m_dWaterVol / source->m_dVolume * flow->m_dFreeFlow *
                                   flow->m_dMag * kFlowScale
                             : 0.0;
            return 1;
        }
        case FEATURE_SILT_LEVEL:
            // Free flow 0.75 reads as 25 percent silt; the alarm needs more than 50.
            if (!outDouble) return 0;
            *outDouble = flow ? (1.0 - flow->m_dFreeFlow) * 100.0 : 0.0;
            return 1;
        default:
            return CFeature::GetParameter(id, outInt, outDouble);
    }
}
