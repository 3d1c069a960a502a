/*
 * Keeps the AVI movies in a table of four slots and applies the events of the main program to
 * them. CreateAviMovie takes a slot and fills it, UpdateAllAviMovies then moves the playing movies
 * on at each tick and frees unlocked ones that have finished. Freeing comes in two strengths:
 * FreeSlot puts it off for a movie inside its stopped notification, FreeSlotNow empties the slot
 * at once. Page changes and pauses go through Suspend and ResumeSuspended, so a movie can sit in
 * its slot without playing.
 */
#include "engine/media/avi_movies.h"

#include <new>

#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/base/input_helpers.h"
#include "engine/display/display_manager.h"
#include "engine/media/time_based_files.h"

MediaSlotTable<TCAviMovie, kAviMovieSlots> g_aAviMovies;
int32_t g_nAviMoviesPlaying = 0;
uint32_t g_bAviFrameDrawn = 0;
TCAviMovieLinks g_AviMovieLinks;

namespace {

// Frees the movie of slot i unless it is inside its stopped notification (then it is only
// marked); false in that case.
bool FreeSlot(uint32_t i)
{
    return g_aAviMovies.Free(i);
}

// Frees it whatever it is doing: the slot is empty at once.
void FreeSlotNow(uint32_t i)
{
    g_aAviMovies.FreeNow(i);
}

// Each slot is read afresh when its turn comes, so `each` may free its own movie or others. After
// freeing its own it must not touch `movie` again.
template <typename Each>
void ForEachMovie(Each each)
{
    for (uint32_t i = 0; i < kAviMovieSlots; ++i) {
        TCAviMovie* movie = g_aAviMovies.Get(i);
        if (movie != nullptr) each(i, *movie);
    }
}

}  // namespace

TCPage* GetPageOfWindowForMovie(int32_t windowId)
{
    return g_AviMovieLinks.pageOfWindow != nullptr ? g_AviMovieLinks.pageOfWindow(windowId)
                                                   : nullptr;
}

bool IsAppShowing()
{
    return g_TimeBasedLinks.appShowing != nullptr && g_TimeBasedLinks.appShowing();
}

int32_t CreateAviMovie(const char* path, int32_t x, int32_t y, int32_t ownerWindow,
                       MediaEventCallback callback, uint32_t playNow, uint32_t looped,
                       uint32_t noAudio, const plat::PaletteEntry* palette)
{
    if (FileExists(path) == 0) {
        ReportEngineFailure(15, "AVI movie file %s does not exist.", path);
        return kNoMediaHandle;
    }
    // With no empty slot, the first unlocked movie that is unloaded or not playing makes room. If
    // slot 0 plays, slot 1 is stopped but locked and slot 2 is stopped and unlocked, slot 2 goes.
    const int32_t index = g_aAviMovies.TakeSlot(
        [](TCAviMovie& movie) { return movie.IsLoaded() == 0 || movie.IsPlaying() == 0; },
        [] {
            ReportEngineFailure(17,
                                "Too many movies playing and/or locked at the same time; can't "
                                "play a new one.  The maximum number of movies is %d; see Talbrin "
                                "if you need to raise this limit.",
                                static_cast<int>(kAviMovieSlots));
        });
    if (index < 0) return kNoMediaHandle;
    std::unique_ptr<TCAviMovie> made(new (std::nothrow) TCAviMovie());
    if (made == nullptr) {
        ReportEngineFailure(6, "Failed to allocate a new AVI movie object for file '%s'.", path);
        return kNoMediaHandle;
    }
    const uint32_t slot = static_cast<uint32_t>(index);
    // The object enters its slot before Open, so code reached from Open or Play can already find
    // it by its slot number.
    TCAviMovie* movie = g_aAviMovies.Fill(slot, std::move(made), 0);
    if (movie == nullptr) return kNoMediaHandle;
    if (movie->Open(path, x, y, ownerWindow, callback, looped, noAudio, palette, slot) == 0 ||
        (playNow != 0 && movie->Play(1) == 0)) {
        // If the movie was freed or replaced during Open or Play, the slot no longer holds this
        // pointer and its present content must stay.
        if (g_aAviMovies.Get(slot) == movie) FreeSlotNow(slot);
        return kNoMediaHandle;
    }
    return index;
}

TCAviMovie* LockAviMovie(uint32_t handle)
{
    return g_aAviMovies.Lock(handle);
}

uint32_t UnlockAviMovie(const TCAviMovie* movie, uint32_t* newCount)
{
    return g_aAviMovies.Unlock(movie, newCount) ? 1 : 0;
}

TCAviMovie* GetAviMovie(uint32_t handle)
{
    return g_aAviMovies.Get(handle);
}

uint32_t DestroyAviMovie(uint32_t handle)
{
    auto* slot = g_aAviMovies.At(handle);
    if (slot == nullptr) return 0;
    if (slot->object == nullptr) return 1;
    if (slot->lockCount != 0) return 0;
    // The result is ignored on purpose of the return value: a movie only marked here is freed by a
    // later UpdateAllAviMovies.
    FreeSlot(handle);
    return 1;
}

void DestroyAllAviMovies()
{
    for (uint32_t i = 0; i < kAviMovieSlots; ++i) FreeSlotNow(i);
}

void DestroyAviMoviesOfWindow(int32_t window)
{
    ForEachMovie([window](uint32_t i, TCAviMovie& movie) {
        if (movie.OwnerWindow() != window) return;
        // Popup slots start at 0. The surface must be let go first, since FreeSlotNow runs the
        // movie's Finish and may delete it.
        if (window >= 0) movie.DropOwnerSurface();
        FreeSlotNow(i);
    });
}

void OnLeavePageAviMovies(uint32_t surfaceReplaced)
{
    ForEachMovie([surfaceReplaced](uint32_t i, TCAviMovie& movie) {
        if (movie.OwnerWindow() != kMainWindowId) return;
        // A movie with a nonzero OwnerPage keeps its slot and waits suspended for
        // OnEnterPageAviMovies; the others are freed, even if locked.
        if (movie.OwnerPage() != 0) {
            if (movie.IsPlaying() != 0) movie.Suspend(0);
            return;
        }
        if (surfaceReplaced != 0) movie.DropOwnerSurface();
        FreeSlotNow(i);
    });
}

void OnEnterPageAviMovies()
{
    ForEachMovie([](uint32_t, TCAviMovie& movie) {
        if (movie.OwnerWindow() != kMainWindowId) return;
        movie.EnterMainPage();
        if (movie.OwnerPage() != 0 && movie.IsSuspended() != 0) movie.ResumeSuspended();
    });
}

uint32_t UpdateAllAviMovies()
{
    g_aAviMovies.FreeSetAside();
    uint32_t result = 0;
    for (uint32_t i = 0; i < kAviMovieSlots; ++i) {
        auto* slot = g_aAviMovies.At(i);
        TCAviMovie* movie = slot->object.get();
        if (movie == nullptr) continue;
        // A marked movie gets no more updates. It waits until its locks are gone, and FreeSlot
        // refuses again if the notification is still running.
        if (movie->Notifier().DeletionPending()) {
            if (slot->lockCount == 0) FreeSlot(i);
            continue;
        }
        if (movie->IsLoaded() != 0 && movie->IsPlaying() != 0) {
            uint32_t error = 0;
            const uint32_t updated =
                movie->HasPendingAudio() ? movie->UpdateWithAudio(&error) : movie->Update(&error);
            if (updated != 0) result = 1;
            // The notifications may have freed or replaced it.
            if (slot->object.get() != movie) continue;
            // An update error ends the movie despite any lock; its handle gives null until the
            // slot is filled again.
            if (error != 0) {
                slot->lockCount = 0;
                FreeSlotNow(i);
            }
            continue;
        }
        // PlayedCount spares a movie that was created but not yet played, and IsSuspended one that
        // is to be resumed. A locked one stays until a tick finds it unlocked.
        if (movie->IsLoaded() != 0 && movie->IsPlaying() == 0 && movie->PlayedCount() > 0 &&
            movie->IsSuspended() == 0 && slot->lockCount == 0) {
            FreeSlot(i);
        }
    }
    return result;
}

void DrawSynthAviMovies()
{
    plat::Surface* back = GetBackBuffer();
    ForEachMovie([back](uint32_t, TCAviMovie& movie) { movie.DrawSynth(back); });
}

void UpdateSynthAviMovieAreas()
{
    ForEachMovie([](uint32_t, TCAviMovie& movie) {
        if (movie.IsLoaded() != 0 && movie.IsSynth() != 0) movie.TakeVisibleArea();
    });
}

void PauseAllAviMovies()
{
    ForEachMovie([](uint32_t, TCAviMovie& movie) {
        if (movie.IsLoaded() != 0 && movie.IsPlaying() != 0 && movie.IsPaused() == 0)
            movie.Suspend(1);
    });
}

void ResumeAllAviMovies()
{
    ForEachMovie([](uint32_t, TCAviMovie& movie) {
        // A suspended movie without the paused flag is left to OnEnterPageAviMovies.
        if (movie.IsPaused() == 0) return;
        if (movie.IsSuspended() != 0) movie.ResumeSuspended();
        // Cleared even if nothing was resumed, because PauseAllAviMovies passes over movies that
        // still carry the flag.
        movie.ClearPaused();
    });
}

void CountAviMovies(uint32_t* open, uint32_t* playing)
{
    uint32_t o = 0;
    uint32_t p = 0;
    ForEachMovie([&](uint32_t, TCAviMovie& movie) {
        // Occupied slots count as open even if the movie is not loaded: three movies with one
        // playing give 3 and 1.
        ++o;
        if (movie.IsLoaded() != 0 && movie.IsPlaying() != 0) ++p;
    });
    if (open != nullptr) *open = o;
    if (playing != nullptr) *playing = p;
}

void DumpAviMovies()
{
    ForEachMovie([](uint32_t, TCAviMovie& movie) {
        if (movie.IsLoaded() != 0) movie.Dump();
    });
}
