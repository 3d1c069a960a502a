// A plate of words: what make_game draws for a picture the game names, and what the whole
// game's tests draw again to read those words back from the window.
#pragma once

#include <cstdint>
#include <string>

#include "tools/make_sample/canvas.h"

namespace gamepub {

// A plate filled with `fill`, framed, with `text` whole on it.
void DrawPlate(sample::Canvas& c, const std::string& fontFile, const std::string& text,
               const sample::Box& box, uint8_t fill);
// A picture that is one such plate.
sample::Canvas Label(const std::string& fontFile, const std::string& text, int32_t width,
                     int32_t height, uint8_t fill);

}  // namespace gamepub
