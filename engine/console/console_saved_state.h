// The console's block of a saved game: what it takes to show the console again as it was
// (pages, scroll, panel unit, palette and colours, the main page's groups and readout).
#pragma once

#include <cstdint>

#include "platform/base/writer.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/rect.h"

// A console block of a saved game is exactly this long.
inline constexpr uint32_t kConsoleSavedBlockSize = 1152;
// The palette indices the block carries: white, off-white, transparent, grey, red and green
// text backgrounds, light grey.
inline constexpr uint32_t kConsoleSavedColourCount = 7;

struct ConsoleSavedState {
    // Page-table names; empty when that page is not shown.
    char mainPage[13] = {};
    char embeddedPage[13] = {};
    char panelPage[13] = {};
    plat::Rect visible{-1, -1, -1, -1};
    plat::Point scroll{0, 0};
    plat::Rect panel{-1, -1, -1, -1};
    char panelUnit[12] = {};
    plat::Palette palette{};
    uint32_t colours[kConsoleSavedColourCount] = {};
    uint32_t groupMask = 0;
    uint32_t probeRow = 0;
    uint32_t readoutRow = 0;
};

// Appends exactly kConsoleSavedBlockSize bytes. A name that fills its field is written
// without a terminator; every byte no field covers is zero.
void WriteConsoleSavedState(const ConsoleSavedState& state, plat::ByteWriter& out);
// Reads a block; names are read within their fields. False for a block of another size or
// one whose palette indices are not all below 256: such a block is damaged.
bool ReadConsoleSavedState(const uint8_t* data, uint32_t size, ConsoleSavedState& out);
