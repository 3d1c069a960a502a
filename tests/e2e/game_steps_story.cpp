// The story of a new game, played from the intro's New Game by a player's clicks, keys, held
// objects, typed words and waiting alone: no GOTO, nothing given or set by the test mode, whose
// time skip only stands in for waiting. The route:
//   R4 (the first site) -> R1 -> R3 -> the rainforest lift's car -> BR, the oxygen cylinder
//   taken -> the pod: to BS by its word -> the savannah's lift up to S1 and down -> the pod
//   charged at BS: to BO by its word -> the ocean's lift up to O2 and down -> the pod: to BP by
//   its word -> PH2, the house's console logged into and left -> BP -> the pod: to BR -> the
//   car up to R3 -> R1 -> R4 -> R10, its hatch opened -> T1 -> T2 -> T3, a held object used on
//   the seal -> T5, a night's rest and a meal -> T6 -> DB1 -> DB9, the gate opened with a held
//   object -> CE3 -> CE4 -> CE6 -> CE10, the rock -> BROCK -> BD, the dead biome powered -> the
//   house's console -> days in the house -> the cylinder from BO -> DB6 -> the cave -> the
//   ending (game_steps_story.h tells the whole route).
#include "tests/e2e/game_steps_story.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include <sstream>
#include <string>
#include <vector>

#include "engine/console/console.h"
#include "engine/objects/game_objects.h"
#include "engine/window/main_wnd.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/game_start.h"
#include "tools/make_sample/console_publication.h"

namespace story {

constexpr uint32_t kStep = 250;
constexpr uint32_t kMost = 30000;
// The first site fades in from black.
constexpr uint32_t kFadeIn = 5000;
// The intro's button that begins a new game.
constexpr const char* kNewGame = "startgame";

// A stop of the pod: its button in the pod, the word the pod asks for it (the words are told
// the player in the game), and the basement its way out leads to.
struct Stop {
    const char* button;
    const char* word;
    const char* basement;
};
const Stop kSavannahStop{"b_bs", "PRAXLET", "BS"};

// A biome's lift at its basement: the lift, its call panel at the basement and its car.
struct Lift {
    const char* feature;
    const char* panel;
    const char* car;  // its page
};
const Lift kSavannahLift{"fslift", "fslift_001", "BSLIFT_i"};
const Lift kSavannahLiftAtS1{"fslift", "fslift_002", "BSLIFT_i"};
const Stop kOceanStop{"b_bo", "GOMBRA", "BO"};
const Lift kOceanLift{"folift", "folift_001", "BOLIFT_i"};
const Lift kOceanLiftAtO2{"folift", "folift_003", "BOLIFT_i"};
const Stop kHouseStop{"b_bp", "VORNE", "BP"};
const Stop kRainforestStop{"b_br", "", "BR"};
const Stop kHouseStopAgain{"b_bp", "", "BP"};
const Lift kDeadLift{"fdlift", "fdlift_001", "BDLIFT_i"};
// A stop whose word was typed before, and the dead biome's, first reached with power.
const Stop kOceanStopAgain{"b_bo", "", "BO"};
const Stop kDeadBiomeStop{"b_bd", "TAWSEL", "BD"};
const Stop kDeadBiomeStopAgain{"b_bd", "", "BD"};
// The game times (game seconds from the first midnight) until which the player waits: the
// dead biome's fuses looked at on the morning of day 5, once its recovery (which starts on
// day 3, about a day after its machines run) has blown them, and the cave's vines grown
// (kCaveReady).
constexpr long kFusesLookedAt = 4 * 86400 + 9 * 3600;
// The morning of day 6: the vines across the cave's way grow on through the day and night.
constexpr long kVinesNearlyGrown = 5 * 86400 + 6 * 3600;
// The hours of a night's rest from the status panel, each giving back a tenth of the energy
// missing.
constexpr int kRestHours = 8;
constexpr double kCylinderWeight = 30.0;

namespace {

// A game the first playing of the story in this process saves as it passes, for other tests to
// branch from: the slot it is saved in and the file's bytes.
struct SavePoint {
    uint32_t slot;
    std::string saved;
};
// At DB6 with the vines grown.
SavePoint& AtTheCave()
{
    static SavePoint point{1, {}};
    return point;
}
// In the house on day 6, while the vines still grow.
SavePoint& WhileTheVinesGrow()
{
    static SavePoint point{2, {}};
    return point;
}

// The game saved at `point` unless this process has already saved it there.
void SaveOnce(GameSession& game, SavePoint& point, const char* where)
{
    if (!point.saved.empty()) return;
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(point.slot));
    point.saved = game.StartFile(SlotFile(point.slot));
    ASSERT_FALSE(point.saved.empty()) << "the game " << where << " was not saved";
}

}  // namespace

// The intro's movies keyed away until its New Game shows, and New Game clicked.
void NewGameFromTheIntro()
{
    constexpr int kMostKeys = 12;
    for (int i = 0; i < kMostKeys && !Enabled(kNewGame); ++i) {
        GameSession::Key(plat::VK_SPACE);
        GameSession::Wait(500);
    }
    ASSERT_TRUE(Enabled(kNewGame))
        << "the intro offers no New Game on '" << GameSession::PageName() << "'";
    ASSERT_TRUE(GameSession::Click(kNewGame));
    ASSERT_TRUE(WaitForPage(game_start::kFirstSite))
        << "New Game led to '" << GameSession::PageName() << "'";
    GameSession::Wait(kFadeIn);
}

// An object lying on the page shown, picked up by a click on its place.
void PickUp(const std::string& name)
{
    const int32_t n = ObjectNamed(name);
    ASSERT_GE(n, 0) << "no object " << name;
    const GameObjectState* state = g_GameObjects.StateOf(static_cast<uint32_t>(n));
    ASSERT_EQ(state->state, kObjectInDropZone) << name << " lies in no place";
    const Zone zone = ZoneOf(state->dropZone);
    ASSERT_TRUE(Shows(zone.page)) << name << " lies on " << zone.page << ", not on '"
                                  << GameSession::PageName() << "'";
    ASSERT_TRUE(ClickHotspot(zone.hotspot));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), n) << name << " did not come into the hand";
}

// In the pod: the stop chosen, its word typed when the pod asks, Go, the travel waited out and
// the way out to the stop's basement walked.
void DrivePodTo(const Stop& stop)
{
    ASSERT_TRUE(Showing("BPOD")) << "not in the pod; at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(HitSteadily(stop.button) && GameSession::Click(stop.button));
    PassAtWalkingPace(kSettle);
    if (*stop.word) {
        GameSession::Type(std::string(stop.word) + "\r");
        PassAtWalkingPace(kSettle);
    }
    ASSERT_TRUE(Enabled("b_Go")) << "Go is not offered for " << stop.basement;
    ASSERT_TRUE(GameSession::Click("b_Go"));
    for (uint32_t waited = 0; waited < kMost && PodTravelling(); waited += kStep)
        PassAtWalkingPace(kStep);
    ASSERT_FALSE(PodTravelling()) << "the pod's travel never ends";
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(WalkRoute({stop.basement})) << "the way out at " << stop.basement;
}

// At a view of the house: the console opened by its button and logged in with its word, then
// left by its Exit.
void UseTheConsole()
{
    ASSERT_NO_FATAL_FAILURE(OpenTheConsoleAndLogIn());
    ASSERT_NO_FATAL_FAILURE(LeaveTheConsole());
}

// A machine on the view that keeps a way shut (a hatch, a gate): its page opened, the machine
// worked there (a button clicked, or the held object used on it), and back out to the view.
void WorkAMachine(const char* machine, const char* control, bool use)
{
    const std::string view = GameSession::PageName();
    ASSERT_TRUE(HitSteadily(machine) && GameSession::Click(machine));
    ASSERT_TRUE(WaitForPage(machine)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(use ? UseHeldObjectOn(control) : GameSession::Click(control)) << control;
    PassAtWalkingPace(kSettle);
    ZoomOut();
    ASSERT_TRUE(WaitForPage(view))
        << "out of " << machine << " to '" << GameSession::PageName() << "'";
}

// Food lying on the view eaten: the cylinder, if carried, put down, the food taken up and eaten
// with the use key away from the view's hotspots, the cylinder taken back.
void EatWhatLiesHere(const char* food)
{
    const bool cylinder = g_GameObjects.HeldObject() == ObjectNamed("oxy_cyl");
    if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the hand is not free";
    ASSERT_NO_FATAL_FAILURE(PickUp(food));
    UseWhatIsHeld();
    EXPECT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(ObjectNamed(food)))->state,
              kObjectRemoved)
        << food << " was not eaten";
    if (cylinder) {
        ASSERT_NO_FATAL_FAILURE(PickUp("oxy_cyl"));
    }
}

// At a basement: its tanks' panel opened, the player drinks from its tap until full, and back
// out to the view.
void DrinkAtTheTap(const char* tanks)
{
    const std::string view = GameSession::PageName();
    ASSERT_TRUE(HitSteadily(tanks) && GameSession::Click(tanks));
    ASSERT_TRUE(WaitForPage(tanks)) << "at '" << GameSession::PageName() << "'";
    constexpr int kDrinksToTheFull = 4;
    for (int drink = 0; drink < kDrinksToTheFull; ++drink) {
        ASSERT_TRUE(GameSession::Click("bDrink"));
        PassAtWalkingPace(kSettle);
    }
    ZoomOut();
    ASSERT_TRUE(WaitForPage(view))
        << "out of " << tanks << " to '" << GameSession::PageName() << "'";
}

void SwitchOnThePurifier(const char* purifier)
{
    const std::string view = GameSession::PageName();
    ASSERT_TRUE(HitSteadily(purifier) && GameSession::Click(purifier))
        << "no " << purifier << " on '" << view << "'";
    ASSERT_TRUE(WaitForPage(purifier)) << "at '" << GameSession::PageName() << "'";
    // Running already, or with nothing to do (its tank full), its button is off and the page
    // says so; else the button switches it on.
    if (Enabled("b_on")) {
        ASSERT_TRUE(GameSession::Click("b_on"));
        PassAtWalkingPace(kSettle);
    }
    EXPECT_FALSE(Enabled("b_on")) << purifier << " did not switch on";
    EXPECT_TRUE(PictureShown("uvrunning") || PictureShown("uvnopower") || PictureShown("uvfull"))
        << purifier << "'s page does not say it is on or has nothing to do";
    ZoomOut();
    ASSERT_TRUE(WaitForPage(view))
        << "out of " << purifier << " to '" << GameSession::PageName() << "'";
}

// The rainforest's plants whose fruit a player picks by hand, in a round from R3 by the lift
// from its basement, each with the way to it from the one before.
struct FruitPlant {
    std::vector<std::string> way;
    const char* plant;
};
const FruitPlant kFruitPlants[] = {
    {{}, "AR3AV"}, {{"R5"}, "AR5AV"}, {{}, "AR5BZ"}, {{}, "AR5CI"}, {{}, "AR5GU"}};
// Fruit is eaten until the body is this well fed.
constexpr double kFedAbove = 90.0;

// A plant's page opened from its hotspot on the view, and the fruit within reach of the hand
// picked and eaten one by one until the body is fed or none is left; back out to the view.
void EatFromThePlant(GameSession& game, const char* plant)
{
    const std::string view = GameSession::PageName();
    ASSERT_TRUE(HitSteadily(plant) && GameSession::Click(plant))
        << "no " << plant << " on '" << view << "'";
    ASSERT_TRUE(WaitForPage(plant)) << plant << " led to '" << GameSession::PageName() << "'";
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        const GameObjectState* state = g_GameObjects.StateOf(n);
        if (state->state != kObjectInDropZone) continue;
        const Zone zone = ZoneOf(state->dropZone);
        if (!Shows(zone.page) || !Enabled(zone.hotspot)) continue;
        ASSERT_TRUE(ClickHotspot(zone.hotspot)) << zone.hotspot;
        PassAtWalkingPace(kSettle);
        if (g_GameObjects.HeldObject() != static_cast<int32_t>(n)) continue;
        UseWhatIsHeld();
        // Eaten, or (unripe, rotten) spat out and let go.
        if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
        if (BodyValue(game, "m_dNutrition") >= kFedAbove) break;
    }
    ZoomOut();
    ASSERT_TRUE(WaitForPage(view))
        << "out of " << plant << " to '" << GameSession::PageName() << "'";
}

// At the ocean's basement: the siphon drawing oxygen from the tunnel's air while the player
// waits, and the held cylinder filled from it.
void FillTheCylinderAtTheSiphon(GameSession& game)
{
    ASSERT_TRUE(HitSteadily("fbo4oxygen") && GameSession::Click("fbo4oxygen"));
    ASSERT_TRUE(WaitForPage("fbo4oxygen")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(GameSession::Click("bSiphIn"));
    game.OpenTestMode();
    GameSession::Command("SKIP01");
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(UseHeldObjectOn("yOxygen"));
    PassAtWalkingPace(kSettle);
    ZoomOut();
    ASSERT_TRUE(WaitForPage("BO")) << "at '" << GameSession::PageName() << "'";
}

// The hand freed for an object lying here, taken into it.
void PutDownTheCylinderForAnObjectLyingHere()
{
    if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the hand is not free";
    const int32_t cylinder = ObjectNamed("oxy_cyl");
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        const GameObjectState* state = g_GameObjects.StateOf(n);
        if (static_cast<int32_t>(n) == cylinder || state->state != kObjectInDropZone ||
            !Shows(ZoneOf(state->dropZone).page))
            continue;
        ASSERT_TRUE(ClickHotspot(ZoneOf(state->dropZone).hotspot));
        PassAtWalkingPace(kSettle);
        ASSERT_EQ(g_GameObjects.HeldObject(), static_cast<int32_t>(n));
        return;
    }
    FAIL() << "nothing else lies on '" << GameSession::PageName() << "'";
}

// What is held put on the bar.
void TakeBackTheCylinder()
{
    const int32_t held = g_GameObjects.HeldObject();
    if (held >= 0) {
        ASSERT_TRUE(Stash(held)) << "the object was not put on the bar";
    }
}

// An object of the bar used on a target on the view or on a machine's page there.
void UseAnObjectOfTheBarOn(int32_t object, const char* machine, const char* target)
{
    if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the hand is not free";
    const std::string view = GameSession::PageName();
    if (*machine) {
        ASSERT_TRUE(HitSteadily(machine) && GameSession::Click(machine));
        ASSERT_TRUE(WaitForPage(machine)) << "at '" << GameSession::PageName() << "'";
    }
    ASSERT_TRUE(Unstash(object)) << "not taken from the bar";
    ASSERT_TRUE(UseHeldObjectOn(target)) << target;
    PassAtWalkingPace(kSettle);
    if (!Showing(view)) ZoomOut();
    ASSERT_TRUE(WaitForPage(view)) << "at '" << GameSession::PageName() << "'";
    if (g_GameObjects.HeldObject() >= 0) {
        ASSERT_TRUE(Stash(g_GameObjects.HeldObject()));
    }
}

// At a basement: the lift's call panel at this stop calls the car, which rides to the stop
// whose way leads out to `up`.
void RideTheLiftTo(const Lift& lift, const char* up)
{
    ASSERT_TRUE(HitSteadily(lift.feature) && GameSession::Click(lift.feature));
    ASSERT_TRUE(WaitForPage(lift.panel)) << "no call panel; at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(GameSession::Click("b_Call"));
    ASSERT_TRUE(WaitForPage(lift.car)) << "not in the car; at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(WalkRoute({up}));
}

// The library's own failed calls to the engine ("CGameObj::SafeSetVariant, szVariant: oxyon,
// error: 36"), beside the names the engine says it lacks.
std::vector<std::string> FailedCalls(const std::string& log)
{
    std::vector<std::string> lines = UnexpectedLogLines(log);
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(", error: ") != std::string::npos) lines.push_back(line);
    return lines;
}

void UpFromBDToTheVines()
{
    // The dead biome's lift has power once its fuse box's switch is thrown.
    ASSERT_NO_FATAL_FAILURE(RideTheLiftTo(kDeadLift, "DB7"));
    ASSERT_TRUE(WalkRoute({"DB6"}));
}

void FromTheHouseToTheVines(GameSession& game)
{
    ASSERT_TRUE(Showing("PH2")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(WalkRoute({"BP"}));
    ASSERT_NO_FATAL_FAILURE(DrinkAtTheTap("fbptanks"));
    ASSERT_TRUE(ChargeAndBoardThePod(game, "fppod"))
        << "not in the pod; at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(DrivePodTo(kDeadBiomeStopAgain));
    ASSERT_NO_FATAL_FAILURE(DrinkAtTheTap("fbdtanks"));
    ASSERT_NO_FATAL_FAILURE(UpFromBDToTheVines());
}

void AMealOfFruitFromTheHouse(GameSession& game)
{
    ASSERT_TRUE(Showing("PH2")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(WalkRoute({"BP"}));
    ASSERT_TRUE(ChargeAndBoardThePod(game, "fppod"))
        << "not in the pod; at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(DrivePodTo(kRainforestStop));
    ASSERT_NO_FATAL_FAILURE(DrinkAtTheTap("fbrtanks"));
    ASSERT_NO_FATAL_FAILURE(SwitchOnThePurifier("fbr3UV"));
    ASSERT_TRUE(WalkRoute({"BRLIFT", "R3"}));
    for (const FruitPlant& plant : kFruitPlants) {
        if (BodyValue(game, "m_dNutrition") >= kFedAbove) break;
        ASSERT_TRUE(plant.way.empty() || WalkRoute(plant.way));
        ASSERT_NO_FATAL_FAILURE(EatFromThePlant(game, plant.plant));
    }
    EXPECT_GE(BodyValue(game, "m_dNutrition"), kFedAbove) << "the rainforest's fruit is eaten up";
    if (!Showing("R3")) {
        ASSERT_TRUE(WalkRoute({"R3"}));
    }
    ASSERT_TRUE(WalkRoute({"BRLIFT", "BR"}));
    ASSERT_TRUE(ChargeAndBoardThePod(game, "frpod"))
        << "not in the pod; at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(DrivePodTo(kHouseStopAgain));
    ASSERT_TRUE(WalkRoute({"PH2"}));
}

}  // namespace story

using namespace story;

namespace {

// From the intro's New Game round the basements to the house: the cylinder filled and left at
// the ocean's basement, the console used and a dose of adrenaline fetched.
void RoundTheBasementsToTheHouse(GameSession& game)
{
    ASSERT_NO_FATAL_FAILURE(NewGameFromTheIntro());
    // The rainforest: the medical pass taken at R3, then down to its basement by the lift there.
    ASSERT_TRUE(WalkRoute({"R1", "R3"}));
    ASSERT_NO_FATAL_FAILURE(PickUp("medipass"));
    ASSERT_TRUE(Stash(g_GameObjects.HeldObject())) << "the pass was not put on the bar";
    ASSERT_TRUE(WalkRoute({"BRLIFT", "BR"}));
    ASSERT_NO_FATAL_FAILURE(DrinkAtTheTap("fbrtanks"));
    // The oxygen cylinder lies at the basement: carried to the ocean's, to be filled there.
    ASSERT_NO_FATAL_FAILURE(PickUp("oxy_cyl"));
    ASSERT_TRUE(BoardThePod("frpod")) << "not in the pod; at '" << GameSession::PageName() << "'";
    // The savannah: the pod to its basement by its word, its lift up to S1.
    ASSERT_NO_FATAL_FAILURE(DrivePodTo(kSavannahStop));
    ASSERT_NO_FATAL_FAILURE(RideTheLiftTo(kSavannahLift, "S1"));
    ASSERT_NO_FATAL_FAILURE(GatherWhatLiesHere());
    ASSERT_NO_FATAL_FAILURE(RideTheLiftTo(kSavannahLiftAtS1, "BS"));
    // The ocean: the pod charged, to its basement by its word, its lift up to O2 and down.
    ASSERT_TRUE(ChargeAndBoardThePod(game, "fspod"))
        << "not in the pod; at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(DrivePodTo(kOceanStop));
    ASSERT_NO_FATAL_FAILURE(FillTheCylinderAtTheSiphon(game));
    ASSERT_NO_FATAL_FAILURE(DrinkAtTheTap("fbotanks"));
    // Too heavy to carry about, the filled cylinder is left here until the cave is open.
    GameSession::Key(kKeyDrop);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the cylinder was not put down";
    ASSERT_NO_FATAL_FAILURE(RideTheLiftTo(kOceanLift, "O2"));
    ASSERT_NO_FATAL_FAILURE(RideTheLiftTo(kOceanLiftAtO2, "BO"));
    // The house: the pod to its basement by its word, up the stairs to PH2 and its console, and
    // on to its medical room for a dose of adrenaline.
    ASSERT_TRUE(BoardThePod("fopod")) << "not in the pod; at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(DrivePodTo(kHouseStop));
    ASSERT_TRUE(WalkRoute({"PH2"}));
    ASSERT_NO_FATAL_FAILURE(UseTheConsole());
    ASSERT_NO_FATAL_FAILURE(FetchADoseOfAdrenaline());
    ReadTheBody(game, "the dose fetched");
}

// The dead biome's stop and lift have no power until the switch of the fuse box at BD is thrown:
// its near side is walked to through the rainforest's tunnels, its basement reached through the
// club, down the passage under the rock.
void ThroughTheTunnelsAndTheClubToPowerTheDeadBiome(GameSession& game)
{
    ASSERT_TRUE(WalkRoute({"BP"}));
    ASSERT_NO_FATAL_FAILURE(DrinkAtTheTap("fbptanks"));
    // Charged for the rides ahead: up to the dead biome's stop and the ocean's and back.
    ASSERT_TRUE(ChargeAndBoardThePod(game, "fppod"))
        << "not in the pod; at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(DrivePodTo(kRainforestStop));
    ASSERT_TRUE(WalkRoute({"BRLIFT", "R3"}));
    ASSERT_NO_FATAL_FAILURE(EatWhatLiesHere("beef9"));
    ASSERT_TRUE(WalkRoute({"R1"}));
    ASSERT_NO_FATAL_FAILURE(EatWhatLiesHere("beef6"));
    ASSERT_TRUE(WalkRoute({"R4"}));
    ASSERT_NO_FATAL_FAILURE(EatWhatLiesHere("beef10"));
    ASSERT_TRUE(WalkGathering({"R10"}));
    // The hatch at R10 opened by its button, into the tunnels.
    ASSERT_NO_FATAL_FAILURE(WorkAMachine("fr10htch", "b_open", false));
    ASSERT_TRUE(WalkGathering({"T1", "T2"}));
    ASSERT_TRUE(WalkRoute({"T3"}));
    // The seals open together for a held object used on one.
    ASSERT_NO_FATAL_FAILURE(PutDownTheCylinderForAnObjectLyingHere());
    const int32_t opener = g_GameObjects.HeldObject();
    ASSERT_TRUE(UseHeldObjectOn("yDoor"));
    PassAtWalkingPace(kSettle);
    ASSERT_NO_FATAL_FAILURE(TakeBackTheCylinder());
    ASSERT_TRUE(WalkRoute({"T5"}));
    // Tired by the day's walks, the player rests the night in the tunnel and eats the food
    // lying here.
    ReadTheBody(game, "tired in the tunnel");
    for (int hour = 0; hour < kRestHours; ++hour) RestAnHour();
    ReadTheBody(game, "rested in the tunnel");
    ASSERT_NO_FATAL_FAILURE(EatWhatLiesHere("beef1"));
    ASSERT_NO_FATAL_FAILURE(GatherWhatLiesHere());
    // The dead biome: the gate at DB9 takes the object that opened the seals, and the way leads
    // on through the club to the rock at CE10.
    ASSERT_TRUE(WalkGathering({"T6", "DB1", "DB9"}));
    ASSERT_NO_FATAL_FAILURE(UseAnObjectOfTheBarOn(opener, "fdb9gate", "yLock"));
    ASSERT_TRUE(WalkGathering({"CE3", "CE4", "CE6", "CE10"}));
    ReadTheBody(game, "at the rock");
    ASSERT_NO_FATAL_FAILURE(LiftTheRockAndClimbDown(game));
    GatherWhatLiesHere();
    ASSERT_TRUE(WalkGathering({"BD"}));
    ASSERT_NO_FATAL_FAILURE(PowerTheDeadBiome());
    ReadTheBody(game, "the dead biome powered");
}

// From the intro's New Game through the first days: the cylinder filled and left at the
// ocean's basement, the tunnels and the club walked to the rock, and the dead biome powered at BD.
void PlayANewGameUntilTheDeadBiomeIsPowered(GameSession& game)
{
    ASSERT_NO_FATAL_FAILURE(RoundTheBasementsToTheHouse(game));
    ASSERT_NO_FATAL_FAILURE(ThroughTheTunnelsAndTheClubToPowerTheDeadBiome(game));
}

}  // namespace

void PlayANewGameToTheCave(GameSession& game)
{
    ASSERT_NO_FATAL_FAILURE(PlayANewGameUntilTheDeadBiomeIsPowered(game));
    ASSERT_TRUE(ChargeAndBoardThePod(game, "fdpod"))
        << "not in the pod; at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(DrivePodTo(kHouseStopAgain));
    ASSERT_TRUE(WalkGathering({"PH2"}));
    ASSERT_NO_FATAL_FAILURE(RunTheDeadBiomesMachinesFromTheConsole());
    // The days of the plants' recovery waited in the house.
    ASSERT_NO_FATAL_FAILURE(WaitOutTheDays(game, kFusesLookedAt));
    ASSERT_TRUE(WalkRoute({"BP"}));
    // Back at the dead biome's basement, the fuses its recovery blew replaced.
    ASSERT_TRUE(ChargeAndBoardThePod(game, "fppod"))
        << "not in the pod; at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(DrivePodTo(kDeadBiomeStop));
    ASSERT_NO_FATAL_FAILURE(ReplaceTheBlownFuses());
    // Back to the house for the last days, then to the ocean's basement for the cylinder, and
    // back to the dead biome's.
    ASSERT_TRUE(ChargeAndBoardThePod(game, "fdpod"))
        << "not in the pod; at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(DrivePodTo(kHouseStopAgain));
    ASSERT_TRUE(WalkRoute({"PH2"}));
    ASSERT_NO_FATAL_FAILURE(WaitOutTheDays(game, kVinesNearlyGrown));
    ASSERT_NO_FATAL_FAILURE(SaveOnce(game, WhileTheVinesGrow(), "in the house"));
    ASSERT_NO_FATAL_FAILURE(WaitOutTheDays(game, kCaveReady));
    ASSERT_TRUE(WalkRoute({"BP"}));
    ASSERT_TRUE(ChargeAndBoardThePod(game, "fppod"))
        << "not in the pod; at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(DrivePodTo(kOceanStopAgain));
    // The cylinder is lifted only with energy to spare for its weight beside what is carried.
    const BodyReading body = ReadTheBody(game, "at the cylinder");
    EXPECT_GE(body.energy - body.carried, kCylinderWeight)
        << "too weak for the cylinder after the README's care:" << TheBodysDiary();
    ASSERT_NO_FATAL_FAILURE(PickUp("oxy_cyl"));
    ASSERT_TRUE(ChargeAndBoardThePod(game, "fopod"))
        << "not in the pod; at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(DrivePodTo(kDeadBiomeStopAgain));
    ASSERT_NO_FATAL_FAILURE(UpFromBDToTheVines());
    ASSERT_NO_FATAL_FAILURE(SaveOnce(game, AtTheCave(), "at the cave"));
}

const std::string& TheGameSavedAtTheCave()
{
    return AtTheCave().saved;
}

const std::string& TheGameSavedWhileTheVinesGrow()
{
    return WhileTheVinesGrow().saved;
}

void StartFromTheStorysGame(GameSession& game, const std::string& (*saved)(), uint32_t slot)
{
    std::string error;
    ASSERT_TRUE(game.Start(7, &error)) << error;
    if (saved().empty()) {
        ASSERT_NO_FATAL_FAILURE(PlayANewGameToTheCave(game));
    } else {
        ASSERT_TRUE(GameSession::SkipIntro(&error)) << error;
    }
    game.WriteStartFile(SlotFile(slot), saved());
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(slot));
}

void PlayANewGameToItsEnd(GameSession& game)
{
    ASSERT_NO_FATAL_FAILURE(PlayANewGameToTheCave(game));
    ASSERT_NO_FATAL_FAILURE(BlowTheCaveOpen());
    PlayToTheEndingPages(game, true);
}

namespace {

// The texts typed while the test mode was open that are neither its time skip, its dump of the
// body (only read), nor a word the pod or the console asks for: the test mode reads each of
// those too, and must have run nothing else.
std::vector<std::string> TestModeWordsBeyondWaiting(const std::vector<std::string>& typed)
{
    std::vector<std::string> asked{std::string(sample::console::kAccessTexts[0].text) + "\r"};
    for (const Stop& stop : {kSavannahStop, kOceanStop, kHouseStop, kDeadBiomeStop})
        asked.push_back(std::string(stop.word) + "\r");
    std::vector<std::string> beyond;
    for (const std::string& word : typed) {
        const bool timeSkip = word.size() == 6 && word.compare(0, 4, "SKIP") == 0 &&
                              isdigit(static_cast<unsigned char>(word[4])) &&
                              isdigit(static_cast<unsigned char>(word[5]));
        if (!timeSkip && word != "DUMPSELF" &&
            std::find(asked.begin(), asked.end(), word) == asked.end())
            beyond.push_back(word);
    }
    return beyond;
}

TEST(GameStory, ANewGameIsPlayedFromTheIntroToTheFinalMovie)
{
    vivtest::TempDir temp;
    GameSession game(temp);
    std::string error;
    ASSERT_TRUE(game.Start(7, &error)) << error;
    PlayANewGameToItsEnd(game);
    EXPECT_TRUE(game.Running());
    const std::string log = game.Log();
    game.End();
    EXPECT_EQ(FailedCalls(log), std::vector<std::string>{});
    // The test mode only stood in for waiting (its time skip) and read the body (its dump):
    // nothing else was typed into it.
    EXPECT_EQ(TestModeWordsBeyondWaiting(game.TestModeWords()), std::vector<std::string>{});
}

// Whatever types it, a text typed while the test mode is open is one of its words: a word typed
// as a player's text is caught as one typed as a command is; a machine's word passes. The word
// is none of the test mode's own, so nothing moves the player.
TEST(GameStory, TheTestModeWordsCountEveryTextTypedWhileItIsOpen)
{
    vivtest::TempDir temp;
    GameSession game(temp);
    std::string error;
    ASSERT_TRUE(game.Start(7, &error)) << error;
    ASSERT_TRUE(GameSession::SkipIntro(&error)) << error;
    // Typed before the test mode opens, a word is only a player's text.
    GameSession::Type("HELLO\r");
    GameSession::Wait(kWordPause);
    game.OpenTestMode();
    GameSession::Command("SKIP01");
    GameSession::Type(std::string(kHouseStop.word) + "\r");
    GameSession::Wait(kWordPause);
    GameSession::Type("HELLO\r");
    EXPECT_EQ(game.TestModeWords(), (std::vector<std::string>{"SKIP01", "VORNE\r", "HELLO\r"}));
    EXPECT_EQ(TestModeWordsBeyondWaiting(game.TestModeWords()),
              std::vector<std::string>{"HELLO\r"});
    game.End();
}

}  // namespace
