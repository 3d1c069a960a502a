// Finding the engine's files: paths in Windows form joined and looked up through the
// platform, the data-file search (start directory first, then the data directory), the
// time-based file paths and the disc prompt that locates the data at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/base/engine_globals.h"
#include "platform/files/paths.h"

// The engine's shared path buffer: after OpenDataFile it holds the last path tried.
extern char g_szPathBuffer[kMaxPath];

using plat::JoinPath;
template <size_t N>
bool JoinPath(const char* dir, const char* name, char (&out)[N])
{
    return JoinPath(dir, name, out, N);
}

// 1 when the path (Windows form) exists, else 0.
uint32_t FileExists(const char* path);

// Opens a file named by a Windows-form path with a C runtime mode; null when it cannot.
FILE* EngineOpenFile(const char* path, const char* mode);

// Opens a data file: under the start directory first (when there is one), then in the data
// directory. Null when neither opens; g_szPathBuffer holds the last path tried.
FILE* OpenDataFile(const char* name, const char* mode);

// Full path of a time-based file: the start-directory copy when it exists, else the time
// directory's path whether it exists or not. False when the path does not fit.
bool ResolveTimeFilePath(const char* name, char* out, size_t outSize);

// Shows the disc prompt. 1 on OK, after putting the chosen drive (upper case) into dir[0]
// when one was chosen; 0 on Exit.
uint32_t RunCdPromptDialog(char* dir);

// Start-up's data location: prompts until PAGES.DAT is in the data directory (false when the
// user chose Exit), then stores the drive, gives the time directory the same drive and logs
// both directories.
bool LocateDataDirectory();
