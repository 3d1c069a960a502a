#pragma once
// The settings store that stands for the registry: keys named by paths such as
// "Software\Quorvane\Vivarn\1.0", each holding named values that are either strings (kept with
// their stored size, terminating zero included, so an empty or size-0 value is distinct) or
// 32-bit numbers. Key paths and value names compare without regard to case.
//
// The store lives in a human-readable text file (settings_file.h describes its form), read
// when the store is made and rewritten atomically after every change (setting a value to what
// it already holds changes nothing); the user's comment lines are kept. A damaged file is
// reported once on stderr and read as empty; before the first write over it, it is copied to
// "<file>.bad" so nothing the user had is lost.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class SettingType : uint32_t {
    String = 1,  // bytes as stored; normally text and a terminating zero
    Dword = 4,   // exactly 4 bytes, little-endian
};

struct SettingValue {
    SettingType type = SettingType::String;
    std::vector<uint8_t> data;

    // A string value of the text and its terminating zero (size = length + 1).
    static SettingValue FromString(std::string_view text);
    static SettingValue FromDword(uint32_t number);

    // The text before the first zero (all the bytes when there is none).
    std::string Text() const;
    // True, with the number, only for a Dword of exactly 4 bytes.
    bool GetDword(uint32_t& out) const;
};

class SettingsStore {
public:
    // Reads the file at `hostPath` (missing: empty store). An empty path keeps the store in
    // memory only.
    explicit SettingsStore(std::string hostPath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const std::string& Path() const { return path_; }
    // True when the file could not be read as a settings file (it was then read as empty).
    bool LoadedDamagedFile() const { return damaged_; }

    // Creates the key and the keys above it; true when it exists afterwards.
    bool CreateKey(std::string_view key);
    // True when the key exists.
    bool OpenKey(std::string_view key) const;
    // False when the key or the value is missing.
    bool QueryValue(std::string_view key, std::string_view name, SettingValue& out) const;
    // The key must exist. False when it does not, when a Dword is not 4 bytes, or when the file
    // cannot be written (the store is then left as it was). The file is not written when the
    // value is already there with that type and those bytes.
    bool SetValue(std::string_view key, std::string_view name, const SettingValue& value);
    bool DeleteValue(std::string_view key, std::string_view name);
    // Names of the key's values in the order they were first written; empty for a missing key.
    std::vector<std::string> ValueNames(std::string_view key) const;

    // Comment and blank lines of the file stay with the line that follows them, and are written
    // back in place; those after the last line are the store's tail.
    struct Value {
        std::string name;
        SettingValue value;
        std::vector<std::string> comments;
    };
    struct Key {
        std::string path;
        std::vector<Value> values;
        std::vector<std::string> comments;
    };

private:
    Key* FindKey(std::string_view key);
    const Key* FindKey(std::string_view key) const;
    // Writes the whole store to its file; restores `before` in memory when that fails.
    bool Commit(std::vector<Key> before);

    std::string path_;
    std::vector<Key> keys_;
    std::vector<std::string> tail_;
    bool damaged_ = false;
};

// Where the process's settings live: $VIVARN_SETTINGS, else $XDG_CONFIG_HOME/vivarn/settings,
// else ~/.config/vivarn/settings.
std::string DefaultSettingsPath();

// The process's one store, made from DefaultSettingsPath() at first use.
SettingsStore& ProcessSettings();
// Replaces the process's store by one read from `hostPath` (tests, start-up options).
void UseSettingsFile(const std::string& hostPath);

}  // namespace plat
