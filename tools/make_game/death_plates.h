// The death page's words and plates: what the page's pictures say, drawn as the page draws
// them, so that the whole game's screen test can read the bad ending's line back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_sample/canvas.h"

namespace gamepub {

// Words in a box, centred across it, each paragraph on a line of its own at the largest height
// (up to `largest`) that holds them.
void DeathWords(sample::Canvas& c, const std::string& fontFile, sample::Box box, int32_t largest,
                const std::vector<std::string>& paragraphs, uint8_t ink);

// A plate of the page: black, framed in red, the words centred on it.
sample::Canvas DeathPlate(const std::string& fontFile, sample::Box place, int32_t largest,
                          const std::vector<std::string>& paragraphs, uint8_t ink);

// The bad ending's picture ("badend", under the cause): its place on the page, and the
// picture of these words as the page draws its own.
inline constexpr sample::Box kBadEndingPlace{40, 248, 600, 288};
sample::Canvas BadEndingPlate(const std::vector<std::string>& words, const std::string& fontFile);

}  // namespace gamepub
