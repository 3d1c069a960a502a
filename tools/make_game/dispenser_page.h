// A drug dispenser's page laid out as its stock is counted: one row for each kind of dose, its
// Drop and Take buttons (which name the kind) first, then a small numbered pip for each dose in
// stock, in number order and all of a colour of the kind's own, then the tray's places and the
// tray's picture beside them. The page's other controls and pictures (the lock, the pass's
// reader) lie in a row of their own below the kinds.
#pragma once

#include "tools/make_game/game_names.h"
#include "tools/make_game/page_layout.h"

namespace gamepub {

// The page carries a dispenser: a kind's Drop button "bDis<kind>" beside its Take button
// "b<kind>", with the kind's stock pictures "<kind>_1", ...
bool IsDispenserPage(const PageNames& page);

// Every hotspot and named picture of the page placed, none over another, and its title.
PageLayout LayOutDispenserPage(const PageNames& page);

}  // namespace gamepub
