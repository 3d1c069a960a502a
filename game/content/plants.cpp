// The plants, their fruits and the plant pairs.
#include "game/content/world_build.h"

void InitPlants()
{
    // Still to come: the plants, their fruits and the plant pairs.
}
