// The engine's colour-keyed copy of a DIB's pixels onto a surface; the key is looked up in the
// palette in force, else in the publication's.
#pragma once

#include <cstdint>

namespace plat {
class Surface;
}

// Copies an 8-bit bottom-up pixel array (rows padded to 4 bytes) of `pixelBytes` bytes onto
// `dst` with its top-left at (x, y), clipped to the surface; an image whose rows need more
// bytes than that is refused (logged, false) before anything is read. `copyWidth` (limited to the
// source width) columns from the left; with `interlace` every image row is followed by a row of
// index 0; with `useKey` pixels of the colour (red, green, blue) of the palette in force (or,
// when it lacks the colour, of the publication's palette) are left out. True when done, also when
// nothing was visible; false on failure (reported).
bool TransparentBlit(const uint8_t* pixels, uint64_t pixelBytes, int32_t x, int32_t y,
                     uint32_t sourceWidth, uint32_t sourceHeight, uint32_t copyWidth,
                     plat::Surface* dst, bool interlace, bool useKey, uint8_t red, uint8_t green,
                     uint8_t blue);
