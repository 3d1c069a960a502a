// The story played as a new player plays it: from the intro's New Game on, by clicks, keys,
// held objects, typed words and waiting, with no jump of the test mode.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/game_session.h"

// From the site the player stands on, along the ways the world writes beside the publication, a
// site at a time (a lift's car ridden to the stop whose way leads on); false, with the failure
// said, when a way is missing or its journey does not arrive.
bool WalkRoute(const std::vector<std::string>& route);

// A new game from the intro's New Game played until the dead biome has its power back.
void PlayANewGameToItsEnd(GameSession& game);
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
//   rock lifted -> the climb down to BROCK -> BD, the switch thrown, the box's fire put out,
//   the blown fuses of its pod's stop, lift and lights replaced, the purifiers' fuses plugged
//   in -> the pod, which stops there again, to BP. On the way the player drinks at the
//   basements' taps, eats what lies about, and gathers fuses, an extinguisher and food.

// The steps shared by the story's two halves (game_steps_story.cpp and
// game_steps_story_end.cpp).
namespace story {

inline constexpr uint32_t kSettle = 1000;
// The key that puts the held object down in the site's nearest free place.
inline constexpr uint32_t kKeyDrop = 'D';

bool Showing(const std::string& page);
bool WaitForPage(const std::string& page);
// An object lying on the page shown, picked up by a click on its place.
void PickUp(const std::string& name);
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

}  // namespace story
