// A few names of each kind, the same for every test of the publication that needs a small one.
#pragma once

#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"

gamepub::GameNames SmallNames();
