// The water flows between the tanks, evaporation, rain, and the drains and scrubbers on them.
#include "game/content/world_build.h"

void InitWaterFlows()
{
    // Still to come: the water flows, evaporation, rain, drains and scrubbers.
}
