// What the machines' pages and the views show of where the player is and what can be done
// there, read from the presented window: a button lit only while a click on it acts, a hatch
// and a purifier seen as they stand, the site's name in view wherever the player looks, and a
// walk's page with its map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/palettes.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "platform/base/tick.h"
#include "platform/gfx/headless_host.h"
#include "platform/ui/queue.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/sample_publication.h"

namespace {

const plat::HeadlessHost* Host()
{
    return dynamic_cast<const plat::HeadlessHost*>(plat::CurrentPresenter());
}

uint32_t Brightness(uint32_t rgb)
{
    return ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) / 3;
}

// How bright a hotspot's frame shows: the mean brightness of its top edge's row as presented
// (the frame is drawn along the hotspot's edges).
uint32_t FrameBrightness(const std::string& hotspot)
{
    const TCPage& page = g_pMainWnd->GetPage();
    const int32_t n = page.FindHotspot(hotspot);
    if (n < 0) return 0;
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(n)];
    const std::vector<uint32_t> row = PresentedIn({h.left + 2, h.top, h.right - 2, h.top});
    if (row.empty()) return 0;
    uint64_t sum = 0;
    for (uint32_t rgb : row) sum += Brightness(rgb);
    return static_cast<uint32_t>(sum / row.size());
}

// A frame drawn lit (yellow, white or light grey) reads far brighter than one drawn dim.
constexpr uint32_t kLitAbove = 120;
constexpr uint32_t kDimBelow = 90;

void ExpectLit(const std::string& hotspot, bool lit, const char* when)
{
    const uint32_t brightness = FrameBrightness(hotspot);
    if (lit)
        EXPECT_GT(brightness, kLitAbove) << hotspot << " does not show clickable " << when;
    else
        EXPECT_LT(brightness, kDimBelow) << hotspot << " still shows clickable " << when;
    EXPECT_EQ(Enabled(hotspot), lit) << hotspot << " " << when;
}

// The R10 hatch's page: closed, only Open is lit; opened, Open goes dim and Close and the way
// through light up, and the page's picture of the hatch turns from closed to open. Back on the
// view, the hatch's open state is the lit one there too.
TEST_F(GameStepsTest, TheHatchShowsWhetherItIsOpenAndLightsOnlyTheButtonsThatAct)
{
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "fr10htch")) << GameSession::PageName();
    PointerAside();
    GameSession::Wait(kSettle);
    ExpectLit("b_open", true, "while the hatch is closed");
    ExpectLit("b_close", false, "while the hatch is closed");
    ExpectLit("js_t1", false, "while the hatch is closed");
    const std::vector<uint32_t> closedPicture = PictureAsShown("fr10htch_c");
    const std::vector<uint32_t> openPicture = PictureAsShown("fr10htch_o");
    ASSERT_FALSE(closedPicture.empty() || openPicture.empty()) << "no pictures of the hatch";

    ASSERT_TRUE(ClickHotspot("b_open"));
    GameSession::Wait(kSettle);
    ASSERT_TRUE(Shows("fr10htch")) << GameSession::PageName();
    PointerAside();
    ExpectLit("b_open", false, "once the hatch is open");
    ExpectLit("b_close", true, "once the hatch is open");
    ExpectLit("js_t1", true, "once the hatch is open");
    EXPECT_GT(ShareChanged(openPicture, PictureAsShown("fr10htch_o")), 0.2)
        << "the page's picture of the open hatch did not show";
    EXPECT_GT(ShareChanged(closedPicture, PictureAsShown("fr10htch_c")), 0.2)
        << "the page's picture of the closed hatch stayed";
    // Open clicked again, as a player unsure of the first click does: the hatch stays open.
    ClickHotspot("b_open");
    GameSession::Wait(kSettle);
    ASSERT_TRUE(Shows("fr10htch")) << GameSession::PageName();
    PointerAside();
    ExpectLit("b_close", true, "after Open was clicked twice");
    ExpectLit("js_t1", true, "after Open was clicked twice");

    // The view turned to the hatch's open state, the closed one beside it.
    BackToTheView();
    ASSERT_TRUE(Shows("R10")) << GameSession::PageName();
    ASSERT_TRUE(HitSteadily("fr10htch_o"));
    ExpectLit("fr10htch_o", true, "on the view of the open hatch");
    ExpectLit("fr10htch_c", false, "on the view of the open hatch");
    // The closed state's frame, switched off beside it, says in words what it is, the hatch's
    // code under as the hatch's page writes it in its title, not the code of its picture.
    const double hatch = WordsReadInFrame("fr10htch_c", {"Hatch closed", "fr10htch"});
    const double picture = WordsReadInFrame("fr10htch_c", {"Hatch closed", "fr10htch_c"});
    EXPECT_GE(hatch, kWordsRead);
    EXPECT_GT(hatch, picture) << "the closed hatch's frame reads its picture's code";
}

// The rainforest basement's UV purifier: its page's button reads "Switch on" lit while it
// stands still; switched on, the button goes dim and a picture over its place says what it is
// doing, so a second look tells that it runs (or why not).
TEST_F(GameStepsTest, ThePurifiersPageShowsThatItRunsOnceSwitchedOn)
{
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "fbr3UV")) << GameSession::PageName();
    PointerAside();
    GameSession::Wait(kSettle);
    ExpectLit("b_on", true, "while the purifier stands still");
    const std::vector<uint32_t> before = HotspotAsPresented("b_on");
    ASSERT_TRUE(ClickHotspot("b_on"));
    PassAtWalkingPace(3 * kSettle);
    PointerAside();
    ExpectLit("b_on", false, "once the purifier is switched on");
    EXPECT_GT(ShareChanged(before, HotspotAsPresented("b_on")), 0.3)
        << "the button's place reads as before the click";
    EXPECT_TRUE(PictureShown("uvrunning") || PictureShown("uvnopower"))
        << "no picture says what the purifier does";
    // The dim button clicked again, as a player unsure of the first click does: it runs on.
    ClickHotspot("b_on");
    PassAtWalkingPace(kSettle);
    PointerAside();
    ExpectLit("b_on", false, "after Switch on was clicked twice");
    EXPECT_TRUE(PictureSeen("uvrunning") || PictureSeen("uvnopower"))
        << "the purifier stopped at a second click";
}

// The plate of the site's name: a dark run of its colour as wide as a short name.
constexpr size_t kPlateRun = 40;

// Whether some row of the presented view holds a run of the name plate's colour that long.
bool NamePlateInView()
{
    plat::Palette palette;
    const plat::HeadlessHost* host = Host();
    if (host == nullptr || !ReadDisplayPalette(palette)) return false;
    const plat::PaletteEntry& e = palette[sample::kInk];
    const uint32_t plate = uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        size_t run = 0;
        for (int32_t x = area.left; x < area.right; ++x) {
            run = (host->PixelAt(x, y) & 0xFFFFFF) == plate ? run + 1 : 0;
            if (run >= kPlateRun) return true;
        }
    }
    return false;
}

// The view turned round in steps of an eighth, at the pitch it opened at: the site's name is in
// view at every step.
void ExpectTheNameAllRound(const char* where)
{
    PointerAside();
    for (int step = 0; step < 8; ++step) {
        EXPECT_TRUE(NamePlateInView()) << "no name in view at " << where << ", step " << step;
        TurnBy(gamepub::kPanoramaWidth / 8);
        PassAtWalkingPace(kSettle);
    }
}

TEST_F(GameStepsTest, TheSitesNameIsInViewWhereverThePlayerLooks)
{
    ASSERT_NO_FATAL_FAILURE(ExpectTheNameAllRound("the first site"));
    std::string arrived;
    ASSERT_TRUE(WalkOnToTheNextSite(&arrived));
    ASSERT_NO_FATAL_FAILURE(ExpectTheNameAllRound(arrived.c_str()));
}

// Of the presented screen's view, the pixels of a palette entry outside every hotspot's frame.
uint32_t MapPixels(uint8_t index)
{
    plat::Palette palette;
    const plat::HeadlessHost* host = Host();
    if (host == nullptr || !ReadDisplayPalette(palette)) return 0;
    const plat::PaletteEntry& e = palette[index];
    const uint32_t colour = uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b;
    const TCPage& page = g_pMainWnd->GetPage();
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    uint32_t count = 0;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            const bool onHotspot =
                std::any_of(page.Hotspots().begin(), page.Hotspots().end(), [&](const auto& h) {
                    return x - area.left >= h.left && x - area.left <= h.right &&
                           y - area.top >= h.top && y - area.top <= h.bottom;
                });
            if (!onHotspot && (host->PixelAt(x, y) & 0xFFFFFF) == colour) ++count;
        }
    }
    return count;
}

// A walk from R4 to R10 as a player takes it: while its page shows, the map shows the
// way in yellow and its end ringed in red.
TEST_F(GameStepsTest, AWalksPageShowsTheWayOnItsMap)
{
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "R4")) << GameSession::PageName();
    uint32_t way = 0, end = 0;
    bool onTheWalk = false;
    plat::SetWaitHook([&](uint32_t ms) {
        if (Shows("L_R4R10") && !onTheWalk) {
            onTheWalk = true;
            way = MapPixels(sample::kYellow);
            end = MapPixels(sample::kRed);
        }
        plat::AdvanceManualTick(ms);
    });
    const bool clicked = ClickHotspot("L_R4R10");
    GameSession::Wait(1000);
    plat::SetWaitHook(nullptr);
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(onTheWalk) << "the walk's page never showed";
    EXPECT_GT(way, 60u) << "no way drawn on the walk's map";
    EXPECT_GT(end, 30u) << "the walk's end is not ringed on its map";
}

}  // namespace
