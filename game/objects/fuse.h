// CFuse: a fuse the player can carry and put into a fuse box's holder.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

// A fuse starts good; blown, it shows kBurntVariant.
inline constexpr const char* kFuseGood = "good";
// Every fuse's name: what a fuse box's holder takes.
inline constexpr char kFuses[] = "fuse*";

// The object shows its burnt picture.
bool ShowsBurnt(const CGameObj& object);

class CFuse : public CGameObj {
public:
    // Weighs 0.2; the circuit flags join its flags. position: where it starts, as m_dwPosition
    // (0 loose).
    CFuse(const char* name, uint32_t nameStringId, uint32_t circuitFlags, uint32_t position);

    // The base record, then the position at 31.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // Loose once picked up; the holder it lay in is empty.
    uint32_t OnPickUp() override;
    // Dropped at a fuse box into the drop-zone of holder n: the box's circuit bits with bit
    // n - 1 (holders 1..24), and the holder holds it; anywhere else loose.
    uint32_t OnDrop(const char* target) override;
    // The drop key at a fuse box, with this fuse in the hand over an empty holder's place or
    // button: the fuse goes into that holder, as a click there puts it, and the engine's own
    // drop (which the box's page refuses) does not follow.
    uint32_t OnKey(uint32_t key, uint32_t* allowed) override;
    void DeclareVariations(ObjectVariations& out) const override;

    // In a holder: the box's circuit bits with the holder's bit; 0 when loose or carried.
    uint32_t m_dwPosition = 0;
    // Where a new game begins with it, as m_dwPosition; no record keeps it.
    uint32_t m_dwStartPosition = 0;

protected:
    // A subclass that initialises itself with Init.
    CFuse() = default;
};
