// The titles the game's pages show a player: what the page is, in a player's words, with the
// page's own name after, by which the README guides ("BR: UV purifier (fbr3UV)").
#pragma once

#include <string>

#include "tools/make_game/game_names.h"

class CFeature;

namespace gamepub {

// The words with their first letter a capital ("Sensor probe").
std::string Capitalised(std::string words);

// What a machine is, in a player's words ("UV purifier"): what its class declares, or for a
// plain machine of no kind of its own (a sprinkler) what its name tells; empty when unknown.
std::string MachineWords(const CFeature& feature);

// A close view ('n', its site, what it shows: "nPH5BED") or a close-up no machine owns
// ("FPH1MASK"), in a player's words by what its name ends with ("Bed"); else "Look closer".
std::string CloseViewWords(const std::string& page);

// A site's name as a player reads it on its plates and ways: a code and a word run together
// stand apart, the word in small letters ("DB6Cave": "DB6 cave"); any other name as it is.
std::string SiteWords(const std::string& site);

// Every page that is no site's view given its title (PageNames::title) from the world as
// built: a machine's page, a lift's call panel and car, the pod's inside and open door, a walk,
// a close view, a plant's close-up, a paper's page, an ending page.
// A lift's car page takes its site's way words (PageNames::wayWords) too.
void TitlePages(GameNames& names);

}  // namespace gamepub
