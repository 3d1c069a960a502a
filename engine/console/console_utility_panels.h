// Whether a biome's water tank or lung is being fed by the pump or lung of any biome: the check a
// utility panel makes before it shows its controls.
#pragma once

#include <cstdint>

// 1 when the check ran, `receiving` then saying whether a running pump sends water to the tank's
// biome; 0 after reporting (an unknown tank, a failed read, a destination no biome has).
uint32_t isWaterTankReceiving(const char* tank, uint32_t* receiving);
// The same for a lung; a lung drawing air from its own biome feeds nobody, and one releasing its
// air (destination 26) feeds no biome.
uint32_t isAirTankReceiving(const char* lung, uint32_t* receiving);
