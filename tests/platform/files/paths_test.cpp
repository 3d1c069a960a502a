/*
 * These tests check how Windows-style paths are turned into host paths and used to open, rename
 * and delete files. A drive letter maps to a host directory, names below it match in any case, and
 * a path that climbs above its root is refused. Drive mappings, the current directory and the
 * settings file are shared by the whole process, so the fixture sets them up and puts them back
 * around each test. Expected results are spelled as the names stand on disk, which is how a wrong
 * match would show.
 */
#include "platform/files/paths.h"

#include "platform/settings/settings.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A drive D: and a time directory with mixed-case names, as a disc copied to a Linux disk.
struct Paths : ::testing::Test {
    // Must be declared before `drive`, whose initializer calls dir.file().
    vivtest::TempDir dir;
    std::string drive = dir.file("cd");

    void SetUp() override
    {
        plat::UseSettingsFile("");
        dir.write("cd/VIVDATA/PAGES.DAT", "pages");
        dir.write("cd/VIVTIME/Sounds/x/Y.wav", "wave");
        dir.write("cd/VIVTIME/Sounds/x/other.wav", "other");
        ASSERT_TRUE(plat::MapDrive('d', drive));
    }
    void TearDown() override
    {
        plat::UnmapAllDrives();
        plat::SetCurrentDir("C:\\");
        plat::UseSettingsFile("");
    }
    // Folds success and failure into one string, so a table can compare either outcome directly.
    std::string Resolve(std::string_view path)
    {
        std::string host;
        return plat::ResolvePath(path, host) ? host : "<refused>";
    }
};

TEST_F(Paths, MixedCaseBackslashedPathsFindTheFixture)
{
    struct Case {
        const char* path;
        const char* host;
    };
    // With ".." the walk goes back up inside the drive: from Sounds, two steps reach the root, and
    // VIVDATA is then looked up there.
    const Case cases[] = {
        {"D:\\VIVDATA\\Pages.dat", "cd/VIVDATA/PAGES.DAT"},
        {"d:/vivdata//pages.DAT", "cd/VIVDATA/PAGES.DAT"},
        {"D:\\\\VIVTIME\\.\\sounds\\X\\y.WAV", "cd/VIVTIME/Sounds/x/Y.wav"},
        {"D:VIVDATA\\PAGES.DAT", "cd/VIVDATA/PAGES.DAT"},
        {"D:\\VIVTIME\\sounds\\..\\..\\VIVDATA\\pages.dat", "cd/VIVDATA/PAGES.DAT"},
        // Missing components are kept as written, so a new file keeps its own name.
        {"D:\\vivdata\\Saved Game 1.sav", "cd/VIVDATA/Saved Game 1.sav"},
        {"D:\\nothere\\AbC\\x.y", "cd/nothere/AbC/x.y"},
        {"D:\\", "cd"},
    };
    for (const Case& c : cases) EXPECT_EQ(Resolve(c.path), dir.file(c.host)) << c.path;
    EXPECT_TRUE(plat::FileExists("D:\\VIVDATA\\Pages.dat"));
    EXPECT_FALSE(plat::FileExists("D:\\VIVDATA\\OBJECTS.DAT"));
}

TEST_F(Paths, ClimbingOutOfTheRootOrAnUnmappedDriveIsRefused)
{
    // Depth decides: the second path goes down one level and up two, so it ends above the root.
    const char* refused[] = {
        "D:\\..\\secret",
        "D:\\VIVDATA\\..\\..\\x",
        "D:..",
        "Q:\\VIVDATA\\PAGES.DAT",
    };
    for (const char* p : refused) EXPECT_EQ(Resolve(p), "<refused>") << p;
    // The explicit length keeps the zero byte and the 'b' in the view. Without it the path would
    // end at "D:\\a" and the embedded zero would go untested.
    EXPECT_EQ(Resolve(std::string_view("D:\\a\0b", 6)), "<refused>");
    // This climbs out and comes back to a file that exists, so the refusal is for leaving the root
    // at all, not for where the path ends.
    EXPECT_EQ(plat::OpenFile("D:\\..\\cd\\VIVDATA\\PAGES.DAT", "rb"), nullptr);

    std::string host;
    EXPECT_FALSE(plat::ResolvePathUnder(drive, "VIVTIME\\..\\..\\cd", host));
}

TEST_F(Paths, PathJoinedToADirectoryTakesItAsRoot)
{
    std::string host;
    // The leading backslash means the given directory, not the host's root or a drive's.
    ASSERT_TRUE(plat::ResolvePathUnder(dir.file("cd/VIVTIME"), "\\sounds\\X\\y.WAV", host));
    EXPECT_EQ(host, dir.file("cd/VIVTIME/Sounds/x/Y.wav"));
    ASSERT_TRUE(plat::ResolvePathUnder(dir.file("cd/VIVTIME"), "sounds/x/OTHER.wav", host));
    EXPECT_EQ(host, dir.file("cd/VIVTIME/Sounds/x/other.wav"));
}

TEST_F(Paths, RelativePathsFollowTheCurrentDirectory)
{
    EXPECT_EQ(plat::GetCurrentDir(), "C:\\");
    // The stored form has an upper-case drive letter, single backslashes and none at the end, but
    // directory names keep the caller's spelling instead of the disk's.
    ASSERT_TRUE(plat::SetCurrentDir("d:/vivtime//sounds/"));
    EXPECT_EQ(plat::GetCurrentDir(), "D:\\vivtime\\sounds");
    EXPECT_EQ(Resolve("x\\y.wav"), dir.file("cd/VIVTIME/Sounds/x/Y.wav"));
    // The current directory is two levels deep, so two steps up reach the drive's root and a
    // third, below, is refused.
    EXPECT_EQ(Resolve("..\\..\\VIVDATA\\PAGES.DAT"), dir.file("cd/VIVDATA/PAGES.DAT"));
    // A leading backslash without a drive letter starts at the root of the current drive.
    EXPECT_EQ(Resolve("\\VIVDATA\\PAGES.DAT"), dir.file("cd/VIVDATA/PAGES.DAT"));
    EXPECT_EQ(Resolve("..\\..\\..\\x"), "<refused>");
    EXPECT_FALSE(plat::SetCurrentDir("sounds"));  // needs a drive
    EXPECT_FALSE(plat::SetCurrentDir("Q:\\"));    // an unmapped one is refused
    EXPECT_FALSE(plat::SetCurrentDir("D:\\..\\x"));
    // The three refused calls must leave the earlier directory in force.
    EXPECT_EQ(plat::GetCurrentDir(), "D:\\vivtime\\sounds");
}

TEST_F(Paths, DrivesComeFromTheSettingsStoreUnlessMappedHere)
{
    plat::UseSettingsFile(dir.file("settings"));
    ASSERT_TRUE(plat::ProcessSettings().CreateKey(plat::kDrivesSettingsKey));
    // The value's name is the drive letter and its string is the host directory.
    ASSERT_TRUE(plat::ProcessSettings().SetValue(plat::kDrivesSettingsKey, "E",
                                                 plat::SettingValue::FromString(drive)));
    EXPECT_EQ(Resolve("e:\\vivdata\\pages.dat"), dir.file("cd/VIVDATA/PAGES.DAT"));
    EXPECT_EQ(plat::ListDrives(), (std::vector<char>{'C', 'D', 'E'}));

    // A mapping made here wins over the stored one for the same letter. The next MapDrive call
    // lifts it, and E leads to the stored directory again.
    ASSERT_TRUE(plat::MapDrive('E', dir.file("cd/VIVTIME")));
    EXPECT_EQ(Resolve("E:\\SOUNDS"), dir.file("cd/VIVTIME/Sounds"));
    plat::MapDrive('E', "");
    EXPECT_EQ(Resolve("E:\\VIVDATA"), dir.file("cd/VIVDATA"));
    EXPECT_FALSE(plat::MapDrive('1', drive));
}

TEST_F(Paths, OpenDeleteAndRenameWorkThroughWindowsPaths)
{
    FILE* f = plat::OpenFile("D:\\vivdata\\New.Sav", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("saved", f);
    std::fclose(f);
    EXPECT_EQ(dir.read("cd/VIVDATA/New.Sav"), "saved");

    // On a case-sensitive disk, opening the name as written would create a second file; the check
    // below expects the "+" in the first one.
    f = plat::OpenFile("d:\\VIVDATA\\NEW.SAV", "ab");  // an existing file is found in any case
    ASSERT_NE(f, nullptr);
    std::fputs("+", f);
    std::fclose(f);
    EXPECT_EQ(dir.read("cd/VIVDATA/New.Sav"), "saved+");

    // Renaming onto an existing file replaces its contents, and the target keeps its spelling on
    // disk, PAGES.DAT.
    EXPECT_TRUE(plat::RenameFile("D:\\VIVDATA\\new.sav", "D:\\VIVDATA\\pages.dat"));
    EXPECT_EQ(dir.read("cd/VIVDATA/PAGES.DAT"), "saved+");
    EXPECT_FALSE(plat::FileExists("D:\\VIVDATA\\New.Sav"));
    EXPECT_TRUE(plat::DeleteFile("D:\\VIVDATA\\Pages.Dat"));
    EXPECT_FALSE(plat::DeleteFile("D:\\VIVDATA\\Pages.Dat"));
    EXPECT_EQ(plat::OpenFile("D:\\VIVDATA\\missing.dat", "rb"), nullptr);
}

// "x" writes only a file that is not there yet: an existing one is refused and kept whole.
TEST_F(Paths, ExclusiveModeCreatesButNeverTruncates)
{
    for (const char* mode : {"wx", "wbx", "w+x"}) {
        SCOPED_TRACE(mode);
        FILE* f = plat::OpenFile("D:\\VIVDATA\\Fresh.sav", mode);
        ASSERT_NE(f, nullptr);
        std::fputs("new", f);
        std::fclose(f);
        EXPECT_EQ(dir.read("cd/VIVDATA/Fresh.sav"), "new");
        // The spelling differs from the file just made, so the exclusive check has to act on the
        // name found on disk; the host alone would see a new name.
        EXPECT_EQ(plat::OpenFile("d:\\vivdata\\FRESH.SAV", mode), nullptr);
        EXPECT_EQ(plat::OpenFile("D:\\VIVDATA\\PAGES.DAT", mode), nullptr);
        EXPECT_EQ(dir.read("cd/VIVDATA/PAGES.DAT"), "pages");
        // Removed so that the next mode again starts without the file.
        EXPECT_TRUE(plat::DeleteFile("D:\\VIVDATA\\Fresh.sav"));
    }
    // Reading or appending exclusively means nothing: refused, the file untouched.
    for (const char* mode : {"rx", "ax", "a+x"}) {
        // Both an existing and an absent file are tried: the first must stay as it was and the
        // second must not be created.
        EXPECT_EQ(plat::OpenFile("D:\\VIVDATA\\PAGES.DAT", mode), nullptr) << mode;
        EXPECT_EQ(plat::OpenFile("D:\\VIVDATA\\Other.sav", mode), nullptr) << mode;
    }
    EXPECT_EQ(dir.read("cd/VIVDATA/PAGES.DAT"), "pages");
    EXPECT_FALSE(plat::FileExists("D:\\VIVDATA\\Other.sav"));
}

}  // namespace
