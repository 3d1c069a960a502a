// The per-tick update of the time-based media shown on pages: the movies (and the page
// animations' pass, which comes with the animation player), then a refresh of the main window
// when any of them drew on it.
#pragma once

#include <cstdint>

// Installed by the main window: redraws it after a movie or animation drew on its page (the
// view update while panning, else composition and a present).
struct TCTimeBasedLinks {
    void (*refreshMainWindow)() = nullptr;
};
extern TCTimeBasedLinks g_TimeBasedLinks;

// 1 when any movie was updated with result 1. *refreshed (when given) says whether the main
// window was refreshed.
uint32_t UpdateTimeBasedFiles(int32_t tickCount, uint32_t* refreshed);
