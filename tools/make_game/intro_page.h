// The game publication's intro page: its screens (title, information, controls, loading) drawn
// so that each says what it is and what to do, and its buttons over them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/pubwriter/bmp_writer.h"
#include "tools/pubwriter/page_writer.h"

namespace gamepub {

// The intro's buttons that are not the library's own: the controls screen's way back.
inline constexpr const char* kIntroBackHotspot = "intro";

// A line of words a screen of the intro shows (its image: "title", "info", "controls"), where it
// is written: its top left and height, in white.
struct ScreenLine {
    std::string text;
    int32_t x, y, height;
};
std::vector<ScreenLine> ScreenLinesOf(const std::string& image);

// The picture the engine shows full-screen while it starts: the game's title.
pubwriter::Bmp8 GameTitleScreen(const std::string& fontFile);

// The page `name` with a black backdrop (the opening movies play over it), a full-view
// picture for each of its images, hidden until the library shows it, and its hotspots as
// buttons drawn on the screens that offer them.
pubwriter::Page IntroPage(const std::string& name, const PageNames& names,
                          const std::string& fontFile);

}  // namespace gamepub
