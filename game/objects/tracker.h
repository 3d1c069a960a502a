// CTracker: the motion tracker. Held, it sweeps with a looped sound and blips at the creature's
// bearing on its screen while the creature stalks within range.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

class CTracker : public CGameObj {
public:
    // Weight 5; redrawn by the tick while held.
    CTracker(const char* name, uint32_t nameStringId);

    uint32_t GetSize() override;
    uint32_t UpdateDisplay(uint32_t redraw) override;
    uint32_t Select() override;
    uint32_t Deselect() override;
    // The sweep is forgotten: the engine freed every sound with the game before and hands
    // its numbers out again.
    void StartLoadedGame() override;

    uint32_t m_dwSweep = 0xFFFFFFFF;  // the sweep sound; all ones when none
};
