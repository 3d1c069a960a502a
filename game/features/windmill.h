// CWindmill: turns the world's wind into power supply while active.
#pragma once

#include <cstdint>

#include "game/features/generator.h"

class CWindmill : public CGenerator {
public:
    const char* Words() const override { return "windmill"; }
    CWindmill(const char* name, uint32_t flags);

    uint32_t GetSize() override;
    // Only the spot effect: the windmill books no demand.
    void Start() override;
    void Stop() override;

protected:
    // The wind / 720 a game second, 100.0 at most.
    double Generation() const override;
};
