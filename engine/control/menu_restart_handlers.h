// Control functions 83 (start a new game: the engine's reset) and 84 (open the menu).
#pragma once

// Registers both handlers with the control-function table (start-up, tests).
void InstallMenuRestartControlFunctions();
