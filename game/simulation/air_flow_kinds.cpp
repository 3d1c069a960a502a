// The soil-bed flow (a fan circuit drawing tunnel air through an area's soil), the lung flow
// (air pumped by a lung control) and the bubble flow (air bubbled through the ocean).
#include <algorithm>
#include <cmath>

#include "game/core/log_text.h"
#include "game/features/lung_control.h"
#include "game/simulation/air_flows.h"
#include "game/simulation/ocean.h"
#include "game/world/world.h"

CSoilBedFlow* CSoilBedFlow::Create(const char* from, const char* to, uint16_t id, double rate,
                                   uint32_t on, double windSpeed)
{
    CBiomeCel* source = FindCel("CSoilBedFlow", from);
    if (!source) return nullptr;
    CBiomeCel* destination = FindCel("CSoilBedFlow", to);
    if (!destination) return nullptr;
    auto* flow =
        new CSoilBedFlow(source, destination, id, rate, 0, windSpeed, nullptr, 0.0, nullptr);
    // Its wind counts only from the first time it is switched on.
    flow->m_bOn = on ? 1 : 0;
    return flow;
}

void CSoilBedFlow::Update(uint32_t elapsed)
{
    if (!m_bOn) return;
    CBiomeCel& from = *m_pFrom;
    CBiomeCel& to = *m_pTo;
    // Kept in the member because one-way flows with this master take their share of it in
    // CAirFlow::Update, so the master must run before them in the pass. A rate of 3600 over an
    // elapsed 100 gives 50.
    m_dAmount = m_dRate * elapsed / 7200.0;
    if (m_dAmount > from.m_dAirVolume) {
        // Too little air to draw: this pass moves nothing, nor do the circuit's ducts.
        m_dAmount = 0.0;
        return;
    }
    const double amount = m_dAmount;
    const double v = from.m_dAirVolume;
    const double w = to.m_dAirVolume;
    // Heat goes from the source's air into its soil, from there to the destination's soil, and
    // from that into the destination's air. Soil moves a third as far as air for the same heat:
    // drawing 10 from 100 at 30 degrees takes 3 off the air and adds 1 to the soil. Only pending
    // values change, so each line still reads the temperatures of the pass's start.
    from.m_dPendingSoilTemp += amount * from.m_dAirTemp / (3.0 * v);
    from.m_dPendingAirTemp -= from.m_dAirTemp * amount / v;
    to.m_dPendingSoilTemp += from.m_dSoilTemp * amount / (3.0 * w);
    from.m_dPendingSoilTemp -= from.m_dSoilTemp * amount / (3.0 * v);
    to.m_dPendingAirTemp += to.m_dSoilTemp * amount / w;
    to.m_dPendingSoilTemp -= to.m_dSoilTemp * amount / (3.0 * w);
    // Humidity, CO2 and oxygen pass through; the soil keeps the pollution.
    for (const CarriedQuantity& p : kCarriedQuantities) {
        // Heat has already travelled through the soil above; mixing it here would count it twice.
        if (p.current == &CBiomeCel::m_dAirTemp) continue;
        if (p.current != &CBiomeCel::m_dPollution) to.*p.pending += from.*p.current * amount / w;
        from.*p.pending -= from.*p.current * amount / v;
    }
}

CLungAirFlow* CLungAirFlow::Create(const char* from, const char* to, uint16_t id,
                                   const char* lungControl, double rate, double windSpeed,
                                   CVent* vent, double ventShare)
{
    CBiomeCel* source = FindCel("CLungAirFlow", from);
    if (!source) return nullptr;
    CBiomeCel* destination = FindCel("CLungAirFlow", to);
    if (!destination) return nullptr;
    // The cast gives null for a feature of another class as well as for a missing one, so a flow
    // made here has its lung control.
    auto* lung = dynamic_cast<CLungControl*>(g_World.FindFeature(lungControl));
    if (!lung) {
        LogLine("CLungAirFlow constructor - can't find lung control %s",
                lungControl ? lungControl : "");
        return nullptr;
    }
    auto* flow =
        new CLungAirFlow(source, destination, id, rate, 0, windSpeed, vent, ventShare, nullptr);
    flow->m_pLungControl = lung;
    return flow;
}

void CLungAirFlow::Transfer(CBiomeCel& s, CBiomeCel& r, double amount)
{
    // A sender must keep some air, since flows divide by its volume; an amount equal to all it
    // holds is refused too.
    if (s.m_dAirVolume <= amount) return;
    m_pLungControl->m_bAirMoving = 1;
    const double n = r.m_dAirVolume + amount;
    for (const CarriedQuantity& p : kCarriedQuantities) {
        // Moves the receiver to the volume-weighted mean: 10 at 30 degrees into 90 at 20 adds 1
        // degree. The sender loses volume but its temperature and concentrations stay the same.
        r.*p.pending += (s.*p.current - r.*p.current) * amount / n;
    }
    s.m_dAirVolume -= amount;
    r.m_dAirVolume = n;
}

void CLungAirFlow::Update(uint32_t)
{
    if (!m_bOn || !m_pLungControl) return;
    CLungControl& lung = *m_pLungControl;
    CBiomeCel& from = *m_pFrom;
    CBiomeCel& to = *m_pTo;
    // The step is a fraction of the gap between nominal and actual volume, per pass and regardless
    // of elapsed time: 100 nominal holding 80 at rate 0.1 gives 2. The sign is dropped because the
    // mode, not the gap, sets the direction.
    double amount = std::fabs((from.m_dCelVolume - from.m_dAirVolume) * m_dRate);
    switch (lung.m_dwMode) {
        case kLungDrawFromBiome:
            // Drawing runs against the flow's own direction, from m_pTo into m_pFrom, and stops
            // once the biome falls below nine tenths of its nominal volume.
            if (to.m_dAirVolume / to.m_dCelVolume < 0.9) {
                lung.m_bAirMoving = 0;
                lung.TurnOff();
                return;
            }
            Transfer(to, from, amount);
            return;
        case kLungRelease:
            if (to.m_dAirVolume / to.m_dCelVolume > 1.1) {
                lung.TurnOff();
                return;
            }
            Transfer(from, to, amount);
            return;
        default:
            // Into another biome's lung, which holds at most 1.0.
            if (to.m_dAirVolume >= 1.0) {
                lung.m_bAirMoving = 0;
                return;
            }
            // Tops up to exactly 1.0 at most: a lung holding 0.75 takes no more than 0.25.
            amount = std::min(amount, 1.0 - to.m_dAirVolume);
            Transfer(from, to, amount);
            // The receiving lung's nominal volume follows its air, which keeps its pressure at 1.
            to.m_dCelVolume = to.m_dAirVolume;
            return;
    }
}

CBubbleFlow* CBubbleFlow::Create(const char* from, const char* to, uint16_t id)
{
    CBiomeCel* source = g_World.FindBiomeCel(from);
    // The second lookup is skipped when the first fails, so the log names the cel that was
    // actually not found.
    CBiomeCel* destination = source ? g_World.FindBiomeCel(to) : nullptr;
    if (!destination) {
        LogLine("duff cel name %s in CBubbleFlow::CBubbleFlow()", source ? to : from);
        return nullptr;
    }
    return new CBubbleFlow(source, destination, id, 1.0, 0, 0.0, nullptr, 0.0, nullptr);
}

void CBubbleFlow::Update(uint32_t elapsed)
{
    // Without an ocean there is no water to bubble through.
    COcean* ocean = g_World.m_pOcean;
    if (!m_bOn || !ocean) return;
    CBiomeCel& from = *m_pFrom;
    CBiomeCel& to = *m_pTo;
    const double amount = m_dAmount = elapsed * m_dRate / 7200.0;
    const double v = from.m_dAirVolume;
    const double w = to.m_dAirVolume;

    from.m_dPendingAirTemp -= from.m_dAirTemp * amount / v;
    ocean->m_dPendingTemp += from.m_dAirTemp * amount / ocean->m_dWaterVol * 0.25;
    // Air arrives at the ocean's temperature, whatever it had on entering.
    to.m_dPendingAirTemp += ocean->m_dTemp * amount / w;

    // The bubbles leave the water saturated.
    from.m_dPendingHumidity -= from.m_dHumidity * amount / v;
    // Arriving air counts as 100 percent humid: an amount of 2 into 200 adds 1.
    to.m_dPendingHumidity += amount * 100.0 / w;

    to.m_dPendingCO2 += from.m_dCO2 * amount / w;
    from.m_dPendingCO2 -= from.m_dCO2 * amount / v;
    // More CO2 makes the target more acid: 0 gives 8.6, 0.1 gives 8.45, and from 0.2 upward it
    // stays at 8.3. The pH then drifts slowly toward it, closing 0.002 of the gap over an elapsed
    // 3600.
    const double targetPH = std::clamp(from.m_dCO2 * -1.4999999999999947 + 8.6, 8.3, 8.6);
    ocean->m_dPendingPH += (targetPH - ocean->m_dPH) * elapsed * 5.555555555555555e-7;

    to.m_dPendingOxygen += from.m_dOxygen * amount / w;
    from.m_dPendingOxygen -= from.m_dOxygen * amount / v;
    // The water tends to a level set by the source's oxygen: 21 gives a target of 5, and an
    // elapsed 360 closes a tenth of the gap.
    ocean->m_dPendingOxygen +=
        (from.m_dOxygen * 2.0 / 21.0 + 3.0 - ocean->m_dOxygen) * elapsed / 3600.0;

    // Unlike the soil bed, the water holds back no pollution.
    to.m_dPendingPollution += from.m_dPollution * amount / w;
    from.m_dPendingPollution -= from.m_dPollution * amount / v;
}
