// CExtinguisher: the water and carbon-dioxide fire extinguishers. Their flag tells the fires and
// the fuse box that an extinguisher is used on them.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

inline constexpr uint32_t kObjExtinguisher = 0x100000;
// Every extinguisher's name begins so: the pattern a fire's place takes them by.
inline constexpr char kExtinguishers[] = "fire*";

// Kinds of m_wKind.
inline constexpr uint16_t kExtinguisherWater = 1;
inline constexpr uint16_t kExtinguisherCO2 = 2;

class CExtinguisher : public CGameObj {
public:
    CExtinguisher(const char* name, uint32_t nameStringId, uint16_t kind);

    uint32_t GetSize() override;
    // Sprayed where the player stands: water into the cel's soil, or carbon dioxide into its
    // air.
    uint32_t OnUse() override;

    uint16_t m_wKind = kExtinguisherWater;
};
