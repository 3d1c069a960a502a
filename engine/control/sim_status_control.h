// Control functions of the sim-status window: open, show or hide, its device context, its
// images, close, and the state of its hotspots.
#pragma once

// Registers the family's handlers with the control-function table (start-up, tests).
void InstallSimStatusControlFunctions();
