/*
 * Reads the engine's settings from the platform's store into globals and builds the data and time
 * directories from them. LoadApplicationTitle has to run first, because the title is part of the
 * key the lookups use. ReadEngineSettings puts the defaults in place and then replaces those for
 * which a usable value is stored, so it can be called again without keeping older values.
 * StoreDiscDrive writes back the drive that LocateDataDirectory settled on.
 */
#include "engine/base/engine_settings.h"

#include <cstdio>
#include <cstring>

#include "engine/base/engine_log.h"
#include "platform/base/ascii.h"
#include "platform/settings/settings.h"

char g_szDataDirectory[kMaxPath];
char g_szTimeDirectory[kMaxPath];
char g_szControlProgPath[kSettingTextSize];
uint32_t g_bEnumGameObjects = 0;
uint32_t g_dwObjectScrollTimeOut = 500;
uint32_t g_bHCentreCursorPastTop = 1;
uint32_t g_bHCentreCursorPastBottom = 1;

namespace {

constexpr const char* kDefaultDrive = "D";
constexpr const char* kDefaultDataDir = "VIVDATA";
constexpr const char* kDefaultTimeDir = "VIVTIME";

// A string value that counts: stored as a string, readable into a 501-byte buffer, and
// holding at least one character.
bool ReadText(const plat::SettingsStore& store, const std::string& key, const char* name,
              std::string& out)
{
    plat::SettingValue value;
    if (!store.QueryValue(key, name, value)) return false;
    if (value.type != plat::SettingType::String) return false;
    // Sizes of 2 to 501 bytes pass. The result is written only after the last check, so on false
    // the caller's text is unchanged.
    if (value.data.size() < 2 || value.data.size() > kSettingTextSize) return false;
    std::string text = value.Text();
    if (text.empty()) return false;
    out = std::move(text);
    return true;
}

// Copies text into a buffer; false, with the buffer untouched, when it does not fit.
bool CopyText(const std::string& text, char* out, size_t outSize)
{
    // An equal length is refused too, because the closing null needs a byte of its own.
    if (text.size() >= outSize) return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// "<drive>:\<dir>" with `suffix` after it, or the default directory when that does not fit.
void BuildDirectory(char drive, const std::string& dir, const char* fallback, const char* suffix,
                    char (&out)[kMaxPath])
{
    // snprintf returns the length it wanted to write. Drive D and "VIVDATA" need 10 characters;
    // with no suffix, a directory name over 256 characters exceeds the 259 that fit and is
    // replaced by the fallback.
    int n = std::snprintf(out, sizeof out, "%c:\\%s%s", drive, dir.c_str(), suffix);
    if (n < 0 || static_cast<size_t>(n) >= sizeof out)
        std::snprintf(out, sizeof out, "%c:\\%s%s", drive, fallback, suffix);
}

void ResetSettings()
{
    // The directories are not reset here, since both paths through ReadEngineSettings build them.
    g_szEngineLogPath[0] = '\0';
    g_szControlProgPath[0] = '\0';
    g_bEnumGameObjects = 0;
    g_dwObjectScrollTimeOut = 500;
    g_bHCentreCursorPastTop = 1;
    g_bHCentreCursorPastBottom = 1;
}

}  // namespace

std::string EngineSettingsKey()
{
    char key[kMaxPath];
    std::snprintf(key, sizeof key, "Software\\%s\\%s\\%s", "Quorvane",
                  g_szAppTitle[0] ? g_szAppTitle : "Engine", "1.0");
    return key;
}

bool ReadEngineSettingText(const char* name, std::string& out)
{
    return ReadText(plat::ProcessSettings(), EngineSettingsKey(), name, out);
}

uint32_t ReadEngineSettings()
{
    plat::SettingsStore& store = plat::ProcessSettings();
    const std::string key = EngineSettingsKey();
    ResetSettings();
    if (!store.OpenKey(key)) {
        // Without a key the directories end in a backslash, "D:\VIVDATA\", unlike the defaults
        // built from an existing key, so code that uses them has to take both forms.
        BuildDirectory(kDefaultDrive[0], kDefaultDataDir, kDefaultDataDir, "\\", g_szDataDirectory);
        BuildDirectory(kDefaultDrive[0], kDefaultTimeDir, kDefaultTimeDir, "\\", g_szTimeDirectory);
        // A key that cannot be created is no failure.
        if (store.CreateKey(key))
            store.SetValue(key, "CD", plat::SettingValue::FromString(kDefaultDrive));
        return 1;
    }
    std::string text;
    char drive = kDefaultDrive[0];
    // Only the first character counts, so "E:\" gives drive E; ReadText has ensured there is one.
    if (ReadText(store, key, "CD", text)) drive = text[0];
    std::string dataDir = kDefaultDataDir;
    std::string timeDir = kDefaultTimeDir;
    if (ReadText(store, key, "DataDir", text)) dataDir = text;
    if (ReadText(store, key, "TimeDir", text)) timeDir = text;
    BuildDirectory(drive, dataDir, kDefaultDataDir, "", g_szDataDirectory);
    BuildDirectory(drive, timeDir, kDefaultTimeDir, "", g_szTimeDirectory);
    if (ReadText(store, key, "EnginErrorLog", text))
        CopyText(text, g_szEngineLogPath, sizeof g_szEngineLogPath);
    if (ReadText(store, key, "ControlProgPath", text))
        CopyText(text, g_szControlProgPath, sizeof g_szControlProgPath);
    if (ReadText(store, key, "EnumGameObjects", text))
        g_bEnumGameObjects = plat::EqualsNoCase(text, "TRUE") ? 1 : 0;
    plat::SettingValue value;
    uint32_t timeout = 0;
    if (store.QueryValue(key, "ObjectScrollTimeOut", value) && value.GetDword(timeout))
        g_dwObjectScrollTimeOut = timeout;
    // One setting governs both flags; only FALSE, in any letter case, clears them.
    if (ReadText(store, key, "HCentreCursorAtSiteBottom", text) &&
        plat::EqualsNoCase(text, "FALSE")) {
        g_bHCentreCursorPastTop = 0;
        g_bHCentreCursorPastBottom = 0;
    }
    return 1;
}

uint32_t StoreDiscDrive(char letter)
{
    plat::SettingsStore& store = plat::ProcessSettings();
    const std::string key = EngineSettingsKey();
    // ReadEngineSettings goes on even when it could not create the key, so the key may still be
    // absent here.
    if (!store.CreateKey(key)) return 0;
    const char text[2] = {letter, '\0'};
    return store.SetValue(key, "CD", plat::SettingValue::FromString(text)) ? 1 : 0;
}
