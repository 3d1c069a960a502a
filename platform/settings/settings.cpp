/*
 * Keeps registry-like settings, keys that hold named and typed values, in memory and saves them to
 * one file. The file is read once, when a store is built, and queries are answered from memory. A
 * change copies the key list, edits the live one and commits; a failed commit puts the copy back,
 * so a change that returns false leaves nothing behind. One store serves the whole process, made
 * on first use unless a path was chosen earlier.
 */
#include "platform/settings/settings.h"

#include "platform/base/ascii.h"
#include "platform/files/atomic_file.h"
#include "platform/settings/settings_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace plat {

// The terminating zero is part of the data, as in registry strings: "ab" is stored as three bytes.
SettingValue SettingValue::FromString(std::string_view text)
{
    SettingValue v;
    v.type = SettingType::String;
    v.data.assign(text.begin(), text.end());
    v.data.push_back(0);
    return v;
}

SettingValue SettingValue::FromDword(uint32_t number)
{
    SettingValue v;
    v.type = SettingType::Dword;
    // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) v.data.push_back(static_cast<uint8_t>(number >> (8 * i)));
    return v;
}

std::string SettingValue::Text() const
{
    std::string text(data.begin(), data.end());
    // Cuts at the first zero byte; data without one is returned whole, since find() then gives
    // npos.
    return text.substr(0, text.find('\0'));
}

bool SettingValue::GetDword(uint32_t& out) const
{
    // Cleared first, so a caller that ignores the result reads 0 after a failure.
    out = 0;
    if (type != SettingType::Dword || data.size() != 4) return false;
    for (int i = 0; i < 4; ++i) out |= static_cast<uint32_t>(data[i]) << (8 * i);
    return true;
}

namespace {

// Whole file into `out`; false when it exists but cannot be read.
bool ReadFileText(const std::string& path, std::string& out, bool& exists)
{
    std::error_code ec;
    exists = std::filesystem::exists(path, ec);
    // A missing file is a success with nothing read; only an error while looking for it counts as
    // unreadable.
    if (!exists) return !ec;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

SettingsStore::SettingsStore(std::string hostPath) : path_(std::move(hostPath))
{
    // An empty path means a store in memory only, and Commit checks for it too.
    if (path_.empty()) return;
    std::string text;
    bool exists = false;
    int badLine = 0;
    if (!ReadFileText(path_, text, exists)) {
        damaged_ = true;
        std::fprintf(stderr, "vivarn: settings file %s cannot be read; using no settings\n",
                     path_.c_str());
    } else if (exists && !ParseSettings(text, keys_, tail_, badLine)) {
        damaged_ = true;
        std::fprintf(stderr,
                     "vivarn: settings file %s is damaged (line %d); using no settings, the file "
                     "is kept as %s.bad when settings are next written\n",
                     path_.c_str(), badLine, path_.c_str());
    }
}

SettingsStore::~SettingsStore() = default;

SettingsStore::Key* SettingsStore::FindKey(std::string_view key)
{
    return FindSettingsKey(keys_, key);
}

const SettingsStore::Key* SettingsStore::FindKey(std::string_view key) const
{
    // The cast lets both overloads share one lookup; the result goes out as const again.
    return FindSettingsKey(const_cast<std::vector<Key>&>(keys_), key);
}

// `before` is the key list as it was ahead of the caller's edit. Moving it back replaces every
// key, so a Key pointer taken earlier must not be used after a failed commit.
bool SettingsStore::Commit(std::vector<Key> before)
{
    if (path_.empty()) return true;
    if (damaged_) {
        // Keep what the user had before the first write replaces it.
        std::error_code ec;
        std::filesystem::copy_file(path_, path_ + ".bad",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        // A failed copy blocks the write only while the file is still there; if it has gone,
        // nothing is left to preserve. On this return damaged_ stays set, so the next change tries
        // the copy again.
        if (ec && std::filesystem::exists(path_)) {
            std::fprintf(stderr,
                         "vivarn: cannot keep damaged settings file %s as %s.bad (%s); "
                         "settings are not written\n",
                         path_.c_str(), path_.c_str(), ec.message().c_str());
            keys_ = std::move(before);
            return false;
        }
        // Cleared so that later commits do not overwrite the .bad copy with a newer file.
        damaged_ = false;
    }
    std::string text = FormatSettings(keys_, tail_);
    std::string error;
    if (!WriteFileAtomically(path_, text.data(), text.size(), &error)) {
        std::fprintf(stderr, "vivarn: settings not saved: %s\n", error.c_str());
        keys_ = std::move(before);
        return false;
    }
    return true;
}

bool SettingsStore::CreateKey(std::string_view key)
{
    key = TrimKeyPath(key);
    if (key.empty()) return false;
    // An existing key is a success without a write.
    if (FindKey(key)) return true;
    std::vector<Key> before = keys_;
    // Like the registry, a key brings the keys above it into being.
    for (size_t pos = key.find('\\'); pos != std::string_view::npos;
         pos = key.find('\\', pos + 1)) {
        // For Software\Game\Video this makes Software, then Software\Game; the full key follows
        // after the loop. Prefixes that trim to nothing are skipped.
        if (!TrimKeyPath(key.substr(0, pos)).empty()) EnsureSettingsKey(keys_, key.substr(0, pos));
    }
    EnsureSettingsKey(keys_, key);
    return Commit(std::move(before));
}

bool SettingsStore::OpenKey(std::string_view key) const
{
    return FindKey(key) != nullptr;
}

bool SettingsStore::QueryValue(std::string_view key, std::string_view name, SettingValue& out) const
{
    // Reset before the lookup, so a miss leaves a default value and not the caller's old one.
    out = SettingValue();
    const Key* k = FindKey(key);
    if (!k) return false;
    for (const Value& v : k->values) {
        if (EqualsNoCase(v.name, name)) {
            out = v.value;
            return true;
        }
    }
    return false;
}

bool SettingsStore::SetValue(std::string_view key, std::string_view name, const SettingValue& value)
{
    // GetDword refuses any other size, so such a value is turned away before it is stored.
    if (value.type == SettingType::Dword && value.data.size() != 4) return false;
    Key* k = FindKey(key);
    // Setting a value never creates its key; CreateKey has to come first.
    if (!k) return false;
    SettingValue current;
    // Writing the same type and bytes again succeeds without touching the file.
    if (QueryValue(key, name, current) && current.type == value.type && current.data == value.data)
        return true;
    std::vector<Key> before = keys_;
    PutSettingsValue(*k, name, value);
    return Commit(std::move(before));
}

bool SettingsStore::DeleteValue(std::string_view key, std::string_view name)
{
    Key* k = FindKey(key);
    if (!k) return false;
    for (auto it = k->values.begin(); it != k->values.end(); ++it) {
        if (EqualsNoCase(it->name, name)) {
            std::vector<Key> before = keys_;
            // `it` still points into the live key: `before` is a copy.
            k->values.erase(it);
            return Commit(std::move(before));
        }
    }
    return false;
}

// An unknown key gives an empty list, just like a key without values; OpenKey tells the two apart.
std::vector<std::string> SettingsStore::ValueNames(std::string_view key) const
{
    std::vector<std::string> names;
    if (const Key* k = FindKey(key)) {
        for (const Value& v : k->values) names.push_back(v.name);
    }
    return names;
}

std::string DefaultSettingsPath()
{
    // The explicit path wins over the two directories below, and a variable set to nothing counts
    // as unset.
    if (const char* explicitPath = std::getenv("VIVARN_SETTINGS"); explicitPath && *explicitPath)
        return explicitPath;
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/vivarn/settings";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/vivarn/settings";
    return {};  // nowhere to keep them: the store stays in memory
}

namespace {
std::unique_ptr<SettingsStore> g_processSettings;
}

// The path is settled at the first call; later changes to the environment have no effect on the
// store.
SettingsStore& ProcessSettings()
{
    if (!g_processSettings)
        g_processSettings = std::make_unique<SettingsStore>(DefaultSettingsPath());
    return *g_processSettings;
}

void UseSettingsFile(const std::string& hostPath)
{
    // Destroys the previous store, so references obtained from ProcessSettings() before this call
    // are no longer valid.
    g_processSettings = std::make_unique<SettingsStore>(hostPath);
}

}  // namespace plat
