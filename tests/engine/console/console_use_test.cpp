// Using the console on the main window with the probe library: keys and typed access texts,
// clicks and hovers offered to its pages, its frame and clock, its verbs, and a close from
// inside its own handler.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/base/engine_settings.h"
#include "engine/console/console.h"
#include "engine/console/console_sounds.h"
#include "engine/display/display_manager.h"
#include "engine/media/wave_sounds.h"
#include "engine/session/menu_mode.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "interface/control_codes.h"
#include "platform/gfx/surface.h"
#include "platform/settings/settings.h"
#include "platform/ui/messages.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"

using namespace contest;

namespace {

constexpr uint8_t kGrey = 203;  // (206, 206, 206) in the standard console palette
// Pages and images are painted in one flat palette index each, so a single pixel tells which of
// them is on top.
constexpr uint8_t kTechColour = 43, kMapColour = 44, kLocColour = 45;

// The helpers drive the console through the global input hooks that the main window's messages
// use, and judge it by its page name, by pixels and by the calls the probe library recorded.
class ConsoleUseTest : public ConsoleFixture {
protected:
    // The log-in text lives in the settings of the process, which outlive the fixture. Without
    // this a later test that expects the setting to be missing would find the text of an earlier
    // one.
    void TearDown() override
    {
        plat::ProcessSettings().DeleteValue(EngineSettingsKey(), "ConsoleLoginText");
        ConsoleFixture::TearDown();
    }

    // The ASSERT macros return from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The key has to exist before a value can be
    // set under it.
    void SetLogInText(const char* text)
    {
        ASSERT_TRUE(plat::ProcessSettings().CreateKey(EngineSettingsKey()));
        ASSERT_TRUE(plat::ProcessSettings().SetValue(EngineSettingsKey(), "ConsoleLoginText",
                                                     plat::SettingValue::FromString(text)));
    }

    // The standard pages plus "tech", with a hotspot on "initial" and "tech".
    void Start(std::vector<pubwriter::Page> extra = {})
    {
        // The order fixes the page numbers that tests pass to LoadPage and to the jump verb:
        // "other" is 1, "initial" 2, "menuscreen" 3 and "tech" 4. Extra pages therefore start at
        // 5.
        std::vector<pubwriter::Page> pages = {
            SolidPage("other", kOtherColour), SolidPage("initial", kInitialColour),
            SolidPage("menuscreen", kMenuScreenColour), SolidPage("tech", kTechColour)};
        for (pubwriter::Page& page : extra) pages.push_back(std::move(page));
        ASSERT_NO_FATAL_FAILURE(StartConsole(&pages));
    }

    static void Key(uint32_t key)
    {
        g_InputModes.consoleKey(plat::WM_KEYDOWN, key, 1, 0);
        // The key-down may close the console, as a log-in followed by a restart or an exit can, so
        // the key-up is sent just while one is still open.
        if (g_pConsole != nullptr) g_InputModes.consoleKey(plat::WM_KEYUP, key, 1, 0);
    }
    static void Type(const char* text)
    {
        // Characters are sent as key codes. Capital letters and digits have the same number in
        // both, but a small letter would arrive as some other key, so texts here are in capitals.
        // The cast keeps a character above 127 from turning into a huge key code by sign
        // extension.
        for (const char* c = text; *c != '\0'; ++c) Key(static_cast<unsigned char>(*c));
    }
    static void Mouse(uint32_t message, int32_t x, int32_t y, uint32_t flags = 0)
    {
        // The point is in screen pixels of the 640 by 480 console, and `flags` tells which buttons
        // are held during the message.
        g_InputModes.consoleMouse(message, flags, plat::Point{x, y});
    }
    size_t Slot(uint32_t slot) const
    {
        // Counts the recorded library calls of one kind since `events` was last cleared. Slot 14
        // is the call for a key going down and slot 15 the one for a key coming up.
        size_t n = 0;
        for (const ProbeEvent& e : probe->events) n += e.slot == slot;
        return n;
    }
    static bool SoundPlays(uint32_t n)
    {
        // Sounds are numbered from 1 and their handles stored from 0. A negative handle means that
        // there is no sound to ask, and it must be caught before the cast to unsigned.
        const int32_t h = g_aConsoleSoundHandles[n - 1];
        return h >= 0 && GetWaveSound(static_cast<uint32_t>(h)) != nullptr &&
               GetWaveSound(static_cast<uint32_t>(h))->IsPlaying();
    }
};

TEST_F(ConsoleUseTest, TheLogInTextIsTypedIntoTheBoxAndNeverLogged)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The setting is written before the console opens, so it is in place whenever the console
    // comes to read it.
    ASSERT_NO_FATAL_FAILURE(SetLogInText("GREENHOUSE"));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ASSERT_STREQ(g_pConsole->PageName(), "initial");
    EXPECT_EQ(g_pConsole->TextEntry(), 1u);
    // Opening the console makes library calls and log lines of its own. Dropping the calls and
    // keeping a copy of the log here leaves the typing as the cause of anything new.
    probe->events.clear();
    const std::string logBefore = ReadLog();

    // Backspace on an empty box does nothing; a 17th character is ignored.
    Key(plat::VK_BACK);
    EXPECT_STREQ(g_pConsole->TypedText(), "");
    Type("ABCDEFGHIJKLMNOPQ");
    EXPECT_STREQ(g_pConsole->TypedText(), "ABCDEFGHIJKLMNOP");
    // Sixteen Backspaces empty the box exactly. Had the seventeenth letter been kept, the "A"
    // would remain in front and the text compared below would not match.
    for (int i = 0; i < 16; ++i) Key(plat::VK_BACK);
    Type("GREENHOUSX");
    Key(plat::VK_BACK);
    Type("E");
    EXPECT_STREQ(g_pConsole->TypedText(), "GREENHOUSE");
    // Typed text reaches neither the library nor the log.
    EXPECT_EQ(Slot(14), 0u);
    EXPECT_EQ(Slot(15), 0u);
    // The whole log must be unchanged, which is stricter than searching it for the text: not even
    // a line for a single key may appear.
    EXPECT_EQ(ReadLog(), logBefore);

    // The down is sent without its up, so the page change is the work of the down alone, and the
    // last check of this test counts a single key-up in slot 15.
    g_InputModes.consoleKey(plat::WM_KEYDOWN, plat::VK_RETURN, 1, 0);
    EXPECT_EQ(g_ConsoleAccess.loggedIn, 1u);
    EXPECT_STREQ(g_pConsole->PageName(), "menuscreen");
    EXPECT_EQ(g_pConsole->TextEntry(), 0u);
    EXPECT_EQ(ReadLog().find("GREENHOUSE"), std::string::npos);
    // The Enter that submits a text is kept from the library too. Once the box is gone the next
    // Enter does get there, as the count of 1 below shows.
    EXPECT_EQ(Slot(14), 0u);

    // Enter on "menuscreen" shows "tech" and still reaches the library.
    g_InputModes.consoleKey(plat::WM_KEYDOWN, plat::VK_RETURN, 1, 0);
    EXPECT_STREQ(g_pConsole->PageName(), "tech");
    ASSERT_EQ(Slot(14), 1u);
    EXPECT_EQ(probe->events.back().number, plat::VK_RETURN);
    g_InputModes.consoleKey(plat::WM_KEYUP, plat::VK_RETURN, 1, 0);
    EXPECT_EQ(Slot(15), 1u);
}

TEST_F(ConsoleUseTest, AWrongTextIsRefusedAndAMissingSettingTakesTheBuiltInText)
{
    struct Case {
        const char* setting;  // null: missing
        const char* typed;
        bool accepted;
    };
    // A setting that is present replaces the built-in text and does not add to it: with "ORCHARD"
    // set, "GREENHOUSE" is refused. With no setting the built-in text is the one accepted, and it
    // must match in full, so "GREENHOUS" fails.
    const Case cases[] = {{"GREENHOUSE", "GREENHOUS", false},
                          {"GREENHOUSE", "", false},
                          {"ORCHARD", "GREENHOUSE", false},
                          {"ORCHARD", "ORCHARD", true},
                          {nullptr, "", false},
                          {nullptr, "GREENHOUS", false},
                          {nullptr, "GREENHOUSE", true},
                          {"", "GREENHOUSE", true}};
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "(missing)") + "/" + c.typed);
        // Deleted at the start of each row, since a row for a missing setting would otherwise run
        // with the text of the row before it.
        plat::ProcessSettings().DeleteValue(EngineSettingsKey(), "ConsoleLoginText");
        if (c.setting != nullptr) {
            ASSERT_NO_FATAL_FAILURE(SetLogInText(c.setting));
        }
        // The access state is global and an accepted row leaves it at 1. Without the reset the
        // next console would open past the log-in page.
        g_ConsoleAccess.loggedIn = 0;
        ASSERT_TRUE(OpenConsole(nullptr, 0));
        // The mark is taken after opening, so the search below covers just what the attempts add
        // to the log.
        const size_t logged = ReadLog().size();
        // A refused text is tried twice to show that the box is emptied and still takes input. An
        // accepted one is tried once, because its page is gone afterwards.
        for (int attempt = 0; attempt < (c.accepted ? 1 : 2); ++attempt) {
            Type(c.typed);
            Key(plat::VK_RETURN);
            EXPECT_STREQ(g_pConsole->PageName(), c.accepted ? "menuscreen" : "initial");
            EXPECT_EQ(g_pConsole->TextEntry(), c.accepted ? 0u : 1u);
            EXPECT_STREQ(g_pConsole->TypedText(), "");
            // The sound must be silent on acceptance as well, so an accepted row that follows a
            // refused one also needs the earlier refusal sound to have ended by then.
            EXPECT_EQ(SoundPlays(kConsoleRefusalSound), !c.accepted);
        }
        EXPECT_EQ(g_ConsoleAccess.loggedIn, c.accepted ? 1u : 0u);
        // Searching for an empty text would succeed at position 0 of any log, so a row that types
        // nothing looks for the built-in word instead.
        EXPECT_EQ(ReadLog().substr(logged).find(c.typed[0] != '\0' ? c.typed : "GREENHOUSE"),
                  std::string::npos);
        CloseConsole(-1);
    }
    // The last row was accepted and the flag outlives the fixture, so it is put back for the tests
    // that follow.
    g_ConsoleAccess.loggedIn = 0;
}

// A refused log-in text is said in the box in the console's red ("NOT ACCEPTED"), as the pod's
// screen says it; the next key clears it, a letter typed in its place, a Backspace alone.
TEST_F(ConsoleUseTest, ARefusedTextIsSaidInItsBoxUntilTheNextKey)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(SetLogInText("GREENHOUSE"));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    // The area is 108 pixels wide and 13 high. The right and bottom edges are outside it, as the
    // loops below treat them.
    const plat::Rect box{175, 293, 283, 306};
    // The box's pixels in a red of the console's palette; -1 when some lie in its last two
    // columns, where words cut at the box's edge would end.
    const auto redInTheBox = [&box] {
        const plat::Palette& palette = g_pConsole->Palette();
        plat::Surface* back = GetBackBuffer();
        int n = 0;
        bool cut = false;
        for (int32_t y = box.top; y < box.bottom; ++y)
            for (int32_t x = box.left; x < box.right; ++x) {
                // The back buffer holds palette indices, so each pixel goes through the console's
                // palette before its colour can be judged.
                const plat::PaletteEntry& e = palette[back->PixelAt(x, y)];
                // Red has to lead both other parts by more than 60. A grey such as (206, 206, 206)
                // fails, since 206 is not above 266.
                const bool red = e.r > e.g + 60 && e.r > e.b + 60;
                n += red;
                // The last two columns are x = 281 and 282. Red there means that the words ran
                // into the edge of the box.
                cut = cut || (red && x >= box.right - 2);
            }
        // The -1 fails both kinds of check below, "more than 20" and "exactly 0", so words that
        // are cut off cannot pass for either state.
        return cut ? -1 : n;
    };
    // Shows first that the untouched box counts as free of red, so later counts come from the
    // refusal words.
    EXPECT_EQ(redInTheBox(), 0);
    struct Step {
        const char* what;
        uint32_t key;
        const char* typed;
        bool refusal;
    };
    // The steps share one console and each starts from the state the last one left. The first
    // Enter submits "GREENHOUS", typed before the loop, and the third step submits the single "G"
    // of the second.
    const Step steps[] = {
        {"a wrong word", plat::VK_RETURN, "", true},
        {"a letter after it", 'G', "G", false},
        {"wrong again", plat::VK_RETURN, "", true},
        {"a Backspace after it", plat::VK_BACK, "", false},
        {"Enter on the empty box", plat::VK_RETURN, "", true},
    };
    Type("GREENHOUS");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Key(step.key);
        ASSERT_NE(g_pConsole, nullptr);
        EXPECT_STREQ(g_pConsole->PageName(), "initial");
        EXPECT_STREQ(g_pConsole->TypedText(), step.typed);
        EXPECT_EQ(g_pConsole->ShowsRefusal(), step.refusal);
        if (step.refusal)
            EXPECT_GT(redInTheBox(), 20);
        else
            EXPECT_EQ(redInTheBox(), 0);
    }
    // The last step left the refusal on show. The first letter typed here has to clear it and also
    // count as part of the text, or the log-in would fail.
    Type("GREENHOUSE");
    Key(plat::VK_RETURN);
    EXPECT_STREQ(g_pConsole->PageName(), "menuscreen");
    CloseConsole(-1);
    g_ConsoleAccess.loggedIn = 0;
}

// The right button backs out of the console, on the log-in page and past it, as its exit does.
TEST_F(ConsoleUseTest, TheRightButtonLeavesTheConsole)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // With 0 the console opens on the log-in page and with 1 past it. The way out must be the same
    // from both.
    for (uint32_t loggedIn : {0u, 1u}) {
        SCOPED_TRACE(loggedIn);
        g_ConsoleAccess.loggedIn = loggedIn;
        ASSERT_TRUE(OpenConsole(nullptr, 0));
        // Cleared after opening, so the single 1 expected below is what the closing reported.
        probe->events.clear();
        Mouse(plat::WM_RBUTTONUP, 320, 240);
        // The button message closes the console during the call, so the pointer must already be
        // null when it returns.
        EXPECT_EQ(g_pConsole, nullptr);
        EXPECT_EQ(ConsoleEvents(), (std::vector<uint32_t>{1}));
        EXPECT_TRUE(MainPageShown());
    }
    g_ConsoleAccess.loggedIn = 0;
}

// The mail and synthesiser pages: verb 18 leads to their access pages until their texts (here
// the built-in ones) were accepted, and the accepted text moves on to the guarded page.
TEST_F(ConsoleUseTest, TheMailAndSynthesiserTextsOpenTheirGuardedPages)
{
    g_ConsoleAccess.loggedIn = 1;
    // Numbers of the extra pages in the order given to Start, which places them from 5 on.
    const uint32_t kMail = 5, kMailPw = 6, kSynth = 7, kSynthPw = 8;
    ASSERT_NO_FATAL_FAILURE(
        Start({SolidPage("email1", kOtherColour), SolidPage("emailpw", kLocColour),
               SolidPage("synth1", kMapColour), SolidPage("synthpw", kLocColour)}));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    // Builds the record of a jump to a page and runs it as the player's own action, which is what
    // the second argument says.
    auto jump = [](uint32_t page) {
        ConsoleActionRecord record;
        record.verb = 18;
        record.p[0] = page;
        return g_pConsole->DispatchAction(&record, true);
    };
    struct Case {
        uint32_t guarded, accessPage;
        const char* guardedName;
        const char* accessName;
        const char* text;
        // A pointer to the member lets one loop check the right flag for either text. The two must
        // not unlock each other's page.
        uint32_t ConsoleAccessState::*flag;
    };
    const Case cases[] = {
        {kMail, kMailPw, "email1", "emailpw", "LETTERS",
         &ConsoleAccessState::emailPasswordAccepted},
        {kSynth, kSynthPw, "synth1", "synthpw", "MELODY",
         &ConsoleAccessState::synthPasswordAccepted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guardedName);
        // The jump counts as carried out although it lands on the access page and not on the page
        // it named.
        ASSERT_TRUE(jump(c.guarded));
        ASSERT_STREQ(g_pConsole->PageName(), c.accessName);
        EXPECT_EQ(g_pConsole->TextEntry(), 1u);
        // The log-in text is wrong here: each access page compares against a text of its own, and
        // a refusal leaves both the page and the flag as they were.
        Type("GREENHOUSE");
        Key(plat::VK_RETURN);
        EXPECT_STREQ(g_pConsole->PageName(), c.accessName);
        EXPECT_TRUE(SoundPlays(kConsoleRefusalSound));
        EXPECT_EQ(g_ConsoleAccess.*c.flag, 0u);
        Type(c.text);
        Key(plat::VK_RETURN);
        EXPECT_STREQ(g_pConsole->PageName(), c.guardedName);
        EXPECT_TRUE(SoundPlays(kConsoleAcceptanceSound));
        EXPECT_EQ(g_ConsoleAccess.*c.flag, 1u);
        // From now on the jump goes straight to the guarded page.
        ASSERT_TRUE(jump(c.accessPage));
        // The jump before this one moved off the guarded page, so arriving there again is a real
        // page change. With the flag set, the access page no longer comes in between.
        ASSERT_TRUE(jump(c.guarded));
        EXPECT_STREQ(g_pConsole->PageName(), c.guardedName);
        EXPECT_EQ(g_pConsole->TextEntry(), 0u);
    }
    // The whole structure is reset because the test changed three of its flags: the log-in, the
    // mail and the synthesiser.
    g_ConsoleAccess = ConsoleAccessState{};
}

// Page names are names of a page file, which are compared without regard to case: a file
// spelling its access and menu pages in capitals still lets the player in and on.
TEST_F(ConsoleUseTest, AccessPagesSpeltInCapitalsLogInAndGoOn)
{
    // The page list is built by hand because Start always puts the names in small letters. The
    // order, and so the numbering, is the same.
    std::vector<pubwriter::Page> pages = {
        SolidPage("other", kOtherColour), SolidPage("INITIAL", kInitialColour),
        SolidPage("MENUSCREEN", kMenuScreenColour), SolidPage("TECH", kTechColour)};
    ASSERT_NO_FATAL_FAILURE(StartConsole(&pages));
    ASSERT_NO_FATAL_FAILURE(SetLogInText("GREENHOUSE"));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ASSERT_STREQ(g_pConsole->PageName(), "INITIAL");
    EXPECT_EQ(g_pConsole->TextEntry(), 1u);
    Type("GREENHOUSE");
    Key(plat::VK_RETURN);
    EXPECT_EQ(g_ConsoleAccess.loggedIn, 1u);
    ASSERT_STREQ(g_pConsole->PageName(), "MENUSCREEN");
    // The name is checked by text and the page by a pixel, since a page could be current without
    // having been drawn to the back buffer.
    EXPECT_EQ(GetBackBuffer()->PixelAt(320, 300), kMenuScreenColour);
    Key(plat::VK_RETURN);
    EXPECT_STREQ(g_pConsole->PageName(), "TECH");
    EXPECT_EQ(GetBackBuffer()->PixelAt(320, 300), kTechColour);
    g_ConsoleAccess.loggedIn = 0;
}

TEST_F(ConsoleUseTest, ExitFromAHotspotClosesTheConsoleUnderItsOwnHandler)
{
    pubwriter::Page exitPage = SolidPage("exitpage", kOtherColour);
    // Action 24 is the exit verb, here on a square that the mouse moves onto and then clicks at
    // its middle.
    exitPage.hotspots.push_back(
        vivtest::Hotspot("exit", {100, 100, 200, 200}, vivtest::Action(24)));
    g_ConsoleAccess.loggedIn = 1;
    std::vector<pubwriter::Page> extra;
    extra.push_back(exitPage);
    ASSERT_NO_FATAL_FAILURE(Start(extra));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    // The exit page is the first extra one and so has number 5. It is loaded directly, without
    // going through a hotspot.
    ASSERT_TRUE(g_pConsole->LoadPage(5));
    probe->events.clear();
    Mouse(plat::WM_MOUSEMOVE, 150, 150);
    ASSERT_NE(g_pConsole, nullptr);
    // The hand cursor shows that the hotspot was found under the mouse before the click is tried.
    EXPECT_EQ(g_pConsole->Context().cursorKind, kConsoleCursorHand);
    // The button-up runs the exit while the console's own mouse handler is still on the stack.
    // Nothing that runs in the handler after the action may rely on the console still being there.
    Mouse(plat::WM_LBUTTONUP, 150, 150);
    EXPECT_EQ(g_pConsole, nullptr);
    EXPECT_EQ(ConsoleEvents(), (std::vector<uint32_t>{1}));
    EXPECT_TRUE(MainPageShown());
}

TEST_F(ConsoleUseTest, TheClockIsDrawnOnceUntilItChangesOrTheFrameIsComposed)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Answer 7 gives the text of the clock's time. It is set before opening, so the first frame
    // already has a time to draw.
    probe->consoleAnswers[7] = ProbeConsoleAnswer{1, "08:00"};
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    plat::Surface* back = GetBackBuffer();
    // Counts the grey pixels of the clock's text in rows 14 to 27, between the given columns. Zero
    // means that nothing was drawn there.
    auto greyIn = [&](int32_t left, int32_t right) {
        size_t n = 0;
        for (int32_t y = 14; y < 28; ++y)
            for (int32_t x = left; x < right; ++x) n += back->PixelAt(x, y) == kGrey;
        return n;
    };
    ASSERT_TRUE(g_pConsole->ComposeFrame());
    EXPECT_GT(greyIn(20, 69), 0u);
    // The library does not answer the date: nothing is drawn there.
    EXPECT_EQ(greyIn(83, 207), 0u);
    // Unchanged: not drawn again.
    const plat::Rect time{20, 14, 69, 28};
    // Painting over the time makes new drawing visible: any grey found afterwards was put there
    // after this fill.
    back->ColorFill(&time, kOtherColour);
    // The time is still "08:00", so a plain draw skips it and the painted patch stays as it is.
    g_pConsole->DrawClock(false, false);
    EXPECT_EQ(greyIn(20, 69), 0u);
    // Changed: drawn; composed: drawn even unchanged.
    probe->consoleAnswers[7] = ProbeConsoleAnswer{1, "08:01"};
    // The timer fetches the time again, finds "08:01" in place of "08:00" and draws it without a
    // new frame being composed.
    g_pConsole->OnTimer();
    EXPECT_GT(greyIn(20, 69), 0u);
    back->ColorFill(&time, kOtherColour);
    // The answer has not changed since the timer ran. A composed frame covers the old text, so the
    // clock has to be drawn again regardless.
    ASSERT_TRUE(g_pConsole->ComposeFrame());
    EXPECT_GT(greyIn(20, 69), 0u);
}

TEST_F(ConsoleUseTest, TheFrameIsWhiteUnderTheMainPagesWindowAndComesBackAfterTheMenu)
{
    // A main page with a transparent window at (100..299, 100..199).
    pubwriter::Page windowed = SolidPage("windowed", kMapColour);
    // A solid page brings its background as image 0, so this one is image 1, the number the
    // ornament below refers to.
    windowed.images.push_back(vivtest::SolidImage(200, 100, kTransparent));
    windowed.ornaments.push_back(Image("window", 1, 100, 100));
    g_ConsoleAccess.loggedIn = 1;
    std::vector<pubwriter::Page> extra;
    extra.push_back(windowed);
    ASSERT_NO_FATAL_FAILURE(Start(extra));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ASSERT_TRUE(g_pConsole->LoadPage(5));
    plat::Surface* back = GetBackBuffer();
    // Tests every third pixel in both directions, starting at row 40 to stay below the clock's
    // text. An ASSERT inside a lambda leaves just the lambda, which is why each call is wrapped.
    auto check = [&] {
        for (int32_t y = 40; y < 480; y += 3)
            for (int32_t x = 0; x < 640; x += 3) {
                // The window's right and bottom edges are outside it: x = 299 is white and x = 300
                // belongs to the page again.
                const bool inside = x >= 100 && x < 300 && y >= 100 && y < 200;
                ASSERT_EQ(back->PixelAt(x, y), inside ? kWhite : kMapColour) << x << "," << y;
            }
    };
    ASSERT_TRUE(g_pConsole->ComposeFrame());
    ASSERT_NO_FATAL_FAILURE(check());
    ASSERT_EQ(OpenMenu(nullptr), kCfResultSuccess);
    // The test composes nothing itself after the menu, so the frame checked below must have been
    // brought back by the end of menu mode.
    EndMenuMode(0);
    ASSERT_NE(g_pConsole, nullptr);
    ASSERT_NO_FATAL_FAILURE(check());
    // A clear-and-repaint with the console open composes it.
    back->ColorFill(nullptr, kOtherColour);
    // The fill wiped the whole back buffer, so the check can pass only if this call draws the
    // console's frame again.
    ClearAndRepaintScreen();
    ASSERT_NO_FATAL_FAILURE(check());
}

TEST_F(ConsoleUseTest, AMapItemShowsItsLocationOverTheMapOnce)
{
    pubwriter::Page map = SolidPage("atmZ", kMapColour);
    // The map covers (500, 400) to (539, 439) and the location (510, 410) to (519, 419), so the
    // sampled pixel (515, 415) lies in both and tells which was drawn last.
    map.images.push_back(vivtest::SolidImage(40, 40, kOtherColour));  // the map
    map.images.push_back(vivtest::SolidImage(10, 10, kLocColour));    // the location
    map.ornaments.push_back(Image("31_locmap", 1, 500, 400));
    map.ornaments.push_back(Image("airloc", 2, 510, 410, 0));
    // The item "0_air" belongs to the ornament "airloc", while "zz_none" has no such partner on
    // the page. Both carry the same action, so the names make the difference.
    map.hotspots.push_back(vivtest::Hotspot("0_air", {10, 10, 50, 50}, vivtest::Action(17)));
    map.hotspots.push_back(vivtest::Hotspot("zz_none", {60, 10, 90, 50}, vivtest::Action(17)));
    g_ConsoleAccess.loggedIn = 1;
    std::vector<pubwriter::Page> extra;
    extra.push_back(map);
    ASSERT_NO_FATAL_FAILURE(Start(extra));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ASSERT_TRUE(g_pConsole->LoadPage(5));
    plat::Surface* main = g_pConsole->MainSurface();
    // Paint the location over to see it repainted.
    const plat::Rect loc{510, 410, 520, 420};
    main->ColorFill(&loc, kTechColour);

    Mouse(plat::WM_MOUSEMOVE, 20, 20);
    // The outline takes the rectangle of the hovered item, whose left edge is 10. An item without
    // a location leaves it at -1, as the next move shows.
    EXPECT_EQ(g_pConsole->OutlineRect().left, 10);
    EXPECT_EQ(main->PixelAt(515, 415), kLocColour);

    main->ColorFill(&loc, kTechColour);
    Mouse(plat::WM_MOUSEMOVE, 70, 20);
    EXPECT_EQ(g_pConsole->OutlineRect().left, -1);
    EXPECT_EQ(main->PixelAt(515, 415), kOtherColour);  // the bare map
    // Later unlisted items change nothing.
    main->ColorFill(&loc, kTechColour);
    // This point is on no hotspot. The map was already restored by the move before, so the painted
    // patch must survive: the map is drawn once and not on every move.
    Mouse(plat::WM_MOUSEMOVE, 5, 300);
    EXPECT_EQ(main->PixelAt(515, 415), kTechColour);
}

TEST_F(ConsoleUseTest, VerbsByTable)
{
    g_ConsoleAccess.loggedIn = 1;
    std::vector<pubwriter::Page> extra;
    extra.push_back(SolidPage("email1", kOtherColour));
    extra.push_back(SolidPage("emailpw", kOtherColour));
    ASSERT_NO_FATAL_FAILURE(Start(extra));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    struct Case {
        uint32_t verb;
        uint32_t p1;
        bool result;
        const char* page;
    };
    // The rows run in order on one console, and `page` is where it stands after each. Page 4 is
    // reached directly, while page 5, "email1", leads to "emailpw" because the mail is still
    // locked. Verb 24 called directly like this leaves the console in place, as the page name is
    // read from it right afterwards. The unknown verb 99 changes no page.
    const Case cases[] = {
        {17, 0, true, "menuscreen"}, {19, 0, true, "menuscreen"}, {22, 0, false, "menuscreen"},
        {24, 0, true, "menuscreen"}, {21, 0, true, "menuscreen"}, {27, 0, true, "menuscreen"},
        {25, 0, true, "menuscreen"}, {18, 4, true, "tech"},       {18, 5, true, "emailpw"},
        {99, 0, false, "emailpw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        ConsoleActionRecord record;
        record.verb = c.verb;
        record.p[0] = c.p1;
        std::strcpy(record.szName, "named");
        EXPECT_EQ(g_pConsole->DispatchAction(&record, true), c.result);
        EXPECT_STREQ(g_pConsole->PageName(), c.page);
        // The name of the last action is recorded for refused verbs too: the rows for 22 and 99
        // expect it as well.
        EXPECT_STREQ(g_pConsole->LastActionName(), "named");
    }
    EXPECT_NE(ReadLog().find("VN4: 'DispatchAction': unknown action verb 99."), std::string::npos);
    // With the mail unlocked the jump goes straight to it.
    g_ConsoleAccess.emailPasswordAccepted = 1;
    ConsoleActionRecord jump;
    jump.verb = 18;
    jump.p[0] = 5;
    EXPECT_TRUE(g_pConsole->DispatchAction(&jump, true));
    EXPECT_STREQ(g_pConsole->PageName(), "email1");
    // While inactive only the player's records are refused; a sound word above 14 plays none.
    g_bAppActive = 0;
    // Page 4 is not the current one, so a jump that went through would show in the page name. The
    // number 15 is one above the last sound and must do no harm when the second jump runs.
    jump.p[0] = 4;
    jump.sound = 15;
    EXPECT_FALSE(g_pConsole->DispatchAction(&jump, true));
    EXPECT_STREQ(g_pConsole->PageName(), "email1");
    // The same record runs when it is not marked as the player's. Actions that the console starts
    // by itself depend on this while the application is in the background.
    EXPECT_TRUE(g_pConsole->DispatchAction(&jump, false));
    EXPECT_STREQ(g_pConsole->PageName(), "tech");
    // The flag is global, so leaving it at 0 would make later tests lose their clicks.
    g_bAppActive = 1;
}

// The closing verbs with an embedded and a panel page shown: 27 takes the panel away, 25
// scrolls, and 21 with p1 = 1 closes the embedded page only when it shows page p2.
TEST_F(ConsoleUseTest, ClosingVerbsTakeAwayWhatIsShownAndOnlyTheNamedEmbeddedPage)
{
    // The host becomes page 5, "zoom" page 6 and "panelx" page 7. The window spans (200, 100) to
    // (574, 400), the rectangle the embedding verb is given below.
    pubwriter::Page host = SolidPage("host", kMapColour);
    host.images.push_back(vivtest::SolidImage(374, 300, kTransparent));
    host.ornaments.push_back(Image("window", 1, 200, 100));
    g_ConsoleAccess.loggedIn = 1;
    ASSERT_NO_FATAL_FAILURE(Start({host, SolidPage("zoom", kLocColour, 1489, 932),
                                   SolidPage("panelx", kOtherColour, 198, 300)}));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ASSERT_TRUE(g_pConsole->LoadPage(5));
    // Parameters are filled from the first word on, and those not listed keep what a fresh record
    // holds.
    auto run = [](uint32_t verb, std::initializer_list<uint32_t> p) {
        ConsoleActionRecord record;
        record.verb = verb;
        std::copy(p.begin(), p.end(), record.p);
        return g_pConsole->DispatchAction(&record, true);
    };
    plat::Surface* back = GetBackBuffer();
    // The words of verb 20 are the page, the rectangle's left, top, right and bottom, and the
    // starting scroll in x and y. Verb 26 takes the page and the panel's left and top.
    ASSERT_TRUE(run(20, {6, 200, 100, 574, 400, 0, 0}));
    ASSERT_TRUE(run(26, {7, 0, 100}));
    // The point (50, 200) lies in the panel, which covers x from 0 to 197, and outside the window,
    // so the two pages do not disturb each other's checks.
    ASSERT_EQ(back->PixelAt(50, 200), kOtherColour);

    EXPECT_TRUE(run(27, {}));
    EXPECT_FALSE(g_pConsole->PanelPage().IsShown());
    // Taking the panel away draws the frame again at once, so the main page is back in the same
    // pixel.
    EXPECT_EQ(back->PixelAt(50, 200), kMapColour);
    EXPECT_TRUE(g_pConsole->EmbeddedPage().IsShown());

    // Direction 2 moves the view to the right and 4 moves it down, each by the step in the second
    // word.
    EXPECT_TRUE(run(25, {2, 10}));
    EXPECT_EQ(g_pConsole->ScrollPosition().x, 10);
    EXPECT_TRUE(run(25, {4, 20}));
    EXPECT_EQ(g_pConsole->ScrollPosition().y, 20);

    // Another page named: the embedded one stays.
    EXPECT_TRUE(run(21, {1, 5}));
    EXPECT_TRUE(g_pConsole->EmbeddedPage().IsShown());
    EXPECT_EQ(back->PixelAt(300, 200), kLocColour);
    // Its own page named: closed, the frame's white shows through the window, the scroll stays.
    EXPECT_TRUE(run(21, {1, 6}));
    EXPECT_FALSE(g_pConsole->EmbeddedPage().IsShown());
    // The main page is transparent here, so once the embedded page is gone the white that the
    // frame starts from is what remains.
    EXPECT_EQ(back->PixelAt(300, 200), kWhite);
    // Closing the embedded page does not reset the scroll.
    EXPECT_EQ(g_pConsole->ScrollPosition().x, 10);
    EXPECT_EQ(back->PixelAt(100, 200), kMapColour);

    // p1 other than 1 closes whatever page is embedded.
    ASSERT_TRUE(run(20, {6, 200, 100, 574, 400, 0, 0}));
    ASSERT_EQ(back->PixelAt(300, 200), kLocColour);
    // The second word is ignored when the first is not 1, so it does not matter that no page 99
    // exists.
    EXPECT_TRUE(run(21, {0, 99}));
    EXPECT_FALSE(g_pConsole->EmbeddedPage().IsShown());
    EXPECT_EQ(back->PixelAt(300, 200), kWhite);
}

}  // namespace

namespace {

// A 1489 x 932 zoom page embedded in a 374-wide area of a main page whose full-screen
// background leaves that area transparent.
class ConsoleEmbedTest : public ConsoleUseTest {
protected:
    // The host is page 5 and the zoom page 6, which Embed below relies on. A fatal failure in here
    // keeps the test body from running, so the tests can count on an open console with page 5
    // loaded.
    void SetUp() override
    {
        ConsoleUseTest::SetUp();
        pubwriter::Page host = SolidPage("host", kMapColour);
        host.images.push_back(vivtest::SolidImage(374, 300, kTransparent));
        host.ornaments.push_back(Image("window", 1, 200, 100));
        pubwriter::Page zoom = SolidPage("zoom", kLocColour, 1489, 932);
        zoom.hotspots.push_back(vivtest::Hotspot("spot", {0, 0, 1488, 931}, vivtest::Action(17)));
        g_ConsoleAccess.loggedIn = 1;
        std::vector<pubwriter::Page> extra;
        extra.push_back(host);
        extra.push_back(zoom);
        ASSERT_NO_FATAL_FAILURE(Start(extra));
        ASSERT_TRUE(OpenConsole(nullptr, 0));
        ASSERT_TRUE(g_pConsole->LoadPage(5));
    }
    // Builds the record that embeds the zoom page. The parameters are unsigned as in the record
    // itself, so a negative coordinate is passed in its wrapped form, such as 0xFFFFFFFF for -1.
    static ConsoleActionRecord Embed(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom,
                                     uint32_t x = 0, uint32_t y = 0)
    {
        ConsoleActionRecord record;
        record.verb = 20;
        record.p[0] = 6;
        record.p[1] = left;
        record.p[2] = top;
        record.p[3] = right;
        record.p[4] = bottom;
        record.p[5] = x;
        record.p[6] = y;
        return record;
    }
};

TEST_F(ConsoleEmbedTest, ScrollsStopAtThePagesEdges)
{
    // The visible area is 374 by 300, so the scroll can reach 1489 - 374 = 1115 in x and 932 - 300
    // = 632 in y. The asked x of 1100 fits and is kept, while 5000 in y is cut to 632.
    ConsoleActionRecord embed = Embed(200, 100, 574, 400, 1100, 5000);
    ASSERT_TRUE(g_pConsole->DispatchAction(&embed, false));
    EXPECT_EQ(g_pConsole->ScrollPosition().x, 1100);
    EXPECT_EQ(g_pConsole->ScrollPosition().y, 932 - 300);
    struct Case {
        uint32_t direction, step;
        bool result;
        int32_t x, y;
    };
    // Each row goes on from the position of the last. 1100 + 50 = 1150 stops at 1115, and 632 -
    // 700 stops at 0. The huge steps are there for the arithmetic: taken as signed, 0xFFFFFFF0
    // would be -16 and leave y at 0, yet it must reach 632. Direction 5 is refused and moves
    // nothing, while a step of 0 is accepted.
    const Case cases[] = {
        {2, 50, true, 1115, 632}, {2, 50, true, 1115, 632},       {1, 0xFFFFFFFFu, true, 0, 632},
        {3, 700, true, 0, 0},     {4, 0xFFFFFFF0u, true, 0, 632}, {5, 10, false, 0, 632},
        {1, 0, true, 0, 632}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + "/" + std::to_string(c.step));
        ConsoleActionRecord scroll;
        scroll.verb = 25;
        scroll.p[0] = c.direction;
        scroll.p[1] = c.step;
        EXPECT_EQ(g_pConsole->DispatchAction(&scroll, true), c.result);
        EXPECT_EQ(g_pConsole->ScrollPosition().x, c.x);
        EXPECT_EQ(g_pConsole->ScrollPosition().y, c.y);
    }
    // The frame shows the embedded page through the window and the main page around it.
    plat::Surface* back = GetBackBuffer();
    EXPECT_EQ(back->PixelAt(300, 200), kLocColour);
    EXPECT_EQ(back->PixelAt(100, 200), kMapColour);
}

TEST_F(ConsoleEmbedTest, BadRectanglesAreRefusedWithTheirLines)
{
    struct Case {
        uint32_t left, top, right, bottom;
        const char* line;
    };
    // The lines print the rectangle as signed numbers, hence the -1. A right edge of 640 is
    // already refused. The last rectangle lies on the screen but is 79 wide, one short of the
    // minimum.
    const Case cases[] = {
        {0xFFFFFFFFu, 0, 100, 100, "invalid rectangle (-1,0,100,100)"},
        {100, 100, 50, 200, "invalid rectangle (100,100,50,200)"},
        {0, 0, 640, 100, "invalid rectangle (0,0,640,100)"},
        {0, 0, 79, 100, "is too small.  It must have a minimum width and height of 80 and 60."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ConsoleActionRecord embed = Embed(c.left, c.top, c.right, c.bottom);
        EXPECT_FALSE(g_pConsole->DispatchAction(&embed, true));
        // The log is not cleared between rows. This works because the four texts differ, so a row
        // cannot be satisfied by the line of an earlier one.
        EXPECT_NE(ReadLog().find(c.line), std::string::npos) << ReadLog();
        EXPECT_FALSE(g_pConsole->EmbeddedPage().IsShown());
    }
}

TEST_F(ConsoleEmbedTest, TheEmbeddedPageIsHoveredThroughTheBackgroundsTransparentWindow)
{
    ConsoleActionRecord embed = Embed(200, 100, 574, 400);
    ASSERT_TRUE(g_pConsole->DispatchAction(&embed, false));
    // The point is inside the window, where the main page is transparent, so the hover goes on to
    // the embedded page. Its hotspot covers nearly the whole page and gives an index of 0 or more.
    Mouse(plat::WM_MOUSEMOVE, 300, 200);
    EXPECT_GE(g_pConsole->EmbeddedPage().HoveredHotspot(), 0);
    EXPECT_EQ(g_pConsole->Context().cursorKind, kConsoleCursorHand);
    // Outside the window the main page's background takes it off.
    Mouse(plat::WM_MOUSEMOVE, 100, 200);
    // A negative index means that no hotspot is hovered. Moving onto the opaque part of the main
    // page must clear the old hover and not merely ignore the move.
    EXPECT_LT(g_pConsole->EmbeddedPage().HoveredHotspot(), 0);
}

}  // namespace

namespace {

TEST_F(ConsoleUseTest, ATechActionOpensItsDataSheetPanelWhichWinsClicksInsideIt)
{
    // "tech" with a hotspot under the panel's place; the panel page with one over it.
    pubwriter::Page tech = SolidPage("techmain", kTechColour);
    // The hotspot's action carries no panel number, so the console has to get from the name
    // "techair" to the page "specair" by itself.
    tech.hotspots.push_back(vivtest::Hotspot("techair", {400, 50, 639, 479}, vivtest::Action(17)));
    pubwriter::Page detail = SolidPage("specair", kLocColour, 198, 400);
    detail.hotspots.push_back(vivtest::Hotspot("close", {0, 0, 197, 399}, vivtest::Action(27)));
    g_ConsoleAccess.loggedIn = 1;
    std::vector<pubwriter::Page> extra;
    extra.push_back(tech);
    extra.push_back(detail);
    ASSERT_NO_FATAL_FAILURE(Start(extra));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ASSERT_TRUE(g_pConsole->LoadPage(5));

    // The point (420, 60) is inside the hotspot but to the left of where the panel will appear, so
    // this click belongs to the main page.
    Mouse(plat::WM_MOUSEMOVE, 420, 60);
    Mouse(plat::WM_LBUTTONUP, 420, 60);
    ASSERT_TRUE(g_pConsole->PanelPage().IsShown());
    EXPECT_EQ(g_pConsole->PanelRect().left, 442);
    EXPECT_EQ(g_pConsole->PanelRect().top, 72);
    // The panel is as wide as its page, 198 pixels, and so ends at 640, flush with the right side
    // of the screen. That is still allowed.
    EXPECT_EQ(g_pConsole->PanelRect().right, 442 + 198);
    EXPECT_EQ(GetBackBuffer()->PixelAt(500, 100), kLocColour);

    // Inside the panel the panel's hotspot (close) wins over the main page's.
    Mouse(plat::WM_MOUSEMOVE, 500, 100);
    // This point lies in the main page's hotspot as well. If that one won, the panel would stay
    // open instead of closing.
    Mouse(plat::WM_LBUTTONUP, 500, 100);
    EXPECT_FALSE(g_pConsole->PanelPage().IsShown());
    // A left edge of -1 marks that no panel is placed.
    EXPECT_EQ(g_pConsole->PanelRect().left, -1);
    EXPECT_EQ(GetBackBuffer()->PixelAt(500, 100), kTechColour);

    // A position that wraps in 32 bits is refused with its line.
    ConsoleActionRecord panel;
    panel.verb = 26;
    panel.p[0] = 6;
    // Read as signed this is -256, and -256 + 198 = -58 would seem to end well before the right
    // side of the screen. The position must be taken as unsigned, as the logged 4294967040 shows.
    panel.p[1] = 0xFFFFFF00u;
    panel.p[2] = 10;
    EXPECT_FALSE(g_pConsole->DispatchAction(&panel, true));
    EXPECT_FALSE(g_pConsole->PanelPage().IsShown());
    EXPECT_NE(ReadLog().find("VN4: Display Panel Page action - panel page 'specair' cannot be "
                             "displayed at 4294967040,10 without going off the edge"),
              std::string::npos);
}

}  // namespace

namespace {

TEST_F(ConsoleUseTest, AMapPageEmbedsItsZoomPageScrolledByTheWayItWasEntered)
{
    g_ConsoleAccess.loggedIn = 1;
    std::vector<pubwriter::Page> extra;
    extra.push_back(SolidPage("techat", kTechColour));
    extra.push_back(SolidPage("atmZ", kMapColour));
    extra.push_back(SolidPage("atmzoom", kLocColour, 1489, 932));
    ASSERT_NO_FATAL_FAILURE(Start(extra));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    // Starts on "techat", page 5, because the starting scroll of the map depends on the page it is
    // entered from as well as on the name of the action.
    ASSERT_TRUE(g_pConsole->LoadPage(5));
    ConsoleActionRecord jump;
    jump.verb = 18;
    jump.p[0] = 6;
    std::strcpy(jump.szName, "ocean");
    // The jump names just the page "atmZ". Embedding "atmzoom" and setting its scroll follow from
    // the load, with no second action.
    ASSERT_TRUE(g_pConsole->DispatchAction(&jump, true));
    ASSERT_TRUE(g_pConsole->EmbeddedPage().IsShown());
    EXPECT_EQ(g_pConsole->VisibleArea().left, 56);
    EXPECT_EQ(g_pConsole->VisibleArea().bottom, 425);
    EXPECT_EQ(g_pConsole->ScrollPosition().x, 394);
    EXPECT_EQ(g_pConsole->ScrollPosition().y, 379);
    // Entered from elsewhere (itself, after "rainforest"): the scroll it had stays.
    std::strcpy(jump.szName, "rainforest");
    // This jump leaves from the map page itself, so "rainforest" must not pick a new place and the
    // earlier 394, 379 is kept.
    ASSERT_TRUE(g_pConsole->DispatchAction(&jump, true));
    ASSERT_TRUE(g_pConsole->EmbeddedPage().IsShown());
    EXPECT_EQ(g_pConsole->ScrollPosition().x, 394);
    EXPECT_EQ(g_pConsole->ScrollPosition().y, 379);
    // While the application is inactive the zoom page is embedded all the same.
    g_bAppActive = 0;
    // The player's actions are refused while the application is inactive, so the embedding that
    // comes with a page load must not be treated as one of them.
    ASSERT_TRUE(g_pConsole->LoadPage(6));
    EXPECT_TRUE(g_pConsole->EmbeddedPage().IsShown());
    g_bAppActive = 1;
}

}  // namespace

namespace {

TEST_F(ConsoleUseTest, APanelForAUnitShowsOnlyItsGroup)
{
    pubwriter::Page panel = SolidPage("panelcfan", kLocColour, 198, 400);
    panel.images.push_back(vivtest::SolidImage(10, 10, kTechColour));
    // The number before the underscore is the ornament's group, so these two belong to groups 3
    // and 7, bits 3 and 7 of the mask.
    panel.ornaments.push_back(Image("3_a", 1, 0, 0));
    panel.ornaments.push_back(Image("7_b", 1, 20, 0));
    g_ConsoleAccess.loggedIn = 1;
    std::vector<pubwriter::Page> extra;
    extra.push_back(panel);
    ASSERT_NO_FATAL_FAILURE(Start(extra));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    struct Case {
        const char* unit;
        // The exact group mask expected for the unit, or 0 where the test just asks that groups 3
        // and 7 both remain.
        uint32_t mask;
    };
    // An unknown unit keeps the groups the file shows.
    const Case cases[] = {{"14_cfano2", 1u << 7}, {"14_CFANS1", 1u << 3}, {"nobody", 0}};
    // Each row opens the panel over the one before. The second row leaves just group 3 on show, so
    // the last one also proves that the groups of the page file come back and do not carry over.
    // The name in capitals shows that case does not matter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        ConsoleActionRecord record;
        record.verb = 26;
        record.p[0] = 5;
        record.p[1] = 442;
        record.p[2] = 72;
        std::strcpy(record.szName, c.unit);
        ASSERT_TRUE(g_pConsole->DispatchAction(&record, true));
        EXPECT_STREQ(g_pConsole->PanelUnitName(), c.unit);
        uint32_t mask = 0;
        ASSERT_TRUE(g_pConsole->PanelPage().GetGroupMask(&mask));
        const uint32_t both = (1u << 3) | (1u << 7);
        // For a known unit the whole mask must match. For the unknown one just bits 3 and 7 are
        // compared, since the test says nothing about the other groups.
        EXPECT_EQ(c.mask != 0 ? mask : mask & both, c.mask != 0 ? c.mask : both);
    }
}

}  // namespace

namespace {

// A short way to write an action. Words that are not listed keep what a fresh record holds, so a
// list can stop at the last word that matters.
ConsoleActionRecord Record(uint32_t verb, std::initializer_list<uint32_t> p, const char* name = "")
{
    ConsoleActionRecord record;
    record.verb = verb;
    size_t i = 0;
    for (uint32_t v : p) record.p[i++] = v;
    std::strncpy(record.szName, name, sizeof record.szName - 1);
    return record;
}

// A main page with a transparent window over the zoom page's place (56, 73)-(430, 425).
pubwriter::Page MapHost()
{
    pubwriter::Page host = SolidPage("host", kMapColour);
    // The image has the size of the gap it leaves: 430 - 56 = 374 wide and 425 - 73 = 352 high.
    host.images.push_back(vivtest::SolidImage(374, 352, kTransparent));
    host.ornaments.push_back(Image("window", 1, 56, 73));
    return host;
}

TEST_F(ConsoleUseTest, OrnamentGroupsSwitchOnEveryPageAndCoveringTheMapClosesThePanel)
{
    // Main page 5 with the cover (hidden), the location map and a lamp of group 5; panel page
    // 6; page 7 embedded, with the unit's item "2_unit".
    pubwriter::Page cover = SolidPage("cover", kMapColour);
    cover.images.push_back(vivtest::SolidImage(20, 20, kTechColour));
    cover.images.push_back(vivtest::SolidImage(20, 20, kLocColour));
    cover.images.push_back(vivtest::SolidImage(20, 20, kOtherColour));
    // The cover is in group 30 and starts hidden, the map is in group 31 and the lamp in group 5.
    // They stand side by side, so each has a pixel of its own to test.
    cover.ornaments.push_back(Image("30_cover", 1, 0, 40, 1));
    cover.ornaments.push_back(Image("31_locmap", 2, 40, 40));
    cover.ornaments.push_back(Image("5_lamp", 3, 80, 40));
    pubwriter::Page zoom = SolidPage("zoomx", kLocColour, 400, 400);
    zoom.hotspots.push_back(vivtest::Hotspot("2_unit", {0, 0, 50, 50}, vivtest::Action(17)));
    g_ConsoleAccess.loggedIn = 1;
    std::vector<pubwriter::Page> extra;
    extra.push_back(cover);
    extra.push_back(SolidPage("specx", kOtherColour, 100, 100));
    extra.push_back(zoom);
    ASSERT_NO_FATAL_FAILURE(Start(extra));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ASSERT_TRUE(g_pConsole->LoadPage(5));
    plat::Surface* main = g_pConsole->MainSurface();
    ConsoleActionRecord embed = Record(20, {7, 56, 73, 430, 425});
    // The name ties the panel to the unit "2_unit", whose hotspot is on the embedded page. That
    // link is what lets hiding the unit close the panel.
    ConsoleActionRecord panel = Record(26, {6, 442, 72}, "2_unit");
    ASSERT_TRUE(g_pConsole->DispatchAction(&embed, true));
    ASSERT_TRUE(g_pConsole->DispatchAction(&panel, true));

    // The unit's item hidden on the embedded page takes its panel away.
    ConsoleActionRecord hideUnit = Record(23, {0, 0, 0, 0, 1u << 2}, "hideunit");
    // In verb 23 the first word shows groups on the main page and the second on the embedded one,
    // while the fourth and fifth hide them there. This record hides group 2 of the embedded page,
    // the group of the unit.
    EXPECT_TRUE(g_pConsole->DispatchAction(&hideUnit, true));
    EXPECT_FALSE(g_pConsole->PanelPage().IsShown());
    EXPECT_EQ(g_pConsole->PanelRect().left, -1);
    EXPECT_STREQ(g_pConsole->LastActionName(), "hideunit");

    // Covering the map closes the panel; the lamp goes in the same step.
    ConsoleActionRecord showUnit = Record(23, {0, 1u << 2});
    // The unit is shown again before its panel is reopened, so the closing tested next is due to
    // the cover and not to a hidden unit.
    ASSERT_TRUE(g_pConsole->DispatchAction(&showUnit, true));
    ASSERT_TRUE(g_pConsole->DispatchAction(&panel, true));
    ConsoleActionRecord coverMap = Record(23, {1u << 30, 0, 0, 1u << 5});
    // One record shows group 30 and hides group 5. The panel must close although its unit is still
    // visible.
    EXPECT_TRUE(g_pConsole->DispatchAction(&coverMap, true));
    EXPECT_FALSE(g_pConsole->PanelPage().IsShown());
    EXPECT_EQ(g_pConsole->LocationMapCovered(), 1u);
    EXPECT_EQ(main->PixelAt(5, 45), kTechColour);
    // The lamp is gone from the main surface, so the plain page colour shows where it stood.
    EXPECT_EQ(main->PixelAt(85, 45), kMapColour);
    EXPECT_EQ(GetBackBuffer()->PixelAt(5, 45), kTechColour);

    // Uncovered again.
    ConsoleActionRecord uncover = Record(23, {1u << 5, 0, 0, 1u << 30});
    // The same two groups the other way round: the cover gives way to the page colour and the lamp
    // returns with its own.
    EXPECT_TRUE(g_pConsole->DispatchAction(&uncover, true));
    EXPECT_EQ(g_pConsole->LocationMapCovered(), 0u);
    EXPECT_EQ(main->PixelAt(5, 45), kMapColour);
    EXPECT_EQ(main->PixelAt(85, 45), kOtherColour);
}

TEST_F(ConsoleUseTest, AfterAnActionThePodShowsItsPanelAndTheSpeciesTheirHighlights)
{
    pubwriter::Page species = SolidPage("species", kMapColour);
    species.images.push_back(vivtest::SolidImage(10, 10, kLocColour));
    const char* const names[] = {"almhilite", "almtext", "hoghilite", "hogtext"};
    // The four marks start hidden and stand 20 pixels apart in one row, all drawn with the same
    // image, so the position tells them apart.
    for (int32_t i = 0; i < 4; ++i) species.ornaments.push_back(Image(names[i], 1, 20 * i, 50, 1));
    g_ConsoleAccess.loggedIn = 1;
    std::vector<pubwriter::Page> extra;
    extra.push_back(SolidPage("pod", kMapColour));
    extra.push_back(SolidPage("specpod", kOtherColour, 198, 400));
    extra.push_back(species);
    ASSERT_NO_FATAL_FAILURE(Start(extra));
    ASSERT_TRUE(OpenConsole(nullptr, 0));

    ConsoleActionRecord toPod = Record(18, {5}, "gopod");
    // The record asks just for page 5. The panel "specpod" has to be opened by the console as a
    // consequence of arriving on "pod".
    ASSERT_TRUE(g_pConsole->DispatchAction(&toPod, true));
    ASSERT_TRUE(g_pConsole->PanelPage().IsShown());
    EXPECT_EQ(g_pConsole->PanelRect().left, 442);
    EXPECT_EQ(g_pConsole->PanelRect().top, 72);

    ASSERT_TRUE(g_pConsole->LoadPage(7));
    struct Case {
        const char* action;
        bool almond, hog;
    };
    // Other names leave the page as it was.
    const Case cases[] = {{"hotalmond", true, false},
                          {"other", true, false},
                          {"HOTHOG", false, true},
                          {"hotspot", false, false}};
    // The rows build on each other: "other" must leave the almond marks that the first row
    // switched on. A hog name replaces them, whatever its case, and "hotspot", which fits neither
    // species, switches both off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        ConsoleActionRecord named = Record(17, {}, c.action);
        ASSERT_TRUE(g_pConsole->DispatchAction(&named, true));
        // The first two names are the almond pair and the last two the hog pair. The sample is
        // taken 5 pixels inside each 10 pixel mark.
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(g_pConsole->MainSurface()->PixelAt(20 * i + 5, 55) == kLocColour,
                      i < 2 ? c.almond : c.hog)
                << names[i];
    }
}

TEST_F(ConsoleUseTest, ExitFromTheEmbeddedOrThePanelPageClosesCleanly)
{
    pubwriter::Page host = MapHost();
    pubwriter::Page zoom = SolidPage("zoomx", kLocColour, 400, 400);
    zoom.hotspots.push_back(vivtest::Hotspot("exit", {0, 0, 399, 399}, vivtest::Action(24)));
    pubwriter::Page detail = SolidPage("specx", kOtherColour, 100, 100);
    detail.hotspots.push_back(vivtest::Hotspot("exit", {0, 0, 99, 99}, vivtest::Action(24)));
    g_ConsoleAccess.loggedIn = 1;
    std::vector<pubwriter::Page> extra = {host, zoom, detail};
    ASSERT_NO_FATAL_FAILURE(Start(extra));
    // The first pass clicks the exit on the embedded page and the second opens a panel over it
    // before clicking. The console is closed at the end of each pass, so each opens its own.
    for (const bool fromPanel : {false, true}) {
        SCOPED_TRACE(fromPanel);
        ASSERT_TRUE(OpenConsole(nullptr, 0));
        ASSERT_TRUE(g_pConsole->LoadPage(5));
        ConsoleActionRecord embed = Record(20, {6, 56, 73, 430, 425});
        ASSERT_TRUE(g_pConsole->DispatchAction(&embed, true));
        if (fromPanel) {
            // The panel covers (200, 200) to (299, 299), so the click at (250, 250) falls inside
            // it as well as inside the embedded area.
            ConsoleActionRecord panel = Record(26, {7, 200, 200});
            ASSERT_TRUE(g_pConsole->DispatchAction(&panel, true));
        }
        probe->events.clear();
        Mouse(plat::WM_MOUSEMOVE, 250, 250);
        Mouse(plat::WM_LBUTTONUP, 250, 250);
        // The action comes from a page that the console itself holds, so closing removes that page
        // while its click is still being handled.
        EXPECT_EQ(g_pConsole, nullptr);
        EXPECT_EQ(ConsoleEvents(), (std::vector<uint32_t>{1}));
        EXPECT_TRUE(MainPageShown());
    }
}

TEST_F(ConsoleUseTest, ARestartFromAPassedOnKeyLeavesTheConsoleAlone)
{
    g_ConsoleAccess.loggedIn = 1;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    probe->answers[30] = 1;
    // The hook runs while the library is being called, so the restart arrives in the middle of the
    // console's key handling.
    probe->inside = [this](uint32_t slot, EventFunctionTable*) {
        // Other library calls pass through untouched. Without this test the calls made during the
        // restart could send it again.
        if (slot != 14) return;
        ControlFunctionBlock block = Block();
        Send(kCfRestartGame, &block);
    };
    // Just the key-down is sent. When the library returns, the console that passed the key on is
    // gone, and its handler has to finish without it.
    g_InputModes.consoleKey(plat::WM_KEYDOWN, 'A', 1, 0);
    // The hook captures the fixture, so it is removed before the later library calls of the
    // teardown.
    probe->inside = nullptr;
    EXPECT_EQ(g_pConsole, nullptr);
    // The restart also forgets the log-in, so the test needs no reset of its own at the end.
    EXPECT_EQ(g_ConsoleAccess.loggedIn, 0u);
}

TEST_F(ConsoleUseTest, AHeldScrollButtonScrollsOnEveryMoveAndAnInactiveClickPlaysNothing)
{
    pubwriter::Page host = MapHost();
    // Verb 25 with direction 2 and step 10, so every run of the button adds 10 to the horizontal
    // scroll.
    pubwriter::PageAction right = vivtest::Action(25, {2, 10});
    pubwriter::Hotspot scroll = vivtest::Hotspot("right", {500, 100, 540, 140}, right);
    host.hotspots.push_back(scroll);
    pubwriter::Hotspot beep = vivtest::Hotspot("beep", {500, 300, 540, 340}, vivtest::Action(17));
    // The number of the sound a click on this hotspot plays, which SoundPlays(3) asks for below.
    beep.button = 3;
    host.hotspots.push_back(beep);
    g_ConsoleAccess.loggedIn = 1;
    // With 1000 pixels of page in a 374 wide area the scroll could go up to 626, so the 40 reached
    // below is not the result of a limit.
    std::vector<pubwriter::Page> extra = {host, SolidPage("zoomx", kLocColour, 1000, 400)};
    ASSERT_NO_FATAL_FAILURE(Start(extra));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ASSERT_TRUE(g_pConsole->LoadPage(5));
    ConsoleActionRecord embed = Record(20, {6, 56, 73, 430, 425});
    ASSERT_TRUE(g_pConsole->DispatchAction(&embed, true));

    Mouse(plat::WM_MOUSEMOVE, 510, 110);
    Mouse(plat::WM_LBUTTONDOWN, 510, 110, plat::MK_LBUTTON);
    // The press itself scrolls once, before any move.
    EXPECT_EQ(g_pConsole->ScrollPosition().x, 10);
    // The three moves stay on the button at x = 511 to 513 with the left button held. Each adds
    // 10, which takes the scroll from 10 to 40.
    for (int32_t i = 0; i < 3; ++i) Mouse(plat::WM_MOUSEMOVE, 511 + i, 110, plat::MK_LBUTTON);
    EXPECT_EQ(g_pConsole->ScrollPosition().x, 40);
    // Without the button a move only hovers.
    Mouse(plat::WM_MOUSEMOVE, 515, 110);
    EXPECT_EQ(g_pConsole->ScrollPosition().x, 40);

    // In the background a click plays nothing and does nothing.
    Mouse(plat::WM_MOUSEMOVE, 510, 310);
    g_bAppActive = 0;
    Mouse(plat::WM_LBUTTONUP, 510, 310);
    EXPECT_FALSE(SoundPlays(3));
    g_bAppActive = 1;
    // The same click at the same place plays once the application is active again, so the silence
    // before was due to the flag and not to a missed hotspot.
    Mouse(plat::WM_LBUTTONUP, 510, 310);
    EXPECT_TRUE(SoundPlays(3));
}

}  // namespace
