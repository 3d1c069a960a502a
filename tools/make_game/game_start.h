// The game's start from the engine's side: the intro keyed away until the first site shows, as a
// player does, on the manual clock. save_new_game saves the new game there, and the whole-game
// tests begin there.
#pragma once

#include <cstdint>
#include <string>

namespace game_start {

// The site a game begins on.
inline constexpr char kFirstSite[] = "R4";
// The idle calls the engine gets after each input. A running game always asks for another, and
// while rain falls each composes the whole view; on the manual clock a few hundred show all that
// more would.
inline constexpr int kGameIdleSteps = 200;

// A key pressed and released on the main window, then the engine's idle work.
void PressKey(uint32_t virtualKey);
// Time passing on the manual clock, in 50 ms steps with up to `idleCalls` idle calls between.
void PassTime(uint32_t ms, int idleCalls = 50);
// The name of the main window's page, empty when none shows.
std::string MainPageName();

// Keys the intro's movies and screens away, one a half second, until the game runs on its first
// site. False with the reason in *error when it does not get there.
bool SkipIntro(std::string* error);

}  // namespace game_start
