/*
 * Checks how the display is set up, presented, filled, repainted and restored after its surfaces
 * are lost. DisplayFixture supplies a ready 640 x 480 display, and the tests draw solid colours
 * into the back buffer and read them from there or from the primary surface. Flip counts taken
 * before a call show whether it presented. The display code reaches windows and modes through the
 * hooks in g_ScreenWindows, which tests replace with lambdas that count calls or return fixed
 * answers; these capture nothing, so their counters are static and are cleared at the start of
 * each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/engine_log.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/display/palettes.h"
#include "tests/support/display_fixture.h"
#include "tools/pubwriter/bmp_writer.h"

namespace {

using DisplayManagerTest = DisplayFixture;

TEST_F(DisplayManagerTest, SetUpOwnsTheScreenAndShowsThePublicationPalette)
{
    EXPECT_EQ(g_bScreenOwned, 1u);
    const plat::Palette expected = TestPalette();
    plat::Palette shown{};
    ASSERT_TRUE(ReadDisplayPalette(shown));
    EXPECT_EQ(shown, expected);  // flags bytes included
    EXPECT_EQ(Back().Width(), 640);
    EXPECT_EQ(Back().Height(), 480);
}

TEST_F(DisplayManagerTest, SetUpFailuresReportAndQueueFromTheScreenOwnedStepOn)
{
    // The fixture has already set the display up, so it must be given back before a new setup can
    // be tried from the beginning.
    ReleaseDisplay();
    ResetEngineMessages();
    // Another display holds the screen: the connection fails before the screen is owned.
    {
        // Holds the screen until the end of this block. Its destruction there is what lets the
        // next SetUpDisplay get past the connection and fail at the palette instead.
        auto other = plat::Display::Create();
        EXPECT_FALSE(SetUpDisplay());
        EXPECT_EQ(g_bScreenOwned, 0u);
        EXPECT_NE(ReadLog().find("Failed to connect to DirectDraw.  DD error = 3001"),
                  std::string::npos);
    }
    // A palette that cannot be read fails after the screen became ours.
    WriteDataFile("PUB.PAL", std::string(100, 'x'));
    EXPECT_FALSE(SetUpDisplay());
    // Ownership is taken before the palette is read and is kept when that read fails, so a caller
    // can see a failed setup with the screen already owned.
    EXPECT_EQ(g_bScreenOwned, 1u);
    EXPECT_NE(ReadLog().find("Expected palette file"), std::string::npos);
}

TEST_F(DisplayManagerTest, PresentsAskedForWhileComposingOnlyMarkOneAsPending)
{
    const uint64_t flips = Screen().FlipCount();
    const uint64_t presents = host.PresentCount();
    g_bComposingFrame = 1;
    g_bPresentPending = 0;
    Back().ColorFill(nullptr, 9);
    // Three requests leave a single mark and not a count, so whoever finishes the frame has one
    // present to make up for.
    for (int i = 0; i < 3; ++i) PresentFrame(true);
    EXPECT_EQ(Screen().FlipCount(), flips);
    EXPECT_EQ(host.PresentCount(), presents);
    EXPECT_EQ(g_bPresentPending, 1u);
    // Nothing composing: a present happens at once (the idle tick's merge is its own test).
    g_bComposingFrame = 0;
    g_bPresentPending = 0;
    PresentFrame(true);
    // Both counters are compared because they measure different things: the flip of the surfaces,
    // and the frame that reaches the host.
    EXPECT_EQ(Screen().FlipCount(), flips + 1);
    EXPECT_EQ(host.PresentCount(), presents + 1);
    EXPECT_EQ(Screen().Primary().PixelAt(5, 5), 9);
}

TEST_F(DisplayManagerTest, CopyBackKeepsTheBackBufferEqualToTheScreen)
{
    Back().ColorFill(nullptr, 5);
    PresentFrame(true);
    EXPECT_EQ(Screen().Primary().PixelAt(100, 100), 5);
    // A flip alone would leave the older frame in the back buffer; the copy makes it safe to draw
    // only the parts that change in the next frame.
    EXPECT_EQ(Back().PixelAt(100, 100), 5);
    // Without copy back the back buffer holds the frame shown before.
    Back().ColorFill(nullptr, 7);
    PresentFrame(false);
    EXPECT_EQ(Screen().Primary().PixelAt(100, 100), 7);
    // The first present left 5 in both surfaces. The 7 was then flipped to the screen and nothing
    // was copied, so the back buffer got the former screen with its 5.
    EXPECT_EQ(Back().PixelAt(100, 100), 5);
}

TEST_F(DisplayManagerTest, FillsAndRepaintsDoNothingWhileTheMainWindowCloses)
{
    g_ScreenWindows.mainWindowClosing = [] { return true; };
    Back().ColorFill(nullptr, 3);
    const uint64_t flips = Screen().FlipCount();
    FillBackbuffer(8);
    ClearAndRepaintScreen();
    EXPECT_EQ(Screen().FlipCount(), flips);
    // Both calls returned before drawing: the 3 was replaced neither by the fill's 8 nor by the 0
    // of the clear.
    EXPECT_EQ(Back().PixelAt(0, 0), 3);

    g_ScreenWindows.mainWindowClosing = [] { return false; };
    FillBackbuffer(8);
    // FillBackbuffer presents by itself, so no PresentFrame is needed before the primary surface
    // is read.
    EXPECT_EQ(Screen().FlipCount(), flips + 1);
    EXPECT_EQ(Screen().Primary().PixelAt(639, 479), 8);
    ClearAndRepaintScreen();
    // Nothing here draws over the cleared screen, so the last corner pixel goes from 8 to 0.
    EXPECT_EQ(Screen().Primary().PixelAt(639, 479), 0);
}

TEST_F(DisplayManagerTest, RepaintsComposeTheMainModeOrHandTheScreenToTheMode)
{
    static int composed, overlays, modeRepaints;
    composed = overlays = modeRepaints = 0;
    g_ScreenWindows.composeMainWindow = [] { ++composed; };
    g_ScreenWindows.blitOverlayWindows = [] { ++overlays; };
    g_ScreenWindows.repaintMode = [](bool) { ++modeRepaints; };
    const uint64_t flips = Screen().FlipCount();
    RepaintScreen();
    // In the main mode one repaint composes the main window, adds the overlays and flips once.
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(Screen().FlipCount(), flips + 1);
    // The console presents by itself.
    g_ScreenWindows.consoleOpen = [] { return true; };
    RepaintScreen();
    ClearAndRepaintScreen();
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(modeRepaints, 2);
    // Both kinds of repaint were handed to the mode, and neither composed nor flipped here. A flip
    // on top of the mode's own would present twice.
    EXPECT_EQ(Screen().FlipCount(), flips + 1);
}

TEST_F(DisplayManagerTest, FillWindowAreaFillsOnlyAnExistingWindowsRectangle)
{
    FakeWindows windows;
    windows.main = {true, plat::Rect{0, 56, 640, 424}, 0};
    windows.popups[3] = {true, plat::Rect{100, 100, 200, 150}, 1};
    windows.Install();
    // None of these ids has a window: the bar at -3 and popup 0 are absent, 20 and -5 name no
    // window of the fake set, and -2 is the id for no window.
    for (int32_t id : {-3, -2, 20, 0, -5}) EXPECT_FALSE(FillWindowArea(id, 4)) << id;
    const uint64_t flips = Screen().FlipCount();
    ASSERT_TRUE(FillWindowArea(-1, 4));
    EXPECT_EQ(Screen().FlipCount(), flips + 1);
    // The rectangle runs from row 56 up to but not including 424, so rows 55 and 424 keep their 0
    // while 56 and 423 are filled.
    EXPECT_EQ(Screen().Primary().PixelAt(0, 55), 0);
    EXPECT_EQ(Screen().Primary().PixelAt(0, 56), 4);
    EXPECT_EQ(Screen().Primary().PixelAt(639, 423), 4);
    EXPECT_EQ(Screen().Primary().PixelAt(639, 424), 0);
    ASSERT_TRUE(FillWindowArea(3, 6));
    EXPECT_EQ(Back().PixelAt(100, 100), 6);
    // Popup 3 ends before x = 200, so this pixel still has the 4 from filling the main window
    // beneath it.
    EXPECT_EQ(Back().PixelAt(200, 100), 4);
}

TEST_F(DisplayManagerTest, WindowSurfaceDCsNeedAPage)
{
    plat::DcHandle dc = 0;
    int32_t w = 0, h = 0;
    // No hook supplies a page surface yet, so even the main window has no DC to give.
    EXPECT_FALSE(GetWindowSurfaceDC(-1, &dc, &w, &h));
    // Static so that the hook, which captures nothing, can return it. It is released by hand at
    // the end of the test, as it would otherwise live until the program exits.
    static std::unique_ptr<plat::Surface> page;
    page = plat::Surface::Create(800, 600);
    static int composed;
    composed = 0;
    g_ScreenWindows.windowPageSurface = [](int32_t id, int32_t* pw, int32_t* ph) -> plat::Surface* {
        if (id != -1) return nullptr;
        // Either size pointer may be null, so each one is tested before it is written.
        if (pw != nullptr) *pw = 800;
        if (ph != nullptr) *ph = 600;
        return page.get();
    };
    g_ScreenWindows.composeMainWindow = [] { ++composed; };
    EXPECT_FALSE(GetWindowSurfaceDC(0, &dc, &w, &h));
    EXPECT_FALSE(GetWindowSurfaceDC(-3, &dc, &w, &h));
    ASSERT_TRUE(GetWindowSurfaceDC(-1, &dc, &w, &h));
    EXPECT_NE(dc, 0u);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    const uint64_t flips = Screen().FlipCount();
    // Naming a window without a page is refused and leaves the DC held, so the next line can still
    // release it. The count of one composition below covers both calls.
    EXPECT_FALSE(ReleaseWindowSurfaceDC(0, dc, true, true));
    EXPECT_TRUE(ReleaseWindowSurfaceDC(-1, dc, true, true));
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(Screen().FlipCount(), flips + 1);
    EXPECT_FALSE(ReleaseWindowSurfaceDC(-1, dc, false, false));  // already released
    page.reset();
}

TEST_F(DisplayManagerTest, TitleScreenMustBeTheScreensSize)
{
    // One row short of the screen's 480, the smallest mismatch in height.
    pubwriter::Bmp8 title = pubwriter::SolidBmp8(640, 479, 12, TestPalette());
    ASSERT_TRUE(pubwriter::WriteBmp8(HostPath("D", "VIVDATA/TITLE.BMP"), title));
    EXPECT_FALSE(ShowTitleScreen("D:\\VIVDATA\\TITLE.BMP"));
    EXPECT_NE(ReadLog().find("Make sure that the title screen bitmap (D:\\VIVDATA\\TITLE.BMP) is "
                             "the same size as the "
                             "screen, otherwise it won't be displayed."),
              std::string::npos);
    EXPECT_EQ(Screen().Primary().PixelAt(0, 0), 0);

    title = pubwriter::SolidBmp8(640, 480, 12, TestPalette());
    // A single marked pixel shows the orientation: if the rows were shown bottom-up, the 13 would
    // turn up in the lower left corner.
    title.pixels[0] = 13;  // top-left
    ASSERT_TRUE(pubwriter::WriteBmp8(HostPath("D", "VIVDATA/TITLE.BMP"), title));
    EXPECT_TRUE(ShowTitleScreen("D:\\VIVDATA\\TITLE.BMP"));
    EXPECT_EQ(Screen().Primary().PixelAt(0, 0), 13);
    EXPECT_EQ(Screen().Primary().PixelAt(639, 479), 12);
    // The title is in the back buffer too, so a later present that changes only part of the frame
    // keeps the rest of it.
    EXPECT_EQ(Back().PixelAt(0, 0), 13);
}

TEST_F(DisplayManagerTest, LostSurfacesAreRestoredAndTheScreenRepainted)
{
    static int composed;
    composed = 0;
    g_ScreenWindows.composeMainWindow = [] { ++composed; };
    // With nothing lost the call still reports success, but it must not cost a repaint.
    EXPECT_TRUE(RestoreLostSurfaces());
    EXPECT_EQ(composed, 0);  // nothing was lost
    Screen().LoseSurfaces();
    EXPECT_TRUE(RestoreLostSurfaces());
    EXPECT_FALSE(Screen().Primary().IsLost());
    // Restored surfaces don't get their old contents back, so the screen has to be composed again.
    EXPECT_EQ(composed, 1);
}

TEST(ClampRectToScreenTest, KeepsRectanglesOnTheScreen)
{
    plat::Rect r{-5, -7, 700, 500};
    // Each edge is limited on its own: -5 and -7 become 0, 700 becomes 640 and 500 becomes 480.
    // The rectangle is cut and not moved, so its size may shrink.
    EXPECT_EQ(ClampRectToScreen(r), (plat::Rect{0, 0, 640, 480}));
    plat::Rect inside{10, 20, 30, 40};
    EXPECT_EQ(ClampRectToScreen(inside), (plat::Rect{10, 20, 30, 40}));
}

}  // namespace
