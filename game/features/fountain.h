// CFountain: a fountain whose water effects run while it runs.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CFountain : public CFeature {
public:
    const char* Words() const override { return "fountain"; }
    // The effect id names its spot effects; it draws 2 power units an hour while running.
    CFountain(const char* name, uint32_t flags, uint32_t powerMask, uint16_t effectId);

    uint32_t GetSize() override;
    void Start() override;
    void Stop() override;
};
