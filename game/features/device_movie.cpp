// The devices' movie set-up, shared by the video player and the video phones.
#include "game/features/device_movie.h"

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kNone = 0xFFFFFFFF;

}  // namespace

uint32_t OpenDeviceMovie(const char* path, int32_t x, int32_t y, uint32_t looped)
{
    uint32_t handle = kNone;
    if (!OpenAVIMovie(path, kMainWindow, x, y, g_EngineFXHooks.onMovieEvent, looped, 0,
                      g_EngineFX.m_WorkingPalette, &handle)) {
        // A handle left from an earlier movie must not stay current, or a caller ignoring the 0
        // would act on that one.
        g_EngineFX.m_hAvi = kNone;
        return 0;
    }
    g_EngineFX.m_hAvi = handle;
    // The movie is only opened here, not played; these settings go on its handle first.
    SetAVIMovieTransparentColour(handle, kMovieKeyColour);
    EnableAVIMovieSaveUnder(handle);
    SetAVIMovieRestoreAreaFlags(handle, 1, 0);
    return 1;
}
