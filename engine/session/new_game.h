// The new-game reset: the engine back to its state right after start-up, without reloading
// the pages or restarting the display, then the first page unless the library shows its own.
#pragma once

#include <cstdint>

// 1 when the engine is ready with its first page shown; 0 after a failure, when the main
// window has already been told to close.
uint32_t ResetForNewGame();

// What the reset reaches of later parts; an empty entry leaves that step out.
struct TCNewGameHooks {
    // Step 5: an open console is destroyed without the rest of its closing (no event).
    void (*destroyConsole)() = nullptr;
};
extern TCNewGameHooks g_NewGameHooks;
