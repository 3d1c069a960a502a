/*
 * Runs a pump by switching one water flow on and off. Codes 21..24 choose its tanks, and the
 * chosen destination is also written into the flow, so the two must stay in step. The button
 * activates or deactivates the feature, Start and Stop switch the flow and its local effect, and
 * Update deactivates an active pump that has nothing to draw or no room to fill. The code and the
 * destination follow the base record in a save.
 */
#include "game/features/water_pump.h"

#include "game/simulation/water_flow.h"
#include "game/simulation/water_tank.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr uint32_t kPumpFuse = 0x40;
constexpr uint32_t kFirstCode = 21;
constexpr uint32_t kLastCode = 24;
// The main tanks by code 21..24.
constexpr const char* kMainTanks[] = {"RFTANK", "STANK", "DBTANK", "OTANK"};

// Code 22 gives index 1, STANK. The range check keeps the subtraction from wrapping below 21 and
// the index inside the table.
CWaterTank* MainTank(uint32_t code)
{
    if (code < kFirstCode || code > kLastCode) return nullptr;
    return g_World.FindWaterTank(kMainTanks[code - kFirstCode]);
}

// The code of a main tank, 0 for any other tank or none.
uint32_t CodeOfTank(const CWaterTank* tank)
{
    if (!tank) return 0;
    for (uint32_t code = kFirstCode; code <= kLastCode; ++code) {
        if (tank->IsNamed(kMainTanks[code - kFirstCode])) return code;
    }
    return 0;
}

}  // namespace

CWaterPump::CWaterPump(const char* name, uint32_t flags, uint32_t powerMask, uint16_t flowId,
                       uint32_t sourceCode, uint32_t destinationCode, CWaterFlow* flow)
    : CFeature(name, flags, powerMask | kPumpFuse), m_pFlow(flow)
{
    m_wId = flowId;
    m_dMalfunctionProb = 0.0;
    m_dPowerUsage = 1.0 / 480.0;
    m_bOn = 1;
    // The destination must come second: both calls write m_dwCode, and the later one is what
    // GetParameter and Save then give. The initializer list has already set m_pFlow, so that call
    // can aim the flow too.
    SetParameter(FEATURE_SOURCE, sourceCode, 0.0);
    SetParameter(FEATURE_DESTINATION, destinationCode, 0.0);
}

uint32_t CWaterPump::GetSize()
{
    return sizeof *this;
}

uint32_t CWaterPump::SetParameter(uint32_t id, uint32_t intValue, double doubleValue)
{
    if (id != FEATURE_SOURCE && id != FEATURE_DESTINATION) {
        return CFeature::SetParameter(id, intValue, doubleValue);
    }
    m_dwCode = intValue;
    CWaterTank* tank = MainTank(intValue);
    if (!tank) return 0;
    if (id == FEATURE_SOURCE) {
        m_pSourceTank = tank;
        return 1;
    }
    // The flow holds its own pointer to the destination. Changing only the pump's would leave
    // Update watching one tank while the flow still names another.
    m_pDestTank = tank;
    if (m_pFlow) m_pFlow->m_pTo = tank;
    return 1;
}

uint32_t CWaterPump::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    switch (id) {
        case FEATURE_DESTINATION:
            if (!outInt) return 0;
            *outInt = m_dwCode;
            return 1;
        case FEATURE_WATER_LEVEL:
            if (!outDouble) return 0;
            *outDouble = m_pDestTank ? m_pDestTank->FillPercent() : 0.0;
            return 1;
        default:
            return CFeature::GetParameter(id, outInt, outDouble);
    }
}

uint32_t CWaterPump::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteU32(m_dwCode);
    out.WriteU32(CodeOfTank(m_pDestTank));
    return 1;
}

uint32_t CWaterPump::Load(plat::ByteReader& in)
{
    // Everything is read before anything is stored: a refused record changes nothing.
    BaseRecord base{};
    uint32_t code = 0, destination = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadU32(code) || !in.ReadU32(destination)) return 0;
    ApplyBaseRecord(base);
    // The code is written whatever the destination, so it is read back whatever it is: a
    // snapshot put back after a refused load must give the old code.
    m_dwCode = code;
    if (CWaterTank* tank = MainTank(destination)) {
        m_pDestTank = tank;
        if (m_pFlow) m_pFlow->m_pTo = tank;
    }
    return 1;
}

void CWaterPump::Dump()
{
    CFeature::Dump();
}

void CWaterPump::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, "b_on", ControlKind::kButton, "", "", "Switch on"});
}

uint32_t CWaterPump::OnButton(const char* hotspot)
{
    if (hotspot && FindDeclaredControl(*this, hotspot)) {
        // This is no toggle: m_bOn alone picks the branch, so a second press with it still set
        // asks for Activate again.
        if (m_bOn) {
            Activate();
        } else {
            Deactivate();
        }
    }
    return 1;
}

void CWaterPump::Update(uint32_t now)
{
    m_dwTimeLastUpdate = now;
    if (!m_bActive) return;
    // A missing tank counts as dry or full, so an active pump lacking either end is deactivated at
    // its next Update. A level exactly at capacity is already full.
    const bool dry = !m_pSourceTank || m_pSourceTank->m_dWaterVol <= 0.0;
    const bool full = !m_pDestTank || m_pDestTank->m_dWaterVol >= m_pDestTank->m_dVolume;
    if (dry || full) Deactivate();
}

void CWaterPump::Start()
{
    CFeature::Start();
    g_World.StartLocalFX(m_wId);
    if (m_pFlow) m_pFlow->SetOn(1);
}

void CWaterPump::Stop()
{
    CFeature::Stop();
    g_World.StopLocalFX(m_wId);
    if (m_pFlow) m_pFlow->SetOn(0);
}
