// CFuse: a fuse the player can carry and put into a fuse box's holder.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

class CFuse : public CGameObj {
public:
    using CGameObj::CGameObj;

    // In a holder: the box's circuit bits with the holder's bit; 0 when loose or carried.
    uint32_t m_dwPosition = 0;
};
