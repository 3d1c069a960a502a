// The per-tick update of the time-based media shown on pages (the movies, then the page
// animations' pass), then a refresh of the main window when any of them drew on it; and the
// statistics dump of all the players.
#pragma once

#include <cstdint>

// What every player asks of the main window, installed by it.
struct TCTimeBasedLinks {
    // Redraws it after a movie or animation drew on its page (the view update while panning,
    // else composition and a present).
    void (*refreshMainWindow)() = nullptr;
    // The engine is the active application. Empty: sounds take it as active, movies and
    // animations as not.
    bool (*appActive)() = nullptr;
    // ... and its main window is not minimised. Empty: no.
    bool (*appShowing)() = nullptr;
};
extern TCTimeBasedLinks g_TimeBasedLinks;

// 1 when any movie or page animation was updated with result 1. *refreshed (when given) says
// whether the main window was refreshed.
uint32_t UpdateTimeBasedFiles(int32_t tickCount, uint32_t* refreshed);

// counts (when given) receives six words: movies open and playing, wave sounds open and
// playing, animations open and playing. With writeLog 1 every player logs its objects.
void DumpTimeBasedFileStats(uint32_t* counts, uint32_t writeLog);
