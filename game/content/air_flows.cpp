// The air flows between the cels, and the vents that drive them.
#include "game/content/world_build.h"

void InitAirFlows()
{
    // Still to come: the air flows and vents.
}
