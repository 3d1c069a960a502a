/*
 * Lets the control library open, play, set up and close AVI movies through its parameter block.
 * OpenMovie creates and locks a movie and leaves its handle in the block; the other handlers find
 * the movie again by that handle. The plain set-up calls go through WithMovie, which turns a
 * missing movie or a zero answer into a result code. Opening and playing also need the application
 * to be showing. A movie stays locked until CloseMovie, or until a failed play clears the lock and
 * destroys it.
 */
#include "engine/control/movie_handlers.h"

#include "engine/base/data_location.h"
#include "engine/base/engine_globals.h"
#include "engine/control/control_dispatch.h"
#include "engine/media/avi_movies.h"
#include "engine/pages/page_table.h"

namespace {

// The movie of the block's handle, or null (then *result is the answer).
TCAviMovie* MovieOf(const ControlFunctionBlock* block)
{
    return GetAviMovie(block->handle);
}

// Runs a set-up step on the block's movie: 24 without one, 17 when it refuses.
template <typename Step>
ControlFunctionResult WithMovie(intptr_t lParam, Step step)
{
    TCAviMovie* movie = MovieOf(BlockOf(lParam));
    if (movie == nullptr) return kCfResultNoAviMovie;
    // The step's answer counts as success when it is not zero, so a step that has nothing to
    // refuse returns 1u.
    return step(*movie, *BlockOf(lParam)) != 0 ? kCfResultSuccess : kCfResultFailed;
}

ControlFunctionResult OpenMovie(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (!IsAppShowing()) return kCfResultNotActive;
    // The pointer field carries the palette entries for the movie, and a block without them is
    // refused just like one without a file name.
    if (b->text == nullptr || b->pointer == nullptr) return kCfResultInvalidArgument;
    char path[kMaxPath];
    if (!ResolveTimeFilePath(b->text, path, sizeof(path))) return kCfResultFailed;
    const int32_t handle =
        CreateAviMovie(path, b->x, b->y, b->window, b->callback, 0, b->flag2, b->flag1,
                       static_cast<const plat::PaletteEntry*>(b->pointer));
    // The sign is tested before the casts below: -1 would turn into 4294967295 and pass for a
    // handle.
    if (handle < 0) return kCfResultFailed;
    // This lock is the one CloseMovie gives back.
    LockAviMovie(static_cast<uint32_t>(handle));
    b->handle = static_cast<uint32_t>(handle);
    return kCfResultSuccess;
}

ControlFunctionResult PlayMovie(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (!IsAppShowing()) return kCfResultNotActive;
    TCAviMovie* movie = MovieOf(b);
    if (movie == nullptr) return kCfResultNoAviMovie;
    // The handle is looked up again after a failed Play, so that the entry is destroyed only if it
    // still holds this same movie.
    if (movie->Play(b->flag1) != 0) return kCfResultSuccess;
    // A movie that cannot play goes, whoever holds it.
    if (GetAviMovie(b->handle) == movie) {
        // The count is set to zero, not lowered by one, so the holds of other users end here too.
        g_aAviMovies.At(b->handle)->lockCount = 0;
        DestroyAviMovie(b->handle);
    }
    return kCfResultFailed;
}

ControlFunctionResult StopMovie(intptr_t lParam)
{
    return WithMovie(lParam, [](TCAviMovie& m, ControlFunctionBlock&) { return m.Stop(1); });
}

ControlFunctionResult IsMoviePlaying(intptr_t lParam)
{
    return WithMovie(lParam, [](TCAviMovie& m, ControlFunctionBlock& b) {
        // The answer travels in flag1; the result code tells only that the movie exists. A stopped
        // movie gives success with flag1 at 0.
        b.flag1 = m.IsPlaying();
        return 1u;
    });
}

ControlFunctionResult CloseMovie(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    TCAviMovie* movie = MovieOf(b);
    if (movie == nullptr) return kCfResultNoAviMovie;
    // The lock from OpenMovie is given up before the destroy, and it stays given up even when the
    // destroy answers zero.
    UnlockAviMovie(movie, nullptr);
    return DestroyAviMovie(b->handle) != 0 ? kCfResultSuccess : kCfResultFailed;
}

ControlFunctionResult SetTransparentColour(intptr_t lParam)
{
    return WithMovie(lParam, [](TCAviMovie& m, ControlFunctionBlock& b) {
        return m.SetTransparentColour(b.colour);
    });
}

ControlFunctionResult SetVolume(intptr_t lParam)
{
    // The answer does not depend on whether the movie took the volume.
    return WithMovie(lParam, [](TCAviMovie& m, ControlFunctionBlock& b) {
        m.SetVolume(b.volume);
        return 1u;
    });
}

ControlFunctionResult SetOwnerPage(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    // One byte more than the field and zeroed, so a name that fills all kCfNameSize characters
    // still ends in a null.
    char name[kCfNameSize + 1] = {};
    for (size_t i = 0; i < kCfNameSize && b->page[i] != '\0'; ++i) name[i] = b->page[i];
    // The page is checked before the movie: with both missing, the caller gets kCfResultNoPage.
    if (FindPageByName(name) == 0) return kCfResultNoPage;
    return WithMovie(
        lParam, [&name](TCAviMovie& m, ControlFunctionBlock&) { return m.SetOwnerPage(name); });
}

ControlFunctionResult SetDoubleHeight(intptr_t lParam)
{
    return WithMovie(lParam,
                     [](TCAviMovie& m, ControlFunctionBlock&) { return m.SetDoubleHeight(); });
}

ControlFunctionResult EnableSaveUnder(intptr_t lParam)
{
    return WithMovie(lParam,
                     [](TCAviMovie& m, ControlFunctionBlock&) { return m.EnableSaveUnder(); });
}

ControlFunctionResult SetSynth(intptr_t lParam)
{
    return WithMovie(lParam, [](TCAviMovie& m, ControlFunctionBlock&) { return m.SetupSynth(); });
}

ControlFunctionResult SetRestoreAreaFlags(intptr_t lParam)
{
    return WithMovie(lParam, [](TCAviMovie& m, ControlFunctionBlock& b) {
        return m.SetRestoreAreaFlags(b.flag1, b.flag2);
    });
}

}  // namespace

void InstallMovieControlFunctions()
{
    SetControlFunctionHandler(kCfOpenAVIMovie, OpenMovie);
    SetControlFunctionHandler(kCfPlayAVIMovie, PlayMovie);
    SetControlFunctionHandler(kCfStopAVIMovie, StopMovie);
    SetControlFunctionHandler(kCfIsAVIMoviePlaying, IsMoviePlaying);
    SetControlFunctionHandler(kCfCloseAVIMovie, CloseMovie);
    SetControlFunctionHandler(kCfSetAVIMovieTransparentColour, SetTransparentColour);
    SetControlFunctionHandler(kCfSetAVIMovieVolume, SetVolume);
    SetControlFunctionHandler(kCfSetAVIMovieOwnerPage, SetOwnerPage);
    SetControlFunctionHandler(kCfSetAVIMovieDoubleHeight, SetDoubleHeight);
    SetControlFunctionHandler(kCfEnableAVIMovieSaveUnder, EnableSaveUnder);
    SetControlFunctionHandler(kCfSetAVIMovieSynth, SetSynth);
    SetControlFunctionHandler(kCfSetAVIMovieRestoreAreaFlags, SetRestoreAreaFlags);
}
