// What a player sees of the house's machine pages and of the objects, read from the presented
// frame: the locked dispenser shows no dose in its tray, the scanner's buttons stay clear of its
// heart trace and its report, and an object in the hand shows what it is and its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/display/palettes.h"
#include "engine/objects/game_objects.h"
#include "engine/pages/tc_page.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/gfx/headless_host.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_game/object_pictures.h"
#include "tools/make_sample/sample_publication.h"

namespace {

constexpr uint32_t kStash = 'S';
// Longer than the pause after which the game starts a typed word afresh.
constexpr uint32_t kWordPause = 2500;
// The blood test's sound ends within this much time, looked at a quarter second at a time.
constexpr uint32_t kTestMost = 20000;
constexpr uint32_t kTestLook = 250;
// Where the game's objects are drawn in the hand, from the view's top left.
constexpr int32_t kHeldX = 480, kHeldY = 260;

// The pointer on the view's top left corner, over the page's name, where nothing is drawn for it.
void PointerAside()
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    GameSession::MoveTo({area.left + 2, area.top + 2});
    GameSession::Wait(kControlSettle);
}

// The locked dispenser: every dose lies in its place in the tray from the start, and none of
// them shows there until one is dropped into the tray. The page's own drawing there holds no
// black; an object's picture does.
void SeeTheLockedDispensersEmptyTray(GameSession& game)
{
    ASSERT_TRUE(ZoomInto(game, "PH12", "fph12medbo")) << GameSession::PageName();
    PointerAside();
    uint32_t places = 0;
    for (const std::string& hotspot : GameSession::HotspotNames()) {
        if (hotspot.size() < 2 || plat::AsciiToUpper(hotspot[0]) != 'D' || hotspot.back() < '0' ||
            hotspot.back() > '9')
            continue;
        ++places;
        const std::vector<uint32_t> pixels = HotspotAsPresented(hotspot);
        ASSERT_FALSE(pixels.empty()) << hotspot << " off the screen";
        uint32_t black = 0;
        for (uint32_t rgb : pixels) black += rgb == 0 ? 1 : 0;
        EXPECT_EQ(black, 0u) << "a dose shows in " << hotspot;
    }
    EXPECT_EQ(places, 23u) << "the tray's places";
    ZoomOut();
}

// The scanner's screen: its buttons look the same while the heart trace plays and once the
// blood test's report is written, but that a button the scanner switches off meanwhile shows
// its frame and words dim rather than lit.
void SeeTheScannersButtonsBesideItsTraceAndReport(GameSession& game)
{
    ASSERT_TRUE(ZoomInto(game, "PH12", "fph12bld")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("bScreen"));
    GameSession::Wait(kControlSettle);
    ASSERT_TRUE(Shows("fph12bld_O")) << GameSession::PageName();
    const char* const buttons[] = {"bEcg", "bPressure", "bTest", "bNext"};
    PointerAside();
    std::vector<std::vector<uint32_t>> before;
    for (const char* button : buttons) before.push_back(HotspotAsPresented(button));
    auto unchanged = [&](const char* when) {
        PointerAside();
        for (size_t b = 0; b < std::size(buttons); ++b) {
            const std::vector<uint32_t> now = HotspotAsPresented(buttons[b]);
            ASSERT_EQ(now.size(), before[b].size()) << buttons[b];
            EXPECT_EQ(ChangedBesidesLighting(before[b], now), 0u)
                << buttons[b] << " drawn over " << when;
        }
    };

    ASSERT_TRUE(ClickHotspot("bEcg"));
    GameSession::Wait(1000);
    ASSERT_GT(MoviesPlayingFrom("healthy.avi"), 0u) << "no heart trace";
    unchanged("by the heart trace");
    ASSERT_TRUE(ClickHotspot("bTest"));
    for (uint32_t waited = 0; waited < kTestMost && WavesPlayingFrom("bloodtst.wav") > 0;
         waited += kTestLook)
        GameSession::Wait(kTestLook);
    GameSession::Wait(kControlSettle);
    unchanged("by the blood test's report");
    ZoomOut();
    ZoomOut();
}

struct Look {
    const char* object;
    gamepub::ObjectKind kind;
    const char* name;
};

// Objects of different kinds, each with the last word of its display name.
const Look kLooks[] = {
    {"fuse6", gamepub::ObjectKind::kFuse, "fuse"},
    {"forekey", gamepub::ObjectKind::kKey, "key"},
    {"dat1", gamepub::ObjectKind::kTape, "oxygen"},
};

// Most of the picture's drawn pixels show in the hand, as the palette in force shows them.
bool HeldPictureShows(const Look& look)
{
    return PictureShowsInView(
        gamepub::DrawObject({look.kind, look.name}, "", gamepub::kHeldPictureSide,
                            sample::DefaultFontFile()),
        kHeldX, kHeldY);
}

void TellObjectsApartInTheHand(GameSession& game)
{
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.object);
        const int32_t object = ObjectNamed(look.object);
        ASSERT_GE(object, 0);
        // Fetched where it lies, walked to where a way leads.
        ASSERT_TRUE(TakeUp(game, object)) << "not taken up; at " << GameSession::PageName();
        GameSession::MoveTo(ViewCentre());
        GameSession::Wait(kControlSettle);
        EXPECT_TRUE(HeldPictureShows(look)) << "the hand does not show a " << look.name;
        GameSession::Key(kStash);
        GameSession::Wait(kWordPause);
    }
}

}  // namespace

namespace {

// How far a hand's move of the pointer turns the view: the move itself, then half of it, and so
// on as the pan glides to a stop.
int32_t GlideOf(int32_t move)
{
    int32_t turned = 0;
    for (; move != 0; move /= 2) turned += move;
    return turned;
}

// The hand's move, at most `most` either way, whose glide turns the view `distance` or stops
// short of it, never past it.
int32_t HandMoveFor(int32_t distance, int32_t most)
{
    int32_t move = std::clamp(distance, -most, most);
    while (std::abs(GlideOf(move)) > std::abs(distance)) move += move > 0 ? -1 : 1;
    return move;
}

// The view turned by the mouse, one hand's move at a time, each glided to its stop, until it
// stands at (x, y) of a panorama `width` round with `maxY` the lowest pitch it takes, or a move
// turns it no further (the game damps the hand while the body is weak; the pitch may be held).
void TurnByTheMouseTo(int32_t x, int32_t y, int32_t width, int32_t maxY)
{
    constexpr int kMostMoves = 40;
    constexpr uint32_t kGlideStep = 20;
    constexpr uint32_t kGlideMost = 2000;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const int32_t viewW = area.right - area.left, viewH = area.bottom - area.top;
    const plat::Point centre = ViewCentre();
    y = std::clamp(y, 0, maxY);
    for (int moves = 0; moves < kMostMoves; ++moves) {
        int32_t atX = 0, atY = 0;
        g_pMainWnd->GetScrollPosition(&atX, &atY);
        // The shorter way round.
        int32_t dx = ((x - atX) % width + width) % width;
        if (dx > width / 2) dx -= width;
        const int32_t dy = y - atY;
        if (dx == 0 && dy == 0) return;
        GameSession::MoveTo(
            {centre.x + HandMoveFor(dx, viewW / 4), centre.y + HandMoveFor(dy, viewH / 4)});
        for (uint32_t waited = 0; waited < kGlideMost; waited += kGlideStep) {
            int32_t vx = 0, vy = 0;
            g_pMainWnd->GetScrollVelocity(&vx, &vy);
            if (vx == 0 && vy == 0) break;
            GameSession::Wait(kGlideStep, 1);
        }
        int32_t nowX = 0, nowY = 0;
        g_pMainWnd->GetScrollPosition(&nowX, &nowY);
        if (nowX == atX && nowY == atY) return;
    }
}

}  // namespace

bool TurnToPlaceOf(const std::string& hotspot)
{
    TCPage& page = g_pMainWnd->GetPage();
    const int32_t found = page.FindHotspot(hotspot);
    uint32_t width = 0, height = 0;
    if (found < 0 || !page.GetSize(&width, &height)) return false;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const int32_t viewW = area.right - area.left, viewH = area.bottom - area.top;
    if (static_cast<int32_t>(width) > viewW) {
        const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(found)];
        int32_t x = (h.left + h.right) / 2 - viewW / 2;
        if (x < 0) x += static_cast<int32_t>(width);
        const int32_t y = std::max(0, (h.top + h.bottom) / 2 - viewH / 2);
        if (g_bPanningMode != 0) {
            TurnByTheMouseTo(x, y, static_cast<int32_t>(width),
                             std::max(0, static_cast<int32_t>(height) - viewH));
        } else {
            // No hand turns a view that does not pan: it is scrolled and drawn there, as the
            // engine scrolls it.
            g_pMainWnd->SetScrollPosition(x, y);
            g_pMainWnd->UpdateView(0, true);
        }
    }
    PassAtWalkingPace(kControlSettle);
    return true;
}

std::vector<uint32_t> HotspotAsPresented(const std::string& hotspot)
{
    TCPage& page = g_pMainWnd->GetPage();
    const int32_t found = page.FindHotspot(hotspot);
    if (found < 0) return {};
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(found)];
    return PresentedIn({h.left, h.top, h.right, h.bottom});
}

bool Flickers(const std::string& hotspot)
{
    constexpr uint32_t kFrameApart = 250;
    if (!TurnToPlaceOf(hotspot)) return false;
    const std::vector<uint32_t> first = HotspotAsPresented(hotspot);
    GameSession::Wait(kFrameApart);
    const std::vector<uint32_t> second = HotspotAsPresented(hotspot);
    return !first.empty() && first != second;
}

void SeeMachinePagesAndObjectsAsDrawn(GameSession& game)
{
    game.OpenTestMode();
    SeeTheLockedDispensersEmptyTray(game);
    SeeTheScannersButtonsBesideItsTraceAndReport(game);
    TellObjectsApartInTheHand(game);
}
