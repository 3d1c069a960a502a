// Queries of the palette in force.
#pragma once

#include <cstdint>

// True with the lowest index whose red, green and blue equal the arguments (flags ignored) in
// the current palette (the override when set, else the screen's); false when there is no
// such entry or the palette cannot be read.
bool FindPaletteColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t* index);

// The same for a picture's transparent colour: when the palette in force lacks it (the screen
// faded to one colour while a page is set up behind it), the publication's palette, which the
// pictures are drawn in, answers.
bool FindPictureColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t* index);
