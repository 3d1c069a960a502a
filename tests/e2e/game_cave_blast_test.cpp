// The cave's blast as a player meets it away from the cave: the story's game at DB6 loaded (or,
// with the story not played in this run, the story played there), the charges set and the
// player gone on past DB6 while the alarm sounds, or the game saved while it sounds and loaded
// again, after another game. The cave is blown open behind a player who is away (its fires burn,
// the wind turns to outside air, the oxygen cylinder is lost); a loaded alarm sounds its whole
// time again, its lamps lit, so that a player saved inside walks out and lives and sees the
// blast's burst on stepping back in. The blown cave's charge switches stay off and do nothing,
// walked in or loaded there. An hour's rest while the alarm sounds outlasts it; a cylinder
// spent in the cave reads its valve shut before the creature comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/session/menu_mode.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_game/object_pictures.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using namespace story;

constexpr uint32_t kSlotBeforeTheCave = 1;
constexpr uint32_t kSlotOutsideTheAlarm = 2;
constexpr uint32_t kSlotInsideTheAlarm = 3;
constexpr uint32_t kSlotTwoCharges = 4;
constexpr uint32_t kSlotInTheBlownCave = 5;
// Long enough for the blast's movie to play out and the cave's own sounds to end.
constexpr uint32_t kStayInTheCave = 8000;
constexpr const char* kSwitches[] = {"bon1", "bon2", "bon3", "bon4"};
constexpr uint32_t kKeyEscape = 0x1B;

bool CylinderLost()
{
    const int32_t cylinder = ObjectNamed("oxy_cyl");
    return cylinder >= 0 &&
           g_GameObjects.StateOf(static_cast<uint32_t>(cylinder))->state == kObjectRemoved;
}

// After a load, the loaded alarm sounding again within a few updates of the world.
bool TheLoadedAlarmSounds()
{
    constexpr uint32_t kAlarmStartsMost = 5000, kLook = 250;
    for (uint32_t waited = 0; waited < kAlarmStartsMost && !WavesPlayingFrom("bioalrm2.wav");
         waited += kLook)
        PassAtWalkingPace(kLook);
    return WavesPlayingFrom("bioalrm2.wav") > 0;
}

// The alarm's lamps, and how many of their pixels tell they are lit.
constexpr char kCaveLamps[] = "lights";
constexpr size_t kLampsSeen = 500;

// The lamps seen lit on the view the game was saved at (looking up, as after the charges),
// and looking down.
void SeeTheAlarmsLamps()
{
    GameSession::MoveTo(ViewCentre());
    PassAtWalkingPace(kSettle);
    EXPECT_GT(RedPixels(PictureAsShown(kCaveLamps)), kLampsSeen) << "no lamp is seen lit";
    ASSERT_NO_FATAL_FAILURE(PitchToTheEnd(false));
    EXPECT_GT(RedPixels(PictureAsShown(kCaveLamps)), kLampsSeen)
        << "no lamp is seen lit looking down";
}

// Of the cylinder's held pictures with its valve open and shut, those pixels in which they
// differ (the words along the top): the share of them the hand shows as the picture `valve`
// has them.
double TheHandReads(const char* valve)
{
    // Where the hand holds its object's picture, the pointer at the view's centre.
    constexpr int32_t kHeldX = 480, kHeldY = 260;
    const auto picture = [](const char* variation) {
        return gamepub::DrawObject({gamepub::ObjectKind::kCylinder, "canister"}, variation,
                                   gamepub::kHeldPictureSide, sample::DefaultFontFile());
    };
    const bool open = std::string(valve) == "oxyon";
    const sample::Canvas shown = picture(valve), other = picture(open ? "oxyoff" : "oxyon");
    sample::Canvas apart(shown.Width(), shown.Height(), sample::kKeyCyan);
    for (int32_t y = 0; y < shown.Height(); ++y) {
        for (int32_t x = 0; x < shown.Width(); ++x) {
            const size_t at = static_cast<size_t>(y * shown.Width() + x);
            if (shown.Pixels()[at] != other.Pixels()[at])
                apart.Fill({x, y, x + 1, y + 1}, shown.Pixels()[at]);
        }
    }
    GameSession::MoveTo(ViewCentre());
    return ShareOfPictureInView(apart, kHeldX, kHeldY);
}

// In the blown cave: its charge switches are off, and a player who clicks one twice where the
// page draws it, as one did who set the charges, sets nothing and brings no creature.
void ClickTheBlownCavesSwitches()
{
    for (const char* name : kSwitches) EXPECT_FALSE(Enabled(name)) << name << " is lit";
    // Turned to where the switch is drawn, off as it is, and clicked there.
    ASSERT_TRUE(TurnToPlaceOf("bon1"));
    const plat::Point at = ViewCentre();
    for (int click = 0; click < 2; ++click) {
        GameSession::ClickAt(at);
        PassAtWalkingPace(kSettle);
    }
    EXPECT_EQ(MoviesPlayingFrom("attack.avi"), 0u) << "the creature attacks";
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Showing("DB6Cave")) << "at '" << GameSession::PageName() << "'";
}

// In the cave once the alarm has run out with the player away: blown open, its fires burning
// and the cylinder gone; the player lives on there while the cave's sounds and the player's own
// (the extinguisher putting out the first fire) play and end.
void ReadTheBlastInTheCave()
{
    ASSERT_TRUE(Showing("DB6Cave")) << "at '" << GameSession::PageName() << "'";
    EXPECT_TRUE(PictureShown("blown")) << "the cave did not blow open";
    EXPECT_TRUE(Enabled("eGameEnd_1")) << "the blown-open cave shows no way out";
    ASSERT_NO_FATAL_FAILURE(ClickTheBlownCavesSwitches());
    // Each fire burns where it lies, its flames seen moving there.
    for (const char* flames : {"ycavefire1", "ycavefire2", "ycavefire3"}) {
        EXPECT_TRUE(Enabled(flames)) << flames << " does not burn";
        EXPECT_TRUE(Flickers(flames)) << flames << " shows no flames";
    }
    EXPECT_TRUE(CylinderLost()) << "the blast left the oxygen cylinder";

    const int32_t extinguisher = OnTheBar("fireCO2");
    ASSERT_GE(extinguisher, 0) << "no extinguisher on the bar";
    if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
    ASSERT_TRUE(Unstash(extinguisher));
    ASSERT_TRUE(UseHeldObjectOn("ycavefire1"));
    PassAtWalkingPace(kSettle);
    EXPECT_FALSE(Enabled("ycavefire1")) << "the extinguisher did not put the fire out";
    PassAtWalkingPace(kStayInTheCave);
    EXPECT_TRUE(Showing("DB6Cave"))
        << "the player died in the blown-open cave: at '" << GameSession::PageName() << "'";
}

// The charges set and the player walked on past DB6 while the alarm sounds, then back into the
// blown cave.
void WalkOnWhileTheAlarmSounds()
{
    SCOPED_TRACE("walked on to DB7 while the alarm sounds");
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(kSlotBeforeTheCave));
    ASSERT_NO_FATAL_FAILURE(SetTheCavesCharges());
    ASSERT_TRUE(WalkRoute({"DB6", "DB7"}));
    ASSERT_GT(WavesPlayingFrom("bioalrm2.wav"), 0u) << "the alarm ran out before DB7";
    ASSERT_NO_FATAL_FAILURE(WaitOutTheAlarm());
    EXPECT_TRUE(CylinderLost()) << "the blast left the oxygen cylinder";
    ASSERT_TRUE(WalkRoute({"DB6"}));
    ASSERT_NO_FATAL_FAILURE(StepIntoTheBlownCave());
    ASSERT_NO_FATAL_FAILURE(ReadTheBlastInTheCave());
}

// Games saved while the alarm sounds, in the cave and at DB6; the one saved outside loaded.
void SaveOutsideWhileTheAlarmSoundsAndLoad()
{
    SCOPED_TRACE("a game saved outside while the alarm sounds, loaded");
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(kSlotBeforeTheCave));
    ASSERT_NO_FATAL_FAILURE(SetTheCavesCharges());
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(kSlotInsideTheAlarm));
    ASSERT_TRUE(WalkRoute({"DB6"}));
    ASSERT_GT(WavesPlayingFrom("bioalrm2.wav"), 0u) << "the alarm ran out before DB6";
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(kSlotOutsideTheAlarm));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(kSlotOutsideTheAlarm));
    // The loaded alarm sounds again, the cave not blown yet; its end blows it.
    EXPECT_TRUE(TheLoadedAlarmSounds()) << "the loaded alarm does not sound";
    EXPECT_FALSE(CylinderLost()) << "the cave blew as the game loaded";
    ASSERT_NO_FATAL_FAILURE(WaitOutTheAlarm());
    EXPECT_TRUE(CylinderLost()) << "the loaded game kept the oxygen cylinder";
    ASSERT_TRUE(WalkRoute({"DB6Cave"}));
    ASSERT_NO_FATAL_FAILURE(ReadTheBlastInTheCave());
    // Saved in the blown cave and loaded there, its switches are off as well.
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(kSlotInTheBlownCave));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(kSlotBeforeTheCave));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(kSlotInTheBlownCave));
    ASSERT_TRUE(Showing("DB6Cave")) << "at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(ClickTheBlownCavesSwitches());
}

// A switch clicked twice sets nothing more; a game saved with two charges set is loaded without
// them, and all four then set blow the cave.
void ClickASwitchTwiceAndLoadTwoCharges()
{
    SCOPED_TRACE("a switch clicked twice, and a game saved with two charges set, loaded");
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(kSlotBeforeTheCave));
    ASSERT_NO_FATAL_FAILURE(IntoTheCaveWithTheValveOpen());
    plat::Point at{};
    ASSERT_TRUE(GameSession::BringIntoView("bon1", &at));
    ASSERT_NO_FATAL_FAILURE(SetTheCharge(1));
    // Its switch again where the player clicked it, under its charge's plate now: nothing
    // more is set or sounds.
    GameSession::ClickAt(at);
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(WavesPlayingFrom("bioalrm2.wav"), 0u) << "a second click set off the alarm";
    EXPECT_EQ(MoviesPlayingFrom("attack.avi"), 0u) << "the creature attacks";
    ASSERT_NO_FATAL_FAILURE(SetTheCharge(2));
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(kSlotTwoCharges));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(kSlotTwoCharges));
    // The charges are not kept in a saved game: each is set, and seen, anew.
    ASSERT_TRUE(Showing("DB6Cave")) << "at '" << GameSession::PageName() << "'";
    for (uint32_t charge = 1; charge <= 4; ++charge) ASSERT_NO_FATAL_FAILURE(SetTheCharge(charge));
    ASSERT_GT(WavesPlayingFrom("bioalrm2.wav"), 0u) << "four charges set sound no alarm";
    ASSERT_TRUE(WalkRoute({"DB6"}));
    ASSERT_NO_FATAL_FAILURE(WaitOutTheAlarm());
    EXPECT_TRUE(CylinderLost()) << "the blast left the oxygen cylinder";
}

// The game saved in the cave while the alarm sounds, loaded after another game: its alarm
// sounds again and its lamps light all round, and the player walks out before the blast and
// lives, the cave blown behind; the burst is seen as the player steps back in.
void LoadTheGameSavedInsideWhileTheAlarmSounds()
{
    SCOPED_TRACE("a game saved inside while the alarm sounds, loaded after another");
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(kSlotBeforeTheCave));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(kSlotInsideTheAlarm));
    ASSERT_TRUE(Showing("DB6Cave")) << "at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(SeeTheAlarmsLamps());
    ASSERT_TRUE(WalkRoute({"DB6"}))
        << "the player did not walk out: at '" << GameSession::PageName() << "'";
    EXPECT_TRUE(TheLoadedAlarmSounds()) << "the loaded alarm does not sound";
    ASSERT_NO_FATAL_FAILURE(WaitOutTheAlarm());
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Showing("DB6")) << "the player died: at '" << GameSession::PageName() << "'";
    EXPECT_TRUE(CylinderLost()) << "the cave did not blow open behind the player";
    ASSERT_NO_FATAL_FAILURE(StepIntoTheBlownCave());
    EXPECT_TRUE(PictureShown("blown")) << "the cave did not blow open";
}

// The status panel's hour of rest taken while a loaded alarm sounds, at once or a few seconds
// after the load: the hour outlasts the alarm's 20 seconds, so the blast comes during it. In
// the cave the player dies of it either way; at DB6 the player wakes to the cave blown open.
void RestWhileTheLoadedAlarmSounds()
{
    struct Case {
        const char* name;
        uint32_t slot;
        uint32_t waitMs;  // after the load, before the rest
        bool dies;
    };
    const Case cases[] = {
        {"in the cave, at once", kSlotInsideTheAlarm, 0, true},
        {"in the cave, six seconds on", kSlotInsideTheAlarm, 6000, true},
        {"at DB6, at once", kSlotOutsideTheAlarm, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("a rest while the loaded alarm sounds ") + c.name);
        ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(c.slot));
        ASSERT_FALSE(CylinderLost()) << "the cave blew as the game loaded";
        if (c.waitMs) {
            PassAtWalkingPace(c.waitMs);
            ASSERT_GT(WavesPlayingFrom("bioalrm2.wav"), 0u) << "the loaded alarm does not sound";
        }
        RestAnHour();
        PassAtWalkingPace(kSettle);
        EXPECT_EQ(WavesPlayingFrom("bioalrm2.wav"), 0u) << "the alarm sounds after the rest";
        if (!c.dies) {
            EXPECT_TRUE(CylinderLost()) << "the cave did not blow during the rest";
            PassAtWalkingPace(kStayInTheCave);
            EXPECT_TRUE(Showing("DB6")) << "at '" << GameSession::PageName() << "'";
            continue;
        }
        // The death movie to its end, then the cause: the blast.
        for (uint32_t waited = 0; waited < kStayInTheCave && !PictureShown("blownup");
             waited += kSettle)
            PassAtWalkingPace(kSettle);
        ASSERT_TRUE(Showing("eDeath"))
            << "the player lives: at '" << GameSession::PageName() << "'";
        EXPECT_TRUE(PictureShown("blownup")) << "the death page does not say the blast";
        // From the death page the menu's load leads on.
        GameSession::Key(kKeyEscape);
        ASSERT_NE(GetMenuMode(), nullptr) << "Escape opened no menu";
        ASSERT_TRUE(ClickMenu("jumpload"));
        ASSERT_TRUE(ClickMenu(("loadgame" + std::to_string(kSlotBeforeTheCave)).c_str()));
        PassAtWalkingPace(kSettle);
    }
}

// The valve open in the cave until the cylinder is spent: the hand's picture reads the valve
// shut before the creature comes, which it does as to a player come in without the cylinder.
void SpendTheCylinderInTheCave()
{
    SCOPED_TRACE("the cylinder spent in the cave");
    // A full cylinder lasts a game hour; a few of its minutes pass each step.
    constexpr uint32_t kLook = 2000, kHourMost = 300000;
    constexpr uint32_t kCreatureComes = 40000;
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(kSlotBeforeTheCave));
    ASSERT_NO_FATAL_FAILURE(IntoTheCaveWithTheValveOpen());
    ASSERT_GT(TheHandReads("oxyon"), 0.9) << "the hand does not read the valve open";
    uint32_t waited = 0;
    for (;
         waited < kHourMost && TheHandReads("oxyoff") < 0.9 && MoviesPlayingFrom("attack.avi") == 0;
         waited += kLook)
        PassAtWalkingPace(kLook);
    ASSERT_EQ(MoviesPlayingFrom("attack.avi"), 0u)
        << "the creature attacked while the hand read the valve open (" << TheHandReads("oxyon")
        << " of its words)";
    ASSERT_GT(TheHandReads("oxyoff"), 0.9) << "the hand still reads the valve open";
    // Read there a while, the valve shut, before the creature comes.
    PassAtWalkingPace(kCreatureComes / 2);
    EXPECT_EQ(MoviesPlayingFrom("attack.avi"), 0u) << "the creature came at once";
    EXPECT_GT(TheHandReads("oxyoff"), 0.9) << "the hand does not read the valve shut";
    for (waited = 0; waited < kCreatureComes && MoviesPlayingFrom("attack.avi") == 0;
         waited += kLook)
        PassAtWalkingPace(kLook);
    EXPECT_GT(MoviesPlayingFrom("attack.avi"), 0u) << "the spent cylinder still keeps it off";
}

TEST(GameCaveBlast, ReachesThePlayerWhoWalksOnOrLoadsAGameSavedWhileTheAlarmSounds)
{
    vivtest::TempDir temp;
    GameSession game(temp);
    std::string error;
    ASSERT_TRUE(game.Start(7, &error)) << error;
    // Each case branches from the story's one game at DB6.
    if (TheGameSavedAtTheCave().empty())
        ASSERT_NO_FATAL_FAILURE(PlayANewGameToTheCave(game));
    else
        ASSERT_TRUE(GameSession::SkipIntro(&error)) << error;
    game.WriteStartFile(SlotFile(kSlotBeforeTheCave), TheGameSavedAtTheCave());

    ASSERT_NO_FATAL_FAILURE(WalkOnWhileTheAlarmSounds());
    ASSERT_NO_FATAL_FAILURE(SaveOutsideWhileTheAlarmSoundsAndLoad());
    ASSERT_NO_FATAL_FAILURE(ClickASwitchTwiceAndLoadTwoCharges());
    ASSERT_NO_FATAL_FAILURE(LoadTheGameSavedInsideWhileTheAlarmSounds());
    ASSERT_NO_FATAL_FAILURE(RestWhileTheLoadedAlarmSounds());
    ASSERT_NO_FATAL_FAILURE(SpendTheCylinderInTheCave());
    EXPECT_TRUE(game.Running());
    const std::string log = game.Log();
    game.End();
    EXPECT_EQ(UnexpectedLogLines(log), std::vector<std::string>{});
}

}  // namespace
