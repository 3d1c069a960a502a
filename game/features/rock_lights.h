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
    // "b_Rock" while the rock is down: lifted with energy above 90 and a stimulant running, and
    // the player climbs into the passage. "b_open" once it is up: the climb paid for.
    uint32_t OnButton(const char* hotspot) override;
    void DisplayPanel(uint32_t refresh) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    // The rock to lift and, once it is up, the climb down into the passage it uncovers; on the
    // views that show it, the rock down opens its page, the rock up is the way into the passage.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "rock lights"; }
};

// The lights of the site the player is at follow the club's lights rule.
bool CurrentSiteLightsLit();
