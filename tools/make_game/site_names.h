// What a site's view holds, learnt from the registry: the ways leaving it and where each leads,
// the machines and plants standing there, its palettes and sounds; and the machine pages, one
// for each kind of machine a player meets on a view.
#pragma once

#include <vector>

#include "tools/make_game/game_names.h"

class CSite;

namespace gamepub {

// The letters that begin a site's view (the library's naming of pages).
bool IsSiteLetter(char c);

// The machines whose hotspot stands on a site's view: its own and those standing there.
std::vector<const CFeature*> SiteMachines(const CSite& site);

// The site's page with its ways, machines and plants; where the ways' journeys arrive and the
// pitch the destination's view opens at; the site among the walked sites, or among the story's
// pages for a special place.
void AddSite(GameNames& names, const CSite& site);

// Sites in the world's order, and their features in theirs: the first feature of each class
// on a view stands for its class. A site's own feature comes first: arriving shows it.
void AddMachines(GameNames& names);

}  // namespace gamepub
