// The check of a written publication against the controls the world declares: each declared
// control on its page with its action (a use with the pattern of the objects that fit it, a
// drop-zone, a jump to its page); every jump to a page the publication has; no hotspot under a
// movie the library plays on its page; and no two hotspots of a page that overlap (a site's
// view is the view check's).
#pragma once

#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/view_layout.h"
#include "tools/pubwriter/page_names_reader.h"

namespace gamepub {

// A check says at most this many lines of one kind, then how many more it found.
inline constexpr size_t kMostLinesOfAKind = 40;

// A hotspot's rectangle as the page file holds it (right and bottom inclusive), made exclusive
// whatever numbers the file holds: the last column a 32-bit number can name stays the last.
ViewBox BoxOf(const pubwriter::HotspotRect& r);

// The text a use's or a drop-zone's parameters hold from `first` on: NUL-ended, four
// characters a word, the first in the low byte.
std::string ActionText(const pubwriter::HotspotAction& action, size_t first);

// Lines "control H on page P leads nowhere, though the way L leads into S" for a way in off a
// site's view (a plant's "Climb in", named as the way's reach hotspot) declared as anything but
// a jump into that site, "control H on page P missing", "control H on page P is not <kind>" (a
// button with an action of its own among them), "hotspot H on page
// P jumps to page N, which the publication lacks", "hotspot H on page P lies under the movie
// M", "hotspots A and B on page P overlap", each kind bounded; a publication without its page
// file says so once.
std::vector<std::string> CheckControls(const std::string& root, const GameNames& names);

}  // namespace gamepub
