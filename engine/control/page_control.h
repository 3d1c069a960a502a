// Control functions that act on pages and the windows showing them: hotspot and timed-action
// states, page jumps, running a hotspot's or timed action's action, images, device contexts and
// fills of window surfaces, popups and item-state lists.
#pragma once

// Registers the family's handlers with the control-function table (start-up, tests).
void InstallPageControlFunctions();
