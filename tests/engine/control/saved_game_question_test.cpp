// Control function 111 on a name the engine cannot turn into a saved game's path, or that names
// no saved game's file: no answer, so that the library never calls a slot current that no one
// looked at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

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

// A name whose end lies just before a page that cannot be read: a read past its block stops
// the test in any build.
class UnendedName {
public:
    UnendedName()
    {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        size_ = 2 * page;
        void* pages =
            mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) return;
        pages_ = static_cast<char*>(pages);
        mprotect(pages_ + page, page, PROT_NONE);
        name_ = pages_ + page - kMaxPath;
        std::memset(name_, 'a', kMaxPath);
    }
    ~UnendedName()
    {
        if (pages_) munmap(pages_, size_);
    }
    UnendedName(const UnendedName&) = delete;
    UnendedName& operator=(const UnendedName&) = delete;
    const char* get() const { return name_; }

private:
    char* pages_ = nullptr;
    char* name_ = nullptr;
    size_t size_ = 0;
};

TEST_F(SavedGameQuestionTest, ANameThatMakesNoPathIsNotAnsweredAsCurrent)
{
    Start();
    WriteSave("saved game 1.sav", pubwriter::BuildSavedGame(Game()));
    ASSERT_EQ(Ask("saved game 1.sav"), std::make_pair(uint32_t{kCfResultSuccess}, 0u));
    // "." is the start directory itself: no name of a file in it, refused as such rather than
    // looked for as a folder.
    for (const char* name : {"..\\saved game 1.sav", "sub\\saved game 1.sav",
                             "sub/saved game 1.sav", "C:saved game 1.sav", "", "."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Ask(name), std::make_pair(uint32_t{kCfResultInvalidArgument}, 7u));
    }
    // A name with no end is read no further than a path could hold it.
    const UnendedName unended;
    ASSERT_NE(unended.get(), nullptr);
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

// A name that makes a path with no saved game's file behind it: the answer says that nothing
// could be opened there, as a load's would, and leaves the flag alone, so that no slot is called
// current for a file no one looked at.
TEST_F(SavedGameQuestionTest, ANameWithNoFileBehindItIsAnsweredAsNothingFound)
{
    Start();
    std::filesystem::create_directory(HostPath("C", "folder.sav"));
    std::fclose(std::fopen(HostPath("C", "empty.sav").c_str(), "wb"));
    for (const char* name : {"missing.sav", " ", "*", "folder.sav", "empty.sav"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Ask(name), std::make_pair(uint32_t{kCfResultLoadOpenFailed}, 7u));
    }
}

}  // namespace
