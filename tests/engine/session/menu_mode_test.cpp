// Menu mode on the main window: entering and leaving, the pages, slot labels, highlighting,
// commands, confirmations, keys and the cursor, driven by messages as the host sends them and
// by control function 84 from the probe library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display_manager.h"
#include "engine/display/palettes.h"
#include "engine/link/control_program.h"
#include "engine/session/menu_mode.h"
#include "interface/control_codes.h"
#include "platform/ui/messages.h"
#include "tests/engine/session/menu_fixture.h"
#include "tools/pubwriter/palette_writer.h"

namespace {

using namespace menutest;
using Commands = std::vector<std::pair<uint32_t, uint32_t>>;

// The helpers here check with EXPECT, which records a failure but lets the calling test run on, so
// a value they return after such a failure proves nothing.
class MenuModeTest : public MenuFixture {
protected:
    // The palette is zeroed before the read, so a failed read gives a known value instead of
    // leftover stack contents.
    plat::Palette Current()
    {
        plat::Palette p{};
        EXPECT_TRUE(ReadDisplayPalette(p));
        return p;
    }
    // Asks the page the menu is showing now, so the menu has to be open: GetMenuMode() is
    // dereferenced without a check. A failed lookup is reported under the hotspot's name, so it
    // can't pass quietly as a disabled one.
    bool HotspotEnabled(const char* name)
    {
        bool enabled = false;
        EXPECT_TRUE(GetMenuMode()->Page().GetHotspotState(name, &enabled)) << name;
        return enabled;
    }
    // Adds the result of each comparison as 0 or 1. The count runs from the last time the probe's
    // event list was cleared, which may be before the step under test.
    size_t CountEvents(uint32_t slot) const
    {
        size_t n = 0;
        for (const ProbeEvent& e : probe->events) n += e.slot == slot;
        return n;
    }
    static plat::Point Centre(plat::Rect r)
    {
        return plat::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST_F(MenuModeTest, SavePageWithSavingDisabledFailsAndGivesTheGameScreenBack)
{
    Start();
    // The 1 turns saving off. The save page is then refused outright, while the top page in the
    // next test still opens with the same flag.
    EXPECT_EQ(OpenMenu("savegame", nullptr, 1), kCfResultFailed);
    EXPECT_EQ(GetMenuMode(), nullptr);
    EXPECT_FALSE(IsMenuModeOn());
    EXPECT_EQ(Current(), gamePalette);
    // A pixel just inside the top of the game's area shows that the picture came back as well as
    // the palette.
    EXPECT_EQ(ScreenAt(320, kTop + 10), kGameColour);
    // Left unset on purpose: the call must return false, and the entries are not read afterwards.
    plat::PaletteEntry saved[256];
    EXPECT_FALSE(GetMenuSavedPalette(saved));
    EXPECT_TRUE(MenuCommands().empty());
}

TEST_F(MenuModeTest, TopPageWithSavingDisabledGreysAndDisablesSave)
{
    Start();
    ASSERT_EQ(OpenMenu("top", nullptr, 1), kCfResultSuccess);
    ASSERT_NE(GetMenuMode(), nullptr);
    EXPECT_EQ(Current(), MenuPalette());
    plat::PaletteEntry saved[256];
    // This one must stop the test on failure, because saved would otherwise be read without having
    // been filled.
    ASSERT_TRUE(GetMenuSavedPalette(saved));
    EXPECT_EQ(saved[17], gamePalette[17]);
    EXPECT_EQ(ScreenAt(PlaceOf("jumpsave").x, PlaceOf("jumpsave").y), kGreyed);
    // A second hotspot keeps the page's own colour, which shows that the grey belongs to the save
    // entry and not to the whole page.
    EXPECT_EQ(ScreenAt(PlaceOf("newgame").x, PlaceOf("newgame").y), kTopColour);
    EXPECT_FALSE(HotspotEnabled("jumpsave"));
    // The answer hotspot is off too, since no question is open.
    EXPECT_FALSE(HotspotEnabled("yes"));
    // A click on the disabled hotspot must leave the top page showing.
    Click("jumpsave");
    EXPECT_EQ(GetMenuMode()->CurrentPage(), GetMenuMode()->TopPage());
}

TEST_F(MenuModeTest, WindowSurfaceOfTheMenuIdIsTheMenusWhileItIsOn)
{
    Start();
    EXPECT_EQ(GetWindowSurface(kMenuWindowId), nullptr);
    ASSERT_EQ(OpenMenu("top", nullptr, 0), kCfResultSuccess);
    // Checked first, because the comparison below would also hold if both sides were null.
    ASSERT_NE(GetMenuMode()->GetSurface(), nullptr);
    EXPECT_EQ(GetWindowSurface(kMenuWindowId), GetMenuMode()->GetSurface());
    EXPECT_EQ(GetWindowSurface(kSimStatusWindowId), nullptr);
    EndMenuMode(0);
    EXPECT_EQ(GetWindowSurface(kMenuWindowId), nullptr);
}

TEST_F(MenuModeTest, CodeEightyFourNamesItsPagesWithoutRegardToCase)
{
    Start();
    struct Case {
        const char* name;
        ControlFunctionResult result;
        const char* page;  // null: menu mode stays off
    };
    // Null and the empty string both mean the top page. A name must match as a whole: "savegames"
    // begins with a valid name and is still an invalid argument.
    const Case kCases[] = {{"SaveGame", kCfResultSuccess, "menusave"},
                           {"LOADGAME", kCfResultSuccess, "menuload"},
                           {"", kCfResultSuccess, "menutop"},
                           {nullptr, kCfResultSuccess, "menutop"},
                           {"Top", kCfResultSuccess, "menutop"},
                           {"savegames", kCfResultInvalidArgument, nullptr},
                           {"credits", kCfResultInvalidArgument, nullptr}};
    for (const Case& c : kCases) {
        // A null name is replaced here, because the trace message needs a real string.
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        EXPECT_EQ(OpenMenu(c.name), c.result);
        if (c.page == nullptr) {
            EXPECT_EQ(GetMenuMode(), nullptr);
            // Nothing was opened, so the leave call at the end of the loop is skipped.
            continue;
        }
        ASSERT_NE(GetMenuMode(), nullptr);
        EXPECT_STREQ(GetMenuMode()->Page().PageName(), c.page);
        // Each case has to leave the menu again, because code 84 is refused with kCfResultMenuMode
        // while a menu is open, and the next case would fail for that reason.
        EndMenuMode(0);
    }
}

TEST_F(MenuModeTest, HighlightPicturesFollowTheNamingRule)
{
    Start();
    struct Case {
        const char* page;
        plat::Point hotspot;
        plat::Point picture;
        uint8_t normal, highlighted;
    };
    const plat::Point exitAt{PlaceOf("exitgame").x, PlaceOf("exitgame").y};
    // Slot 12 has a two-digit number and a picture of its own place, yet it is expected to show
    // the same pair of pictures as slot 1.
    const plat::Point slot12 = Centre(SlotRect(12));
    // The pictures are looked at away from the cursor drawn at the hotspot.
    const Case kCases[] = {{"top", exitAt, {112, 324}, kExit0, kExit1},
                           {"savegame", slot12, {275, slot12.y}, kSlot10, kSlot11}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.page);
        ASSERT_EQ(OpenMenu(c.page), kCfResultSuccess);
        // The same point is read with the cursor on the hotspot and then off it, so a change of
        // colour can come from the highlight alone.
        Move(c.hotspot.x, c.hotspot.y);
        EXPECT_EQ(ScreenAt(c.picture.x, c.picture.y), c.highlighted);
        Move(600, 470);  // off every hotspot
        EXPECT_EQ(ScreenAt(c.picture.x, c.picture.y), c.normal);
        EndMenuMode(0);
    }
    EXPECT_EQ(CountEvents(33u) > 0, true);  // still reach the library

    char name[kPageNameSize];
    // The slot number is dropped in favour of 1, then 1 is added for highlighted or 0 for normal.
    // So "savegame12" highlighted gives "savegame1" plus "1", which is "savegame11", and
    // "savegame1" at rest gives "savegame10". A name without a slot number just gains the last
    // digit, as "exitgame1" does.
    MenuPictureName("savegame12", true, name);
    EXPECT_STREQ(name, "savegame11");
    MenuPictureName("savegame1", false, name);
    EXPECT_STREQ(name, "savegame10");
    MenuPictureName("exitgame", true, name);
    EXPECT_STREQ(name, "exitgame1");
}

TEST_F(MenuModeTest, OnlyExactSlotNamesAreSlotCommands)
{
    struct Case {
        const char* name;
        uint32_t slot;
    };
    // Slots run from 1 to 20 and case is ignored. A zero, a leading zero, a number above 20, text
    // after the number, no number, or another prefix all give 0, which means that the name is not
    // a slot command.
    const Case kCases[] = {{"savegame1", 1},  {"SAVEGAME20", 20}, {"savegame0", 0},
                           {"savegame21", 0}, {"savegame01", 0},  {"savegame", 0},
                           {"savegame3x", 0}, {"savegame100", 0}, {"loadgame3", 0}};
    for (const Case& c : kCases) EXPECT_EQ(MenuSlotOfCommand(c.name, "savegame"), c.slot) << c.name;
}

TEST_F(MenuModeTest, LoadPageDisablesUnusedSlotsAndSendsLoadForUsedOnes)
{
    Start();
    // The three values are the used mark, whether there is a label, and the label. Slot 2 is used
    // with an overlong label, slot 5 is unused although it has one, and slot 7 is used with a null
    // label.
    probe->savedSlots[2] = {1, true, std::string(300, 'W')};  // longer than any label drawn
    probe->savedSlots[5] = {0, true, "empty"};
    probe->savedSlots[7] = {1, false, ""};
    ASSERT_EQ(OpenMenu("loadgame"), kCfResultSuccess);
    // Every slot was asked about, for the load page.
    size_t asked = 0;
    for (const ProbeEvent& e : probe->events) asked += e.slot == 32 && e.second == 0;
    EXPECT_EQ(asked, 20u);
    EXPECT_FALSE(HotspotEnabled("loadgame5"));
    EXPECT_TRUE(HotspotEnabled("loadgame2"));

    // The long label stays inside its hotspot; a null label draws nothing.
    const plat::Rect two = SlotRect(2);
    bool written = false;
    // Looks for one pixel that differs from the page's colour. The outer loop ends after the first
    // column where one is found.
    for (int32_t x = two.left; x <= two.right && !written; ++x)
        for (int32_t y = two.top; y <= two.bottom; ++y) written |= ScreenAt(x, y) != kLoadColour;
    EXPECT_TRUE(written);
    // Two columns to the right of the hotspot are read, one directly beside it and one 40 pixels
    // on, with three extra rows above and below. Text running over the edge would colour them.
    for (int32_t y = two.top - 3; y <= two.bottom + 3; ++y) {
        EXPECT_EQ(ScreenAt(two.right + 1, y), kLoadColour) << y;
        EXPECT_EQ(ScreenAt(two.right + 40, y), kLoadColour) << y;
    }
    const plat::Rect seven = SlotRect(7);
    // Samples every third pixel along the middle row, where a label would show.
    for (int32_t x = seven.left; x <= seven.right; x += 3)
        ASSERT_EQ(ScreenAt(x, Centre(seven).y), kLoadColour) << x;

    // Drops the slot questions recorded while the page opened, so the clicks start from an empty
    // list.
    probe->events.clear();
    const plat::Point five = Centre(SlotRect(5));
    Click(five.x, five.y);
    EXPECT_TRUE(MenuCommands().empty());
    const plat::Point seven2 = Centre(SlotRect(7));
    Click(seven2.x, seven2.y);
    // Slot 7 loads although it has no label: the used mark decides, not the text.
    EXPECT_EQ(MenuCommands(), (Commands{{kMenuLoad, 7}}));
}

TEST_F(MenuModeTest, OverwriteAsksFirstOnAUsedSlot)
{
    Start();
    // Set before the page opens, so that slot 3 counts as used from the start. Slot 4 keeps the
    // probe's default, which is unused.
    probe->savedSlots[3].used = 1;
    ASSERT_EQ(OpenMenu("savegame"), kCfResultSuccess);
    const plat::Point three = Centre(SlotRect(3));
    const plat::Point four = Centre(SlotRect(4));
    const plat::Point yes{PlaceOf("yes").x, PlaceOf("yes").y};

    // N (key): the picture goes, nothing is saved.
    Click(three.x, three.y);
    ASSERT_TRUE(GetMenuMode()->OverwritePending());
    EXPECT_EQ(ScreenAt(320, 220), kOverwrite);
    // While the question is open, the slots are off and the answers are on. The answer must turn
    // both round again, or the page would stay blocked.
    EXPECT_FALSE(HotspotEnabled("savegame4"));
    EXPECT_TRUE(HotspotEnabled("yes"));
    Key('N');
    EXPECT_FALSE(GetMenuMode()->OverwritePending());
    EXPECT_EQ(ScreenAt(320, 220), kSaveColour);
    EXPECT_TRUE(MenuCommands().empty());
    EXPECT_TRUE(HotspotEnabled("savegame4"));
    EXPECT_FALSE(HotspotEnabled("yes"));

    // Y (hotspot): the picture goes and slot 3 is saved.
    Click(three.x, three.y);
    ASSERT_TRUE(GetMenuMode()->OverwritePending());
    Click(yes.x, yes.y);
    EXPECT_EQ(ScreenAt(320, 220), kSaveColour);
    EXPECT_EQ(MenuCommands(), (Commands{{kMenuSave, 3}}));

    // An unused slot saves at once.
    Click(four.x, four.y);
    // The list was not cleared, so the earlier save of slot 3 comes first.
    EXPECT_EQ(MenuCommands(), (Commands{{kMenuSave, 3}, {kMenuSave, 4}}));
}

TEST_F(MenuModeTest, QuitAsksFirstAndNewGameGoesStraightToTheLibrary)
{
    Start();
    ASSERT_EQ(OpenMenu("top"), kCfResultSuccess);
    Click("exitgame");
    ASSERT_TRUE(GetMenuMode()->QuitPending());
    EXPECT_EQ(ScreenAt(320, 220), kQuit);
    Click("newgame");  // disabled while the question is open
    EXPECT_TRUE(MenuCommands().empty());
    Key('Y');
    EXPECT_EQ(ScreenAt(320, 220), kTopColour);
    Click("newgame");
    // The menu stays open after the quit command because the probe does nothing with it. That lets
    // the same menu send the second command, and the list shows both in order, without the click
    // made while the question was open.
    EXPECT_EQ(MenuCommands(), (Commands{{kMenuQuit, 0}, {kMenuNewGame, 0}}));
    // Menu hotspots fire without asking the library.
    EXPECT_EQ(CountEvents(5), 0u);
}

TEST_F(MenuModeTest, CreditsAndHelpPageWithSpaceNextAndBack)
{
    Start();
    ASSERT_EQ(OpenMenu("top"), kCfResultSuccess);
    // The pointer can be kept for the whole test because none of these steps ends the menu.
    TCMenuMode* menu = GetMenuMode();
    Click("jumpcredit");
    // The index counts from 1, and 0 means that the credits are not showing. There are two pages
    // here, so the steps give 1, 2 with space, 1 with back, 2 with next, and 0 with the last
    // space.
    EXPECT_EQ(menu->CreditsIndex(), 1u);
    EXPECT_EQ(ScreenAt(320, 240), kCreditsColour);
    Key(plat::VK_SPACE);
    EXPECT_EQ(menu->CreditsIndex(), 2u);
    EXPECT_EQ(ScreenAt(320, 240), kCreditsColour + 1);
    Click("back");
    EXPECT_EQ(menu->CreditsIndex(), 1u);
    Click("next");
    Key(plat::VK_SPACE);  // the last credits page: back to the top
    EXPECT_EQ(menu->CreditsIndex(), 0u);
    EXPECT_EQ(menu->CurrentPage(), menu->TopPage());

    Click("jumphelp");
    EXPECT_EQ(menu->HelpIndex(), 1u);
    EXPECT_EQ(ScreenAt(320, 240), kHelpColour);
    // Back on the first help page has no earlier page to show, so it returns to the top.
    Click("back");
    EXPECT_EQ(menu->HelpIndex(), 0u);
    EXPECT_EQ(menu->CurrentPage(), menu->TopPage());
    EXPECT_TRUE(MenuCommands().empty());
}

TEST_F(MenuModeTest, HeldEscapeLeavesOnceAndResumes)
{
    Start();
    ASSERT_EQ(OpenMenu("savegame"), kCfResultSuccess);
    Key(plat::VK_ESCAPE);  // save page: back to the top
    ASSERT_NE(GetMenuMode(), nullptr);
    EXPECT_EQ(GetMenuMode()->CurrentPage(), GetMenuMode()->TopPage());
    Key(plat::VK_ESCAPE);
    // The true marks a repeat of a held key. The first press has already closed the menu, so the
    // repeats must neither send a second resume nor fail on the menu that is gone.
    Key(plat::VK_ESCAPE, true);
    Key(plat::VK_ESCAPE, true);
    EXPECT_EQ(GetMenuMode(), nullptr);
    EXPECT_EQ(MenuCommands(), (Commands{{kMenuResume, 0}}));
    EXPECT_EQ(Current(), gamePalette);
    EXPECT_EQ(ScreenAt(320, kTop + 10), kGameColour);
}

TEST_F(MenuModeTest, OnlyTheMenusControlFunctionsAreAcceptedWhileItIsOpen)
{
    Start();
    ASSERT_EQ(OpenMenu("top"), kCfResultSuccess);
    ControlFunctionBlock b = Block();
    b.text = "top";
    // The name is a valid one, so the refusal comes from the open menu and not from the argument.
    EXPECT_EQ(Send(kCfEnterMenuMode, &b), kCfResultMenuMode);
    // A fresh block, so the text of the first call is not carried into the second.
    b = Block();
    b.window = kMainWindowId;
    EXPECT_EQ(Send(kCfSetHotspotState, &b), kCfResultMenuMode);
}

TEST_F(MenuModeTest, BadMenuPalettesAreRefused)
{
    const std::vector<uint8_t> good = pubwriter::BuildRiffPaletteFile(MenuPalette());
    std::vector<uint8_t> shorter(good.begin(), good.end() - 1);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    std::vector<uint8_t> notRiff = good;
    // The length is unchanged, so this file passes the size check and reaches the check of the
    // format.
    notRiff[0] = 'X';
    plat::Palette noKey = MenuPalette();
    // One step away in blue only: the key colour has to match exactly, and a near colour does not
    // count.
    noKey[kMenuKey] = plat::PaletteEntry{0, 255, 254, 0};
    const std::vector<uint8_t> withoutKey = pubwriter::BuildRiffPaletteFile(noKey);
    struct Case {
        const std::vector<uint8_t>* file;
        const char* message;
    };
    const Case kCases[] = {
        {&shorter, "to contain 1048 bytes, but it contains 1047 bytes"},
        {&longer, "to contain 1048 bytes, but it contains 1049 bytes"},
        {&notRiff, "is in wrong format; expected RIFF file."},
        {&withoutKey, "There is no transparent colour (0, 255, 255) in the menu palette."}};
    // The engine starts with a bad menu palette already in place. Each pass then writes its own
    // file over it, which works because the palette is read when the menu opens.
    Start(kCases[0].file);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.message);
        WriteDataFile("MENU.PAL", std::string(c.file->begin(), c.file->end()));
        // Without this, a message from an earlier case could satisfy the search below.
        ClearLog();
        EXPECT_EQ(OpenMenu("top"), kCfResultFailed);
        EXPECT_EQ(GetMenuMode(), nullptr);
        EXPECT_NE(ReadLog().find(c.message), std::string::npos) << ReadLog();
        EXPECT_EQ(Current(), gamePalette);
    }
}

TEST_F(MenuModeTest, CursorIsTheHandOverHotspotsAndStaysAtTheScreenEdges)
{
    Start();
    ASSERT_EQ(OpenMenu("top"), kCfResultSuccess);
    Move(639, 479);
    EXPECT_EQ(ScreenAt(639, 479), kArrowColour);
    EXPECT_EQ(ScreenAt(631, 471), kTopColour);  // the arrow's key pixel
    Move(0, 0);
    EXPECT_EQ(ScreenAt(0, 0), kArrowColour);
    // After the move to the opposite corner, the page must show again where the arrow was drawn
    // before.
    EXPECT_EQ(ScreenAt(639, 479), kTopColour);
    Move(PlaceOf("newgame").x, PlaceOf("newgame").y);
    EXPECT_EQ(ScreenAt(PlaceOf("newgame").x, PlaceOf("newgame").y), kHandColour);
    // A repaint of the screen is the menu's.
    ClearAndRepaintScreen();
    EXPECT_EQ(ScreenAt(320, 240), kTopColour);
}

TEST_F(MenuModeTest, TheLibraryMayEndTheMenuFromInsideAMenuCommand)
{
    Start();
    ASSERT_EQ(OpenMenu("top"), kCfResultSuccess);
    ControlFunctionResult restart = kCfResultSuccess;
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        // Event 31 is the menu command; other events also pass through this callback and must not
        // restart the game.
        if (slot != 31) return;
        ControlFunctionBlock b = Block();
        restart = Send(kCfRestartGame, &b);
    };
    Click("newgame");
    EXPECT_EQ(restart, kCfResultSuccess);
    EXPECT_EQ(GetMenuMode(), nullptr);
    EXPECT_EQ(ScreenAt(320, kTop + 10), kGameColour);
    // The callback holds references to local variables, so it is removed before more messages are
    // handled.
    probe->inside = nullptr;
    // Messages still waiting are delivered now that the menu is gone, and must not reach into it.
    Pump();
}

}  // namespace
