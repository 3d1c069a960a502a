// Control functions for the screen and the engine's services: quitting, palettes and fades,
// redraws, the particle overlay, fonts, the view (scroll limits, pan reporting, the visible
// area, panning mode and its state), the cursor option and clip, and the typed-text prompt.
#pragma once

#include <cstdint>

// The most exclusion areas code 91 takes: the engine keeps a copy of them.
inline constexpr uint32_t kMaxOverlayAreas = 4096;

// Registers the family's handlers with the control-function table (start-up, tests).
void InstallDisplayControlFunctions();
