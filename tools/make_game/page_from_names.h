// A game page drawn from its names: a machine's, an object's, a panel's or a site's view, its
// hotspots laid out, framed and written, its named pictures hidden until the library shows
// them; and the popups the library draws into.
#pragma once

#include <string>

#include "tools/make_game/game_names.h"
#include "tools/pubwriter/page_writer.h"

namespace gamepub {

// The page `name` drawn: its backdrop and title, its hotspots where its layout puts them (each
// drawn dim, its lit face over it while it is enabled) and each of its named images; a walk's
// page with its map, the sites' places on it taken from `game`.
pubwriter::Page DrawnPage(const std::string& name, const PageNames& names,
                          const std::string& fontFile, const GameNames& game);

// A popup the library draws into: black, in the band above the view, open until the game
// closes it; each named image a black cover over the whole band, hidden until shown.
pubwriter::Page PopupPage(const std::string& name, const PageNames& names);

}  // namespace gamepub
