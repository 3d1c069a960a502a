// The console in saved games, with the probe library: its block at its offsets, a console
// brought back as it was saved whether it was open or closed at the load, the game's own
// palette when it closes, and damaged blocks refused before anything changes.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/console/console.h"
#include "engine/console/console_sounds.h"
#include "engine/display/palettes.h"
#include "engine/media/wave_sound.h"
#include "engine/media/wave_sounds.h"
#include "engine/objects/game_objects.h"
#include "engine/session/saved_game_file.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/main_wnd.h"
#include "interface/control_results.h"
#include "interface/event_table.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/pubwriter/saved_game_writer.h"

using namespace contest;

namespace {

// Each value is a palette index that fills a whole page, so one pixel of the back buffer can tell
// which page is drawn. "sensorpanel" shares the index of "atm"; no test here tells those two apart
// by colour.
constexpr uint8_t kAtmColour = 43, kZoomColour = 44, kPanelColour = 45, kSensorColour = 46;
constexpr uint8_t kMarkColour = 90;
// Left, top, right and bottom edges of the zoom window, not a width and height: 430 - 56 = 374
// wide and 425 - 73 = 352 high.
constexpr uint32_t kVisible[4] = {56, 73, 430, 425};

// Reads a little-endian word. The top byte is widened first because a byte promoted to int and
// shifted by 24 could reach the sign bit. Nothing checks the range, so the caller must know that
// at + 3 lies inside the bytes.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

// Reads a fixed-size text field up to its first zero byte. A field with no zero byte is returned
// whole, since find then gives npos and substr takes everything; the caller sees at most size
// characters either way.
std::string TextAt(const std::vector<uint8_t>& bytes, size_t at, size_t size)
{
    std::string text(reinterpret_cast<const char*>(bytes.data() + at), size);
    return text.substr(0, text.find('\0'));
}

// What a rebuilt console must show again.
struct Shown {
    std::string main, embedded, panel, unit;
    uint32_t mainGroups = 0, panelGroups = 0;
    plat::Rect visible{}, panelRect{};
    plat::Point scroll{};
    // -1 stands for no probe chosen, the same value a default Shown has.
    int32_t probeRow = -1;
    // Compares the rectangles too, which the printed form below leaves out. When two values print
    // alike and still differ, the difference is in visible or panelRect.
    bool operator==(const Shown& o) const
    {
        return main == o.main && embedded == o.embedded && panel == o.panel && unit == o.unit &&
               mainGroups == o.mainGroups && panelGroups == o.panelGroups &&
               std::memcmp(&visible, &o.visible, sizeof visible) == 0 &&
               std::memcmp(&panelRect, &o.panelRect, sizeof panelRect) == 0 &&
               scroll.x == o.scroll.x && scroll.y == o.scroll.y && probeRow == o.probeRow;
    }
};

// Lets a failed EXPECT_EQ on two Shown values print both sides in readable form.
std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << s.main << "/" << s.embedded << "/" << s.panel << "/" << s.unit << " groups "
               << s.mainGroups << "," << s.panelGroups << " scroll " << s.scroll.x << ","
               << s.scroll.y << " probe " << s.probeRow;
}

// Holds the pages, the standard arrangement and the readers the tests share. The usual course is
// to call Arrange, Take a snapshot, save, disturb or close the console, load, then Take again and
// compare.
class ConsoleSavedTest : public ConsoleFixture {
protected:
    // The base fixture must be up before anything else. The library's answers for slots 23 and 24
    // are set to 1 here, and the clock query gets a text, so that the clock box has ink for
    // ClockDrawn to find.
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        g_GameObjects.Unload();
        ASSERT_TRUE(g_GameObjects.Load());  // no OBJECTS.DAT: no objects
        const std::vector<pubwriter::Page> pages = Pages();
        ASSERT_NO_FATAL_FAILURE(StartConsole(&pages));
        probe->answers[23] = 1;
        probe->answers[24] = 1;
        probe->consoleAnswers[kConsoleQueryClock] = {1, "12:00"};
        g_bAppActive = 1;
    }
    // Restores g_bAppActive because a test that clears it can leave early through a failed ASSERT.
    // The objects go before the base fixture, the reverse of SetUp.
    void TearDown() override
    {
        g_bAppActive = 1;
        g_GameObjects.Unload();
        ConsoleFixture::TearDown();
    }

    // "atm" with groups 3 (shown) and 5 (hidden), the zoom page "zoomy" larger than its
    // window, the rain panel with a mark per unit group, a sensor page and the access pages.
    static std::vector<pubwriter::Page> Pages()
    {
        pubwriter::Page atm = SolidPage("atm", kAtmColour);
        atm.images.push_back(vivtest::SolidImage(4, 4, kMarkColour));
        atm.ornaments.push_back(Image("3_mark", 1, 600, 400));
        // The last argument makes this ornament start hidden. Arrange then swaps the two groups,
        // so a load that merely rebuilt the page's initial state would show group 3 and fail the
        // comparison.
        atm.ornaments.push_back(Image("5_mark", 1, 610, 400, 1));
        // The width matters: placed at x = 442 the panel ends at 442 + 198 = 640, exactly the main
        // page's right edge. One pixel further right and it no longer fits, which the damaged
        // blocks rely on.
        pubwriter::Page panel = SolidPage("panelrain", kPanelColour, 198, 300);
        panel.images.push_back(vivtest::SolidImage(4, 4, kMarkColour));
        // Twelve groups, 3 to 14, all drawn at the same spot. They occupy bits 3 to 14 of a group
        // mask, which is 0x7FF8.
        for (uint32_t group = 3; group <= 14; ++group)
            panel.ornaments.push_back(Image(std::to_string(group) + "_unit", 1, 10, 10));
        pubwriter::Page co2 = SolidPage("co2", kSensorColour);
        co2.hotspots.push_back(vivtest::Hotspot("16_senss3", {200, 200, 220, 220}));
        // The probes' group is shown: hiding it gives the readout up.
        co2.images.push_back(vivtest::SolidImage(4, 4, kMarkColour));
        co2.ornaments.push_back(Image("17_probes", 1, 300, 300));
        return {SolidPage("initial", kInitialColour),
                SolidPage("menuscreen", kMenuScreenColour),
                atm,
                SolidPage("zoomy", kZoomColour, 1000, 800),
                panel,
                co2,
                SolidPage("sensorpanel", kAtmColour)};
    }

    // Page numbers come from the open console's own table, so g_pConsole must not be null. Tests
    // that call this open the console first.
    static uint32_t PageOf(const char* name) { return g_pConsole->Pages().FindByName(name); }
    // Sends one action straight to the console, without a hotspot or a click. The meaning of p
    // depends on the verb: 20 takes a page, four edges and a scroll position, 26 takes a page and
    // a top left corner with the unit in the name.
    static bool Dispatch(uint32_t verb, std::initializer_list<uint32_t> p, const char* name = "")
    {
        ConsoleActionRecord record;
        record.verb = verb;
        std::copy(p.begin(), p.end(), record.p);
        std::strncpy(record.szName, name, sizeof record.szName - 1);
        return g_pConsole->DispatchAction(&record, false);
    }

    // The console on "atm" with group 5 shown and 3 hidden, "zoomy" scrolled to (100, 50),
    // the rain panel for unit 6_raine2 at (442, 72).
    void Arrange()
    {
        // The main page is loaded before the zoom page, the groups and the panel are set, since
        // those three act on top of it. The ASSERTs only leave this function, so callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(OpenConsole(nullptr, 0));
        ASSERT_TRUE(g_pConsole->LoadPage(PageOf("atm")));
        ASSERT_TRUE(Dispatch(
            20, {PageOf("zoomy"), kVisible[0], kVisible[1], kVisible[2], kVisible[3], 100, 50}));
        ASSERT_TRUE(Dispatch(23, {1u << 5, 0, 0, 1u << 3, 0, 0}));
        ASSERT_TRUE(Dispatch(26, {PageOf("panelrain"), 442, 72}, "6_raine2"));
    }

    // Snapshots the console for comparison. With no console it returns a default Shown, so two
    // snapshots taken while closed compare equal. The zoom and panel names and the panel's mask
    // are filled only while those pages are shown, so a hidden page leaves them empty.
    static Shown Take()
    {
        Shown s;
        if (g_pConsole == nullptr) return s;
        TCConsole& c = *g_pConsole;
        s.main = c.PageName();
        if (c.EmbeddedPage().IsShown()) s.embedded = c.EmbeddedPage().Name();
        if (c.PanelPage().IsShown()) {
            s.panel = c.PanelPage().Name();
            c.PanelPage().GetGroupMask(&s.panelGroups);
        }
        s.unit = c.PanelUnitName();
        c.MainPage().GetGroupMask(&s.mainGroups);
        s.visible = c.VisibleArea();
        s.panelRect = c.PanelRect();
        s.scroll = c.ScrollPosition();
        s.probeRow = c.MainPage().ProbeRow();
        return s;
    }

    // A file that cannot be opened yields an empty vector rather than an error, so a test that
    // reads at fixed offsets should check the size first.
    std::vector<uint8_t> ReadSave(const std::string& name) const
    {
        std::ifstream in(HostPath("C", name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    // A file of the game page with this console block, as the writer lays it out.
    void WriteGame(const std::string& name, const std::vector<uint8_t>& block, uint32_t length)
    {
        pubwriter::SavedGame game;
        game.title = g_szAppTitle;
        game.pageName = "game";
        // Four bytes per entry in the order red, green, blue, flags; entry i starts at byte 4 * i.
        for (size_t i = 0; i < gamePalette.size(); ++i) {
            game.palette[i * 4] = gamePalette[i].r;
            game.palette[i * 4 + 1] = gamePalette[i].g;
            game.palette[i * 4 + 2] = gamePalette[i].b;
            game.palette[i * 4 + 3] = gamePalette[i].flags;
        }
        // The file says the console was open even when the block is empty, which is what sends a
        // file of length 0 down the console's path at a load.
        game.consoleOpen = 1;
        // The length is passed apart from the bytes, so the file states what the test asks for and
        // it is not derived from the block.
        game.consoleLength = length;
        game.consoleBytes = block;
        const std::vector<uint8_t> bytes = pubwriter::BuildSavedGame(game);
        WriteHostFile("C", name, std::string(bytes.begin(), bytes.end()));
    }

    // Lets a test edit named fields of the state and get the bytes in the block's layout, instead
    // of patching offsets by hand.
    static std::vector<uint8_t> Block(const ConsoleSavedState& state)
    {
        plat::ByteWriter out;
        WriteConsoleSavedState(state, out);
        return out.Take();
    }

    // Counts the library calls recorded for slot 24. Clear the events before the load in question,
    // or earlier calls are counted too.
    static size_t LoadEvents(const ProbeState& p)
    {
        size_t n = 0;
        for (const ProbeEvent& e : p.events) n += e.slot == 24 ? 1 : 0;
        return n;
    }

    // Whether a close of the main window waits in the queue; it is taken out.
    static bool ClosePosted()
    {
        plat::Msg msg;
        bool posted = false;
        // The filter runs from WM_CLOSE to WM_CLOSE, so other messages stay queued. The loop takes
        // out every waiting close, and a later check cannot be answered by an old one.
        while (plat::PeekMessage(&msg, {0, plat::WM_CLOSE, plat::WM_CLOSE}, plat::PeekMode::Remove))
            posted = true;
        return posted;
    }

    // The clock's time box: white with the text's ink in it.
    static bool ClockDrawn()
    {
        // Both flags are needed: a white box without text has no ink, and other pixels without the
        // white box do not count as a clock.
        bool white = false, ink = false;
        for (int32_t y = 14; y < 28; ++y) {
            for (int32_t x = 20; x < 69; ++x) {
                const uint8_t p = GetBackBuffer()->PixelAt(x, y);
                white = white || p == kWhite;
                // Ink is whatever is neither the box's white nor the menu page's fill.
                ink = ink || (p != kWhite && p != kMenuScreenColour);
            }
        }
        return white && ink;
    }

    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. A
    // failed read is still reported as a test failure.
    plat::Palette DisplayPalette() const
    {
        plat::Palette p{};
        EXPECT_TRUE(ReadDisplayPalette(p));
        return p;
    }
};

TEST_F(ConsoleSavedTest, TheBlockKeepsEachFieldAtItsOffsetAndOnlyTheMainPageWritesNoPages)
{
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ASSERT_TRUE(g_pConsole->LoadPage(PageOf("menuscreen")));
    uint32_t result = 0;
    ASSERT_TRUE(SaveGameFile("plain.sav", &result)) << result;
    const std::vector<uint8_t> file = ReadSave("plain.sav");
    // Guards the fixed offsets below: the block starts at 1356 and ends at 1356 + 1152 = 2508, and
    // U32At does not check its range.
    ASSERT_GE(file.size(), kSavedGameHeaderSize + 4 + 1152u);
    EXPECT_EQ(U32At(file, 96), 1u);  // console open
    // The header keeps the game's palette from before the console opened, not the console's.
    EXPECT_EQ(U32At(file, 120), 1u);
    // The palette starts at 124 with four bytes per entry, so entry 255 begins at 124 + 1020 =
    // 1144.
    for (size_t i = 0; i < 256; ++i) {
        ASSERT_EQ(file[124 + 4 * i], gamePalette[i].r) << i;
        ASSERT_EQ(file[124 + 4 * i + 2], gamePalette[i].b) << i;
    }
    EXPECT_EQ(U32At(file, 1352), 1152u);
    // The length word sits at 1352 and takes four bytes, so the block begins at 1356. The offsets
    // added to b below are offsets within the block.
    const size_t b = 1356;
    EXPECT_EQ(TextAt(file, b, 12), "menuscreen");
    EXPECT_EQ(TextAt(file, b + 12, 12), "");
    EXPECT_EQ(TextAt(file, b + 24, 12), "");
    // With no zoom page and no panel, both rectangles are written as four words of -1, while the
    // scroll position between them, at 52 and 56, is zero.
    for (size_t at : {36u, 40u, 44u, 48u, 60u, 64u, 68u, 72u})
        EXPECT_EQ(U32At(file, b + at), 0xFFFFFFFFu) << at;
    EXPECT_EQ(U32At(file, b + 52), 0u);
    EXPECT_EQ(U32At(file, b + 56), 0u);
    EXPECT_EQ(TextAt(file, b + 76, 11), "");
    const plat::Palette console = ConsolePalette();
    // The unit name takes 11 bytes from 76, so the palette starts unaligned at 87. Its last entry
    // begins at 87 + 1020 = 1107, and the next line reads the green byte of that entry at 1108.
    EXPECT_EQ(file[b + 87 + 4 * 7], console[7].r);
    EXPECT_EQ(file[b + 87 + 4 * 255 + 1], console[255].g);
    // Seven colour indices fill 1112 to 1139, and the group mask follows at 1140. On this page
    // they are consecutive, starting at kWhite.
    for (uint32_t c = 0; c < 7; ++c) EXPECT_EQ(U32At(file, b + 1112 + 4 * c), kWhite + c);
    uint32_t mask = 0;
    g_pConsole->MainPage().GetGroupMask(&mask);
    EXPECT_EQ(U32At(file, b + 1140), mask);
    EXPECT_EQ(U32At(file, b + 1144), 0xFFFFFFFFu);  // no probe chosen
    // The objects' block follows, and the library's part after the engine's.
    EXPECT_EQ(U32At(file, 8), kSavedGameHeaderSize + 4 + 1152 + 4);
}

TEST_F(ConsoleSavedTest, ALoadBringsTheConsoleBackWhetherItWasOpenOrClosed)
{
    ASSERT_NO_FATAL_FAILURE(Arrange());
    const Shown saved = Take();
    // Unit 6_raine2 belongs to group 10, and the panel shows that group alone out of its twelve.
    EXPECT_EQ(saved.panelGroups, 1u << 10);
    // Masks out every group but 3 and 5: of the bits 0x28 only 0x20 may remain, so group 5 is
    // shown and group 3 is hidden.
    EXPECT_EQ(saved.mainGroups & (1u << 5 | 1u << 3), 1u << 5);
    uint32_t result = 0;
    ASSERT_TRUE(SaveGameFile("open.sav", &result)) << result;

    // Loaded into the open console, moved on meanwhile; the clock is drawn over.
    ASSERT_TRUE(g_pConsole->LoadPage(PageOf("menuscreen")));
    GetBackBuffer()->ColorFill(nullptr, 0);
    ASSERT_TRUE(LoadGameFile("open.sav", &result, 9)) << result;
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_EQ(Take(), saved);
    EXPECT_EQ(g_pConsole->PanelPage().IsShown(), true);
    EXPECT_TRUE(ClockDrawn());
    EXPECT_EQ(DisplayPalette(), ConsolePalette());
    // This is the palette the console gives back when it closes. Had the load stored the console's
    // colours here, the game page would come back in them.
    EXPECT_EQ(g_aConsoleSavedPalette, gamePalette);
    EXPECT_FALSE(ClosePosted());

    // Loaded with the console closed: it opens as it was, over the page left unshown.
    CloseConsole(-1);
    // Confirms that the console has really gone, so the load below has to open one instead of
    // rebuilding the one at hand.
    ASSERT_TRUE(MainPageShown());
    ASSERT_TRUE(LoadGameFile("open.sav", &result, 9)) << result;
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_EQ(Take(), saved);
    EXPECT_EQ(g_bPageSuspended, 1u);
    EXPECT_EQ(g_aConsoleSavedPalette, gamePalette);

    // Closing shows the saved game's page in its own colours.
    CloseConsole(-1);
    EXPECT_TRUE(MainPageShown());
    EXPECT_EQ(DisplayPalette(), gamePalette);
}

// A load frees every sound, the console's locked ones too: the console makes its own again, and
// a sound the game makes afterwards in one of their old slots is not the console's to free.
TEST_F(ConsoleSavedTest, ALoadIntoTheOpenConsoleKeepsItsSoundsAndFreesNoOtherSound)
{
    ASSERT_NO_FATAL_FAILURE(Arrange());
    // A handle of 0 or more is a sound that was made. Without this check the test could pass with
    // no console sounds at all.
    ASSERT_GE(g_aConsoleSoundHandles[1], 0);
    uint32_t result = 0;
    ASSERT_TRUE(SaveGameFile("open.sav", &result)) << result;
    ASSERT_TRUE(LoadGameFile("open.sav", &result, 9)) << result;
    ASSERT_NE(g_pConsole, nullptr);

    // The game's own sound, made after the load, takes the first free slot: an old console one.
    const int32_t game = CreateWaveSound(SoundFile(0).c_str(), 0, 0, 1, 0, nullptr, 0, 0, 0);
    ASSERT_GE(game, 0);
    ASSERT_NE(LockWaveSound(static_cast<uint32_t>(game)), nullptr);
    // Sounds are numbered from 1 and the handle table from 0, so sound 2 is the one at index 1,
    // read just below.
    EXPECT_TRUE(PlayConsoleSound(2));
    const WaveSound* click = GetWaveSound(static_cast<uint32_t>(g_aConsoleSoundHandles[1]));
    ASSERT_NE(click, nullptr);
    // The path shows that the handle leads to the console's own click and not to whatever now
    // occupies an old slot.
    EXPECT_NE(std::string(click->Path()).find("MousClk5"), std::string::npos);
    EXPECT_TRUE(click->IsPlaying());
    EXPECT_NE(g_aConsoleSoundHandles[1], game);

    CloseConsole(-1);
    // Closing frees the console's sounds. If a stale handle from before the load were still in its
    // table, this slot would be freed with them.
    const WaveSound* kept = GetWaveSound(static_cast<uint32_t>(game));
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(std::string(kept->Path()).find("Synth7"), std::string::npos);
}

// A page name that fills the table's 11 characters is kept whole, saved whole and found again.
TEST_F(ConsoleSavedTest, AGameSavedOnAPageWithAnElevenCharacterNameLoads)
{
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ASSERT_TRUE(g_pConsole->LoadPage(PageOf("sensorpanel")));
    EXPECT_STREQ(g_pConsole->PageName(), "sensorpanel");
    uint32_t result = 0;
    ASSERT_TRUE(SaveGameFile("long.sav", &result)) << result;
    // Eleven characters and the terminator fill the 12-byte field exactly.
    EXPECT_EQ(TextAt(ReadSave("long.sav"), 1356, 12), "sensorpanel");
    ASSERT_TRUE(g_pConsole->LoadPage(PageOf("menuscreen")));
    ASSERT_TRUE(LoadGameFile("long.sav", &result, 9)) << result << ReadLog();
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_STREQ(g_pConsole->PageName(), "sensorpanel");
    EXPECT_FALSE(ClosePosted());
}

// A panel whose own unit picture moved it on to another unit comes back on that unit.
TEST_F(ConsoleSavedTest, ThePanelComesBackOnTheUnitItShowedNotTheOneItOpenedFor)
{
    ASSERT_NO_FATAL_FAILURE(Arrange());
    TCConsolePage& panel = g_pConsole->PanelPage();
    // Hides the group Arrange opened the panel for and shows group 4 instead. BuildPanel then
    // takes the unit from the group that is shown, which turns 6_raine2 into 6_rains2.
    panel.ShowGroup(10, 0, nullptr);
    panel.ShowGroup(4, 1, nullptr);
    panel.BuildPanel();
    ASSERT_STREQ(panel.UnitName(), "6_rains2");
    uint32_t result = 0;
    ASSERT_TRUE(SaveGameFile("moved.sav", &result)) << result;
    EXPECT_EQ(TextAt(ReadSave("moved.sav"), 1356 + 76, 11), "6_rains2");
    ASSERT_TRUE(LoadGameFile("moved.sav", &result, 9)) << result;
    ASSERT_NE(g_pConsole, nullptr);
    uint32_t groups = 0;
    g_pConsole->PanelPage().GetGroupMask(&groups);
    // 0x7FF8 keeps bits 3 to 14, the unit groups. Exactly one may be set, so this also fails if
    // group 10 came back beside group 4.
    EXPECT_EQ(groups & 0x7FF8u, 1u << 4);
    EXPECT_STREQ(g_pConsole->PanelPage().UnitName(), "6_rains2");
}

TEST_F(ConsoleSavedTest, ARebuildRunsWhileTheEngineIsInactiveAndShowsNoTextBox)
{
    ASSERT_NO_FATAL_FAILURE(Arrange());
    const Shown saved = Take();
    uint32_t result = 0;
    ASSERT_TRUE(SaveGameFile("open.sav", &result)) << result;
    // Closed first, so that the load has to open the console and replay its page, zoom and panel
    // while g_bAppActive is 0.
    CloseConsole(-1);
    // The console's own records are not the player's clicks.
    g_bAppActive = 0;
    ASSERT_TRUE(LoadGameFile("open.sav", &result, 9)) << result;
    EXPECT_EQ(Take(), saved);
    g_bAppActive = 1;

    // Restored on the log-in page: text entry waits until the page is entered again.
    ConsoleSavedState initial = g_pConsole->SavedState();
    std::strcpy(initial.mainPage, "initial");
    // An empty name means there is no such page. The rectangles in the state keep the values from
    // Arrange and the rebuild must still succeed.
    initial.embeddedPage[0] = initial.panelPage[0] = '\0';
    const std::vector<uint8_t> block = Block(initial);
    ASSERT_TRUE(g_pConsole->ReconstituteLoadedData(block.data(), 1152));
    EXPECT_STREQ(g_pConsole->PageName(), "initial");
    EXPECT_EQ(g_pConsole->TextEntry(), 0u);
    EXPECT_EQ(GetBackBuffer()->PixelAt(200, 300), kInitialColour);
    // No block changes nothing.
    EXPECT_TRUE(g_pConsole->ReconstituteLoadedData(nullptr, 0));
    EXPECT_STREQ(g_pConsole->PageName(), "initial");
}

TEST_F(ConsoleSavedTest, TheChosenProbeComesBackAndARowPastTheTableChoosesNone)
{
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ASSERT_TRUE(g_pConsole->LoadPage(PageOf("co2")));
    ConsoleActionRecord item;
    std::strcpy(item.szName, "16_senss3");
    // Chooses the probe as a click on the hotspot would, by the item's name; 16_senss3 leads to
    // row 2.
    g_pConsole->MainPage().AfterAction(&item);
    ASSERT_EQ(g_pConsole->MainPage().ProbeRow(), 2);
    const ConsoleSavedState state = g_pConsole->SavedState();
    EXPECT_EQ(state.probeRow, 2u);
    EXPECT_EQ(state.readoutRow, 1u);
    // Outside a rebuild nothing is handed out.
    uint32_t probeRow = 77;
    EXPECT_FALSE(g_pConsole->GetSavedSensorSelection(&probeRow, nullptr));
    EXPECT_EQ(probeRow, 77u);

    struct Case {
        uint32_t saved;
        int32_t shown;
    };
    // Rows 0 to 22 exist, so 22 is the last one accepted and 23 the first past the end. A row
    // outside the table is treated as no choice and the block still loads, unlike the damaged
    // blocks further down.
    for (const Case& c : {Case{2, 2}, Case{22, 22}, Case{23, -1}, Case{0xFFFFFFFF, -1}}) {
        SCOPED_TRACE(c.saved);
        // Leaves the sensor page first, so every case has to load "co2" again and cannot pass on
        // the row chosen before.
        ASSERT_TRUE(g_pConsole->LoadPage(PageOf("menuscreen")));
        ConsoleSavedState s = state;
        s.probeRow = c.saved;
        const std::vector<uint8_t> block = Block(s);
        ASSERT_TRUE(g_pConsole->ReconstituteLoadedData(block.data(), 1152));
        EXPECT_STREQ(g_pConsole->PageName(), "co2");
        EXPECT_EQ(g_pConsole->MainPage().ProbeRow(), c.shown);
    }
}

TEST_F(ConsoleSavedTest, AGameSavedWithoutTheConsoleClosesAnOpenOneWithItsFade)
{
    uint32_t result = 0;
    // Saved before any console is opened in this test, so the file records it as closed.
    ASSERT_TRUE(SaveGameFile("plain.sav", &result)) << result;
    for (int32_t speed : {0, 9}) {
        SCOPED_TRACE(speed);
        ASSERT_TRUE(OpenConsole(nullptr, 0));
        // A spot away from the centre, so that the check at the end can tell whether the load
        // moved the cursor.
        plat::SetCursorPos(3, 4);
        // Drops what opening the console recorded; only the events of the load and its close are
        // compared below.
        probe->events.clear();
        ASSERT_TRUE(LoadGameFile("plain.sav", &result, speed)) << result;
        EXPECT_EQ(g_pConsole, nullptr);
        EXPECT_TRUE(MainPageShown());
        EXPECT_EQ(DisplayPalette(), gamePalette);
        EXPECT_EQ(ConsoleEvents(), (std::vector<uint32_t>{1}));
        const plat::Point cursor = plat::GetCursorPos();
        const plat::Point centre = wnd->GetVisibleAreaCentre();
        // The cursor is centred at speed 0 only; at speed 9 it must not be at the centre.
        EXPECT_EQ(cursor.x == centre.x && cursor.y == centre.y, speed == 0);
    }
}

TEST_F(ConsoleSavedTest, AnUnterminatedUnitNameIsReadWithinItsField)
{
    ASSERT_NO_FATAL_FAILURE(Arrange());
    ConsoleSavedState s = g_pConsole->SavedState();
    // memcpy copies exactly the field's 11 bytes; a string copy would add a terminator beyond it.
    std::memcpy(s.panelUnit, "6_raine2xyz", 11);  // fills its 11 bytes, no terminator
    s.palette[0] = {'Q', 'Q', 'Q', 0};            // the bytes after it
    std::vector<uint8_t> block = Block(s);
    ASSERT_EQ(block[76 + 10], 'z');
    ASSERT_EQ(block[87], 'Q');
    ASSERT_TRUE(g_pConsole->ReconstituteLoadedData(block.data(), 1152));
    // A read that ran past the field would go on into the palette and end in Q's. The name must
    // stop after its eleventh character.
    EXPECT_STREQ(g_pConsole->PanelUnitName(), "6_raine2xyz");
}

TEST_F(ConsoleSavedTest, AFileWithoutABlockOpensTheConsoleAfreshOrLeavesItAsItIs)
{
    WriteGame("empty.sav", {}, 0);
    uint32_t result = 0;
    ASSERT_TRUE(LoadGameFile("empty.sav", &result, 9)) << result;
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_STREQ(g_pConsole->PageName(), "initial");
    EXPECT_EQ(g_aConsoleSavedPalette, gamePalette);

    // The console is already open from the load above, and Arrange depends on OpenConsole
    // succeeding in that case as well.
    ASSERT_NO_FATAL_FAILURE(Arrange());
    const Shown before = Take();
    ASSERT_TRUE(LoadGameFile("empty.sav", &result, 9)) << result;
    EXPECT_EQ(Take(), before);
}

TEST_F(ConsoleSavedTest, DamagedBlocksAreRefusedBeforeAnythingChanges)
{
    ASSERT_NO_FATAL_FAILURE(Arrange());
    const ConsoleSavedState good = g_pConsole->SavedState();
    std::vector<uint8_t> bad256 = Block(good);
    // Byte 1 of the little-endian word at 1120 counts in units of 256, so setting it to 1 adds 256
    // to the index.
    bad256[1120 + 1] = 1;  // the transparent index past 255
    // Each refusal says why in the log: a block it cannot read as such, a block it cannot show
    // as the page's load or its verb would, naming the page.
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        uint32_t length;
        std::string line;
    };
    const std::string invalid =
        "VN4: Invalid saved-game data specified to 'ReconstituteLoadedData' member.";
    // One byte either side of 1152. The stated length matches the bytes in both cases, so the
    // refusal is about the block's size and not about a mismatch.
    std::vector<uint8_t> short1151 = Block(good);
    short1151.pop_back();
    std::vector<uint8_t> long1153 = Block(good);
    long1153.push_back(0);
    std::vector<Case> cases = {{"1151 bytes", short1151, 1151, invalid},
                               {"1153 bytes", long1153, 1153, invalid},
                               {"an index of 256", bad256, 1152, invalid}};
    // Blocks whose pages the console cannot show: refused before the game's state is touched,
    // not found out once the world has loaded.
    struct Edit {
        const char* what;
        void (*edit)(ConsoleSavedState&);
        const char* line;
    };
    // Each edit breaks one thing, mostly by the smallest step. A zoom area from 56 to 135 is 79
    // wide where 80 is needed; a panel at 443 ends at 443 + 198 = 641, past 640; the 198 x 300
    // panel page cannot cover the 374 x 352 zoom window. A corner of -1 appears in the log as
    // unsigned, 4294967295.
    const Edit edits[] = {
        {"main page gone", [](ConsoleSavedState& s) { std::strcpy(s.mainPage, "gone"); },
         "VN4: Failed to get offset and length of the data for page 'gone'."},
        {"main page a panel", [](ConsoleSavedState& s) { std::strcpy(s.mainPage, "panelrain"); },
         "VN4: Size of main page 'panelrain' is not 640 x 480."},
        {"zoom page gone", [](ConsoleSavedState& s) { std::strcpy(s.embeddedPage, "gone"); },
         "VN4: Failed to get offset and length of the data for page 'gone'."},
        {"zoom page smaller than its area",
         [](ConsoleSavedState& s) { std::strcpy(s.embeddedPage, "panelrain"); },
         "VN4: Embed Page action - embedded page size (198 x 300) is too small for its "
         "visible-area rectangle (56,73,430,425)."},
        {"zoom area too small", [](ConsoleSavedState& s) { s.visible.right = s.visible.left + 79; },
         "VN4: Embed Page action - visible-area rectangle (56,73,135,425) is too small.  It must "
         "have a minimum width and height of 80 and 60."},
        {"zoom area off the screen", [](ConsoleSavedState& s) { s.visible.right = 640; },
         "VN4: Embed Page action - invalid rectangle (56,73,640,425)."},
        {"panel page gone", [](ConsoleSavedState& s) { std::strcpy(s.panelPage, "gone"); },
         "VN4: Failed to get offset and length of the data for panel page 'gone'."},
        {"panel off the screen", [](ConsoleSavedState& s) { s.panel.left = 443; },
         "VN4: Display Panel Page action - panel page 'panelrain' cannot be displayed at 443,72 "
         "without going off the edge of the main page."},
        {"panel rectangle of -1", [](ConsoleSavedState& s) { s.panel.left = s.panel.top = -1; },
         "VN4: Display Panel Page action - panel page 'panelrain' cannot be displayed at "
         "4294967295,4294967295 without going off the edge of the main page."},
    };
    for (const Edit& e : edits) {
        // Starts from the good state every time, so the edits do not add up.
        ConsoleSavedState edited = good;
        e.edit(edited);
        cases.push_back({e.what, Block(edited), 1152, e.line});
    }
    // The open pass must come first, since the console is closed once and stays closed for the
    // second pass and for the good file at the end.
    for (bool open : {true, false}) {
        if (!open) CloseConsole(-1);
        const Shown before = Take();
        const uint32_t page = g_dwCurrentPage;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (open ? ", open" : ", closed"));
            WriteGame("bad.sav", c.block, c.length);
            probe->events.clear();
            // Without this, a line logged by an earlier case with the same message could satisfy
            // the search.
            ClearLog();
            uint32_t result = 0;
            EXPECT_FALSE(LoadGameFile("bad.sav", &result, 9));
            EXPECT_EQ(result, kCfResultLoadFailed);
            EXPECT_NE(ReadLog().find(c.line), std::string::npos) << ReadLog();
            // The library was not asked to load, so the refusal came before the game's own state
            // was replaced.
            EXPECT_EQ(LoadEvents(*probe), 0u);
            EXPECT_EQ(g_pConsole != nullptr, open);
            EXPECT_EQ(Take(), before);
            EXPECT_EQ(g_dwCurrentPage, page);
            EXPECT_FALSE(ClosePosted());
        }
        // Straight to the console, too.
        if (open) {
            // The same blocks given to the console directly must fail with the same log lines, so
            // the check does not depend on the file loader having run first.
            for (const Case& c : cases) {
                ClearLog();
                EXPECT_FALSE(g_pConsole->ReconstituteLoadedData(c.block.data(), c.length))
                    << c.what;
                EXPECT_NE(ReadLog().find(c.line), std::string::npos) << c.what << ReadLog();
            }
            EXPECT_EQ(Take(), before);
        }
    }
    // The unchanged block still loads.
    WriteGame("good.sav", Block(good), 1152);
    uint32_t result = 0;
    EXPECT_TRUE(LoadGameFile("good.sav", &result, 9)) << result << ReadLog();
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_STREQ(g_pConsole->PanelUnitName(), "6_raine2");
}

}  // namespace
