// The looped sounds bound to places.
#include "game/content/world_build.h"

void InitLocalFX()
{
    // Still to come: the local sounds.
}
