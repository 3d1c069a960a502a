/*
 * Opens engine files by Windows-form path and finds the directory that holds the data. A data file
 * is looked for below the start directory first, by swapping the drive of the configured directory
 * for it, and then in that directory itself. LocateDataDirectory needs the directories
 * ReadEngineSettings builds: it changes only their drive letters, prompting until PAGES.DAT is
 * found or the user exits.
 */
#include "engine/base/data_location.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "platform/base/ascii.h"
#include "platform/files/paths.h"
#include "platform/ui/dialogs.h"

char g_szPathBuffer[kMaxPath];

uint32_t FileExists(const char* path)
{
    return path != nullptr && plat::FileExists(path) ? 1 : 0;
}

FILE* EngineOpenFile(const char* path, const char* mode)
{
    if (path == nullptr || path[0] == '\0') return nullptr;
    return plat::OpenFile(path, mode);
}

namespace {

// The start-directory form of a file under `dir` ("D:\VIVDATA" below "C:\GAMES\X" gives
// "C:\GAMES\X\VIVDATA\name"); false when there is no start directory or it does not fit.
bool StartDirectoryPath(const char* dir, const char* name, char* out, size_t outSize)
{
    const size_t startLen = std::strlen(g_szStartDirectory);
    if (startLen == 0) return false;
    // Leaves one backslash at the seam: below "C:\GAMES\X" only "D:" is cut off, while a start
    // directory of "C:\" also drops the backslash, so "D:\VIVDATA" becomes "C:\VIVDATA".
    const bool startEndsInSeparator = g_szStartDirectory[startLen - 1] == '\\';
    const size_t skip = startEndsInSeparator ? 3 : 2;
    const char* below = std::strlen(dir) >= skip ? dir + skip : "";
    char base[kMaxPath];
    if (startLen + std::strlen(below) >= sizeof base) return false;
    std::memcpy(base, g_szStartDirectory, startLen);
    std::memcpy(base + startLen, below, std::strlen(below) + 1);
    return JoinPath(base, name, out, outSize);
}

}  // namespace

FILE* OpenDataFile(const char* name, const char* mode)
{
    if (StartDirectoryPath(g_szDataDirectory, name, g_szPathBuffer, sizeof g_szPathBuffer)) {
        if (FILE* file = EngineOpenFile(g_szPathBuffer, mode)) return file;
    }
    if (!JoinPath(g_szDataDirectory, name, g_szPathBuffer)) return nullptr;
    return EngineOpenFile(g_szPathBuffer, mode);
}

bool ResolveTimeFilePath(const char* name, char* out, size_t outSize)
{
    if (StartDirectoryPath(g_szTimeDirectory, name, out, outSize) && FileExists(out)) return true;
    return JoinPath(g_szTimeDirectory, name, out, outSize);
}

uint32_t RunCdPromptDialog(char* dir)
{
    std::vector<std::string> drives;
    for (char letter : plat::ListDrives()) drives.emplace_back(1, letter);
    std::optional<std::string> chosen = plat::AskForDisc(drives);
    if (!chosen) return 0;
    // An answer without a drive still counts as OK and leaves dir as it was, so the caller simply
    // looks again.
    if (!chosen->empty() && dir != nullptr) dir[0] = plat::AsciiToUpper((*chosen)[0]);
    return 1;
}

bool LocateDataDirectory()
{
    for (;;) {
        char pages[kMaxPath];
        // A path too long to join counts as not found and also leads to the prompt.
        if (JoinPath(g_szDataDirectory, "PAGES.DAT", pages) && FileExists(pages)) break;
        if (!RunCdPromptDialog(g_szDataDirectory)) return false;
    }
    StoreDiscDrive(g_szDataDirectory[0]);
    // Only the first character changes, so both directories keep their own names on the chosen
    // drive.
    g_szTimeDirectory[0] = g_szDataDirectory[0];
    EngineLog("Data directory = %s", g_szDataDirectory);
    EngineLog("Time directory = %s", g_szTimeDirectory);
    return true;
}
