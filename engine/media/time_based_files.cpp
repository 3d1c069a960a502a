#include "engine/media/time_based_files.h"

#include "engine/media/avi_movies.h"

TCTimeBasedLinks g_TimeBasedLinks;

uint32_t UpdateTimeBasedFiles(int32_t /*tickCount*/, uint32_t* refreshed)
{
    if (refreshed != nullptr) *refreshed = 0;
    g_bAviFrameDrawn = 0;
    const uint32_t result = UpdateAllAviMovies();
    if (g_bAviFrameDrawn != 0) {
        if (g_TimeBasedLinks.refreshMainWindow != nullptr) g_TimeBasedLinks.refreshMainWindow();
        if (refreshed != nullptr) *refreshed = 1;
    }
    return result;
}
