// A saved game whose library block is whole but holds a record the library refuses, chosen on
// the menu's load page while the intro shows: the load is refused, and the intro goes on to the
// game with its keys and its Start game button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/link/control_program.h"
#include "engine/session/menu_mode.h"
#include "platform/base/ascii.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_game/game_publication.h"

namespace {

constexpr uint32_t kKeySpace = 0x20;
constexpr int kMostEscapes = 10;
// The library's block closes the file; the body's record in it begins with its marker, behind
// the block's head (121 bytes), the world section and the clock's record.
constexpr size_t kLibraryBlockSize = 179017;
constexpr size_t kBodyRecordAt = 121 + 178241 + 16;

class IntroLoadRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(game.Start(7, &error)) << error;
        // The new game's file with the body's marker spoilt: every check of the block's
        // reading passes, the body's record is refused.
        std::string damaged = game.StartFile("newgame.sav");
        ASSERT_GT(damaged.size(), kLibraryBlockSize);
        damaged[damaged.size() - kLibraryBlockSize + kBodyRecordAt] ^= 0x5A;
        game.WriteStartFile("saved game 1.sav", damaged);
    }
    void TearDown() override
    {
        EXPECT_TRUE(game.Running());
        const std::string log = game.Log();
        game.End();
        EXPECT_EQ(UnexpectedLogLines(log), std::vector<std::string>{});
    }

    // The damaged slot chosen from the menu that Escape opens over the intro, refused, and the
    // menu left again.
    static void LoadTheDamagedSlot()
    {
        GameSession::Key(plat::VK_ESCAPE);
        ASSERT_NE(GetMenuMode(), nullptr) << "Escape opened no menu over the intro";
        ASSERT_TRUE(ClickMenu("jumpload"));
        ASSERT_TRUE(ClickMenu("loadgame1")) << "no load page";
        EXPECT_TRUE(IsMenuModeOn()) << "the refused load closed the menu";
        for (int i = 0; i < kMostEscapes && IsMenuModeOn(); ++i) GameSession::Key(plat::VK_ESCAPE);
        ASSERT_FALSE(IsMenuModeOn());
        ASSERT_TRUE(plat::EqualsNoCase(GameSession::PageName().c_str(), gamepub::kFirstPage))
            << GameSession::PageName();
    }

    vivtest::TempDir temp;
    GameSession game{temp};
};

TEST_F(IntroLoadRunTest, KeysLeadOnToTheGameAfterARefusedLoad)
{
    // Past the opening movies to the title screen.
    for (int movie = 0; movie < 2; ++movie) GameSession::Key(kKeySpace);
    GameSession::Wait(1500);
    ASSERT_NO_FATAL_FAILURE(LoadTheDamagedSlot());
    std::string error;
    EXPECT_TRUE(GameSession::SkipIntro(&error)) << error;
    EXPECT_NE(game.Log().find("CSelf::Load() didn't find object start marker"), std::string::npos);
}

}  // namespace
