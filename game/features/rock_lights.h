// CRockLights: a rock that only a strong player lifts, uncovering a passage, under the club's
// basement lights. Once up it stays up (m_bActive 1).
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CRockLights : public CFeature {
public:
    // The feature gets flags | 0x400 and is always powered.
    CRockLights(const char* name, uint32_t flags);

    uint32_t GetSize() override;
    // "b_Rock" while the rock is down: lifted with energy above 90 and a stimulant running.
    uint32_t OnButton(const char* hotspot) override;
    void DisplayPanel(uint32_t refresh) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    // The rock to lift and, once it is up, the way through to the site it stands at.
    void DeclareControls(PageControls& out) const override;
    // Down, it shuts the passage between the two sites it stands at, both ways.
    bool ShutsWay(const CPath& path) const override;
};

// The lights of the site the player is at follow the club's lights rule.
bool CurrentSiteLightsLit();
