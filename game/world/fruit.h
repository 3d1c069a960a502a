// CFruit: a fruit (or thorn) that grows on a plant, or free food.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

class CPlant;

class CFruit : public CGameObj {
public:
    using CGameObj::CGameObj;

    CPlant* m_pPlant = nullptr;  // the plant it grows on; none for free food
    // 1 gone, 2 hanging on the plant (or lying free), 3 picked, 5 cooked.
    uint8_t m_byState = 0;
};
