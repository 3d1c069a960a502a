// Sensor probes: readings of a biome cel with noise, the alarm word built from them, the alarm
// lights and sound, today's rainfall, and the probe's record.
#include "game/simulation/sensor.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/names.h"
#include "game/core/utilities.h"
#include "game/simulation/biome_cel.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr uint32_t kSensorFlags = 0x1 | 0x2;
constexpr uint32_t kSensorMask = 0x10000;
// Above this energy a pollution alarm in the player's cel wakes the player.
constexpr double kWakeEnergy = 20.0;
// One unit of rainfall per this many game seconds of rain.
constexpr double kSecondsPerRainUnit = 360.0;

const CBiomeCel* BodyCel()
{
    return g_Self.m_pCel;
}

double BodyEnergy()
{
    return g_Self.m_dEnergy;
}

void WakeBody(uint16_t reason)
{
    g_Self.m_bWoken = 1;
    g_Self.m_wWakeReason = reason;
}

}  // namespace

SensorBodyHooks g_SensorBodyHooks = {&BodyCel, &BodyEnergy, &WakeBody};

void ResetSensorDay(CFeature* sensor)
{
    if (auto* probe = dynamic_cast<CSensor*>(sensor)) probe->ResetMinMax();
}

CSensor::CSensor(const char* name, uint32_t flags, uint32_t powerMask, CBiomeCel* cel,
                 uint16_t alarmId, const char* panel, const SensorLimitTable* limits,
                 double initialRainfall)
    : CFeature(name, flags | kSensorFlags, powerMask | kSensorMask),
      m_pCel(cel),
      m_dRainfall(initialRainfall),
      m_pLimits(limits)
{
    m_dMalfunctionProb = 0.0;
    m_wId = alarmId;
    CopyName(panel, m_szPanel);
    if (m_pCel) TakeReadings(true);
    ResetMinMax();
}

uint32_t CSensor::GetSize()
{
    return sizeof *this;
}

void CSensor::ResetMinMax()
{
    m_dRainfall = 0.0;
}

void CSensor::TakeReadings(bool first)
{
    const CBiomeCel& c = *m_pCel;
    const double volumeRatio = c.m_dAirVolume / c.m_dCelVolume;
    // The first reading leaves the temperature out of the pressure and clamps nothing.
    if (first) {
        m_dPressureReading = RandomPlusMinus(m_dPressureError) + volumeRatio * 1000.0;
    } else {
        m_dPressureReading = volumeRatio * (c.m_dAirTemp + 273.0) / 303.0 * 1000.0 +
                             RandomPlusMinus(m_dPressureError);
    }
    m_dAirTempReading = c.m_dAirTemp + RandomPlusMinus(m_dAirTempError);
    m_dCO2Reading = c.m_dCO2 + RandomPlusMinus(m_dCO2Error);
    m_dHumidityReading = c.m_dHumidity + RandomPlusMinus(m_dHumidityError);
    // The light's noise is in the cel's fraction, before the conversion to percent.
    m_dLightReading = (c.m_dLight + RandomPlusMinus(m_dLightError)) * 100.0;
    m_dOxygenReading = c.m_dOxygen + RandomPlusMinus(m_dOxygenError);
    m_dPollutionReading = c.m_dPollution + RandomPlusMinus(m_dPollutionError);
    m_dSoilPHReading = c.m_dSoilpH + RandomPlusMinus(m_dSoilpHError);
    m_dSoilTempReading = c.m_dSoilTemp + RandomPlusMinus(m_dSoilTempError);
    m_dSoilWaterReading = c.m_dSoilWater + RandomPlusMinus(m_dSoilWaterError);
    m_dWindSpeedReading = c.m_dWindSpeed + RandomPlusMinus(m_dWindSpeedError);
    if (first) return;
    Clamp(&m_dCO2Reading, 0.0, 100.0);
    Clamp(&m_dHumidityReading, 0.0, 100.0);
    Clamp(&m_dLightReading, 0.0, 100.0);
    Clamp(&m_dOxygenReading, 0.0, 100.0);
    Clamp(&m_dPollutionReading, 0.0, 100.0);
    Clamp(&m_dSoilWaterReading, 0.0, 50.0);
    Clamp(&m_dWindSpeedReading, 0.0, 100.0);
}

uint32_t CSensor::AlarmsOfReadings() const
{
    struct Check {
        double reading;
        SensorLimitPair limits;
        uint32_t above;
        uint32_t below;
    };
    const Check checks[] = {
        {m_dAirTempReading, m_pLimits->airTemp, kAlarmAirTempHigh, kAlarmAirTempLow},
        {m_dSoilTempReading, m_pLimits->soilTemp, kAlarmSoilTempHigh, kAlarmSoilTempLow},
        {m_dSoilWaterReading, m_pLimits->soilWater, kAlarmSoilWaterHigh, kAlarmSoilWaterLow},
        {m_dCO2Reading, {0.01, 3.0}, kAlarmCO2High, kAlarmCO2Low},
        {m_dOxygenReading, {18.0, 23.0}, kAlarmOxygenHigh, kAlarmOxygenLow},
        {m_dPollutionReading, {-HUGE_VAL, 10.0}, kAlarmPollution, 0},
        {m_dHumidityReading, m_pLimits->humidity, kAlarmHumidityHigh, kAlarmHumidityLow},
        {m_dPressureReading, {900.0, 1100.0}, kAlarmPressureHigh, kAlarmPressureLow},
    };
    uint32_t alarms = 0;
    for (const Check& check : checks) {
        if (check.reading > check.limits.high) alarms |= check.above;
        if (check.reading < check.limits.low) alarms |= check.below;
    }
    return alarms;
}

bool CSensor::ProbePowered() const
{
    return g_World.IsPowered(m_dwPowerMask) != 0;
}

void CSensor::Update(uint32_t now)
{
    if (!m_pCel) return;
    if (m_pCel->m_dwFlags & kCelRaining) {
        // As a double: the feature passes come far oftener than every 360 seconds.
        m_dRainfall += static_cast<double>(now - m_dwTimeLastUpdate) / kSecondsPerRainUnit;
    }
    m_dwTimeLastUpdate = now;
    TakeReadings(false);

    const uint32_t prev = m_dwAlarms;
    m_dwAlarms = m_pLimits ? AlarmsOfReadings() : 0;
    const bool powered = ProbePowered();
    const uint16_t soundId = static_cast<uint16_t>(m_wId + 1);

    if ((m_dwAlarms & kAlarmPollution) && !(prev & kAlarmPollution) && powered) {
        g_World.StartLocalFX(soundId);
        const SensorBodyHooks& body = g_SensorBodyHooks;
        if (body.currentCel && body.energy && body.wake && body.currentCel() == m_pCel &&
            body.energy() > kWakeEnergy) {
            body.wake(kWakeSensorAlarm);
        }
    } else if ((prev & kAlarmPollution) && !(m_dwAlarms & kAlarmPollution)) {
        g_World.StopLocalFX(soundId);
    }

    if (m_dwAlarms && !prev && powered) {
        g_World.SwitchFX(m_wId, 1);
    } else if (!m_dwAlarms && prev) {
        g_World.SwitchFX(m_wId, 0);
    }
}

void CSensor::OnPowerOn()
{
    // An alarm still standing is raised afresh by the next update.
    m_dwAlarms = 0;
}

void CSensor::OnPowerOff()
{
    if (!m_dwAlarms) return;
    g_World.StopLocalFX(static_cast<uint16_t>(m_wId + 1));
    g_World.SwitchFX(m_wId, 0);
    m_dwAlarms = 0;
}

std::string SensorPanelPage(const char* probe)
{
    // Appended rather than concatenated: gcc's restrict check misreads the concatenation at -O2.
    std::string page = "u";
    page += probe;
    page += 'o';
    return page;
}

void CSensor::DeclareControls(PageControls& out) const
{
    // The panel is a 'U' page (the probe stays the current feature) whose name ends in 'O'.
    const std::string page(m_szName, strnlen(m_szName, sizeof m_szName));
    out.push_back({page, "b_open", ControlKind::kPageLink, "", SensorPanelPage(page.c_str()),
                   "Open the panel"});
}

uint32_t CSensor::OnButton(const char* hotspot)
{
    if (!FindDeclaredControl(*this, hotspot)) return 1;
    g_EngineFX.PlayWav("sounds\\features\\clikon6.wav", 0, 0);
    return 1;
}

uint32_t CSensor::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    if (id == FEATURE_ALARMS) {
        if (!outInt) return 0;
        *outInt = m_dwAlarms;
        return 1;
    }
    const double* reading = nullptr;
    switch (id) {
        case FEATURE_PARAMETER_29_PRESSURE:
            reading = &m_dPressureReading;
            break;
        case FEATURE_AIR_TEMPERATURE:
            reading = &m_dAirTempReading;
            break;
        case FEATURE_SOIL_TEMPERATURE:
            reading = &m_dSoilTempReading;
            break;
        case FEATURE_PH:
            reading = &m_dSoilPHReading;
            break;
        case FEATURE_SOIL_WATER:
            reading = &m_dSoilWaterReading;
            break;
        case FEATURE_OXYGEN:
            reading = &m_dOxygenReading;
            break;
        case FEATURE_CO2:
            reading = &m_dCO2Reading;
            break;
        case FEATURE_LIGHT:
            reading = &m_dLightReading;
            break;
        case FEATURE_WINDSPEED:
            reading = &m_dWindSpeedReading;
            break;
        case FEATURE_POLLUTION:
            reading = &m_dPollutionReading;
            break;
        case FEATURE_HUMIDITY:
            reading = &m_dHumidityReading;
            break;
        case FEATURE_PARAMETER_46_TIME:
            reading = &m_dRainfall;
            break;
        default:
            return CFeature::GetParameter(id, outInt, outDouble);
    }
    if (!outDouble) return 0;
    *outDouble = *reading;
    return 1;
}

namespace {

// The readings and the errors in the record's order.
template <typename Sensor>
auto ReadingsOf(Sensor& s)
{
    return std::array{&s.m_dPressureReading,  &s.m_dAirTempReading,  &s.m_dCO2Reading,
                      &s.m_dHumidityReading,  &s.m_dLightReading,    &s.m_dOxygenReading,
                      &s.m_dPollutionReading, &s.m_dSoilPHReading,   &s.m_dSoilTempReading,
                      &s.m_dSoilWaterReading, &s.m_dWindSpeedReading};
}

template <typename Sensor>
auto ErrorsOf(Sensor& s)
{
    return std::array{&s.m_dAirTempError,  &s.m_dCO2Error,      &s.m_dHumidityError,
                      &s.m_dLightError,    &s.m_dOxygenError,   &s.m_dPollutionError,
                      &s.m_dSoilpHError,   &s.m_dSoilTempError, &s.m_dSoilWaterError,
                      &s.m_dWindSpeedError};
}

}  // namespace

uint32_t CSensor::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteU32(m_dwAlarms);
    for (const double* value : ReadingsOf(*this)) out.WriteF64(*value);
    for (const double* value : ErrorsOf(*this)) out.WriteF64(*value);
    return 1;
}

uint32_t CSensor::Load(plat::ByteReader& in)
{
    // Everything is read before anything is stored: a refused record changes nothing.
    BaseRecord base{};
    if (!ReadBaseRecord(in, base)) return 0;
    uint32_t alarms = 0;
    if (!in.ReadU32(alarms)) return 0;
    double readings[11] = {};
    double errors[10] = {};
    for (double& value : readings) {
        if (!in.ReadF64(value) || !std::isfinite(value)) return 0;
    }
    for (double& value : errors) {
        if (!in.ReadF64(value) || !std::isfinite(value)) return 0;
    }
    ApplyBaseRecord(base);
    m_dwAlarms = alarms;
    size_t i = 0;
    for (double* value : ReadingsOf(*this)) *value = readings[i++];
    i = 0;
    for (double* value : ErrorsOf(*this)) *value = errors[i++];
    return 1;
}

void CSensor::Dump()
{
    CFeature::Dump();
    LogLine("m_dwAlarms \t\t%d", static_cast<int>(m_dwAlarms));
    LogLine("m_dPressureReading \t\t%f", m_dPressureReading);
    LogLine("m_dAirTempReading \t\t%f", m_dAirTempReading);
    LogLine("m_dCO2Reading \t\t%f", m_dCO2Reading);
    LogLine("m_dHumidityReading \t\t%f", m_dHumidityReading);
    LogLine("m_dLightReading \t\t%f", m_dLightReading);
    LogLine("m_dOxygenReading \t\t%f", m_dOxygenReading);
    LogLine("m_dPollutionReading \t\t%f", m_dPollutionReading);
    LogLine("m_dSoilPHReading \t\t%f", m_dSoilPHReading);
    LogLine("m_dSoilTempReading \t\t%f", m_dSoilTempReading);
    LogLine("m_dSoilWaterReading \t\t%f", m_dSoilWaterReading);
    LogLine("m_dWindSpeedReading \t\t%f", m_dWindSpeedReading);
    LogLine("m_dAirTempError \t\t%f", m_dAirTempError);
    LogLine("m_dCO2Error \t\t%f", m_dCO2Error);
    LogLine("m_dHumidityError \t\t%f", m_dHumidityError);
    LogLine("m_dLightError \t\t%f", m_dLightError);
    LogLine("m_dOxygenError \t\t%f", m_dOxygenError);
    LogLine("m_dPollutionError \t\t%f", m_dPollutionError);
    LogLine("m_dSoilpHError \t\t%f", m_dSoilpHError);
    LogLine("m_dSoilTempError \t\t%f", m_dSoilTempError);
    LogLine("m_dSoilWaterError \t\t%f", m_dSoilWaterError);
    LogLine("m_dWindSpeedError \t\t%f", m_dWindSpeedError);
}
