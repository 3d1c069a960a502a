// Writes palette files in the RIFF palette form (1048 bytes): "RIFF", "PAL ", one "data"
// chunk holding version 0x0300, 256 entries of red, green, blue, flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/palette.h"

namespace pubwriter {

inline constexpr uint32_t kRiffPaletteFileBytes = 1048;

std::vector<uint8_t> BuildRiffPaletteFile(const plat::Palette& palette);
bool WriteRiffPaletteFile(const std::string& hostPath, const plat::Palette& palette,
                          std::string* error = nullptr);

}  // namespace pubwriter
