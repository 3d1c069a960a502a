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

class CBiomeCel;
class CFeature;
class CGameObj;
class CPage;
class CPath;
class CPlant;
class CSite;

// The body's members that sites and paths read and change. Until the body lends its own, each
// points at a stand-in of the world's: no feature, no journey, nothing held, energy 0.
struct PlayerMembers {
    CPath** journeyPath;
    CFeature** feature;
    CPlant** plant;
    CSite** lastSite;
    CBiomeCel** cel;
    CGameObj** holding;
    CGameObj** goggles;
    const char* location;  // the current page's name, upper case
    const char* hotspot;   // the hotspot under the pointer, upper case; empty when none
    double* energy;
    double* weightCarried;
    // The last walk: its link name (12 bytes), length, game seconds and energy cost.
    char* lastPath;
    double* lastPathLength;
    uint32_t* lastWalkTime;
    double* lastWalkEnergy;
    uint32_t* timeLastJourney;  // game time the last journey ended
    double* nutrition;
    uint32_t* conscious;         // 0 while the sleep page is current
    uint32_t* whiteAngelTripOn;  // the first hallucination runs
    uint32_t* endTripRequest;    // the body ends the hallucination at its next idle step
};

// Where the player is, as the world sees it: the player's body fills these when the library
// loads. A function may be null while the body is not there.
struct PlayerLocationHooks {
    CSite* (*currentSite)();
    CPage* (*currentPage)();
    // The player is awake and on no journey.
    uint32_t (*awakeAndStill)();
    // The body's update by the elapsed game time (full 0 from time skips and journeys).
    void (*update)(uint32_t full);
    void (*clearTextWindow)();
    // The player suffers a consumable (a spider bite is 310).
    void (*consume)(uint32_t kind);
    // The carried weight grows or shrinks by an object's weight.
    uint32_t (*pickUp)(double weight);
    uint32_t (*drop)(double weight);
    PlayerMembers player;
};
extern PlayerLocationHooks g_PlayerLocationHooks;

// The player's members as the world reaches them.
inline PlayerMembers& Player()
{
    return g_PlayerLocationHooks.player;
}

// The current site and page; none while unknown.
CSite* CurrentSite();
CPage* CurrentPage();
// FALSE while the body is not there.
uint32_t PlayerAwakeAndStill();

// The title music started by the intro page; 0xFFFFFFFF when none.
extern uint32_t g_hTitleMusic;

// Hotspot captions wait until this tick: a site entry's fade from black sets it 6000 ms
// ahead, page-ready clears it; 0 none.
extern uint32_t g_dwCaptionHold;

// The main page is to be repainted at the next site entry.
extern uint32_t g_bMainPageRepaintPending;
