// Control function 62, PanMainView: the library's pan script for the main view.
#pragma once

#include <cstdint>

#include "interface/control_results.h"

// The handler alone (lParam: the block's address).
ControlFunctionResult PanMainView(intptr_t lParam);

// Registers code 62.
void InstallViewPanControlFunction();
