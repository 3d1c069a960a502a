// CBlowpipe: raised to the mouth it fires a carried cactus spine at a bird or at the creature.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

// Its picture variations, the first its picture at the start.
inline constexpr const char* kBlowpipeHeld = "hold";
inline constexpr const char* kBlowpipeAtMouth = "mouth";

class CBlowpipe : public CGameObj {
public:
    // Weight 5.
    CBlowpipe(const char* name, uint32_t nameStringId);

    uint32_t GetSize() override;
    void DeclareVariations(ObjectVariations& out) const override;
    // The prey animals' buttons, each over the animation that shows it.
    void DeclareControls(PageControls& out) const override;
    uint32_t OnUse() override;
    // A bird's hotspot (its object's name after one letter) or the creature's ("SYNTH").
    uint32_t UseOn(const char* target) override;
    uint32_t Select() override;
    uint32_t Deselect() override;

private:
    bool AtMouth() const;
    // Raised unless the oxygen mask is worn.
    void Raise();
    // Fires the first carried spine; false, saying so, when none is carried.
    static bool Fire(const char* sound);
};
