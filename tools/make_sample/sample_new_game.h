// The sample's "newgame.sav", the file a new game starts from: the engine started headless on
// the sample publication with the real game library beside the running executable, the fresh
// game saved right after start-up (on the publication's first page) and the engine ended.
#pragma once

#include <functional>
#include <string>

namespace sample {

inline constexpr char kNewGameFile[] = "newgame.sav";

// What runs between start-up and the save: the game brought to where a new game begins (true),
// or false with the reason in *error.
using NewGamePreparation = std::function<bool(std::string* error)>;

// Starts the engine in this process as the caller set it up (the settings file in use, drive C
// or the working directory as the start directory, a presenter installed), runs `prepare` when
// given, saves the new game into the start directory and ends the engine. The single-instance
// lock is taken in `lockDirectory`. False with the reason in *error.
bool SaveNewGame(const std::string& lockDirectory, std::string* error,
                 const NewGamePreparation& prepare = {});

// The same for a process of its own: the engine reads `settingsFile`, "newgame.sav" is written
// into `directory`, shown on a headless screen and with a manual clock so that the file is the
// same on every run; the lock is a scratch directory of its own, so a running engine does not
// stop it.
bool WriteNewGame(const std::string& settingsFile, const std::string& directory,
                  std::string* error, const NewGamePreparation& prepare = {});

}  // namespace sample
