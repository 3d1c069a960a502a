// The movies the house's devices play as the library's current movie: keyed on cyan, saving
// what lies under them and restoring their area when they start.
#pragma once

#include <cstdint>

// Opens the movie at (x, y) of the main window with the library's movie callback and palette
// and makes it the current movie; FALSE, with no current movie, when the engine refuses it.
uint32_t OpenDeviceMovie(const char* path, int32_t x, int32_t y, uint32_t looped);
