#pragma once
// Windows-form paths ("D:\VIVDATA\PAGES.DAT", "sounds\x\y.wav") turned into host paths. The
// program keeps paths in Windows form because logs, messages and saved games carry them;
// only this layer knows where they live on the host.
//
// Rules:
// - A drive letter maps to a host directory: first through MapDrive (in this process), else
//   through the settings store, key "Platform\Drives", a string value named by the letter
//   ("D" = "/media/cdrom") holding the host directory.
// - Drive C, when mapped neither way, is the directory the process was started in. The current
//   directory starts as "C:\", so by default the program's start directory is the process's
//   working directory and a relative path resolves below it.
// - '\' and '/' both separate; repeated separators collapse; "." is ignored; ".." goes up one
//   level, and a path that would climb above its drive's root (or above the directory it is
//   joined to) is refused.
// - A path without a drive starting with a separator means the root of the current drive; one
//   without a separator continues the current directory. "X:name" counts as "X:\name".
// - Each component is looked up as written; when no entry has that exact name, the entry that
//   matches without regard to case is taken (the first in byte order when several do). A
//   component that matches nothing is kept as written, and so is everything after it: that is
//   how the name of a file to be created comes through unchanged.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Settings key holding the drive letters' host directories.
inline constexpr const char* kDrivesSettingsKey = "Platform\\Drives";

// Maps a drive letter to a host directory for this process, above what the settings say;
// an empty directory removes the mapping. False for a character that is not a letter.
bool MapDrive(char letter, const std::string& hostDir);
void UnmapAllDrives();
// The host directory of a drive letter, false when it is not mapped.
bool GetDriveDirectory(char letter, std::string& hostDir);
// Upper-case letters of every mapped drive, in order (C always among them).
std::vector<char> ListDrives();

// The current directory in Windows form ("C:\" at start). Setting it needs a drive letter of
// a mapped drive and a path that stays inside it; it is kept normalised ("D:\VIVDATA").
std::string GetCurrentDir();
bool SetCurrentDir(std::string_view windowsPath);

// The host path of a Windows path; false when the drive is not mapped, the path climbs out
// of its root or holds a zero byte.
bool ResolvePath(std::string_view windowsPath, std::string& hostPath);
// The same for a path taken below a host directory, which is then its root.
bool ResolvePathUnder(const std::string& hostRoot, std::string_view path, std::string& hostPath);

// File operations on Windows paths, with the C runtime's meanings.
bool FileExists(std::string_view windowsPath);
FILE* OpenFile(std::string_view windowsPath, const char* mode);
bool DeleteFile(std::string_view windowsPath);
// Replaces an existing target, as the program's write-then-rename saving needs.
bool RenameFile(std::string_view fromWindowsPath, std::string_view toWindowsPath);

// out = dir, a '\\' when dir is not empty and does not end in one, then name (a null dir or
// name counts as empty; either may be out itself). False, with out empty, when the result and
// its NUL do not fit in outSize bytes.
bool JoinPath(const char* dir, const char* name, char* out, size_t outSize);

}  // namespace plat
