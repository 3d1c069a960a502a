// The creature as a player without sound meets it. Its hotspots show nothing a player would take
// for a button, on a view where it may show as on one where it never does. Its attack: the
// story's game at DB6 loaded, the oxygen cylinder carried into the cave with its valve shut, and
// the player waiting there; the creature rushes at the player over the whole view until the
// view is red with it, and the death page follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/display/palettes.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "platform/gfx/headless_host.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using namespace story;

constexpr uint32_t kSlotAtTheCave = 1;
constexpr char kAttackMovie[] = "attack.avi";
// The creature attacks a player who stays in the cave without the valve open within this much.
constexpr uint32_t kAttackMost = 60000;
// The death page follows the attack within this much.
constexpr uint32_t kDeathMost = 10000;
constexpr uint32_t kLook = 100;
// The whole view, as the window shows it.
constexpr plat::Rect kView{0, 0, gamepub::kViewWidth, gamepub::kViewHeight};

// The window's pixels over the hotspot's place that show a frame's colours, the yellow a button
// is drawn in or the grey of one switched off: the page holds that colour there and the palette
// on screen shows it. (Another colour of the page, the ground's, may show in the same hue under
// a site's palette.)
size_t FramePixelsOver(const std::string& hotspot)
{
    const auto* host = dynamic_cast<const plat::HeadlessHost*>(plat::CurrentPresenter());
    const TCPage& page = g_pMainWnd->GetPage();
    const plat::Surface* surface = g_pMainWnd->GetPageSurface();
    const int32_t found = page.FindHotspot(hotspot);
    plat::PaletteEntry palette[256];
    if (host == nullptr || surface == nullptr || found < 0 || !GetCurrentPalette(palette)) return 0;
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(found)];
    const auto rgb = [&palette](uint8_t index) {
        const plat::PaletteEntry& e = palette[index];
        return (uint32_t{e.r} << 16) | (uint32_t{e.g} << 8) | e.b;
    };
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    size_t count = 0;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            plat::Point p{x - area.left, y - area.top};
            const bool over = page.ScreenToPage(p) && p.x >= h.left && p.x <= h.right &&
                              p.y >= h.top && p.y <= h.bottom;
            if (!over) continue;
            const uint8_t drawn = surface->PixelAt(p.x, p.y);
            if ((drawn == sample::kYellow || gamepub::IsDimInk(drawn)) &&
                (host->PixelAt(x, y) & 0xFFFFFF) == rgb(drawn))
                ++count;
        }
    }
    return count;
}

// The creature's two hotspots on the view shown, each looked at where it lies: no frame, no
// words, as long as the creature itself does not show there.
void SeeNothingWhereTheCreatureMayShow()
{
    for (const char* spot : {"SYNTH", "SYNTH_GRR"}) {
        SCOPED_TRACE(std::string(spot) + " at " + GameSession::PageName());
        ASSERT_TRUE(TurnToPlaceOf(spot));
        PassAtWalkingPace(kSettle);
        ASSERT_FALSE(HotspotAsPresented(spot).empty()) << "its place is not in view";
        EXPECT_EQ(FramePixelsOver(spot), 0u) << "framed as a control, though nothing is to click";
    }
}

using GameCreatureSpotsTest = GameStepsTest;

// R4, where a new game begins, is one of the views the creature may show on; R3 is not.
TEST_F(GameCreatureSpotsTest, ShowNoButtonOnTheViewsWhereNothingCanBeClicked)
{
    ASSERT_TRUE(Showing("R4")) << "at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(SeeNothingWhereTheCreatureMayShow());
    ASSERT_TRUE(WalkRoute({"R1", "R3"}));
    ASSERT_NO_FATAL_FAILURE(SeeNothingWhereTheCreatureMayShow());
}

// The player stays where the creature comes for them, the view read as it was before, then
// while the attack's movie plays over it: the creature covers the whole view, which goes red
// with its strike.
void WatchTheAttackComeWithin(uint32_t most)
{
    PointerAside();
    const std::vector<uint32_t> calm = ViewPixelsIn(kView);
    ASSERT_FALSE(calm.empty());
    uint32_t waited = 0;
    for (; waited < most && MoviesPlayingFrom(kAttackMovie) == 0; waited += kLook)
        PassAtWalkingPace(kLook);
    ASSERT_GT(MoviesPlayingFrom(kAttackMovie), 0u) << "the creature does not attack";
    double covered = 0.0;
    size_t red = 0;
    for (waited = 0; waited < kAttackMost && MoviesPlayingFrom(kAttackMovie) > 0; waited += kLook) {
        const std::vector<uint32_t> seen = ViewPixelsIn(kView);
        covered = std::max(covered, ShareChanged(calm, seen));
        red = std::max(red, RedPixels(seen));
        PassAtWalkingPace(kLook);
    }
    EXPECT_GT(covered, 0.95) << "the creature's attack is not seen over the view";
    EXPECT_GT(red, calm.size() / 2) << "the view does not go red with the attack";
}

TEST(GameCreatureAttack, RushesAtThePlayerOverTheWholeViewInTheCaveWithTheValveShut)
{
    vivtest::TempDir temp;
    GameSession game(temp);
    ASSERT_NO_FATAL_FAILURE(StartFromTheStorysGame(game, TheGameSavedAtTheCave, kSlotAtTheCave));
    ASSERT_TRUE(Showing("DB6")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(WalkRoute({"DB6Cave"}));
    PassAtWalkingPace(kSettle);
    ASSERT_NO_FATAL_FAILURE(WatchTheAttackComeWithin(kAttackMost));

    uint32_t waited = 0;
    for (; waited < kDeathMost && !Showing("eDeath"); waited += kSettle) PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Showing("eDeath")) << "at '" << GameSession::PageName() << "'";
    for (waited = 0; waited < kDeathMost && !PictureShown("synth"); waited += kSettle)
        PassAtWalkingPace(kSettle);
    EXPECT_TRUE(PictureShown("synth")) << "the death page tells another cause";

    EXPECT_TRUE(game.Running());
    const std::string log = game.Log();
    game.End();
    EXPECT_EQ(UnexpectedLogLines(log), std::vector<std::string>{});
}

}  // namespace
