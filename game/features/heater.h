// CHeater: a biome's heater, switched by the biome's average air-temperature reading against
// a day pair and a night pair of thresholds, warming every cel of the biome while it runs.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CBiome;

// Where the heater's panel writes its values: the air's temperature, then the day's and the
// night's switching points. Each value ends at (x, y) in a dark window as wide as the widest
// value, which the publication keeps clear of buttons.
struct HeaterReadout {
    int32_t x, y;
};
inline constexpr HeaterReadout kHeaterReadouts[] = {
    {326, 48}, {265, 147}, {410, 147}, {265, 265}, {410, 265}};
inline constexpr int32_t kHeaterReadoutWidth = 80;
inline constexpr int32_t kHeaterReadoutHeight = 24;

class CHeater : public CFeature {
public:
    // The feature gets flags | 0x203 and mask | 0x1000; each off threshold is stored 2.0 above
    // the value given; the third temperatures are not kept.
    CHeater(const char* name, uint32_t flags, uint32_t powerMask, uint16_t id, CBiome* biome,
            double dayOn, double dayOff, double dayThird, double nightOn, double nightOff,
            double nightThird, double powerUsage, uint32_t working, uint32_t on);

    uint32_t GetSize() override;
    // Ids 100..103 store a finite threshold; NaN or infinite: FALSE and nothing stored.
    uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue) override;
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // The base record, then the day on, day off, night on and night off thresholds at 40..64.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Dump() override;
    // A button for each threshold up and down: day and night, on and off.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "heater"; }
    void DeclareImages(PageImages& out) const override;
    void DeclareReadouts(PageReadouts& out) const override;
    // A threshold button it declares ("BDAYONUP", "BNIGHTOFFDN", ...) moves its threshold by 0.5.
    uint32_t OnButton(const char* hotspot) override;
    // No window or countdown: while on and working it follows its thresholds and warms its
    // biome by 8 degrees a game hour while it runs.
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t refresh) override;

    CBiome* m_pBiome = nullptr;  // not owned
    double m_dDayHeatOn = 0.0;
    double m_dDayHeatOff = 0.0;
    double m_dNightHeatOn = 0.0;
    double m_dNightHeatOff = 0.0;

private:
    // Activates below the on threshold, deactivates above the off one (both strict).
    void Switch();
};
