// Writes colour lookup files for cross-fades: 262144 bytes, entry r6 x 4096 + g6 x 64 + b6 (the
// top six bits of each component) holding the palette index nearest that colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/palette.h"

namespace pubwriter {

inline constexpr uint32_t kColourLookupBytes = 1u << 18;

std::vector<uint8_t> BuildColourLookup(const plat::Palette& palette);
bool WriteColourLookupFile(const std::string& hostPath, const plat::Palette& palette,
                           std::string* error = nullptr);

}  // namespace pubwriter
