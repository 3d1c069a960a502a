/*
 * Builds one scratch root per process and maps its C and D subdirectories as drives. Prepare must
 * run first, because the path functions only append to the root it stores. WriteInput writes
 * through the host path and returns the same file's drive D spelling.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/base/info_file.h"
#include "platform/files/paths.h"
#include "platform/settings/settings.h"

namespace vivfuzz {

namespace {

// Empty until Prepare succeeds, so it also serves as the already-done flag.
std::string g_root;

}  // namespace

void Prepare()
{
    if (!g_root.empty()) return;
    // A writable array, since mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/vivfuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    g_root = made;
    std::filesystem::create_directories(g_root + "/C");
    std::filesystem::create_directories(g_root + "/D");
    plat::UseSettingsFile("");
    plat::UnmapAllDrives();
    plat::MapDrive('C', g_root + "/C");
    plat::MapDrive('D', g_root + "/D");
    std::snprintf(g_szDataDirectory, sizeof g_szDataDirectory, "D:\\");
    std::snprintf(g_szTimeDirectory, sizeof g_szTimeDirectory, "D:\\");
    g_szEngineLogPath[0] = '\0';
    // User messages wait in the queue: no message box is ever shown.
    g_bScreenOwned = 1;
    g_PubInfo.buildMode = 1;
}

std::string HostPath(const char* name)
{
    return g_root + "/D/" + name;
}

std::string DriveDirectory(char letter)
{
    return g_root + "/" + letter;
}

std::string WriteInput(const char* name, const uint8_t* data, size_t size)
{
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the path is returned; truncation drops a longer earlier input's tail.
    std::ofstream(HostPath(name), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return std::string("D:\\") + name;
}

}  // namespace vivfuzz
