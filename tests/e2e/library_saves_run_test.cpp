// The game library's saved games end to end, in this process: TCEngineApp on the sample
// publication with the real game library. The fresh game is saved as "newgame.sav" the way the
// sample's is made; the menu's commands then start a new game from it, save slot 3, label it
// and load it back.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/engine_app.h"
#include "engine/link/control_program.h"
#include "engine/session/saved_game_file.h"
#include "interface/event_table.h"
#include "platform/ui/queue.h"
#include "tests/e2e/e2e_fixture.h"

namespace {

constexpr uint64_t kLibraryBlockSize = 179017;

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LibrarySavesRunTest : public SampleRunTest {
protected:
    void SetUp() override
    {
        SampleRunTest::SetUp();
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
    uint32_t result = 0;
    ASSERT_TRUE(SaveGameFile("newgame.sav", &result)) << result;
    const std::vector<uint8_t> newGame = ReadBytes(StartFile("newgame.sav"));
    ASSERT_GT(newGame.size(), kLibraryBlockSize);
    EXPECT_EQ(std::string(newGame.end() - 7, newGame.end()), "THE END");

    g_ControlProgram.OnMenuCommand(kMenuNewGame, 0);
    plat::RunUntilIdle();
    uint32_t used = 9;
    const char* text = nullptr;
    g_ControlProgram.OnGetSavedGameInfo(3, &used, &text, 0);
    EXPECT_EQ(used, 0u);
    EXPECT_STREQ(text, "-- empty --");

    g_ControlProgram.OnMenuCommand(kMenuSave, 3);
    plat::RunUntilIdle();
    const std::vector<uint8_t> slot = ReadBytes(StartFile("saved game 3.sav"));
    ASSERT_GT(slot.size(), kLibraryBlockSize);
    EXPECT_FALSE(std::filesystem::exists(StartFile("saved game 3.sav.tmp")));
    g_ControlProgram.OnGetSavedGameInfo(3, &used, &text, 0);
    EXPECT_EQ(used, 1u);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text).rfind("Saved Game: Day 1, ", 0), 0u) << text;

    g_ControlProgram.OnMenuCommand(kMenuLoad, 3);
    plat::RunUntilIdle();
    const std::string log = ReadLog();
    EXPECT_EQ(log.find("Failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("out of date"), std::string::npos) << log;
    // Loading leaves the slot as it was.
    EXPECT_EQ(ReadBytes(StartFile("saved game 3.sav")), slot);
}

}  // namespace
