// The name check: every page, hotspot, image, object, object variation and file the game's
// names call for that a written publication lacks, one line each; and the view check: on every
// site's view, each hotspot where the view's centre reaches, apart from the others, and a path
// along the row the centre crosses where the view opens.
#pragma once

#include <string>
#include <vector>

#include "tools/make_game/game_names.h"

namespace gamepub {

// Lines "page X", "popup X is no persistent popup", "hotspot X on page P", "image X on page P"
// by page, then "object X" or "variation V of object X" by object, then "file X" for each missing
// name; a publication without its page or objects file says so once.
std::vector<std::string> CheckPublication(const std::string& root, const GameNames& names);
// ViewLayoutProblems of every site's view as the publication holds it, in page order; a
// publication without its page file says so once.
std::vector<std::string> CheckViewLayouts(const std::string& root, const GameNames& names);

}  // namespace gamepub
