// Saving and loading a game: the engine's part of the file (header, the objects' block) and
// the hand-over to the Control Program, which adds and reads its own part after it.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/gfx/palette.h"

// Steps of a save or load that belong to parts built on top of this one; an empty entry
// leaves the step out.
struct TCSavedGameHooks {
    // Menu mode: the palette the menu put aside when it opened (false when there is none),
    // which a save made from the menu keeps instead of the menu's own.
    bool (*menuSavedPalette)(plat::PaletteEntry* out) = nullptr;
    // Leaves menu mode: 0 restoring the game's screen (after a save), 1 without (a load).
    void (*endMenuMode)(uint32_t mode) = nullptr;

    // The console. Without these a game saved with the console open cannot be loaded.
    bool (*consoleOpen)() = nullptr;
    // The main palette the console put aside when it opened, copied out or replaced.
    bool (*getConsoleSavedPalette)(plat::PaletteEntry* out) = nullptr;
    bool (*setConsoleSavedPalette)(const plat::PaletteEntry* entries) = nullptr;
    // Writes the console's length word and block; false with *result set after reporting.
    bool (*saveConsoleData)(FILE* file, uint32_t* result, const char* path) = nullptr;
    // Whether a block read from a file can rebuild the console; false after reporting.
    bool (*checkConsoleData)(const uint8_t* block, uint32_t size) = nullptr;
    // Opens the console from a block; rebuilds an open one from it; closes it (fade speed).
    bool (*openConsole)(const uint8_t* block, uint32_t size) = nullptr;
    bool (*rebuildConsole)(const uint8_t* block, uint32_t size) = nullptr;
    void (*closeConsole)(int32_t fadeSpeed) = nullptr;
};
extern TCSavedGameHooks g_SavedGameHooks;

// Control function 52: writes "<name>.tmp" in the start directory, lets the Control Program
// append its part, then renames it over `name`; an existing save is untouched on failure.
// False with *result set (28, 29, 30 or the objects' code).
bool SaveGameFile(const char* name, uint32_t* result);

// Control function 53: reads and checks the whole engine part first (a refused load changes
// nothing), lets the Control Program read its part, then rebuilds the screen. Fade speed 0..3
// fades the saved palette in; other values set it at once. False with *result set (31 to 34
// or the objects' code); a failure after the screen was cleared closes the engine.
bool LoadGameFile(const char* name, uint32_t* result, int32_t fadeSpeed);

// What the question of a saved game's objects found.
enum class SavedGameLook {
    kAnswered,  // a file, looked at: *outOfDate holds the answer
    kNoPath,    // the name makes no path (see BuildSavedGamePath)
    kNoFile,    // the path names nothing that could hold a saved game: no file, a folder, an
                // empty file
};

// Whether the saved game `name` in the start directory is one of ours up to its objects' block
// but was saved over other objects than the publication's (an earlier version of the game), so
// that a load would refuse it, in *outOfDate. Reads quietly; a file damaged before then is not
// out of date. Anything but kAnswered leaves *outOfDate alone: no saved game was looked at, so
// none may be called current.
SavedGameLook IsSavedGameOutOfDate(const char* name, bool* outOfDate);

// The Windows path of a saved game's bare name in the start directory ("C:\" when that is
// empty); false for a name that is empty, ".", holds '\', '/', ':' or "..", has no end within
// `size` bytes (no further is read), or makes the path too long.
bool BuildSavedGamePath(const char* name, char* out, uint32_t size);
