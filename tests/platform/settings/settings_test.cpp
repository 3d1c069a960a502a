/*
 * Runs the settings store against files in a temporary directory. Values are usually set through
 * one store and read through a second one opened on the same path, so what is compared has really
 * passed through the file. Other tests write the file by hand to see how damaged text, comments
 * and a stray temporary file are treated, or make writing impossible. The last two do without the
 * fixture, as they work on state of the whole process: the environment that decides the path, and
 * the store returned by ProcessSettings.
 */
#include "platform/settings/settings.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char* kKey = "Software\\Quorvane\\Vivarn\\1.0";

// Copies exactly the characters of the view and adds no terminating zero, so a test can build
// String values that FromString, which does add one, would not produce.
std::vector<uint8_t> Bytes(std::string_view s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

// gtest builds a new fixture for each test, so no test sees another's files. path is initialised
// from dir, which therefore has to stay declared above it.
struct Settings : ::testing::Test {
    vivtest::TempDir dir;
    std::string path = dir.file("cfg/settings");
};

TEST_F(Settings, TypesSizesAndOddBytesSurviveAReload)
{
    struct Case {
        const char* name;
        plat::SettingValue value;
    };
    // The odd bytes are a, quote, percent, newline, backslash, zero, z, 0xFF and zero: nine in
    // all. The length is passed by hand because a std::string made from the literal alone would
    // stop at the first zero, after five bytes.
    std::vector<Case> cases = {
        {"CD", plat::SettingValue::FromString("D")},
        {"DataDir", plat::SettingValue::FromString("")},  // size 1
        {"Empty", {plat::SettingType::String, {}}},       // size 0
        {"Unterminated", {plat::SettingType::String, Bytes("abc")}},
        {"Odd bytes", {plat::SettingType::String, Bytes(std::string("a\"%\n\\\0z\xFF\0", 9))}},
        {"ObjectScrollTimeOut", plat::SettingValue::FromDword(500)},
        {"Big", plat::SettingValue::FromDword(0xFFFFFFFFu)},
    };
    {
        // This store is gone before the next one is opened, so only the file can carry the values
        // across.
        plat::SettingsStore store(path);
        ASSERT_TRUE(store.CreateKey(kKey));
        for (const Case& c : cases) ASSERT_TRUE(store.SetValue(kKey, c.name, c.value)) << c.name;
    }
    plat::SettingsStore reread(path);
    EXPECT_FALSE(reread.LoadedDamagedFile());
    // The raw bytes are compared and not just the text, since a String of size 0, one holding only
    // its terminating zero and one without a terminator must all stay distinct.
    for (const Case& c : cases) {
        plat::SettingValue v;
        ASSERT_TRUE(reread.QueryValue(kKey, c.name, v)) << c.name;
        EXPECT_EQ(v.type, c.value.type) << c.name;
        EXPECT_EQ(v.data, c.value.data) << c.name;
    }
    plat::SettingValue cd;
    ASSERT_TRUE(reread.QueryValue(kKey, "CD", cd));
    EXPECT_EQ(cd.data.size(), 2u);  // "D" and its terminating zero
    EXPECT_EQ(cd.Text(), "D");
    uint32_t n = 0;
    EXPECT_FALSE(cd.GetDword(n));  // a string is never read as a number
}

TEST_F(Settings, KeysAndNamesIgnoreCaseAndMissingOnesFail)
{
    plat::SettingsStore store(path);
    plat::SettingValue v;
    EXPECT_FALSE(store.OpenKey(kKey));
    EXPECT_FALSE(store.SetValue(kKey, "CD", plat::SettingValue::FromString("D")));  // no key yet
    // Neither opening a store nor the two refused calls above create the file.
    EXPECT_FALSE(std::filesystem::exists(path));

    ASSERT_TRUE(store.CreateKey(kKey));
    EXPECT_TRUE(store.OpenKey("software\\QUORVANE\\vivarn\\1.0"));
    EXPECT_TRUE(store.OpenKey("Software\\Quorvane"));  // the keys above come into being too
    ASSERT_TRUE(store.SetValue(kKey, "EnginErrorLog", plat::SettingValue::FromString("x.log")));
    // Other spellings of key and name reach the same value. ValueNames still lists one entry, in
    // the spelling that was set first, while the text is the one set last.
    ASSERT_TRUE(store.SetValue("SOFTWARE\\quorvane\\VIVARN\\1.0", "enginerrorlog",
                               plat::SettingValue::FromString("y.log")));
    EXPECT_EQ(store.ValueNames(kKey), std::vector<std::string>{"EnginErrorLog"});
    ASSERT_TRUE(store.QueryValue(kKey, "ENGINERRORLOG", v));
    EXPECT_EQ(v.Text(), "y.log");

    EXPECT_FALSE(store.QueryValue(kKey, "TimeDir", v));
    EXPECT_FALSE(store.QueryValue("Software\\Other", "CD", v));
    // A Dword needs four bytes, so one made of three is refused.
    EXPECT_FALSE(store.SetValue(kKey, "Bad", {plat::SettingType::Dword, {1, 2, 3}}));
    EXPECT_TRUE(store.DeleteValue(kKey, "enginErrorLog"));
    EXPECT_FALSE(store.DeleteValue(kKey, "EnginErrorLog"));
    // The first store is still open here, so the deletion must have reached the file within
    // DeleteValue itself and not when the store is destroyed.
    EXPECT_FALSE(plat::SettingsStore(path).QueryValue(kKey, "EnginErrorLog", v));
}

TEST_F(Settings, CrashBeforeRenameLeavesOldContentAndStrayTempIsIgnored)
{
    {
        plat::SettingsStore store(path);
        ASSERT_TRUE(store.CreateKey(kKey));
        ASSERT_TRUE(store.SetValue(kKey, "CD", plat::SettingValue::FromString("E")));
    }
    // What a crash between writing the temporary file and renaming it leaves behind.
    dir.write("cfg/settings.tmp-a1b2c3", "[half written\n\"CD\" = str");
    // The fragment breaks off in the middle of a value. A store that picked it up would report
    // damage or lose the E written before.
    plat::SettingsStore store(path);
    EXPECT_FALSE(store.LoadedDamagedFile());
    plat::SettingValue v;
    ASSERT_TRUE(store.QueryValue(kKey, "CD", v));
    EXPECT_EQ(v.Text(), "E");
    ASSERT_TRUE(store.SetValue(kKey, "CD", plat::SettingValue::FromString("F")));
    // Our own write leaves no temporary file of its own.
    int files = 0;
    // Counts the names that begin with settings: the file itself and the stray planted above make
    // 2. A third would be a temporary file left by SetValue.
    for (const auto& e : std::filesystem::directory_iterator(dir.file("cfg")))
        files += e.path().filename().string().starts_with("settings") ? 1 : 0;
    EXPECT_EQ(files, 2);
}

TEST_F(Settings, DamagedFileIsReportedReadAsEmptyAndBackedUpBeforeOverwrite)
{
    // Each text is refused for a reason of its own. 4294967296 is one more than 0xFFFFFFFF, the
    // largest number a dword holds and one the reload test stores successfully.
    const char* damaged[] = {
        "\"CD\" = string \"D\"\n",                    // a value before any key
        "[Software\\X]\n\"CD\" = string \"D\n",       // unclosed text
        "[Software\\X]\n\"T\" = dword 4294967296\n",  // number too large
        "[Software\\X]\n\"T\" = string \"%4\"\n",     // broken escape
        "[]\n",
        "garbage\x01\x02",
    };
    for (const char* text : damaged) {
        dir.write("cfg/settings", text);
        // Clears the backup made in the previous round; otherwise the check that reading makes no
        // copy would find the old one.
        std::filesystem::remove(path + ".bad");
        ::testing::internal::CaptureStderr();
        plat::SettingsStore store(path);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.LoadedDamagedFile()) << text;
        EXPECT_NE(err.find("damaged"), std::string::npos) << text;
        // Three of the texts have a well-formed [Software\X] line ahead of the bad one. That key
        // is dropped as well, so a damaged file is never taken over in part.
        EXPECT_FALSE(store.OpenKey("Software\\X")) << text;
        EXPECT_FALSE(std::filesystem::exists(path + ".bad")) << "reading alone must not copy";

        // The first change replaces the damaged file, so its text must be in the .bad copy, byte
        // for byte, when CreateKey returns. The new file then loads without a complaint.
        ASSERT_TRUE(store.CreateKey(kKey));
        EXPECT_EQ(dir.read("cfg/settings.bad"), text);
        EXPECT_FALSE(plat::SettingsStore(path).LoadedDamagedFile());
    }
}

TEST_F(Settings, AValueSetAsItIsWritesNothingAndACommentedFileKeepsItsComments)
{
    // The uneven spacing, the indented comment and the blank line would not survive a file rebuilt
    // from the parsed values alone, so comparing the whole text reveals any needless rewrite.
    const std::string mine =
        "# my settings\n"
        "[Software\\Quorvane\\Vivarn\\1.0]\n"
        "  # the drive of the data\n"
        "\"CD\"   =   string \"E\"\n"
        "\n"
        "\"DataDir\" = string \"PUB\"\n"
        "# the end\n";
    dir.write("cfg/settings", mine);
    {
        plat::SettingsStore store(path);
        // The name matches CD in spite of its case and the text is equal, so there is nothing to
        // save. Both calls still return true, for success and not for a change.
        ASSERT_TRUE(store.SetValue(kKey, "cd", plat::SettingValue::FromString("E")));
        ASSERT_TRUE(store.CreateKey(kKey));
    }
    EXPECT_EQ(dir.read("cfg/settings"), mine)
        << "nothing changed: the file is as the user wrote it";

    {
        plat::SettingsStore store(path);
        // Only the line of the changed value takes on the store's own spacing. The new TimeDir
        // goes after the last value of its key and so ahead of the closing comment.
        ASSERT_TRUE(store.SetValue(kKey, "CD", plat::SettingValue::FromString("F")));
        ASSERT_TRUE(store.SetValue(kKey, "TimeDir", plat::SettingValue::FromString("MEDIA")));
    }
    EXPECT_EQ(dir.read("cfg/settings"),
              "# my settings\n"
              "[Software\\Quorvane\\Vivarn\\1.0]\n"
              "  # the drive of the data\n"
              "\"CD\" = string \"F\"\n"
              "\n"
              "\"DataDir\" = string \"PUB\"\n"
              "\"TimeDir\" = string \"MEDIA\"\n"
              "# the end\n");
    plat::SettingsStore reread(path);
    plat::SettingValue v;
    ASSERT_TRUE(reread.QueryValue(kKey, "TimeDir", v));
    EXPECT_EQ(v.Text(), "MEDIA");
}

TEST_F(Settings, CommentLinesEndingInCarriageReturnsReadBackTheSame)
{
    // A finding of the settings fuzzer: the written file read differently the second time.
    dir.write("cfg/settings", " \r\n# +\r \r\r");
    {
        plat::SettingsStore store(path);
        ASSERT_FALSE(store.LoadedDamagedFile());
        ASSERT_TRUE(store.CreateKey(kKey));
    }
    const std::string once = dir.read("cfg/settings");
    // The original bytes must appear whole, carriage returns included, with a line end before them
    // and another added after the last one, where the original had none.
    EXPECT_NE(once.find("\n \r\n# +\r \r\r\n"), std::string::npos) << once;
    {
        plat::SettingsStore store(path);
        // Setting a value and deleting it again makes the store write from what it read back.
        // Equal bytes at the end show that repeated saving neither adds nor loses line ends.
        ASSERT_TRUE(store.SetValue(kKey, "CD", plat::SettingValue::FromString("D")));
        ASSERT_TRUE(store.DeleteValue(kKey, "CD"));
    }
    EXPECT_EQ(dir.read("cfg/settings"), once);
}

TEST_F(Settings, FailedWriteLeavesTheStoreAsItWas)
{
    // A regular file in the place of the directory stops the write for every user, while
    // permission bits would not stop root.
    dir.write("blocker", "a file where a directory should be");
    plat::SettingsStore store(dir.file("blocker/settings"));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.CreateKey(kKey));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not saved"), std::string::npos);
    EXPECT_FALSE(store.OpenKey(kKey));  // memory agrees with the file that was never written
}

TEST(SettingsLocation, EnvironmentChoosesTheFile)
{
    // old is null if the variable was not set, so that restoring can unset it instead of leaving
    // it empty.
    struct Env {
        const char* name;
        const char* old;
    };
    std::vector<Env> saved;
    for (const char* name : {"VIVARN_SETTINGS", "XDG_CONFIG_HOME", "HOME"}) {
        const char* v = std::getenv(name);
        // The text is copied because a later setenv or unsetenv may invalidate the pointer that
        // getenv returned.
        saved.push_back({name, v ? strdup(v) : nullptr});
    }
    ::setenv("HOME", "/home/u", 1);
    ::unsetenv("VIVARN_SETTINGS");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(plat::DefaultSettingsPath(), "/home/u/.config/vivarn/settings");
    ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    // A relative XDG_CONFIG_HOME is ignored, so the result is the same as with the variable unset.
    EXPECT_EQ(plat::DefaultSettingsPath(), "/home/u/.config/vivarn/settings");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(plat::DefaultSettingsPath(), "/cfg/vivarn/settings");
    ::setenv("VIVARN_SETTINGS", "/tmp/x/settings", 1);
    // VIVARN_SETTINGS names the file itself, with nothing appended, and wins over XDG_CONFIG_HOME,
    // which is still /cfg here.
    EXPECT_EQ(plat::DefaultSettingsPath(), "/tmp/x/settings");
    // The checks above are EXPECT and not ASSERT, so a failing one does not return early and the
    // environment is still restored.
    for (const Env& e : saved) {
        if (e.old)
            ::setenv(e.name, e.old, 1);
        else
            ::unsetenv(e.name);
        std::free(const_cast<char*>(e.old));
    }
}

TEST(SettingsLocation, ProcessStoreFollowsUseSettingsFile)
{
    vivtest::TempDir dir;
    plat::UseSettingsFile(dir.file("s"));
    ASSERT_TRUE(plat::ProcessSettings().CreateKey("Platform\\Drives"));
    EXPECT_EQ(plat::ProcessSettings().Path(), dir.file("s"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("s")));
    plat::UseSettingsFile("");
    // After the switch the process store no longer shows the key it created in the earlier file.
    EXPECT_FALSE(plat::ProcessSettings().OpenKey("Platform\\Drives"));
}

}  // namespace
