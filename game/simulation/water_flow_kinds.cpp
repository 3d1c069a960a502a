// Evaporation from a tank into its condenser, driven by a cel's humidity, and rain from the
// clean tank onto a cel's soil tank, cooling the cel and washing its air.
#include <algorithm>

#include "game/core/log_text.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/water_flows.h"
#include "game/simulation/water_tank.h"
#include "game/world/world.h"

// Rain falls on an overfull soil tank only once this milestone is set.
inline constexpr uint32_t kMilestoneRainOnFullSoil = 0x2;

// Couples two special flows to the air of a cel. Both Create methods look up the two tanks and
// then the cel, give null if one is missing, and set m_pCel after construction; Update uses that
// pointer without a test, so it must be set first. Tank volumes change at once and tank mixes go
// to the pending fields. Evaporation only reads the cel, while rain writes the cel's current and
// pending values together, so its later steps and later readers see the new air.
CEvaporation* CEvaporation::Create(const char* tank, const char* condenser, const char* cel,
                                   uint16_t id, double rate)
{
    CWaterTank* source = FindTank("CEvaporation", tank);
    if (!source) return nullptr;
    CWaterTank* destination = FindTank("CEvaporation", condenser);
    if (!destination) return nullptr;
    CBiomeCel* air = g_World.FindBiomeCel(cel);
    if (!air) {
        LogLine("CEvaporation::CEvaporation() m_pCel = NULL, szCel:%s", cel ? cel : "");
        return nullptr;
    }
    auto* flow = new CEvaporation(source, destination, id, rate, 1, 0.0, 0.7, 0);
    flow->m_pCel = air;
    return flow;
}

void CEvaporation::Update(uint32_t elapsed)
{
    if (!m_bOn || !m_pFrom || !m_pTo) return;
    CWaterTank& t = *m_pFrom;
    CWaterTank& k = *m_pTo;
    // At humidity 50 and rate 10, one game hour moves 50 * 0.01 * 10 = 5 units.
    const double amount = m_pCel->m_dHumidity * 0.01 * m_dMag * elapsed / 3600.0;
    // The tank must keep some water: the salt left behind is divided by what remains.
    if (amount == 0.0 || amount >= t.m_dWaterVol) return;
    // Both new volumes are worked out first and stored last, because the mixes and the salt sums
    // need the old ones.
    const double nK = k.m_dWaterVol + amount;
    const double nT = t.m_dWaterVol - amount;
    const auto mix = [&](double kValue, double tValue) {
        return (kValue * k.m_dWaterVol + tValue * amount) / nK;
    };
    k.m_dPendingOxygen = mix(k.m_dOxygen, t.m_dOxygen);
    k.m_dPendingPH = mix(k.m_dPH, t.m_dPH);
    k.m_dPendingTemp = mix(k.m_dTemp, t.m_dTemp);
    // The salt stays behind.
    t.m_dPendingSalinity = t.m_dWaterVol * t.m_dSalinity / nT;
    // The same salt in more water: 20 units at salinity 3 that gain 5 fall to 60 / 25 = 2.4, while
    // a tank of 100 at 2 that loses 5 rises to 200 / 95, about 2.11.
    k.m_dPendingSalinity = k.m_dWaterVol * k.m_dSalinity / nK;
    k.m_dPendingPurity = mix(k.m_dPurity, m_dPurity);
    t.m_dWaterVol = nT;
    k.m_dWaterVol = nK;
}

CRain* CRain::Create(const char* cleanTank, const char* soilTank, const char* cel, uint16_t id,
                     double rate, double humidityRate)
{
    CWaterTank* source = FindTank("CRain", cleanTank);
    if (!source) return nullptr;
    CWaterTank* destination = FindTank("CRain", soilTank);
    if (!destination) return nullptr;
    CBiomeCel* air = g_World.FindBiomeCel(cel);
    if (!air) {
        LogLine("CRain constructor - can't find cel %s", cel ? cel : "");
        return nullptr;
    }
    auto* flow = new CRain(source, destination, id, rate, 0, 0.0, -1.0, 0);
    flow->m_pCel = air;
    flow->m_dHumidityRate = humidityRate;
    return flow;
}

void CRain::Update(uint32_t elapsed)
{
    if (!m_bOn || !m_pFrom || !m_pTo) return;
    CWaterTank& f = *m_pFrom;
    CWaterTank& t = *m_pTo;
    CBiomeCel& c = *m_pCel;
    const double amount = elapsed * m_dMag / 3600.0;
    const uint32_t milestones = g_ProgressLinks.pdwMilestones ? *g_ProgressLinks.pdwMilestones : 0;
    // The margin is one percent: a soil tank of capacity 100 still takes rain at 101 units but not
    // above.
    if (!(milestones & kMilestoneRainOnFullSoil) && t.m_dWaterVol > 1.01 * t.m_dVolume) return;
    // Unlike evaporation, rain may take the last of the source, since nothing is divided by what
    // remains there.
    if (amount == 0.0 || f.m_dWaterVol < amount) return;

    // The rain weighs four times its volume against the air: 1 unit at 20 falling through 100 of
    // air at 30 gives (3000 + 80) / 104, about 29.6.
    const double rain = 4.0 * amount;
    c.m_dAirTemp = c.m_dPendingAirTemp =
        (c.m_dAirTemp * c.m_dAirVolume + f.m_dTemp * rain) / (c.m_dAirVolume + rain);
    // Uses the air temperature just set above, so this order matters. The soil counts as three
    // times the air volume and changes more slowly.
    c.m_dSoilTemp = c.m_dPendingSoilTemp =
        (c.m_dSoilTemp * 3.0 * c.m_dAirVolume + c.m_dAirTemp * rain) /
        (3.0 * c.m_dAirVolume + rain);

    // Rain water carries oxygen 4.5.
    const double n = t.m_dWaterVol + amount;
    t.m_dPendingOxygen = (t.m_dWaterVol * t.m_dOxygen + amount * 4.5) / n;
    t.m_dPendingPH = (t.m_dWaterVol * t.m_dPH + f.m_dPH * amount) / n;
    t.m_dPendingSalinity = (t.m_dWaterVol * t.m_dSalinity + f.m_dSalinity * amount) / n;
    // The water arrives at the new soil temperature, not at that of the clean tank.
    t.m_dPendingTemp = (t.m_dTemp * t.m_dWaterVol + c.m_dSoilTemp * amount) / n;
    f.m_dWaterVol -= amount;
    t.m_dWaterVol = n;

    const double washed = elapsed / 3600.0;
    // Rain takes 1 from the pollution per game hour, stopping at 0. Current and pending are
    // lowered separately as they may differ.
    c.m_dPendingPollution = std::max(0.0, c.m_dPendingPollution - washed);
    c.m_dPollution = std::max(0.0, c.m_dPollution - washed);
    if (m_dHumidityRate > 0.0) {
        c.m_dPendingHumidity =
            std::clamp(c.m_dPendingHumidity + m_dHumidityRate * elapsed, 0.0, 100.0);
        c.m_dHumidity = c.m_dPendingHumidity;
    }
}
