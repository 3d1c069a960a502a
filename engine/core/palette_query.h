// Queries of the palette in force.
#pragma once

#include <cstdint>

// True with the lowest index whose red, green and blue equal the arguments (flags ignored);
// false when the palette has no such entry.
bool FindPaletteColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t* index);
