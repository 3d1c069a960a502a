/*
 * Looks a colour up by scanning palettes from index 0, so of duplicates the lowest index wins.
 */
#include "engine/display/palette_query.h"

#include "engine/display/palettes.h"
#include "platform/gfx/palette.h"

namespace {

bool FindIn(const plat::Palette& palette, uint8_t red, uint8_t green, uint8_t blue, uint8_t* index)
{
    for (size_t i = 0; i < palette.size(); ++i) {
        const plat::PaletteEntry& e = palette[i];
        if (e.r == red && e.g == green && e.b == blue) {
            // The index pointer may be null when only the presence matters; it is left unwritten
            // when nothing matches.
            if (index != nullptr) *index = static_cast<uint8_t>(i);
            return true;
        }
    }
    return false;
}

}  // namespace

bool FindPaletteColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t* index)
{
    plat::Palette palette{};
    return GetCurrentPalette(palette.data()) && FindIn(palette, red, green, blue, index);
}

bool FindPictureColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t* index)
{
    // A palette that cannot be read leads on to the publication's one, just as a missing colour
    // does.
    if (FindPaletteColour(red, green, blue, index)) return true;
    plat::Palette palette{};
    return GetPublicationPalette(palette.data()) && FindIn(palette, red, green, blue, index);
}
