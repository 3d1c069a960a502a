// The story played as a new player plays it: from the intro's New Game on, by clicks, keys,
// held objects, typed words and waiting, with no jump of the test mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/game_session.h"
#include "tests/e2e/game_steps.h"

// From the site the player stands on, along the ways the world writes beside the publication, a
// site at a time (a lift's car ridden to the stop whose way leads on); false, with the failure
// said, when a way is missing or its journey does not arrive.
bool WalkRoute(const std::vector<std::string>& route);

// A new game from the intro's New Game played to the ending's pages and final movie.
void PlayANewGameToItsEnd(GameSession& game);
// The same story played up to DB6, the cave's vines grown, the filled cylinder in the hand.
// The first playing in the process saves the game there (TheGameSavedAtTheCave()).
void PlayANewGameToTheCave(GameSession& game);
// The saved-game file of the story's game at DB6, empty while the story has not been played
// there in this process: a test that starts at the cave loads it rather than playing again.
const std::string& TheGameSavedAtTheCave();
// The saved-game file of the same playing in the house's PH2 at noon of day 6, while the
// cave's vines are still growing. Empty likewise.
const std::string& TheGameSavedWhileTheVinesGrow();
// The engine started, and the story's game saved at one of its moments (one of the two above)
// put into the menu's slot and loaded from it; the story is played first when it has not been
// in this run.
void StartFromTheStorysGame(GameSession& game, const std::string& (*saved)(), uint32_t slot);
// The story of a new game, played from the intro's New Game by a player's clicks, keys, held
// objects, typed words and waiting alone: no GOTO, nothing given or set by the test mode, whose
// time skip only stands in for waiting and whose dump of the body is only read. The route:
//   R4 (the first site) -> R1 -> R3, the medical pass taken -> the rainforest lift's car -> BR,
//   the oxygen cylinder taken -> the pod: to BS by its word -> the savannah's lift up to S1 and
//   down -> the pod charged at BS: to BO by its word, the cylinder filled at the siphon -> the
//   ocean's lift up to O2 and down -> the pod: to BP by its word -> PH2, the house's console
//   logged into and left -> PH12, a dose of adrenaline from the dispenser the pass unlocks ->
//   PH2 -> BP -> the pod: to BR -> the car up to R3 -> R1 -> R4 -> R10, its hatch opened -> T1 ->
//   T2 -> T3, a held object used on the seal -> T5, a night's rest and a meal -> T6 -> DB1 ->
//   DB9, the gate opened with a held object -> CE3 -> CE4 -> CE6 -> CE10, the dose taken and the
//   rock lifted -> the climb down to BROCK -> BD, the switch thrown, the box's fire put out, the
//   blown fuses replaced and every holder its machines need given a fuse -> the pod to BP ->
//   PH2, the dead biome's mixers, soil-bed fans and rain machines switched on from the console
//   -> days waited in the house, drinking at BP's tap (its purifier switched on after), eating
//   what was gathered, then by day the fruit of R3 and R5, sleeping in the bed at PH5 -> the pod
//   to BD, the fuses the recovery blew (holders 11 to 14) replaced -> the pod to BP, more days
//   in the house -> the pod to BO for the cylinder -> the pod to BD -> the lift up to DB7 ->
//   DB6, the vines grown -> the cave, the valve open, its charges set -> DB6 while the alarm
//   runs out -> the blown-open cave -> its way out to the ending. On the way the player drinks
//   at the basements' taps, eats what lies about, and gathers fuses, an extinguisher and food.

// The steps shared by the story's parts (game_steps_story.cpp, game_steps_story_end.cpp and
// game_steps_story_days.cpp).
namespace story {

using ::kSettle;
using ::WaitForPage;
// The key that puts the held object down in the site's nearest free place.
inline constexpr uint32_t kKeyDrop = 'D';

// The game time (game seconds from the first midnight) by which the cave's vines have grown:
// the morning of day 7, by daylight, when the creature does not stalk.
inline constexpr long kCaveReady = 6 * 86400 + 10 * 3600;

// Longer than the pause after which the game starts a typed word afresh.
inline constexpr uint32_t kWordPause = 2500;

inline bool Showing(const std::string& page)
{
    return Shows(page);
}
// The body as the test mode's dump reads it (a look, nothing set), written into the story's
// diary with the moment named; what the hand holds waits on the bar meanwhile.
struct BodyReading {
    long time = 0;  // game seconds from the first midnight
    double health = 0, energy = 0, nutrition = 0, hydration = 0, temperature = 0, carried = 0;
};
BodyReading ReadTheBody(GameSession& game, const std::string& moment);
// The test mode's dump of the body typed, and its lines taken from the log.
std::string DumpTheBody(GameSession& game);
// Every reading so far, a line each, for a failure's message.
std::string TheBodysDiary();
// The first object on the bar whose name begins so; -1 when none.
int32_t OnTheBar(const char* prefix);
// The body's value as the test mode's dump of it reads (a look, nothing set).
double BodyValue(GameSession& game, const char* member);
// The player stays awake, the test mode's hour skips standing for the wait and then the game's
// own pace, until the energy is under the aim (or the hours and steps run out); the energy
// left, as the test mode's dump of the body reads. Its D drops what the hand holds.
double StayAwakeUntilEnergyUnder(GameSession& game, double aim, int mostHours = 48);
// The held object taken with the use key away from the view's hotspots.
void UseWhatIsHeld();
// An object lying on the page shown, picked up by a click on its place.
void PickUp(const std::string& name);
// At a basement: its purifier's page opened from the view, switched on, and back: it runs until
// its tank (the tap's) is full.
void SwitchOnThePurifier(const char* purifier);
// At a basement: its tanks' panel opened, the player drinks from its tap until full, and back.
void DrinkAtTheTap(const char* tanks);

// Whatever of the fuses, a carbon-dioxide extinguisher and food the player still wants lies on
// the view shown: taken up and put on the bar (the cylinder put down meanwhile, taken back).
void GatherWhatLiesHere();
// WalkRoute a site at a time, gathering at each.
bool WalkGathering(const std::vector<std::string>& route);
// From PH2 to the medical room's dispenser, the pass used on it and a dose of adrenaline taken
// from its tray onto the bar, and back to PH2.
void FetchADoseOfAdrenaline();
// At CE10: the dose taken, the rock's page opened from its hotspot on the view, the rock lifted
// and the passage under it climbed down to BROCK.
void LiftTheRockAndClimbDown(GameSession& game);
// At BD: the fuse box's switch thrown, the fire it starts put out with the carbon-dioxide
// extinguisher carried down, the blown fuses it leaves pulled out and good ones plugged in, the
// purifiers' empty holders given fuses.
void PowerTheDeadBiome();
// At the house's PH2, waiting until the game time `until` (game seconds), as the README's care
// tells, the body read each game day: drinking at its basement's tap and switching on the
// house's purifier there after, eating what the bar holds (and, once it holds nothing, the
// rainforest's fruit, fetched by day only: the basements the pod is charged in freeze at
// night) and sleeping through the nights in its bed.
void WaitOutTheDays(GameSession& game, long until);
// From the house's room PH2, when nothing is left to eat on the bar: the pod to the
// rainforest's basement, a drink there and its purifier switched on, the lift up and a meal of
// the fruit the plants bear round R3 and R5, and back.
void AMealOfFruitFromTheHouse(GameSession& game);
// From the house's PH2 to DB6: a drink at BP's tap, the pod charged and driven to BD, a drink
// at its tap, and up to the vines.
void FromTheHouseToTheVines(GameSession& game);
// At BD: up by the dead biome's lift to DB7 and on to DB6, where the vines grow across the
// cave's way.
void UpFromBDToTheVines();
// At BD: the fuse box's page opened, every blown fuse shown there pulled out and a good one from
// the bar plugged in its place, and back to the view.
void ReplaceTheBlownFuses();
// At DB6: the vines grown, the valve opened, into the cave, the four charges set, out while the
// alarm runs, and in again once the cave has blown open.
void BlowTheCaveOpen();
// At DB6: the valve opened, into the cave and its four charges set: the alarm sounds.
void SetTheCavesCharges();
// At DB6 holding the oxygen cylinder: its valve opened and into the cave.
void IntoTheCaveWithTheValveOpen();
// In the cave: charge `number` (1 to 4) set by its switch, and seen over it; the fourth lights
// the alarm's lamps.
void SetTheCharge(uint32_t number);
// The game played on until the alarm of the charges has run out.
void WaitOutTheAlarm();
// From DB6 into the cave once it has blown open: the blast's movie seen over the view as the
// player steps in, and gone once it has played.
void StepIntoTheBlownCave();
// At a view of the house: the console opened and, on its technical maps, the dead biome's air
// mixers, soil-bed fans and rain machines switched on, each on its panel; the console left.
void RunTheDeadBiomesMachinesFromTheConsole();
// The console left by its Exit, where its page draws it.
void LeaveTheConsole();

}  // namespace story
