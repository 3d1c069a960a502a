// The movie player: four slots of AVI movies whose slot number is the handle, their creation,
// locks and freeing (on request, finished ones each tick, with their window, all at once), the
// per-tick update, page changes of the main window, menu-mode pauses, the synth movies drawn
// over the main window, and the statistics.
#pragma once

#include <cstdint>

#include "engine/media/avi_movie.h"
#include "engine/media/media_slots.h"
#include "platform/gfx/rect.h"

class TCPage;

inline constexpr uint32_t kAviMovieSlots = 4;

extern MediaSlotTable<TCAviMovie, kAviMovieSlots> g_aAviMovies;
// Movies playing now; the main window thins its mouse moves while any plays.
extern int32_t g_nAviMoviesPlaying;
// A frame was drawn for a main-window movie during this tick.
extern uint32_t g_bAviFrameDrawn;

// What the player needs of the windows, installed by the main window; an empty entry answers
// no (or nothing).
struct TCAviMovieLinks {
    // The page shown in window -1 or popup slot 0..19, or null.
    TCPage* (*pageOfWindow)(int32_t windowId) = nullptr;
    // The main window's visible area on the screen; false without a main window.
    bool (*visibleArea)(plat::Rect* out) = nullptr;
};
extern TCAviMovieLinks g_AviMovieLinks;

// A new movie from a full path; the handle, or -1 after reporting.
int32_t CreateAviMovie(const char* path, int32_t x, int32_t y, int32_t ownerWindow,
                       MediaEventCallback callback, uint32_t playNow, uint32_t looped,
                       uint32_t noAudio, const plat::PaletteEntry* palette);
TCAviMovie* LockAviMovie(uint32_t handle);
uint32_t UnlockAviMovie(const TCAviMovie* movie, uint32_t* newCount);
TCAviMovie* GetAviMovie(uint32_t handle);
// 1 when the slot is empty afterwards or the deletion is put off; 0 for a bad handle or a
// locked slot.
uint32_t DestroyAviMovie(uint32_t handle);
// Frees every movie, locked or not.
void DestroyAllAviMovies();
// Frees every movie of window -1 or popup slot 0..19, locked or not.
void DestroyAviMoviesOfWindow(int32_t window);
// The main window leaves its page (surfaceReplaced: the page surface goes with it) and enters
// the next one.
void OnLeavePageAviMovies(uint32_t surfaceReplaced);
void OnEnterPageAviMovies();
// The per-tick update of every movie; 1 when any handled a frame.
uint32_t UpdateAllAviMovies();
void DrawSynthAviMovies();
void UpdateSynthAviMovieAreas();
void PauseAllAviMovies();
void ResumeAllAviMovies();
void CountAviMovies(uint32_t* open, uint32_t* playing);
void DumpAviMovies();

// Helpers the movie uses.
TCPage* GetPageOfWindowForMovie(int32_t windowId);
bool IsAppShowing();
