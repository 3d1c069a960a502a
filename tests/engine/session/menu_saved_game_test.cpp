// Saving and loading from the menu, as the game library does it: its menu-command event sends
// control function 52 or 53 while the menu is open.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/control/game_object_functions.h"
#include "engine/display/palettes.h"
#include "engine/objects/game_objects.h"
#include "engine/session/menu_mode.h"
#include "engine/session/saved_game_header.h"
#include "interface/control_codes.h"
#include "platform/base/reader.h"
#include "tests/engine/session/menu_fixture.h"

namespace {

using namespace menutest;

// Sets up an engine without objects and a probe that takes part in saving, so that a test needs
// only to open a page, arm the callback and click a slot.
class MenuSavedGameTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        InstallGameObjectControlFunctions();
        g_GameObjects.Unload();
        ASSERT_TRUE(g_GameObjects.Load());  // no OBJECTS.DAT: no objects
        Start();
        probe->answers[23] = 1;
        probe->saveBytes = "LIB!";
        probe->answers[24] = 1;
    }
    void TearDown() override
    {
        g_GameObjects.Unload();
        MenuFixture::TearDown();
    }
    // Sends code `code` with the file name from inside the library's next menu command.
    void SendInsideMenuCommand(uint32_t code, ControlFunctionResult* result)
    {
        probe->inside = [this, code, result, sent = false](uint32_t slot,
                                                           EventFunctionTable*) mutable {
            if (slot != 31 || sent) return;
            // Set before sending, because the call may raise further events that come back into
            // this same callback. The flag lives inside the lambda, which is why the lambda is
            // mutable.
            sent = true;
            ControlFunctionBlock b = Block();
            b.text = "menu.sav";
            *result = Send(code, &b);
        };
    }
    plat::Palette Current()
    {
        plat::Palette p{};
        EXPECT_TRUE(ReadDisplayPalette(p));
        return p;
    }
};

TEST_F(MenuSavedGameTest, SaveKeepsTheGamesPaletteAndLeavesTheMenuRestoringTheGame)
{
    ASSERT_EQ(OpenMenu("savegame"), kCfResultSuccess);
    // Starts as a failure, so that a success below also proves that the callback ran.
    ControlFunctionResult result = kCfResultFailed;
    SendInsideMenuCommand(kCfSaveGame, &result);
    const plat::Rect four = SlotRect(4);
    Click((four.left + four.right) / 2, (four.top + four.bottom) / 2);
    EXPECT_EQ(result, kCfResultSuccess);
    EXPECT_EQ(GetMenuMode(), nullptr);
    EXPECT_EQ(Current(), gamePalette);
    EXPECT_EQ(ScreenAt(320, kTop + 10), kGameColour);

    std::ifstream in(HostPath("C", "menu.sav"), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    plat::ByteReader reader(bytes.data(), bytes.size());
    SavedGameHeader header;
    // The header is read from the bytes on disk, so the check covers what was written and not what
    // the engine still holds.
    ASSERT_TRUE(ReadSavedGameHeader(reader, header));
    EXPECT_EQ(header.paletteValid, 1u);
    // The menu's palette was on the display when the save was made. The file must hold the game's
    // palette instead, or a later load would bring the page back in the menu's colours.
    for (size_t i = 0; i < 256; ++i) ASSERT_EQ(header.palette[i], gamePalette[i]) << i;
}

TEST_F(MenuSavedGameTest, LoadLeavesTheMenuFirstAndShowsTheSavedPage)
{
    // Saved before the menu opens, so that there is a real file for the load below.
    ControlFunctionBlock save = Block();
    save.text = "menu.sav";
    ASSERT_EQ(Send(kCfSaveGame, &save), kCfResultSuccess);
    // The load page disables unused slots, and the click would then send nothing.
    probe->savedSlots[1].used = 1;
    ASSERT_EQ(OpenMenu("loadgame"), kCfResultSuccess);
    ControlFunctionResult result = kCfResultFailed;
    SendInsideMenuCommand(kCfLoadGame, &result);
    const plat::Rect one = SlotRect(1);
    Click((one.left + one.right) / 2, (one.top + one.bottom) / 2);
    EXPECT_EQ(result, kCfResultSuccess);
    EXPECT_EQ(GetMenuMode(), nullptr);
    EXPECT_EQ(g_dwCurrentPage, 1u);
    EXPECT_EQ(Current(), gamePalette);
    EXPECT_EQ(ScreenAt(320, kTop + 10), kGameColour);
}

}  // namespace
