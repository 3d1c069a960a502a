// The words of the hotspots a page names only by a code: a machine seen on a view or on its
// own page, a plant seen on a view, a fruit on its plant's page.
#pragma once

#include "tools/make_game/game_names.h"

namespace gamepub {

// Every such hotspot of every page given its words (PageNames::spotWords): a machine's what it
// is ("Fan"), its state hotspots ("_o", "_c") too; a plant's its name ("Breadfruit"); a
// fruit's, on its plant's page, the name the top bar gives it. Titles first (TitlePages).
void NameCodedSpots(GameNames& names);

}  // namespace gamepub
