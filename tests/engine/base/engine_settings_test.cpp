/*
 * Checks how ReadEngineSettings turns stored values into the engine's global directories, paths
 * and switches. Each test fills a settings store under the publication's key, runs the reader and
 * inspects the globals. Missing, empty, overlong or wrongly typed values must fall back to
 * defaults without making the call fail. The reader can also write: where the key is missing, it
 * creates it and stores the disc drive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "platform/settings/settings.h"
#include "tests/support/engine_fixture.h"

namespace {

constexpr const char* kKey = "Software\\Quorvane\\Vivarn\\1.0";

// The helpers are public because the case functions receive the test as an EngineSettingsTest
// reference. C++ does not let a derived test class reach protected members through a reference to
// its base.
class EngineSettingsTest : public EngineFixture {
public:
    plat::SettingsStore& store() { return plat::ProcessSettings(); }
    void Set(const char* name, const plat::SettingValue& value)
    {
        // The key is created on each call, so a case can set several values in a row. A failed
        // assertion here leaves this helper but does not stop the test that called it.
        ASSERT_TRUE(store().CreateKey(kKey));
        ASSERT_TRUE(store().SetValue(kKey, name, value));
    }
    static plat::SettingValue Text(const std::string& s)
    {
        return plat::SettingValue::FromString(s);
    }
};

TEST_F(EngineSettingsTest, NoKeyGivesDefaultsAndCreatesTheKeyWithCD)
{
    EXPECT_EQ(ReadEngineSettings(), 1u);
    // With no key the default directories end in a backslash; once a key exists, as in the table
    // below, they are built without one. Code that appends a name has to accept both forms.
    EXPECT_STREQ(g_szDataDirectory, "D:\\VIVDATA\\");
    EXPECT_STREQ(g_szTimeDirectory, "D:\\VIVTIME\\");
    EXPECT_STREQ(g_szEngineLogPath, "");
    EXPECT_EQ(g_dwObjectScrollTimeOut, 500u);
    plat::SettingValue cd;
    ASSERT_TRUE(store().QueryValue(kKey, "CD", cd));
    EXPECT_EQ(cd.type, plat::SettingType::String);
    // The stored string includes its terminator, so a drive letter takes two bytes.
    EXPECT_EQ(cd.data, (std::vector<uint8_t>{'D', 0}));
    // The drive is the sole default written back. The others stay out of the store.
    EXPECT_EQ(store().ValueNames(kKey).size(), 1u);
}

TEST_F(EngineSettingsTest, ValuesAreReadWithTheirTypesAndDefaults)
{
    struct Case {
        const char* name;
        std::function<void(EngineSettingsTest&)> set;
        std::function<void()> check;
    };
    // Three hundred characters fit the 501-byte value buffer but not the directory, so this
    // reaches the length check on the joined path and not the one on reading the value.
    const std::string longDir(300, 'L');
    // Each case pairs a function that stores values with one that checks the globals. The type
    // matters as much as the content: a scroll time-out of 200 stored as text is ignored, while
    // the same number stored as a number is used.
    const Case kCases[] = {
        {"lower-case CD and DataDir",
         [](auto& t) {
             t.Set("CD", Text("e"));
             t.Set("DataDir", Text("DATA"));
         },
         [] {
             EXPECT_STREQ(g_szDataDirectory, "e:\\DATA");
             EXPECT_STREQ(g_szTimeDirectory, "e:\\VIVTIME");
         }},
        {"zero-length CD and DataDir keep their defaults",
         [](auto& t) {
             t.Set("CD", Text(""));
             // This value has no bytes at all, not even a terminator, whereas the CD above is an
             // empty text. Both count as absent.
             t.Set("DataDir", plat::SettingValue{plat::SettingType::String, {}});
             t.Set("TimeDir", Text("T"));
         },
         [] {
             EXPECT_STREQ(g_szDataDirectory, "D:\\VIVDATA");
             EXPECT_STREQ(g_szTimeDirectory, "D:\\T");
         }},
        {"DataDir too long for the directory is refused, not cut",
         [&](auto& t) { t.Set("DataDir", Text(longDir)); },
         [] { EXPECT_STREQ(g_szDataDirectory, "D:\\VIVDATA"); }},
        {"a value longer than its 501-byte buffer keeps its default",
         [](auto& t) { t.Set("EnginErrorLog", Text(std::string(501, 'x'))); },
         [] { EXPECT_STREQ(g_szEngineLogPath, ""); }},
        {"log and Control Program paths",
         [](auto& t) {
             t.Set("EnginErrorLog", Text("C:\\ENGINE.LOG"));
             t.Set("ControlProgPath", Text("C:\\PROG"));
         },
         [] {
             EXPECT_STREQ(g_szEngineLogPath, "C:\\ENGINE.LOG");
             EXPECT_STREQ(g_szControlProgPath, "C:\\PROG");
         }},
        {"ObjectScrollTimeOut stored as a string keeps 500",
         [](auto& t) { t.Set("ObjectScrollTimeOut", Text("200")); },
         [] { EXPECT_EQ(g_dwObjectScrollTimeOut, 500u); }},
        {"ObjectScrollTimeOut as a number",
         [](auto& t) { t.Set("ObjectScrollTimeOut", plat::SettingValue::FromDword(200)); },
         [] { EXPECT_EQ(g_dwObjectScrollTimeOut, 200u); }},
        {"centring off with false in lower case",
         [](auto& t) { t.Set("HCentreCursorAtSiteBottom", Text("false")); },
         [] {
             // One setting drives both flags. Just the word "false", in any case, turns them off.
             EXPECT_EQ(g_bHCentreCursorPastTop, 0u);
             EXPECT_EQ(g_bHCentreCursorPastBottom, 0u);
         }},
        {"centring stays on with NO",
         [](auto& t) { t.Set("HCentreCursorAtSiteBottom", Text("NO")); },
         [] {
             // The case before left both flags at 0, so the reader must set the default again on
             // each call. EnumGameObjects works the other way round: it is off unless the text is
             // "true".
             EXPECT_EQ(g_bHCentreCursorPastTop, 1u);
             EXPECT_EQ(g_bHCentreCursorPastBottom, 1u);
         }},
        {"EnumGameObjects true in any case",
         [](auto& t) { t.Set("EnumGameObjects", Text("tRuE")); },
         [] { EXPECT_EQ(g_bEnumGameObjects, 1u); }},
        {"EnumGameObjects other text", [](auto& t) { t.Set("EnumGameObjects", Text("yes")); },
         [] { EXPECT_EQ(g_bEnumGameObjects, 0u); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own settings file, numbered by its position in the table, so values
        // stored by one case cannot reach the next. The globals are not reset in between.
        plat::UseSettingsFile(
            temp.file(std::string("settings-") + std::to_string(&c - kCases) + ".txt"));
        c.set(*this);
        ASSERT_EQ(ReadEngineSettings(), 1u);
        c.check();
    }
}

TEST_F(EngineSettingsTest, MissingTitleUsesEngineInTheKey)
{
    // An empty title would leave a gap in the key's path, so "Engine" takes its place, and the
    // reader creates its key under that name.
    g_szAppTitle[0] = '\0';
    EXPECT_EQ(EngineSettingsKey(), "Software\\Quorvane\\Engine\\1.0");
    ReadEngineSettings();
    EXPECT_TRUE(store().OpenKey("Software\\Quorvane\\Engine\\1.0"));
}

TEST_F(EngineSettingsTest, StoreDiscDriveWritesOneCharacter)
{
    // The test makes no key beforehand, so storing the drive must create it.
    EXPECT_EQ(StoreDiscDrive('E'), 1u);
    plat::SettingValue cd;
    ASSERT_TRUE(store().QueryValue(kKey, "CD", cd));
    EXPECT_EQ(cd.data, (std::vector<uint8_t>{'E', 0}));
}

}  // namespace
