// The name check: every page, hotspot, image, object, object variation and file the game's
// names call for that a written publication lacks, one line each; and the view check: on every
// site's view, each hotspot where the view's centre reaches, apart from the others, and a path
// along the row the centre crosses where the view opens.
#pragma once

#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/pubwriter/page_names_reader.h"

namespace gamepub {

// The publication's page file read for a check. False, with the one line the check reports in
// place of what it would find, when it cannot be: "file PAGES.DAT" when there is none, else
// "file PAGES.DAT refused: <why>; no page checked" (vivarn refuses it too).
bool ReadCheckedPages(const std::string& root, std::vector<pubwriter::PageRecordNames>& pages,
                      std::string& line);
// A line of CheckPublication as make_game --check prints it: "missing <line>", but a file that
// is there and refused is said to be refused.
std::string MissingLine(const std::string& line);

// Lines "page X", "popup X is no persistent popup", "hotspot X on page P", "image X on page P"
// by page, then "object X" or "variation V of object X" by object, then "file X" for each missing
// name; a publication without its objects file, or with its page file missing or refused
// (ReadCheckedPages), says so once.
std::vector<std::string> CheckPublication(const std::string& root, const GameNames& names);
// ViewLayoutProblems of every site's view as the publication holds it, in page order, and a
// line "view X holds the hotspots of view Y" for a view whose page shares its block with an
// earlier one's (measured once); a page file missing or refused is said so once (ReadCheckedPages).
std::vector<std::string> CheckViewLayouts(const std::string& root, const GameNames& names);

}  // namespace gamepub
