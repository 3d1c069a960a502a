// Writes TAN sprite-animation files: a 16-byte head (magic, frame count, transparent flag and
// key), an 8-bit bitmap information header and colour table up to byte 1080, the frame table,
// then each frame's rows bottom-up, padded to four bytes. Overrides make damaged files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/palette.h"

namespace pubwriter {

inline constexpr uint32_t kTanMagic = 0x36FE078B;
// Where the frame table starts.
inline constexpr uint32_t kTanTableOffset = 1080;

struct Tan {
    uint32_t width = 0;
    uint32_t height = 0;
    // Each frame width x height palette indices, top row first, no padding.
    std::vector<std::vector<uint8_t>> frames;
    bool transparent = false;
    // The key colour (cyan by default, the engine's transparent colour).
    uint8_t keyRed = 0;
    uint8_t keyGreen = 255;
    uint8_t keyBlue = 255;
    // The colour table written at byte 56 (the engine reads none of it).
    plat::Palette palette{};

    // Damaged files: the fields as written instead of the true ones.
    std::optional<uint32_t> magic;
    std::optional<uint32_t> frameCount;
    std::optional<uint32_t> transparentFlag;
    std::optional<uint32_t> widthField;
    std::optional<int32_t> heightField;
    // Frame-table entries (index from 0) given another offset.
    std::vector<std::pair<uint32_t, uint32_t>> offsets;
    // The file cut to this many bytes (when shorter).
    std::optional<uint64_t> truncateTo;
};

// Bytes of one stored row: the width rounded up to a multiple of 4.
inline uint32_t TanStride(uint32_t width)
{
    return (width + 3) / 4 * 4;
}

std::vector<uint8_t> BuildTan(const Tan& tan);
bool WriteTan(const std::string& hostPath, const Tan& tan, std::string* error = nullptr);

}  // namespace pubwriter
