// The game publication: every page, picture, sound, movie, animation and palette that the
// world names, drawn by code, on top of the sample's own pieces (palette, cursors, fonts,
// title screen, menu pages, status pages), so the game library runs on it as a whole.
#pragma once

#include <string>
#include <vector>

#include "tools/make_game/game_buttons.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/view_layout.h"
#include "tools/pubwriter/objects_writer.h"
#include "tools/pubwriter/page_writer.h"
#include "tools/pubwriter/publication_writer.h"

namespace gamepub {

// The page the engine shows first: the intro.
inline constexpr const char* kFirstPage = "eIntro";

// The house views' button that opens the control computer. Its 'X' is the library's mark of a
// hotspot the engine alone acts on, so the library passes it by without a complaint.
inline constexpr const char* kConsoleHotspot = "Xconsole";

// Beside the publication's directories: a line "<class> <site> <feature>" for each machine
// class a player can open from a site (GameNames::machines), for the game's scripted runs; the
// site's name as the feature for a site's own machine, which arriving shows.
inline constexpr const char* kMachinesFile = "MACHINES.TXT";

// The sample's pages (menu and status pages among them) followed by one page for every page
// name, each with a hotspot for every hotspot name and an image ornament for every image name.
std::vector<pubwriter::Page> GamePages(const GameNames& names, const std::string& fontFile);
// Every object with its pictures and variations (each its own pictures), starting in its first
// variation and in the drop-zone of the table whose page and hotspot its names give; the
// pictures' names written in the font file's face.
// An object that starts in a place a machine shows by an image of its own is unseen there.
pubwriter::ObjectsFile GameObjectsFile(const GameNames& names,
                                       const std::vector<pubwriter::DropZone>& zones,
                                       const std::string& fontFile = "");

// The page image an object lying unseen in its place is drawn with: nothing.
inline constexpr const char* kUnseenImage = "unseen";

// Writes the publication under <root>/VIVDATA and <root>/VIVTIME (the console's own
// publication is written beside it by its own writer). False with a reason on failure.
bool WriteGamePublication(const std::string& root, const std::string& fontFile,
                          const GameNames& names, std::string* error);

}  // namespace gamepub
