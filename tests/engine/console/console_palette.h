// The console tests' standard palette, free of any test framework so that the console's
// benchmarks paint with it too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gfx/palette.h"

namespace contest {

// Where the seven colours sit in the standard console palette.
inline constexpr uint8_t kWhite = 200, kTransparent = 202;

// Distinct entries with the seven console colours at 200..206.
inline plat::Palette StandardConsolePalette()
{
    plat::Palette p{};
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = plat::PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(i / 2),
                                  static_cast<uint8_t>(255 - i), 0};
    const plat::PaletteEntry seven[] = {{255, 255, 255, 0}, {247, 247, 247, 0}, {0, 255, 255, 0},
                                        {206, 206, 206, 0}, {165, 140, 140, 0}, {162, 190, 165, 0},
                                        {231, 231, 231, 0}};
    for (size_t i = 0; i < 7; ++i) p[kWhite + i] = seven[i];
    return p;
}

}  // namespace contest
