// The plain air flow: a two-way exchange between neighbouring cels, or one way under its master
// (the ducts of a fan circuit); its switches, record and dump.
#include "game/simulation/air_flow.h"

#include <algorithm>
#include <cmath>

#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "game/features/vent.h"
#include "game/simulation/air_flows.h"
#include "game/simulation/biome_cel.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

CAirFlow::CAirFlow(CBiomeCel* from, CBiomeCel* to, uint16_t id, double rate, uint32_t twoWay,
                   double windSpeed, CVent* vent, double ventShare, CAirFlow* master)
    : m_pFrom(from),
      m_pTo(to),
      m_pMasterFlow(master),
      m_pVent(vent),
      m_dVentShare(ventShare),
      m_wId(id),
      m_bTwoWay(twoWay ? 1 : 0),
      m_dRate(rate),
      m_dWindSpeed(windSpeed)
{
}

CBiomeCel* CAirFlow::FindCel(const char* who, const char* name)
{
    CBiomeCel* cel = g_World.FindBiomeCel(name);
    if (!cel) LogLine("%s constructor - can't find cel %s", who, name ? name : "");
    return cel;
}

CAirFlow* CAirFlow::Create(const char* from, const char* to, uint16_t id, double rate,
                           uint32_t twoWay, uint32_t on, double windSpeed, CVent* vent,
                           double ventShare, CAirFlow* master)
{
    CBiomeCel* source = FindCel("CAirFlow", from);
    if (!source) return nullptr;
    CBiomeCel* destination = FindCel("CAirFlow", to);
    if (!destination) return nullptr;
    auto* flow =
        new CAirFlow(source, destination, id, rate, twoWay, windSpeed, vent, ventShare, master);
    if (master && flow->m_bTwoWay) {
        LogLine("CAirFlow: m_pMasterFlow != NULL && m_bTwoWay for %s to %s. eeek!",
                source->m_szName, destination->m_szName);
    }
    flow->SetOn(on);
    return flow;
}

void CAirFlow::Contribute(double sign)
{
    if (m_pTo) m_pTo->m_dWindSpeed += sign * m_dWindSpeed;
    // The vent follows its target; the flows move the target only.
    if (m_pVent) m_pVent->m_dTargetAirFlow += sign * m_dVentShare;
}

void CAirFlow::SetOn(uint32_t on)
{
    const int32_t value = on ? 1 : 0;
    if (value == m_bOn) return;
    Contribute(value ? 1.0 : -1.0);
    m_bOn = value;
}

void CAirFlow::SetReversed(uint32_t reversed)
{
    const int32_t value = reversed ? 1 : 0;
    if (value == m_bReversed) return;
    m_dWindSpeed = -m_dWindSpeed;
    m_bReversed = value;
    // Out with the old contribution, in with the reversed one.
    if (m_bOn && m_pTo) m_pTo->m_dWindSpeed += 2.0 * m_dWindSpeed;
}

void CAirFlow::Update(uint32_t elapsed)
{
    if (!m_bOn || !m_pFrom || !m_pTo) return;
    CBiomeCel& from = *m_pFrom;
    CBiomeCel& to = *m_pTo;
    if (m_bTwoWay) {
        // One step mixes the two cels at most wholly, to one pressure: a longer step would
        // overshoot, and a small cel beside a large one would swing further every step until
        // it held less than nothing.
        const double whole =
            from.m_dCelVolume * to.m_dCelVolume / (from.m_dCelVolume + to.m_dCelVolume);
        const double amount = std::min(m_dRate * elapsed / 7200.0, whole);
        const double a = from.m_dAirVolume / from.m_dCelVolume * amount;
        const double b = to.m_dAirVolume / to.m_dCelVolume * amount;
        const double newFrom = from.m_dAirVolume - a + b;
        const double newTo = to.m_dAirVolume - b + a;
        for (const CarriedQuantity& p : kCarriedQuantities) {
            to.*p.pending += (from.*p.current - to.*p.current) / newTo * a;
            from.*p.pending += (to.*p.current - from.*p.current) / newFrom * b;
        }
        to.m_dAirVolume = newTo;
        from.m_dAirVolume = newFrom;
        return;
    }
    // One way: a share of what the master moved in this same pass. Without a master there is
    // nothing to take a share of.
    if (!m_pMasterFlow) return;
    const double amount = m_pMasterFlow->m_dAmount * m_dRate;
    for (const CarriedQuantity& p : kCarriedQuantities) {
        to.*p.pending += from.*p.current * amount / to.m_dAirVolume;
        from.*p.pending -= from.*p.current * amount / from.m_dAirVolume;
    }
}

uint32_t CAirFlow::Save(plat::ByteWriter& out) const
{
    out.WriteU32(static_cast<uint32_t>(m_bOn));
    out.WriteU32(static_cast<uint32_t>(m_bReversed));
    out.WriteF64(m_dWindSpeed);
    return 1;
}

uint32_t CAirFlow::Load(plat::ByteReader& slot)
{
    uint32_t on = 0;
    uint32_t reversed = 0;
    double wind = 0.0;
    if (!slot.ReadU32(on) || !slot.ReadU32(reversed) || !ReadSavedValue(slot, wind)) {
        return 0;
    }
    m_bOn = on ? 1 : 0;
    m_bReversed = reversed ? 1 : 0;
    m_dWindSpeed = wind;
    return 1;
}

void CAirFlow::Dump()
{
    LogLine("\n%s to %s", m_pFrom ? m_pFrom->m_szName : "", m_pTo ? m_pTo->m_szName : "");
    LogLine("m_bOn \t\t %s", m_bOn ? "TRUE" : "FALSE");
    LogLine("m_bReversed \t\t %s", m_bReversed ? "TRUE" : "FALSE");
    LogLine("m_dWindSpeed \t\t%f", m_dWindSpeed);
}
