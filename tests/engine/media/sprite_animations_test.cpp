// The sprite-animation player on the headless host and the manual clock: play modes, window
// frames over the back buffer, placement, damaged files, locks and the page seams.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/actions/page_jump.h"
#include "engine/actions/popups.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/media/tan_file.h"
#include "engine/media/time_based_files.h"
#include "engine/media/wave_sounds.h"
#include "engine/window/idle_tick.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"
#include "platform/gfx/host_input.h"
#include "tests/engine/media/sprite_fixture.h"
#include "tests/support/wave_kit.h"
#include "tools/pubwriter/bmp_writer.h"

namespace {

// Two readings of the window are added to the shared fixture: Shown turns a back-buffer pixel into
// a frame number, and CursorDrawnAt puts a flat-coloured cursor at a known place so that a single
// pixel tells whether the cursor is there.
class SpriteAnimationsTest : public SpriteFixture {
protected:
    // The frames an opaque window animation at (10, 20) shows, one per step.
    std::vector<uint32_t> Shown(int32_t handle, uint32_t steps)
    {
        std::vector<uint32_t> shown;
        // A pass may free the slot, as happens one pass after the last frame. The loop then ends
        // early and the list comes out shorter than `steps`, which the caller's comparison
        // reports.
        for (uint32_t i = 0; i < steps; ++i) {
            Step();
            if (GetSpriteAnimation(static_cast<uint32_t>(handle)) == nullptr) break;
            // FrameColour(f) is 10 + f, so a pixel of 13 gives frame 3. This holds for opaque
            // files. In a keyed file the animation's first column carries a colour in frame 1
            // alone.
            shown.push_back(BackPixel(10, kTop + 20) - 10u);
        }
        return shown;
    }

    static constexpr uint8_t kCursorColour = 1;
    // Every cursor image a square of kCursorColour, drawn at `at` and presented.
    void CursorDrawnAt(plat::Point at)
    {
        constexpr uint32_t kSide = 16;
        for (const char* file : g_apszCursorFiles) {
            pubwriter::Bmp8 bmp;
            bmp.width = bmp.height = kSide;
            bmp.pixels.assign(size_t{kSide} * kSide, kCursorColour);
            // The listed names use a backslash while the host path needs a slash. A name without a
            // backslash would make find answer npos and replace throw.
            std::string name = file;
            name.replace(name.find('\\'), 1, "/");
            // ASSERT leaves just this helper when it fails, so callers wrap the call in
            // ASSERT_NO_FATAL_FAILURE to end the test as well.
            ASSERT_TRUE(pubwriter::WriteBmp8(HostPath("D", "VIVDATA/" + name), bmp));
        }
        ASSERT_TRUE(LoadCursorImages());
        ASSERT_TRUE(CreateCursorSurfaces());
        // The position is noted before UpdateCursor draws, and the frame is presented last, so
        // that the cursor is on the screen at `at` when the helper returns.
        plat::NoteCursorMoved(at.x, at.y);
        UpdateCursor(true, nullptr);
        PresentFrame(true);
    }
};

TEST_F(SpriteAnimationsTest, PlayModesShowTheirFramesInOrder)
{
    // The expected order for a four-frame file. Modes 3 and 4 turn round and show the turning
    // frame once, which makes 2 * 4 - 1 = 7 frames and not 8. Mode 7 in a window gives the same
    // order as mode 1.
    const struct {
        uint32_t mode;
        std::vector<uint32_t> frames;
    } cases[] = {{1, {1, 2, 3, 4}},
                 {2, {4, 3, 2, 1}},
                 {3, {1, 2, 3, 4, 3, 2, 1}},
                 {4, {4, 3, 2, 1, 2, 3, 4}},
                 {7, {1, 2, 3, 4}}};
    for (const auto& c : cases) {
        SpriteAnimationRequest request = Request(path4);
        request.playMode = c.mode;
        const int32_t h = CreateSpriteAnimation(request, 1);
        ASSERT_GE(h, 0);
        std::vector<uint32_t> shown = Shown(h, static_cast<uint32_t>(c.frames.size()));
        EXPECT_EQ(shown, c.frames) << "mode " << c.mode;
        // The step that shows the last frame also ends the playing, but the animation still holds
        // its slot. One more pass frees it, so a handle stays usable between the stop and the next
        // update.
        EXPECT_EQ(IsSpriteAnimationSlotPlaying(static_cast<uint32_t>(h)), 0u);
        Step();
        EXPECT_EQ(GetSpriteAnimation(static_cast<uint32_t>(h)), nullptr)
            << "freed at the next pass";
    }
}

// With kCallerSurfacesOwner as its owner the animation draws into the surface given in the
// request. The position (2, 3) then counts from that surface's corner, with no kTop added.
TEST_F(SpriteAnimationsTest, CallerSurfaceModeSevenPlaysForwardWithFrameNotifications)
{
    auto surface = plat::Surface::Create(40, 30);
    SpriteAnimationRequest request = Request(path4, kCallerSurfacesOwner, 2, 3);
    request.playMode = 7;
    request.surface = surface.get();
    request.surfaceWidth = 40;
    request.surfaceHeight = 30;
    const int32_t h = CreateSpriteAnimation(request, 1);
    ASSERT_GE(h, 0);
    std::vector<uint32_t> frames;
    for (int i = 0; i < 4; ++i) {
        // Clearing before each step makes the count belong to that step. The first three steps
        // bring one frame notification each, and the fourth brings the frame and then the stop.
        s_events.clear();
        Step();
        ASSERT_EQ(s_events.size(), i == 3 ? 2u : 1u);
        EXPECT_EQ(s_events[0].event, kMediaEventFrameShown);
        frames.push_back(surface->PixelAt(2, 3) - 10u);
    }
    EXPECT_EQ(frames, (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(s_events.back().event, kMediaEventStopped);
}

TEST_F(SpriteAnimationsTest, TransparentWindowFramesPutTheBackgroundBackAndKeepToTheVisibleWidth)
{
    // Three keyed frames of 12 x 4 placed at x = 10: frame 1 has its colour in columns 10 to 13,
    // frame 2 in 14 to 17 and frame 3 in 18 to 21. Columns 10, 14 and 18 therefore tell the frames
    // apart.
    const std::string path = WriteTan("clear.tan", MakeTan(3, 12, 4, true));
    auto background = [](int32_t x) { return ColumnPixel(x, 20); };
    SpriteAnimationRequest request = Request(path);
    const int32_t h = CreateSpriteAnimation(request, 1);
    ASSERT_GE(h, 0);
    Step();
    EXPECT_EQ(BackPixel(10, kTop + 20), FrameColour(1));
    EXPECT_EQ(BackPixel(14, kTop + 20), background(14)) << "keyed";
    Step();
    EXPECT_EQ(BackPixel(10, kTop + 20), background(10)) << "frame 1's pixels gone";
    EXPECT_EQ(BackPixel(14, kTop + 20), FrameColour(2));

    // A width of 4 leaves columns 10 to 13 visible. Frame 3 falls wholly outside them, and putting
    // the background back is limited in the same way, so frame 2's pixels at column 14 stay.
    GetSpriteAnimation(static_cast<uint32_t>(h))->SetVisibleWidth(4);
    Step();
    EXPECT_EQ(BackPixel(18, kTop + 20), background(18)) << "frame 3 lies past the visible width";
    EXPECT_EQ(BackPixel(14, kTop + 20), FrameColour(2)) << "only visible columns are put back";
    EXPECT_EQ(GetSpriteAnimation(static_cast<uint32_t>(h))->VisibleWidth(), 4u);
    // A width beyond the frame is cut to the frame's own 12, so the largest unsigned value serves
    // as a request for the whole width.
    GetSpriteAnimation(static_cast<uint32_t>(h))->SetVisibleWidth(0xFFFFFFFF);
    EXPECT_EQ(GetSpriteAnimation(static_cast<uint32_t>(h))->VisibleWidth(), 12u);
}

// The pointer left the place where the cursor was last drawn (a click arrives with its own
// position before any move): the first frame of a transparent window animation draws the
// cursor where the mouse now is, and the old place must show the page on both buffers.
TEST_F(SpriteAnimationsTest, ACursorMovedForTheFirstFrameLeavesNothingAtItsOldPlace)
{
    // This point lies 10 columns and 8 lines from the page's right and bottom edges, far from the
    // animation's 12 x 4 area at (10, 20), so no frame can cover up a leftover of the cursor.
    const plat::Point corner{630, kTop + 360};
    // The page's own pixel is read before the cursor is drawn, and it must differ from the
    // cursor's colour, or the later checks could not tell a restored page from a leftover.
    const uint8_t page = BackPixel(corner.x, corner.y);
    ASSERT_NE(page, kCursorColour);
    ASSERT_NO_FATAL_FAILURE(CursorDrawnAt(corner));
    ASSERT_EQ(BackPixel(corner.x, corner.y), kCursorColour);

    // The move is noted without a call of UpdateCursor. The cursor's image therefore still stands
    // at the corner when the animation's first frame comes to draw.
    plat::NoteCursorMoved(300, kTop + 200);
    const std::string path = WriteTan("clear.tan", MakeTan(3, 12, 4, true));
    ASSERT_GE(CreateSpriteAnimation(Request(path), 1), 0);
    Step();
    EXPECT_EQ(BackPixel(10, kTop + 20), FrameColour(1)) << "the first frame shows";
    // The first round looks at the frame already stepped to, the second steps once more. Looking
    // after two successive flips catches a leftover that one presentation alone might not bring to
    // the screen.
    for (int frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 2) Step();
        EXPECT_EQ(BackPixel(corner.x, corner.y), page);
        EXPECT_EQ(Screen().Primary().PixelAt(corner.x, corner.y), page);
        EXPECT_EQ(Screen().Primary().PixelAt(300, kTop + 200), kCursorColour);
    }
}

// The pointer resting where a window animation plays (a creature walking by it) stays on top
// of each frame, opaque or keyed, the first and those after it, on the screen and in the back
// buffer the next frame is drawn into.
TEST_F(SpriteAnimationsTest, ThePointerStaysOverAWindowAnimationPlayingUnderIt)
{
    // The animation covers 40 x 20 pixels from (10, kTop + 20), so this point is 30 columns and 15
    // lines inside it, and every opaque frame is drawn right across it.
    const plat::Point over{40, kTop + 35};
    ASSERT_NO_FATAL_FAILURE(CursorDrawnAt(over));
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "keyed frames" : "opaque frames");
        const std::string path = WriteTan("under.tan", MakeTan(3, 40, 20, transparent));
        const int32_t h = CreateSpriteAnimation(Request(path), 1);
        ASSERT_GE(h, 0);
        for (uint32_t frame = 1; frame <= 2; ++frame) {
            Step();
            // An opaque frame can be read at column 10 whatever its number. A keyed frame has
            // moved on by four columns a frame, so frame 2 is read at 10 + 4 * 1 = 14.
            const int32_t shown = transparent ? 10 + 4 * static_cast<int32_t>(frame - 1) : 10;
            EXPECT_EQ(Screen().Primary().PixelAt(shown, kTop + 20), FrameColour(frame))
                << "frame " << frame << " shows beside the pointer";
            EXPECT_EQ(Screen().Primary().PixelAt(over.x, over.y), kCursorColour)
                << "frame " << frame << " hides the pointer";
            EXPECT_EQ(BackPixel(over.x, over.y), kCursorColour) << "frame " << frame;
        }
        // The first round's animation is ended before the second round writes under.tan again with
        // keyed frames.
        DestroySpriteAnimation(static_cast<uint32_t>(h));
        Step();
    }
}

TEST_F(SpriteAnimationsTest, OneFlipPerWindowFrameAndOnlyAPendingOneWhileComposing)
{
    const int32_t h = CreateSpriteAnimation(Request(path4), 1);
    ASSERT_GE(h, 0);
    // The count is taken after creation, so the difference measures the update pass alone.
    const uint64_t flips = Screen().FlipCount();
    Step();
    EXPECT_EQ(Screen().FlipCount(), flips + 1);
    EXPECT_EQ(Screen().Primary().PixelAt(10, kTop + 20), FrameColour(1));
    // While a composition is under way the pass must not flip. It raises g_bPresentPending
    // instead, which is cleared here first so that the 1 found afterwards can come from this pass
    // alone.
    g_bComposingFrame = 1;
    g_bPresentPending = 0;
    Step();
    EXPECT_EQ(Screen().FlipCount(), flips + 1);
    EXPECT_EQ(g_bPresentPending, 1u);
    // The flag is a global and would otherwise still hold back presents in whatever runs next.
    g_bComposingFrame = 0;
}

TEST_F(SpriteAnimationsTest, AnOnPageFrameLandsInThePageAndTheTickPresentsOnce)
{
    SpriteAnimationRequest request = Request(path4, -1, 30, 40);
    request.onPage = 1;
    request.leaveLastFrame = 1;
    const int32_t h = CreateSpriteAnimation(request, 1);
    ASSERT_GE(h, 0);
    // The clock is moved by hand and EngineOnIdle called, in place of Step, because Step runs the
    // update pass directly and would leave out the idle tick whose single present is being
    // counted.
    plat::AdvanceManualTick(100);
    const uint64_t flips = Screen().FlipCount();
    EngineOnIdle(1);
    EXPECT_EQ(wnd->GetPageSurface()->PixelAt(30, 40), FrameColour(1));
    EXPECT_EQ(Screen().FlipCount(), flips + 1);
    EXPECT_EQ(Screen().Primary().PixelAt(30, kTop + 40), FrameColour(1));
}

TEST_F(SpriteAnimationsTest, PlacementOutsideTheWindowOrPageIsRefused)
{
    // The frame is 8 wide, so 636 + 8 = 644 passes the page's 640 columns and the request is
    // refused, although its corner lies on the page.
    SpriteAnimationRequest request = Request(path4, -1, 636, 0);
    request.onPage = 1;
    EXPECT_EQ(CreateSpriteAnimation(request, 1), -1);
    EXPECT_NE(ReadLog().find("outside of the owner window's page area.  Primary page name = "
                             "'home'."),
              std::string::npos);
    ClearLog();
    // Window placement is held to each edge in turn: one column too far left, one line too high,
    // and 363 + 6 = 369 against 368 lines. The last request ends exactly at 640 and 368, which is
    // allowed because the far edges are exclusive.
    EXPECT_EQ(CreateSpriteAnimation(Request(path4, -1, -1, 0), 1), -1);
    EXPECT_NE(ReadLog().find("outside of the owner window area."), std::string::npos);
    EXPECT_EQ(CreateSpriteAnimation(Request(path4, -1, 0, -1), 1), -1);
    EXPECT_EQ(CreateSpriteAnimation(Request(path4, -1, 0, 363), 1), -1);
    EXPECT_GE(CreateSpriteAnimation(Request(path4, -1, 632, 362), 1), 0) << "touching the corner";
    EXPECT_TRUE(s_events.size() == 2u);
}

TEST_F(SpriteAnimationsTest, DamagedFilesAreRefusedAtCreationWithoutANotification)
{
    // Each case starts from the same sound file of two 8 x 6 frames, 48 bytes apiece, and changes
    // one thing, so a refusal can be put down to that change.
    auto damaged = [](auto change) {
        pubwriter::Tan tan = MakeTan(2, 8, 6, false);
        change(tan);
        return tan;
    };
    // Several values are chosen to wrap in 32 bits. A count of 0x40000000 times a four-byte offset
    // gives 0, which a plain size check would let through. The longest cut, 1080 + 8 + 48 + 47 =
    // 1183 bytes, leaves the second frame one byte short.
    const pubwriter::Tan cases[] = {
        damaged([](pubwriter::Tan& t) { t.magic = 0x12345678; }),
        damaged([](pubwriter::Tan& t) { t.frameCount = 0; }),
        damaged([](pubwriter::Tan& t) { t.frameCount = 0x40000000; }),
        damaged([](pubwriter::Tan& t) {
            // The second frame is said to start 16 bytes below the 32-bit limit. Adding its 48
            // bytes wraps to 32, so an end computed in 32 bits would look as if it lay inside the
            // file.
            t.offsets = {{1, 0xFFFFFFF0}};
        }),
        damaged([](pubwriter::Tan& t) { t.truncateTo = 1080 + 8 + 48 + 47; }),
        damaged([](pubwriter::Tan& t) { t.truncateTo = 1081; }),
        damaged([](pubwriter::Tan& t) { t.truncateTo = 10; }),
        damaged([](pubwriter::Tan& t) { t.widthField = 0; }),
        damaged([](pubwriter::Tan& t) { t.heightField = 0; }),
        damaged([](pubwriter::Tan& t) { t.heightField = -6; }),
        damaged([](pubwriter::Tan& t) { t.widthField = 0xFFFFFFFF; }),
    };
    int i = 0;
    for (const pubwriter::Tan& tan : cases) {
        // The index goes up here, before the messages use it, so a failure printed as 1 belongs to
        // the first case and to bad0.tan.
        const std::string path = WriteTan("bad" + std::to_string(i++) + ".tan", tan);
        // The log is emptied for each case. Otherwise the line left by an earlier file would
        // satisfy the search.
        ClearLog();
        EXPECT_EQ(CreateSpriteAnimation(Request(path), 1), -1) << i;
        EXPECT_NE(ReadLog().find("is in wrong format; expected TAN file."), std::string::npos) << i;
        EXPECT_EQ(GetSpriteAnimation(0), nullptr);
    }
    EXPECT_TRUE(s_events.empty());
}

TEST_F(SpriteAnimationsTest, ALoopStopsAtItsTimeLimit)
{
    SpriteAnimationRequest request = Request(path4);
    request.looped = 1;
    request.loopTimeLimit = 3000;
    const int32_t h = CreateSpriteAnimation(request, 1);
    ASSERT_GE(h, 0);
    // 29 steps of 100 ms make 2900 ms, and 99 more make 2999, still inside the limit. The last
    // millisecond reaches 3000 exactly, and the loop stops on reaching the limit, not after
    // passing it.
    for (int i = 0; i < 29; ++i) Step();
    EXPECT_EQ(IsSpriteAnimationSlotPlaying(static_cast<uint32_t>(h)), 1u);
    Step(99);
    EXPECT_EQ(IsSpriteAnimationSlotPlaying(static_cast<uint32_t>(h)), 1u);
    Step(1);
    EXPECT_EQ(IsSpriteAnimationSlotPlaying(static_cast<uint32_t>(h)), 0u);
}

TEST_F(SpriteAnimationsTest, LocksKeepAnAnimationAndAPageJumpEndsTheMainWindowsAnimations)
{
    const int32_t h = CreateSpriteAnimation(Request(path4), 1);
    ASSERT_GE(h, 0);
    LockSpriteAnimation(static_cast<uint32_t>(h));
    // A locked animation refuses a single destroy and answers 0. The page jump that follows takes
    // it out in spite of the lock and sends the deleted notification, so a holder of a lock cannot
    // count on its handle across a jump.
    EXPECT_EQ(DestroySpriteAnimation(static_cast<uint32_t>(h)), 0u);
    ASSERT_TRUE(DoPageJump(2, false, nullptr, false, false));
    EXPECT_EQ(GetSpriteAnimation(static_cast<uint32_t>(h)), nullptr);
    EXPECT_EQ(s_events.back().event, kMediaEventDeleted);
}

TEST_F(SpriteAnimationsTest, AWholesaleFreeInsideTheStoppedNotificationWaitsForItsReturn)
{
    // The callback is a plain function pointer, so its lambda can capture nothing and the flag has
    // to be static. It is set back here because a static keeps its value when the test is
    // repeated.
    static bool inside = false;
    inside = false;
    SpriteAnimationRequest request = Request(path4);
    request.tidyOnStop = 1;
    request.callback = [](uint32_t, uint32_t event, uint32_t) {
        // The flag lets the callback act once, so a further stop notification cannot enter the
        // wholesale free again.
        if (event != kMediaEventStopped || inside) return;
        inside = true;
        // The animation that is sending this notification is itself among those destroyed. Its
        // slot empties immediately, but the object must outlive the call it is still in, so it is
        // set aside and freed by a later pass.
        DestroyAllSpriteAnimations();
        EXPECT_EQ(GetSpriteAnimation(0), nullptr) << "the slot is empty at once";
    };
    ASSERT_EQ(CreateSpriteAnimation(request, 1), 0);
    // The fourth step shows the last frame, stops the animation and so runs the callback. The
    // object set aside there is still counted after the step, and the fifth step frees it.
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_TRUE(inside);
    EXPECT_EQ(g_aSpriteAnimations.SetAsideCount(), 1u) << "kept until the notification returned";
    Step();
    EXPECT_EQ(g_aSpriteAnimations.SetAsideCount(), 0u);
}

TEST_F(SpriteAnimationsTest, ComposingTheMainWindowRedrawsItsAnimationOverTheNewBackground)
{
    const std::string path = WriteTan("clear.tan", MakeTan(2, 8, 4, true));
    const int32_t h = CreateSpriteAnimation(Request(path), 1);
    ASSERT_GE(h, 0);
    Step();
    // The page changes under the animation and the main window is composed again.
    const plat::Rect under{10, 20, 18, 24};
    wnd->GetPageSurface()->ColorFill(&under, 3);
    // Composing must take the background under the animation anew as well as draw the frame again.
    // With the old background kept, frame 2's step would put the former page pixels back at column
    // 10 in place of colour 3.
    wnd->ComposeFrame(nullptr);
    EXPECT_EQ(BackPixel(10, kTop + 20), FrameColour(1)) << "drawn again over the composition";
    EXPECT_EQ(BackPixel(14, kTop + 20), 3u) << "keyed";
    Step();
    EXPECT_EQ(BackPixel(10, kTop + 20), 3u) << "frame 1's place shows the new background";
    EXPECT_EQ(BackPixel(14, kTop + 20), FrameColour(2));
}

TEST_F(SpriteAnimationsTest, WornObjectsAreDrawnOverTheMainWindowsFramesOnly)
{
    constexpr uint8_t kWorn = 250;
    // The hook below is a lambda without captures, so it counts its calls in a static, which is
    // set back for a repeated run. TearDown replaces the links, and the hook does not stay
    // installed.
    static int drawn = 0;
    drawn = 0;
    // The worn objects stand for themselves as one pixel at the back buffer's (10, 76).
    g_SpriteAnimationLinks.drawWornObjects = [](plat::Surface* back) {
        ++drawn;
        const plat::Rect dot{10, kTop + 20, 11, kTop + 21};
        back->ColorFill(&dot, kWorn);
    };
    const int32_t h = CreateSpriteAnimation(Request(path4), 1);
    ASSERT_GE(h, 0);
    Step();
    EXPECT_EQ(BackPixel(10, kTop + 20), kWorn) << "over the frame";
    EXPECT_EQ(BackPixel(11, kTop + 20), FrameColour(1));
    // Drawn by the caller, the last frame is put into the back buffer at the stop, the worn
    // objects again over it.
    GetSpriteAnimation(static_cast<uint32_t>(h))->SetDrawsOwnFrames(0);
    // The whole back buffer is blanked first, so the frame and the dot found afterwards can have
    // come only from the stop.
    Back().ColorFill(nullptr, 0);
    drawn = 0;
    GetSpriteAnimation(static_cast<uint32_t>(h))->Stop(0);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(BackPixel(10, kTop + 20), kWorn);
    EXPECT_EQ(BackPixel(11, kTop + 20), FrameColour(1));
    DestroyAllSpriteAnimations();

    ASSERT_TRUE(DisplayPopupPage(3, 4)) << ReadLog();
    // Window 0 is the popup just opened, and (0, 0) is its own corner. The update pass then draws
    // this animation alone, so a count of 0 shows that the hook is left out for popups.
    ASSERT_GE(CreateSpriteAnimation(Request(path4, 0, 0, 0), 1), 0);
    drawn = 0;
    Step();
    EXPECT_EQ(drawn, 0) << "a popup's frames are not the main window's";
}

TEST_F(SpriteAnimationsTest, AFullTableEvictsAStoppedAnimationOrSaysItIsFullAndAMissingFileIsNamed)
{
    SpriteAnimationRequest request = Request(path4);
    // Looped animations do not stop of their own accord, which keeps all slots busy until the test
    // stops one. Slots are handed out from 0 upwards.
    request.looped = 1;
    for (uint32_t i = 0; i < kSpriteAnimationSlots; ++i)
        ASSERT_EQ(CreateSpriteAnimation(request, 1), static_cast<int32_t>(i));
    ClearLog();
    EXPECT_EQ(CreateSpriteAnimation(request, 1), -1);
    EXPECT_NE(ReadLog().find("Too many animations playing and/or locked at the same time; can't "
                             "play a new one.  The maximum number of animations is 10; see "
                             "Talbrin if you need to raise this limit."),
              std::string::npos);
    // Stopping frees no slot by itself, but it makes the animation a candidate for eviction. The
    // next creation deletes it, tells its callback first and takes over the same number, 3.
    GetSpriteAnimation(3)->Stop(1);
    s_events.clear();
    EXPECT_EQ(CreateSpriteAnimation(request, 1), 3);
    EXPECT_EQ(s_events.front(), (AnimEvent{3, kMediaEventDeleted})) << "the stopped one went";

    ClearLog();
    // The table is full of playing animations again at this point, yet the log must name the
    // missing file, so the complaint about the file does not depend on a slot being available.
    EXPECT_EQ(CreateSpriteAnimation(Request("C:\\ANIMS\\none.tan"), 1), -1);
    EXPECT_NE(ReadLog().find("Sprite animation file C:\\ANIMS\\none.tan does not exist."),
              std::string::npos);
}

// Adds nothing to the fixture; it gives the single-frame loader's tests a suite name of their own.
class TanFrameLoaderTest : public SpriteFixture {};

TEST_F(TanFrameLoaderTest, IndexNIsRefusedAndFrame250Of300IsServed)
{
    pubwriter::Tan tan = MakeTan(300, 4, 2, false);
    // Frames are filled with their index counted from 0, eight bytes for 4 x 2 pixels, in place of
    // MakeTan's colours counted from 1. Index 250 must then read 250, and index 299 would read 299
    // - 256 = 43.
    for (uint32_t f = 0; f < 300; ++f) tan.frames[f].assign(8, static_cast<uint8_t>(f % 256));
    const std::string path = WriteTan("long.tan", tan);
    uint32_t w = 0;
    uint32_t hgt = 0;
    auto frame = LoadSpriteAnimationFrame(path.c_str(), 250, &w, &hgt);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(w, 4u);
    EXPECT_EQ(hgt, 2u);
    EXPECT_EQ((*frame)[0], 250u);
    // Indexes run from 0 to 299, so 300 is the first one refused.
    EXPECT_FALSE(LoadSpriteAnimationFrame(path.c_str(), 300, &w, &hgt).has_value());
    EXPECT_NE(ReadLog().find("frame number 300 does not exist"), std::string::npos);

    // Each file is asked for frame 299. In the one-frame file that lies far past the end, and the
    // read fails. The cut file keeps 1880 + 400 + 2 = 2282 bytes, fewer than the 2400 that 300
    // frames of eight bytes need.
    const struct {
        const char* name;
        pubwriter::Tan tan;
        const char* line;
    } cases[] = {
        {"short.tan", MakeTan(1, 4, 2, false), "Failed to read from file"},
        {"magic.tan",
         [] {
             auto t = MakeTan(300, 4, 2, false);
             t.magic = 1;
             return t;
         }(),
         "is in wrong format"},
        {"cut.tan",
         [] {
             auto t = MakeTan(300, 4, 2, false);
             t.truncateTo = 1880 + 4 * 100 + 2;
             return t;
         }(),
         "Failed to read from file"},
    };
    for (const auto& c : cases) {
        const std::string p = WriteTan(c.name, c.tan);
        ClearLog();
        EXPECT_FALSE(LoadSpriteAnimationFrame(p.c_str(), 299, &w, &hgt).has_value()) << c.name;
        EXPECT_NE(ReadLog().find(c.line), std::string::npos) << c.name;
    }
}

}  // namespace

namespace {

class SpriteSoundTest : public SpriteFixture {
protected:
    // A looped animation of path4 with the sound `wav` (kept alive by the caller).
    SpriteAnimationRequest LoopedWithSound(const std::string& wav)
    {
        SpriteAnimationRequest request = Request(path4);
        request.looped = 1;
        request.soundPath = wav.c_str();
        return request;
    }

    // As a member, the kit exists before SetUp runs and is destroyed after TearDown, so the sound
    // device is still there when TearDown destroys the animations holding sounds.
    WaveSoundKit kit;
};

TEST_F(SpriteSoundTest, ALoopRestartsAShortSoundEachPassOrLoopsItWithSoundLoops)
{
    const std::string wav = WaveSoundKit::Write("C:\\ANIMS\\tick.wav", WaveSoundKit::Tone(100));
    SpriteAnimationRequest request = LoopedWithSound(wav);
    const int32_t h = CreateSpriteAnimation(request, 1);
    ASSERT_GE(h, 0);
    int32_t soundHandle = -1;
    GetSpriteAnimation(static_cast<uint32_t>(h))->GetSoundHandle(&soundHandle);
    WaveSound* sound = GetWaveSound(static_cast<uint32_t>(soundHandle));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->IsLooped(), 0u);
    // The animation holds a lock on its sound, so destroying the sound by its handle answers 0 and
    // leaves it in place.
    EXPECT_EQ(DestroyWaveSound(static_cast<uint32_t>(soundHandle)), 0u)
        << "locked by the animation";
    EXPECT_GT(kit.Listen(200), 0);
    EXPECT_EQ(kit.Listen(200), 0) << "the sound ran out";
    // Four steps carry the loop through its four frames and into the next pass, which is where a
    // sound that has run out is started again.
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_GT(kit.Listen(200), 0) << "a new pass starts the sound again";

    DestroyAllSpriteAnimations();
    EXPECT_EQ(GetWaveSound(static_cast<uint32_t>(soundHandle)), nullptr) << "freed with it";
    request.soundLoops = 1;
    const int32_t h2 = CreateSpriteAnimation(request, 1);
    ASSERT_GE(h2, 0);
    GetSpriteAnimation(static_cast<uint32_t>(h2))->GetSoundHandle(&soundHandle);
    EXPECT_EQ(GetWaveSound(static_cast<uint32_t>(soundHandle))->IsLooped(), 1u);
    // The copy keeps soundLoops, so this sound would not end by itself. Finding it silent after
    // the 3000 ms step shows that the time limit stopped it together with the animation.
    SpriteAnimationRequest limited = request;
    limited.loopTimeLimit = 3000;
    DestroyAllSpriteAnimations();
    const int32_t h3 = CreateSpriteAnimation(limited, 1);
    ASSERT_GE(h3, 0);
    GetSpriteAnimation(static_cast<uint32_t>(h3))->GetSoundHandle(&soundHandle);
    Step(3000);
    EXPECT_EQ(IsSpriteAnimationSlotPlaying(static_cast<uint32_t>(h3)), 0u);
    EXPECT_EQ(GetWaveSound(static_cast<uint32_t>(soundHandle))->IsPlaying(), 0u)
        << "stopped with its sound";
}

TEST_F(SpriteSoundTest, ASoundFreedByAFailedRestoreIsForgottenNotTakenFromItsNextHolder)
{
    const std::string wav = WaveSoundKit::Write("C:\\ANIMS\\tick.wav", WaveSoundKit::Tone(100));
    const std::string other = WaveSoundKit::Write("C:\\ANIMS\\other.wav", WaveSoundKit::Tone(100));
    const int32_t h = CreateSpriteAnimation(LoopedWithSound(wav), 1);
    ASSERT_GE(h, 0);
    TCSpriteAnimation* animation = GetSpriteAnimation(static_cast<uint32_t>(h));
    int32_t soundHandle = -1;
    animation->GetSoundHandle(&soundHandle);
    ASSERT_GE(soundHandle, 0);
    // The number is kept apart because GetSoundHandle later overwrites soundHandle with -1.
    const int32_t freed = soundHandle;
    // Switched away and back: the sound's buffer was lost and its file is gone.
    std::string host;
    ASSERT_TRUE(plat::ResolvePath(wav, host));
    // The file has to go before the buffers are lost and restored. With the file still there the
    // restore could load the sound again, and the handle would never be freed.
    std::filesystem::remove(host);
    kit.device.Mixer().LoseAllBuffers();
    RestoreAllWaveSounds();
    ASSERT_EQ(GetWaveSound(static_cast<uint32_t>(freed)), nullptr);
    animation->GetSoundHandle(&soundHandle);
    EXPECT_EQ(soundHandle, -1) << "the animation goes on without it";

    const int32_t next = CreateWaveSound(other.c_str(), 0, 0, 1, 0, nullptr, 0, 0, 0);
    // The test depends on the number being given out again. Without that, an animation still
    // holding the old handle would do no visible harm and the checks below would prove nothing.
    ASSERT_EQ(next, freed) << "the slot serves the next sound";
    // One full pass, the moment at which a loop starts its sound again. A handle that had not been
    // forgotten would now set the other sound playing.
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_EQ(GetWaveSound(static_cast<uint32_t>(next))->IsPlaying(), 0u)
        << "a new pass leaves the slot's next sound alone";
    DestroyAllSpriteAnimations();
    EXPECT_NE(GetWaveSound(static_cast<uint32_t>(next)), nullptr)
        << "the animation's end leaves it too";
}

TEST_F(SpriteFixture, CallerSurfaceDestinationsAreCheckedAddedRemovedAndForgotten)
{
    const std::string path = WriteTan("clear.tan", MakeTan(2, 8, 4, true));
    auto surface = plat::Surface::Create(100, 20);
    surface->ColorFill(nullptr, 7);
    SpriteAnimationRequest request = Request(path, kCallerSurfacesOwner, 0, 0);
    request.surface = surface.get();
    request.surfaceWidth = 100;
    request.surfaceHeight = 20;
    const int32_t h = CreateSpriteAnimation(request, 1);
    ASSERT_GE(h, 0);
    TCSpriteAnimation* a = GetSpriteAnimation(static_cast<uint32_t>(h));
    uint32_t count = 0;
    // Creation made the destination at (0, 0), and nine more follow at steps of 9 columns, each 8
    // x 4 with a column between. The call answers the new count, so i = 9 gives 10, the most there
    // is room for.
    for (int32_t i = 1; i < 10; ++i) {
        EXPECT_EQ(a->AddRemoveVN4FrameDestination(1, surface.get(), 100, 20,
                                                  plat::Rect{i * 9, 0, i * 9 + 8, 4}, &count),
                  static_cast<uint32_t>(i + 1));
    }
    EXPECT_EQ(a->AddRemoveVN4FrameDestination(1, surface.get(), 100, 20, plat::Rect{0, 10, 8, 14},
                                              &count),
              0u);
    EXPECT_NE(ReadLog().find("No more room to add another VN4 frame destination"),
              std::string::npos);
    // A first argument of 0 removes the destination whose rectangle matches, here the one added
    // for i = 1, and answers the 9 that remain.
    EXPECT_EQ(
        a->AddRemoveVN4FrameDestination(0, surface.get(), 100, 20, plat::Rect{9, 0, 17, 4}, &count),
        9u);
    // The answer 0 means that nothing was done, for a removal as for an addition. The 99 put in
    // beforehand shows that `count` is still written with the true number.
    count = 99;
    EXPECT_EQ(
        a->AddRemoveVN4FrameDestination(0, surface.get(), 100, 20, plat::Rect{9, 0, 17, 4}, &count),
        0u)
        << "nothing matched";
    EXPECT_EQ(count, 9u) << "the count as it was";
    // One place is free again, so these refusals come from the rectangles themselves: 9 columns
    // against the file's 8, a right edge of 103 on a surface 100 wide, and a left edge of -1.
    EXPECT_EQ(a->AddRemoveVN4FrameDestination(1, surface.get(), 100, 20, plat::Rect{0, 10, 9, 14},
                                              &count),
              0u);
    EXPECT_NE(ReadLog().find("differs in size"), std::string::npos);
    EXPECT_EQ(a->AddRemoveVN4FrameDestination(1, surface.get(), 100, 20,
                                              plat::Rect{95, 10, 103, 14}, &count),
              0u);
    EXPECT_NE(ReadLog().find("goes off the edge"), std::string::npos);
    EXPECT_EQ(a->AddRemoveVN4FrameDestination(1, surface.get(), 100, 20, plat::Rect{-1, 10, 7, 14},
                                              &count),
              0u);

    Step();
    EXPECT_EQ(surface->PixelAt(0, 0), FrameColour(1));
    EXPECT_EQ(surface->PixelAt(18, 0), FrameColour(1));
    // The console redrew its screen under the destinations: their backgrounds are taken anew.
    surface->ColorFill(nullptr, 9);
    // This must come between the redraw and the next step. The backgrounds saved earlier hold
    // colour 7, and frame 2 would otherwise put that back over the new 9 at column 0.
    a->ForgetVN4FrameBackgrounds(surface.get());
    Step();
    EXPECT_EQ(surface->PixelAt(0, 0), 9u) << "the new background, not the old one";
    EXPECT_EQ(surface->PixelAt(4, 0), FrameColour(2));
}

}  // namespace
