#include "engine/effects/page_jump_effects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_history.h"
#include "engine/actions/page_jump.h"
#include "engine/base/engine_globals.h"
#include "engine/base/info_file.h"
#include "engine/effects/cross_fade.h"
#include "engine/link/control_program.h"
#include "engine/pages/page_table.h"
#include "engine/window/main_wnd.h"
#include "engine/window/view_scroll.h"
#include "tests/support/display_fixture.h"
#include "tests/support/main_wnd_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/pubwriter/colour_lookup_writer.h"

namespace {

constexpr uint32_t kEnter = 2, kLeave = 3, kCrossFadeSlot = 25, kReturnToPage = 35,
                   kPageJumpSlot = 36, kHeld = 37, kReleased = 38, kGoBack = 44;
constexpr uint32_t kHome = 1, kPano = 2, kCloseup = 3, kPlain = 4;

ProbeState* s_probe = nullptr;
struct Warp {
    int32_t degrees;
    size_t enters;  // enter events sent before this frame
};
std::vector<Warp> s_warps;

size_t Count(uint32_t slot)
{
    size_t n = 0;
    for (const ProbeEvent& e : s_probe->events) n += e.slot == slot;
    return n;
}

void RecordWarp(const WarpParameters& p)
{
    s_warps.push_back({p.scaledFieldOfView / 1024, Count(kEnter)});
}

std::vector<int32_t> Degrees()
{
    std::vector<int32_t> d;
    for (const Warp& w : s_warps) d.push_back(w.degrees);
    return d;
}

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
        main.reset();
        g_PageTable.Free();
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

    // Home (flat, with a cross-fade), the panorama, "Fcloseup" and "Kplain"; home shown.
    void Start(uint32_t bookHeight = 368, int32_t linesFromTop = 56)
    {
        g_dwBookWidth = 640;
        g_dwBookHeight = bookHeight;
        g_PubInfo.linesFromTop = linesFromTop;
        pubwriter::Page home = MainWndFixture::ColumnPage("home", 640, bookHeight);
        home.fileNames = {"MIST.TAN"};
        home.crossFades = {pubwriter::CrossFade{{2}, 0, {}, "mist"}};
        const std::vector<pubwriter::Page> pages = {
            home, MainWndFixture::ColumnPage("pano", 2560, 1024, kPageWrapAround),
            MainWndFixture::ColumnPage("Fcloseup", 640, bookHeight),
            MainWndFixture::ColumnPage("Kplain", 640, bookHeight)};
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
        auto getState =
            g_ControlProgram.Library().FindFunction<ProbeGetStateFn>(kProbeGetStateExport);
        ASSERT_NE(getState, nullptr);
        s_probe = getState();
        s_probe->Reset();
        g_ControlProgram.Start();
        ASSERT_TRUE(DoPageJump(kHome, false, nullptr, false, false));
        s_probe->events.clear();
        ClearLog();
    }

    // From the panorama into "Fcloseup" by a zoom into a hotspot.
    void ZoomIntoCloseup()
    {
        ASSERT_TRUE(DoPageJump(kPano, true, nullptr, false, false));
        s_probe->events.clear();
        s_warps.clear();
        ActionRecord r = Jump(2, kCloseup, 9);
        ASSERT_TRUE(DoZoomInAndPageJump(r));
        ASSERT_EQ(g_dwCurrentPage, kCloseup);
    }

    std::unique_ptr<TCMainWnd> main;
};

}  // namespace

TEST_F(PageJumpEffectsTest, AZoomIntoAPanoramaEntersItOnceAtTheEnd)
{
    Start();
    ActionRecord r = Jump(2, kPano, 9);
    ASSERT_TRUE(DoZoomInAndPageJump(r));
    std::vector<int32_t> expected{129};
    for (int32_t d = 126; d >= 75; d -= 3) expected.push_back(d);
    EXPECT_EQ(Degrees(), expected);
    for (const Warp& w : s_warps) EXPECT_EQ(w.enters, 0u);
    EXPECT_EQ(Count(kEnter), 1u);
    EXPECT_EQ(s_probe->events.back().slot, kEnter);
    EXPECT_EQ(s_probe->events.back().text, "pano");
    EXPECT_EQ(g_dwCurrentPage, kPano);
    EXPECT_EQ(main->GetPanoramaProjection().fieldOfView, 75.0);
}

TEST_F(PageJumpEffectsTest, AZoomIntoAHotspotHoldsThePanoramaAndRecordsTheReturn)
{
    Start();
    ZoomIntoCloseup();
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
        std::vector<int32_t> expected;
        for (int32_t d = 39; d <= 72; d += 3) expected.push_back(d);
        expected.push_back(75);
        EXPECT_EQ(Degrees(), expected);
        EXPECT_EQ(g_dwCurrentPage, kPano);
        EXPECT_EQ(g_ReturnZoom.recorded, 0u);
        EXPECT_FALSE(main->HasHeldPage());
        EXPECT_EQ(Count(kPageJumpSlot), useHeld);   // the held page comes back by event 36
        EXPECT_EQ(Count(kReleased), 1u - useHeld);  // the other way reads it again
        EXPECT_EQ(Count(kEnter), 1u);
        EXPECT_EQ(s_probe->events.back().slot, kEnter);
        int32_t x = -1, y = -1;
        main->GetScrollPosition(&x, &y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        TearDown();
        SetUp();
    }
}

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
    ASSERT_TRUE(DoPageJump(kCloseup, true, nullptr, false, false));
    ReturnZoomRecord r;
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
    EXPECT_EQ(y, 1024 - 368);
    EXPECT_EQ(g_dwCurrentPage, kPano);
}

TEST_F(PageJumpEffectsTest, ACrossFadeNeedsA640By368VisibleArea)
{
    Start(480, 0);
    ActionRecord r = Jump(16, kPlain, 0, 1);
    ASSERT_TRUE(DoCrossFadeAndPageJump(r));
    EXPECT_NE(ReadLog().find("Can't do a page jump with cross-fade because the main window's "
                             "visible area on the screen is not 640 x 368 in size."),
              std::string::npos);
    EXPECT_EQ(Count(kCrossFadeSlot), 0u);
    EXPECT_EQ(g_dwCurrentPage, kPlain);
}

namespace {
std::vector<int32_t> s_weights;
void NoteWeight(const CrossFadeContext& c)
{
    s_weights.push_back(c.weight);
}
}  // namespace

TEST_F(PageJumpEffectsTest, ACrossFadeJumpFadesWithTheLibrarysLookupAndPalette)
{
    Start();
    const std::vector<uint8_t> lookup = pubwriter::BuildColourLookup(TestPalette());
    WriteHostFile("D", "VIVDATA/PUB.LUT", std::string(lookup.begin(), lookup.end()));
    s_probe->answers[kCrossFadeSlot] = 1;
    s_probe->crossFadeLookup = "D:\\VIVDATA\\PUB.LUT";
    s_probe->crossFadePalette.assign(1024, 0);
    s_weights.clear();
    g_pfnCrossFadeFrameShown = NoteWeight;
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
    for (const Case& c : cases) {
        ASSERT_TRUE(DoPageJump(kHome, false, nullptr, false, false));
        ClearLog();
        s_weights.clear();
        if (c.palette) {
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
