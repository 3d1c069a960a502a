// The record a window hands to a dispatcher when one of its page's hotspots or timed actions
// fires: where it came from, which item, its rectangle and its action.
#pragma once

#include <cstdint>

#include "engine/pages/page_records.h"

// Word 1 of a timed action's record carries its index with this bit set.
inline constexpr uint32_t kTimedActionItemBit = 0x80000000u;

struct ActionRecord {
    int32_t sourceWindow = 0;  // -1 main window, 0..19 popup slot; set by the window
    uint32_t item = 0;         // hotspot index, or timed-action index | kTimedActionItemBit
    int32_t left = 0;          // the hotspot's rectangle; -1 four times for a timed action
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    PageAction action;
};
static_assert(sizeof(ActionRecord) == 15 * sizeof(uint32_t));
