// CMirror: the house mirror. Whole, it shows the player's reflection with what is worn;
// anything used on it shatters it for good.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CMirror : public CFeature {
public:
    explicit CMirror(const char* name);

    uint32_t GetSize() override;
    // Anything thrown at the glass.
    void OnApply(CGameObj* object, const char* target) override;
    void DisplayPanel(uint32_t redraw) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "mirror"; }

    // m_bActive: 0 whole, 1 shattered.
    char m_szImage[12] = {};  // the reflection shown last
};
