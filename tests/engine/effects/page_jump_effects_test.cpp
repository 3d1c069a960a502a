/*
 * Runs page jumps with zooms and cross-fades through the engine's jump functions and checks what
 * they leave behind. Start writes a five-page publication, opens the window and loads the probe
 * library, whose state records the events it receives and holds the answers it gives. Two hooks
 * note the field of view of each panorama warp and the weight of each fade frame, so a test can
 * compare a whole sequence of frames with the events, the log, the globals and the surfaces. Start
 * has to come first, since s_probe is null until then.
 */
#include "engine/effects/page_jump_effects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_history.h"
#include "engine/actions/page_jump.h"
#include "engine/base/engine_globals.h"
#include "engine/base/engine_memory.h"
#include "engine/base/info_file.h"
#include "engine/effects/cross_fade.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/wave_sounds.h"
#include "engine/pages/page_table.h"
#include "engine/window/main_wnd.h"
#include "engine/window/view_scroll.h"
#include "platform/audio/audio_device.h"
#include "platform/base/tick.h"
#include "tests/support/display_fixture.h"
#include "tests/support/main_wnd_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/pubwriter/avi_writer.h"
#include "tools/pubwriter/colour_lookup_writer.h"
#include "tools/pubwriter/tan_writer.h"

namespace {

// Event slot numbers of the control program. They select entries in the probe's recorded events
// and also index its table of answers.
constexpr uint32_t kEnter = 2, kLeave = 3, kCrossFadeSlot = 25, kReturnToPage = 35,
                   kPageJumpSlot = 36, kHeld = 37, kReleased = 38, kGoBack = 44;
// Page numbers count from 1 in the order of the list that Start writes, so a page inserted there
// shifts these.
constexpr uint32_t kHome = 1, kPano = 2, kCloseup = 3, kPlain = 4, kWide = 5;
// Home's cross-fades: 1 "mist" fades straight, 2 "break" through frames 0 and 5 of MIST.TAN.
constexpr uint32_t kMist = 1, kBreak = 2;

// Points to state handed out by the loaded library. TearDown clears it before the library is
// reset.
ProbeState* s_probe = nullptr;
struct Warp {
    int32_t degrees;
    size_t enters;  // enter events sent before this frame
};
// Grows by one for each warp. Start draws only the flat home page, which adds nothing here.
std::vector<Warp> s_warps;
std::vector<int32_t> s_weights;  // of the fade's frames

void NoteWeight(const CrossFadeContext& c)
{
    s_weights.push_back(c.weight);
}

// Adds the comparison as 0 or 1. The events are counted since the last clear, so tests clear them
// to count a single jump.
size_t Count(uint32_t slot)
{
    size_t n = 0;
    for (const ProbeEvent& e : s_probe->events) n += e.slot == slot;
    return n;
}

// Takes the place of the warp. The field of view arrives as degrees times 1024, so 132096 is noted
// as 129. Storing the number of enter events with it lets a test prove that a frame came before
// the page was entered.
void RecordWarp(const WarpParameters& p)
{
    s_warps.push_back({p.scaledFieldOfView / 1024, Count(kEnter)});
}

// The fields of view of a jump that zooms out of a panorama on arrival: 129, 126 ... 75.
std::vector<int32_t> ArrivalZoom()
{
    // The loop adds 18 values, (126 - 75) / 3 + 1, which makes 19 frames with the leading 129.
    std::vector<int32_t> d{129};
    for (int32_t v = 126; v >= 75; v -= 3) d.push_back(v);
    return d;
}

std::vector<int32_t> Degrees()
{
    std::vector<int32_t> d;
    for (const Warp& w : s_warps) d.push_back(w.degrees);
    return d;
}

// Builds the action a hotspot click would carry. The tests pair verb 2 with the zoom jump and 16
// with the cross-fade jump; transition 9 asks for a zoom and 0 for none. crossFade is the number
// of a cross-fade on the page being left, counted from 1.
ActionRecord Jump(uint32_t verb, uint32_t page, uint32_t transition, uint32_t crossFade = 0,
                  plat::Rect hotspot = {1000, 400, 1100, 500})
{
    ActionRecord r;
    r.sourceWindow = -1;
    r.left = hotspot.left;
    r.top = hotspot.top;
    r.right = hotspot.right;
    r.bottom = hotspot.bottom;
    r.action.verb = verb;
    r.action.p[0] = page;
    r.action.p[1] = transition;
    r.action.p[4] = crossFade;
    return r;
}

// Sets the engine globals that a jump reads and puts them back afterwards, because they outlive a
// test. Tests with several cases call TearDown and SetUp between passes, so both must work
// repeatedly within one test.
class PageJumpEffectsTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        g_PubInfo.buildMode = 1;
        g_bAppActive = 1;
        g_bActionsEnabled = 1;
        g_PageHistory.Clear();
        ResetPageJumpState();
        ClearReturnZoom();
        s_warps.clear();
        UseLog("C:\\EFFECTS.LOG");
    }
    void TearDown() override
    {
        // Animations and movies go first, while the window they draw in and the sound device still
        // exist.
        DestroyAllSpriteAnimations();
        DestroyAllAviMovies();
        g_aAviMovies.FreeSetAside();
        // Cleared before the device is freed, so the global does not point at a destroyed object.
        g_pSoundDevice = nullptr;
        sound.reset();
        main.reset();
        g_PageTable.Free();
        // The probe state is reset while its library is still loaded, and the pointer is dropped
        // before g_ControlProgram lets the library go.
        if (s_probe != nullptr) s_probe->Reset();
        s_probe = nullptr;
        g_ControlProgram.Reset();
        g_PubInfo.szControlProgram[0] = '\0';
        g_PubInfo.buildMode = 0;
        g_PubInfo.linesFromTop = 0;
        g_dwBookWidth = 640;
        g_dwBookHeight = 480;
        g_MainWndLinks = TCMainWndLinks{};
        g_ActionServices = TCActionServices{};
        g_pfnWarpPanoramaView = nullptr;
        g_pfnCrossFadeFrameShown = nullptr;
        ResetPageJumpState();
        ClearReturnZoom();
        DisplayFixture::TearDown();
    }

    // Home (flat, with two cross-fades), the panorama, "Fcloseup", "Kplain" and "Kwide" (twice
    // the book's width); home shown.
    void Start(uint32_t bookHeight = 368, int32_t linesFromTop = 56)
    {
        // With the defaults the view covers rows 56 to 423 of the 480-line screen, 56 lines free
        // above and below. A cross-fade needs this 640 x 368 size.
        g_dwBookWidth = 640;
        g_dwBookHeight = bookHeight;
        g_PubInfo.linesFromTop = linesFromTop;
        pubwriter::Page home = MainWndFixture::ColumnPage("home", 640, bookHeight);
        home.fileNames = {"MIST.TAN"};
        // "mist" has one segment of two steps, which shows as the weights 1024, 512 and 0. "break"
        // has three such segments: home to frame 0, frame 0 to frame 5, frame 5 to the new page.
        home.crossFades = {pubwriter::CrossFade{{2}, 0, {}, "mist"},
                           pubwriter::CrossFade{{2, 2, 2}, 0, {0, 5}, "break"}};
        // The order here gives the pages their numbers: "home" is 1 and "Kwide" is 5. The panorama
        // is 2560 columns wide and wraps around.
        const std::vector<pubwriter::Page> pages = {
            home, MainWndFixture::ColumnPage("pano", 2560, 1024, kPageWrapAround),
            MainWndFixture::ColumnPage("Fcloseup", 640, bookHeight),
            MainWndFixture::ColumnPage("Kplain", 640, bookHeight),
            MainWndFixture::ColumnPage("Kwide", 1280, bookHeight)};
        ASSERT_TRUE(pubwriter::WritePageFile(HostPath("D", "VIVDATA/PAGES.DAT"), pages));
        ASSERT_TRUE(g_PageTable.Open(kPagesFileName));
        main = std::make_unique<TCMainWnd>();
        ASSERT_TRUE(main->CreateFullScreen("effects", "effects"));
        InstallActionLinks();
        InstallPageJumpEffects();
        g_pfnWarpPanoramaView = RecordWarp;
        std::snprintf(g_PubInfo.szControlProgram, sizeof g_PubInfo.szControlProgram,
                      "PROBEGAME.DLL");
        ASSERT_EQ(g_ControlProgram.Load(), 1u);
        // The probe's state lives in the library, so the test reaches it through an exported
        // function instead of a variable of its own.
        auto getState =
            g_ControlProgram.Library().FindFunction<ProbeGetStateFn>(kProbeGetStateExport);
        ASSERT_NE(getState, nullptr);
        s_probe = getState();
        // Clears what an earlier pass may have left. Answers for the library must therefore be set
        // after Start, not before it.
        s_probe->Reset();
        g_ControlProgram.Start();
        ASSERT_TRUE(DoPageJump(kHome, false, nullptr, false, false));
        // The jump to home sends events of its own. Dropping them and the log lets a test count
        // from zero.
        s_probe->events.clear();
        ClearLog();
    }

    // From the panorama into "Fcloseup" by a zoom into a hotspot.
    void ZoomIntoCloseup()
    {
        // Goes to the panorama first, then clears the events and warps, so that what remains
        // afterwards belongs to the zoom into the close-up alone. Needs Start before it.
        ASSERT_TRUE(DoPageJump(kPano, true, nullptr, false, false));
        s_probe->events.clear();
        s_warps.clear();
        ActionRecord r = Jump(2, kCloseup, 9);
        ASSERT_TRUE(DoZoomInAndPageJump(r));
        ASSERT_EQ(g_dwCurrentPage, kCloseup);
    }

    // The library answers the fade with a lookup for the test palette and a palette of its own.
    void FadeFromTheLibrary()
    {
        // The lookup is built from the same palette the test display uses and passed as a file
        // path. The palette is 1024 bytes, 256 entries of 4 bytes; an empty one turns the fade
        // into a plain jump.
        const std::vector<uint8_t> lookup = pubwriter::BuildColourLookup(TestPalette());
        WriteHostFile("D", "VIVDATA/PUB.LUT", std::string(lookup.begin(), lookup.end()));
        s_probe->answers[kCrossFadeSlot] = 1;
        s_probe->crossFadeLookup = "D:\\VIVDATA\\PUB.LUT";
        s_probe->crossFadePalette.assign(1024, 0);
    }

    // Started as above with the library ready to fade; the fade's weights noted.
    void StartFading()
    {
        // Start resets the probe, so the library's answers are filled in after it.
        Start();
        FadeFromTheLibrary();
        s_weights.clear();
        g_pfnCrossFadeFrameShown = NoteWeight;
    }

    // MIST.TAN: one 640 x 368 frame of one colour.
    void WriteOneFrameAnimation()
    {
        // Only frame 0 exists in this file, though "break" also names frame 5.
        pubwriter::Tan tan;
        tan.width = 640;
        tan.height = 368;
        tan.frames.emplace_back(size_t{640} * 368, uint8_t{200});
        ASSERT_TRUE(pubwriter::WriteTan(HostPath("D", "VIVTIME/MIST.TAN"), tan));
    }

    // True when the visible area of the surface shows a column page scrolled to x = 0.
    static bool ShowsComposedColumnPage(const plat::Surface& surface)
    {
        // Compares from the top-left of the visible area, so screen pixel (0, 56) is checked
        // against page pixel (0, 0) in the default layout. The first difference ends the search.
        const plat::Rect area = g_pMainWnd->GetVisibleArea();
        for (int32_t y = 0; y < area.height(); ++y)
            for (int32_t x = 0; x < area.width(); ++x)
                if (surface.PixelAt(area.left + x, area.top + y) !=
                    MainWndFixture::ColumnPixel(x, y))
                    return false;
        return true;
    }

    int32_t ScrollX() const
    {
        // Starts at -1, which no expected position equals, so a call that leaves x alone is
        // noticed.
        int32_t x = -1;
        main->GetScrollPosition(&x, nullptr);
        return x;
    }

    std::unique_ptr<TCMainWnd> main;
    // Created only by the movie case; g_pSoundDevice points to it without owning it.
    std::unique_ptr<plat::SilentAudioDevice> sound;
};

}  // namespace

// The zoom towards the hotspot on flat home makes no warps, so the 19 frames all belong to the
// arrival. The enter event must follow the last of them.
TEST_F(PageJumpEffectsTest, AZoomIntoAPanoramaEntersItOnceAtTheEnd)
{
    Start();
    ActionRecord r = Jump(2, kPano, 9);
    ASSERT_TRUE(DoZoomInAndPageJump(r));
    EXPECT_EQ(Degrees(), ArrivalZoom());
    // Zero enter events at each frame proves the order, which the total count alone would not.
    for (const Warp& w : s_warps) EXPECT_EQ(w.enters, 0u);
    EXPECT_EQ(Count(kEnter), 1u);
    EXPECT_EQ(s_probe->events.back().slot, kEnter);
    EXPECT_EQ(s_probe->events.back().text, "pano");
    EXPECT_EQ(g_dwCurrentPage, kPano);
    EXPECT_EQ(main->GetPanoramaProjection().fieldOfView, 75.0);
}

// Zooming from a panorama into a flat page keeps the panorama in memory and stores what is needed
// to zoom back. The page gets a held event instead of a leave event.
TEST_F(PageJumpEffectsTest, AZoomIntoAHotspotHoldsThePanoramaAndRecordsTheReturn)
{
    Start();
    ZoomIntoCloseup();
    // From 72 down to 39 in threes is twelve frames, the same twelve that divide the distance to
    // the hotspot below.
    std::vector<int32_t> zoom;
    for (int32_t d = 72; d >= 39; d -= 3) zoom.push_back(d);
    EXPECT_EQ(Degrees(), zoom);
    EXPECT_EQ(Count(kHeld), 1u);
    EXPECT_EQ(Count(kLeave), 0u);  // the held page is not left
    EXPECT_TRUE(main->HasHeldPage());
    ASSERT_EQ(g_ReturnZoom.recorded, 1u);
    EXPECT_EQ(g_ReturnZoom.record.panoramaPage, kPano);
    EXPECT_EQ(g_ReturnZoom.record.targetPage, kCloseup);
    // Aimed at the hotspot's centre: (1050 - 320, 450 - 184) in twelve steps from (0, 0).
    EXPECT_FLOAT_EQ(g_ReturnZoom.record.xStep, 730.0F / 12.0F);
    EXPECT_FLOAT_EQ(g_ReturnZoom.record.yStep, 266.0F / 12.0F);
    // A jump to a page that may not keep it lets it go.
    ASSERT_TRUE(DoPageJump(kPlain, true, nullptr, false, false));
    EXPECT_FALSE(main->HasHeldPage());
    EXPECT_EQ(Count(kReleased), 1u);
}

// The library's answer to event 35 chooses between the held panorama and reading the page again.
// Either way the picture must take the same path back and the page be entered once.
TEST_F(PageJumpEffectsTest, TheRightButtonZoomsBackToThePanorama)
{
    for (uint32_t useHeld : {1u, 0u}) {
        SCOPED_TRACE(useHeld);
        Start();
        ZoomIntoCloseup();
        s_probe->events.clear();
        s_warps.clear();
        s_probe->answers[kGoBack] = 1;
        s_probe->answers[kReturnToPage] = useHeld;
        main->OnRButtonDown(0, plat::Point{320, 240});
        // The way in played backwards: twelve frames from 39 to 72, then one at the normal 75,
        // thirteen in all.
        std::vector<int32_t> expected;
        for (int32_t d = 39; d <= 72; d += 3) expected.push_back(d);
        expected.push_back(75);
        EXPECT_EQ(Degrees(), expected);
        EXPECT_EQ(g_dwCurrentPage, kPano);
        EXPECT_EQ(g_ReturnZoom.recorded, 0u);
        EXPECT_FALSE(main->HasHeldPage());
        // useHeld serves as the expected count: 1 and 0 when the held page is used, 0 and 1 when
        // it is released.
        EXPECT_EQ(Count(kPageJumpSlot), useHeld);   // the held page comes back by event 36
        EXPECT_EQ(Count(kReleased), 1u - useHeld);  // the other way reads it again
        EXPECT_EQ(Count(kEnter), 1u);
        EXPECT_EQ(s_probe->events.back().slot, kEnter);
        int32_t x = -1, y = -1;
        // The zoom in began at (0, 0), so the return has to end there and not at the hotspot.
        main->GetScrollPosition(&x, &y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        // Each pass needs a fresh window and library. The closing SetUp is paired with the
        // TearDown that the framework runs after the test.
        TearDown();
        SetUp();
    }
}

// The close-up's own animation or page-bound movie is still playing when the right button
// brings the held panorama back: it must put back what it drew over while the close-up's
// picture still exists, and the panorama must come back as it was held.
TEST_F(PageJumpEffectsTest, TheReturnToTheHeldPanoramaPutsAwayTheCloseupsMediaFirst)
{
    constexpr int32_t kX = 100, kY = 50, kW = 16, kH = 8;
    constexpr uint8_t kDrawn = 250;  // no column page pixel near (kX, kY)
    for (const bool movie : {false, true}) {
        SCOPED_TRACE(movie ? "movie bound to the close-up" : "animation on the close-up");
        Start();
        ZoomIntoCloseup();
        if (movie) {
            sound = std::make_unique<plat::SilentAudioDevice>(22050);
            // Set before the movie is created, because the movie has a sound track and is opened
            // with noAudio 0.
            g_pSoundDevice = sound.get();
            pubwriter::AviMovie avi;
            avi.video.width = kW;
            avi.video.height = kH;
            avi.video.palette = TestPalette();
            pubwriter::AviAudio audio;
            audio.format.bitsPerSample = 16;
            audio.initialFrames = 2;
            for (int k = 0; k < 4; ++k) {
                avi.video.frames.emplace_back(size_t{kW} * kH, kDrawn);
                audio.chunks.emplace_back(size_t{1470} * 2, uint8_t{0});
            }
            avi.audio = std::move(audio);
            ASSERT_TRUE(pubwriter::WriteAvi(HostPath("D", "VIVTIME/SPIN.AVI"), avi));
            const plat::Palette palette = TestPalette();
            const int32_t h = CreateAviMovie("D:\\VIVTIME\\SPIN.AVI", kX, kY, -1, nullptr, 0,
                                             /*looped=*/1, /*noAudio=*/0, palette.data());
            ASSERT_GE(h, 0) << ReadLog();
            TCAviMovie* m = GetAviMovie(static_cast<uint32_t>(h));
            // Binds the movie by page name, so the name must match the close-up that Start wrote.
            ASSERT_EQ(m->SetOwnerPage("Fcloseup"), 1u);
            ASSERT_EQ(m->SetRestoreAreaFlags(1, 0), 1u);
            ASSERT_EQ(m->Play(1), 1u);
            // At 22050 samples a second 1470 samples last 1/15 second, about 66.7 ms. The sound
            // and the clock are moved on by nearly the same time before the update.
            sound->Advance(1470);
            plat::AdvanceManualTick(67);
            UpdateAllAviMovies();
        } else {
            pubwriter::Tan tan;
            tan.width = kW;
            tan.height = kH;
            // Both frames have the same colour, so the check below does not depend on which one is
            // showing.
            tan.frames.assign(2, std::vector<uint8_t>(size_t{kW} * kH, kDrawn));
            ASSERT_TRUE(pubwriter::WriteTan(HostPath("D", "VIVTIME/SPIN.TAN"), tan));
            SpriteAnimationRequest request;
            request.path = "D:\\VIVTIME\\SPIN.TAN";
            request.x = kX;
            request.y = kY;
            request.frameDelay = 100;
            request.looped = 1;
            request.onPage = 1;
            ASSERT_GE(CreateSpriteAnimation(request, 1), 0) << ReadLog();
            // The clock moves by the whole frameDelay of 100 before the update.
            plat::AdvanceManualTick(100);
            UpdateAllSpriteAnimations(0, 0, 1);
        }
        // Guards the test itself: if nothing had been drawn on the page, the comparison after the
        // return would pass without proving anything.
        ASSERT_EQ(main->GetPageSurface()->PixelAt(kX, kY), kDrawn) << "drawn on the close-up";

        s_probe->events.clear();
        s_probe->answers[kGoBack] = 1;
        s_probe->answers[kReturnToPage] = 1;
        main->OnRButtonDown(0, plat::Point{320, 240});
        ASSERT_EQ(g_dwCurrentPage, kPano);
        EXPECT_EQ(Count(kPageJumpSlot), 1u) << "the held panorama came back";
        // Starts at 9 so that a count that was never written cannot pass for 0.
        uint32_t animations = 9;
        CountSpriteAnimations(&animations, nullptr);
        EXPECT_EQ(animations, 0u);
        // The panorama is back at scroll position (0, 0), so surface and page coordinates agree.
        // The 16 x 8 area must hold the panorama's own pixels, with neither the drawn colour nor
        // the close-up's picture put back over them.
        for (int32_t y = kY; y < kY + kH; ++y)
            for (int32_t x = kX; x < kX + kW; ++x)
                ASSERT_EQ(main->GetPageSurface()->PixelAt(x, y), MainWndFixture::ColumnPixel(x, y))
                    << "panorama at (" << x << ", " << y << ")";
        TearDown();
        SetUp();
    }
}

// A refusal must leave everything as it was, including the recorded return, so no frame is drawn
// and the page stays. The library still gets event 39 after the question.
TEST_F(PageJumpEffectsTest, TheRightButtonOnlyAsksWhenTheLibraryRefusesTheReturn)
{
    Start();
    ZoomIntoCloseup();
    s_probe->events.clear();
    s_warps.clear();
    s_probe->answers[kGoBack] = 0;
    main->OnRButtonDown(0, plat::Point{320, 240});
    EXPECT_TRUE(s_warps.empty());
    EXPECT_EQ(g_dwCurrentPage, kCloseup);
    EXPECT_EQ(g_ReturnZoom.recorded, 1u);
    EXPECT_EQ(s_probe->Slots(), (std::vector<uint32_t>{kGoBack, 39}));
}

TEST_F(PageJumpEffectsTest, AReturnZoomKeepsItsPositionsInsideTheRecordedPanorama)
{
    Start();
    // Arrives without a zoom, then passes a hand-made record straight to the jump, so the values
    // can be ones that no real zoom would store.
    ASSERT_TRUE(DoPageJump(kCloseup, true, nullptr, false, false));
    ReturnZoomRecord r;
    // Three steps of -50 from column 100 give -50, which wraps to 2510 in a panorama 2560 wide. A
    // yStep of 1e30 cannot be converted to int32_t, so the position has to be limited while it is
    // still a float.
    r.startX = 100;
    r.startY = 5000;   // below the panorama: held at its last row
    r.xStep = -50.0F;  // left past column 0: wrapped by the panorama's width
    r.yStep = 1.0e30F;
    r.horizontalProjection = 245;
    r.panoramaPage = kPano;
    r.targetPage = kCloseup;
    ASSERT_TRUE(DoReturnZoomJump(r, false));
    int32_t x = -1, y = -1;
    main->GetScrollPosition(&x, &y);
    EXPECT_EQ(x, 100);
    // 1024 rows less the 368 visible ones leave 656 as the lowest scroll position.
    EXPECT_EQ(y, 1024 - 368);
    EXPECT_EQ(g_dwCurrentPage, kPano);
}

TEST_F(PageJumpEffectsTest, ACrossFadeNeedsA640By368VisibleArea)
{
    // A 480-line book at the top of the screen makes the view 640 x 480. The fade is then dropped
    // before the library is even asked, but the jump still succeeds as a plain one.
    Start(480, 0);
    ActionRecord r = Jump(16, kPlain, 0, 1);
    ASSERT_TRUE(DoCrossFadeAndPageJump(r));
    EXPECT_NE(ReadLog().find("Can't do a page jump with cross-fade because the main window's "
                             "visible area on the screen is not 640 x 368 in size."),
              std::string::npos);
    EXPECT_EQ(Count(kCrossFadeSlot), 0u);
    EXPECT_EQ(g_dwCurrentPage, kPlain);
}

TEST_F(PageJumpEffectsTest, ACrossFadeJumpFadesWithTheLibrarysLookupAndPalette)
{
    // The first part shows the full fade; the loop then takes away one thing the library must
    // supply at a time.
    StartFading();
    ActionRecord r = Jump(16, kPlain, 0, 1);
    ASSERT_TRUE(DoCrossFadeAndPageJump(r));
    EXPECT_EQ(s_weights, (std::vector<int32_t>{1024, 512, 0}));
    EXPECT_EQ(g_dwCurrentPage, kPlain);
    EXPECT_EQ(Count(kEnter), 1u);
    EXPECT_EQ(s_probe->events.back().slot, kEnter);

    // Without the library's palette, or with an alternate it does not have: a plain jump.
    struct Case {
        bool palette;
        const char* alternate;
        const char* line;
    } cases[] = {{false, "", nullptr},
                 {true, "nosuchfade12345",
                  "Cross-fade 'nosuchfade1' (specified by Control Program as alternate cross-fade "
                  "definition) does not exist on primary page 'home'."}};
    // The alternate name appears in the log cut to 11 characters: "nosuchfade12345" becomes
    // "nosuchfade1".
    for (const Case& c : cases) {
        // Back to home each time, because the cross-fades are defined on that page. Log and
        // weights are cleared after this jump, so they show only the next one.
        ASSERT_TRUE(DoPageJump(kHome, false, nullptr, false, false));
        ClearLog();
        s_weights.clear();
        if (c.palette) {
            // Filled again because the case before this one emptied it.
            s_probe->crossFadePalette.assign(1024, 0);
        } else {
            s_probe->crossFadePalette.clear();
        }
        s_probe->crossFadeAlternate = c.alternate;
        ActionRecord again = Jump(16, kPlain, 0, 1);
        ASSERT_TRUE(DoCrossFadeAndPageJump(again));
        EXPECT_TRUE(s_weights.empty());
        EXPECT_EQ(g_dwCurrentPage, kPlain);
        if (c.line != nullptr) {
            EXPECT_NE(ReadLog().find(c.line), std::string::npos) << ReadLog();
        }
    }
}

// The first segment runs to its end, then the missing frame 5 stops the fade. The jump itself has
// to finish: the new page replaces the half-way picture on the screen and in the back buffer, and
// is entered once.
TEST_F(PageJumpEffectsTest, AFadeThatStopsPartWayLeavesTheComposedNewPageOnTheScreen)
{
    StartFading();
    WriteOneFrameAnimation();  // frame 5 of "break" cannot be read
    ActionRecord r = Jump(16, kPlain, 0, kBreak);
    ASSERT_TRUE(DoCrossFadeAndPageJump(r));
    EXPECT_EQ(s_weights, (std::vector<int32_t>{1024, 512, 0}));  // up to frame 0 only
    EXPECT_NE(ReadLog().find("call to routine 'CrossFade' failed."), std::string::npos);
    EXPECT_TRUE(ShowsComposedColumnPage(Screen().Primary()));
    EXPECT_TRUE(ShowsComposedColumnPage(Back()));
    EXPECT_EQ(g_dwCurrentPage, kPlain);
    EXPECT_EQ(Count(kEnter), 1u);
}

namespace {
// Which of the 640 x 368 allocations fails (1-based), counted over the test.
uint32_t s_refusedImage = 0;
uint32_t s_imagesAllocated = 0;
bool RefuseOneImage(uint32_t size)
{
    // Other sizes pass uncounted, so the numbers in the cases depend only on the order of the
    // 235520-byte requests. Since counting starts at 1, a value of 0 in s_refusedImage refuses
    // nothing.
    if (size != kCrossFadePixels) return false;
    return ++s_imagesAllocated == s_refusedImage;
}
}  // namespace

// Whichever image cannot be allocated, the jump returns true and shows the new page without a
// single fade frame.
TEST_F(PageJumpEffectsTest, OutOfMemoryForTheImagesIsReportedAndTheNewPageShown)
{
    struct Case {
        uint32_t refused;  // the jump's source and destination come first, then the fade's
        const char* line;
    } cases[] = {
        {1,
         "Failed to allocate 640*368 buffers for the source image and the destination image "
         "in a page-jump-with-cross-fade operation."},
        {2,
         "Failed to allocate 640*368 buffers for the source image and the destination image "
         "in a page-jump-with-cross-fade operation."},
        {3, "Failed to allocate 235520 bytes for the cross-fade destination buffer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        StartFading();
        s_refusedImage = c.refused;
        s_imagesAllocated = 0;
        // Installed after StartFading so that allocations made during the set-up are not counted.
        g_pfnEngineAllocRefused = RefuseOneImage;
        ActionRecord r = Jump(16, kPlain, 0, kMist);
        const bool jumped = DoCrossFadeAndPageJump(r);
        // Removed before the assertion, which would otherwise leave the test with the hook still
        // in place.
        g_pfnEngineAllocRefused = nullptr;
        ASSERT_TRUE(jumped);
        EXPECT_NE(ReadLog().find(c.line), std::string::npos) << ReadLog();
        EXPECT_TRUE(s_weights.empty());
        EXPECT_EQ(g_dwCurrentPage, kPlain);
        EXPECT_TRUE(ShowsComposedColumnPage(Screen().Primary()));
        EXPECT_EQ(Count(kEnter), 1u);
        TearDown();
        SetUp();
    }
}

// A fade with transition 9 zooms out only if the hotspot has a rectangle and the new page is a
// panorama. The recorded return survives only when no zoom was asked for, which a left edge of -1
// means here.
TEST_F(PageJumpEffectsTest, AZoomingFadeIntoAPanoramaZoomsOutOnArrival)
{
    struct Case {
        const char* what;
        uint32_t page;
        plat::Rect hotspot;
        std::vector<int32_t> degrees;
        uint32_t zoomKept;
    } cases[] = {
        {"zoom", kPano, {1000, 400, 1100, 500}, ArrivalZoom(), 0},
        {"no hotspot rectangle: no zoom", kPano, {-1, 0, 0, 0}, {75}, 1},
        {"no panorama: the zoom stops", kPlain, {1000, 400, 1100, 500}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFading();
        // Set by hand, so the check afterwards shows whether the jump dropped the record.
        g_ReturnZoom.recorded = 1;
        ActionRecord r = Jump(16, c.page, 9, kMist, c.hotspot);
        ASSERT_TRUE(DoCrossFadeAndPageJump(r));
        EXPECT_EQ(s_weights, (std::vector<int32_t>{1024, 512, 0}));
        EXPECT_EQ(Degrees(), c.degrees);
        for (const Warp& w : s_warps) EXPECT_EQ(w.enters, 0u);
        EXPECT_EQ(g_ReturnZoom.recorded, c.zoomKept);
        // Holds for the flat page too: a zoom that is stopped must not leave a narrowed or widened
        // view behind.
        EXPECT_EQ(main->GetPanoramaProjection().fieldOfView, 75.0);
        EXPECT_EQ(g_dwCurrentPage, c.page);
        EXPECT_EQ(Count(kEnter), 1u);
        EXPECT_EQ(s_probe->events.back().slot, kEnter);
        TearDown();
        SetUp();
    }
}

// When the library answers 0 the transition decides alone: 9 gives the 19 arrival frames, 0 a
// single frame at 75 degrees.
TEST_F(PageJumpEffectsTest, AFadeTheLibraryRefusesIsAZoomJumpOrAPlainOne)
{
    struct Case {
        uint32_t transition;
        std::vector<int32_t> degrees;
    } cases[] = {{9, ArrivalZoom()}, {0, {75}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transition);
        StartFading();
        s_probe->answers[kCrossFadeSlot] = 0;
        ActionRecord r = Jump(16, kPano, c.transition, kMist);
        ASSERT_TRUE(DoCrossFadeAndPageJump(r));
        ASSERT_EQ(Count(kCrossFadeSlot), 1u);
        // The library is asked first, by the cross-fade's name and not its number.
        EXPECT_EQ(s_probe->events.front().text, "mist");
        EXPECT_TRUE(s_weights.empty());
        EXPECT_EQ(Degrees(), c.degrees);
        EXPECT_EQ(g_dwCurrentPage, kPano);
        EXPECT_EQ(Count(kEnter), 1u);
        TearDown();
        SetUp();
    }
}

// The pan belongs to the fade: if the new page's picture cannot be taken, neither happens, but the
// page is still shown and entered.
TEST_F(PageJumpEffectsTest, TheFadePansAfterwardsUnlessTheNewPageCouldNotBeCaptured)
{
    struct Case {
        bool loseTheBackBuffer;  // while the new page is displayed: its capture fails
        size_t frames;
        int32_t scrollX;
    } cases[] = {{false, 3, 64}, {true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loseTheBackBuffer);
        StartFading();
        if (c.loseTheBackBuffer) {
            // Runs inside the library while the jump is under way. Losing the back buffer at the
            // leave event comes after the old page was captured and before the new one is.
            s_probe->inside = [this](uint32_t slot, EventFunctionTable*) {
                if (slot == kLeave) Back().MarkLost();
            };
        }
        ActionRecord r = Jump(16, kWide, 0, kMist);
        // Pans 64 columns after the fade. "Kwide" is 1280 wide, so the 640-column view has room to
        // move.
        r.action.p[5] = 64;
        ASSERT_TRUE(DoCrossFadeAndPageJump(r));
        // The callback holds this test's pointer, and the surface must be usable again before the
        // checks and the next pass.
        s_probe->inside = nullptr;
        Back().Restore();
        EXPECT_EQ(s_weights.size(), c.frames);
        EXPECT_EQ(ScrollX(), c.scrollX);
        EXPECT_EQ(g_dwCurrentPage, kWide);
        EXPECT_EQ(Count(kEnter), 1u);
        EXPECT_EQ(s_probe->events.back().slot, kEnter);
        if (c.loseTheBackBuffer) {
            EXPECT_NE(ReadLog().find("'TCMainWnd::DoCrossFadeAndPageJump': Failed to lock "
                                     "backbuffer surface."),
                      std::string::npos);
        }
        TearDown();
        SetUp();
    }
}
