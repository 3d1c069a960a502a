// The ground a walk's page gives the library's readout: the readout's numbers and the terrain
// lines are written on the page in the library's readout colour, which reads only on dark.
#pragma once

#include <string>

#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_sample/canvas.h"

namespace gamepub {

// A page the library writes a walk's readout on: a link page, its name beginning with 'L'.
bool IsWalkPage(const std::string& page);
// Every place a readout and the terrain lines may be written: nothing else may lie there.
std::vector<TextArea> WalkReadoutAreas();
// Dark plates under each of them.
void DrawWalkReadoutGround(sample::Canvas& c);

}  // namespace gamepub
