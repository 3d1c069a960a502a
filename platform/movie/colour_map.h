#pragma once
// Mappings from a movie's colours to the indices of the palette its frames are shown in,
// built once per palette so that decoding a frame is a table look-up per pixel.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/palette.h"
#include "platform/movie/avi_file.h"

namespace plat {

// Index translation for 8-bit sources: entry i is the output index for source index i.
// Indices whose colour is the same in both (or that the source's table lacks) stay as they
// are, so a movie made in the palette it is shown in passes through unchanged.
using IndexTranslation = std::array<uint8_t, 256>;
IndexTranslation BuildIndexTranslation(std::span<const RgbQuad> source, const Palette& palette);
bool IsIdentity(const IndexTranslation& translation);

// True colour to the nearest palette index, with 5 bits kept per channel.
class Rgb15Lookup {
public:
    void Build(const Palette& palette);
    uint8_t Map(uint8_t r, uint8_t g, uint8_t b) const
    {
        return table_[(static_cast<uint32_t>(r >> 3) << 10) | (static_cast<uint32_t>(g >> 3) << 5) |
                      (b >> 3)];
    }

private:
    std::vector<uint8_t> table_ = std::vector<uint8_t>(32768, 0);
};

}  // namespace plat
