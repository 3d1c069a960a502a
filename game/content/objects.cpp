// The game objects, where they lie when a game begins.
#include "game/content/world_build.h"

void InitObjects()
{
    // Still to come: the game objects.
}
