// CAirMixer: fans that stir the air of up to three cels of a biome; running, they add wind to
// those cels.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CBiomeCel;

class CAirMixer : public CFeature {
public:
    const char* Words() const override { return "air mixer"; }
    // Flags | 0x200, mask | 0x2000; a cel name may be null, a missing cel is logged and left
    // empty.
    CAirMixer(const char* name, uint32_t flags, uint32_t powerMask, uint16_t id, const char* cel1,
              const char* cel2, const char* cel3);

    uint32_t GetSize() override;
    // "bStart" and "bStop" with power; without it a click and "no power".
    uint32_t OnButton(const char* hotspot) override;
    void DisplayPanel(uint32_t redraw) override;
    void Start() override;
    void Stop() override;

    CBiomeCel* m_pCels[3] = {};  // not owned

private:
    void AddWind(double speed);
};
