// The per-tick update of the time-based media shown on pages (the movies, then the page
// animations' pass), then a refresh of the main window when any of them drew on it; and the
// statistics dump of all the players.
#pragma once

#include <cstdint>

// Installed by the main window: redraws it after a movie or animation drew on its page (the
// view update while panning, else composition and a present).
struct TCTimeBasedLinks {
    void (*refreshMainWindow)() = nullptr;
};
extern TCTimeBasedLinks g_TimeBasedLinks;

// 1 when any movie or page animation was updated with result 1. *refreshed (when given) says whether
// the main window was refreshed.
uint32_t UpdateTimeBasedFiles(int32_t tickCount, uint32_t* refreshed);

// counts (when given) receives six words: movies open and playing, wave sounds open and
// playing, animations open and playing. With writeLog 1 every player logs its objects.
void DumpTimeBasedFileStats(uint32_t* counts, uint32_t writeLog);
