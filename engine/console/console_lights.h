// Whether a lung's air light or a water pump's light for one destination is on: the light's
// name says the source and destination biome ("hiair" or "hiutil", two letters, "on").
#pragma once

#include <cstdint>

// 1 with `lit` when the light's state could be told; 0 when a read failed, the destination
// is none of the four biomes or the image is none of that kind's twelve lights.
uint32_t IsAirDestinationLit(const char* lung, const char* image, uint32_t* lit);
uint32_t IsWaterDestinationLit(const char* pump, const char* image, uint32_t* lit);
