// A game page drawn from its names: a machine's, an object's, a panel's or a site's view, its
// hotspots laid out, framed and written, its named pictures hidden until the library shows
// them; and the popups the library draws into.
#pragma once

#include <string>

#include <map>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/page_layout.h"
#include "tools/pubwriter/page_writer.h"

namespace gamepub {

// The page `name` drawn: its backdrop and title, its hotspots where its layout puts them (each
// drawn dim, its lit face over it while it is enabled) and each of its named images; a walk's
// page with its map, the sites' places on it taken from `game`.
pubwriter::Page DrawnPage(const std::string& name, const PageNames& names,
                          const std::string& fontFile, const GameNames& game);

// Where the pieces of page `name` lie as DrawnPage draws them: its title, hotspots and the
// places of its named pictures; on a site's view, the plates of its name.
struct PagePlan {
    PageLayout layout;
    // Each named image drawn as a plate of its own (not a closed way's over its way, nor the
    // panel's face, a walk's map or the ground a machine writes on), and where it lies.
    std::map<std::string, ViewBox, NoCaseLess> cells;
    std::vector<ViewBox> namePlates;
    // The name the page shows a player: a site's as the site spells it.
    std::string shownName;
};
// `written`: the hotspots where a publication holds them, in place of where the layout puts
// them.
PagePlan PlanOfPage(const std::string& name, const PageNames& names, const std::string& fontFile,
                    const GameNames& game, const std::vector<PlacedHotspot>* written = nullptr);

// A popup the library draws into: black, in the band above the view, open until the game
// closes it; each named image a black cover over the whole band, hidden until shown.
pubwriter::Page PopupPage(const std::string& name, const PageNames& names);

}  // namespace gamepub
