// The pod, the lifts and the house's console tried the wrong way first, as a new player tries
// them (a control before the machine is ready, pressed twice, a wrong word), and saved and
// loaded in the middle: no try traps the player or leaves the page showing other than the
// machine's state, and after the load the page shows what it showed before the save.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/console/console.h"
#include "engine/console/console_parameters.h"
#include "interface/feature_parameters.h"
#include "platform/gfx/headless_host.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_page_look.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_game/game_publication.h"

namespace {

using GameMachineFirstTriesMoreTest = GameStepsTest;

uint32_t LiftRidesSounding()
{
    return WavesPlayingFrom("liftup.wav") + WavesPlayingFrom("liftdown.wav");
}

// The whole presented screen, as the player sees the console.
std::vector<uint32_t> Screen()
{
    PassAtWalkingPace(kControlSettle);
    std::vector<uint32_t> pixels;
    const plat::HeadlessHost* host = Host();
    if (host == nullptr) return pixels;
    for (int32_t y = 0; y < host->Height(); ++y)
        for (int32_t x = 0; x < host->Width(); ++x) pixels.push_back(host->PixelAt(x, y));
    return pixels;
}

// The pod ridden to the ocean and left there, on foot to `site`, and the machine's hotspot
// there clicked: its `page` shows.
void OnFootFromTheOcean(GameSession& game, const char* site, const char* machine, const char* page)
{
    ASSERT_TRUE(Reach(game, "BO")) << GameSession::PageName();
    std::string stopped;
    ASSERT_TRUE(JourneyTo(game, site, &stopped, false)) << stopped;
    ASSERT_TRUE(HitSteadily(machine) && GameSession::Click(machine));
    ASSERT_TRUE(WaitForPage(page)) << GameSession::PageName();
}

std::string ConsolePageShown()
{
    return g_pConsole != nullptr ? g_pConsole->PageName() : "no console";
}

}  // namespace

// At BR the pod's door opens by itself; Charge pressed twice stops the charge it started, and
// pressed again starts it. Saved at the door while it charges and loaded: the charge still runs
// there, its picture and hum as before. Inside, Go is grey with no stop chosen and a click there
// goes nowhere; the stop it stands at chosen twice leaves Go grey. Saved there while it charges
// and loaded: the same page and hum. The savannah chosen and then the stop it stands at: the
// top bar stops asking for a word; the savannah chosen twice takes its word, which lights Go,
// and Go sets off.
TEST_F(GameMachineFirstTriesMoreTest, ThePodTriedOutOfOrderAndSavedWhileItCharges)
{
    const WalkPacing pacing;
    ASSERT_TRUE(Reach(game, "BR")) << GameSession::PageName();
    ASSERT_TRUE(HitSteadily("frpod") && GameSession::Click("frpod"));
    ASSERT_TRUE(WaitForPage("frpod_O")) << "the door did not open; at " << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    PointerAside();
    PassAtWalkingPace(kControlSettle);
    EXPECT_TRUE(PictureSeen("br") && PictureSeen("map")) << "the platform's plates not drawn";
    const uint32_t quiet = GameSession::LoopedSoundsPlaying();
    ASSERT_TRUE(ClickOn("b_charge"));
    EXPECT_TRUE(PictureShown("charging")) << "Charge shows no charging";
    ASSERT_TRUE(ClickOn("b_charge"));
    EXPECT_FALSE(PictureShown("charging")) << "Charge pressed again did not stop it";
    EXPECT_EQ(GameSession::LoopedSoundsPlaying(), quiet) << "the hum outlived the charge";
    ASSERT_TRUE(ClickOn("b_charge"));
    ASSERT_TRUE(PictureShown("charging"));
    const uint32_t humming = GameSession::LoopedSoundsPlaying();
    EXPECT_GT(humming, quiet) << "no hum while it charges";
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameAfterALoad("charging at its door", 0.02));
    EXPECT_TRUE(PictureShown("charging")) << "the charge stopped with the load";
    EXPECT_EQ(GameSession::LoopedSoundsPlaying(), humming) << "the hum went with the load";

    ASSERT_TRUE(ClickOn("b_Enter"));
    ASSERT_TRUE(WaitForPage("BPOD")) << GameSession::PageName();
    EXPECT_FALSE(Enabled("b_Go")) << "Go lit with no stop chosen";
    ClickOn("b_Go");
    EXPECT_EQ(MoviesPlayingFrom("pod.avi"), 0u) << "the pod set off for where it stands";
    for (int press = 0; press < 2; ++press) ASSERT_TRUE(ClickOn("b_br"));
    EXPECT_FALSE(Enabled("b_Go")) << "Go lit for the stop the pod stands at";
    const uint32_t aboard = GameSession::LoopedSoundsPlaying();
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameAfterALoad("in the pod while it charges", 0.02));
    EXPECT_EQ(GameSession::LoopedSoundsPlaying(), aboard) << "the sounds aboard changed";

    // The savannah chosen, then the stop it stands at: the word is no longer asked for.
    ASSERT_TRUE(ClickHotspot("b_bs"));
    PassAtWalkingPace(kControlSettle);
    ASSERT_TRUE(MessageLineReads("please enter the password"));
    ASSERT_TRUE(ClickOn("b_br"));
    EXPECT_FALSE(MessageLineReads("please enter the password"))
        << "the top bar asks for a word with the keypad shut";
    for (int press = 0; press < 2; ++press) ASSERT_TRUE(ClickOn("b_bs"));
    EXPECT_FALSE(Enabled("b_Go")) << "Go lit before the savannah's word";
    GameSession::Type("PRAXLET\r");
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Enabled("b_Go")) << "the word did not light Go";
    ASSERT_TRUE(ClickHotspot("b_Go"));
    EXPECT_GT(MoviesPlayingFrom("pod.avi"), 0u) << "Go did not set off";
}

// BS's platform with the pod left at the ocean: the door clicked first stays shut, Charge then
// charges the pod from afar, and Call pressed twice brings it once, for one trip's charge; the
// platform shows it coming, not charging, and the door opens on its arrival onto the way in.
TEST_F(GameMachineFirstTriesMoreTest, ThePodCalledAfterItsDoorAndCharge)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(OnFootFromTheOcean(game, "BS", "fspod", "fspod"));
    EXPECT_FALSE(Enabled("b_Open")) << "the door lit with the pod away";
    ClickOn("b_Open");
    EXPECT_TRUE(Shows("fspod")) << "the door opened onto no pod: at " << GameSession::PageName();
    ASSERT_TRUE(ClickOn("b_charge"));
    EXPECT_TRUE(PictureShown("charging"));
    double before = 0.0;
    ASSERT_TRUE(ReadConsoleParameter("fPod", FEATURE_POWER_AVAILABLE, nullptr, &before));
    for (int press = 0; press < 2; ++press) ASSERT_TRUE(ClickOn("b_Call"));
    EXPECT_TRUE(PictureShown("coming")) << "the platform does not show it coming";
    EXPECT_FALSE(PictureShown("charging")) << "the platform shows it charging while it comes";
    ASSERT_TRUE(WaitForPage("fspod_O", 120000))
        << "the pod never came; at " << GameSession::PageName();
    double after = 0.0;
    ASSERT_TRUE(ReadConsoleParameter("fPod", FEATURE_POWER_AVAILABLE, nullptr, &after));
    // The gauge reads five units a charge: a trip's cost is 10 of them.
    EXPECT_NEAR(before - after, 10.0, 1.0) << "two calls paid other than one trip";
    ASSERT_TRUE(ClickOn("b_Enter"));
    EXPECT_TRUE(WaitForPage("BPOD")) << GameSession::PageName();
}

// S1's lift, locked until the savannah's word is typed: Call is grey and a click there goes
// nowhere; saved and loaded, the panel is as it was. Another lift's word typed at the keypad is
// refused, the panel still locked and its keypad to be opened again; then the right word leads
// into the car. There the button of the stop it stands at rides nowhere, and the way out stays.
TEST_F(GameMachineFirstTriesMoreTest, TheSavannahLiftTriedLockedAndWithAWrongWord)
{
    const WalkPacing pacing;
    // Ridden to the savannah's own stop with its word, the pod would unlock the lift as well.
    ASSERT_NO_FATAL_FAILURE(OnFootFromTheOcean(game, "S1", "fslift", "fslift_002"));
    EXPECT_FALSE(Enabled("b_Call")) << "Call lit on the locked lift";
    EXPECT_TRUE(Enabled("b_Unlock"));
    ClickOn("b_Call");
    EXPECT_TRUE(Shows("fslift_002")) << "Call led on while locked: at " << GameSession::PageName();
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameAfterALoad("the lift locked"));

    ASSERT_TRUE(ClickOn("b_Unlock"));
    GameSession::Type("GOMBRA\r");
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Shows("fslift_002")) << "the wrong word led on: at " << GameSession::PageName();
    EXPECT_FALSE(Enabled("b_Call")) << "Call lit after a wrong word";
    EXPECT_TRUE(Enabled("b_Unlock")) << "no keypad after a wrong word";
    EXPECT_FALSE(MessageLineReads("please enter the password"))
        << "the top bar asks for a word with the keypad shut";
    ASSERT_TRUE(ClickOn("b_Unlock"));
    GameSession::Type("PRAXLET\r");
    ASSERT_TRUE(WaitForPage("BSLIFT_i"))
        << "the word did not open it; at " << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Enabled("L_LIFTS1"));
    ClickOn("b_2");
    EXPECT_EQ(LiftRidesSounding(), 0u) << "the car rides to the stop it stands at";
    EXPECT_TRUE(Enabled("L_LIFTS1")) << "the way out shut at the stop it stands at";
}

// PH2's lift without power (the house box's blown fuse): Call grey, the keypad's button lit but
// its keypad shut, asking for no word in the top bar; saved and loaded, the panel is as it was.
TEST_F(GameMachineFirstTriesMoreTest, TheHouseLiftTriedWithoutPower)
{
    const WalkPacing pacing;
    ASSERT_TRUE(Reach(game, "PH2")) << GameSession::PageName();
    ASSERT_TRUE(HitSteadily("fplift") && GameSession::Click("fplift"));
    ASSERT_TRUE(WaitForPage("fplift_002")) << GameSession::PageName();
    EXPECT_FALSE(Enabled("b_Call")) << "Call lit without power";
    ClickOn("b_Call");
    EXPECT_TRUE(Shows("fplift_002")) << "Call led on without power: at " << GameSession::PageName();
    WaitForAQuietMessageLine();
    ClickHotspot("b_Unlock");
    PassAtWalkingPace(kControlSettle);
    EXPECT_FALSE(MessageLineReads("please enter the password")) << "a word asked for, no keypad";
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameAfterALoad("the lift without power"));
}

// The house's console: a wrong word at its log-in leaves it asking for the word, the screen as
// it was; the right word then opens its main menu, and Enter pressed twice there leads on to
// the technical pages once. A fan's panel on the technical map, its "on" pressed twice: the
// panel shows the fan on either way. Saved and loaded with the panel open: the console shows
// what it showed, and its Exit leaves it.
TEST_F(GameMachineFirstTriesMoreTest, TheConsoleTriedWithAWrongWordAndASwitchPressedTwice)
{
    const WalkPacing pacing;
    const std::string house = HouseView();
    ASSERT_FALSE(house.empty());
    ASSERT_TRUE(Reach(game, house)) << GameSession::PageName();
    ASSERT_TRUE(GameSession::Click(gamepub::kConsoleHotspot));
    ASSERT_EQ(ConsolePageShown(), "initial");
    const std::vector<uint32_t> asking = Screen();
    GameSession::Type("GREENHOUS\r");
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(ConsolePageShown(), "initial") << "a wrong word let the player in";
    EXPECT_LE(ShareChanged(asking, Screen()), 0.01) << "the log-in looks otherwise after it";
    GameSession::Type("GREENHOUSE\r");
    ASSERT_EQ(ConsolePageShown(), "menuscreen") << "the right word after a wrong one refused";
    for (int press = 0; press < 2; ++press) GameSession::Key(plat::VK_RETURN);
    PassAtWalkingPace(kControlSettle);
    ASSERT_EQ(ConsolePageShown(), "tech") << "Enter twice led elsewhere";

    ASSERT_TRUE(PressConsoleButton("totechat"));
    ASSERT_TRUE(PressConsoleButton("evolution"));
    ASSERT_TRUE(ClickUnitInView("atmzoom", "14_cfane1")) << ConsolePageShown();
    const std::vector<uint32_t> off = Screen();
    ASSERT_TRUE(PressPanelButton("on"));
    const std::vector<uint32_t> on = Screen();
    ASSERT_GT(ShareChanged(off, on), 0.0) << "the panel shows nothing of the fan switched on";
    ASSERT_TRUE(PressPanelButton("on"));
    EXPECT_LE(ShareChanged(on, Screen()), 0.01) << "the second press changed the panel";

    const std::string page = ConsolePageShown();
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1, 11));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(1));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(ConsolePageShown(), page) << "the console not as it was after the load";
    EXPECT_LE(ShareChanged(on, Screen()), 0.02) << "the console looks otherwise after the load";
    ASSERT_NO_FATAL_FAILURE(story::LeaveTheConsole());
    EXPECT_EQ(GameSession::PageName(), house);
}
