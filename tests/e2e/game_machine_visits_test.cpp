// Machines worked within one visit to their page, each on a game of its own: the dispenser's
// first dose taken in the visit its pass unlocks it, and the pod's console once its trip has
// arrived, read from the presented frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/gfx/headless_host.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

// A page shown, a sound or a movie started, within this much game time.
constexpr uint32_t kSettle = 1000;
constexpr uint32_t kStep = 250;
constexpr uint32_t kMost = 30000;

using GameMachineVisitsTest = GameStepsTest;

bool WaitFor(const std::string& page)
{
    for (uint32_t waited = 0; waited < kMost && !Shows(page); waited += kStep)
        PassAtWalkingPace(kStep);
    return Shows(page);
}

// The pointer on the view's top left corner, where it covers nothing that is read.
void PointerAside()
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    GameSession::MoveTo({area.left + 2, area.top + 2});
    PassAtWalkingPace(kStep);
}

// A named picture's place on the main page as the screen presents it; empty when the page has
// no such picture.
std::vector<uint32_t> PlaceAsShown(const std::string& image)
{
    std::vector<uint32_t> pixels;
    const auto* host = dynamic_cast<const plat::HeadlessHost*>(plat::CurrentPresenter());
    TCPage& page = g_pMainWnd->GetPage();
    for (const OrnamentRecord& o : page.Ornaments()) {
        uint32_t width = 0, height = 0, colour = 0;
        bool transparent = false;
        if (host == nullptr || !plat::EqualsNoCase(o.szName, image.c_str()) ||
            !page.GetImageOrnamentSize(image, &width, &height, &transparent, &colour))
            continue;
        const plat::Rect area = g_pMainWnd->GetVisibleArea();
        for (int32_t y = area.top; y < area.bottom; ++y) {
            for (int32_t x = area.left; x < area.right; ++x) {
                plat::Point p{x - area.left, y - area.top};
                if (page.ScreenToPage(p) && p.x >= o.x && p.x < o.x + static_cast<int32_t>(width) &&
                    p.y >= o.y && p.y < o.y + static_cast<int32_t>(height))
                    pixels.push_back(host->PixelAt(x, y) & 0xFFFFFF);
            }
        }
        break;
    }
    return pixels;
}

}  // namespace

// The pass used on the locked dispenser, a dose of adrenaline dropped into the tray is taken at
// the first Take, in that same visit; so is the next one.
TEST_F(GameMachineVisitsTest, TheDispensersDoseTakenInTheVisitItsPassUnlocksIt)
{
    const WalkPacing pacing;
    const int32_t pass = ObjectNamed("medipass");
    ASSERT_TRUE(TakeUp(game, pass)) << "no medical pass in the hand";
    ASSERT_TRUE(ZoomInto(game, "PH12", "fph12medbo")) << GameSession::PageName();
    ASSERT_TRUE(UseHeldObjectOn("yMediPass"));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the pass was not taken";
    for (const char* dose : {"adren1", "adren2"}) {
        SCOPED_TRACE(dose);
        ASSERT_TRUE(GameSession::Click("bDisAdren"));
        PassAtWalkingPace(kSettle);
        ASSERT_TRUE(PictureShown("adren")) << "no dose in the tray";
        ASSERT_TRUE(GameSession::Click("bAdren"));
        PassAtWalkingPace(kSettle);
        ASSERT_TRUE(Shows("fph12medbo")) << GameSession::PageName();
        EXPECT_EQ(g_GameObjects.HeldObject(), ObjectNamed(dose)) << "the dose is not in the hand";
        EXPECT_FALSE(PictureShown("adren")) << "the dose still lies in the tray";
        EXPECT_TRUE(Enabled("bDisAdren")) << "no next dose offered";
        if (g_GameObjects.HeldObject() >= 0) {
            ASSERT_TRUE(Stash(g_GameObjects.HeldObject()));
        }
    }
}

// Ridden from the rainforest to the savannah, the pod's console shows where it now stands and
// nothing of the trip or of the stop it left; the stop chosen next offers Go on screen. Left and
// entered again by the savannah's door, every button of the console answers.
TEST_F(GameMachineVisitsTest, ThePodsConsoleOnceItsTripHasArrived)
{
    const WalkPacing pacing;
    ASSERT_TRUE(Reach(game, "BR")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(HitSteadily("frpod") && GameSession::Click("frpod"));
    ASSERT_TRUE(WaitFor("frpod_O")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(GameSession::Click("b_Enter"));
    ASSERT_TRUE(WaitFor("BPOD")) << "not in the pod; at '" << GameSession::PageName() << "'";
    PointerAside();
    const char* const pictures[] = {"travelling", "Go", "js_br", "js_bs", "br", "bs"};
    std::vector<std::vector<uint32_t>> before;
    for (const char* picture : pictures) {
        before.push_back(PlaceAsShown(picture));
        ASSERT_FALSE(before.back().empty()) << "the console has no picture " << picture;
    }
    const auto asBefore = [&](size_t i) { return PlaceAsShown(pictures[i]) == before[i]; };

    // The savannah chosen, its word typed, and Go: the trip sets off.
    ASSERT_TRUE(GameSession::Click("b_bs"));
    PassAtWalkingPace(kSettle);
    GameSession::Type("PRAXLET\r");
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(GameSession::Click("b_Go"));
    ASSERT_GT(MoviesPlayingFrom("pod.avi"), 0u) << "no trip";
    EXPECT_TRUE(PictureShown("travelling"));
    EXPECT_FALSE(PictureShown("Go")) << "Go shows while the pod travels";
    for (uint32_t waited = 0; waited < kMost && MoviesPlayingFrom("pod.avi") > 0; waited += kStep)
        PassAtWalkingPace(kStep);
    ASSERT_EQ(MoviesPlayingFrom("pod.avi"), 0u) << "the trip never ends";
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Shows("BPOD")) << "at '" << GameSession::PageName() << "'";

    // Arrived: neither the trip nor Go shows, the savannah is where the pod stands, the
    // rainforest is not.
    PointerAside();
    EXPECT_TRUE(asBefore(0)) << "the trip still shows";
    EXPECT_TRUE(asBefore(1)) << "Go shows with the pod at its destination";
    EXPECT_FALSE(asBefore(2)) << "the stop left still shows";
    EXPECT_FALSE(asBefore(3)) << "the stop reached does not show";
    EXPECT_FALSE(asBefore(4)) << "the stop left still shows as the destination";
    EXPECT_FALSE(asBefore(5)) << "the stop reached does not show as the destination";
    EXPECT_FALSE(Enabled("b_Go"));
    EXPECT_TRUE(Enabled("L_BPODBS")) << "no way out at the savannah";

    // The rainforest chosen again: Go is offered, and shows.
    ASSERT_TRUE(GameSession::Click("b_br"));
    PassAtWalkingPace(kSettle);
    PointerAside();
    EXPECT_TRUE(Enabled("b_Go")) << "Go is not offered for the rainforest";
    EXPECT_FALSE(asBefore(1)) << "Go offered does not show";
    EXPECT_TRUE(asBefore(0)) << "the trip shows before Go";

    // Out onto the savannah's platform and in again: the console answers at once.
    ASSERT_TRUE(HitSteadily("L_BPODBS") && GameSession::Click("L_BPODBS"));
    ASSERT_TRUE(WaitFor("BS")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(HitSteadily("fspod") && GameSession::Click("fspod"));
    ASSERT_TRUE(WaitFor("fspod_O")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(GameSession::Click("b_Enter"));
    ASSERT_TRUE(WaitFor("BPOD")) << "not in the pod; at '" << GameSession::PageName() << "'";
    PassAtWalkingPace(kSettle);
    for (const char* button : {"b_br", "b_bs", "b_bo", "b_bd", "b_bp", "b_Go", "L_BPODBS"})
        EXPECT_TRUE(Enabled(button)) << button << " is off";
}
