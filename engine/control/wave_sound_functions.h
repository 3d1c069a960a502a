// Control functions 20 to 25 and 39: the Control Program's wave sounds.
#pragma once

// Registers the handlers with the control-function table.
void InstallWaveSoundFunctions();
