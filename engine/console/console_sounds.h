// The console's own sounds: 14 one-shot sounds, 7 loops and the welcome sound, ordinary sounds
// of the engine's wave-sound table, created and locked while the console is open.
#pragma once

#include <cstdint>

inline constexpr uint32_t kConsoleSoundCount = 14;
inline constexpr uint32_t kConsoleLoopCount = 7;
inline constexpr uint32_t kConsoleRefusalSound = 4;
inline constexpr uint32_t kConsoleAcceptanceSound = 5;

// Handles of the one-shot sounds (entry n - 1 for sound n) and of the loops; -1 not created.
extern int32_t g_aConsoleSoundHandles[kConsoleSoundCount];
extern int32_t g_aConsoleLoopHandles[kConsoleLoopCount];
// The welcome sound's handle; -1 none. It belongs to the engine once it has played.
extern int32_t g_nConsoleWelcomeSound;

// Every handle of both tables back to -1 (a new console).
void ResetConsoleSoundHandles();
// Creates one-shot sound `index` (0-based), or all 14 for -1.
void LoadConsoleSounds(int32_t index);
// Creates loop `index` (0-based), or all 7 for -1.
void LoadConsoleLoops(int32_t index);
// Unlocks and frees every one-shot sound, then every loop, that still exists.
void FreeConsoleSounds();

// One-shot sound n (1..14) from its start; false for another n or a sound that cannot be had.
bool PlayConsoleSound(uint32_t n);
// Loop n (1..7) from its start unless it plays; false for another n or a missing sound.
bool StartConsoleLoop(uint32_t n);
// Stops loop n (1..7); true also when nothing plays.
bool StopConsoleLoop(uint32_t n);
// An accepted log-in: the welcome sound, created playing or played again from its start;
// never twice at once.
void PlayConsoleWelcome();
// The notification of every console sound: a deletion forgets the handle that named it.
void ConsoleSoundNotify(uint32_t cookie, uint32_t event, uint32_t extra);
