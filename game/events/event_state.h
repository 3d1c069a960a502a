// The event handlers' own state: the timer's phase and the idle event's passes and stamps.
#pragma once

#include <cstdint>

class CIntroPage;
class CPage;

// Phase counter of the timer event, 0..5; back to 0 after phase 5 and on every load.
extern uint32_t g_dwTickPhase;
// Game time at which the idle event last finished its pass over plants, features and objects.
extern uint32_t g_dwLastFullPass;
// The idle passes still to run over the plants, the features and the game objects.
extern uint32_t g_bPlantPassPending;
extern uint32_t g_bFeaturePassPending;
extern uint32_t g_bObjectPassPending;
// The game time seen by the idle event's last clock step.
extern uint32_t g_dwIdleClockStamp;
// Tick count of the last occasional-effects step.
extern uint32_t g_dwLastOccFXTick;
// The special pages of the ending and of death, each looked up once by name when first needed.
extern CPage* g_pGameEndPage;
extern CPage* g_pDeathPage;
// Pages and objects are the game's once a game runs, and while the engine loads one; before
// that only the intro page runs its own sequence, and the rest of the publication is the
// engine's alone.
bool GameRuns();
// The intro page when it is the page on screen before a game runs; none on any other page.
// Before a game only the intro takes the library's events, and only while it shows: the
// publication's other pages are the engine's alone.
CIntroPage* CurrentIntroPage();

// Puts the freshly built world into the state in which a game begins.
uint32_t PrepareInitialWorld();
