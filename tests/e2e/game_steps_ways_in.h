// The steps into the pages a site holds besides its view: a plant's close-up and a close view
// where an object lies, each entered as a player enters it.
#pragma once

#include "tests/e2e/game_session.h"

// At the first site, the breadfruit on the view clicked: its close-up shows how the plant
// stands, and the right button leads back to the view.
void OpenAPlantsPageFromTheView(GameSession& game);
// At S4, the baobab's close-up opened and its "Climb in" clicked: the hollow tree's view shows,
// and its way out walks the player back to S4.
void ClimbIntoTheBaobabAndOut(GameSession& game);
// Walked to the dead biome's DB4 (through R10's hatch and the tunnels' seal), the close view
// of the body there zoomed into and the memo lying by it taken: the site's view no longer
// shows it.
void TakeTheMemoFromTheBodyAtDB4(GameSession& game);
