/*
 * Moves a shown air flow toward a target at a steady rate instead of jumping to it. Update does
 * the moving, and Save keeps both values so that a loaded game continues the same approach.
 */
#include "game/features/vent.h"

#include <cmath>

#include "game/core/log_text.h"
#include "interface/feature_parameters.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

// Game seconds for the shown flow to move by one unit.
constexpr double kSecondsPerUnit = 360.0;

}  // namespace

CVent::CVent(const char* name, uint32_t flags) : CFeature(name, flags, kPowerAlways) {}

uint32_t CVent::GetSize()
{
    return 104;
}

uint32_t CVent::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    if (id != FEATURE_AIR_FLOW) return CFeature::GetParameter(id, outInt, outDouble);
    if (!outDouble) return 0;
    *outDouble = m_dAirFlow;
    return 1;
}

uint32_t CVent::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteF64(m_dAirFlow);
    out.WriteF64(m_dTargetAirFlow);
    return 1;
}

uint32_t CVent::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    double flow = 0.0;
    double target = 0.0;
    if (!ReadBaseRecord(in, base) || !in.ReadF64(flow) || !in.ReadF64(target)) return 0;
    // A NaN target would never compare equal, and Update would lower the flow on each tick without
    // end.
    if (!std::isfinite(flow) || !std::isfinite(target)) return 0;
    ApplyBaseRecord(base);
    m_dAirFlow = flow;
    m_dTargetAirFlow = target;
    return 1;
}

void CVent::Dump()
{
    CFeature::Dump();
    LogLine("m_dAirFlow: \t\t %f", m_dAirFlow);
}

void CVent::Update(uint32_t now)
{
    const double step = static_cast<uint32_t>(now - m_dwTimeLastUpdate) / kSecondsPerUnit;
    // Stamped even when the flow is at rest, so a later change of target does not start with one
    // huge step.
    m_dwTimeLastUpdate = now;
    if (m_dAirFlow == m_dTargetAirFlow) return;
    // Landing on the target avoids overshooting it back and forth. After 36 seconds the step is
    // 0.1, so a flow of 0.95 with target 1.0 becomes exactly 1.0.
    if (std::fabs(m_dTargetAirFlow - m_dAirFlow) <= step) {
        m_dAirFlow = m_dTargetAirFlow;
    } else {
        m_dAirFlow += m_dTargetAirFlow > m_dAirFlow ? step : -step;
    }
}
