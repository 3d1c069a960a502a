// Control function 111 on a name the engine cannot turn into a saved game's path, or that names
// no file: no answer, so that the library never calls a slot current that no one looked at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/engine_globals.h"
#include "engine/base/input_helpers.h"
#include "engine/control/game_object_functions.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/ui/window.h"
#include "tests/engine/session/saved_game_fixture.h"

namespace {

class SavedGameQuestionTest : public SavedGameFixture {
protected:
    void SetUp() override
    {
        SavedGameFixture::SetUp();
        InstallGameObjectControlFunctions();
        std::memcpy(startDirectory, g_szStartDirectory, sizeof startDirectory);
    }
    void TearDown() override
    {
        std::memcpy(g_szStartDirectory, startDirectory, sizeof startDirectory);
        SavedGameFixture::TearDown();
    }
    // The answer's code and its flag (7 when nothing was written there).
    std::pair<uint32_t, uint32_t> Ask(const char* name, uint32_t function = kCfIsSavedGameOutOfDate)
    {
        ControlFunctionBlock b;
        std::memset(&b, 0, sizeof b);
        b.window = kMainWindowId;
        b.text = name;
        b.flag1 = 7;
        const auto code = static_cast<uint32_t>(plat::SendMessage(
            wnd->Handle(), kControlFunctionMessage, function, reinterpret_cast<intptr_t>(&b)));
        return {code, b.flag1};
    }

    char startDirectory[kMaxPath] = {};
};

TEST_F(SavedGameQuestionTest, ANameThatMakesNoPathIsNotAnsweredAsCurrent)
{
    Start();
    WriteSave("saved game 1.sav", pubwriter::BuildSavedGame(Game()));
    ASSERT_EQ(Ask("saved game 1.sav"), std::make_pair(uint32_t{kCfResultSuccess}, 0u));
    for (const char* name : {"..\\saved game 1.sav", "sub\\saved game 1.sav",
                             "sub/saved game 1.sav", "C:saved game 1.sav", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Ask(name), std::make_pair(uint32_t{kCfResultInvalidArgument}, 7u));
    }
    // No saved game's file: the start directory itself, and a folder in it. Neither is current.
    std::filesystem::create_directory(HostPath("C", "folder.sav"));
    for (const char* name : {".", "folder.sav"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Ask(name), std::make_pair(uint32_t{kCfResultInvalidArgument}, 7u));
    }
    // A name with no end is read no further than a path could hold it (the sanitizer sees a read
    // past this block of its own).
    const auto unended = std::make_unique<char[]>(kMaxPath);
    std::memset(unended.get(), 'a', kMaxPath);
    EXPECT_EQ(Ask(unended.get()), std::make_pair(uint32_t{kCfResultInvalidArgument}, 7u));
    // Saving and loading under it read no further either, nor does the line that logs it.
    EXPECT_EQ(Ask(unended.get(), kCfSaveGame).first, uint32_t{kCfResultSaveCreateFailed});
    EXPECT_EQ(Ask(unended.get(), kCfLoadGame).first, uint32_t{kCfResultLoadOpenFailed});
    // A start directory so long that no saved game's path fits after it.
    std::string deep = "C:\\";
    while (deep.size() + 10 < kMaxPath) deep += "deep\\";
    std::snprintf(g_szStartDirectory, sizeof g_szStartDirectory, "%s", deep.c_str());
    EXPECT_EQ(Ask("saved game 1.sav"), std::make_pair(uint32_t{kCfResultInvalidArgument}, 7u));
}

}  // namespace
