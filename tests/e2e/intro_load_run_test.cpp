// A saved game whose library block is whole but holds a record the library refuses, chosen on
// the menu's load page while the intro shows: the load is refused, and the intro goes on to the
// game with Space, with Enter and with its Start game button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/link/control_program.h"
#include "engine/session/menu_mode.h"
#include "game/story/special_page_hotspots.h"
#include "platform/base/ascii.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_menu_screen.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/game_start.h"

namespace {

constexpr uint32_t kKeySpace = 0x20;
constexpr uint32_t kKeyEnter = 0x0D;
constexpr int kMostKeys = 10;
constexpr int kMostEscapes = 10;
// The library's block closes the file; the body's record in it begins with its marker, behind
// the block's head (121 bytes), the world section and the clock's record.
constexpr size_t kLibraryBlockSize = 179017;
constexpr size_t kBodyRecordAt = 121 + 178241 + 16;

bool AtTheFirstSite()
{
    return plat::EqualsNoCase(GameSession::PageName().c_str(), game_start::kFirstSite);
}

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

    // The damaged slot chosen from the menu that Escape opens over the intro, refused, its
    // label then saying so, and the menu left again.
    void LoadTheDamagedSlot()
    {
        GameSession::Key(plat::VK_ESCAPE);
        ASSERT_NE(GetMenuMode(), nullptr) << "Escape opened no menu over the intro";
        ASSERT_TRUE(ClickMenu("jumpload"));
        const std::string offered = SavedDescription(game.StartFile("saved game 1.sav"));
        ASSERT_FALSE(offered.empty());
        // The library refuses the body's record: the player reads the file is damaged.
        const std::string refused = "Not loaded (the file is damaged) - " + offered;
        EXPECT_EQ(SlotLabelAsShown(1, {offered, refused}), offered);
        ASSERT_TRUE(ClickMenu("loadgame1"));
        EXPECT_TRUE(IsMenuModeOn()) << "the refused load closed the menu";
        EXPECT_EQ(SlotLabelAsShown(1, {offered, refused}), refused)
            << "the refused load is not said where the player picked it";
        for (int i = 0; i < kMostEscapes && IsMenuModeOn(); ++i) GameSession::Key(plat::VK_ESCAPE);
        ASSERT_FALSE(IsMenuModeOn());
        ASSERT_TRUE(plat::EqualsNoCase(GameSession::PageName().c_str(), gamepub::kFirstPage))
            << GameSession::PageName();
    }

    vivtest::TempDir temp;
    GameSession game{temp};
};

// The ways on from the information screen that shows when the menu is left: a key pressed until
// the game runs, or its Start game button.
struct WayOn {
    const char* name;
    uint32_t key;  // 0: the Start game button
};

class IntroWayOnTest : public IntroLoadRunTest, public testing::WithParamInterface<WayOn> {};

TEST_P(IntroWayOnTest, LeadsOnToTheGameAfterARefusedLoad)
{
    // Past the opening movies to the title screen.
    for (int movie = 0; movie < 2; ++movie) GameSession::Key(kKeySpace);
    GameSession::Wait(1500);
    ASSERT_NO_FATAL_FAILURE(LoadTheDamagedSlot());
    EXPECT_NE(game.Log().find("CSelf::Load() didn't find object start marker"), std::string::npos);
    // The menu left, the information screen shows with its buttons.
    if (GetParam().key == 0) {
        ASSERT_TRUE(GameSession::Click(kIntroStartHotspot)) << "no Start game button";
    }
    for (int i = 0; i < kMostKeys && !AtTheFirstSite(); ++i) {
        if (GetParam().key != 0) GameSession::Key(GetParam().key);
        GameSession::Wait(500);
    }
    EXPECT_TRUE(AtTheFirstSite()) << GameSession::PageName();
}

INSTANTIATE_TEST_SUITE_P(Ways, IntroWayOnTest,
                         testing::Values(WayOn{"Space", kKeySpace}, WayOn{"Enter", kKeyEnter},
                                         WayOn{"StartGame", 0}),
                         [](const testing::TestParamInfo<WayOn>& info) { return info.param.name; });

}  // namespace
