// The cel's behaviour: its update over game time, plant health, record and dump.
#include <cmath>

#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/plant.h"
#include "game/simulation/water_tank.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

uint32_t g_bCelRangeReported = 0;

namespace {

constexpr double kMinTemp = -20.0;
constexpr double kMaxTemp = 50.0;
constexpr double kHotTemp = 33.0;
constexpr double kFloodSoilWater = 20.0;
// The lowest plant health seen before any was seen; the highest is its negation.
constexpr double kNoMinimum = HUGE_VAL;

// A cel has some volume and its pressure (air over nominal volume) stays near 1: the flows
// divide by the air, and mixing cels (at most wholly in one step) only moves their pressures
// between the lowest and the highest there is.
constexpr double kSmallestCelVolume = 0.1;
constexpr double kLowestPressure = 0.01;
constexpr double kHighestPressure = 100.0;

bool HoldsAir(double celVolume, double airVolume)
{
    return celVolume >= kSmallestCelVolume && airVolume >= celVolume * kLowestPressure &&
           airVolume <= celVolume * kHighestPressure;
}

// A plant-health extreme: a saved value, or the one it has before any plant was counted.
bool ReadExtreme(plat::ByteReader& in, double& out, double unset)
{
    double value = 0.0;
    if (!in.ReadF64(value) || !(IsSavedValue(value) || value == unset)) return false;
    out = value;
    return true;
}

}  // namespace

uint32_t CBiomeCel::AddPlant(CPlant* plant)
{
    m_plants.push_back(plant);
    return 1;
}

namespace {

// A typed command changes a cel from the present state of the world.
void SetNow(double& current, double& pending, double value)
{
    g_Timeline.Tick();
    g_World.UpdateAirFlows();
    current = pending = value;
}

}  // namespace

void CBiomeCel::SetAirTemp(double value)
{
    SetNow(m_dAirTemp, m_dPendingAirTemp, value);
}
void CBiomeCel::SetSoilTemp(double value)
{
    SetNow(m_dSoilTemp, m_dPendingSoilTemp, value);
}
void CBiomeCel::SetOxygen(double value)
{
    SetNow(m_dOxygen, m_dPendingOxygen, value);
}
void CBiomeCel::SetCO2(double value)
{
    SetNow(m_dCO2, m_dPendingCO2, value);
}
void CBiomeCel::SetHumidity(double value)
{
    SetNow(m_dHumidity, m_dPendingHumidity, value);
}
void CBiomeCel::SetPollution(double value)
{
    SetNow(m_dPollution, m_dPendingPollution, value);
}

void CBiomeCel::UpdateState(uint32_t elapsed)
{
    const double dt = elapsed;
    const double sunlight = g_World.m_dSunlight;
    const double solarGain = m_pBiome ? m_pBiome->m_dSolarGain : 0.0;

    // The sun warms the air toward the outside temperature plus what the pollution lets in.
    const double target = (1.0 - m_dPollution * 0.01) * solarGain * sunlight + g_World.m_dExtTemp;
    m_dPendingAirTemp += (target - m_dAirTemp) * dt / 12000.0;
    if (m_dPendingAirTemp >= kHotTemp) m_dwFlags |= kCelHot;

    // Air and soil trade heat; the soil moves a third as far.
    const double exchange = (m_dAirTemp - m_dSoilTemp) * dt / 3600.0;
    m_dPendingSoilTemp += exchange / 3.0;
    m_dPendingAirTemp -= exchange;

    m_dLightLetThru = 1.0 - m_dPollution * 0.01;
    m_dLight = m_dLightLetThru * sunlight;

    if (m_pWaterTank) {
        m_dSoilWater = 46.5 * m_pWaterTank->m_dWaterVol / m_pWaterTank->m_dVolume + 1.0;
        if (m_dwFlags & kCelFloodWatch) {
            // The flood outlasts the heat until the soil dries below the mark.
            if ((m_dwFlags & kCelFlooded) && m_dSoilWater < kFloodSoilWater) {
                m_dwFlags &= ~kCelFlooded;
            }
            if (!(m_dwFlags & kCelFlooded) && m_dSoilWater >= kFloodSoilWater &&
                (m_dwFlags & kCelHot)) {
                m_dwFlags |= kCelFlooded;
            }
        }
        if (m_dwFlags & kCelRaining) m_dwTimeLastRain = g_Timeline.m_dwTime;
    }

    if (m_pCondenserTank) {
        const double ambient = m_pBiome ? m_pBiome->m_dAmbientTemp : 0.0;
        if (m_dHumidity > 0.0 && ambient < m_dAirTemp) {
            if (!m_bCondensing) {
                g_World.SetWaterFlowsOn(m_wFlowId, 1);
                m_bCondensing = 1;
            }
            m_dPendingHumidity -= m_dHumidity * 0.01 * dt / 360.0;
            Clamp(&m_dPendingHumidity, 0.0, 100.0);
        } else if (m_bCondensing) {
            g_World.SetWaterFlowsOn(m_wFlowId, 0);
            m_bCondensing = 0;
        }
    }

    if ((m_dPendingAirTemp < -20.0 || m_dPendingAirTemp > 60.0) && !g_bCelRangeReported) {
        LogLine("CBiomeCel::UpdateState  m_dAirTemp out of range: %f", m_dAirTemp);
        Dump();
        g_Timeline.Dump();
        g_World.DumpBiomeCels();
        g_World.DumpAirFlows();
        g_bCelRangeReported = 1;
    }

    Clamp(&m_dPendingAirTemp, kMinTemp, kMaxTemp);
    Clamp(&m_dPendingSoilTemp, kMinTemp, kMaxTemp);
    Clamp(&m_dPendingOxygen, 0.0, 100.0);
    Clamp(&m_dPendingCO2, 0.0, 100.0);
    Clamp(&m_dPendingHumidity, 0.0, 100.0);
    Clamp(&m_dPendingPollution, 0.0, 100.0);
    m_dAirTemp = m_dPendingAirTemp;
    m_dSoilTemp = m_dPendingSoilTemp;
    m_dOxygen = m_dPendingOxygen;
    m_dCO2 = m_dPendingCO2;
    m_dHumidity = m_dPendingHumidity;
    m_dPollution = m_dPendingPollution;
}

void CBiomeCel::UpdatePlantHealth()
{
    if (m_plants.empty()) return;
    const double old = m_dPlantHealth;
    double sum = 0.0;
    uint32_t count = 0;
    for (const CPlant* plant : m_plants) {
        if (plant->m_dwFlags & kPlantNotSimulated) continue;
        sum += plant->m_dHealth;
        ++count;
    }
    m_dPlantHealth = count ? sum / count : 0.0;
    if (m_dPlantHealth > m_dMaxPlantHealth) m_dMaxPlantHealth = m_dPlantHealth;
    if (m_dPlantHealth < m_dMinPlantHealth) m_dMinPlantHealth = m_dPlantHealth;
    if (m_dPlantHealth > old) {
        m_dwFlags = (m_dwFlags & ~kCelHealthFalling) | kCelHealthRising;
    } else if (m_dPlantHealth < old) {
        m_dwFlags = (m_dwFlags & ~kCelHealthRising) | kCelHealthFalling;
    }
}

void CBiomeCel::OnNewDay()
{
    m_dwFlags &= ~kCelHot;
}

uint32_t CBiomeCel::Save(plat::ByteWriter& out) const
{
    for (double value :
         {m_dCelVolume, m_dAirVolume, m_dAirTemp, m_dCO2, m_dHumidity, m_dLight, m_dLightLetThru,
          m_dOxygen, m_dPollution, m_dSoilNutrients, m_dSoilpH, m_dSoilTemp, m_dSoilWater}) {
        out.WriteF64(value);
    }
    out.WriteU32(m_dwTimeLastRain);
    for (double value : {m_dWindSpeed, m_dPlantHealth, m_dMinPlantHealth, m_dMaxPlantHealth}) {
        out.WriteF64(value);
    }
    out.WriteU32(m_dwFlags);
    return 1;
}

uint32_t CBiomeCel::Load(plat::ByteReader& slot)
{
    // Read everything before storing anything, so a refused record leaves the cel as it was.
    double first[13];
    double second[4];
    uint32_t timeLastRain = 0;
    uint32_t flags = 0;
    bool ok = true;
    for (double& value : first) ok = ok && ReadSavedValue(slot, value);
    ok = ok && slot.ReadU32(timeLastRain);
    // The plant-health extremes are infinite until the cel's plants are first counted.
    ok = ok && ReadSavedValue(slot, second[0]) && ReadSavedValue(slot, second[1]) &&
         ReadExtreme(slot, second[2], kNoMinimum) && ReadExtreme(slot, second[3], -kNoMinimum);
    ok = ok && slot.ReadU32(flags);
    if (!ok || !HoldsAir(first[0], first[1])) return 0;

    double* const targets[] = {&m_dCelVolume, &m_dAirVolume,     &m_dAirTemp,      &m_dCO2,
                               &m_dHumidity,  &m_dLight,         &m_dLightLetThru, &m_dOxygen,
                               &m_dPollution, &m_dSoilNutrients, &m_dSoilpH,       &m_dSoilTemp,
                               &m_dSoilWater};
    for (size_t i = 0; i < 13; ++i) *targets[i] = first[i];
    m_dwTimeLastRain = timeLastRain;
    m_dWindSpeed = second[0];
    m_dPlantHealth = second[1];
    m_dMinPlantHealth = second[2];
    m_dMaxPlantHealth = second[3];
    m_dwFlags = flags;
    m_dPendingAirTemp = m_dAirTemp;
    m_dPendingSoilTemp = m_dSoilTemp;
    m_dPendingHumidity = m_dHumidity;
    m_dPendingOxygen = m_dOxygen;
    m_dPendingCO2 = m_dCO2;
    m_dPendingPollution = m_dPollution;
    m_bCondensing = 0;
    return 1;
}

void CBiomeCel::Dump()
{
    LogLine("\n\n%s\n", m_szName);
    LogLine("m_dAirVolume \t\t%f", m_dAirVolume);
    LogLine("m_dAirTemp \t\t%f", m_dAirTemp);
    LogLine("m_dCO2 \t\t%f", m_dCO2);
    LogLine("m_dHumidity \t\t%f", m_dHumidity);
    LogLine("m_dLight \t\t%f", m_dLight);
    LogLine("m_dLightLetThru \t\t%f", m_dLightLetThru);
    LogLine("m_dOxygen \t\t%f", m_dOxygen);
    LogLine("m_dPollution \t\t%f", m_dPollution);
    LogLine("m_dSoilNutrients \t\t%f", m_dSoilNutrients);
    LogLine("m_dSoilpH \t\t%f", m_dSoilpH);
    LogLine("m_dSoilTemp \t\t%f", m_dSoilTemp);
    LogLine("m_dSoilWater \t\t%f", m_dSoilWater);
    LogLine("m_dWindSpeed \t\t%f", m_dWindSpeed);
}
