/*
 * Runs one tick of the page media and gathers the players' statistics. Movies and page animations
 * update first and leave word in two shared flags when they drew; the flags then lead to a single
 * main window refresh for both.
 */
#include "engine/media/time_based_files.h"

#include <ctime>

#include "engine/base/engine_log.h"
#include "engine/media/avi_movies.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/wave_sounds.h"

TCTimeBasedLinks g_TimeBasedLinks;

uint32_t UpdateTimeBasedFiles(int32_t tickCount, uint32_t* refreshed)
{
    if (refreshed != nullptr) *refreshed = 0;
    // Both flags must be cleared before the passes, or a frame drawn in an earlier tick would
    // cause another refresh.
    g_bSpriteFrameDrawn = 0;
    g_bAviFrameDrawn = 0;
    const uint32_t movies = UpdateAllAviMovies();
    const uint32_t animations = UpdateAllSpriteAnimations(static_cast<uint32_t>(tickCount), 0, 1);
    // The result comes from the passes' answers and the refresh from the flags, so either can
    // happen without the other.
    const uint32_t result = (movies != 0 || animations != 0) ? 1 : 0;
    if (g_bSpriteFrameDrawn != 0 || g_bAviFrameDrawn != 0) {
        if (g_TimeBasedLinks.refreshMainWindow != nullptr) g_TimeBasedLinks.refreshMainWindow();
        if (refreshed != nullptr) *refreshed = 1;
    }
    return result;
}

void DumpTimeBasedFileStats(uint32_t* counts, uint32_t writeLog)
{
    if (counts != nullptr) {
        CountAviMovies(&counts[0], &counts[1]);
        CountWaveSounds(&counts[2], &counts[3]);
        CountSpriteAnimations(&counts[4], &counts[5]);
    }
    if (writeLog != 1) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char when[32] = {};
    // The C runtime's asctime form without its line end.
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(when, sizeof(when), "%a %b %e %H:%M:%S %Y", &local);
    EngineLog("\n**** Dumping time-based file stats, at %s...", when);
    DumpAviMovies();
    DumpWaveSounds();
    DumpSpriteAnimations();
    EngineLog("****\n");
}
