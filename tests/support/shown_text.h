// Reading words off a picture: whether a place of a surface shows exactly a text as the game
// and the console write their readouts there.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"

namespace vivtest {

// Whether `rect` of `surface` shows exactly `text` as a readout writes it (centred on one line,
// transparent, in `colour`, surface font) over a plain `background`. Fails the test when the
// font draws nothing, so that the comparison can never pass vacuously.
::testing::AssertionResult ShowsText(const plat::Surface& surface, const plat::Rect& rect,
                                     const std::string& text, plat::ColorRef colour,
                                     uint8_t background);

}  // namespace vivtest
