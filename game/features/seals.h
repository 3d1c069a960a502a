// The tunnel seals' shared state: every seal opens and closes with the others, and this flag
// says which they are in. The lung controls pump into another biome only while it is set.
#pragma once

#include <cstdint>

// 1 while the tunnel seals stand open; 0 at the start of a game.
extern uint32_t g_bSealsOpen;
