// The ways into the close views inside the sites (the pages whose name begins with 'n': a
// shelf, a drinks table, a body on the ground; and the close-ups named as a machine's are,
// with an 'f', that no machine of the world owns: the house's mask and artefact): each opens
// from its site's view, where a player stands when the library looks for what lies there.
#pragma once

#include <string>

#include "tools/make_game/game_names.h"

namespace gamepub {

// The site whose close view `page` is: the longest of the sites' names that follows the first
// letter of the page's name; empty when the page is no close view or no site's name follows.
std::string SiteOfCloseView(const GameNames& names, const std::string& page);
// The close views the library knows only by comparing the player's place with them: the beds
// where a night's sleep does the most good.
void AddSleepingPlaces(GameNames& names);
// Each close view a hotspot of its own name on its site's view, which zooms into it; the right
// button leads back out.
void AddCloseViewWays(GameNames& names);

}  // namespace gamepub
