// The README's "How to play" followed from a new game (the intro keyed away, as its Start says)
// as a new player follows it, its first three things and "The first day" in their order and words:
// each way walked by the frame that reads where it leads, each object taken by a click on its white
// frame, each machine worked by the buttons the README names, what the README says the screen shows
// read from the presented window; every fuse passed taken and stashed, and no walk refused for the
// weight carried.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/window/input_routing.h"
#include "platform/base/ascii.h"
#include "tests/e2e/game_readme_reads.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"

namespace {

using namespace readme;
using GameReadmeFirstDayTest = GameStepsTest;

constexpr const char* kTooHeavy = "carrying too much to walk";
constexpr const char* kLowCharge = "No trip: too little charge";
// The top bar's place of THIRSTY among the body's words.
constexpr int32_t kThirstyLeft = 162, kThirstyRight = 289;
// A game hour passes in about 2 1/2 minutes of the screen's time.
constexpr uint32_t kQuarterOfAGameHour = 150000 / 4;
// The siphon draws a cylinder full in about a quarter of a game hour: the player looks again
// now and then.
constexpr uint32_t kSiphonLook = 5000;
// The game hours a charge of the pod takes from empty.
constexpr int kChargeHours = 4;

// On a machine's page, a place of the view away from its buttons, the message line and the
// objects bar.
constexpr plat::Point kQuietPoint{620, 240};

std::string Here()
{
    return "at '" + GameSession::PageName() + "'";
}

// The pointer where it covers nothing read and moves nothing: at the view's centre on a
// panorama (anywhere else it turns the view on), else at the view's corner.
void PointerStill()
{
    if (g_bPanningMode != 0) {
        GameSession::MoveTo(ViewCentre());
    } else {
        PointerAside();
    }
    // The move glides the view on a while.
    PassAtWalkingPace(kSettle);
}

// The view turned, as the mouse turns it, until the hotspot lights under its centre.
void TurnTo(const std::string& hotspot)
{
    PointerStill();
    if (g_bPanningMode != 0 && !HitSteadily(hotspot)) TurnToPlaceOf(hotspot);
    PassAtWalkingPace(kLook);
}

// A frame of the page shown, the view turned to it: the colour a player tells it by.
std::string FrameColour(const std::string& hotspot)
{
    TurnTo(hotspot);
    uint32_t colour = 0, above = 0;
    return FrameAndPageAbove(hotspot, &colour, &above) ? ColourName(colour) : "unseen";
}

// The view turned to a frame: it reads the words.
bool FrameReads(const std::string& hotspot, const std::vector<std::string>& words)
{
    TurnTo(hotspot);
    return WordsReadInFrame(hotspot, words) >= kWordsRead;
}

// The way framed with where it leads walked: the walk is not refused for the weight carried,
// and the site shows. A view's way reads where it leads over its code ("To R1", "L_R4R1"), a
// car's or the pod's way out only where ("Out: BR", "Out at BR").
void WalkTheWay(const std::string& link, const std::vector<std::string>& words,
                const std::string& site)
{
    SCOPED_TRACE(link);
    ASSERT_GE(GameSession::FindHotspot(link), 0) << "no way " << link << " " << Here();
    EXPECT_TRUE(FrameReads(link, words))
        << link << "'s frame does not read \"" << words[0] << "\" " << Here();
    WaitForAQuietMessageLine();
    ASSERT_TRUE(WalkAlong(link)) << link << " does not light " << Here();
    EXPECT_FALSE(ComesToRead(kTooHeavy)) << "the walk along " << link << " is refused";
    ASSERT_TRUE(WaitForPage(site)) << link << " does not lead to " << site << "; " << Here();
    PassAtWalkingPace(kSettle);
}

// An object lying on the page shown taken by a click on its frame, white as an object's place.
void TakeByItsWhiteFrame(int32_t object)
{
    char name[64] = {};
    g_GameObjects.GetName(static_cast<uint32_t>(object), name);
    SCOPED_TRACE(name);
    const std::string place =
        ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(object))->dropZone).hotspot;
    EXPECT_EQ(FrameColour(place), "white") << place << " " << Here();
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot(place)) << place << " " << Here();
    PassAtWalkingPace(kLook);
    ASSERT_EQ(g_GameObjects.HeldObject(), object) << "a click on its frame does not take it";
}

// The named object lying here taken, and put on the objects bar with S.
void TakeAndStash(const std::string& name)
{
    const int32_t object = ObjectNamed(name);
    ASSERT_GE(object, 0) << name;
    ASSERT_NO_FATAL_FAILURE(TakeByItsWhiteFrame(object));
    ASSERT_TRUE(Stash(object)) << name << ": S does not put it on the bar";
}

// Every fuse lying on the page shown taken and stashed; how many.
size_t TakeTheFusesHere()
{
    size_t taken = 0;
    for (const int32_t fuse : ObjectsLyingHere("fuse")) {
        TakeByItsWhiteFrame(fuse);
        if (testing::Test::HasFatalFailure() || !Stash(fuse)) break;
        ++taken;
    }
    return taken;
}

// A machine's page opened by a click on its frame on the view.
void OpenTheMachine(const std::string& machine)
{
    ASSERT_TRUE(HitSteadily(machine) && GameSession::Click(machine)) << machine << " " << Here();
    ASSERT_TRUE(WaitForPage(machine)) << machine << " did not open; " << Here();
    PassAtWalkingPace(kSettle);
}

// Back out of a machine's page with the right button.
void BackOut(const std::string& view)
{
    ZoomOut();
    ASSERT_TRUE(WaitForPage(view)) << "the right button leads " << Here();
    PointerStill();
    PassAtWalkingPace(kSettle);
}

// A button of the page shown that reads the words, clicked where it shows.
void ClickTheButton(const std::string& button, const std::string& words)
{
    PointerAside();
    PassAtWalkingPace(kLook);
    EXPECT_GE(WordsReadInFrame(button, {words}), kWordsRead)
        << button << " does not read \"" << words << "\" " << Here();
    ASSERT_TRUE(ClickHotspot(button)) << button << " " << Here();
    // The pointer off the button at once: resting there it would caption it over a message.
    GameSession::MoveTo(kQuietPoint);
    PassAtWalkingPace(kLook);
}

// In a lift's car: the button that reads the stop ("to BR") clicked, the car ridden there, and
// the way out, "Out: BR", walked.
void RideTheCarTo(const std::string& stop, const std::string& out)
{
    // Of the buttons, the one whose frame reads the stop best: "to BR" and "to R3" differ in
    // few pixels.
    std::string button;
    double best = kWordsRead;
    for (const char* b : {"b_1", "b_2", "b_3"}) {
        if (GameSession::FindHotspot(b) < 0) continue;
        const double read = WordsReadInFrame(b, {"to " + stop});
        if (read >= best) {
            best = read;
            button = b;
        }
    }
    ASSERT_FALSE(button.empty()) << "no button of the car reads \"to " << stop << "\" " << Here();
    ASSERT_TRUE(ClickHotspot(button));
    ASSERT_TRUE(PassUntil(&Enabled, out)) << "the car does not reach " << stop;
    ASSERT_NO_FATAL_FAILURE(WalkTheWay(out, {"Out: " + stop}, stop));
}

// At a lift's stop: "Into the lift" walked into the car, and the car ridden to the stop.
void TakeTheLift(const std::string& into, const std::string& car, const std::string& stop,
                 const std::string& out)
{
    ASSERT_NO_FATAL_FAILURE(WalkTheWay(into, {"Into the lift", into}, car));
    ASSERT_NO_FATAL_FAILURE(RideTheCarTo(stop, out));
}

// The pod's door on the platform's view, framed "Pod door" over its code, opened: on its page
// Charge clicked and the four game hours a charge takes from
// empty rested through there, then Enter.
void ChargeAtTheDoor(const std::string& door)
{
    EXPECT_TRUE(FrameReads(door, {"Pod door", door})) << Here();
    // With the pod there the door opens by itself.
    ASSERT_TRUE(HitSteadily(door) && GameSession::Click(door)) << door << " " << Here();
    ASSERT_TRUE(WaitForPage(door + "_O")) << door << " does not open; " << Here();
    PassAtWalkingPace(kSettle);
    ClickTheButton("b_charge", "Charge");
    // Tab, then Rest: an hour each.
    for (int hour = 0; hour < kChargeHours; ++hour) RestAnHour();
    PassAtWalkingPace(kSettle);
    ClickTheButton("b_Enter", "Enter");
    ASSERT_TRUE(WaitForPage("BPOD")) << "Enter does not lead into the pod; " << Here();
}

// The pod's trip to a stop from "Into the pod" at the platform: the stop's button ("To BO"),
// its access word typed where Go stays dark, Go; where Go reads "No trip: too little charge",
// out to the platform, the pod charged there at its door, and Go again. Out at the stop.
// Whether the pod had to be charged first.
bool RideThePod(const std::string& into, const std::string& door, const std::string& stop,
                const std::string& word)
{
    SCOPED_TRACE("the pod to " + stop);
    const std::string from = plat::AsciiUpper(GameSession::PageName());
    WalkTheWay(into, {"Into the pod", into}, "BPOD");
    if (testing::Test::HasFatalFailure()) return false;
    const std::string button = "b_" + plat::AsciiLower(stop);
    bool charged = false;
    for (int tries = 0; tries < 2; ++tries) {
        ClickTheButton(button, "To " + stop);
        // The pod asks a stop's access word the first time it goes there: Go stays dark until
        // it is typed.
        if (tries == 0) {
            EXPECT_FALSE(Enabled("b_Go")) << "Go lit for " << stop << " before its word";
        }
        if (!Enabled("b_Go")) {
            GameSession::Type(word + "\r");
            PassAtWalkingPace(kSettle);
        }
        EXPECT_TRUE(Enabled("b_Go")) << "Go stays dark for " << stop << " after " << word;
        ClickTheButton("b_Go", "Go");
        // A trip whose movie has played arrives at once.
        if (PodTravelling() || Enabled("L_BPOD" + stop)) break;
        PointerAside();
        PassAtWalkingPace(kSettle);
        EXPECT_TRUE(SomePlateReads(kLowCharge)) << "the pod does not go, nor says why";
        if (tries > 0) {
            ADD_FAILURE() << "the pod does not go once charged";
            return charged;
        }
        charged = true;
        WalkTheWay("L_BPOD" + from, {"Out at " + from}, from);
        ChargeAtTheDoor(door);
        if (testing::Test::HasFatalFailure()) return charged;
    }
    for (int waited = 0; waited < 120 && PodTravelling(); ++waited) PassAtWalkingPace(kJourneyStep);
    PassAtWalkingPace(kSettle);
    WalkTheWay("L_BPOD" + stop, {"Out at " + stop}, stop);
    return charged;
}

TEST_F(GameReadmeFirstDayTest, TheFirstDayAsTheReadmeWalksIt)
{
    const WalkPacing pacing;
    size_t fuses = 0;
    // After the intro's keys you stand at R4.
    ASSERT_TRUE(Shows("R4")) << Here();
    // 1. R4 to R1 by the way framed "To R1", then "To R3": the pass card taken.
    ASSERT_NO_FATAL_FAILURE(WalkTheWay("L_R4R1", {"To R1", "L_R4R1"}, "R1"));
    fuses += TakeTheFusesHere();
    ASSERT_NO_FATAL_FAILURE(WalkTheWay("L_R1R3", {"To R3", "L_R1R3"}, "R3"));
    fuses += TakeTheFusesHere();
    ASSERT_NO_FATAL_FAILURE(TakeAndStash("medipass"));
    // 2. R3's lift down to BR; "Drink" at the water tanks until the top bar says "can't drink
    // any more"; the oxygen cylinder taken.
    ASSERT_NO_FATAL_FAILURE(TakeTheLift("L_R3LIFT", "BRLIFT_i", "BR", "L_LIFTBR"));
    fuses += TakeTheFusesHere();
    EXPECT_TRUE(TopBarWordReads(kThirstyLeft, kThirstyRight, "THIRSTY")) << "not thirsty at BR";
    EXPECT_TRUE(FrameReads("fbrtanks", {"Water tanks", "fbrtanks"})) << Here();
    ASSERT_NO_FATAL_FAILURE(OpenTheMachine("fbrtanks"));
    bool enough = false;
    for (int drink = 0; drink < 6 && !enough; ++drink) {
        WaitForAQuietMessageLine();
        ClickTheButton("bDrink", "Drink");
        enough = ComesToRead("can't drink any more ");
    }
    EXPECT_TRUE(enough) << "the top bar never says \"can't drink any more\"";
    ASSERT_NO_FATAL_FAILURE(BackOut("BR"));
    EXPECT_TRUE(TopBarWordReads(kThirstyLeft, kThirstyRight, "")) << "THIRSTY after drinking";
    const int32_t cylinder = ObjectNamed("oxy_cyl");
    ASSERT_NO_FATAL_FAILURE(TakeByItsWhiteFrame(cylinder));
    EXPECT_TRUE(ComesToRead("oxygen canister (empty)")) << "the top bar does not name it";
    // 3. The pod ("Into the pod") to BO: the cylinder filled at the siphon ("Siphon in", then
    // after about a quarter of an hour the cylinder used on "Fill a cylinder") and left there.
    const bool chargedForBO = RideThePod("L_BRBPOD", "frpod", "BO", "GOMBRA");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(OpenTheMachine("fbo4oxygen"));
    ClickTheButton("bSiphIn", "Siphon in");
    for (uint32_t waited = 0; waited < kQuarterOfAGameHour; waited += kSiphonLook)
        PassAtWalkingPace(kSiphonLook);
    PointerAside();
    PassAtWalkingPace(kLook);
    EXPECT_GE(
        WordsReadInFrame("yOxygen", {"Fill a cylinder", "use oxygen canister or oxygen mask"}),
        kWordsRead)
        << Here();
    ASSERT_TRUE(UseHeldObjectAtOnce("yOxygen"));
    EXPECT_TRUE(ComesToRead("oxygen (full)")) << "the top bar does not say the cylinder is full";
    EXPECT_EQ(g_GameObjects.HeldObject(), cylinder) << "the siphon kept the cylinder";
    ASSERT_NO_FATAL_FAILURE(BackOut("BO"));
    WaitForAQuietMessageLine();
    GameSession::Key(story::kKeyDrop);
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "D does not put the cylinder down";
    ASSERT_EQ(ObjectsLyingHere("oxy_cyl").size(), 1u) << "the cylinder is not left at BO";
    fuses += TakeTheFusesHere();
    // 4. The pod to BS, charged first where Go says it has too little; its lift up to S1 for a
    // carbon-dioxide extinguisher, and back down.
    const bool chargedForBS = RideThePod("L_BOBPOD", "fopod", "BS", "PRAXLET");
    ASSERT_FALSE(HasFatalFailure());
    fuses += TakeTheFusesHere();
    ASSERT_NO_FATAL_FAILURE(TakeTheLift("L_BSLIFT", "BSLIFT_i", "S1", "L_LIFTS1"));
    fuses += TakeTheFusesHere();
    ASSERT_NO_FATAL_FAILURE(TakeByItsWhiteFrame(ObjectNamed("fireCO23")));
    EXPECT_TRUE(ComesToRead("fire extinguisher")) << "the top bar does not name it";
    ASSERT_TRUE(Stash(ObjectNamed("fireCO23")));
    ASSERT_NO_FATAL_FAILURE(TakeTheLift("L_S1LIFT", "BSLIFT_i", "BS", "L_LIFTBS"));
    // 5. The pod to BP, the stairs up to PH2, on by PH1, PH7, PH10 and PH11 to PH12.
    const bool chargedForBP = RideThePod("L_BSBPOD", "fspod", "BP", "VORNE");
    ASSERT_FALSE(HasFatalFailure());
    fuses += TakeTheFusesHere();
    const char* const house[] = {"BP", "PH2", "PH1", "PH7", "PH10", "PH11", "PH12"};
    for (size_t n = 1; n < std::size(house); ++n) {
        const std::string to = house[n];
        const std::string link = std::string("L_") + house[n - 1] + to;
        ASSERT_NO_FATAL_FAILURE(WalkTheWay(link, {"To " + to, link}, to));
        fuses += TakeTheFusesHere();
    }
    // A new game's pod holds the charge of two trips: BR to BO and BO to BS; the third, to BP,
    // waits for a charge.
    EXPECT_FALSE(chargedForBO);
    EXPECT_FALSE(chargedForBS);
    EXPECT_TRUE(chargedForBP) << "the pod went to BP without a charge";
    // The dispenser opened with the pass card on "Pass": a dose of adrenaline and an inhaler.
    ASSERT_NO_FATAL_FAILURE(OpenTheMachine("fph12medbo"));
    const int32_t pass = ObjectNamed("medipass");
    ASSERT_TRUE(Unstash(pass)) << "the pass card does not come from the bar";
    PointerAside();
    PassAtWalkingPace(kLook);
    EXPECT_GE(WordsReadInFrame("yMediPass", {"Pass", "use any object"}), kWordsRead);
    ASSERT_TRUE(UseHeldObjectOn("yMediPass"));
    PassAtWalkingPace(kSettle);
    EXPECT_NE(g_GameObjects.HeldObject(), pass) << "the dispenser does not keep the card";
    struct Tray {
        const char* drop;
        const char* dropWords;
        const char* take;
        const char* takeWords;
        const char* given;
    };
    for (const Tray& tray : {Tray{"bDisAdren", "Drop adren", "bAdren", "Take adren", "adren"},
                             Tray{"bDisInhal", "Drop inhal", "bInhal", "Take inhal", "inhal"}}) {
        ClickTheButton(tray.drop, tray.dropWords);
        ClickTheButton(tray.take, tray.takeWords);
        const int32_t held = g_GameObjects.HeldObject();
        ASSERT_GE(held, 0) << tray.take << " gives nothing";
        char heldName[64] = {};
        g_GameObjects.GetName(static_cast<uint32_t>(held), heldName);
        EXPECT_EQ(std::string(heldName).rfind(tray.given, 0), 0u) << heldName;
        ASSERT_TRUE(Stash(held)) << heldName;
    }
    // 6. Ten fuses on this first day's route.
    EXPECT_EQ(fuses, 10u);
}

}  // namespace
