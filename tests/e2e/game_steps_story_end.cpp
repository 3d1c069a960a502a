// The story's second half, as a player plays it: the dose of adrenaline fetched from the house's
// dispenser, the rock lifted with it and the passage climbed down to the dead biome's basement,
// the switch thrown there and its fire put out, the dead biome's fuse holders filled (and
// refilled when its recovery blows them), the cave entered with the cylinder's oxygen hissing,
// its charges set, the cave left and entered again when it has blown open.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/window/main_wnd.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_story.h"

namespace story {

namespace {

constexpr uint32_t kKeyUse = ' ';
// The objects a player gathers on the way for what lies ahead, and how many of each.
struct Want {
    const char* prefix;
    int most;
};
const Want kWants[] = {{"fuse", 16}, {"fireCO2", 1}, {"beef", 10}};
// The dead biome's holders its switch blows (the pod's stop among them, holder 16): each blown
// fuse pulled out, where it crumbles, and a good one plugged in.
constexpr const char* kBlownHolders[] = {"bFUSE_15", "bFUSE_16", "bFUSE_17"};
// The dead biome's machines with no fuse in their holder when its power comes back: its rain
// machines (3), water purifiers (4, 6), pump (7), lung (11), soil-bed fans (12), heater (13)
// and air mixers (14).
constexpr const char* kEmptyHolders[] = {"bFUSE_3",  "bFUSE_4",  "bFUSE_6",  "bFUSE_7",
                                         "bFUSE_11", "bFUSE_12", "bFUSE_13", "bFUSE_14"};
// The dead biome's box catches fire part by part, one every 100 game seconds.
constexpr uint32_t kFireMost = 300000;
constexpr uint32_t kFireLook = 1000;
// The alarm of the charges runs out within this much game time.
constexpr uint32_t kAlarmMost = 120000;
// The cave's alarm lamps, and how many of their pixels tell they are lit.
constexpr char kCaveLights[] = "lights";
constexpr size_t kLampsSeen = 500;
constexpr char kIntoTheCave[] = "L_DB6CAVE";
constexpr char kBlastMovie[] = "explode.avi";
bool NameBegins(const std::string& name, const char* prefix)
{
    return strncasecmp(name.c_str(), prefix, std::strlen(prefix)) == 0;
}

std::string NameOf(uint32_t n)
{
    char name[kObjectNameSize] = {};
    g_GameObjects.GetName(n, name);
    return name;
}

// On the bar, or in the hand.
int Carried(const char* prefix)
{
    int carried = 0;
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        const uint32_t state = g_GameObjects.StateOf(n)->state;
        if ((state == kObjectStashed || g_GameObjects.HeldObject() == static_cast<int32_t>(n)) &&
            NameBegins(NameOf(n), prefix))
            ++carried;
    }
    return carried;
}

bool HoldingTheCylinder()
{
    return g_GameObjects.HeldObject() == ObjectNamed("oxy_cyl");
}

// Where the objects whose names begin so lie: "name at page", for a failure's message.
std::string PlacesOf(const char* prefix)
{
    std::string places;
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        const GameObjectState* state = g_GameObjects.StateOf(n);
        if (!NameBegins(NameOf(n), prefix)) continue;
        places += " " + NameOf(n) + " at " +
                  (state->state == kObjectInDropZone ? ZoneOf(state->dropZone).page : "-");
    }
    return places;
}

}  // namespace

int32_t OnTheBar(const char* prefix)
{
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n)
        if (g_GameObjects.StateOf(n)->state == kObjectStashed && NameBegins(NameOf(n), prefix))
            return static_cast<int32_t>(n);
    return -1;
}

double BodyValue(GameSession& game, const char* member)
{
    return DumpedNumber(DumpTheBody(game), member);
}

double StayAwakeUntilEnergyUnder(GameSession& game, double aim, int mostHours)
{
    // An hour awake costs up to 17 energy: the hours stop that far above the aim, so that the
    // last stretch, at the game's own pace, ends short of a collapse.
    constexpr double kMostLostInAnHour = 17.0;
    constexpr uint32_t kTireStep = 5000;
    constexpr int kTireSteps = 60;
    double energy = BodyValue(game, "m_dEnergy");
    for (int hour = 0; hour < mostHours && energy >= aim + kMostLostInAnHour; ++hour) {
        GameSession::Command("SKIP01");
        energy = BodyValue(game, "m_dEnergy");
    }
    for (int step = 0; step < kTireSteps && energy >= aim; ++step) {
        PassAtWalkingPace(kTireStep);
        energy = BodyValue(game, "m_dEnergy");
    }
    return energy;
}

void UseWhatIsHeld()
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    KeyState(plat::VK_CONTROL, true);
    GameSession::MoveTo({area.left + 2, area.bottom - 2});
    GameSession::Key(kKeyUse);
    KeyState(plat::VK_CONTROL, false);
    PassAtWalkingPace(kSettle);
}

namespace {

// A holder's picture on the box's page ("fuse_07", "blown_12") by its button ("bFUSE_7").
std::string HolderPicture(const char* kind, const std::string& holder)
{
    const std::string number = holder.substr(6);
    return kind + (number.size() == 1 ? "0" + number : number);
}

// On a fuse box's page: the blown fuses of `blown` pulled out by a click on each where it lies
// in its holder, where they crumble, and a good fuse from the bar plugged into each of them and
// into each holder of `empty` by the holder's button.
void PlugFuses(const std::vector<std::string>& blown, const std::vector<std::string>& empty)
{
    for (const std::string& holder : blown) {
        SCOPED_TRACE(holder);
        // The holder's drop-zone, where its fuse lies, is named as its button behind one letter.
        ASSERT_TRUE(ClickHotspot(holder.substr(1)));
        PassAtWalkingPace(kSettle);
        EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "a blown fuse did not crumble";
        EXPECT_FALSE(PictureShown(HolderPicture("blown_", holder))) << "the holder still holds it";
    }
    std::vector<std::string> holders = blown;
    holders.insert(holders.end(), empty.begin(), empty.end());
    for (const std::string& holder : holders) {
        SCOPED_TRACE(holder);
        const int32_t fuse = OnTheBar("fuse");
        ASSERT_GE(fuse, 0) << "no fuse left on the bar";
        ASSERT_TRUE(Unstash(fuse));
        ASSERT_TRUE(ClickHotspot(holder));
        PassAtWalkingPace(kSettle);
        EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "the fuse was not plugged in";
        EXPECT_TRUE(PictureShown(HolderPicture("fuse_", holder)))
            << PlacesOf(NameOf(fuse).c_str()) << " blown "
            << PictureShown(HolderPicture("blown_", holder));
    }
}

}  // namespace

void GatherWhatLiesHere()
{
    std::vector<uint32_t> found;
    for (const Want& want : kWants) {
        int wanted = want.most - Carried(want.prefix);
        for (uint32_t n = 0; n < g_GameObjects.Count() && wanted > 0; ++n) {
            const GameObjectState* state = g_GameObjects.StateOf(n);
            if (state->state != kObjectInDropZone || !NameBegins(NameOf(n), want.prefix) ||
                !Shows(ZoneOf(state->dropZone).page))
                continue;
            found.push_back(n);
            --wanted;
        }
    }
    if (found.empty()) return;
    const bool cylinder = HoldingTheCylinder();
    if (cylinder) GameSession::Key(kKeyDrop);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the hand is not free";
    for (uint32_t n : found) {
        SCOPED_TRACE(NameOf(n));
        ASSERT_TRUE(ClickHotspot(ZoneOf(g_GameObjects.StateOf(n)->dropZone).hotspot));
        PassAtWalkingPace(kSettle);
        ASSERT_EQ(g_GameObjects.HeldObject(), static_cast<int32_t>(n)) << "not taken up";
        ASSERT_TRUE(Stash(static_cast<int32_t>(n))) << "not put on the bar";
    }
    if (cylinder) {
        ASSERT_NO_FATAL_FAILURE(PickUp("oxy_cyl"));
    }
}

bool WalkGathering(const std::vector<std::string>& route)
{
    for (const std::string& site : route) {
        if (!WalkRoute({site})) return false;
        GatherWhatLiesHere();
        if (testing::Test::HasFatalFailure()) return false;
    }
    return true;
}

void FetchADoseOfAdrenaline()
{
    constexpr const char* kDispenser = "fph12medbo";
    ASSERT_TRUE(WalkGathering({"PH1", "PH7", "PH10", "PH11", "PH12"}));
    const int32_t pass = ObjectNamed("medipass");
    ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(pass))->state, kObjectStashed)
        << "the medical pass is not carried";
    // The pass used on the dispenser, which then drops a dose of adrenaline into its tray and
    // hands it over.
    if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
    ASSERT_TRUE(HitSteadily(kDispenser) && GameSession::Click(kDispenser));
    ASSERT_TRUE(WaitForPage(kDispenser)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(Unstash(pass));
    ASSERT_TRUE(UseHeldObjectOn("yMediPass"));
    PassAtWalkingPace(kSettle);
    if (g_GameObjects.HeldObject() >= 0) {
        ASSERT_TRUE(Stash(g_GameObjects.HeldObject()));
    }
    ASSERT_TRUE(ClickHotspot("bDisAdren"));
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(ClickHotspot("bAdren"));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), ObjectNamed("adren1")) << "no dose in the hand";
    ASSERT_TRUE(Stash(g_GameObjects.HeldObject()));
    ZoomOut();
    ASSERT_TRUE(WaitForPage("PH12"));
    ASSERT_TRUE(WalkGathering({"PH11", "PH10", "PH7", "PH1", "PH2"}));
}

void LiftTheRockAndClimbDown(GameSession& game)
{
    constexpr const char* kRock = "fce10ded";
    ASSERT_TRUE(Showing("CE10")) << "at '" << GameSession::PageName() << "'";
    // The rock, down, shuts no way of the club: its state's hotspot opens its page, whose way
    // through leads nowhere yet.
    EXPECT_TRUE(Enabled("L_CE10CE30")) << "the way on to CE30 is shut";
    EXPECT_TRUE(Enabled("fce10ded_c"));
    EXPECT_FALSE(Enabled("fce10ded_o"));
    // The dose taken here.
    if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
    const int32_t dose = ObjectNamed("adren1");
    ASSERT_TRUE(Unstash(dose)) << "the dose is not on the bar";
    UseWhatIsHeld();
    // Read with nothing in the hand: the test mode's letters would drop or stash it.
    EXPECT_GT(BodyValue(game, "m_dEnergy"), 90.0)
        << "the dose gave too little energy after the README's care:" << TheBodysDiary();
    ASSERT_TRUE(HitSteadily("fce10ded_c") && GameSession::Click("fce10ded_c"));
    ASSERT_TRUE(WaitForPage(kRock)) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(ClickHotspot("b_Rock"));
    // Lifted, the rock lets the player climb down into the passage beneath it.
    ASSERT_TRUE(WaitForPage("BROCK")) << "the rock did not let the player down; at '"
                                      << GameSession::PageName() << "'" << TheBodysDiary();
    PassAtWalkingPace(kSettle);
}

void PowerTheDeadBiome()
{
    constexpr const char* kBox = "fbdfuse";
    ASSERT_TRUE(Showing("BD")) << "at '" << GameSession::PageName() << "'";
    if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
    ASSERT_GE(OnTheBar("fireCO2"), 0)
        << "no carbon-dioxide extinguisher carried down:" << PlacesOf("fireCO2");
    ASSERT_GE(Carried("fuse"),
              static_cast<int>(std::size(kEmptyHolders) + std::size(kBlownHolders)))
        << "too few fuses carried down:" << PlacesOf("fuse");
    // The close-up of the cables beside the box, while the club's power arcs through them.
    ASSERT_TRUE(HitSteadily("fbdfuse_x") && GameSession::Click("fbdfuse_x"));
    ASSERT_TRUE(WaitForPage("fbdfuse_x")) << "at '" << GameSession::PageName() << "'";
    EXPECT_GT(MoviesPlayingFrom("elecb.avi"), 0u) << "the close-up shows no arcing";
    ZoomOut();
    ASSERT_TRUE(WaitForPage("BD"));
    ASSERT_TRUE(HitSteadily(kBox) && GameSession::Click(kBox));
    ASSERT_TRUE(WaitForPage(kBox)) << "at '" << GameSession::PageName() << "'";
    // The switch routes the club's power to the dead biome and sets the box alight.
    ASSERT_TRUE(ClickHotspot("b_connect"));
    PassAtWalkingPace(kSettle);
    for (uint32_t waited = 0; waited < kFireMost && !Enabled("ybdfuse_1"); waited += kFireLook)
        PassAtWalkingPace(kFireLook);
    ASSERT_TRUE(Enabled("ybdfuse_1")) << "the box does not burn";
    const int32_t extinguisher = OnTheBar("fireCO2");
    ASSERT_TRUE(Unstash(extinguisher));
    for (int part = 1; part <= 4; ++part) {
        const std::string flames = "ybdfuse_" + std::to_string(part);
        if (Enabled(flames)) {
            EXPECT_TRUE(UseHeldObjectOn(flames)) << flames;
        }
        PassAtWalkingPace(kSettle);
        EXPECT_FALSE(Enabled(flames)) << flames << " still burns";
    }
    if (g_GameObjects.HeldObject() >= 0) {
        ASSERT_TRUE(Stash(g_GameObjects.HeldObject()));
    }
    std::vector<std::string> blown(std::begin(kBlownHolders), std::end(kBlownHolders));
    for (const std::string& holder : blown)
        ASSERT_TRUE(PictureShown(HolderPicture("blown_", holder))) << "no blown fuse in " << holder;
    ASSERT_NO_FATAL_FAILURE(PlugFuses(
        blown, std::vector<std::string>(std::begin(kEmptyHolders), std::end(kEmptyHolders))));
    ZoomOut();
    ASSERT_TRUE(WaitForPage("BD"));
}

void ReplaceTheBlownFuses()
{
    constexpr const char* kBox = "fbdfuse";
    constexpr int kHolders = 20;
    ASSERT_TRUE(Showing("BD")) << "at '" << GameSession::PageName() << "'";
    if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
    ASSERT_TRUE(HitSteadily(kBox) && GameSession::Click(kBox));
    ASSERT_TRUE(WaitForPage(kBox)) << "at '" << GameSession::PageName() << "'";
    std::vector<std::string> blown;
    for (int n = 1; n <= kHolders; ++n) {
        const std::string holder = "bFUSE_" + std::to_string(n);
        if (PictureShown(HolderPicture("blown_", holder))) blown.push_back(holder);
    }
    // The dead biome's recovery blows the holders of its lung, soil-bed fans, heater and mixers.
    EXPECT_EQ(blown, (std::vector<std::string>{"bFUSE_11", "bFUSE_12", "bFUSE_13", "bFUSE_14"}));
    ASSERT_NO_FATAL_FAILURE(PlugFuses(blown, {}));
    ZoomOut();
    ASSERT_TRUE(WaitForPage("BD"));
}

void IntoTheCaveWithTheValveOpen()
{
    ASSERT_TRUE(Showing("DB6")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(Enabled(kIntoTheCave)) << "the vines still keep the cave shut";
    ASSERT_TRUE(HoldingTheCylinder());
    // The valve opened away from the view's hotspots: the oxygen hisses out.
    UseWhatIsHeld();
    EXPECT_GT(WavesPlayingFrom("oxyhiss.wav"), 0u) << "the valve lets out nothing";
    ASSERT_TRUE(WalkRoute({"DB6Cave"}));
}

void SetTheCharge(uint32_t number)
{
    SCOPED_TRACE("charge " + std::to_string(number));
    const std::string button = "bon" + std::to_string(number);
    const std::string picture = "charge" + std::to_string(number);
    plat::Point at{};
    ASSERT_TRUE(GameSession::BringIntoView(button, &at));
    PassAtWalkingPace(kSettle);
    const std::vector<uint32_t> unset = PictureAsShown(picture);
    const size_t unlit = RedPixels(PictureAsShown(kCaveLights));
    ASSERT_TRUE(ClickHotspot(button));
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(MoviesPlayingFrom("attack.avi"), 0u) << "the creature attacks";
    // The charge shows where the player set it.
    EXPECT_GT(ShareChanged(unset, PictureAsShown(picture)), 0.5)
        << picture << " is not seen (" << unset.size() << " pixels of its place in view)";
    if (number != 4) return;
    EXPECT_GT(RedPixels(PictureAsShown(kCaveLights)), unlit + kLampsSeen)
        << "the lights are not seen";
}

void SetTheCavesCharges()
{
    ASSERT_NO_FATAL_FAILURE(IntoTheCaveWithTheValveOpen());
    for (uint32_t charge = 1; charge <= 4; ++charge) ASSERT_NO_FATAL_FAILURE(SetTheCharge(charge));
    ASSERT_GT(WavesPlayingFrom("bioalrm2.wav"), 0u) << "four charges set sound no alarm";
    // The alarm's lights show to a player who looks up from the switches too.
    ASSERT_NO_FATAL_FAILURE(PitchToTheEnd(true));
    EXPECT_GT(RedPixels(PictureAsShown(kCaveLights)), kLampsSeen)
        << "the lights are not seen looking up";
}

void WaitOutTheAlarm()
{
    for (uint32_t waited = 0; waited < kAlarmMost && WavesPlayingFrom("bioalrm2.wav");
         waited += kFireLook)
        PassAtWalkingPace(kFireLook);
    ASSERT_EQ(WavesPlayingFrom("bioalrm2.wav"), 0u);
}

void StepIntoTheBlownCave()
{
    // Where the blast's movie plays over the view, and how long it plays at most.
    constexpr plat::Rect kBlastBand{304, 0, 624, 120};
    constexpr uint32_t kLook = 100;
    // How long a look apart the band is read again once the movie has ended.
    constexpr uint32_t kBlastStays = 4000;
    ASSERT_TRUE(Showing("DB6")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(HitSteadily(kIntoTheCave) && GameSession::Click(kIntoTheCave));
    uint32_t waited = 0;
    for (; waited < kAlarmMost && MoviesPlayingFrom(kBlastMovie) == 0; waited += kLook)
        PassAtWalkingPace(kLook);
    ASSERT_GT(MoviesPlayingFrom(kBlastMovie), 0u) << "the blast's movie does not play";
    // The last look while it plays: the page it plays over has long been drawn by then.
    std::vector<uint32_t> playing;
    size_t burst = 0;
    for (waited = 0; waited < kAlarmMost && MoviesPlayingFrom(kBlastMovie) > 0; waited += kLook) {
        playing = ViewPixelsIn(kBlastBand);
        burst = std::max(burst, RedPixels(playing));
        PassAtWalkingPace(kLook);
    }
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Showing("DB6Cave")) << "at '" << GameSession::PageName() << "'";
    // Its burst covers a good part of the band (the cave's dark palette shows its ground dark).
    EXPECT_GT(ShareChanged(playing, ViewPixelsIn(kBlastBand)), 0.25)
        << "the blast's movie is not seen over the view";
    EXPECT_GT(burst, static_cast<size_t>(kBlastBand.right - kBlastBand.left)) << "the burst shows no fire's red";
    // Gone once played: the band shows the cave's view again, a while after as at once, with
    // nothing of the burst's red left over it.
    for (uint32_t look = 0; look < 2; ++look) {
        SCOPED_TRACE("look " + std::to_string(look) + " after the blast's movie ended");
        EXPECT_LT(RedPixels(ViewPixelsIn(kBlastBand)), burst / 10)
            << "the blast's last frame stays over the view";
        if (look == 0) PassAtWalkingPace(kBlastStays);
    }
}

void BlowTheCaveOpen()
{
    ASSERT_NO_FATAL_FAILURE(SetTheCavesCharges());
    // Out before the alarm runs out: the cave blows open behind the player.
    ASSERT_TRUE(WalkRoute({"DB6"}));
    ASSERT_NO_FATAL_FAILURE(WaitOutTheAlarm());
    ASSERT_NO_FATAL_FAILURE(StepIntoTheBlownCave());
    EXPECT_TRUE(PictureShown("blown")) << "the cave did not blow open";
    // The blast itself, not only its picture: the wind blows in through the hole, the creature
    // is gone, and the cylinder left open in the cave went up with it.
    EXPECT_GT(WavesPlayingFrom("windwin.wav"), 0u) << "no wind is heard in the blown-open cave";
    EXPECT_EQ(WavesPlayingFrom("repel.wav"), 0u) << "the creature still lurks in the cave";
    EXPECT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(ObjectNamed("oxy_cyl")))->state,
              kObjectRemoved)
        << "the cylinder outlived the blast";
    EXPECT_TRUE(Enabled("eGameEnd_1")) << "the blown-open cave shows no way out";
}

}  // namespace story
