// The game's ending as a winning player reads it: the pages after the cave's way out, each with
// a heading and a few lines of the story's close, and the final movie's frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_sample/canvas.h"
#include "tools/pubwriter/page_writer.h"

namespace gamepub {

// The words of an ending page ("eGameEnd_1"): its heading and its lines; null for any other page.
struct EndingWords {
    const char* page;
    const char* heading;
    std::vector<const char*> lines;
};
const EndingWords* EndingWordsOf(const std::string& page);

// Where an ending page's lines lie: above the horizon, its button below it and its heading at the
// page's foot, where every page writes its title.
inline constexpr sample::Box kEndingLinesPlace{24, 72, 616, 176};
// The lines on a dark panel of that place's size.
sample::Canvas EndingLinesPicture(const EndingWords& words, const std::string& fontFile);
// The ending page's lines written on it; nothing on any other page.
void AddEndingLines(pubwriter::Page& page, const std::string& fontFile);

// The final movie as large as the view: the way out into the daylight, the sun rising over the
// sealed world left behind, and the game's last words, long enough to be watched.
std::vector<std::vector<uint8_t>> EndMovieFrames(const std::string& fontFile, int32_t width,
                                                 int32_t height, uint32_t framesPerSecond);

}  // namespace gamepub
