// CBees: the savannah's bees' nest. Poking it knocks the honey loose and angers the bees, who
// then sting at random while the player stays at the nest; the honey is taken through a button.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

// The loose honey's effect.
inline constexpr uint16_t kBeesHoneyFX = 1003;
// The place the honey is handed over from, and where it hangs for the fruit picker to reach.
inline constexpr char kHoneyDropZone[] = "dropzoneH";
inline constexpr char kHoneyTarget[] = "yHoney";

class CBees : public CFeature {
public:
    // m_bOn: the bees are angry; m_bActive: the honey hangs loose. Always powered.
    CBees(const char* name, uint32_t flags);

    uint32_t GetSize() override;
    uint32_t OnButton(const char* hotspot) override;
    void OnApply(CGameObj* object, const char* target) override;
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t redraw) override;
    // On the view it is the own feature of, the nest, where anything may be thrown, and the
    // honey, which the fruit picker reaches.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "bees"; }

private:
    static void Sting(uint32_t dieNow);
};
