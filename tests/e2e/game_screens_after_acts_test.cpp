// What shows after a player's acts, each on a game of its own, read from the presented frame:
// the pod's page once its trip has arrived, the house lift's call panel once its fuse is
// swapped, the pod door's charging, the rain under a roof; and the engine log after keys let go
// with the objects bar looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/engine_ui.h"
#include "engine/objects/game_objects.h"
#include "engine/pages/tc_page.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/host_input.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

constexpr uint32_t kStep = 250;
constexpr uint32_t kMost = 30000;
// Rain falls at every frame the overlay composes: half a second shows it moving.
constexpr uint32_t kRainLook = 500;

using GameScreensAfterActsTest = GameStepsTest;

const plat::HeadlessHost* Host()
{
    return dynamic_cast<const plat::HeadlessHost*>(plat::CurrentPresenter());
}

bool WaitFor(const std::string& page)
{
    for (uint32_t waited = 0; waited < kMost && !Shows(page); waited += kStep)
        PassAtWalkingPace(kStep);
    return Shows(page);
}

// Each hotspot of the main page as the screen shows it, by name.
std::vector<std::pair<std::string, std::vector<uint32_t>>> HotspotsAsShown()
{
    std::vector<std::pair<std::string, std::vector<uint32_t>>> shown;
    for (const HotspotRecord& h : g_pMainWnd->GetPage().Hotspots())
        shown.emplace_back(h.szName, PresentedIn({h.left, h.top, h.right, h.bottom}));
    return shown;
}

// The view as presented, every second pixel.
std::vector<uint32_t> ViewAsShown()
{
    std::vector<uint32_t> pixels;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    for (int32_t y = area.top; y < area.bottom; y += 2)
        for (int32_t x = area.left; x < area.right; x += 2)
            pixels.push_back(Host()->PixelAt(x, y) & 0xFFFFFF);
    return pixels;
}

// Whether the view, left alone, shows anything moving (rain falling) within a moment.
bool ViewMoves()
{
    PointerAside();
    const std::vector<uint32_t> before = ViewAsShown();
    PassAtWalkingPace(kRainLook);
    return ViewAsShown() != before;
}

// From the first site down to the rainforest's basement, where the pod stands in a new game,
// and through its door, which opens for it, onto the open platform.
void OntoThePodsPlatform(GameSession& game)
{
    ASSERT_TRUE(Reach(game, "BR")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(HitSteadily("frpod") && GameSession::Click("frpod"));
    ASSERT_TRUE(WaitFor("frpod_O"))
        << "the door did not open; at '" << GameSession::PageName() << "'";
}

}  // namespace

// The trip's movie draws over the pod's buttons and ways out; once it has arrived, the page
// shows them again as it did before the trip, but that the way out at the stop it left is now
// dim and the one where it arrived lit.
TEST_F(GameScreensAfterActsTest, ThePodsPageAfterItsTrip)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(OntoThePodsPlatform(game));
    ASSERT_TRUE(GameSession::Click("b_Enter"));
    ASSERT_TRUE(WaitFor("BPOD")) << "not in the pod; at '" << GameSession::PageName() << "'";
    PointerAside();
    const auto before = HotspotsAsShown();
    // The savannah chosen, its word typed, and Go: the trip sets off.
    ASSERT_TRUE(SetOffForTheSavannah()) << "no trip";
    ASSERT_TRUE(WaitOutThePodsTrip())
        << "the trip never ends; at '" << GameSession::PageName() << "'";
    PointerAside();
    const auto after = HotspotsAsShown();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(!after[i].second.empty() &&
                    ChangedBesidesLighting(before[i].second, after[i].second) == 0)
            << after[i].first << " is not shown as before the trip";
}

// The house lift's call panel at the basement, without power while its fuse is blown, offers
// Call again once a good fuse is plugged in: Call opens the doors into the car.
TEST_F(GameScreensAfterActsTest, TheHouseLiftCallsOnceItsFuseIsSwapped)
{
    const WalkPacing pacing;
    ASSERT_TRUE(Reach(game, "BP")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(HitSteadily("fplift") && GameSession::Click("fplift"));
    ASSERT_TRUE(WaitFor("fplift_001")) << "at '" << GameSession::PageName() << "'";
    GameSession::Click("b_Call");
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Shows("fplift_001")) << "Call opened a lift without power";
    ZoomOut();
    ASSERT_TRUE(WaitFor("BP"));

    // The blown fuse pulled from holder 15 and the good one lying here plugged in.
    ASSERT_TRUE(ZoomInto(game, "BP", "fbpfuse")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("bFUSE_15"));
    PassAtWalkingPace(kSettle);
    ZoomOut();
    ASSERT_TRUE(WaitFor("BP"));
    ASSERT_TRUE(TakeUp(game, ObjectNamed("fuse47"))) << "no good fuse in the hand";
    ASSERT_TRUE(ZoomInto(game, "BP", "fbpfuse")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("bFUSE_15"));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the good fuse was not plugged in";
    ZoomOut();
    ASSERT_TRUE(WaitFor("BP"));

    ASSERT_TRUE(HitSteadily("fplift") && GameSession::Click("fplift"));
    ASSERT_TRUE(WaitFor("fplift_001")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(GameSession::Click("b_Call"));
    EXPECT_TRUE(WaitFor("BPLIFT_i"))
        << "Call did not open the doors; at '" << GameSession::PageName() << "'";
}

// Charge on the open platform: the door's panel says the pod is charging, until Charge again.
TEST_F(GameScreensAfterActsTest, ThePodDoorSaysItIsCharging)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(OntoThePodsPlatform(game));
    PointerAside();
    const std::vector<uint32_t> before = PictureAsShown("charging");
    ASSERT_FALSE(before.empty()) << "the open platform has no charging picture";
    ASSERT_TRUE(GameSession::Click("b_charge"));
    PassAtWalkingPace(kSettle);
    PointerAside();
    EXPECT_TRUE(PictureAsShown("charging") != before) << "charging does not show";
    // Charge again ends it: the word goes.
    ASSERT_TRUE(GameSession::Click("b_charge"));
    PassAtWalkingPace(kSettle);
    PointerAside();
    EXPECT_TRUE(PictureAsShown("charging") == before) << "charging shows after it ended";
}

// The rain the player sees at the rainforest's hatch is heard, not seen, under a roof: in the
// tunnel below it and on the basement's tank panel, where no shower runs.
TEST_F(GameScreensAfterActsTest, NoRainUnderARoof)
{
    const WalkPacing pacing;
    ASSERT_TRUE(Reach(game, "R10")) << "at '" << GameSession::PageName() << "'";
    EXPECT_TRUE(ViewMoves()) << "no rain falls at R10 in a new game";
    ASSERT_TRUE(HitSteadily("fr10htch") && GameSession::Click("fr10htch"));
    ASSERT_TRUE(WaitFor("fr10htch"));
    ASSERT_TRUE(GameSession::Click("b_open"));
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(GameSession::Click("js_t1"));
    ASSERT_TRUE(WaitFor("T1")) << "at '" << GameSession::PageName() << "'";
    PassAtWalkingPace(kSettle);
    EXPECT_FALSE(ViewMoves()) << "rain falls in the tunnel";

    ASSERT_TRUE(ZoomInto(game, "BR", "fbrtanks")) << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    EXPECT_FALSE(ViewMoves()) << "rain falls on the tank panel";
}

// The medical pass fetched from where it lies and used on the house's dispenser: its Locked
// button and the pass's place go from the screen, and every dose of its stock shows, each in a
// place of its own.
TEST_F(GameScreensAfterActsTest, TheDispenserOnceItsPassIsUsed)
{
    const WalkPacing pacing;
    const int32_t pass = ObjectNamed("medipass");
    ASSERT_GE(pass, 0);
    const Zone lies = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(pass))->dropZone);
    ASSERT_TRUE(Reach(game, lies.page)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(TakeUp(game, pass)) << "no medical pass in the hand";
    ASSERT_TRUE(ZoomInto(game, "PH12", "fph12medbo")) << GameSession::PageName();
    const char* const lockedOnly[] = {"bLocked", "yMediPass"};
    const auto asShown = [&lockedOnly] {
        PointerAside();
        std::vector<std::vector<uint32_t>> shown;
        for (const char* hotspot : lockedOnly) {
            const int32_t h = GameSession::FindHotspot(hotspot);
            if (h < 0) return shown;
            const HotspotRecord& r = g_pMainWnd->GetPage().Hotspots()[static_cast<size_t>(h)];
            shown.push_back(PresentedIn({r.left, r.top, r.right, r.bottom}));
        }
        return shown;
    };
    const std::vector<std::vector<uint32_t>> locked = asShown();
    ASSERT_EQ(locked.size(), std::size(lockedOnly));
    ASSERT_TRUE(UseHeldObjectOn("yMediPass"));
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Shows("fph12medbo")) << GameSession::PageName();
    const std::vector<std::vector<uint32_t>> open = asShown();
    ASSERT_EQ(open.size(), std::size(lockedOnly));
    for (size_t i = 0; i < open.size(); ++i)
        EXPECT_NE(open[i], locked[i]) << lockedOnly[i] << " still shows once unlocked";
    EXPECT_FALSE(PictureShown("locked"));

    struct Stock {
        const char* kind;
        uint32_t doses;
    };
    const Stock stocks[] = {{"adren", 5}, {"chlor", 5}, {"inhal", 4}, {"sleep", 4}, {"vit", 5}};
    std::vector<std::pair<std::string, std::vector<uint32_t>>> seen;
    for (const Stock& stock : stocks) {
        for (uint32_t n = 1; n <= stock.doses; ++n) {
            const std::string image = std::string(stock.kind) + "_" + std::to_string(n);
            EXPECT_TRUE(PictureShown(image)) << image << " not shown";
            const std::vector<uint32_t> shown = PictureAsShown(image);
            EXPECT_FALSE(shown.empty()) << image << " off the screen";
            // Another picture drawn over it would show the same there.
            for (const auto& other : seen)
                EXPECT_NE(other.second, shown) << image << " hidden under " << other.first;
            seen.emplace_back(image, shown);
        }
    }
}

// One move of the hand turns the view, which glides on after it, each frame half as far: the
// hotspot it comes to rest on is lit and its caption shows in the top bar with no further
// move, only a wait.
TEST_F(GameScreensAfterActsTest, ACaptionOnceTheViewGlidesOntoAHotspot)
{
    const plat::Point centre = ViewCentre();
    const TCPage& page = g_pMainWnd->GetPage();
    const auto gliding = [] {
        int32_t dx = 0, dy = 0;
        g_pMainWnd->GetScrollVelocity(&dx, &dy);
        return dx != 0 || dy != 0;
    };
    // Moves ever longer, each from a view whose centre lies on no hotspot, until one comes to
    // rest on a hotspot.
    for (int32_t move = 16; move < 320; move += 8) {
        if (page.HotHotspot() >= 0) {
            GameSession::MoveTo({centre.x + 40, centre.y});
            for (uint32_t waited = 0; waited < kMost && gliding(); waited += kStep)
                GameSession::Wait(kStep);
            continue;
        }
        // The last caption gone after its time.
        GameSession::Wait(3500);
        ASSERT_EQ(MessageLinePixels(), 0u);
        int32_t x = 0, y = 0, turned = 0;
        g_pMainWnd->GetScrollPosition(&x, &y);
        GameSession::MoveTo({centre.x + move, centre.y});
        g_pMainWnd->GetScrollPosition(&turned, &y);
        ASSERT_NE(turned, x) << "the move did not turn the view";
        for (uint32_t waited = 0; waited < kMost && gliding(); waited += kStep)
            GameSession::Wait(kStep);
        ASSERT_FALSE(gliding()) << "the glide never stops";
        GameSession::Wait(kSettle);
        const int32_t hot = page.HotHotspot();
        if (hot < 0) continue;
        // Lit by the view's turn alone: the hotspot at the view's centre is the one lit.
        const HotspotRecord& spot = page.Hotspots()[static_cast<size_t>(hot)];
        EXPECT_GT(MessageLinePixels(), kSomeWords) << "no caption for " << spot.szName;
        return;
    }
    FAIL() << "no move glided onto a hotspot at " << GameSession::PageName();
}

namespace {

// The left button pressed and let go where the pointer rests, with no move before it.
void PressAndRelease(plat::Point screen)
{
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MakePointParam(screen.x, screen.y));
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONUP, 0,
                      plat::MakePointParam(screen.x, screen.y));
    plat::RunUntilIdle();
}

}  // namespace

// While rain falls the engine looks at only every second move of the hand. With Ctrl held the
// pointer goes from the probe to bare sky, or from the sky onto the probe, in one motion that
// is such a move left out: the click there acts on what the pointer is over, not on what it
// was over before.
TEST_F(GameScreensAfterActsTest, AClickActsWhereThePointerIsWhenRainLeavesItsLastMoveOut)
{
    const std::string site = GameSession::PageName();
    ASSERT_TRUE(ViewMoves()) << "no rain falls at " << site;
    struct Case {
        bool fromTheSky;
        bool intoTheProbe;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.fromTheSky ? "sky to probe" : "probe to sky");
        ASSERT_TRUE(Shows(site)) << "at '" << GameSession::PageName() << "'";
        plat::Point probe{}, sky{};
        ASSERT_TRUE(ThePointerOnTheSkyAboveTheProbe(&probe, &sky))
            << "the probe is not in view or the sky above it is a hotspot";
        const plat::Point from = c.fromTheSky ? sky : probe;
        const plat::Point to = c.fromTheSky ? probe : sky;
        GameSession::MoveTo(from);
        MoveLeftOut(from, to);
        PressAndRelease(to);
        KeyState(plat::VK_CONTROL, false);
        PassAtWalkingPace(1000);
        EXPECT_TRUE(Shows(c.intoTheProbe ? std::string("fr4probe") : site))
            << "at '" << GameSession::PageName() << "'";
        if (!Shows(site)) ZoomOut();
    }
}

// Keys let go at a site with the objects bar looked at, empty, and after it: the engine log
// tells of no object it does not know.
TEST_F(GameScreensAfterActsTest, KeysLetGoNameNoUnknownObject)
{
    const WalkPacing pacing;
    constexpr uint32_t kShift = 0x10;
    KeyState(kShift, true);
    // The hand moves a little on the bar, where Shift put the pointer.
    GameSession::MoveTo(plat::GetCursorPos());
    PassAtWalkingPace(kStep);
    for (uint32_t key : {uint32_t{'A'}, uint32_t{' '}, uint32_t{'D'}}) {
        GameSession::Key(key);
        PassAtWalkingPace(kStep);
    }
    KeyState(kShift, false);
    PassAtWalkingPace(kStep);
    GameSession::Key('A');
    PassAtWalkingPace(kStep);
    const std::string log = game.Log();
    const size_t at = log.find("Unrecognised object");
    EXPECT_EQ(at, std::string::npos) << log.substr(at == std::string::npos ? 0 : at, 60);
}
