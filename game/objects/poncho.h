// CPoncho: the thermal poncho, worn for warmth.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

class CPoncho : public CGameObj {
public:
    CPoncho(const char* name, uint32_t nameStringId);

    uint32_t GetSize() override;
    uint32_t OnWear() override;
    // Clears the wearing flag whether or not a feature is current.
    uint32_t OnTakeOff() override;
};
