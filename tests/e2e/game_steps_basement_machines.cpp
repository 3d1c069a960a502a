// Machines of the basements, the dead biome and the club, and the papers, worked as a player
// works them: a click where the page draws a control, a carried object taken where it lies,
// put on the bar while the player travels, and used with Space or a click on its target.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/console/console_parameters.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/media/wave_sounds.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/publication_data.h"
#include "engine/session/menu_mode.h"
#include "engine/window/main_wnd.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/e2e/game_steps.h"

namespace {

constexpr uint32_t kSpace = 0x20;
constexpr uint32_t kDrop = 'D';
// Longer than the pause after which the game starts a typed word afresh.
constexpr uint32_t kWordPause = 2500;
// The cave's alarm runs out within this much game time, looked at a second at a time.
constexpr uint32_t kAlarmMost = 120000;
constexpr uint32_t kAlarmLook = 1000;
// The dead biome's box catches fire part by part, one every 100 game seconds: looked at a second
// at a time, part 1 is alight within this much game time.
constexpr uint32_t kFireMost = 300000;
constexpr uint32_t kFireLook = 1000;
// The slot the burning box's game is saved in, and the key of the menu's load page.
constexpr uint32_t kBurningSlot = 5;
constexpr uint32_t kKeyF6 = 0x75;
// Long enough for the siphon to draw some oxygen out of the tunnel's air.
constexpr uint32_t kSiphoning = 30000;

// A click where the page draws the hotspot, and what follows given time to show.
bool ClickOn(const std::string& hotspot)
{
    const bool found = ClickHotspot(hotspot);
    GameSession::Wait(kControlSettle);
    return found;
}

// The cursor on the view's corner, where no control lies.
void OffTheHotspots()
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    GameSession::MoveTo({area.left + 2, area.top + 2});
}

const GameObjectState& StateOf(int32_t object)
{
    return *g_GameObjects.StateOf(static_cast<uint32_t>(object));
}

// The page and the drop-zone where the object lies.
std::string PlaceOf(int32_t object)
{
    const Zone zone = ZoneOf(StateOf(object).dropZone);
    return zone.page + " " + zone.hotspot;
}

// Onto the bar with the stash key, so that the player may travel with it.
// The object carried from where it lies to the site's view, or on into the machine's page.
bool BringTo(GameSession& game, int32_t object, const std::string& site,
             const std::string& feature = "")
{
    if (object < 0) return false;
    const std::string place = PlaceOf(object);
    EXPECT_TRUE(TakeUp(game, object)) << "not taken from " << place;
    EXPECT_TRUE(Stash(object)) << "not stashed";
    EXPECT_TRUE(feature.empty() ? Reach(game, site) : ZoomInto(game, site, feature)) << "not there";
    EXPECT_TRUE(Unstash(object)) << "not unstashed";
    return g_GameObjects.HeldObject() == object && Shows(feature.empty() ? site : feature);
}

// --- The rows -------------------------------------------------------------------------------

void ReadAMap(GameSession& game)
{
    const int32_t map = ObjectNamed("rfmap");
    ASSERT_GE(map, 0);
    ASSERT_TRUE(TakeUp(game, map)) << PlaceOf(map);
    const std::string from = GameSession::PageName();
    GameSession::Key(kSpace);
    GameSession::Wait(kControlSettle);
    EXPECT_TRUE(Shows("xrfmap")) << GameSession::PageName();
    EXPECT_TRUE(WavesPlayingFrom("paprfld4.wav"));
    ZoomOut();
    EXPECT_TRUE(Shows(from)) << GameSession::PageName();
    GameSession::Wait(kWordPause);
}

void OpenAProbesPanel(GameSession& game)
{
    ASSERT_TRUE(ZoomInto(game, "R1", "fr1probe")) << GameSession::PageName();
    EXPECT_TRUE(ClickOn("b_open"));
    EXPECT_TRUE(Shows("ufr1probeo")) << GameSession::PageName();
    EXPECT_TRUE(WavesPlayingFrom("clikon6.wav"));
    ZoomOut();
    ZoomOut();
}

void MoveAFuseBetweenBoxes(GameSession& game)
{
    const int32_t fuse = ObjectNamed("fuse2");
    ASSERT_GE(fuse, 0);
    EXPECT_EQ(PlaceOf(fuse), "fbrfuse FUSE_2");
    ASSERT_TRUE(ZoomInto(game, "BR", "fbrfuse")) << GameSession::PageName();
    ASSERT_TRUE(ClickOn("bFUSE_2"));
    EXPECT_EQ(g_GameObjects.HeldObject(), fuse) << "the holder's button pulls its fuse";
    EXPECT_TRUE(WavesPlayingFrom("fuseplg5.wav"));
    ASSERT_TRUE(Stash(fuse));
    ASSERT_TRUE(ZoomInto(game, "BP", "fbpfuse")) << GameSession::PageName();
    // The house box's blown fuse in holder 15 pulled out, where it crumbles; then the fuse goes
    // in.
    const int32_t blown = ObjectNamed("fuse58");
    ASSERT_TRUE(plat::EqualsNoCase(PlaceOf(blown).c_str(), "fbpfuse FUSE_15")) << PlaceOf(blown);
    ASSERT_TRUE(ClickOn("bFUSE_15"));
    EXPECT_EQ(g_GameObjects.HeldObject(), -1);
    EXPECT_EQ(StateOf(blown).state, kObjectRemoved);
    ASSERT_TRUE(Unstash(fuse));
    ASSERT_TRUE(ClickOn("bFUSE_15"));
    EXPECT_TRUE(WavesPlayingFrom("circbrd.wav"));
    EXPECT_EQ(StateOf(fuse).state, kObjectInDropZone);
    EXPECT_TRUE(plat::EqualsNoCase(PlaceOf(fuse).c_str(), "fbpfuse FUSE_15")) << PlaceOf(fuse);
    ZoomOut();
}

void OpenTheGateWithAKey(GameSession& game)
{
    const int32_t key = ObjectNamed("corvkey");
    // The key fetched first: from the gate to where the key lies, the shortest way leads
    // through the gate itself, which anything lying there opens.
    ASSERT_TRUE(TakeUp(game, key)) << PlaceOf(key);
    ASSERT_TRUE(Stash(key));
    ASSERT_TRUE(Reach(game, "DB9")) << GameSession::PageName();
    EXPECT_FALSE(Enabled("js_ce3")) << "the way on is open before the gate is";
    EXPECT_FALSE(Enabled("L_DB9CE3")) << "the way to CE3 is open before the gate is";
    ASSERT_TRUE(ZoomInto(game, "DB9", "fdb9gate")) << GameSession::PageName();
    ASSERT_TRUE(Unstash(key));
    ASSERT_TRUE(ClickOn("yLock"));
    EXPECT_TRUE(WavesPlayingFrom("apple.wav"));
    // The gate keeps what opened it and crossfades back to its site, where the way on opens.
    EXPECT_EQ(StateOf(key).state, kObjectRemoved);
    EXPECT_TRUE(Shows("DB9")) << GameSession::PageName();
    EXPECT_TRUE(Enabled("js_ce3")) << "the way on stays shut";
    EXPECT_TRUE(Enabled("L_DB9CE3")) << "the way to CE3 stays shut";
}

void PutOutAFire(GameSession& game)
{
    const int32_t extinguisher = ObjectNamed("fireCO22");
    ASSERT_TRUE(BringTo(game, extinguisher, "CE7")) << GameSession::PageName();
    ASSERT_TRUE(GameSession::HitTest("yce7fire1")) << "the fire does not burn";
    ASSERT_TRUE(ClickOn("yce7fire1"));
    // Out, its flames give way to the fire's own hotspot.
    EXPECT_FALSE(GameSession::HitTest("yce7fire1"));
    EXPECT_TRUE(GameSession::HitTest("fce7fire1"));
    ASSERT_TRUE(Stash(extinguisher));
}

// The switch sets the dead biome's box alight; the box's hotspot on its view goes out while it
// burns, so the fire is put out from the view, where each burning part is a target.
void PutOutTheBoxFireFromItsView(GameSession& game)
{
    // The extinguisher fetched and on the bar first: the basement is left again only once the
    // fire is out.
    const int32_t extinguisher = ObjectNamed("fireCO23");
    ASSERT_TRUE(TakeUp(game, extinguisher)) << PlaceOf(extinguisher);
    ASSERT_TRUE(Stash(extinguisher));
    // In a new game the dead biome's basement has no power for its lift nor for the pod's stop:
    // its one way in is the passage under the rock at CE10, lifted on a dose from the house's
    // dispenser.
    ASSERT_TRUE(ZoomInto(game, "BD", "fbdfuse")) << GameSession::PageName();
    // Quiet, the box offers no fire to spray: water there would only kill the player.
    EXPECT_FALSE(Enabled("ybdfuse_1"));
    ASSERT_TRUE(ClickOn("b_connect"));
    for (uint32_t waited = 0; waited < kFireMost && !Enabled("ybdfuse_1"); waited += kFireLook)
        GameSession::Wait(kFireLook);
    ASSERT_TRUE(Enabled("ybdfuse_1")) << "the box's fire does not spread";
    // Saved while it burns, on the box's page, and loaded again: the fire is heard as well as
    // seen.
    ASSERT_TRUE(WavesPlayingFrom("fire.wav")) << "the burning box is silent";
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(kBurningSlot));
    GameSession::Key(kKeyF6);
    ASSERT_NE(GetMenuMode(), nullptr) << "F6 opened no menu";
    ASSERT_TRUE(ClickMenu(("loadgame" + std::to_string(kBurningSlot)).c_str()));
    ASSERT_FALSE(IsMenuModeOn()) << "the load was refused";
    ASSERT_TRUE(Shows("fbdfuse")) << GameSession::PageName();
    // Heard as soon as the game is back, not only once the fire spreads on.
    EXPECT_TRUE(WavesPlayingFrom("fire.wav")) << "the loaded fire is silent";
    EXPECT_TRUE(Enabled("ybdfuse_1")) << "the loaded box does not burn";
    ZoomOut();
    ASSERT_TRUE(Shows("BD")) << GameSession::PageName();
    EXPECT_FALSE(Enabled("fbdfuse")) << "the burning box still opens";
    ASSERT_TRUE(Unstash(extinguisher));
    // The fire may have spread on while the extinguisher was fetched: each part alight is put
    // out from the view, and once out it is no target any more.
    uint32_t sprayed = 0;
    for (uint32_t k = 1; k <= 4; ++k) {
        const std::string part = "ybdfuse_" + std::to_string(k);
        if (!Enabled(part)) continue;
        SCOPED_TRACE(part);
        ASSERT_TRUE(ClickOn(part));
        EXPECT_FALSE(Enabled(part));
        ++sprayed;
    }
    EXPECT_GE(sprayed, 1u);
    // With the fire out the box opens again.
    EXPECT_TRUE(Enabled("fbdfuse"));
    // Heavy, it is put down here rather than carried on with the cylinder still to come.
    GameSession::Key(kDrop);
    GameSession::Wait(kWordPause);
    EXPECT_EQ(StateOf(extinguisher).state, kObjectInDropZone);
    // The switch blew the lift's fuse: the blown one pulled, where it crumbles, and the good
    // one lying here plugged in, the lift leads out again.
    ASSERT_TRUE(ZoomInto(game, "BD", "fbdfuse")) << GameSession::PageName();
    ASSERT_TRUE(ClickOn("bFUSE_15"));
    EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "the blown fuse did not crumble";
    ZoomOut();
    ASSERT_TRUE(TakeUp(game, ObjectNamed("fuse48"))) << PlaceOf(ObjectNamed("fuse48"));
    ASSERT_TRUE(ZoomInto(game, "BD", "fbdfuse")) << GameSession::PageName();
    ASSERT_TRUE(ClickOn("bFUSE_15"));
    EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "the good fuse was not plugged in";
    ZoomOut();
}

void RechargeTheGoggles(GameSession& game)
{
    const int32_t goggles = ObjectNamed("goggles");
    ASSERT_TRUE(BringTo(game, goggles, "BR", "fbrcharge")) << GameSession::PageName();
    ASSERT_TRUE(ClickOn("yCharge"));
    EXPECT_TRUE(WavesPlayingFrom("pwrrech1.wav"));
    ASSERT_TRUE(Stash(goggles));
    ZoomOut();
}

// What the siphon holds, as the console reads it.
double SiphonStore()
{
    double stored = -1.0;
    EXPECT_TRUE(ReadConsoleParameter("fbo4oxygen", FEATURE_AMOUNT_OXYGEN_STORED, nullptr, &stored));
    return stored;
}

// The held cylinder's valve turned with Space away from the page's hotspots (over one, Space
// would use the cylinder there): true when the oxygen then hisses out.
bool TurnTheValve()
{
    OffTheHotspots();
    GameSession::Key(kSpace);
    GameSession::Wait(kWordPause);
    return WavesPlayingFrom("oxyhiss.wav") > 0;
}

// The oxygen cylinder starts empty: the siphon in the ocean's basement fills it.
void FillTheCylinderAtTheSiphon(GameSession& game)
{
    const int32_t cylinder = ObjectNamed("oxy_cyl");
    ASSERT_GE(cylinder, 0);
    ASSERT_TRUE(TakeUp(game, cylinder)) << PlaceOf(cylinder);
    // Too bulky for the bar, it stays in the hand; the test mode's letters here hold no drop.
    ASSERT_TRUE(ZoomInto(game, "BO", "fbo4oxygen")) << GameSession::PageName();
    ASSERT_TRUE(ClickOn("bSiphIn"));
    EXPECT_TRUE(WavesPlayingFrom("click.wav"));
    GameSession::Wait(kSiphoning);
    // Running, it offers Stop instead of In.
    EXPECT_FALSE(GameSession::HitTest("bSiphIn"));
    EXPECT_TRUE(GameSession::HitTest("bSiphStop"));
    const double drawn = SiphonStore();
    ASSERT_GT(drawn, 0.0) << "the siphon drew no oxygen";
    ASSERT_TRUE(ClickOn("yOxygen"));
    ASSERT_EQ(g_GameObjects.HeldObject(), cylinder);
    // What the siphon held went into the cylinder (its valve lets it out in the cave).
    EXPECT_LT(SiphonStore(), drawn / 2) << "the siphon kept its oxygen";
}

void ArmTheCaveAndLeaveByItsWayOut(GameSession& game)
{
    const int32_t cylinder = ObjectNamed("oxy_cyl");
    ASSERT_EQ(g_GameObjects.HeldObject(), cylinder) << "the cylinder is not in the hand";
    // Too bulky for the bar, the cylinder stays in the hand on the way. The test mode's letters
    // would drop it on a view; a fuse box's page refuses drops, so the last leg starts there.
    // No way on foot leads into the cave until its vines grow.
    ASSERT_TRUE(ZoomInto(game, "BP", "fbpfuse")) << GameSession::PageName();
    GameSession::GoTo("DB6CAVE");
    GameSession::Wait(kControlSettle);
    ASSERT_TRUE(Shows("DB6CAVE")) << GameSession::PageName();
    ASSERT_EQ(g_GameObjects.HeldObject(), cylinder);
    // The valve opens only with oxygen in the cylinder, and keeps the creature away while the
    // charges are set.
    EXPECT_STREQ(StateOf(cylinder).variation, "oxyoff");
    EXPECT_TRUE(TurnTheValve()) << "the valve lets out nothing";
    // The engine shows it open: the publication holds the picture the library asks for.
    EXPECT_STREQ(StateOf(cylinder).variation, "oxyon");
    for (const char* charge : {"bon1", "bon2", "bon3", "bon4"}) {
        SCOPED_TRACE(charge);
        ASSERT_TRUE(ClickOn(charge));
        EXPECT_TRUE(WavesPlayingFrom("switch1.wav"));
        EXPECT_FALSE(MoviesPlayingFrom("attack.avi"));
    }
    ASSERT_TRUE(WavesPlayingFrom("bioalrm2.wav")) << "four charges set sound no alarm";
    // Out of the cave before the alarm runs out: the cave blows open behind the player.
    ASSERT_TRUE(WalkTo(game, "DB6")) << GameSession::PageName();
    for (uint32_t waited = 0; waited < kAlarmMost && WavesPlayingFrom("bioalrm2.wav");
         waited += kAlarmLook)
        GameSession::Wait(kAlarmLook);
    ASSERT_FALSE(WavesPlayingFrom("bioalrm2.wav"));
    // Back in, by the test mode as the first time: the vines keep the way in shut.
    GameSession::GoTo("DB6CAVE");
    GameSession::Wait(kControlSettle);
    ASSERT_TRUE(Shows("DB6CAVE")) << GameSession::PageName();
    EXPECT_TRUE(MoviesPlayingFrom("explode.avi"));
    ASSERT_TRUE(ClickOn("eGameEnd_1"));
    EXPECT_TRUE(Shows("eGameEnd_0")) << GameSession::PageName();
}

struct MachineRow {
    const char* machine;
    const char* control;
    const char* follows;
    void (*work)(GameSession&);
};

// In the order they run: the ending last, since the game goes no further.
const MachineRow kRows[] = {
    {"rainforest map", "Space on the held map", "its lookup page, the paper's rustle; back",
     ReadAMap},
    {"sensor probe fr1probe", "b_open", "its panel page ufr1probeo, the click", OpenAProbesPanel},
    {"fuse boxes fbrfuse, fbpfuse", "bFUSE_2, then bFUSE_15 twice",
     "fuse2 pulled into the hand; the house's blown fuse 15 pulled and crumbling, fuse2 plugged "
     "in its place",
     MoveAFuseBetweenBoxes},
    {"gate fdb9gate", "corvkey used on yLock",
     "the apple sound, the key kept, back to DB9 with the way on", OpenTheGateWithAKey},
    {"fire fce7fire1", "fireCO22 used on yce7fire1",
     "the flames out, the fire's own hotspot back in their place", PutOutAFire},
    {"dead biome's fuse box fbdfuse",
     "b_connect; once alight, saved and loaded, then fireCO23 used on ybdfuse_1 of BD",
     "the fire heard again after the load; its fire part 1 put out from the view, the box's "
     "hotspot back",
     PutOutTheBoxFireFromItsView},
    {"recharge point fbrcharge", "goggles used on yCharge", "the recharge sound",
     RechargeTheGoggles},
    {"oxygen siphon fbo4oxygen", "bSiphIn, then oxy_cyl used on yOxygen",
     "the click, Stop offered; the cylinder filled from the reservoir", FillTheCylinderAtTheSiphon},
    {"dead-biome cave", "bon1 .. bon4, then eGameEnd_1",
     "the alarm; blown open behind the player; the way out to the ending",
     ArmTheCaveAndLeaveByItsWayOut},
};

}  // namespace

void WorkTheBasementsCaveGateAndPapers(GameSession& game)
{
    game.OpenTestMode();
    for (const MachineRow& row : kRows) {
        SCOPED_TRACE(std::string(row.machine) + ": " + row.control + " -> " + row.follows);
        row.work(game);
    }
}
