// CSolarGenerator: turns the world's sunlight into power supply while it is active.
#pragma once

#include <cstdint>

#include "game/features/generator.h"

class CSolarGenerator : public CGenerator {
public:
    const char* Words() const override { return "solar generator"; }
    CSolarGenerator(const char* name, uint32_t flags);

    uint32_t GetSize() override;
    // Nothing to book: the generator draws no power.
    void Start() override;
    void Stop() override;

protected:
    // Sunlight / 36 a game second.
    double Generation() const override;
};
