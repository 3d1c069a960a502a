// Flags of the game in play that the world, the objects and the event handlers share.
#pragma once

#include <cstdint>

// 0 while the intro runs; 1 from the first new game or load that succeeds.
extern uint32_t g_bGameRunning;
// The page on screen no longer matches a held copy of it (an object was picked up or dropped).
extern uint32_t g_bPageChanged;
// A site-entry fade from black is running.
extern uint32_t g_bFadingIn;
// The typed test commands' switches; bit 0x1 keeps the body's vitals full.
extern uint32_t CheatFlags;
inline constexpr uint32_t kCheatImmortal = 0x1;

class CPage;
class CSite;

// Where the player is, as the world sees it: the player's body fills these when the library
// loads. Either may be null while the body is not there.
struct PlayerLocationHooks {
    CSite* (*currentSite)();
    CPage* (*currentPage)();
    // The player is awake and on no journey.
    uint32_t (*awakeAndStill)();
    // The body update by the game time passed (interactive 0 from the time skip).
    void (*update)(uint32_t interactive);
};
extern PlayerLocationHooks g_PlayerLocationHooks;

// The current site and page; none while unknown.
CSite* CurrentSite();
CPage* CurrentPage();
// FALSE while the body is not there.
uint32_t PlayerAwakeAndStill();

// The title music started by the intro page; 0xFFFFFFFF when none.
extern uint32_t g_hTitleMusic;

// The main page is to be repainted at the next site entry.
extern uint32_t g_bMainPageRepaintPending;
