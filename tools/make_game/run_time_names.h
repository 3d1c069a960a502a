// The names the game library asks the engine for as a game runs on, beyond what a page's first
// showing asks: learnt by running the library's own code against the recording stand-in (every
// site's view shown in each later state of a game, each object picked up, held, turned with the
// view through every heading, worn a whole charge long and put away, and used where it is declared
// to be used; each object effect of a page started as its media starts), and the check that a
// written publication holds every one of them.
#pragma once

#include <functional>
#include <string>
#include <vector>

class RecordingEngineWindow;

namespace gamepub {

struct GameNames;

// Adds to `names.runTime` what the library asks while it runs the above, and as each object
// is used where the objects and plants declare it is used (AddUseAnswers too). The world must be
// built and the stand-in made the library's engine window, answering as a publication without
// optional hotspots would (every hotspot missing), so that a button's fallback name is asked
// too. It leaves the objects as a game that used them would: run it last before the world is
// torn down.
void AddRunTimeNames(GameNames& names, RecordingEngineWindow& window);

// Runs `show` in each later state a game in play brings to the sites' views, the game's own
// state left as it was after: the dead biome grown back, the ocean dead, the ocean alive.
void InLaterSiteStates(const std::function<void()>& show);

// One plain line for each of `names.runTime` the publication under `root` lacks: "hotspot H on
// page P" ("hotspot H or F on page P" where the library falls back on F), "image I on page P",
// "page P", "object X", "variation V of object X", "holding group N of object X", "named image
// I of object X"; for a place only the library hands over from, "place H on page P is switched
// on at the start, ...", "object X does not lie in its place H on page P, ..." and "object X
// lies in sight in H on page P, ...". A publication without its page or objects file is said
// so once.
std::vector<std::string> CheckRunTimeNames(const std::string& root, const GameNames& names);

}  // namespace gamepub
