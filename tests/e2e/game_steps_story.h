// The story played as a new player plays it: from the intro's New Game on, by clicks, keys,
// held objects, typed words and waiting, with no jump of the test mode.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/game_session.h"

// From the site the player stands on, along the ways the world writes beside the publication, a
// site at a time (a lift's car ridden to the stop whose way leads on); false, with the failure
// said, when a way is missing or its journey does not arrive.
bool WalkRoute(const std::vector<std::string>& route);

// A new game from the intro's New Game played as far as a player can take it.
void PlayANewGameToItsEnd(GameSession& game);
