// Writes 8-bit BMP files (cursor images, the title screen, page images in edit mode).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/palette.h"

namespace pubwriter {

struct Bmp8 {
    uint32_t width = 0;
    uint32_t height = 0;
    // width x height palette indices, top row first, no padding.
    std::vector<uint8_t> pixels;
    plat::Palette palette{};
    // Colour-table entries written (and stored as "colours used"); 0 writes all 256.
    uint32_t coloursUsed = 0;
    // Rows stored top row first, with a negative height.
    bool topDown = false;
    // The 12-byte core header with 3-byte colour entries instead of the 40-byte one.
    bool coreHeader = false;
};

// A Bmp8 of one index everywhere.
Bmp8 SolidBmp8(uint32_t width, uint32_t height, uint8_t index, const plat::Palette& palette);

// The whole file: 14-byte file header, information header, colour table, padded rows.
std::vector<uint8_t> BuildBmp8(const Bmp8& bmp);
bool WriteBmp8(const std::string& hostPath, const Bmp8& bmp, std::string* error = nullptr);

}  // namespace pubwriter
