// The objects the library hands to the player by running a hotspot named for them (a fish
// caught, a bird shot, an insect taken, the honey knocked loose): each lies unseen in that
// hotspot, on the page where the library runs it, from the start.
#pragma once

#include "tools/make_game/game_names.h"

namespace gamepub {

// The place of each: a fish ("<site>fish_<n>") on its site's view, a prey animal on the page
// whose effect shows it, an insect on the page of its log or mound (each of these drawn there
// as the page's blank picture, a click there taking nothing), the honey in the
// bees' "dropzoneH", the last fruit of a plant that bears more than one out of reach, where the
// fruit picker's use hands it over. A fish and a bait go onto the objects bar when taken, as
// they are used while the fishing rod stays in the hand.
void AddHandOverPlaces(GameNames& names);

}  // namespace gamepub
