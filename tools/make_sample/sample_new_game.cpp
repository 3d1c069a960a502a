/*
 * Runs the engine once inside this process to produce the fresh saved game. WriteNewGame sets up
 * process-wide state (settings file, drive C, manual clock, headless host), calls SaveNewGame to
 * start the engine, prepare the game, save and shut down, and then puts that state back. Failures
 * come back as false, with a reason in *error when the caller passed one.
 */
#include "tools/make_sample/sample_new_game.h"

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/app/engine_app.h"
#include "engine/session/saved_game_file.h"
#include "platform/audio/audio_device.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"
#include "platform/gfx/headless_host.h"
#include "platform/settings/settings.h"
#include "platform/ui/queue.h"
#include "tools/make_sample/sample_publication.h"

namespace sample {

bool SaveNewGame(const std::string& lockDirectory, std::string* error,
                 const NewGamePreparation& prepare)
{
    TCEngineApp app;
    app.SetLockDirectory(lockDirectory);
    // Nothing is heard: a silent output keeps the run off the machine's sound device.
    app.SetSoundOpener([](std::unique_ptr<plat::AudioDevice>& out, std::string*) {
        out = std::make_unique<plat::SilentAudioDevice>(kSoundRate);
        return int32_t{plat::kSoundOk};
    });
    // The lock directory and sound opener are set before this call, as start-up uses them. The
    // failure text is read before ExitInstance, which also follows a failed start.
    if (!app.InitInstance()) {
        if (error) *error = "the engine did not start: " + app.FailureReason();
        app.ExitInstance();
        return false;
    }
    // Start-up's queued work (the first page, the game library's start) done first.
    plat::RunUntilIdle();
    if (prepare && !prepare(error)) {
        app.ExitInstance();
        return false;
    }
    uint32_t result = 0;
    const bool saved = SaveGameFile(kNewGameFile, &result);
    // The engine is ended before the result is reported, so a failed save shuts it down too.
    app.ExitInstance();
    if (!saved && error)
        *error = "the new game could not be saved (result " + std::to_string(result) + ")";
    return saved;
}

bool WriteNewGame(const std::string& settingsFile, const std::string& directory, std::string* error,
                  const NewGamePreparation& prepare)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path start = fs::absolute(directory, ec);
    if (!ec) fs::create_directories(start, ec);
    if (ec) {
        if (error) *error = "cannot make the directory " + directory + ": " + ec.message();
        return false;
    }
    char lockTemplate[] = "/tmp/make_sample-lock-XXXXXX";
    // mkdtemp replaces the X's in the array itself, so from here on lockTemplate holds the real
    // directory's path.
    if (::mkdtemp(lockTemplate) == nullptr) {
        if (error) *error = "cannot make a scratch directory for the engine's lock";
        return false;
    }
    plat::UseSettingsFile(settingsFile);
    plat::MapDrive('C', start.string());
    plat::UseManualClock(1000);
    bool saved = false;
    {
        // The inner scope destroys the host before the windows, queue and clock are reset below.
        plat::HeadlessHost host;
        saved = SaveNewGame(lockTemplate, error, prepare);
    }
    plat::ResetWindowsAndQueue();
    plat::UseRealClock();
    plat::MapDrive('C', "");
    plat::UseSettingsFile("");
    // Reusing ec drops a clean-up error on purpose: the result tells only whether the game was
    // saved.
    fs::remove_all(lockTemplate, ec);
    return saved;
}

}  // namespace sample
