// CFruitPicker: reaches fruit out of reach, honey, and the creature.
#pragma once

#include <cstdint>
#include <string>

#include "game/world/game_object.h"

// The hotspot a fruit out of reach shows, on which the picker is used, and the place the fruit
// lies in there, whose action the picker runs to hand it over.
std::string OutOfReachHotspot(const std::string& fruit);
std::string PickerReachPlace(const std::string& fruit);

class CFruitPicker : public CGameObj {
public:
    CFruitPicker(const char* name, uint32_t nameStringId);

    uint32_t GetSize() override;
    // "yHoney" goes to the current feature, a creature hotspot provokes it, any other target
    // (OutOfReachHotspot) picks that fruit when the player can carry it.
    uint32_t UseOn(const char* target) override;
    // The view stops panning at the bottom while it is held.
    uint32_t Select() override;
    uint32_t Deselect() override;
};
