// Palette fades: the timed fade that the main window's 500 ms timer steps, and the blocking
// fades that run to the end inside one call while movies and animations keep playing.
#pragma once

#include <cstdint>

#include "platform/gfx/palette.h"

// The time-based media's update that a blocking fade keeps going (installed by the media
// players; none: nothing plays). Its answer 0 means nothing is left to play.
extern uint32_t (*g_pfnFadeUpdateTimeBasedFiles)(int32_t count, uint32_t* refreshed);
// The window animations' update that a blocking fade keeps going (installed by the animation
// player; none: nothing plays). Its answer 0 means nothing is left to play.
extern uint32_t (*g_pfnFadeUpdateSpriteAnimations)(uint32_t count, uint32_t windowAnimations,
                                                   uint32_t pageAnimations);

// Starts a timed fade from the screen's palette to the target over `seconds`, in at most
// one step per 500 ms. With seconds 0 the target is set at once and the fade-done event
// goes out; steps 0 refuses. True when started or set at once.
bool StartPaletteFade(uint32_t steps, uint32_t seconds, const plat::PaletteEntry* target);
// One step of the running fade (nothing when none runs); the last one sends fade-done.
void StepPaletteFade();
bool IsPaletteFadeRunning();
// The running fade's step is due: the timer calls StepPaletteFade then.
bool IsPaletteFadeDue();
// Clears the running flag (a game load, a new game, a blocking fade without fade back).
void StopPaletteFade();

// Blocking fade of every entry towards one colour; keepIndex below 256 keeps that entry.
// Speed 0..3 picks steps and pacing; percent 1..100 stops part way. With fadeBack the
// palette returns to the start. False when the start palette cannot be read.
bool FadeToColour(uint8_t red, uint8_t green, uint8_t blue, bool fadeBack, int32_t speed,
                  uint32_t keepIndex, int32_t percent);
// Blocking fade towards a target palette; as FadeToColour without a kept entry.
bool FadeToPalette(const plat::PaletteEntry* target, bool fadeBack, int32_t speed, int32_t percent);
