// The publication's palettes, one for each time of day the library fades between, and the
// colour lookups built from them.
#pragma once

#include <cstddef>
#include <string>

#include "platform/gfx/palette.h"

namespace gamepub {

// The tint a palette or lookup file's name asks for: its time of day, or day.
size_t TintOf(const std::string& file);

// Day as drawn; the other times of day tinted so that they differ to the eye.
plat::Palette TintedPalette(size_t tint);

}  // namespace gamepub
