// CTankSensor and COceanSensor: features that read a water tank or the ocean with a little
// noise, raise alarm bits when a reading leaves its band and keep the sensor's alarm sound
// running while any bit is set. The ocean sensor also draws its readings on its panel page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/world/feature.h"

class CWaterTank;

// What the two share: the alarm bits, the alarm sound that runs while any is set, and a record
// of the alarms and the sensor's doubles behind the base's 40 bytes.
class CWaterSensor : public CFeature {
public:
    // FEATURE_ALARMS, then the base's.
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    uint32_t Save(plat::ByteWriter& out) override;
    // A short record or a NaN: FALSE and nothing changed.
    uint32_t Load(plat::ByteReader& in) override;

    uint32_t m_dwAlarms = 0;

protected:
    CWaterSensor(const char* name, uint32_t flags, uint32_t powerMask, uint16_t alarmId);
    // The doubles of the record in their order.
    virtual std::vector<double*> RecordFields() = 0;
    // Stores the new alarms; the alarm sound starts when they appear and stops when they clear.
    void SetAlarms(uint32_t alarms);
    // Hands a reading to the console.
    static uint32_t AnswerReading(double value, double* outDouble);
};

// Tank sensor alarm bits.
inline constexpr uint32_t kTankAlarmHot = 0x10000;
inline constexpr uint32_t kTankAlarmCold = 0x20000;

class CTankSensor : public CWaterSensor {
public:
    const char* Words() const override { return "tank sensor"; }
    // The feature gets flags | 0x1; the alarm id is its m_wId.
    CTankSensor(const char* name, uint32_t flags, uint32_t powerMask, CWaterTank* tank,
                uint16_t alarmId);

    uint32_t GetSize() override;
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    void Dump() override;
    void DisplayPage(const char* page) override;
    void OnPageReady(const char* page) override;
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t refreshOnly) override;

    CWaterTank* m_pTank = nullptr;  // not owned
    double m_dTempReading = 0.0;
    double m_dPurityReading = 0.0;      // percent
    double m_dWaterLevelReading = 0.0;  // percent of the capacity
    double m_dTempError = 0.0;
    double m_dPurityError = 0.0;
    double m_dWaterLevelError = 0.0;

protected:
    std::vector<double*> RecordFields() override;
};

// Ocean sensor alarm bits.
inline constexpr uint32_t kOceanAlarmAlkali = 0x10;
inline constexpr uint32_t kOceanAlarmAcid = 0x20;
inline constexpr uint32_t kOceanAlarmOxygenHigh = 0x400;  // no rule sets it
inline constexpr uint32_t kOceanAlarmOxygenLow = 0x800;
inline constexpr uint32_t kOceanAlarmHot = 0x10000;
inline constexpr uint32_t kOceanAlarmCold = 0x20000;
inline constexpr uint32_t kOceanAlarmMurky = 0x40000;
inline constexpr uint32_t kOceanAlarmSalty = 0x80000;
inline constexpr uint32_t kOceanAlarmFresh = 0x100000;
inline constexpr uint32_t kOceanAlarmHigh = 0x200000;
inline constexpr uint32_t kOceanAlarmLow = 0x400000;

// One animation per alarm place on the ocean sensor's panel, in the panel's order; each handle
// is all ones while its animation is not playing and returns to all ones only when the engine
// releases the animation.
inline constexpr size_t kOceanAlarmAnimCount = 11;
extern uint32_t g_ahOceanAlarmAnim[kOceanAlarmAnimCount];

class COceanSensor : public CWaterSensor {
public:
    const char* Words() const override { return "ocean sensor"; }
    // The feature gets flags | 0x3 and the id 2046; the panel file's name is cut to 15
    // characters.
    COceanSensor(const char* name, uint32_t flags, uint32_t powerMask, const char* panelFile);

    uint32_t GetSize() override;
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    void Dump() override;
    void DisplayPage(const char* page) override;
    void OnPageReady(const char* page) override;
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t refreshOnly) override;
    // Where its panel writes its readings, cleared before each writing.
    void DeclareReadouts(PageReadouts& out) const override;
    uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) override;
    void StartLoadedGame() override;

    char m_szPanelFile[16] = {};  // kept, not read
    double m_dTempReading = 0.0;
    double m_dPHReading = 0.0;
    double m_dSalinityReading = 0.0;
    double m_dClarityReading = 0.0;  // 100 less the algae
    double m_dOxygenReading = 0.0;
    double m_dWaterLevelReading = 0.0;  // percent of the capacity
    double m_dTempError = 0.0;
    double m_dPHError = 0.0;
    double m_dSalinityError = 0.0;
    double m_dClarityError = 0.0;
    double m_dOxygenError = 0.0;
    double m_dWaterLevelError = 0.0;

protected:
    std::vector<double*> RecordFields() override;
};
