// CConsumable: a single-use item (the champagne bottles): used, its kind goes to the body and
// the bottle is gone, unless the body refuses it.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

class CConsumable : public CGameObj {
public:
    CConsumable(const char* name, uint32_t nameStringId, uint16_t nature, double weight);

    uint32_t GetSize() override;
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Dump() override;
    // FALSE, and the bottle kept, when the body refuses it.
    uint32_t OnUse() override;
    uint32_t OnKey(uint32_t key, uint32_t* allowed) override;

    uint16_t m_wNature = 0;  // the consumable kind it gives
};

// Whether a drink of the kind must wait for the character song still playing (champagne and
// mescal).
bool WaitsForCharacterSong(uint16_t kind);
