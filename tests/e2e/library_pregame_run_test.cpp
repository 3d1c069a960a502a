// The sample publication with the real game library before any game runs: the library leaves
// the publication's pages to the engine, so each shows its own picture in its own colours
// whatever the player clicks or presses there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/app/engine_app.h"
#include "engine/base/engine_ui.h"
#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "platform/base/tick.h"
#include "platform/gfx/palette.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/e2e/e2e_fixture.h"
#include "tools/make_sample/sample_panorama.h"
#include "tools/make_sample/sample_publication.h"

namespace {

const std::vector<pubwriter::Page>& Pages()
{
    static const std::vector<pubwriter::Page> pages = sample::SamplePages();
    return pages;
}

class LibraryPregameRunTest : public SampleRunTest {
protected:
    void SetUp() override
    {
        SampleRunTest::SetUp();
        app.SetLockDirectory(LockDirectory());
        ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
        plat::RunUntilIdle();
        ASSERT_TRUE(g_ControlProgram.IsLoaded());
    }
    void TearDown() override
    {
        app.ExitInstance();
        SampleRunTest::TearDown();
    }
    // Some seconds of the engine's timer and idle work.
    static void RunFor(uint32_t ms)
    {
        for (uint32_t t = 0; t < ms; t += 250) {
            plat::AdvanceManualTick(250);
            plat::RunUntilIdle();
        }
    }
    // A click on the centre of a button of a page shown `top` lines from the screen's top.
    static void ClickButton(uint32_t page, const char* name, int32_t top)
    {
        for (const pubwriter::Hotspot& h : Pages().at(page - 1).hotspots) {
            if (h.name != name) continue;
            ClickAtScreen((h.left + h.right) / 2, top + (h.top + h.bottom) / 2);
            return;
        }
        ADD_FAILURE() << "page " << page << " has no button " << name;
    }
    // Share of a page's backdrop on screen, the page shown `top` lines from the screen's top.
    static double Shows(uint32_t page, int32_t top)
    {
        const pubwriter::PageImage& backdrop = Pages().at(page - 1).images.back();
        return ShareOfPictureOnScreen(backdrop.pixels, static_cast<int32_t>(backdrop.width), 0,
                                      top);
    }
    static bool InItsOwnColours()
    {
        const plat::Palette expected = sample::SamplePalette();
        const plat::Palette& shown = plat::PaletteInForce();
        for (size_t i = 0; i < expected.size(); ++i) {
            if (shown[i].r != expected[i].r || shown[i].g != expected[i].g ||
                shown[i].b != expected[i].b)
                return false;
        }
        return true;
    }
    // The home page as the engine draws it.
    static void ExpectHome()
    {
        EXPECT_EQ(g_dwCurrentPage, sample::kHomePage);
        EXPECT_GT(Shows(sample::kHomePage, sample::kLinesFromTop), 0.9);
        EXPECT_TRUE(InItsOwnColours());
    }

    TCEngineApp app;
};

// Each home-page button that leads somewhere, then the way back, by clicks: every page keeps
// its own picture in its own colours after a second of the clock, and no transparent image
// misses its colour in the palette.
TEST_F(LibraryPregameRunTest, ButtonsLeadToEachPageInItsOwnColoursAndBack)
{
    struct Trip {
        const char* button;
        uint32_t page;  // shown in the main window, or the note above it
        const char* back;
    };
    const Trip trips[] = {{"togarden", sample::kGardenPage, "back"},
                          {"toocean", sample::kOceanPage, "back"},
                          {"opennote", sample::kNotePage, "close"}};
    ASSERT_NO_FATAL_FAILURE(ExpectHome());
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.button);
        const bool popup = trip.page == sample::kNotePage;
        ClickButton(sample::kHomePage, trip.button, sample::kLinesFromTop);
        RunFor(1000);
        if (popup) {
            EXPECT_GT(Shows(trip.page, sample::kNoteTop), 0.8);
            EXPECT_GT(Shows(sample::kHomePage, sample::kLinesFromTop), 0.9);
        } else {
            EXPECT_EQ(g_dwCurrentPage, trip.page);
            EXPECT_GT(Shows(trip.page, sample::kLinesFromTop), 0.9);
        }
        EXPECT_TRUE(InItsOwnColours());

        ClickButton(trip.page, trip.back, popup ? sample::kNoteTop : sample::kLinesFromTop);
        RunFor(1000);
        ExpectHome();
    }
    const std::string log = ReadLog();
    EXPECT_EQ(log.find("Transparent colour"), std::string::npos) << log;
    EXPECT_EQ(log.find("FLOUTING"), std::string::npos) << log;
    EXPECT_EQ(log.find("Unrecognised site"), std::string::npos) << log;
}

// Tab and Caps Lock show the body's panels while held once a game runs; before one the page
// stays, held and released.
TEST_F(LibraryPregameRunTest, TabAndCapsLockLeaveThePageAsItIs)
{
    for (uint32_t key : {plat::VK_TAB, plat::VK_CAPITAL}) {
        SCOPED_TRACE(key);
        plat::PostMessage(g_hMainWindow, plat::WM_KEYDOWN, key,
                          plat::MakeKeyData(1, 0, false, false, false));
        RunFor(500);
        EXPECT_FALSE(IsSimStatusShown());
        ExpectHome();
        plat::PostMessage(g_hMainWindow, plat::WM_KEYUP, key,
                          plat::MakeKeyData(1, 0, false, true, true));
        RunFor(500);
        EXPECT_FALSE(IsSimStatusShown());
        ExpectHome();
    }
}

// Fade before a game: the library leaves the jump to the engine, which jumps plainly to the
// garden with no failure in the log.
TEST_F(LibraryPregameRunTest, FadeJumpsPlainlyToTheGarden)
{
    ClickAtScreen(sample::kSideButtonLeft + 60, sample::kLinesFromTop + sample::kFadeButtonTop + 20);
    RunFor(1000);
    EXPECT_EQ(g_dwCurrentPage, sample::kGardenPage);
    EXPECT_GT(Shows(sample::kGardenPage, sample::kLinesFromTop), 0.9);
    const std::string log = ReadLog();
    EXPECT_EQ(log.find("CrossFade"), std::string::npos) << log;
    EXPECT_EQ(log.find("colour lookup"), std::string::npos) << log;
    EXPECT_EQ(log.find("Failed"), std::string::npos) << log;
}

// The garden's key before a game is the engine's own: picked up into the hand, stashed with
// Shift and S, and the library says nothing of it.
TEST_F(LibraryPregameRunTest, TheGardenKeyIsTheEnginesOwn)
{
    ClickButton(sample::kHomePage, "togarden", sample::kLinesFromTop);
    RunFor(500);
    ASSERT_EQ(g_dwCurrentPage, sample::kGardenPage);
    const int32_t key = g_GameObjects.FindObject("key");
    ASSERT_GE(key, 0);
    ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(key))->state, kObjectInDropZone);
    // A drop-zone takes clicks on its object's picture: the key's shaft.
    ClickAtScreen(140, sample::kLinesFromTop + 302);
    RunFor(500);
    EXPECT_EQ(g_GameObjects.HeldObject(), key);
    plat::PostMessage(g_hMainWindow, plat::WM_KEYDOWN, plat::VK_SHIFT,
                      plat::MakeKeyData(1, 0, false, false, false));
    PressKey('S');
    plat::PostMessage(g_hMainWindow, plat::WM_KEYUP, plat::VK_SHIFT,
                      plat::MakeKeyData(1, 0, false, true, true));
    RunFor(500);
    EXPECT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(key))->state, kObjectStashed);
    const std::string log = ReadLog();
    EXPECT_EQ(log.find("Unrecognised object"), std::string::npos) << log;
    EXPECT_EQ(log.find("Undead object"), std::string::npos) << log;
}

}  // namespace
