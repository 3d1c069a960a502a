// The machines of the biomes, Club Eden, the house, the basements, the lifts and the tunnels.
#include "game/content/world_build.h"

void InitFeatures()
{
    // Still to come: the features of the biomes, the house, the basements, the lifts and the
    // tunnels, the video-phone messages, the emergency pumps and the boxes' movies.
}
