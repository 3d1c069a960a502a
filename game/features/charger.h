// CCharger: a biome basement's recharge point. Its page says so while its circuit has power;
// a battery-driven object used on it (the goggles) is charged by the object itself.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CCharger : public CFeature {
public:
    CCharger(const char* name, uint32_t flags, uint32_t powerMask);

    // The socket the goggles are used on.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "charger"; }
};
