#include "engine/display/palette_query.h"

#include "engine/display/palettes.h"
#include "platform/gfx/palette.h"

bool FindPaletteColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t* index)
{
    plat::Palette palette{};
    if (!GetCurrentPalette(palette.data())) return false;
    for (size_t i = 0; i < palette.size(); ++i) {
        const plat::PaletteEntry& e = palette[i];
        if (e.r == red && e.g == green && e.b == blue) {
            if (index != nullptr) *index = static_cast<uint8_t>(i);
            return true;
        }
    }
    return false;
}
