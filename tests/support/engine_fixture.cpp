/*
 * Gives each test private C and D drives, a settings file and scripted dialogs, all inside a
 * scratch directory. Setup points the platform layer and the engine's path globals at these, and
 * teardown detaches them again. The log helpers work through the global log path, while the host
 * file helpers build paths under the same scratch directory.
 */
#include "tests/support/engine_fixture.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/data_location.h"
#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "platform/files/paths.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/palette.h"
#include "platform/settings/settings.h"
#include "platform/ui/queue.h"

void EngineFixture::SetUp()
{
    temp.mkdir("C");
    temp.mkdir("D");
    plat::UseSettingsFile(temp.file("settings.txt"));
    // Earlier mappings are dropped first, so only C and D are mapped afterwards.
    plat::UnmapAllDrives();
    plat::MapDrive('C', temp.file("C"));
    plat::MapDrive('D', temp.file("D"));
    plat::SetMessageBoxPresenter(&boxes);
    plat::SetDiscPrompt(&prompt);
    plat::ResetWindowsAndQueue();
    plat::ResetHostInput();
    plat::SetPaletteInForce(plat::Palette{});
    ResetEngineMessages();
    ResetInputHelpers();
    LoadApplicationTitle();
    g_hMainWindow = 0;
    g_szEngineLogPath[0] = '\0';
    g_szStartDirectory[0] = '\0';
    UseDataDirectory("D:\\VIVDATA");
}

void EngineFixture::TearDown()
{
    // The platform was handed pointers to members of this fixture, so they are withdrawn before
    // the fixture is destroyed.
    plat::SetMessageBoxPresenter(nullptr);
    plat::SetDiscPrompt(nullptr);
    plat::ResetWindowsAndQueue();
    plat::UnmapAllDrives();
    plat::UseSettingsFile("");
    g_szEngineLogPath[0] = '\0';
}

void EngineFixture::UseLog(const char* windowsPath)
{
    std::snprintf(g_szEngineLogPath, sizeof g_szEngineLogPath, "%s", windowsPath);
    // ClearLog reads the global path, so it must come after the path is set.
    ClearLog();
}

std::string EngineFixture::ReadLog() const
{
    std::string host;
    // An unresolvable path and a log that was never written both read as empty text.
    if (!plat::ResolvePath(g_szEngineLogPath, host) || !std::filesystem::exists(host)) return "";
    std::FILE* f = std::fopen(host.c_str(), "rb");
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
}

void EngineFixture::ClearLog() const
{
    std::string host;
    // Removing a file that does not exist is no error here.
    if (plat::ResolvePath(g_szEngineLogPath, host)) std::filesystem::remove(host);
}

void EngineFixture::UseDataDirectory(const char* dir)
{
    std::snprintf(g_szDataDirectory, sizeof g_szDataDirectory, "%s", dir);
    // The time directory is the same whatever data directory the caller chooses.
    std::snprintf(g_szTimeDirectory, sizeof g_szTimeDirectory, "%s", "D:\\VIVTIME");
}

std::string EngineFixture::HostPath(const char* drive, const std::string& relative) const
{
    // Drive "D" with "VIVDATA/PUB.PAL" becomes "D/VIVDATA/PUB.PAL" under the scratch directory.
    return temp.file(std::string(drive) + "/" + relative);
}

void EngineFixture::WriteHostFile(const char* drive, const std::string& relative,
                                  const std::string& bytes) const
{
    temp.write(std::string(drive) + "/" + relative, bytes);
}

bool EngineFixture::HostFileExists(const char* drive, const std::string& relative) const
{
    return std::filesystem::exists(HostPath(drive, relative));
}
