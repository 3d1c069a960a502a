// The plain water flow: a set amount per game hour, clogging, proportional to the source's fill,
// mixing oxygen, pH, salinity, temperature and purity into the destination.
#include "game/simulation/water_flow.h"

#include <algorithm>
#include <cmath>

#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "game/simulation/water_tank.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

// Moves water between two tanks found by name. Create looks both up before it builds a flow, so a
// flow made there has two tanks. Update shifts the volume between them at once, but writes the
// mixed properties only to the destination's pending fields, which CWaterTank::ApplyPendingState
// later makes current. Save and Load carry the switch, direction, free flow and purity; the tanks,
// rate and clog rate stay as Create set them.
CWaterFlow::CWaterFlow(CWaterTank* from, CWaterTank* to, uint16_t id, double magnitude, uint32_t on,
                       double clogRate, double purity, uint32_t proportional)
    : m_pFrom(from),
      m_pTo(to),
      m_wId(id),
      m_bOn(on ? 1 : 0),
      m_bProportional(proportional ? 1 : 0),
      m_dMag(magnitude),
      m_dClogRate(clogRate),
      m_dPurity(purity)
{
}

CWaterTank* CWaterFlow::FindTank(const char* who, const char* name)
{
    CWaterTank* tank = g_World.FindWaterTank(name);
    if (!tank) LogLine("%s constructor - can't find tank %s", who, name ? name : "");
    return tank;
}

CWaterFlow* CWaterFlow::Create(const char* from, const char* to, uint16_t id, double magnitude,
                               uint32_t on, double clogRate, double purity, uint32_t proportional)
{
    CWaterTank* source = FindTank("CWaterFlow", from);
    if (!source) return nullptr;
    CWaterTank* destination = FindTank("CWaterFlow", to);
    if (!destination) return nullptr;
    return new CWaterFlow(source, destination, id, magnitude, on, clogRate, purity, proportional);
}

void CWaterFlow::SetOn(uint32_t on)
{
    m_bOn = on ? 1 : 0;
}

void CWaterFlow::Update(uint32_t elapsed)
{
    // A pump pointed at its own source moves nothing: the mix below would count the water
    // twice.
    if (!m_bOn || !m_pFrom || !m_pTo || m_pFrom == m_pTo) return;
    CWaterTank& s = m_bReversed ? *m_pTo : *m_pFrom;
    CWaterTank& d = m_bReversed ? *m_pFrom : *m_pTo;

    // Elapsed time counts game seconds and the rate is per hour: a rate of 120 at free flow 0.5
    // moves 60 * 120 * 0.5 / 3600 = 1 unit in 60 seconds.
    double amount = elapsed * m_dMag * m_dFreeFlow / 3600.0;
    if (m_bProportional) amount = amount * s.m_dWaterVol / s.m_dVolume;
    // The source must hold more than the whole amount, or nothing moves at all. This is tested
    // before the cut below, so a low source gives nothing even where the destination has room for
    // only a little.
    if (s.m_dWaterVol <= amount) return;
    if (d.m_bBounded) {
        if (d.m_dWaterVol >= d.m_dVolume) return;
        // With a capacity of 100 and 98 held, an amount of 5 becomes 2.
        amount = std::min(amount, d.m_dVolume - d.m_dWaterVol);
    }
    if (amount == 0.0) return;

    // The mix replaces the destination's pending values: with several flows into one tank in
    // a pass, the last in list order decides the mix while every flow's water is added.
    const double n = d.m_dWaterVol + amount;
    // An average weighted by volume: 90 units at 20 and 10 arriving at 30 give (1800 + 300) / 100
    // = 21. It reads the destination's volume by reference, so the volumes may change only after
    // the last mix.
    const auto mix = [&](double dValue, double sValue) {
        return (dValue * d.m_dWaterVol + sValue * amount) / n;
    };
    d.m_dPendingOxygen = mix(d.m_dOxygen, s.m_dOxygen);
    d.m_dPendingPH = mix(d.m_dPH, s.m_dPH);
    d.m_dPendingSalinity = mix(d.m_dSalinity, s.m_dSalinity);
    d.m_dPendingTemp = mix(d.m_dTemp, s.m_dTemp);
    d.m_dPendingPurity = mix(d.m_dPurity, m_dPurity >= 0.0 ? m_dPurity : s.m_dPurity);
    s.m_dWaterVol -= amount;
    d.m_dWaterVol = n;

    if (m_dClogRate != 0.0) {
        // Only an update that moved water gets here and clogs the flow. At free flow 0 the amount
        // is 0, so nothing more moves until something raises it.
        m_dFreeFlow = std::clamp(m_dFreeFlow - m_dClogRate * elapsed, 0.0, 1.0);
    }
}

uint32_t CWaterFlow::Save(plat::ByteWriter& out) const
{
    // Two 32-bit and two 64-bit values fill the 24 bytes, in the order Load reads them.
    out.WriteU32(static_cast<uint32_t>(m_bOn));
    out.WriteU32(static_cast<uint32_t>(m_bReversed));
    out.WriteF64(m_dFreeFlow);
    out.WriteF64(m_dPurity);
    return 1;
}

uint32_t CWaterFlow::Load(plat::ByteReader& slot)
{
    // Locals take the values first, so a failed read leaves the members alone.
    uint32_t on = 0;
    uint32_t reversed = 0;
    double freeFlow = 0.0;
    double purity = 0.0;
    if (!slot.ReadU32(on) || !slot.ReadU32(reversed) || !ReadSavedValue(slot, freeFlow) ||
        !ReadSavedValue(slot, purity)) {
        return 0;
    }
    m_bOn = on ? 1 : 0;
    m_bReversed = reversed ? 1 : 0;
    m_dFreeFlow = std::clamp(freeFlow, 0.0, 1.0);
    m_dPurity = purity;
    return 1;
}

void CWaterFlow::Dump()
{
    LogLine("\n%s to %s", m_pFrom ? m_pFrom->m_szName : "", m_pTo ? m_pTo->m_szName : "");
    LogLine("m_bOn \t\t %s", m_bOn ? "TRUE" : "FALSE");
    LogLine("m_bReversed \t\t %s", m_bReversed ? "TRUE" : "FALSE");
    LogLine("m_dMag \t\t%f", m_dMag);
    if (m_dClogRate != 0.0) LogLine("m_dFreeFlow \t\t%f", m_dFreeFlow);
    if (m_bProportional && m_pFrom) {
        LogLine("pFrom->m_dWaterVol / pFrom->m_dVolume \t\t%f / %f, %f", m_pFrom->m_dWaterVol,
                m_pFrom->m_dVolume, m_pFrom->m_dWaterVol / m_pFrom->m_dVolume);
    }
}
