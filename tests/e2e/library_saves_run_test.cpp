// The game library's saved games end to end, in this process: TCEngineApp on the sample
// publication with the real game library. The fresh game is saved as "newgame.sav" by the
// helper that writes the sample's; the menu's commands then start a new game from it, save
// slot 3, label it and load it back.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/actions/page_jump.h"
#include "engine/app/engine_app.h"
#include "engine/link/control_program.h"
#include "interface/event_table.h"
#include "platform/base/tick.h"
#include "platform/ui/queue.h"
#include "tests/e2e/e2e_fixture.h"
#include "tools/make_sample/sample_publication.h"

namespace {

constexpr uint64_t kLibraryBlockSize = 179017;
constexpr uint64_t kWorldSectionSize = 178241;

// Parts of the library's block at the end of a saved-game file.
std::string BlockPart(const std::string& file, size_t offset, size_t size)
{
    return file.substr(file.size() - kLibraryBlockSize + offset, size);
}
std::string Milestones(const std::string& file)
{
    return BlockPart(file, 117, 4);
}
std::string ClockRecord(const std::string& file)
{
    return BlockPart(file, 121 + kWorldSectionSize, 16);
}

class LibrarySavesRunTest : public SampleRunTest {
protected:
    void SetUp() override
    {
        SampleRunTest::SetUp();
        WriteNewGame();
        if (HasFatalFailure()) return;
        app.SetLockDirectory(LockDirectory());
        ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
        plat::RunUntilIdle();
    }
    void TearDown() override
    {
        app.ExitInstance();
        SampleRunTest::TearDown();
    }
    std::string StartFile(const std::string& name) const { return temp.file("C/" + name); }

    TCEngineApp app;
};

TEST_F(LibrarySavesRunTest, NewGameSaveLabelAndLoadThroughTheMenuCommands)
{
    const std::string newGame = temp.read("C/newgame.sav");
    ASSERT_GT(newGame.size(), kLibraryBlockSize);
    EXPECT_EQ(std::string(newGame.end() - 7, newGame.end()), "THE END");

    // The new game starts where the sample does, wherever the player went.
    ASSERT_TRUE(DoPageJump(sample::kGardenPage, true, nullptr, false, false));
    plat::RunUntilIdle();
    g_ControlProgram.OnMenuCommand(kMenuNewGame, 0);
    plat::RunUntilIdle();
    EXPECT_EQ(g_dwCurrentPage, sample::kHomePage);
    uint32_t used = 9;
    const char* text = nullptr;
    g_ControlProgram.OnGetSavedGameInfo(3, &used, &text, 0);
    EXPECT_EQ(used, 0u);
    EXPECT_STREQ(text, "-- empty --");

    g_ControlProgram.OnMenuCommand(kMenuSave, 3);
    plat::RunUntilIdle();
    const std::string slot = temp.read("C/saved game 3.sav");
    ASSERT_GT(slot.size(), kLibraryBlockSize);
    EXPECT_FALSE(std::filesystem::exists(StartFile("saved game 3.sav.tmp")));
    g_ControlProgram.OnGetSavedGameInfo(3, &used, &text, 0);
    EXPECT_EQ(used, 1u);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text).rfind("Saved Game: Day 1, ", 0), 0u) << text;

    // The player walks on and the clock runs before the slot is loaded back.
    ASSERT_TRUE(DoPageJump(sample::kGardenPage, true, nullptr, false, false));
    for (int i = 0; i < 40; ++i) {
        plat::AdvanceManualTick(500);
        plat::RunUntilIdle();
    }
    g_ControlProgram.OnMenuCommand(kMenuSave, 4);
    plat::RunUntilIdle();
    const std::string walked = temp.read("C/saved game 4.sav");
    ASSERT_GT(walked.size(), kLibraryBlockSize);
    ASSERT_NE(ClockRecord(walked), ClockRecord(slot)) << "the clock ran";

    g_ControlProgram.OnMenuCommand(kMenuLoad, 3);
    plat::RunUntilIdle();
    const std::string log = ReadLog();
    EXPECT_EQ(log.find("Failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("out of date"), std::string::npos) << log;
    // Loading leaves the slot as it was.
    EXPECT_EQ(temp.read("C/saved game 3.sav"), slot);
    // The page, the clock and the milestones are the slot's again.
    EXPECT_EQ(g_dwCurrentPage, sample::kHomePage);
    g_ControlProgram.OnMenuCommand(kMenuSave, 5);
    plat::RunUntilIdle();
    const std::string loaded = temp.read("C/saved game 5.sav");
    ASSERT_GT(loaded.size(), kLibraryBlockSize);
    EXPECT_EQ(ClockRecord(loaded), ClockRecord(slot));
    EXPECT_EQ(Milestones(loaded), Milestones(slot));
}

}  // namespace
