// CMicroscope: the house microscope; looking through it shows a close-up under a palette of its
// own, held for as long as the close-up shows.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

// The palette lock owner of the close-up.
inline constexpr uint16_t kMicroscopePaletteOwner = 11;

class CMicroscope : public CFeature {
public:
    // m_bOwnsWindow remembers that its palette is loaded.
    CMicroscope(const char* name, uint32_t flags, uint32_t powerMask);

    uint32_t GetSize() override;
    // The focus on the close-up; it answers only the hotspots DeclareControls names.
    uint32_t OnButton(const char* hotspot) override;
    // 'U' the close-up: its palette taken and loaded; 'F' the room view: given back.
    void DisplayPage(const char* page) override;
    void ClosePage() override;
    // Anything laid on its slide: the close-up.
    void OnApply(CGameObj* object, const char* target) override;
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "microscope"; }
};
