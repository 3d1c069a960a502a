// The feature panels that show what the player wears: putting on or taking off the poncho or
// the goggles redraws the current one.
#pragma once

#include <cstdint>

// A feature whose panel shows the worn clothing.
inline constexpr uint32_t kFeatureShowsWorn = 0x80000000;

// DisplayPanel(1) of the current feature when it has kFeatureShowsWorn; nothing otherwise.
void RefreshWornPanel();
