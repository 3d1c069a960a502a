// CFan: a fan that drives one soil-bed air-flow group, drawing cool, clean air up through the
// soil; it runs on a countdown, 12 game hours from the start and 24 after each start press.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CFan : public CFeature {
public:
    const char* Words() const override { return "fan"; }
    // The feature gets flags | 0x200 and mask | 0x800; on, with a 12-hour countdown. The group
    // id names its air flows, local sounds and spot effects.
    CFan(const char* name, uint32_t flags, uint32_t powerMask, uint16_t groupId);

    uint32_t GetSize() override;
    // Id 80: 2.0 while active, working and powered, else 0.0; then the base's.
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // "bStart" and "bStop" with power; without it only "no power".
    uint32_t OnButton(const char* hotspot) override;
    void DisplayPanel(uint32_t refresh) override;
    void Start() override;
    void Stop() override;

    uint16_t m_wGroupId = 0;

private:
    void SwitchGroup(uint32_t on);
};
