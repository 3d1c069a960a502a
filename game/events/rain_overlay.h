// The rain the library draws over the engine's frame: fine drops of one pixel's width on fixed
// columns and heavy drops three pixels wide on random ones, each falling a fixed number of rows
// a frame and starting again from the top once past the frame.
#pragma once

#include <cstdint>

struct RainDrop {
    int16_t startColumn = 0;
    int16_t startRow = 0;
    int16_t fall = 0;  // rows a frame
    // -1 while the drop waits to start again.
    int16_t column = -1;
    int16_t row = -1;
};

inline constexpr int kFineDrops = 217;
inline constexpr int kHeavyDrops = 15;

struct RainState {
    RainState();
    RainDrop fine[kFineDrops];
    RainDrop heavy[kHeavyDrops];
    // The random words (rows, falls, heavy columns) are filled by the first frame.
    uint32_t bFilled = 0;
};
extern RainState g_Rain;
