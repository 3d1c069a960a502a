// CSensor: a sensor probe, the feature that reads its biome cel with noise, keeps an alarm
// word from the readings and raises the alarm lights and sound, and whose readings and alarms
// the console shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/world/feature.h"

class CBiomeCel;

// One (low, high) range of a reading; both ends allowed.
struct SensorLimitPair {
    double low;
    double high;
};

// The limits of a probe's biome, in this order.
struct SensorLimitTable {
    SensorLimitPair airTemp;
    SensorLimitPair soilTemp;
    SensorLimitPair humidity;
    SensorLimitPair soilWater;
};

// Alarm bits of m_dwAlarms.
inline constexpr uint32_t kAlarmAirTempHigh = 0x1;
inline constexpr uint32_t kAlarmAirTempLow = 0x2;
inline constexpr uint32_t kAlarmSoilTempHigh = 0x4;
inline constexpr uint32_t kAlarmSoilTempLow = 0x8;
inline constexpr uint32_t kAlarmSoilWaterHigh = 0x40;
inline constexpr uint32_t kAlarmSoilWaterLow = 0x80;
inline constexpr uint32_t kAlarmCO2High = 0x100;
inline constexpr uint32_t kAlarmCO2Low = 0x200;
inline constexpr uint32_t kAlarmOxygenHigh = 0x400;
inline constexpr uint32_t kAlarmOxygenLow = 0x800;
inline constexpr uint32_t kAlarmPollution = 0x1000;
inline constexpr uint32_t kAlarmHumidityHigh = 0x2000;
inline constexpr uint32_t kAlarmHumidityLow = 0x4000;
inline constexpr uint32_t kAlarmPressureHigh = 0x2000000;
inline constexpr uint32_t kAlarmPressureLow = 0x4000000;

// The player's wake reason for a sensor alarm.
inline constexpr uint16_t kWakeSensorAlarm = 6;
// The bytes of a sensor's record: the base head, the alarm word, 11 readings, 10 errors.
inline constexpr uint64_t kSensorRecordSize = kFeatureBaseRecordSize + 4 + 21 * 8;

// What the sensor needs of the player's body, filled by the body when the library loads. An
// empty slot answers as if the player were nowhere and never slept.
struct SensorBodyHooks {
    const CBiomeCel* (*currentCel)();
    double (*energy)();
    // Ends the player's sleep early with the reason.
    void (*wake)(uint16_t reason);
};
extern SensorBodyHooks g_SensorBodyHooks;

// The panels' warning animations, shared by every probe (one panel is shown at a time); the
// first 13 follow the alarm bits, the last four are never started. -1 when none runs.
inline constexpr size_t kSensorAnimCount = 17;
extern uint32_t g_ahSensorAnim[kSensorAnimCount];

// The pictures a probe's panel paints, its face ("background") first, then the rest before its
// gauges and numbers, each carbon dioxide scale among them.
std::vector<std::string> SensorPanelImages();
// A probe's panel page: "u" + the probe's name + "o".
std::string SensorPanelPage(const char* probe);

class CSensor : public CFeature {
public:
    // The feature gets flags | 0x3 and mask | 0x10000; takes a first reading (pressure without
    // the temperature term, no clamps), then the daily reset.
    CSensor(const char* name, uint32_t flags, uint32_t powerMask, CBiomeCel* cel, uint16_t alarmId,
            const char* panel, const SensorLimitTable* limits, double initialRainfall);

    uint32_t GetSize() override;
    // Ids 29..39 and 46 (double), 50 (integer); others go to the base.
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Dump() override;
    uint32_t OnButton(const char* hotspot) override;
    void Update(uint32_t now) override;
    void OnPowerOn() override;
    void OnPowerOff() override;
    // The probe on its site's feature page, or its own panel page (a name ending in 'O').
    void DisplayPage(const char* page) override;
    void ClosePage() override;
    void DisplayPanel(uint32_t redraw) override;
    uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) override;
    // On the probe's page, the button that opens its panel page ("u", its name, "o").
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "sensor probe"; }

    // The daily reset: today's rainfall back to 0.
    void ResetMinMax();

    CBiomeCel* m_pCel = nullptr;
    char m_szPanel[12] = {};
    double m_dPressureReading = 0.0;
    double m_dAirTempReading = 0.0;
    double m_dCO2Reading = 0.0;
    double m_dHumidityReading = 0.0;
    double m_dLightReading = 0.0;
    double m_dOxygenReading = 0.0;
    double m_dPollutionReading = 0.0;
    double m_dSoilTempReading = 0.0;
    double m_dSoilPHReading = 0.0;
    double m_dSoilWaterReading = 0.0;
    double m_dWindSpeedReading = 0.0;
    double m_dRainfall = 0.0;
    double m_dPressureError = 0.1;
    double m_dAirTempError = 0.1;
    double m_dCO2Error = 0.0001;
    double m_dHumidityError = 0.1;
    double m_dLightError = 0.001;
    double m_dOxygenError = 0.001;
    double m_dPollutionError = 0.01;
    double m_dSoilTempError = 0.1;
    double m_dSoilpHError = 0.01;
    double m_dSoilWaterError = 0.01;
    double m_dWindSpeedError = 0.01;
    const SensorLimitTable* m_pLimits = nullptr;
    uint32_t m_dwAlarms = 0;

protected:
    // A probe whose subclass initialises it.
    CSensor() = default;

private:
    // Every reading from the cel, one draw of the generator each, in the fixed order.
    void TakeReadings(bool first);
    uint32_t AlarmsOfReadings() const;
    bool ProbePowered() const;
};
