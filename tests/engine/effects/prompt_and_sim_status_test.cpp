// The typed-text prompt and the sim-status window on the headless host: keys and clicks sent
// to the main window as the host sends them, events heard through the probe library, and the
// back buffer and the screen palette compared pixel by pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_jump.h"
#include "engine/base/engine_globals.h"
#include "engine/control/sim_status_control.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/display/palettes.h"
#include "engine/effects/sim_status_window.h"
#include "engine/effects/text_entry.h"
#include "engine/link/control_program.h"
#include "engine/pages/page_table.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/queue.h"
#include "tests/support/main_wnd_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/pubwriter/bmp_writer.h"

namespace {

using vivtest::Hotspot;

// Drives the text prompt and the sim-status window through a real main window and checks what the
// probe library hears and what reaches the screen. Every test calls Start, which writes a page
// file and cursor bitmaps to the temporary drive, opens the window, installs the links and, unless
// told not to, shows page 1. Tests then send input through Key, Type and Mouse and read the
// outcome through Events, Screen and the back buffer helpers. The prompt, the sim-status window
// and the page table are global, so SetUp and TearDown clear them between tests.
constexpr uint32_t kSlotEnterPage = 2;
constexpr uint32_t kSlotTextEntry = 28;
constexpr uint32_t kSlotSimStatusClick = 34;
constexpr int32_t kTop = 56;        // the visible area's first line
constexpr uint8_t kSimFill = 40;    // the sim-status page's colour
constexpr uint8_t kSimCorner = 12;  // its 20 x 20 top-left corner
// The two palettes hold cyan (0, 255, 255) at different indexes, and SetUp overwrites entry 250 of
// the second one, so the game's cyan entry cannot stand in for the sim page's.
constexpr uint8_t kGameCyan = 250;
constexpr uint8_t kSimCyan = 251;

// The sim-status page: colour 40 with a corner of colour 12, the hotspots "info" (which would
// jump to page 1) and "close", and the hidden 4 x 4 image "dot" of colour 77.
pubwriter::Page SimPage(const std::string& name, uint32_t width = 640, uint32_t height = 368)
{
    pubwriter::Page page;
    page.name = name;
    page.width = width;
    page.height = height;
    pubwriter::PageImage image = vivtest::SolidImage(width, height, kSimFill);
    // Assumes a page of at least 20 x 20; the pages built here are 640 x 368 and 320 x 200.
    for (uint32_t y = 0; y < 20; ++y)
        for (uint32_t x = 0; x < 20; ++x) image.pixels[size_t{y} * width + x] = kSimCorner;
    // Ornaments refer to images by index, and "dot" uses index 1, so the background has to be
    // pushed first and the 4 x 4 image second.
    page.images.push_back(image);
    page.images.push_back(vivtest::SolidImage(4, 4, 77));
    pubwriter::Ornament bg;
    bg.name = "bg";
    page.ornaments.push_back(bg);
    pubwriter::Ornament dot;
    dot.name = "dot";
    dot.image = 1;
    dot.x = 300;
    dot.y = 300;
    // Starts hidden, so a pixel of colour 77 in a test proves that DisplayImageInSimStatus drew
    // it.
    dot.flags = kOrnamentInvisible;
    page.ornaments.push_back(dot);
    // The tests click at (150, 150) for this one and at (350, 150) for "close", both well inside
    // their rectangles.
    page.hotspots.push_back(Hotspot("info", {100, 100, 199, 199}, vivtest::Action(2, {1})));
    page.hotspots.push_back(Hotspot("close", {300, 100, 399, 199}));
    return page;
}

// Fixture that adds pages, two distinct palettes and input helpers to the main window fixture.
// Coordinates passed to its helpers are those of the 640 x 368 view; Mouse and ViewAt add the 56
// lines above it.
class EffectsTest : public MainWndFixture {
protected:
    void SetUp() override
    {
        MainWndFixture::SetUp();
        g_bActionsEnabled = 1;
        ResetPageJumpState();
        ResetTextEntry();
        // The F7 test looks for its screenshot in this directory, which is created on the
        // temporary C drive in the next line.
        std::snprintf(g_szStartDirectory, sizeof g_szStartDirectory, "%s", "C:\\VIVARN");
        temp.mkdir("C/VIVARN");
        game = TestPalette();
        game[kGameCyan] = {0, 255, 255, 0};
        own = TestPalette();
        // Flipping bits of red changes every entry, for example red 0 becomes 85, so comparing the
        // screen with one palette cannot succeed by accident while the other is active. The fixed
        // entries below are set afterwards so that the flip does not alter them.
        for (plat::PaletteEntry& e : own) e.r = static_cast<uint8_t>(e.r ^ 0x55);
        own[kSimCyan] = {0, 255, 255, 0};
        own[kGameCyan] = {1, 2, 3, 0};
        own[0] = {0, 0, 0, 0};
    }

    void TearDown() override
    {
        // Cleared first, so that nothing sent to the library during the rest of the teardown runs
        // a test's callback. The pointer is null when a test ended before the probe was started.
        if (probe != nullptr) probe->inside = nullptr;
        // The window goes before the page table is freed and the main window is torn down, as it
        // was built from a page of that table and shows on that window.
        DestroySimStatus(false);
        ResetTextEntry();
        ResetPageJumpState();
        g_PageTable.Free();
        MainWndFixture::TearDown();
    }

    // Pages: 1 "Hall" (the book's size), 2 "Wide" (scrolls), 3 "simstat", 4 "small" (a sim
    // page of the wrong size); the cursors; page 1 shown with the game palette.
    void Start(bool showPage = true)
    {
        const std::vector<pubwriter::Page> pages = {ColumnPage("Hall", 640, 368),
                                                    ColumnPage("Wide", 1280, 368),
                                                    SimPage("simstat"), SimPage("small", 320, 200)};
        // The position in this list gives the page number used by DoPageJump, counted from 1, so
        // reordering the pages would break the jumps to 1 and 2.
        ASSERT_TRUE(pubwriter::WritePageFile(HostPath("D", "VIVDATA/PAGES.DAT"), pages));
        ASSERT_TRUE(g_PageTable.Open(kPagesFileName));
        const plat::Palette cursors = TestPalette();
        // The arrow is solid colour 1 and the hand solid colour 2, so a single pixel tells which
        // cursor was drawn.
        ASSERT_TRUE(pubwriter::WriteBmp8(HostPath("D", "VIVDATA/CURSORS/SIMARROW.BMP"),
                                         pubwriter::SolidBmp8(8, 8, 1, cursors)));
        ASSERT_TRUE(pubwriter::WriteBmp8(HostPath("D", "VIVDATA/CURSORS/SIMHAND.BMP"),
                                         pubwriter::SolidBmp8(8, 8, 2, cursors)));
        ASSERT_TRUE(CreateWindow(640, 368, kTop));
        InstallActionLinks();
        InstallTextEntryLinks();
        InstallSimStatusLinks();
        ASSERT_NE(StartProbe(), nullptr);
        // Written even when no page is shown, because tests without a page still compare the
        // screen with this palette.
        ASSERT_TRUE(WriteDisplayPalette(game));
        if (showPage) {
            ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
        }
        // Drops the events of starting up and showing page 1; tests count only what they cause
        // themselves.
        probe->events.clear();
    }

public:
    // Public because the lambdas in EscapeEnterAndEndSendTheirAnswers call it through an
    // EffectsTest reference, which C++ does not allow for a protected member from a derived test
    // class.
    void Key(uint32_t message, uint32_t key) { plat::SendMessage(wnd->Handle(), message, key, 1); }

protected:
    // Sends each character as a key code, which works for capital letters, digits and space since
    // their codes equal the characters. A lower-case 'a' would arrive as 0x61, a numeric pad key.
    void Type(const std::string& keys)
    {
        for (char c : keys) {
            Key(plat::WM_KEYDOWN, static_cast<uint8_t>(c));
            Key(plat::WM_KEYUP, static_cast<uint8_t>(c));
        }
    }

    // Takes view coordinates: (150, 150) is sent as (150, 206) in the window.
    void Mouse(uint32_t message, int32_t x, int32_t y)
    {
        plat::SendMessage(wnd->Handle(), message, 0, plat::MakePointParam(x, y + kTop));
    }

    // Keeps the order in which the events arrived, so an index into the result is also a position
    // in time.
    std::vector<ProbeEvent> Events(uint32_t slot) const
    {
        std::vector<ProbeEvent> out;
        for (const ProbeEvent& e : probe->events)
            if (e.slot == slot) out.push_back(e);
        return out;
    }

    plat::Palette Screen() const
    {
        plat::Palette p{};
        // An EXPECT rather than an ASSERT, because ASSERT can only be used in functions that
        // return void.
        EXPECT_TRUE(ReadDisplayPalette(p));
        return p;
    }

    // The visible area of the back buffer, row by row.
    std::vector<uint8_t> View()
    {
        // Collects 640 x 368 bytes, so two calls can be compared as a whole to show that nothing
        // was redrawn.
        std::vector<uint8_t> pixels;
        for (int32_t y = kTop; y < kTop + 368; ++y)
            pixels.insert(pixels.end(), Back().Row(y), Back().Row(y) + 640);
        return pixels;
    }
    uint8_t ViewAt(int32_t x, int32_t y) { return Back().PixelAt(x, y + kTop); }

    // The palette on the screen after Start, and the one most tests hand to ShowSimStatus.
    plat::Palette game{};
    plat::Palette own{};
};

// --- Typed text -------------------------------------------------------------------------------

const plat::Rect kEntryRect{100, 100, 200, 130};

// Every refused call comes before the valid one. Since only one entry may run at a time, a refusal
// that left something running would make the later start fail.
TEST_F(EffectsTest, EntryLengthsAreOneToEightAndTheNinthKeyIsIgnored)
{
    Start();
    EXPECT_FALSE(BeginTextEntry(kEntryRect, 9, 3, nullptr));
    EXPECT_FALSE(BeginTextEntry(kEntryRect, 0, 3, nullptr));
    // Four rectangles reach one pixel past an edge of the 640 x 368 page, and the last two have no
    // width or no height.
    const plat::Rect outside[] = {{-1, 0, 10, 10}, {0, -1, 10, 10}, {0, 0, 641, 10},
                                  {0, 0, 10, 369}, {10, 0, 10, 10}, {0, 10, 10, 10}};
    for (const plat::Rect& r : outside) EXPECT_FALSE(BeginTextEntry(r, 8, 3, nullptr));
    ASSERT_TRUE(BeginTextEntry(kEntryRect, 8, 3, nullptr));
    EXPECT_FALSE(BeginTextEntry(kEntryRect, 8, 3, nullptr));  // one at a time
    Type("12345678X");
    EXPECT_STREQ(TextEntryText(), "12345678");
    Key(plat::WM_KEYDOWN, plat::VK_RETURN);
    const auto done = Events(kSlotTextEntry);
    ASSERT_EQ(done.size(), 1u);
    // Number 0 means finished and 1 means cancelled, as the table in
    // EscapeEnterAndEndSendTheirAnswers shows.
    EXPECT_EQ(done[0].number, 0u);
    EXPECT_EQ(done[0].text, "12345678");
    EXPECT_FALSE(IsTextEntryRunning());
}

// The same key is typed with and without Shift and gives a capital both times. The ignored keys
// leave no trace in the text, and Backspace then removes the trailing space only.
TEST_F(EffectsTest, KeysGiveUpperCaseDigitsAndSpaceOnlyAndBackspaceErases)
{
    Start();
    ASSERT_TRUE(BeginTextEntry(kEntryRect, 8, 3, nullptr));
    plat::NoteKeyState(plat::VK_SHIFT, true);
    Type("A");
    plat::NoteKeyState(plat::VK_SHIFT, false);
    Type("A");
    for (uint32_t key : {0xBAu, 0x60u, 0x6Eu}) Key(plat::WM_KEYDOWN, key);  // ';', numeric pad
    Type("4 ");
    EXPECT_STREQ(TextEntryText(), "AA4 ");
    Key(plat::WM_KEYDOWN, plat::VK_BACK);
    EXPECT_STREQ(TextEntryText(), "AA4");
    // The text is drawn: the rectangle holds more than its background.
    bool drawn = false;
    // 3 is the background colour passed to BeginTextEntry, so any other value inside the rectangle
    // is part of a letter.
    for (int32_t y = kEntryRect.top; y < kEntryRect.bottom; ++y)
        for (int32_t x = kEntryRect.left; x < kEntryRect.right; ++x)
            drawn |= wnd->GetPageSurface()->PixelAt(x, y) != 3;
    EXPECT_TRUE(drawn);
}

TEST_F(EffectsTest, BackspaceOnAnEmptyTextDoesNotRedraw)
{
    Start();
    ASSERT_TRUE(BeginTextEntry(kEntryRect, 4, 3, nullptr));
    // A patch of foreign colour in the corner shows whether the rectangle was repainted. It
    // survives Backspace on an empty text, and typing "B" then wipes it back to background 3,
    // which proves that a redraw does cover this spot.
    const plat::Rect mark{kEntryRect.left, kEntryRect.top, kEntryRect.left + 5, kEntryRect.top + 5};
    wnd->GetPageSurface()->ColorFill(&mark, 99);
    Key(plat::WM_KEYDOWN, plat::VK_BACK);
    EXPECT_EQ(wnd->GetPageSurface()->PixelAt(kEntryRect.left, kEntryRect.top), 99);
    Type("B");
    EXPECT_EQ(wnd->GetPageSurface()->PixelAt(kEntryRect.left, kEntryRect.top), 3);
}

TEST_F(EffectsTest, EscapeEnterAndEndSendTheirAnswers)
{
    Start();
    struct Case {
        // A plain function pointer, so the lambdas below capture nothing and receive the test as
        // an argument.
        void (*finish)(EffectsTest&);
        uint32_t cancelled;
        // Separates a null text, sent on cancelling, from the empty string sent when an entry is
        // finished without typing.
        bool nullText;
        const char* text;
    };
    const Case cases[] = {
        {[](EffectsTest& t) { t.Key(plat::WM_KEYDOWN, plat::VK_ESCAPE); }, 1, true, ""},
        {[](EffectsTest& t) { t.Key(plat::WM_KEYDOWN, plat::VK_RETURN); }, 0, false, ""},
        {[](EffectsTest&) { EndTextEntry(true); }, 1, true, ""},
        {[](EffectsTest&) { EndTextEntry(false); }, 0, false, ""},
    };
    for (const Case& c : cases) {
        // Leaves exactly one event per case; the count after the loop relies on the last case's
        // event still being there.
        probe->events.clear();
        ASSERT_TRUE(BeginTextEntry(kEntryRect, 4, 3, nullptr));
        c.finish(*this);
        const auto done = Events(kSlotTextEntry);
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0].number, c.cancelled);
        EXPECT_EQ(done[0].nullText, c.nullText);
        EXPECT_EQ(done[0].text, c.text);
    }
    EndTextEntry(true);  // none runs: nothing is sent
    EXPECT_EQ(Events(kSlotTextEntry).size(), 1u);
}

TEST_F(EffectsTest, NoEntryOnAScrollablePageOrWithoutAPage)
{
    // First without any page, then on "Wide", which at 1280 pixels is twice the view's width and
    // therefore scrolls.
    Start(false);
    EXPECT_FALSE(BeginTextEntry(kEntryRect, 4, 3, nullptr));
    ASSERT_TRUE(DoPageJump(2, false, nullptr, false, false));
    EXPECT_FALSE(BeginTextEntry(kEntryRect, 4, 3, nullptr));
}

TEST_F(EffectsTest, APageDisplayCancelsTheEntry)
{
    Start();
    ASSERT_TRUE(BeginTextEntry(kEntryRect, 4, 3, nullptr));
    Type("7");
    // Jumping to the page already shown is enough to cancel. The typed "7" is lost, since the
    // event carries a null text.
    ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
    const auto done = Events(kSlotTextEntry);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].number, 1u);
    EXPECT_TRUE(done[0].nullText);
    EXPECT_FALSE(IsTextEntryRunning());
}

TEST_F(EffectsTest, F7DuringAnEntryWritesNoScreenshot)
{
    Start();
    ASSERT_TRUE(BeginTextEntry(kEntryRect, 4, 3, nullptr));
    Key(plat::WM_KEYDOWN, plat::VK_F7);
    Key(plat::WM_KEYUP, plat::VK_F7);
    EXPECT_FALSE(std::filesystem::exists(temp.file("C/VIVARN/scrn0000.bmp")));
    // The same key after the entry has ended does write the file, which shows that the first check
    // looked for the right name.
    EndTextEntry(true);
    Key(plat::WM_KEYDOWN, plat::VK_F7);
    Key(plat::WM_KEYUP, plat::VK_F7);
    EXPECT_TRUE(std::filesystem::exists(temp.file("C/VIVARN/scrn0000.bmp")));
}

// --- Sim-status window ------------------------------------------------------------------------

TEST_F(EffectsTest, CreationNeedsAKnownPageOfTheWindowsSize)
{
    Start();
    EXPECT_FALSE(CreateSimStatus("nowhere"));
    EXPECT_EQ(GetSimStatusWindow(), nullptr);
    // Its page exists but measures 320 x 200 instead of 640 x 368.
    EXPECT_FALSE(CreateSimStatus("small"));
    EXPECT_EQ(GetSimStatusWindow(), nullptr);
    ASSERT_TRUE(CreateSimStatus("simstat"));
    TCSimStatusWindow* first = GetSimStatusWindow();
    // True here only says that a window exists: the same name was refused while there was none.
    EXPECT_TRUE(CreateSimStatus("small"));  // the first window stays
    EXPECT_EQ(GetSimStatusWindow(), first);
    EXPECT_EQ(first->GetSurface()->PixelAt(5, 5), kSimCorner);
}

TEST_F(EffectsTest, WindowSurfaceOfTheSimStatusIdIsTheWindowsWhileItExists)
{
    Start();
    EXPECT_EQ(GetWindowSurface(kSimStatusWindowId), nullptr);
    ASSERT_TRUE(CreateSimStatus("simstat"));
    ASSERT_NE(GetSimStatusWindow()->GetSurface(), nullptr);
    EXPECT_EQ(GetWindowSurface(kSimStatusWindowId), GetSimStatusWindow()->GetSurface());
    // The lookup goes by id, so the existing sim-status window is not handed out for the menu's
    // id.
    EXPECT_EQ(GetWindowSurface(kMenuWindowId), nullptr);
    DestroySimStatus(false);
    EXPECT_EQ(GetWindowSurface(kSimStatusWindowId), nullptr);
}

TEST_F(EffectsTest, ShowWithoutTheMainPageFailsAndChangesNothing)
{
    Start(false);
    ASSERT_TRUE(CreateSimStatus("simstat"));
    const std::vector<uint8_t> before = View();
    EXPECT_FALSE(ShowSimStatus(own.data(), true, 0));
    EXPECT_FALSE(IsSimStatusWindowShown());
    EXPECT_EQ(Screen(), game);
    EXPECT_EQ(View(), before);
}

TEST_F(EffectsTest, OwnPaletteBlitsOpaqueWhateverTheKeyAndHidingRestoresTheGame)
{
    Start();
    ASSERT_TRUE(CreateSimStatus("simstat"));
    // Passes 12, the corner's own colour, as key. The corner still shows 12 below, so the key has
    // no effect when the window brings its own palette.
    ASSERT_TRUE(ShowSimStatus(own.data(), true, kSimCorner));
    EXPECT_TRUE(IsSimStatusWindowShown());
    EXPECT_EQ(Screen(), own);
    EXPECT_EQ(ViewAt(5, 5), kSimCorner);
    EXPECT_EQ(ViewAt(300, 50), kSimFill);
    // A second show is done at once: the saved game palette stays the game's.
    ASSERT_TRUE(ShowSimStatus(TestPalette().data(), true, 0));
    // Saving again on the second show would store the window's palette as the game's, and hiding
    // would then restore the wrong colours.
    EXPECT_EQ(SimStatusSavedPalette(), game);
    EXPECT_EQ(Screen(), own);

    const std::vector<uint8_t> shown = View();
    ASSERT_TRUE(HideSimStatus(false));  // no redraw: only the palette comes back
    EXPECT_FALSE(IsSimStatusWindowShown());
    EXPECT_EQ(Screen(), game);
    EXPECT_EQ(View(), shown);
    EXPECT_TRUE(HideSimStatus(true));  // hidden already
}

TEST_F(EffectsTest, KeyIndexBelow256BlitsOverTheComposedViewAndFromThereOpaque)
{
    Start();
    ASSERT_TRUE(CreateSimStatus("simstat"));
    struct Case {
        uint32_t key;
        uint8_t corner;  // what (5, 5) shows
    };
    // With key 12 the corner is left out and the page's pixel shows through, while the area of
    // colour 40 is drawn. Keys of 256 and above match no pixel, so the corner appears.
    const Case cases[] = {
        {kSimCorner, ColumnPixel(5, 5)}, {300, kSimCorner}, {0xFFFFFFFFu, kSimCorner}};
    for (const Case& c : cases) {
        ASSERT_TRUE(ShowSimStatus(nullptr, false, c.key)) << c.key;
        EXPECT_EQ(ViewAt(5, 5), c.corner) << c.key;
        EXPECT_EQ(ViewAt(300, 50), kSimFill) << c.key;
        EXPECT_EQ(Screen(), game);
        // Redraws the page, so the next case starts from a view without remains of this one.
        ASSERT_TRUE(HideSimStatus(true));
        EXPECT_EQ(ViewAt(5, 5), ColumnPixel(5, 5));
    }
}

TEST_F(EffectsTest, APaletteWithoutCyanFailsAndGivesTheGameItsColoursBack)
{
    Start();
    ASSERT_TRUE(CreateSimStatus("simstat"));
    ClearLog();
    const plat::Palette noCyan = TestPalette();
    EXPECT_FALSE(ShowSimStatus(noCyan.data(), true, 0));
    EXPECT_FALSE(IsSimStatusWindowShown());
    EXPECT_EQ(Screen(), game);
    EXPECT_EQ(ViewAt(5, 5), ColumnPixel(5, 5));  // the view recomposed over the black
    EXPECT_NE(ReadLog().find("There is no transparent colour (0, 255, 255) in the sim-status "
                             "palette."),
              std::string::npos);
    // Without a palette the game palette is searched: the test palette has no cyan either.
    ASSERT_TRUE(WriteDisplayPalette(noCyan));
    EXPECT_FALSE(ShowSimStatus(nullptr, true, 300));
    EXPECT_EQ(Screen(), noCyan);
}

TEST_F(EffectsTest, AHotspotClickSendsItsNameAndDoesNotJump)
{
    Start();
    ASSERT_TRUE(CreateSimStatus("simstat"));
    ASSERT_TRUE(ShowSimStatus(own.data(), true, 0));
    probe->events.clear();
    Mouse(plat::WM_MOUSEMOVE, 150, 150);
    EXPECT_EQ(g_dwCursorKind, 2u);  // the hand over a hotspot
    Mouse(plat::WM_LBUTTONDOWN, 150, 150);
    Mouse(plat::WM_LBUTTONUP, 150, 150);
    const auto clicks = Events(kSlotSimStatusClick);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].text, "info");
    // "info" carries a jump to page 1, so a page entry event here would mean that its action had
    // run.
    EXPECT_TRUE(Events(kSlotEnterPage).empty());
    EXPECT_TRUE(IsSimStatusWindowShown());
    // The window's cursor (the hand, colour 2) is drawn at the mouse.
    EXPECT_TRUE(GetSimStatusWindow()->IsCursorDrawn());
    EXPECT_EQ(ViewAt(150, 150), 2);
}

TEST_F(EffectsTest, WithoutInputTheWindowTakesNoClicksAndCountsAsNotShownForTheCursor)
{
    Start();
    ASSERT_TRUE(CreateSimStatus("simstat"));
    ASSERT_TRUE(ShowSimStatus(nullptr, false, 300));
    EXPECT_TRUE(IsSimStatusWindowShown());
    // The two queries differ on purpose: the first tells whether the window is on the screen, the
    // second is false when it was shown without input.
    EXPECT_FALSE(GetSimStatusWindow()->IsShown());
    EXPECT_TRUE(g_pfnSimStatusHidesCursor());
    Mouse(plat::WM_LBUTTONDOWN, 150, 150);
    Mouse(plat::WM_LBUTTONUP, 150, 150);
    EXPECT_TRUE(Events(kSlotSimStatusClick).empty());
    EXPECT_TRUE(Events(kSlotEnterPage).empty());
}

TEST_F(EffectsTest, ImagesHotspotStatesAndThePageDisplayTakingTheWindowDown)
{
    Start();
    ASSERT_TRUE(CreateSimStatus("simstat"));
    ASSERT_TRUE(ShowSimStatus(own.data(), true, 0));
    const plat::Point at{10, 40};
    ASSERT_TRUE(DisplayImageInSimStatus("dot", &at));
    EXPECT_EQ(ViewAt(10, 40), 77);  // shown at once
    EXPECT_FALSE(DisplayImageInSimStatus("none", nullptr));
    // Without a position the image lands at its ornament's own place, (300, 300).
    ASSERT_TRUE(DisplayImageInSimStatus("dot", nullptr));
    EXPECT_EQ(GetSimStatusWindow()->GetSurface()->PixelAt(300, 300), 77);

    plat::DcHandle dc = 0;
    ASSERT_TRUE(GetSimStatusDC(&dc));
    EXPECT_TRUE(ReleaseSimStatusDC(dc));
    // A device context can be released once; the second release is refused.
    EXPECT_FALSE(ReleaseSimStatusDC(dc));

    ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
    EXPECT_FALSE(IsSimStatusWindowShown());
    EXPECT_EQ(Screen(), game);
    EXPECT_NE(GetSimStatusWindow(), nullptr);  // hidden, not destroyed
    DestroySimStatus(true);
    EXPECT_EQ(GetSimStatusWindow(), nullptr);
    // With no window at all hiding fails, whereas hiding one that is merely hidden succeeds.
    EXPECT_FALSE(HideSimStatus(true));
}

TEST_F(EffectsTest, Code86SetsAHotspotOfTheSimStatusPageByItsWholeName)
{
    Start();
    InstallSimStatusControlFunctions();
    ASSERT_TRUE(CreateSimStatus("simstat"));
    ASSERT_TRUE(ShowSimStatus(own.data(), true, 0));
    const TCPage& page = *GetSimStatusWindow()->GetPage();
    // The cases build on each other: each starts from the hotspot states the one before left.
    // "INFO" matches "info", so case does not matter.
    struct Case {
        const char* hotspot;
        uint32_t state;
        uint32_t result;
        bool infoOn;  // afterwards
        bool closeOn;
    } cases[] = {
        {"INFO", 0, kCfResultSuccess, false, true},
        {"inf", 1, kCfResultNoHotspot, false, true},  // a name, not a prefix
        {"close", 0, kCfResultSuccess, false, false},
        {"info", 1, kCfResultSuccess, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotspot);
        ControlFunctionBlock b;
        // The zeroed block also ends the name, as the copy below leaves out the terminator.
        std::memset(&b, 0, sizeof b);
        std::memcpy(b.hotspot, c.hotspot, std::strlen(c.hotspot));
        b.flag1 = c.state;
        EXPECT_EQ(plat::SendMessage(wnd->Handle(), kControlFunctionMessage, 86,
                                    reinterpret_cast<intptr_t>(&b)),
                  c.result);
        // Starts as the opposite of the expected value, so a query that succeeds without writing
        // its answer is noticed.
        bool on = !c.infoOn;
        ASSERT_TRUE(page.GetHotspotState("info", &on));
        EXPECT_EQ(on, c.infoOn);
        ASSERT_TRUE(page.GetHotspotState("close", &on));
        EXPECT_EQ(on, c.closeOn);
    }
    // The disabled "close" takes no click; the enabled "info" does.
    probe->events.clear();
    for (int32_t x : {350, 150}) {
        Mouse(plat::WM_MOUSEMOVE, x, 150);
        Mouse(plat::WM_LBUTTONDOWN, x, 150);
        Mouse(plat::WM_LBUTTONUP, x, 150);
    }
    const auto clicks = Events(kSlotSimStatusClick);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].text, "info");
}

}  // namespace
