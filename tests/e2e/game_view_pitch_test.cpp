// A view entered by a machine's way opens as a walk there opens it: down through R10's hatch
// to T1, back to DB9 from the gate opened with a held object, down to BROCK under the lifted
// rock. Each view opens at the pitch a walk's arrival along the same way gives the site (T2's
// way into T1 opens looking up at the hatch: its own pitch), and the presented window shows as
// much of what lies below the level line as after that walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/objects/game_objects.h"
#include "engine/window/main_wnd.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tools/make_game/view_layout.h"

namespace {

using GameViewPitchTest = GameStepsTest;

// The view as it opens on a site: the pitch the window draws it at, and the share of the
// presented view that shows the panorama below its level line, whichever way the view faces.
struct OpenedView {
    int32_t pitch = 0;
    double belowLevel = 0.0;
};

// The panorama's row at a level look.
constexpr int32_t kLevelRow = gamepub::kPanoramaHeight / 2;

OpenedView TheViewAsItOpens()
{
    OpenedView view;
    double fieldOfView = 0.0;
    int32_t centre = 0;
    g_pMainWnd->GetPanoramaView(&fieldOfView, &view.pitch, &centre);
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const size_t below =
        PresentedIn({0, kLevelRow, gamepub::kPanoramaWidth - 1, gamepub::kPanoramaHeight - 1})
            .size();
    view.belowLevel = static_cast<double>(below) / (area.width() * area.height());
    return view;
}

// The page shown within a walk's time; then what a player sees there once it has settled.
bool Arrived(const std::string& site, OpenedView* view)
{
    if (!WaitForPage(site)) return false;
    PassAtWalkingPace(kSettle);
    *view = TheViewAsItOpens();
    return true;
}

// Down the ladder under R10's hatch, opened on its page, by the page's Through.
bool ThroughTheHatch(GameSession& game)
{
    if (!Reach(game, "R10") || !HitSteadily("fr10htch") || !GameSession::Click("fr10htch") ||
        !WaitForPage("fr10htch"))
        return false;
    GameSession::Click("b_open");
    PassAtWalkingPace(kSettle);
    return GameSession::Click("js_t1");
}

// The gate at DB9 opened with its key: the gate's page shows the site again.
bool OpenTheGate(GameSession& game)
{
    return TakeUp(game, ObjectNamed("corvkey")) && ZoomInto(game, "DB9", "fdb9gate") &&
           UseHeldObjectOn("yLock");
}

// From the house's dispenser, unlocked by the medical pass, a dose of adrenaline put on the bar
// for the rock.
bool FetchADose(GameSession& game)
{
    if (!TakeUp(game, ObjectNamed("medipass")) || !ZoomInto(game, "PH12", "fph12medbo") ||
        !UseHeldObjectOn("yMediPass"))
        return false;
    PassAtWalkingPace(kSettle);
    if (g_GameObjects.HeldObject() >= 0 && !Stash(g_GameObjects.HeldObject())) return false;
    if (!ClickHotspot("bDisAdren")) return false;
    PassAtWalkingPace(kSettle);
    if (!ClickHotspot("bAdren")) return false;
    PassAtWalkingPace(kSettle);
    const int32_t dose = ObjectNamed("adren1");
    return g_GameObjects.HeldObject() == dose && Stash(dose);
}

// The rock at CE10 lifted, rested and on the dose: the player climbs down under it.
bool LiftTheRock(GameSession& game)
{
    if (!Reach(game, "CE10")) return false;
    RestAnHour();
    if (g_GameObjects.HeldObject() >= 0 && !Stash(g_GameObjects.HeldObject())) return false;
    if (!Unstash(ObjectNamed("adren1"))) return false;
    GameSession::Key(' ');
    PassAtWalkingPace(kSettle);
    if (!HitSteadily("fce10ded_c") || !GameSession::Click("fce10ded_c") || !WaitForPage("fce10ded"))
        return false;
    return ClickHotspot("b_Rock");
}

// A machine's way into a site, and a walk out of the site to a neighbour and back in.
struct MachinesWay {
    const char* what;
    const char* site;
    bool (*take)(GameSession&);
    const char* out;
    const char* neighbour;
    const char* back;
};
const MachinesWay kMachinesWays[] = {
    {"R10's hatch's Through", "T1", &ThroughTheHatch, "L_T1R10", "R10", "L_R10T1"},
    {"the gate opened at DB9", "DB9", &OpenTheGate, "L_DB9DB1", "DB1", "L_DB1DB9"},
    {"the rock lifted at CE10", "BROCK", &LiftTheRock, "L_BROCKBD", "BD", "L_BDBROCK"},
};

TEST_F(GameViewPitchTest, AMachinesWayOpensTheViewAsAWalkThere)
{
    const WalkPacing pacing;
    ASSERT_TRUE(FetchADose(game)) << "no dose for the rock; at '" << GameSession::PageName() << "'";
    for (const MachinesWay& way : kMachinesWays) {
        SCOPED_TRACE(way.what);
        ASSERT_TRUE(way.take(game)) << "at '" << GameSession::PageName() << "'";
        OpenedView byTheMachine, byTheWalk;
        ASSERT_TRUE(Arrived(way.site, &byTheMachine)) << "at '" << GameSession::PageName() << "'";
        ASSERT_TRUE(WalkAlong(way.out) && WaitForPage(way.neighbour))
            << "at '" << GameSession::PageName() << "'";
        ASSERT_TRUE(WalkAlong(way.back) && Arrived(way.site, &byTheWalk))
            << "at '" << GameSession::PageName() << "'";
        EXPECT_EQ(byTheMachine.pitch, byTheWalk.pitch)
            << "the view opens at another pitch than a walk's arrival gives " << way.site;
        EXPECT_NEAR(byTheMachine.belowLevel, byTheWalk.belowLevel, 0.02)
            << "the window shows " << way.site << " looking elsewhere than a walk's arrival";
    }
}

}  // namespace
