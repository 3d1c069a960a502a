/*
 * Checks how the engine finds its data: joining a directory and a name, opening data files,
 * resolving time files and asking for the disc drive. The tests write host files under mapped
 * drives, set the global directories, call the function and then read back its result. File lookup
 * tries the start directory before the data or time directory and leaves the path it used in a
 * buffer, so the tests compare paths as well as contents. The drive prompt is fed from a list of
 * prepared answers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/base/data_location.h"
#include "engine/base/engine_globals.h"
#include "engine/base/engine_settings.h"
#include "platform/files/paths.h"
#include "platform/settings/settings.h"
#include "tests/support/engine_fixture.h"

namespace {

class DataLocationTest : public EngineFixture {};

TEST_F(DataLocationTest, JoinPathAddsOneSeparatorAndRefusesWhatDoesNotFit)
{
    const struct {
        const char* dir;
        const char* name;
        const char* joined;
    } kCases[] = {
        {"D:\\VIVDATA", "PAGES.DAT", "D:\\VIVDATA\\PAGES.DAT"},
        {"D:\\VIVDATA\\", "PAGES.DAT", "D:\\VIVDATA\\PAGES.DAT"},
        {"", "PAGES.DAT", "PAGES.DAT"},
        {"C:\\", "CURSORS\\LONG.BMP", "C:\\CURSORS\\LONG.BMP"},
    };
    for (const auto& c : kCases) {
        char out[kMaxPath];
        ASSERT_TRUE(JoinPath(c.dir, c.name, out));
        EXPECT_STREQ(out, c.joined);
    }
    char small[12];
    EXPECT_TRUE(JoinPath("D:\\AB", "C.DAT", small));  // 11 characters fit
    // This join has 12 characters and needs 13 bytes with its terminator, one more than the buffer
    // holds. A refused join also empties the buffer, so the path left by the successful call above
    // is gone.
    EXPECT_FALSE(JoinPath("D:\\AB", "CD.DAT", small));
    EXPECT_STREQ(small, "");
}

TEST_F(DataLocationTest, DataFilesAreSearchedUnderTheStartDirectoryFirst)
{
    WriteHostFile("D", "VIVDATA/PAGES.DAT", "disc");
    struct Case {
        const char* start;
        const char* dataDir;
        bool copyUnderStart;
        const char* path;
        const char* content;
    };
    const Case kCases[] = {
        {"C:\\", "D:\\VIVDATA", true, "C:\\VIVDATA\\PAGES.DAT", "copy"},
        {"C:\\GAMES\\X", "D:\\VIVDATA\\", true, "C:\\GAMES\\X\\VIVDATA\\PAGES.DAT", "copy"},
        {"C:\\GAMES\\X", "D:\\VIVDATA", false, "D:\\VIVDATA\\PAGES.DAT", "disc"},
        {"", "D:\\VIVDATA", true, "D:\\VIVDATA\\PAGES.DAT", "disc"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        std::snprintf(g_szStartDirectory, sizeof g_szStartDirectory, "%s", c.start);
        std::snprintf(g_szDataDirectory, sizeof g_szDataDirectory, "%s", c.dataDir);
        // "C:\" has three characters, so a longer start directory means the GAMES\X one. The empty
        // start directory also gets an empty prefix, but its case writes no copy.
        std::string below = std::string(c.start).size() > 3 ? "GAMES/X/" : "";
        // The cases share one temporary tree. Without this removal, the copy written for the
        // second case would still lie under C:\GAMES\X and be found by the third, which expects
        // the disc's file.
        std::filesystem::remove_all(temp.file("C"));
        temp.mkdir("C");
        if (c.copyUnderStart) WriteHostFile("C", below + "VIVDATA/PAGES.DAT", "copy");
        FILE* f = OpenDataFile("PAGES.DAT", "rb");
        ASSERT_NE(f, nullptr);
        // Four bytes are read into eight zeroed ones, so the text is terminated.
        char text[8] = {};
        std::fread(text, 1, 4, f);
        std::fclose(f);
        EXPECT_STREQ(text, c.content);
        EXPECT_STREQ(g_szPathBuffer, c.path);
    }
}

TEST_F(DataLocationTest, AMissingDataFileLeavesTheDataDirectoryPathInTheBuffer)
{
    std::snprintf(g_szStartDirectory, sizeof g_szStartDirectory, "C:\\");
    // Both places are tried and the data directory comes last, so its path is the one left in the
    // buffer for a caller's error message.
    EXPECT_EQ(OpenDataFile("KESTAINF.DAT", "rb"), nullptr);
    EXPECT_STREQ(g_szPathBuffer, "D:\\VIVDATA\\KESTAINF.DAT");
}

TEST_F(DataLocationTest, TimeFilesPreferTheStartDirectoryCopy)
{
    std::snprintf(g_szStartDirectory, sizeof g_szStartDirectory, "C:\\");
    WriteHostFile("C", "VIVTIME/sounds/a.wav", "x");
    char out[kMaxPath];
    ASSERT_TRUE(ResolveTimeFilePath("sounds\\a.wav", out, sizeof out));
    EXPECT_STREQ(out, "C:\\VIVTIME\\sounds\\a.wav");
    // No such file was written on either drive, yet the call succeeds and gives the path under the
    // time directory. A true result therefore does not show that the file exists.
    ASSERT_TRUE(ResolveTimeFilePath("sounds\\missing.wav", out, sizeof out));
    EXPECT_STREQ(out, "D:\\VIVTIME\\sounds\\missing.wav");
}

TEST_F(DataLocationTest, ThePromptRepeatsUntilTheChosenDriveHoldsThePages)
{
    temp.mkdir("E");
    plat::MapDrive('E', temp.file("E"));
    WriteHostFile("E", "VIVDATA/PAGES.DAT", "pages");
    UseLog("C:\\ENGINE.LOG");
    // Drive C has no pages and the empty answer names no drive, so each leads to another prompt;
    // the third answer ends the loop. The lower-case "e" comes back as "E" in both directories and
    // in the stored setting.
    prompt.answers = {std::string("c"), std::string(""), std::string("e")};
    ASSERT_TRUE(LocateDataDirectory());
    EXPECT_STREQ(g_szDataDirectory, "E:\\VIVDATA");
    EXPECT_STREQ(g_szTimeDirectory, "E:\\VIVTIME");
    ASSERT_EQ(prompt.shown.size(), 3u);
    EXPECT_EQ(prompt.shown[0], (std::vector<std::string>{"C", "D", "E"}));
    plat::SettingValue cd;
    ASSERT_TRUE(plat::ProcessSettings().QueryValue("Software\\Quorvane\\Vivarn\\1.0", "CD", cd));
    EXPECT_EQ(cd.Text(), "E");
    EXPECT_EQ(ReadLog(), "Data directory = E:\\VIVDATA\nTime directory = E:\\VIVTIME\n");
}

TEST_F(DataLocationTest, ExitInThePromptEndsWithoutAMessage)
{
    UseLog("C:\\ENGINE.LOG");
    // No answers are prepared here, so the first prompt ends the search. The failure leaves no
    // trace: no box, no log line and no settings key.
    EXPECT_FALSE(LocateDataDirectory());
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ReadLog(), "");
    EXPECT_FALSE(plat::ProcessSettings().OpenKey("Software\\Quorvane\\Vivarn\\1.0"));
}

}  // namespace
