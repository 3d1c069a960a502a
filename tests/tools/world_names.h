// The names the whole built world reaches, collected once for the tests of a process.
#pragma once

#include "tools/make_game/game_names.h"

namespace gamepub_test {

// Collected on first use; the library's globals left as a fresh process has them before and
// after, as the process's other tests expect.
const gamepub::GameNames& WorldNames();

}  // namespace gamepub_test
