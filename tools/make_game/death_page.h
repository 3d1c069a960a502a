// The game publication's death page: one screen, not a view to turn, so that whatever way the
// player faced when dying, the date and the cause of death show where the death movie played.
#pragma once

#include <string>

#include "tools/make_game/game_names.h"
#include "tools/pubwriter/page_writer.h"

namespace gamepub {

// The words a cause-of-death picture shows: what killed, and how; empty for a name that is
// no cause's picture.
struct CauseWords {
    std::string what;
    std::string how;
};
CauseWords CauseOfDeathWords(const std::string& image);

// The line a game that is over shows at its foot: Escape opens the menu, and what it offers.
// Drawn on the page after the final movie, which takes keys again.
void AddTheWayOnFromTheEnd(pubwriter::Page& page, const std::string& fontFile);

// The page `name` with a black backdrop (the death movie plays over it) and the library's
// pictures over it, each hidden until the library shows it: the page's ground with the way on
// (Escape, the menu), the date, the bad ending's line, and the causes of death, which share one
// place since one shows at a time.
pubwriter::Page DeathPage(const std::string& name, const PageNames& names,
                          const std::string& fontFile);

}  // namespace gamepub
