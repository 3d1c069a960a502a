// CFire: a fire at a site. While it burns it warms its site by its strength by day and night,
// plays its spot effects and, with oxygen to burn, turns the cel's oxygen into carbon dioxide;
// the flames hurt the player who reaches in, and an extinguisher puts it out.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CSite;

class CFire : public CFeature {
public:
    // The feature gets flags | 0x400 and is always powered; the effect id names its spot
    // effects. The site is looked up now and may be none.
    CFire(const char* name, uint32_t flags, const char* siteName, uint16_t effectId,
          double strength);

    uint32_t GetSize() override;
    // Names beginning with 'Y' are the flames.
    uint32_t OnButton(const char* hotspot) override;
    void OnApply(CGameObj* object, const char* target) override;
    void Update(uint32_t now) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    void Start() override;
    void Stop() override;
    // On its site's view: the flames, which hurt a bare hand and take an extinguisher.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "fire"; }

    CSite* m_pSite = nullptr;
    double m_dStrength = 0.0;

private:
    void Warm(double amount);
};
