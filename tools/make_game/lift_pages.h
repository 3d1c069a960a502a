// The lifts' pages: at each stop a call panel, named with the stop it stands at, which the
// lift's hotspot on that stop's view zooms into; the car is the lift's site's inside page.
#pragma once

#include "tools/make_game/game_names.h"

namespace gamepub {

// The world must be built. Each lift's stop site gets the lift's hotspot, zooming into the
// stop's call panel; the car's way out at a stop with no site is never drawn.
void AddLiftPanels(GameNames& names);

}  // namespace gamepub
