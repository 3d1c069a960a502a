// Common ground of the game library's fuzz targets: the manual clock, so that the library's waits
// and stamps cost no real time, and every global of the library back to its state at load.
#pragma once

#include "platform/base/tick.h"
#include "tests/support/game_reset.h"

namespace vivfuzz {

inline void PrepareGameCase()
{
    static const bool clock = [] {
        plat::UseManualClock(100000);
        return true;
    }();
    (void)clock;
    ResetGameGlobals();
}

}  // namespace vivfuzz
