// CBaby: the weird plant, a small creature-like plant found alive in the wild. A live one will
// not be kept: carried, it escapes at the next update, and the drop or stash key makes it run
// off at once. Used, it dies; dead, it rots after an hour and can be eaten; rotten for a day,
// it goes back home alive, except the laboratory's specimen.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

// Life states of m_wLifeState.
inline constexpr uint16_t kBabyAlive = 1;
inline constexpr uint16_t kBabyDead = 2;
inline constexpr uint16_t kBabyRotten = 3;

// Its picture variations, the first its picture at the start.
inline constexpr const char* kBabyAliveVariant = "alive";
inline constexpr const char* kBabyDeadVariant = "dead";
inline constexpr const char* kBabyRottenVariant = "rotten";

class CBaby : public CGameObj {
public:
    // Perishable, and object hotspots refused while it is held; alive.
    CBaby(const char* name, uint32_t nameStringId);

    uint32_t GetSize() override;
    void DeclareVariations(ObjectVariations& out) const override;
    // Load refuses a life state outside 1 to 3.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // Alive: killed. Dead or rotten: eaten (indigestion), and gone whether or not the player
    // could eat.
    uint32_t OnUse() override;
    // Drop or stash on a live one: refused, and it escapes. Other keys pass as they came.
    uint32_t OnKey(uint32_t key, uint32_t* allowed) override;
    uint32_t Update(uint32_t now) override;

    uint16_t m_wLifeState = kBabyAlive;
    // Set when killed; the start time for one that starts dead.
    uint32_t m_dwTimeOfDeath = kGameObjectStartTime;

private:
    // Runs off with a squeal (the running animation only while it is the held object) and is
    // out of play.
    void Escape(const char* squeal);
};
