// CWaveMachine: the ocean's wave machine; the ocean keeps its oxygen while it runs.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CWaveMachine : public CFeature {
public:
    // Flags | 0x600, mask | 0x200; on.
    CWaveMachine(const char* name, uint32_t flags, uint32_t powerMask);

    uint32_t GetSize() override;
    // Its on and off button.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "wave machine"; }
    // "bActive" switches it; every button clicks and redraws.
    uint32_t OnButton(const char* hotspot) override;
    void DisplayPanel(uint32_t redraw) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    // The spot effect and the ocean's wave flag follow the running state.
    void Start() override;
    void Stop() override;

private:
    void SwitchWaves(uint32_t on);
};
