// The cave's blast as a player meets it away from the cave: the story's game at DB6 loaded (or,
// with the story not played in this run, the story played there), the charges set and the
// player gone on past DB6 while the alarm sounds, or the game saved while it sounds and loaded
// again, after another game. The cave is blown open behind a player who is away (its fires burn,
// the wind turns to outside air, the oxygen cylinder is lost); a loaded alarm sounds its whole
// time again, so that a player saved inside walks out and lives. The blown cave's charge
// switches stay off and do nothing, walked in or loaded there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_story.h"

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
// sounds again, and the player walks out before the blast and lives, the cave blown behind.
void LoadTheGameSavedInsideWhileTheAlarmSounds()
{
    SCOPED_TRACE("a game saved inside while the alarm sounds, loaded after another");
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(kSlotBeforeTheCave));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(kSlotInsideTheAlarm));
    ASSERT_TRUE(Showing("DB6Cave")) << "at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(WalkRoute({"DB6"}))
        << "the player did not walk out: at '" << GameSession::PageName() << "'";
    EXPECT_TRUE(TheLoadedAlarmSounds()) << "the loaded alarm does not sound";
    ASSERT_NO_FATAL_FAILURE(WaitOutTheAlarm());
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Showing("DB6")) << "the player died: at '" << GameSession::PageName() << "'";
    EXPECT_TRUE(CylinderLost()) << "the cave did not blow open behind the player";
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
    EXPECT_TRUE(game.Running());
    const std::string log = game.Log();
    game.End();
    EXPECT_EQ(UnexpectedLogLines(log), std::vector<std::string>{});
}

}  // namespace
