// CTankPanel: a basement panel showing four water tanks' gauges; in the house it is also the
// drinking tap and the shower, which draw on tank 4 and drain into tank 1.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CWaterTank;

class CTankPanel : public CFeature {
public:
    // The feature gets flags | 0x3; the tanks are found by name (a missing one stays none).
    CTankPanel(const char* name, uint32_t flags, uint32_t powerMask, const char* tank1,
               const char* tank2, const char* tank3, const char* tank4);

    uint32_t GetSize() override;
    // Its tap: a button to drink from it, and the target where a canteen is filled.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "water tanks"; }
    // Any button drinks from tank 4; FALSE without a tank 4.
    uint32_t OnButton(const char* hotspot) override;
    // Only the shower page's mirror; no panel here and no "no power".
    void DisplayPage(const char* page) override;
    // The shower page runs the shower.
    void OnEnterPage(const char* page) override;
    // A container held to the tap is filled.
    void OnApply(CGameObj* object, const char* target) override;
    void DisplayPanel(uint32_t refresh) override;

    CWaterTank* m_apTanks[4] = {};  // not owned

private:
    // Tank 4 holds more than a drink's worth (1/36 of its capacity).
    bool HasWater() const;
    // One draw: 1/18 of tank 4's capacity out of tank 4 and into tank 1, each held to its
    // bounds.
    void DrawWater();
};
