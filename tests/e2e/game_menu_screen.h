// The game menu as the presented window shows it: the words a save or load slot's label reads,
// a menu page's picture where its page places it, and a saved game's description as the load
// page labels its slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pubwriter/page_writer.h"

// The menu showing its save or load page: of `candidates`, the one its slot's label reads on
// the presented screen, each drawn as the menu draws its labels and compared pixel for pixel;
// otherwise words that say what it reads instead (nothing, or none of them). The pointer is
// moved away into a corner first.
std::string SlotLabelAsShown(uint32_t slot, const std::vector<std::string>& candidates);
// The menu showing `picture` of `page` (as its publication holds it) where the page places it,
// pixel for pixel in the menu's colours on the presented screen.
bool MenuPictureShown(const pubwriter::Page& page, const std::string& picture);
// The description a saved game's file holds in the library's block ("Saved Game: Day 1, 08:00,
// <site>, 0% completed"); empty when the file holds none.
std::string SavedDescription(const std::string& file);
