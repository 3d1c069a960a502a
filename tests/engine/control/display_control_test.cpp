// The control functions for the display, palettes, the view, fonts, the cursor and typed
// text, and those of the sim-status window: blocks in and out and the order of their results,
// sent to the main window as the game library sends them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_jump.h"
#include "engine/base/engine_settings.h"
#include "engine/control/display_control.h"
#include "engine/control/sim_status_control.h"
#include "engine/display/cursors.h"
#include "engine/display/palettes.h"
#include "engine/effects/sim_status_window.h"
#include "engine/effects/text_entry.h"
#include "engine/link/control_program.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/page_table.h"
#include "engine/window/input_routing.h"
#include "engine/window/view_scroll.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "platform/gfx/font.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/queue.h"
#include "tests/support/main_wnd_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"

namespace {

// Sends control codes to the main window as messages and checks four things: the result, the
// fields written back into the block, the engine's globals and the events the probe library
// recorded. The tests call Start() first, because it makes the window, the two-page book and the
// probe that Send() and CountEvents() work on. Much of the state is global, so SetUp() and
// TearDown() both reset it around each test. Several tests send one block repeatedly and change a
// single field, so that the change in the answer can be put down to that field.
constexpr uint32_t kSlotFadeDone = 13;
constexpr uint32_t kSlotTextEntry = 28;
// Passed to CreateWindow() as the view's top edge; it comes back as the top of the ordinary cursor
// clip.
constexpr int32_t kTop = 56;

// Zeroed as raw bytes, so a field a test does not set reads as 0 or null. The tests of a missing
// pointer, a zero count or a zero time rely on this.
ControlFunctionBlock Block()
{
    ControlFunctionBlock b;
    std::memset(&b, 0, sizeof b);
    return b;
}

// A page of the book's size with a hotspot of cursor kind 2's button over (100, 100)-(199, 199).
pubwriter::Page HotspotPage(const char* name)
{
    pubwriter::Page page = MainWndFixture::ColumnPage(name, 640, 368);
    page.hotspots.push_back(vivtest::Hotspot("star", {100, 100, 199, 199}));
    return page;
}

class DisplayControlTest : public MainWndFixture {
protected:
    void SetUp() override
    {
        MainWndFixture::SetUp();
        g_bActionsEnabled = 1;
        ResetPageJumpState();
        ResetTextEntry();
        InstallDisplayControlFunctions();
        InstallSimStatusControlFunctions();
    }

    void TearDown() override
    {
        DestroySimStatus(false);
        ResetTextEntry();
        ResetPageJumpState();
        // Tests leave these two set. A cursor still forced off would turn the next test's
        // SetEngineCursor() into kind 0.
        g_bCursorsForcedOff = 0;
        g_bOwnCursorClip = 0;
        g_PageTable.Free();
        MainWndFixture::TearDown();
    }

    // The order matters: the page file must exist before the table opens it, and the window, links
    // and probe must be there before the first page is displayed. Pages count from 1, so 1 and 2
    // are the only ones a test can jump to.
    void Start()
    {
        ASSERT_TRUE(pubwriter::WritePageFile(HostPath("D", "VIVDATA/PAGES.DAT"),
                                             {HotspotPage("Hall"), HotspotPage("Kitchen")}));
        ASSERT_TRUE(g_PageTable.Open(kPagesFileName));
        ASSERT_TRUE(CreateWindow(640, 368, kTop));
        InstallActionLinks();
        InstallTextEntryLinks();
        InstallSimStatusLinks();
        ASSERT_NE(StartProbe(), nullptr);
        ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
        // Drops what the first page display sent to the probe, so that CountEvents() starts from
        // 0.
        probe->events.clear();
    }

    ControlFunctionResult Send(uint32_t code, ControlFunctionBlock* block)
    {
        return Send(code, reinterpret_cast<intptr_t>(block));
    }
    // The code travels as the first message parameter and the block's address, or a plain value,
    // as the second. The call returns only after the handler has run, so the block can be read at
    // once. Callers with no block write intptr_t{0}, since a bare 0 would fit both overloads
    // equally well.
    ControlFunctionResult Send(uint32_t code, intptr_t lParam)
    {
        return static_cast<ControlFunctionResult>(
            plat::SendMessage(wnd->Handle(), kControlFunctionMessage, code, lParam));
    }

    size_t CountEvents(uint32_t slot) const
    {
        size_t n = 0;
        for (const ProbeEvent& e : probe->events) n += e.slot == slot;
        return n;
    }

    // Returns an all-black palette if the read fails, but the failure is recorded, so a test
    // expecting black cannot pass by it.
    plat::Palette Screen() const
    {
        plat::Palette p{};
        EXPECT_TRUE(ReadDisplayPalette(p));
        return p;
    }
};

TEST_F(DisplayControlTest, ChangePaletteChecksInOrderAndZeroSecondsSetsAtOnce)
{
    Start();
    plat::Palette target = TestPalette();
    target[7] = {9, 8, 7, 0};
    struct Case {
        uint32_t steps, seconds;
        bool palette, active;
        ControlFunctionResult result;
    };
    // Each row fixes one step of the order. An inactive application answers first, even with 0
    // steps. Next, 0 steps over 3 seconds is an invalid argument, with or without a palette. Only
    // then is the missing palette noticed, as with 4 steps. In the last row 0 steps get past the
    // second check because the time is 0 too.
    const Case cases[] = {
        {0, 3, true, false, kCfResultNotActive},       {0, 3, true, true, kCfResultInvalidArgument},
        {0, 3, false, true, kCfResultInvalidArgument}, {4, 3, false, true, kCfResultFailed},
        {0, 0, false, true, kCfResultFailed},
    };
    for (const Case& c : cases) {
        g_bAppActive = c.active ? 1 : 0;
        ControlFunctionBlock b = Block();
        b.value = c.steps;
        b.handle = c.seconds;
        b.pointer = c.palette ? target.data() : nullptr;
        EXPECT_EQ(Send(kCfChangePalette, &b), c.result) << c.steps << " " << c.seconds;
    }
    g_bAppActive = 1;
    // None of the refused calls may report a finished fade.
    EXPECT_EQ(CountEvents(kSlotFadeDone), 0u);
    // The handle, which carries the seconds, stays 0 here, so the palette is on the screen and the
    // fade reported by the time Send() returns.
    ControlFunctionBlock b = Block();
    b.value = 77;  // any number of steps
    b.pointer = target.data();
    EXPECT_EQ(Send(kCfChangePalette, &b), kCfResultSuccess);
    EXPECT_EQ(Screen(), target);
    EXPECT_EQ(CountEvents(kSlotFadeDone), 1u);
}

TEST_F(DisplayControlTest, QuitFadesToBlackThenPostsTheClose)
{
    Start();
    EXPECT_EQ(Send(kCfQuitEngine, intptr_t{0}), kCfResultSuccess);
    for (const plat::PaletteEntry& e : Screen()) EXPECT_TRUE(e.r == 0 && e.g == 0 && e.b == 0);
    bool closePosted = false;
    plat::Msg msg;
    // Takes every waiting message off the queue without dispatching it, so the close is seen but
    // not carried out.
    while (plat::PeekMessage(&msg, {}, plat::PeekMode::Remove))
        closePosted |= msg.message == plat::WM_CLOSE;
    EXPECT_TRUE(closePosted);
}

TEST_F(DisplayControlTest, OverlayAreasAreCopiedAndTheirArgumentsChecked)
{
    Start();
    ControlFunctionBlock b = Block();
    WireRect areas[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    b.handle = 2;
    b.pointer = areas;
    // The same block succeeds further down once the overlay is on, so its arguments are not what
    // fails here.
    EXPECT_EQ(Send(kCfSetParticleOverlayExclusions, &b), kCfResultFailed);  // overlay off

    // The three colours come from handle, value and index in that order, each cut to its low byte:
    // 0x1F1 becomes 0xF1.
    ControlFunctionBlock start = Block();
    start.handle = 0x1F1;
    start.value = 0x2F2;
    start.index = 0x3F3;
    EXPECT_EQ(Send(kCfStartParticleOverlay, &start), kCfResultSuccess);
    EXPECT_EQ(g_ParticleOverlay.colours[0], 0xF1);
    EXPECT_EQ(g_ParticleOverlay.colours[1], 0xF2);
    EXPECT_EQ(g_ParticleOverlay.colours[2], 0xF3);

    ControlFunctionBlock none = Block();
    EXPECT_EQ(Send(kCfSetParticleOverlayExclusions, &none), kCfResultSuccess);  // 0 and null
    none.handle = 2;
    EXPECT_EQ(Send(kCfSetParticleOverlayExclusions, &none), kCfResultInvalidArgument);
    // One more than the limit is refused even with a pointer. The array holds just two areas, so
    // the count has to be checked before anything is copied.
    none.handle = kMaxOverlayAreas + 1;
    none.pointer = areas;
    EXPECT_EQ(Send(kCfSetParticleOverlayExclusions, &none), kCfResultInvalidArgument);

    EXPECT_EQ(Send(kCfSetParticleOverlayExclusions, &b), kCfResultSuccess);
    std::memset(areas, 0xEE, sizeof areas);  // the sender reuses its array
    ASSERT_EQ(g_ParticleOverlay.areaCount, 2u);
    EXPECT_EQ(g_ParticleOverlay.areas[1].left, 5);
    EXPECT_EQ(g_ParticleOverlay.areas[1].bottom, 8);

    EXPECT_EQ(Send(kCfStopParticleOverlay, intptr_t{0}), kCfResultSuccess);
    EXPECT_EQ(g_ParticleOverlay.on, 0u);
}

TEST_F(DisplayControlTest, ClipWithoutARectangleFreesTheCursorUntilCode104With0)
{
    Start();
    UpdateCursorClip();
    EXPECT_EQ(g_rcCursorClip.top, kTop);
    ControlFunctionBlock b = Block();
    b.flag1 = 1;
    EXPECT_EQ(Send(kCfClipCursorToRect, &b), kCfResultSuccess);
    // A clip of -1 on its sides stands for a free cursor, and the next UpdateCursorClip() must
    // keep it.
    EXPECT_EQ(g_rcCursorClip.left, -1);
    EXPECT_EQ(g_rcCursorClip.bottom, -1);
    UpdateCursorClip();  // a popup opening or closing
    EXPECT_EQ(g_rcCursorClip.left, -1);
    WireRect own{10, 20, 30, 40};
    b.pointer = &own;
    EXPECT_EQ(Send(kCfClipCursorToRect, &b), kCfResultSuccess);
    EXPECT_EQ(g_rcCursorClip.right, 30);
    // The block still points to the rectangle, but with the flag at 0 it is ignored and the view's
    // own clip returns.
    b.flag1 = 0;
    EXPECT_EQ(Send(kCfClipCursorToRect, &b), kCfResultSuccess);
    EXPECT_EQ(g_rcCursorClip.top, kTop);
    EXPECT_EQ(g_rcCursorClip.right, 640);
}

TEST_F(DisplayControlTest, PanningStateLeavesTheSendersFieldsWhileTheSimStatusWindowIsShown)
{
    Start();
    // Panning is on throughout, so a 0 in flag1 can come only from the sim-status window being
    // shown.
    g_bPanningMode = 1;
    g_bPanReporting = 1;
    g_bHorizontalOnlyPanning = 1;
    ControlFunctionBlock b = Block();
    b.flag2 = 55;
    b.flag3 = 66;
    b.value = 77;
    bool shown = true;
    static bool* s_shown = &shown;
    g_EngineModes.simStatusShown = [] { return *s_shown; };
    // Starts at 9 so that the 0 expected below is known to have been written by the handler.
    b.flag1 = 9;
    EXPECT_EQ(Send(kCfGetPanningState, &b), kCfResultSuccess);
    EXPECT_EQ(b.flag1, 0u);
    EXPECT_EQ(b.flag2, 55u);
    EXPECT_EQ(b.flag3, 66u);
    EXPECT_EQ(b.value, 77u);
    shown = false;
    EXPECT_EQ(Send(kCfGetPanningState, &b), kCfResultSuccess);
    EXPECT_EQ(b.flag1, 1u);
    EXPECT_EQ(b.flag2, 1u);
    EXPECT_EQ(b.flag3, 1u);
    EXPECT_EQ(b.value, 1u);  // the unclamped scroll y is 0: past the top edge
    // The callback reads a local of this test, so it must not outlive it.
    g_EngineModes.simStatusShown = nullptr;
}

TEST_F(DisplayControlTest, CursorOptionForcesKindZeroUntilTheNextPageDisplay)
{
    Start();
    ControlFunctionBlock b = Block();
    b.flag1 = 5;
    EXPECT_EQ(Send(kCfSetCursorOption, &b), kCfResultSuccess);
    EXPECT_EQ(g_bForceMouseMove, 1u);  // the kind is chosen again at the next mouse move
    // Asks for the status bar's kind and gets 0; the same request after the page jump gets the
    // kind itself.
    SetEngineCursor(kStatusBarCursorKind);
    EXPECT_EQ(g_dwCursorKind, 0u);
    ASSERT_TRUE(DoPageJump(2, false, nullptr, false, false));
    EXPECT_EQ(g_bCursorsForcedOff, 0u);
    SetEngineCursor(kStatusBarCursorKind);
    EXPECT_EQ(g_dwCursorKind, kStatusBarCursorKind);
}

TEST_F(DisplayControlTest, SmallerHandlersInAndOut)
{
    Start();
    ControlFunctionBlock b = Block();
    // Each argument clears b, sets its fields and yields b again, so nothing carries over from the
    // call before. Here the lower limit 5 lies above the upper limit 4.
    EXPECT_EQ(Send(kCfLimitPageScroll, &(b = Block(), b.value = 5, b.handle = 4, b)),
              kCfResultInvalidArgument);
    EXPECT_EQ(Send(kCfLimitPageScroll, &(b = Block(), b.value = 0xFFFFFFFF, b.handle = 4, b)),
              kCfResultInvalidArgument);  // compared unsigned
    // Only 1 switches reporting on; 2 counts as off, whereas the cursor option takes 5 as set.
    EXPECT_EQ(Send(kCfSetPanReporting, &(b = Block(), b.flag1 = 2, b)), kCfResultSuccess);
    EXPECT_EQ(g_bPanReporting, 0u);
    EXPECT_EQ(Send(kCfSetPanReporting, &(b = Block(), b.flag1 = 1, b)), kCfResultSuccess);
    EXPECT_EQ(g_bPanReporting, 1u);
    EXPECT_EQ(Send(kCfMoveVisibleArea, &(b = Block(), b.x = 1, b.y = 200, b)), kCfResultFailed);
    EXPECT_EQ(Send(kCfShowPageCursor, &(b = Block(), b.flag1 = 2, b)), kCfResultSuccess);
    EXPECT_EQ(g_bSoftwareCursorShown, 0u);
    // The colour is cut to its low byte: 0x1234 fills with 0x34.
    EXPECT_EQ(Send(kCfFillScreen, &(b = Block(), b.index = 0x1234, b)), kCfResultSuccess);
    EXPECT_EQ(Back().PixelAt(0, 0), 0x34);
    EXPECT_EQ(Send(kCfSetPanningStopFlags, &(b = Block(), b.flag1 = 0, b.flag2 = 1, b)),
              kCfResultSuccess);
    EXPECT_EQ(g_bHCentreCursorPastTop, 0u);
    EXPECT_EQ(g_bHCentreCursorPastBottom, 1u);

    // Fonts: null and unknown arguments are refused; a face name filling its field is cut.
    EXPECT_EQ(Send(kCfAddRemoveFontResource, &(b = Block(), b.flag1 = 1, b)), kCfResultFailed);
    EXPECT_EQ(Send(kCfCreateDeleteLogicalFont, &(b = Block(), b.flag1 = 1, b)), kCfResultFailed);
    plat::LogFont request;
    request.height = -12;
    // Leaves no terminating zero in the name, so the handler has to end it itself.
    std::memset(request.faceName, 'x', sizeof request.faceName);
    EXPECT_EQ(
        Send(kCfCreateDeleteLogicalFont, &(b = Block(), b.flag1 = 1, b.pointer = &request, b)),
        kCfResultSuccess);
    // Kept apart because the next call clears b, and the font is deleted by this handle.
    const uint32_t font = b.handle;
    EXPECT_NE(font, 0u);
    EXPECT_EQ(Send(kCfCreateDeleteLogicalFont, &(b = Block(), b.handle = font, b)),
              kCfResultSuccess);
    EXPECT_EQ(Send(kCfCreateDeleteLogicalFont, &(b = Block(), b.handle = 0xBAD, b)),
              kCfResultFailed);

    // Typed text: no rectangle, a bad length, then an entry finished by code 81.
    EXPECT_EQ(Send(kCfBeginTextEntry, &(b = Block(), b.value = 4, b)), kCfResultFailed);
    WireRect rect{10, 10, 90, 30};
    EXPECT_EQ(Send(kCfBeginTextEntry, &(b = Block(), b.value = 9, b.pointer = &rect, b)),
              kCfResultFailed);
    uint32_t colour = 0x00FF00;
    EXPECT_EQ(Send(kCfBeginTextEntry,
                   &(b = Block(), b.value = 4, b.pointer = &rect, b.auxPointer = &colour, b)),
              kCfResultSuccess);
    EXPECT_EQ(Send(kCfFinishTextEntry, &(b = Block(), b.flag1 = 2, b)), kCfResultSuccess);
    // Must hold before back() is read, which needs a list that is not empty.
    ASSERT_EQ(CountEvents(kSlotTextEntry), 1u);
    EXPECT_EQ(probe->events.back().number, 0u);  // only 1 cancels
}

TEST_F(DisplayControlTest, SimStatusCodesAnswer17WithoutAWindow)
{
    Start();
    ControlFunctionBlock b = Block();
    // Copies the name without its end; the zeroed block supplies it. Neither page of the book has
    // this name, so no window opens and the calls below run without one.
    std::memcpy(b.page, "nowhere", 7);
    EXPECT_EQ(Send(kCfOpenSimStatusWindow, &b), kCfResultFailed);
    for (uint32_t show : {0u, 1u})
        EXPECT_EQ(Send(kCfShowSimStatusWindow, &(b = Block(), b.flag1 = show, b)), kCfResultFailed);
    EXPECT_EQ(Send(kCfGetReleaseSimStatusDC, &(b = Block(), b.flag1 = 1, b)), kCfResultFailed);
    EXPECT_EQ(Send(kCfDisplaySimStatusImage, &(b = Block(), b.x = b.y = -1, b)), kCfResultFailed);
    EXPECT_EQ(Send(kCfSetSimStatusHotspotState, &(b = Block(), b)), kCfResultFailed);
    // Closing succeeds with nothing open, so a sender need not ask first.
    EXPECT_EQ(Send(kCfCloseSimStatusWindow, &(b = Block(), b)), kCfResultSuccess);
}

}  // namespace
