// The journeys as a player takes them: a walk of each kind of way, clicked on its link hotspot,
// rides in the lifts from their call panels and in the pod from its console. What the player
// sees is read from the engine (the page shown, the sounds playing, the hotspots a player can
// use, the pod's stop as the console reads it); what the body pays is read from the body's dump
// that the hidden test mode writes into the engine log.
#include <gtest/gtest.h>
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/engine_ui.h"
#include "engine/console/console_parameters.h"
#include "engine/effects/sim_status_window.h"
#include "engine/media/wave_sounds.h"
#include "engine/objects/game_objects.h"
#include "engine/window/main_wnd.h"
#include "interface/feature_parameters.h"
#include "platform/gfx/headless_host.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_steps.h"

namespace {

// Each walk starts where the one before arrived, or where a player goes from there; the test
// mode takes the player only where no way leads in a new game, and the row says why.
struct Walk {
    const char* kind;
    const char* from;
    const char* link;
    const char* arrival;  // the page the walk arrives on
    double length;
    const char* footsteps;  // the looped footstep wave's file
    const char* noWay;      // null: reached as a player goes there
    // A machine that guards the way, shut in a new game: its hotspot on the view, the button on
    // its page that opens it, and its control that then walks the way. Null: none.
    const char* guard = nullptr;
    const char* opener = nullptr;
    const char* through = nullptr;
};
const Walk kWalks[] = {
    {"forest", "R4", "L_R4R10", "R10", 14.0, "junjorn1.wav", nullptr},
    {"forest, down into the tunnels through the hatch", "R10", "L_R10T1", "T1", 2.0,
     "junjorn1.wav", nullptr, "fr10htch", "b_open", "js_t1"},
    {"tunnel", "T1", "L_T1T2", "T2", 10.0, "spirstep.wav", nullptr},
    {"savannah", "S1", "L_S1S2", "S2", 377.0, "grsjorn1.wav", nullptr},
    {"house", "PH1", "L_PH1PH2", "PH2", 4.0, "strstep1.wav", nullptr},
    {"basement", "PH2", "L_PH2BP", "BP", 8.0, "spirstep.wav", nullptr},
    {"undersea", "W1", "L_W1W2", "W2", 5.0, "pipjorn1.wav", nullptr},
    {"cave exit", "DB6CAVE", "L_CAVEDB6", "DB6", 5.0, "rubble1.wav",
     "the cave's way in (L_DB6CAVE) is closed until the vines there grow"},
};

// A journey arrives within a few seconds of the manual clock; far more means it never does.
constexpr uint32_t kStep = 250;
constexpr uint32_t kMost = 30000;
constexpr uint32_t kKeyDrop = 'D';
// What the arrival and its settling add to a walk's game time, at most.
constexpr long kArrivalSeconds = 2;
// The status key, and the panel's last walk: its four values right-aligned at x 168 and 226,
// rows 278 to 341, in the panel's history colour.
constexpr uint32_t kKeyTab = 0x09;
constexpr int32_t kLastWalkLeft = 100, kLastWalkRight = 230;
constexpr int32_t kLastWalkTop = 278, kLastWalkBottom = 360;

bool EndsWith(const char* text, const char* tail)
{
    const size_t n = std::strlen(text), m = std::strlen(tail);
    return n >= m && strcasecmp(text + n - m, tail) == 0;
}

// A wave whose file ends with `file` is playing, looped or not as asked.
bool WavePlaying(const char* file, bool looped)
{
    for (uint32_t h = 0; h < kWaveSoundSlots; ++h) {
        const WaveSound* sound = g_aWaveSounds.Get(h);
        if (sound != nullptr && sound->IsPlaying() && (sound->IsLooped() != 0) == looped &&
            EndsWith(sound->Path(), file))
            return true;
    }
    return false;
}

// The hotspot clicked as a player clicks it, the engine's work then run a step at a time until
// `page` shows, so that what shows on the way is seen before the idle work goes on; false when
// it never shows.
bool ClickUntilShowing(const std::string& hotspot, const std::string& page)
{
    if (!HitSteadily(hotspot)) return false;
    plat::Point at{};
    if (!GameSession::BringIntoView(hotspot, &at)) return false;
    GameSession::MoveTo(at);
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MakePointParam(at.x, at.y));
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONUP, 0, plat::MakePointParam(at.x, at.y));
    for (int step = 0; step < WalkPacing::kIdleAfterInput; ++step) {
        plat::RunUntilIdle(1);
        if (Shows(page)) return true;
    }
    return false;
}

bool WaitFor(const std::string& page)
{
    for (uint32_t waited = 0; waited < kMost && !Shows(page); waited += kStep)
        PassAtWalkingPace(kStep);
    if (!Shows(page)) return false;
    PassAtWalkingPace(kSettle);
    return true;
}

struct Body {
    double energy;
    long time;
};

Body DumpBody(GameSession& game)
{
    GameSession::Command("DUMPSELF");
    const std::string log = game.Log();
    return {DumpedNumber(log, "m_dEnergy"), DumpedTime(log, "m_dwTimeLastUpdate")};
}

// The status panel held open with its key: the pixels of its last walk's values.
std::vector<uint32_t> LastWalkOnThePanel()
{
    const auto key = [](uint32_t message) {
        const bool up = message == plat::WM_KEYUP;
        plat::PostMessage(g_hMainWindow, message, kKeyTab, plat::MakeKeyData(1, 0, false, up, up));
        plat::RunUntilIdle();
    };
    key(plat::WM_KEYDOWN);
    std::vector<uint32_t> pixels;
    const auto* host = dynamic_cast<const plat::HeadlessHost*>(plat::CurrentPresenter());
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    EXPECT_TRUE(IsSimStatusWindowShown());
    for (int32_t y = kLastWalkTop; host != nullptr && y < kLastWalkBottom; ++y) {
        for (int32_t x = kLastWalkLeft; x < kLastWalkRight; ++x)
            pixels.push_back(host->PixelAt(area.left + x, area.top + y));
    }
    key(plat::WM_KEYUP);
    return pixels;
}

}  // namespace

void WalkEachKindOfWay(GameSession& game)
{
    const WalkPacing pacing;
    game.OpenTestMode();
    GameSession::Command("TZING");
    const std::vector<uint32_t> noWalkYet = LastWalkOnThePanel();
    for (const Walk& walk : kWalks) {
        SCOPED_TRACE(std::string(walk.kind) + ": " + walk.link);
        if (walk.noWay != nullptr || !Shows(walk.from)) {
            if (walk.noWay != nullptr) {
                GameSession::GoTo(walk.from);
                ASSERT_TRUE(WaitFor(walk.from)) << "the test mode did not take the player there";
            } else {
                std::string stopped;
                ASSERT_TRUE(JourneyTo(game, walk.from, &stopped)) << stopped;
                // What the way there put in the hand stays there: the walk carries nothing.
                if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
            }
            // Fit again, so that every walk starts from the same body.
            GameSession::Command("TZING");
        }
        ASSERT_TRUE(Shows(walk.from)) << "at '" << GameSession::PageName() << "'";
        if (walk.guard != nullptr) {
            // Shut while its guard is: the way's hotspot takes no click until it is opened.
            EXPECT_FALSE(Enabled(walk.link)) << "the way is open past its shut " << walk.guard;
            ASSERT_TRUE(HitSteadily(walk.guard) && GameSession::Click(walk.guard));
            ASSERT_TRUE(WaitFor(walk.guard)) << "at '" << GameSession::PageName() << "'";
            ASSERT_TRUE(GameSession::Click(walk.opener));
            PassAtWalkingPace(kSettle);
        }
        // A save brings the body up to date, so that the walk alone moves it on.
        ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));
        const Body before = DumpBody(game);

        const char* click = walk.through != nullptr ? walk.through : walk.link;
        ASSERT_TRUE(ClickUntilShowing(click, walk.link))
            << "the link page did not show; at '" << GameSession::PageName() << "'";
        EXPECT_TRUE(WavePlaying(walk.footsteps, true)) << "no footsteps on the link page";
        ASSERT_TRUE(WaitFor(walk.arrival)) << "at '" << GameSession::PageName() << "'";
        EXPECT_FALSE(WavePlaying(walk.footsteps, true)) << "the footsteps go on after arriving";

        const Body after = DumpBody(game);
        const double cost = walk.length * 0.01;  // nothing carried
        const long seconds = static_cast<long>(((1.0 - before.energy * 0.01) * 3.0 + 1.0) *
                                               walk.length * 2.0);
        // The clock moves on by the walking time, and the body pays the walk's cost: no less and
        // no more.
        EXPECT_GE(after.time - before.time, seconds) << "the clock did not move by the walk";
        EXPECT_LE(after.time - before.time, seconds + kArrivalSeconds)
            << "the clock moved on by more than the walk";
        EXPECT_GE(before.energy - after.energy, cost * 0.999) << "the walk cost no energy";
        EXPECT_LE(before.energy - after.energy, cost * 1.01) << "the walk cost more than its length";
        // The body's last path, kept in a saved game, is the way walked.
        ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));
        EXPECT_NE(game.StartFile(SlotFile(1)).find(std::string(walk.link) + '\0'),
                  std::string::npos)
            << "the saved body's last path is not " << walk.link;
    }
    EXPECT_NE(LastWalkOnThePanel(), noWalkYet) << "the status panel's last walk shows nothing";
}

namespace {

struct Ride {
    const char* site;  // where the lift is called
    const char* lift;
    const char* panel;
    const char* word;  // the access word a locked lift asks for; null: free
    const char* car;
    int toStop;
    const char* rideSound;
    const char* wayOut;
    const char* arrival;
};
// Each lift's stop reached as a player goes there from where the ride before arrived. No way on
// foot leads from the rainforest into the savannah's and the ocean's tunnels: the pod takes the
// player there, once the biome's word is typed on its screen, and the word unlocks the biome's
// lift as well.
const Ride kRides[] = {
    {"R3", "frlift", "frlift_002", nullptr, "BRLIFT_i", 1, "liftdown.wav", "L_LIFTBR", "BR"},
    {"BR", "frlift", "frlift_001", nullptr, "BRLIFT_i", 2, "liftup.wav", "L_LIFTR3", "R3"},
    {"S1", "fslift", "fslift_002", nullptr, "BSLIFT_i", 1, "liftdown.wav", "L_LIFTBS", "BS"},
    {"O2", "folift", "folift_003", nullptr, "BOLIFT_i", 2, "liftdown.wav", "L_LIFTW2", "W2"},
};

}  // namespace

bool PassUntil(bool (*done)(const std::string&), const std::string& what)
{
    for (uint32_t waited = 0; waited < kMost && !done(what); waited += kStep)
        PassAtWalkingPace(kStep);
    return done(what);
}

void RideTheLifts(GameSession& game)
{
    const WalkPacing pacing;
    game.OpenTestMode();
    for (const Ride& ride : kRides) {
        SCOPED_TRACE(std::string(ride.lift) + " from " + ride.site);
        std::string stopped;
        ASSERT_TRUE(Shows(ride.site) || JourneyTo(game, ride.site, &stopped)) << stopped;
        ASSERT_TRUE(Shows(ride.site)) << "at '" << GameSession::PageName() << "'";
        ASSERT_TRUE(HitSteadily(ride.lift) && GameSession::Click(ride.lift));
        ASSERT_TRUE(WaitFor(ride.panel)) << "no call panel; at '" << GameSession::PageName() << "'";
        if (ride.word != nullptr) {
            // Locked: the panel offers only its keypad, and the right button walks away.
            EXPECT_FALSE(Enabled("b_Call"));
            ASSERT_TRUE(Enabled("b_Unlock"));
            RightClickAt(ViewCentre());
            ASSERT_TRUE(WaitFor(ride.site)) << "the right button left for '"
                                            << GameSession::PageName() << "'";
            ASSERT_TRUE(HitSteadily(ride.lift) && GameSession::Click(ride.lift));
            ASSERT_TRUE(WaitFor(ride.panel));
            ASSERT_TRUE(GameSession::Click("b_Unlock"));
            GameSession::Type(std::string(ride.word) + "\r");
        } else {
            ASSERT_TRUE(Enabled("b_Call"));
            ASSERT_TRUE(GameSession::Click("b_Call"));
        }
        ASSERT_TRUE(WaitFor(ride.car)) << "not in the car; at '" << GameSession::PageName() << "'";
        const std::string button = "b_" + std::to_string(ride.toStop);
        ASSERT_TRUE(GameSession::Click(button));
        EXPECT_TRUE(WavePlaying(ride.rideSound, false)) << "the doors close without a sound";
        EXPECT_FALSE(Enabled(ride.wayOut)) << "the way out is open while the car rides";
        ASSERT_TRUE(PassUntil(&Enabled, ride.wayOut)) << "the car did not reach its stop";
        ASSERT_TRUE(ClickUntilShowing(ride.wayOut, ride.wayOut));
        ASSERT_TRUE(WaitFor(ride.arrival)) << "at '" << GameSession::PageName() << "'";
    }
}

namespace {

// The pod's stops as the console reads them. A new game's pod stands in the rainforest with the
// charge of two trips: ridden to the ocean it pays one, and called from there to the savannah's
// platform the other; charged there, it is ridden back to the rainforest, which asks for no
// access word.
constexpr int32_t kStopRainforest = 21, kStopSavannah = 22, kStopOcean = 24;
constexpr const char* kPodLeftAt = "BO";
constexpr const char* kPodStop = "BS";
constexpr const char* kPodDoor = "fspod";
constexpr const char* kPodDoorOpen = "fspod_O";
constexpr const char* kPod = "BPOD";
constexpr const char* kDestination = "b_br";
constexpr const char* kWayOutHere = "L_BPODBS";
constexpr const char* kWayOut = "L_BPODBR";
constexpr const char* kArrival = "BR";

int32_t PodPosition()
{
    int32_t position = 0;
    EXPECT_TRUE(ReadConsoleParameter("fPod", FEATURE_POD_POSITION, &position, nullptr));
    return position;
}

bool PodTravelEnded(const std::string&)
{
    return MoviesPlayingFrom("pod.avi") == 0;
}

}  // namespace

void RideThePod(GameSession& game)
{
    const WalkPacing pacing;
    game.OpenTestMode();
    // The savannah's basement as a player first comes there with the pod elsewhere: the pod
    // ridden to the ocean and left there, the rest of the way on foot and by the savannah's lift.
    ASSERT_TRUE(Reach(game, kPodLeftAt)) << "at '" << GameSession::PageName() << "'";
    std::string stopped;
    ASSERT_TRUE(JourneyTo(game, kPodStop, &stopped, false)) << stopped;
    ASSERT_TRUE(WaitFor(kPodStop));
    ASSERT_EQ(PodPosition(), kStopOcean);
    // The pod called to this platform comes, and its door opens for it.
    ASSERT_TRUE(HitSteadily(kPodDoor) && GameSession::Click(kPodDoor));
    ASSERT_TRUE(WaitFor(kPodDoor)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(GameSession::Click("b_Call"));
    ASSERT_TRUE(WaitFor(kPodDoorOpen))
        << "the pod did not come; at '" << GameSession::PageName() << "'";
    EXPECT_EQ(PodPosition(), kStopSavannah);
    // Charged for the trip back while the player waits (the test mode's time skip).
    ASSERT_TRUE(GameSession::Click("b_charge"));
    GameSession::Command("SKIP04");
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(GameSession::Click("b_Enter"));
    ASSERT_TRUE(WaitFor(kPod)) << "not in the pod; at '" << GameSession::PageName() << "'";
    // Inside, the way out leads only to the stop where the pod stands.
    EXPECT_TRUE(Enabled(kWayOutHere));
    EXPECT_FALSE(Enabled(kWayOut));

    // The rainforest chosen, Go sets off: the travel plays, nothing more can be chosen.
    ASSERT_TRUE(HitSteadily(kDestination) && GameSession::Click(kDestination));
    ASSERT_TRUE(Enabled("b_Go")) << "Go is not offered for the rainforest";
    ASSERT_TRUE(HitSteadily("b_Go") && GameSession::Click("b_Go"));
    EXPECT_GT(MoviesPlayingFrom("pod.avi"), 0u) << "the pod set off without its travel";
    EXPECT_FALSE(Enabled("b_Go")) << "Go is offered while the pod travels";
    EXPECT_FALSE(Enabled(kDestination)) << "a stop is offered while the pod travels";
    EXPECT_FALSE(Enabled(kWayOutHere)) << "the way out is open while the pod travels";
    EXPECT_EQ(PodPosition(), kStopSavannah) << "the pod arrived before its travel ended";

    // Arrived: the way out leads to the new stop alone, and walks to its site.
    ASSERT_TRUE(PassUntil(&PodTravelEnded, "")) << "the travel never ends";
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(PodPosition(), kStopRainforest) << "the pod did not arrive";
    EXPECT_TRUE(Shows(kPod)) << "at '" << GameSession::PageName() << "'";
    EXPECT_FALSE(Enabled(kWayOutHere)) << "the way out still leads to where the pod stood";
    ASSERT_TRUE(Enabled(kWayOut)) << "no way out at the rainforest";
    ASSERT_TRUE(ClickUntilShowing(kWayOut, kWayOut));
    ASSERT_TRUE(WaitFor(kArrival)) << "at '" << GameSession::PageName() << "'";
}

// --- Ways opened, and the ways into the lifts and the pod --------------------------------------

namespace {

// A journey along a way, clicked on its hotspot, to its arrival.
bool WalkAlong(const std::string& link, const std::string& arrival)
{
    return ClickUntilShowing(link, link) && WaitFor(arrival);
}

// From the first site to the rainforest's basement on foot and by the free lift, as a new
// player goes: R4 to R1 to R3, the lift's call panel there, the car ridden down.
void GoDownToTheRainforestBasement()
{
    ASSERT_TRUE(Shows("R4")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(WalkAlong("L_R4R1", "R1"));
    ASSERT_TRUE(WalkAlong("L_R1R3", "R3"));
    ASSERT_TRUE(HitSteadily("frlift") && GameSession::Click("frlift"));
    ASSERT_TRUE(WaitFor("frlift_002"));
    ASSERT_TRUE(GameSession::Click("b_Call"));
    ASSERT_TRUE(WaitFor("BRLIFT_i"));
    ASSERT_TRUE(GameSession::Click("b_1"));
    ASSERT_TRUE(PassUntil(&Enabled, "L_LIFTBR")) << "the car did not reach the basement";
    ASSERT_TRUE(WalkAlong("L_LIFTBR", "BR"));
}

// Fit, at the first site, an object lying there picked up.
void TakeAnObjectAtTheFirstSite(GameSession& game)
{
    game.OpenTestMode();
    GameSession::Command("TZING");
    ASSERT_TRUE(Shows("R4")) << "at '" << GameSession::PageName() << "'";
    ASSERT_GE(PickUpAnObjectHere(), 0) << "nothing to pick up at R4";
}

constexpr uint32_t kKeyF6 = 0x75;

void LoadWithF6(uint32_t slot, const std::string& page)
{
    GameSession::Key(kKeyF6);
    ASSERT_TRUE(ClickMenu(("loadgame" + std::to_string(slot)).c_str())) << "F6 opened no menu";
    ASSERT_TRUE(WaitFor(page)) << "the load shows '" << GameSession::PageName() << "'";
}

}  // namespace

void OpenAClosedWayWithAHeldObject(GameSession& game)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(TakeAnObjectAtTheFirstSite(game));
    ASSERT_TRUE(WalkAlong("L_R4R1", "R1"));
    // R1's way to R7 is closed: its blocked way shows, and the way itself takes no click.
    ASSERT_TRUE(Enabled("Y_R1R7"));
    ASSERT_FALSE(Enabled("L_R1R7"));
    ASSERT_TRUE(UseHeldObjectOn("Y_R1R7"));
    EXPECT_FALSE(Enabled("Y_R1R7")) << "the blocked way still shows";
    ASSERT_TRUE(Enabled("L_R1R7")) << "the held object did not open the way";
    EXPECT_TRUE(WalkAlong("L_R1R7", "R7")) << "at '" << GameSession::PageName() << "'";
}

namespace {

// The pod's locked stops, their buttons on its console and their words; whether the stop has
// power in a new game (the dead biome's circuit feeds the club until its basement's switch is
// thrown): without it Go is not offered there, word or no word.
struct PodWord {
    const char* button;
    const char* word;
    bool powered;
};
const PodWord kPodWords[] = {{"b_bs", "PRAXLET", true},
                             {"b_bo", "GOMBRA", true},
                             {"b_bd", "TAWSEL", false},
                             {"b_bp", "VORNE", true}};

}  // namespace

void RideThePodByItsWord(GameSession& game)
{
    const WalkPacing pacing;
    game.OpenTestMode();
    GameSession::Command("TZING");
    ASSERT_NO_FATAL_FAILURE(GoDownToTheRainforestBasement());
    ASSERT_EQ(PodPosition(), kStopRainforest);
    // The pod stands here: its door opens as the platform is entered.
    ASSERT_TRUE(HitSteadily("frpod") && GameSession::Click("frpod"));
    ASSERT_TRUE(WaitFor("frpod_O")) << "the door did not open; at '" << GameSession::PageName()
                                    << "'";
    ASSERT_TRUE(GameSession::Click("b_Enter"));
    ASSERT_TRUE(WaitFor(kPod)) << "not in the pod; at '" << GameSession::PageName() << "'";

    // Each locked stop asks for its word before Go is offered there; another stop's word is
    // refused. Once typed, a stop keeps its word: the savannah is chosen again and Go set off.
    ASSERT_TRUE(GameSession::Click("b_bs"));
    PassAtWalkingPace(kSettle);
    GameSession::Type("GOMBRA\r");
    PassAtWalkingPace(kSettle);
    EXPECT_FALSE(Enabled("b_Go")) << "another stop's word let the pod go";
    for (const PodWord& stop : kPodWords) {
        SCOPED_TRACE(stop.button);
        ASSERT_TRUE(GameSession::Click(stop.button));
        PassAtWalkingPace(kSettle);
        EXPECT_FALSE(Enabled("b_Go")) << "Go is offered before the word";
        GameSession::Type(std::string(stop.word) + "\r");
        PassAtWalkingPace(kSettle);
        EXPECT_EQ(Enabled("b_Go"), stop.powered) << "the word did not open the stop";
    }
    ASSERT_TRUE(GameSession::Click("b_bs"));
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Enabled("b_Go")) << "the savannah's word was forgotten";
    ASSERT_TRUE(GameSession::Click("b_Go"));
    ASSERT_TRUE(PassUntil(&PodTravelEnded, "")) << "the travel never ends";
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(PodPosition(), kStopSavannah) << "the pod did not arrive";
    ASSERT_TRUE(Enabled("L_BPODBS")) << "no way out at the savannah";
    EXPECT_TRUE(WalkAlong("L_BPODBS", "BS")) << "at '" << GameSession::PageName() << "'";
}

namespace {

// A stop's way into a lift's car or the pod, and whether a player may walk it there in a new
// game, as the lift's call panel or the pod's door would let them in. Each stop is reached as a
// player goes there from the row before; where the pod would open the very way tried, it is
// ridden to another stop and left there, and the rest of the way taken on foot and by the lifts.
struct WayIn {
    const char* site;
    const char* link;
    const char* inside;  // the page the way leads to
    bool walkable;
    const char* why;
    const char* podLeftAt;  // null: reached by any way
};
const WayIn kWaysIn[] = {
    {"R3", "L_R3LIFT", "BRLIFT_i", true, "the rainforest's lift is free and powered", nullptr},
    // Ridden to the savannah's stop with its word, the pod would unlock the lift as well.
    {"S1", "L_S1LIFT", "BSLIFT_i", false, "the savannah's lift is locked until its word is typed",
     "BO"},
    {"PH2", "L_PH2LIFT", "BPLIFT_i", false, "the house lift's fuse is blown in a new game",
     nullptr},
    {"BR", "L_BRBPOD", "BPOD", true, "the pod stands in the rainforest in a new game", nullptr},
    {"BS", "L_BSBPOD", "BPOD", false, "the pod does not stand at the savannah's stop", "BO"},
};

}  // namespace

void WalkIntoTheLiftsAndThePodOnlyAsTheyLetIn(GameSession& game)
{
    const WalkPacing pacing;
    for (const WayIn& way : kWaysIn) {
        SCOPED_TRACE(std::string(way.link) + ": " + way.why);
        if (way.podLeftAt != nullptr) {
            ASSERT_TRUE(Reach(game, way.podLeftAt)) << "at '" << GameSession::PageName() << "'";
            std::string stopped;
            ASSERT_TRUE(JourneyTo(game, way.site, &stopped, false)) << stopped;
        }
        ASSERT_TRUE(Reach(game, way.site)) << "at '" << GameSession::PageName() << "'";
        ASSERT_TRUE(WaitFor(way.site));
        EXPECT_EQ(Enabled(way.link), way.walkable);
        EXPECT_EQ(ClickUntilShowing(way.link, way.link) && WaitFor(way.inside), way.walkable)
            << "at '" << GameSession::PageName() << "'";
    }
}

void TheLiftCarAfterALoad(GameSession& game)
{
    const WalkPacing pacing;
    game.OpenTestMode();
    GameSession::Command("TZING");
    ASSERT_NO_FATAL_FAILURE(GoDownToTheRainforestBasement());
    ASSERT_TRUE(WalkAlong("L_BRLIFT", "BRLIFT_i"));
    ASSERT_TRUE(GameSession::Click("b_2"));
    ASSERT_TRUE(PassUntil(&Enabled, "L_LIFTR3"));
    ASSERT_TRUE(WalkAlong("L_LIFTR3", "R3"));
    // Saved at R3, and inside the car standing there.
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));
    ASSERT_TRUE(WalkAlong("L_R3LIFT", "BRLIFT_i"));
    ASSERT_TRUE(Enabled("L_LIFTR3"));
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(2));
    // The car ridden down, then the games loaded back.
    ASSERT_TRUE(GameSession::Click("b_1"));
    ASSERT_TRUE(PassUntil(&Enabled, "L_LIFTBR"));

    ASSERT_NO_FATAL_FAILURE(LoadWithF6(1, "R3"));
    ASSERT_TRUE(WalkAlong("L_R3LIFT", "BRLIFT_i"));
    EXPECT_FALSE(Enabled("L_LIFTBR")) << "walked in at R3, the car leads out at the basement";
    EXPECT_TRUE(Enabled("L_LIFTR3"));

    ASSERT_NO_FATAL_FAILURE(LoadWithF6(2, "BRLIFT_i"));
    EXPECT_FALSE(Enabled("L_LIFTBR")) << "loaded in the car, it leads out where it last rode";
    // Wherever it stood, a stop's button rides it there.
    ASSERT_TRUE(GameSession::Click("b_2"));
    ASSERT_TRUE(PassUntil(&Enabled, "L_LIFTR3"));
    EXPECT_TRUE(WalkAlong("L_LIFTR3", "R3"));
}

void ToTheSealWithAnObject(GameSession& game)
{
    ASSERT_NO_FATAL_FAILURE(TakeAnObjectAtTheFirstSite(game));
    ASSERT_TRUE(WalkAlong("L_R4R10", "R10"));
    // Down through the hatch, opened on its page, into the tunnels and along them to the seal.
    ASSERT_TRUE(HitSteadily("fr10htch") && GameSession::Click("fr10htch"));
    ASSERT_TRUE(WaitFor("fr10htch"));
    ASSERT_TRUE(GameSession::Click("b_open"));
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(ClickUntilShowing("js_t1", "L_R10T1") && WaitFor("T1"))
        << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(WalkAlong("L_T1T2", "T2"));
    GameSession::Command("TZING");
    ASSERT_TRUE(WalkAlong("L_T2T3", "T3"));
}

void OpenTheTunnelSealWithAHeldObject(GameSession& game)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(ToTheSealWithAnObject(game));
    // The seal is closed: its way on takes no click; anything used on its door opens it.
    EXPECT_FALSE(Enabled("L_T3T5"));
    ASSERT_TRUE(UseHeldObjectOn("yDoor"));
    ASSERT_TRUE(PassUntil(&Enabled, "L_T3T5")) << "the seal did not open";
    EXPECT_TRUE(WalkAlong("L_T3T5", "T5")) << "at '" << GameSession::PageName() << "'";
}
