// Where each object lies when a game begins, what it is and what it holds: the drop-zone it
// starts in, its kind and the name a player reads on it, whether it is worn, and the uses a
// container begins with.
#pragma once

#include "tools/make_game/game_names.h"

namespace gamepub {

// Each object gets a drop-zone of its own ("Dz<n>", n its place in the world's list; the 'D'
// routes a click to the library's drop-zone handling): a fruit on its plant's page, an
// object the library looks for on a known page there, every other object on a site's view,
// dealt out over the views in the world's order so that none is crowded (a site no way leads
// to gets none), but for the alarm clock, which lies where its tick is at home, and the tools
// laid where they serve. A view whose own machine hides the carried objects (a lift's car)
// gets none: nothing could be taken there. Each view keeps a drop-zone free besides.
void AddObjectPlaces(GameNames& names);

}  // namespace gamepub
