// A walk's page: the ground the library's readout is written on, with what each of its lines
// measures, and the map the library shows the walk on, a picture for each name it shows there:
// the sites, the way walked and where it ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/canvas.h"

namespace gamepub {

// A page the library writes a walk's readout on: a link page, its name beginning with 'L'.
bool IsWalkPage(const std::string& page);
// The places a walk of these journey flags writes its readout and its terrain lines: nothing
// else may lie there. The readout's lines are named on a plate left of its place.
std::vector<TextArea> WalkReadoutAreas(uint32_t journeyFlags);
// Dark plates under each of them, and the readout's lines named.
void DrawWalkReadoutGround(sample::Canvas& c, uint32_t journeyFlags, const std::string& fontFile);

// Where the map lies on the page: clear of what the walk writes and of the page's name.
ViewBox WalkMapRoom(const std::vector<TextArea>& areas, const ViewBox& title);

// A named picture of the map, drawn where it belongs on the page.
struct MapPicture {
    std::string image;
    sample::Canvas picture;
    int32_t x, y;
};
// Every named image of the walk's page as the map shows it: a site by its place on the map,
// the way as a line from the walk's start to its end with an arrow at the end, the end ringed;
// any other name in words along the map's top. In the order they are to be drawn.
std::vector<MapPicture> WalkMap(const std::string& page, const GameNames& names,
                                const ViewBox& room, const std::string& fontFile);

}  // namespace gamepub
