/*
 * Tabulates the nearest palette index for a 64 x 64 x 64 grid of colours and writes the table to a
 * file without any header. WriteColourLookupFile builds the whole table in memory before it opens
 * the file.
 */
#include "tools/pubwriter/colour_lookup_writer.h"

#include <fstream>

namespace pubwriter {

namespace {

// A six-bit component spread over the eight-bit range (0 -> 0, 63 -> 255).
uint8_t Widen(uint32_t six)
{
    // Copying the top two bits into the low ones makes the range reach 255: 32 gives 128 + 2 =
    // 130.
    return static_cast<uint8_t>((six << 2) | (six >> 4));
}

}  // namespace

std::vector<uint8_t> BuildColourLookup(const plat::Palette& palette)
{
    std::vector<uint8_t> lookup(kColourLookupBytes);
    for (uint32_t r = 0; r < 64; ++r)
        for (uint32_t g = 0; g < 64; ++g)
            for (uint32_t b = 0; b < 64; ++b)
                lookup[r * 4096 + g * 64 + b] =
                    plat::NearestPaletteIndex(palette, Widen(r), Widen(g), Widen(b));
    return lookup;
}

bool WriteColourLookupFile(const std::string& hostPath, const plat::Palette& palette,
                           std::string* error)
{
    const std::vector<uint8_t> lookup = BuildColourLookup(palette);
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(lookup.data()), std::streamsize(lookup.size()));
    out.close();
    // Tested after close, which flushes, so one check catches a failed open, write or flush.
    if (!out) {
        if (error != nullptr) *error = "cannot write " + hostPath;
        return false;
    }
    return true;
}

}  // namespace pubwriter
