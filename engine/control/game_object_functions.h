// Handlers of the control functions for the carried game objects and for saving and loading
// a game.
#pragma once

void InstallGameObjectControlFunctions();
