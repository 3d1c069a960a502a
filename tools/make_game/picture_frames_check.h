// The check that a player clicks what the page shows: every control the library draws by an
// animation it plays at a place of its own (an insect at its log or mound, a prey animal on a
// view, the flames a held extinguisher puts out) has the animation's picture, as the publication
// holds it, inside the hotspot that takes the click.
#pragma once

#include <string>
#include <vector>

#include "tools/make_game/game_names.h"

namespace gamepub {

// Lines "picture F on page P lies outside the frame of hotspot H", bounded; a publication
// without its page file says so once. A hotspot the page lacks, or an animation file that is
// missing or no animation, is the name check's to report.
std::vector<std::string> CheckPictureFrames(const std::string& root, const GameNames& names);

}  // namespace gamepub
