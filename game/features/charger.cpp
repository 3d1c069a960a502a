#include "game/features/charger.h"

namespace {

constexpr char kSocket[] = "yCharge";
// The only object with a battery of its own.
constexpr char kGoggles[] = "goggles";

}  // namespace

CCharger::CCharger(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags | kFeatureRechargePoint, powerMask)
{
}

void CCharger::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, kSocket, ControlKind::kUseTarget, kGoggles, "", "Recharge"});
}
