#pragma once
// 256-colour palettes: the entry layout every palette of the system uses, the palette in
// force (the one the screen shows, which text and movie code map their colours through),
// and the nearest-colour search.

#include <array>
#include <cstddef>
#include <cstdint>

namespace plat {

// One palette entry as palette files and the screen hold it: red, green, blue, flags.
struct PaletteEntry {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t flags = 0;

    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};
static_assert(sizeof(PaletteEntry) == 4);

inline constexpr std::size_t kPaletteSize = 256;
using Palette = std::array<PaletteEntry, kPaletteSize>;

// Index of the entry nearest to (r, g, b) by squared distance in RGB; flags are ignored and
// the lowest index wins a tie. `count` entries are searched (at most 256); 0 when count is 0.
uint8_t NearestPaletteIndex(const PaletteEntry* entries, std::size_t count, uint8_t r, uint8_t g,
                            uint8_t b);
inline uint8_t NearestPaletteIndex(const Palette& palette, uint8_t r, uint8_t g, uint8_t b)
{
    return NearestPaletteIndex(palette.data(), palette.size(), r, g, b);
}

// The palette in force: what the screen shows. There is one screen, so there is one palette
// in force for every surface; the display keeps it current (a change shows at once), and
// code without a display (tests, tools) may set it directly. All black at start.
const Palette& PaletteInForce();
void SetPaletteInForce(const Palette& palette);
// Sets `count` entries from `first`; entries past 255 are ignored.
void SetPaletteInForceEntries(std::size_t first, std::size_t count, const PaletteEntry* entries);
// Grows by one with every change of the palette in force, so users can cache mappings.
uint32_t PaletteInForceVersion();

}  // namespace plat
