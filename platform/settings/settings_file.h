#pragma once
// The text form of the settings file, one line each:
//
//   # comment                                 (blank lines are ignored too)
//   [Software\Quorvane\Vivarn\1.0]            a key; the values below belong to it
//   "CD" = string "D"                         text, stored with a terminating zero
//   "Odd" = string-unterminated ""            bytes stored without one (here: size 0)
//   "ObjectScrollTimeOut" = dword 500         a 32-bit number in decimal
//
// In key paths, names and texts the bytes below 0x20, from 0x7F up, '%' and '"' are written
// as %HH (two upper-case hex digits), so any byte survives and the file stays one value a line.

#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/settings.h"

namespace plat {

// Comment and blank lines are kept with the key or value line after them, and those after the
// last line in `tail`; a store without any gets a heading comment of its own.
std::string FormatSettings(const std::vector<SettingsStore::Key>& keys,
                           const std::vector<std::string>& tail);
// False, with the 1-based number of the first bad line, when the text is not in the form
// above; `keys` and `tail` are then empty.
bool ParseSettings(const std::string& text, std::vector<SettingsStore::Key>& keys,
                   std::vector<std::string>& tail, int& badLine);

// Shared by the parser and the store so both merge keys and values by the same rules.
// A key path without its leading and trailing backslashes; empty when nothing is left.
std::string_view TrimKeyPath(std::string_view key);
SettingsStore::Key* FindSettingsKey(std::vector<SettingsStore::Key>& keys, std::string_view key);
// The existing key of that path (any case), or a new one appended.
SettingsStore::Key& EnsureSettingsKey(std::vector<SettingsStore::Key>& keys, std::string_view key);
// Replaces a value of the same name (any case, keeping the first spelling) or appends it.
void PutSettingsValue(SettingsStore::Key& key, std::string_view name, const SettingValue& value);

}  // namespace plat
