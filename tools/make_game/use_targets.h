// Which objects a player uses on something, and the check that each has a place that takes it:
// learnt from the library's own code (the targets the objects, plants and machines declare;
// each object's own use tried where nothing is; each machine's targets that name what they take
// tried with every object against a plain one), then held to the written publication and to
// what a new game's player reaches.
#pragma once

#include <string>
#include <vector>

#include "tools/make_game/game_names.h"

class RecordingEngineWindow;

namespace gamepub {

// A pattern that names the objects a target takes, not every object ("*") nor none.
bool IsSpecificPattern(const std::string& pattern);

// Adds to `run` each object's kind, the objects whose own use answers wherever they are used,
// by target the objects a machine answers there otherwise than a plain object or hands some of
// what it offers (oxygen, a fill), what the library fires at the creature and what is used
// while the fishing rod stays in the hand. The world must
// be built and the stand-in the library's engine window; it leaves machines and objects as a
// game that used them would: run it last before the world is torn down.
void AddUseAnswers(GameNames::RunTime& run, RecordingEngineWindow& window);

// Lines "hotspot H on page P does not take object X, which the library answers there",
// "object X is used on something, yet no hotspot on a page a player reaches takes it" (with
// the targets the library has for it and why each fails), "the creature's hotspot H on page P
// does not take object X, which the library fires at the creature" where a player clicks the
// creature, and "object X is used while the fishing rod stays in the hand, yet taken it does
// not go onto the objects bar"; the page file missing or refused is said so once.
std::vector<std::string> CheckUseTargets(const std::string& root, const GameNames& names);

}  // namespace gamepub
