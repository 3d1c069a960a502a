// The check that no page leaves a player stuck: every page a player can be brought to (a
// hotspot's jump, a journey's arrival) offers a way on, a hotspot whose action jumps elsewhere
// (a path's link among them), unless every way into it is a zoom, which the right button
// leaves again. A journey's link page is left by the arrival, the story's own pages by the story.
#pragma once

#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/pubwriter/page_names_reader.h"

namespace gamepub {

// One line "page X leaves the player no way out" for each such page of `pages` (in page file
// order, numbered from 1 as the actions number them), each name once, bounded as a report is.
// A disabled hotspot is no way on, nor a way closed when a game begins whose 'Y' hotspot takes
// no held object and whose way back in is open (a way opens both ways at once).
std::vector<std::string> PagesWithoutAWayOut(const std::vector<pubwriter::PageRecordNames>& pages,
                                             const GameNames& names);
// The same for the publication under `root`; a page file missing or refused is said so once
// (ReadCheckedPages).
std::vector<std::string> CheckWaysOut(const std::string& root, const GameNames& names);

}  // namespace gamepub
