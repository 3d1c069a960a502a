// Opening and closing the console on the main window with the probe library: the start's
// refusals with their lines, the first page, closing with and without a console, and the
// destruction by WM_CLOSE and a new game.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_jump.h"
#include "engine/console/console.h"
#include "engine/display/palettes.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/session/menu_mode.h"
#include "engine/session/new_game.h"
#include "engine/session/saved_game_header.h"
#include "platform/base/tick.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/messages.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/pubwriter/palette_writer.h"

using namespace contest;

namespace {

using ConsoleOpenTest = ConsoleFixture;

// Walks through what a successful opening leaves behind: the console object, the suspended page,
// the first page's pixels, the palettes, the cursor and the message to the library. The tests that
// follow rely on two of the library's event values, 0 for a console opening and 1 for it closing.
TEST_F(ConsoleOpenTest, OpensOnTheFirstPageWithItsPaletteAndTellsTheLibrary)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_TRUE(IsConsoleOpen());
    EXPECT_EQ(g_bPageSuspended, 1u);
    EXPECT_STREQ(g_pConsole->PageName(), "initial");
    EXPECT_EQ(g_pConsole->MainSurface()->PixelAt(100, 100), kInitialColour);
    EXPECT_EQ(g_pConsole->ColourIndex(kConsoleTransparent), kTransparent);
    plat::Palette shown{};
    ASSERT_TRUE(ReadDisplayPalette(shown));
    EXPECT_EQ(std::memcmp(shown.data(), ConsolePalette().data(), sizeof shown), 0);
    // The game's palette is kept aside when the console puts up its own, because closing has to
    // bring it back.
    EXPECT_EQ(std::memcmp(g_aConsoleSavedPalette.data(), gamePalette.data(), sizeof shown), 0);
    EXPECT_EQ(g_pConsole->Cursor().Width(), 12);
    EXPECT_EQ(ConsoleEvents(), (std::vector<uint32_t>{0}));
    // Opening while open changes nothing and succeeds.
    TCConsole* first = g_pConsole;
    // A second call returns true with the same object and sends no second event, so a caller may
    // not take true to mean that a new console was made.
    EXPECT_TRUE(OpenConsole(nullptr, 0));
    EXPECT_EQ(g_pConsole, first);
    EXPECT_EQ(ConsoleEvents(), (std::vector<uint32_t>{0}));
}

TEST_F(ConsoleOpenTest, VerbFifteenOpensTheConsole)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    // Only the verb is filled in; the other fields stay zero.
    ActionRecord record{};
    record.action.verb = kVerbEnterConsole;
    EXPECT_TRUE(Dispatcher(record));
    EXPECT_NE(g_pConsole, nullptr);
}

TEST_F(ConsoleOpenTest, FirstPageFollowsTheLogInFlagAndTheNames)
{
    struct Case {
        uint32_t loggedIn;
        bool withInitial;
        const char* expected;
    };
    // A logged-in player gets menuscreen whether or not there is an initial page. Otherwise
    // initial is looked up by name, and without it the choice falls on other, which stands first
    // in the table.
    const Case cases[] = {{0, true, "initial"},
                          {1, true, "menuscreen"},
                          {0, false, "other"},
                          {1, false, "menuscreen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<pubwriter::Page> pages = {SolidPage("other", kOtherColour),
                                              SolidPage("menuscreen", kMenuScreenColour)};
        // Added last, as page 3, so that finding it depends on its name and not on its position.
        if (c.withInitial) pages.push_back(SolidPage("initial", kInitialColour));
        // The console is set up in the first round only, when there is no probe yet. Later rounds
        // just rewrite the page file, which each opening reads afresh.
        if (probe == nullptr) {
            ASSERT_NO_FATAL_FAILURE(StartConsole(&pages));
        }
        WriteConsolePages(pages);
        g_ConsoleAccess.loggedIn = c.loggedIn;
        ASSERT_TRUE(OpenConsole(nullptr, 0));
        EXPECT_STREQ(g_pConsole->PageName(), c.expected);
        // Needed between rounds: an opening while a console exists would succeed without loading
        // anything, and the next case would see the old page.
        CloseConsole(-1);
    }
}

TEST_F(ConsoleOpenTest, APaletteLackingAColourIsRefusedWithItsLine)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    // The order matters: line c belongs to the palette entry kWhite + c, which the loop spoils.
    const char* const lines[] = {
        "VN4: There is no full-white in the Vivarn 4 palette.  The Engine needs one.",
        "VN4: There is no off-white in the Vivarn 4 palette (R = G = B = 247).",
        "VN4: There is no transparent colour (0, 255, 255) in the Vivarn 4 palette.",
        "VN4: There is no grey text-background colour (206, 206, 206)",
        "VN4: There is no red text-background colour (165, 140, 140)",
        "VN4: There is no green text-background colour (162, 190, 165)",
        "VN4: There is no light grey background colour (231, 231, 231)",
    };
    for (uint32_t c = 0; c < 7; ++c) {
        SCOPED_TRACE(c);
        plat::Palette palette = ConsolePalette();
        // Replaces one required colour with (1, 2, 3) and leaves the other six in place, so the
        // line in the log can be matched to this entry.
        palette[kWhite + c] = plat::PaletteEntry{1, 2, 3, 0};
        const std::vector<uint8_t> bytes = pubwriter::BuildRiffPaletteFile(palette);
        WriteDataFile("VIVARN4.PAL", std::string(bytes.begin(), bytes.end()));
        probe->events.clear();
        ClearLog();
        EXPECT_FALSE(OpenConsole(nullptr, 0));
        EXPECT_EQ(g_pConsole, nullptr);
        EXPECT_NE(ReadLog().find(lines[c]), std::string::npos) << ReadLog();
        EXPECT_TRUE(MainPageShown());
        // The library hears of the opening before the palette is checked, so a refusal has to send
        // the closing event as well to keep the pair complete.
        EXPECT_EQ(ConsoleEvents(), (std::vector<uint32_t>{0, 1}));
        plat::Palette shown{};
        ASSERT_TRUE(ReadDisplayPalette(shown));
        // The game's palette must be on the display again after the failed opening.
        EXPECT_EQ(std::memcmp(shown.data(), gamePalette.data(), sizeof shown), 0);
    }
}

TEST_F(ConsoleOpenTest, PaletteFilesOfTheWrongLengthOrFormAreRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    // A RIFF palette file of 256 colours takes 24 bytes of headers and 256 x 4 = 1024 bytes of
    // entries, 1048 in all. The cases below go one byte to either side of that.
    const std::vector<uint8_t> good = pubwriter::BuildRiffPaletteFile(ConsolePalette());
    struct Case {
        std::vector<uint8_t> bytes;
        const char* line;
    };
    std::vector<uint8_t> shorter(good.begin(), good.end() - 1);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    std::vector<uint8_t> notRiff = good;
    // Spoils the RIFF tag but keeps the length at 1048, so the file gets past the length check and
    // is refused for its form.
    notRiff[0] = 'X';
    const Case cases[] = {
        {shorter, "to contain 1048 bytes, but it contains 1047 bytes"},
        {longer, "to contain 1048 bytes, but it contains 1049 bytes"},
        {notRiff, "is in wrong format; expected RIFF file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteDataFile("VIVARN4.PAL", std::string(c.bytes.begin(), c.bytes.end()));
        ClearLog();
        EXPECT_FALSE(OpenConsole(nullptr, 0));
        EXPECT_NE(ReadLog().find(std::string("VN4: ")), std::string::npos);
        EXPECT_NE(ReadLog().find(c.line), std::string::npos) << ReadLog();
        EXPECT_TRUE(MainPageShown());
    }
}

TEST_F(ConsoleOpenTest, AMissingCursorLeavesTheMainPageShown)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    // Removed after the set-up and before the opening, so that the cursor is the one thing the
    // console lacks.
    std::remove(HostPath("D", "VIVDATA/CURSORS/VN4HAND.BMP").c_str());
    EXPECT_FALSE(OpenConsole(nullptr, 0));
    EXPECT_NE(ReadLog().find("Failed to open the cursor image file"), std::string::npos);
    EXPECT_EQ(g_pConsole, nullptr);
    EXPECT_TRUE(MainPageShown());
}

TEST_F(ConsoleOpenTest, ASavedBlockOfAnotherSizeIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    // Sixteen bytes are not the size of a saved console, and the block is refused for that before
    // a console is left open. A null block of length 0, as the other tests pass, means a start
    // without saved data.
    const uint8_t block[16] = {};
    EXPECT_FALSE(OpenConsole(block, sizeof block));
    EXPECT_NE(ReadLog().find("VN4: Invalid saved-game data specified to 'Go' member function."),
              std::string::npos);
    EXPECT_TRUE(MainPageShown());
}

TEST_F(ConsoleOpenTest, LoadPageOutsideTheTableFails)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    // Page numbers count from 1, so 0 lies below the table and 4 past its end.
    for (uint32_t page : {0u, 4u}) {
        ClearLog();
        EXPECT_FALSE(g_pConsole->LoadPage(page));
        EXPECT_NE(ReadLog().find("VN4: Failed to get offset and length of the data for page " +
                                 std::to_string(page) + "."),
                  std::string::npos);
        // A failed load leaves the page shown before it in place, so the console stays usable.
        EXPECT_STREQ(g_pConsole->PageName(), "initial");
    }
    EXPECT_TRUE(g_pConsole->LoadPage(1));
    EXPECT_STREQ(g_pConsole->PageName(), "other");
}

TEST_F(ConsoleOpenTest, ClosingWithoutFadeSetsThePaletteAtOnceAndLeavesTheCursor)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    // Puts the cursor at a known spot and reads it back, so that the later comparison uses the
    // position as the platform reports it.
    plat::SetCursorPos(77, 88);
    const plat::Point cursor = plat::GetCursorPos();
    const uint32_t tick = plat::GetTickCount();
    probe->events.clear();
    CloseConsole(-1);
    EXPECT_EQ(g_pConsole, nullptr);
    EXPECT_FALSE(IsConsoleOpen());
    // A fade takes time, so an unchanged tick shows that the palette was set in one step.
    EXPECT_EQ(plat::GetTickCount(), tick);
    EXPECT_EQ(plat::GetCursorPos(), cursor);
    plat::Palette shown{};
    ASSERT_TRUE(ReadDisplayPalette(shown));
    EXPECT_EQ(std::memcmp(shown.data(), gamePalette.data(), sizeof shown), 0);
    // The override has to go along with the console, or the game would go on under the console's
    // colours.
    EXPECT_FALSE(IsPaletteOverrideSet());
    EXPECT_TRUE(MainPageShown());
    EXPECT_EQ(ConsoleEvents(), (std::vector<uint32_t>{1}));
}

TEST_F(ConsoleOpenTest, ClosingWithNoneOpenDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    // Shows the console's palette with no console open. If a close restored a palette without
    // checking for a console, the comparison at the end would find different colours.
    WriteDisplayPalette(ConsolePalette());
    CloseConsole(-1);
    CloseConsole(0);
    EXPECT_TRUE(probe->events.empty());
    plat::Palette shown{};
    ASSERT_TRUE(ReadDisplayPalette(shown));
    EXPECT_EQ(std::memcmp(shown.data(), ConsolePalette().data(), sizeof shown), 0);
}

// These two ways out destroy the console directly, unlike CloseConsole, which sends event 1 to the
// library. The events are cleared after each opening so that its own event 0 does not count.
TEST_F(ConsoleOpenTest, WindowCloseAndNewGameDestroyItWithoutAConsoleEvent)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    probe->events.clear();
    ResetForNewGame();
    EXPECT_EQ(g_pConsole, nullptr);
    EXPECT_TRUE(ConsoleEvents().empty());

    // A new console can be opened after the new game has destroyed the first, which gives the
    // window's close something to destroy.
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    probe->events.clear();
    // SendMessage returns after the window has handled the message, so the console can be checked
    // at once.
    plat::SendMessage(wnd->Handle(), plat::WM_CLOSE, 0, 0);
    EXPECT_EQ(g_pConsole, nullptr);
    EXPECT_TRUE(ConsoleEvents().empty());
}

TEST_F(ConsoleOpenTest, TheMenuOverTheConsoleLeavesTheStatusBarAlone)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    // Arms a redraw with a made-up deadline, so that a change to either value by the menu would
    // show.
    g_bStatusBarRedrawArmed = 1;
    g_dwStatusBarRedrawDeadline = 1234;
    ASSERT_EQ(OpenMenu(nullptr), kCfResultSuccess);
    EXPECT_EQ(g_bStatusBarRedrawArmed, 1u);
    EXPECT_EQ(g_dwStatusBarRedrawDeadline, 1234u);
    // Both values are globals that outlive the test, so they are put back by hand lest a later
    // test find a redraw armed.
    g_bStatusBarRedrawArmed = 0;
    g_dwStatusBarRedrawDeadline = kNoTick;
}

// Damaged page files: each refused with its line, the main page shown again, nothing read
// outside what the file holds.
TEST_F(ConsoleOpenTest, DamagedPageFilesAreRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    // The undamaged file that the cases start from. Each copy is spoiled in one field, so each
    // refusal can be traced to one check.
    const std::vector<uint8_t> good = pubwriter::BuildPageFile({SolidPage("initial", 40)});
    // Overwrites four bytes at an offset, lowest byte first: 0x0FFFFFFF is stored as FF FF FF 0F.
    auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    // The file starts with a 4-byte page count and one 28-byte table entry, so the page's block
    // begins at byte 32.
    const uint32_t block = 4 + 28;  // the one page's block
    std::vector<uint8_t> longCount = good;
    // At 28 bytes an entry this count asks for 7,516,192,740 bytes of table, which is far more
    // than the file holds and no longer fits in 32 bits.
    put32(longCount, 0, 0x0FFFFFFF);
    std::vector<uint8_t> entryPast = good;
    // The entry's first field says where the page's data begins; here that is 10 bytes past the
    // end of the file.
    put32(entryPast, 4, static_cast<uint32_t>(good.size()) + 10);
    std::vector<uint8_t> unterminated = good;
    // The name takes the last 12 bytes of the entry, bytes 20 to 31. Filling them all leaves no
    // terminating zero before the block begins.
    std::memset(unterminated.data() + 4 + 16, 'a', 12);
    std::vector<uint8_t> ornamentsPast = good;
    put32(ornamentsPast, block + 12, 100000);  // ornament count
    std::vector<uint8_t> imagesPast = good;
    // An image offset equal to the file's size points past the data, whether counted from the
    // start of the block or of the file.
    put32(imagesPast, block + 60, static_cast<uint32_t>(good.size()));  // image offset
    pubwriter::Page narrowPage = SolidPage("initial", 40);
    std::vector<uint8_t> narrowRows = pubwriter::BuildPageFile({narrowPage});
    pubwriter::PageBlockLayout layout;
    // Builds the same page's block again just to learn where its image starts, as the row length
    // sits 12 bytes into that image's header.
    pubwriter::BuildPageBlock(narrowPage, nullptr, &layout);
    // The page is still 640 wide; only the stored row length drops to 100, too short for one row
    // of pixels.
    put32(narrowRows, block + layout.imageOffset + 12, 100);  // row length below the width
    // This file is well formed. It is refused because a main page has to be 640 x 480.
    const std::vector<uint8_t> short400 =
        pubwriter::BuildPageFile({SolidPage("initial", 40, 640, 400)});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* line;
    };
    const Case cases[] = {
        {"count", longCount, "VN4: Failed to read in the page table from the Vivarn 4 pages file"},
        {"entry", entryPast,
         "VN4: Page 1's data lies beyond the end of the Vivarn 4 pages file "
         "D:\\VIVDATA\\VIVARN4.DAT."},
        {"name", unterminated, "has no terminated name"},
        {"ornaments", ornamentsPast, "VN4: Page 1's data is damaged: the ornaments run past"},
        {"images", imagesPast, "VN4: Page 1's data is damaged: the image chain runs past"},
        {"rows", narrowRows, "VN4: Page 1's data is damaged: an image's row length"},
        {"size", short400, "VN4: Size of main page 'initial' is not 640 x 480."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteConsolePages(c.bytes);
        ClearLog();
        probe->events.clear();
        EXPECT_FALSE(OpenConsole(nullptr, 0));
        EXPECT_NE(ReadLog().find(c.line), std::string::npos) << ReadLog();
        EXPECT_EQ(g_pConsole, nullptr);
        EXPECT_TRUE(MainPageShown());
        // The pages are read after the library has been told of the opening, so each refusal also
        // reports the close.
        EXPECT_EQ(ConsoleEvents(), (std::vector<uint32_t>{0, 1}));
    }
}

}  // namespace
