// The creature's hotspots, "SYNTH" and "SYNTH_GRR": the library switches them on while the
// creature's animation shows on a page and off on entering any other, so a player clicks them
// only where that animation plays.
#pragma once

#include "tools/make_game/game_names.h"

namespace gamepub {

inline constexpr const char* kCreatureSpots[] = {"SYNTH", "SYNTH_GRR"};

// On a view where the creature's animation plays within the reach of the view's centre, both
// lie over its place, shown by the creature alone; on every other page that names them they
// are unseen spots, nothing drawn.
void AddCreatureSpots(GameNames& names);

}  // namespace gamepub
