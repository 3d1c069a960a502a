// The world build: the set-up operations that construct every page, effect, cel, tank, site,
// feature, flow, object, plant and sound of the game and register them with the world, in the
// order of the world's lists (which is the order of the records in a saved game), and the
// teardown that takes the world back to the state the library loaded in.
#pragma once

#include <cstddef>
#include <cstdint>

class CPage;

// What the build makes of the story's, which comes after it: the special pages and the
// creature's start and reset. The story fills the table when the library loads; an empty slot
// makes nothing.
struct StoryMakers {
    CPage* (*introPage)(const char* name) = nullptr;
    CPage* (*deathPage)(const char* name) = nullptr;
    CPage* (*gameEndPage)(const char* name) = nullptr;
    // The creature idle with no sound, as a game begins.
    void (*startCreature)() = nullptr;
    // The creature back as the library loaded it.
    void (*resetCreature)() = nullptr;
};
extern StoryMakers g_StoryMakers;

// Set when an operation registered fewer objects in a list than it has rows: saved records
// would then load into the wrong objects, so saving and loading refuse while it is set.
extern uint32_t g_bWorldIncomplete;

// The whole sequence, once, while the library starts.
void BuildWorld();
// Frees every object of the world and puts the biomes, the clock, the creature and the body's
// place back as the library loaded them; the incomplete mark is cleared.
void DestroyWorld();

// The operations of the sequence, in their order.
void InitBiomes();
void InitPages();
void InitSites();
// The machines' pages that show effects of a site's page too (the dead biome's fuse box burns
// on its own page as on its basement's view). Their effects follow every site's in the world's
// list, so that a saved game's effect slots keep their order.
void InitMachinePageFX();
void InitPaths();
void InitOcean();
void InitWaterTanks();
void InitFeatures();
void InitAirFlows();
void InitWaterFlows();
void InitObjects();
void InitPlants();
void InitLocalFX();
// The rain machines and the tide, switched on once everything their start needs exists.
void StartRainAndTide();
void StartTimeline();
void StartStatusPage();
void InitSynth();

// The operations in the order BuildWorld runs them.
inline constexpr void (*const kWorldBuildSteps[])() = {
    InitBiomes,     InitPages,        InitSites,     InitMachinePageFX, InitPaths,
    InitOcean,      InitWaterTanks,   InitFeatures,  InitAirFlows,      InitWaterFlows,
    InitObjects,    InitPlants,       InitLocalFX,   StartRainAndTide,  StartTimeline,
    StartStatusPage, InitSynth};

// The end of an operation: the list it filled went from `before` to `now` entries for `rows`
// rows; a shortfall is logged and marks the world incomplete.
void CheckListGrowth(const char* list, size_t before, size_t now, size_t rows);
