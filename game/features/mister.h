// CMister: a rainforest mister that sprays while the humidity its sensor probe reads is low,
// drawing from the same pair of tanks as the rain machines.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CWaterTank;

inline constexpr double kMisterActivateHumidity = 70.0;
inline constexpr double kMisterDeactivateHumidity = 90.0;

class CMister : public CFeature {
public:
    // On, fused by 0x2, drawing from the clean tank; the sensor is found by name.
    CMister(const char* name, uint32_t flags, uint32_t powerMask, const char* sensor,
            const char* cleanTank, const char* condTank, uint16_t mistId);

    uint32_t GetSize() override;
    // Id 95 the source (96 clean, 97 condensate), 110 and 111 the thresholds, then the base's.
    uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue) override;
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // The base record, the source code at 40 and the start and stop thresholds at 44 and 52.
    // Load refuses a source other than 96 or 97 and a NaN; a source 0 (a record written before
    // they were kept) puts back the clean tank and the thresholds the mister was built with.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // Its on and off button.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "mister"; }
    // Only the buttons it declares.
    uint32_t OnButton(const char* hotspot) override;
    // No window or countdown: the humidity read and the tank switch it.
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t redraw) override;
    void ShowMessage(uint32_t id) override;
    void Start() override;
    void Stop() override;

    int32_t m_bMisting = 0;
    CFeature* m_pSensor = nullptr;      // not owned; a mister without one is never switched by it
    CWaterTank* m_pSource = nullptr;    // not owned
    CWaterTank* m_pCondTank = nullptr;  // not owned
    CWaterTank* m_pOsmTank = nullptr;   // not owned; the clean tank
    double m_dActivateHumidity = kMisterActivateHumidity;
    double m_dDeactivateHumidity = kMisterDeactivateHumidity;

private:
    bool IsCurrent() const;
};
