// The actions that take a player from a page: a path's link hotspot jumps to its link page,
// where the journey runs, wherever the hotspot lies (a site's view, an inside page, a car).
#pragma once

#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/pubwriter/page_writer.h"

namespace gamepub {

// A link hotspot is one named "L_..." for which the names hold a page of its own name: the
// journey's link page.
bool IsLinkHotspot(const GameNames& names, const std::string& hotspot);

// Every link hotspot of `pages` given the jump to its link page.
void GiveLinksTheirJourneys(std::vector<pubwriter::Page>& pages, const GameNames& names);

// Every plain jump into a site's view (a machine's way through, its Back, a climb) given the
// start a walk's arrival there gives: the view opens at its pitch, facing the hotspot there
// that leads back to the page jumped from, else as the walk faces.
void GiveViewJumpsTheirStart(std::vector<pubwriter::Page>& pages, const GameNames& names);

// Each site's closed ways: the blocked way's hotspot ('Y' for the link's 'L'), where the library
// shows one, takes any held object, which opens the way; one the vines open takes none, its
// frame saying so.
void AddBlockedWayTargets(GameNames& names);

}  // namespace gamepub
