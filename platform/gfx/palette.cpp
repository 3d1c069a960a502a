/*
 * Holds the palette in force with its version number, and finds nearest colours by a linear
 * search. Both setters write the entries first and then call PaletteChanged, which raises the
 * version before the screen is shown again, so a presenter reached from there sees the new colours
 * and the new number together.
 */
#include "platform/gfx/palette.h"

#include <algorithm>

#include "platform/gfx/present.h"

namespace plat {

namespace {

Palette g_paletteInForce{};
uint32_t g_paletteVersion = 0;

void PaletteChanged()
{
    ++g_paletteVersion;
    // The screen shows a palette change at once, without waiting for the next flip.
    RepresentScreen();
}

}  // namespace

uint8_t NearestPaletteIndex(const PaletteEntry* entries, std::size_t count, uint8_t r, uint8_t g,
                            uint8_t b)
{
    count = std::min(count, kPaletteSize);
    std::size_t best = 0;
    uint32_t bestDistance = UINT32_MAX;
    for (std::size_t i = 0; i < count; ++i) {
        const int dr = int{entries[i].r} - r;
        const int dg = int{entries[i].g} - g;
        const int db = int{entries[i].b} - b;
        // At most 3 * 255 * 255 = 195075, so the int sum cannot overflow and the first entry
        // always beats the UINT32_MAX start value.
        const auto distance = static_cast<uint32_t>(dr * dr + dg * dg + db * db);
        // Strictly less: an equal distance later on never displaces the lower index.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0) break;
        }
    }
    return static_cast<uint8_t>(best);
}

const Palette& PaletteInForce()
{
    return g_paletteInForce;
}

void SetPaletteInForce(const Palette& palette)
{
    g_paletteInForce = palette;
    PaletteChanged();
}

void SetPaletteInForceEntries(std::size_t first, std::size_t count, const PaletteEntry* entries)
{
    if (first >= kPaletteSize || entries == nullptr) return;
    // Subtracting is safe from wrapping because first is below 256 here: first 250 with count 10
    // copies 6 entries.
    count = std::min(count, kPaletteSize - first);
    std::copy_n(entries, count, g_paletteInForce.begin() + static_cast<std::ptrdiff_t>(first));
    PaletteChanged();
}

uint32_t PaletteInForceVersion()
{
    return g_paletteVersion;
}

}  // namespace plat
