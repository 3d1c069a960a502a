// CSleepingBag: rolled or unrolled; unrolling it asks the body to sleep.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

// Its picture variations, the first its picture at the start.
inline constexpr const char* kRolled = "rolled";
inline constexpr const char* kUnrolled = "unrolled";

class CSleepingBag : public CGameObj {
public:
    CSleepingBag(const char* name, uint32_t nameStringId);

    uint32_t GetSize() override;
    void DeclareVariations(ObjectVariations& out) const override;
    // Unrolled: rolled up again. Rolled: unrolled with a sleep request when the player may
    // sleep, else "can't sleep" and FALSE.
    uint32_t OnUse() override;
    uint32_t OnPickUp() override;
    uint32_t OnDrop(const char* target) override;
    // Space shakes the view on a site page and is refused on plant, feature and sleeping-place
    // pages.
    uint32_t OnKey(uint32_t key, uint32_t* allowed) override;
    // Always held rolled.
    uint32_t Select() override;
};
