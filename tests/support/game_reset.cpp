// Every global of the game library back to its state at load: the tests' fixtures and the fuzz
// targets start each case from it.
#include "tests/support/game_reset.h"

#include <new>

#include "game/body/self.h"
#include "game/content/world_build.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/names.h"
#include "game/events/event_state.h"
#include "game/events/key_events.h"
#include "game/events/rain_overlay.h"
#include "game/features/db6_cave.h"
#include "game/features/insects.h"
#include "game/features/lift.h"
#include "game/features/medical_scanner.h"
#include "game/features/pod.h"
#include "game/features/seals.h"
#include "game/features/thermos.h"
#include "game/features/water_sensors.h"
#include "game/objects/fishing_rod.h"
#include "game/objects/paper.h"
#include "game/simulation/air_flow.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/plant.h"
#include "game/simulation/sensor.h"
#include "game/story/creatures.h"
#include "game/story/game_progress.h"
#include "game/story/special_pages.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"

namespace {

// Destroys the object and constructs a new one in the same storage, so the global's address stays
// the same and its destructor can release what it held. T comes from the static type of the
// argument: passing a derived object through a base reference would construct only the base. T
// also needs a default constructor.
template <typename T>
void Rebuild(T& object)
{
    object.~T();
    new (&object) T();
}

}  // namespace

// The class objects are rebuilt first, the world before the others, and the plain variables are
// then assigned one by one. Pointers below are only set to null, never deleted, so ownership has
// to be settled by the destructors. A new global of the library needs its own line here with its
// load value, which is not always zero; otherwise one test's value leaks into the next.
void ResetGameGlobals()
{
    Rebuild(g_World);
    Rebuild(g_Timeline);
    Rebuild(g_Self);
    Rebuild(g_GameProgress);
    Rebuild(g_Synth);
    Rebuild(g_SubTechHandler);
    Rebuild(g_Rain);
    Rebuild(g_TypedWord);
    // This handle starts at 0xFFFFFFFF, not 0, as do the other sound, movie and animation handles
    // below.
    g_hScannerSound = 0xFFFFFFFF;
    Rebuild(g_EngineFX);
    Rebuild(g_MediaMute);
    // The list holds pointers because an initializer list cannot hold references; each biome is
    // rebuilt where it stands.
    for (CBiome* biome :
         {&g_RainforestBiome, &g_SavannahBiome, &g_OceanBiome, &g_UnderseaBiome, &g_DeadBiome,
          &g_ClubEdenBiome, &g_HouseBiome, &g_TunnelsBiome, &g_BasementsBiome}) {
        Rebuild(*biome);
    }
    g_bCelRangeReported = 0;
    g_bLookUpReported = 0;
    g_wTideStateShown = 0;
    g_dwLastTick = 0;
    g_bMediaMuted = 0;
    g_bGameRunning = 0;
    g_bPageChanged = 0;
    g_dwInsectsAvailable = 0;
    g_dwInsectLastTick = 0;
    g_bSuppressDescription = 0;
    // Assigning a fresh value resets the whole struct at once, including fields added to it later.
    g_FishingLine = FishingLine{};
    // Only the first character is cleared: that makes the string empty, while the bytes after it
    // keep their old content.
    g_szPaperReturnPage[0] = '\0';
    g_bFadingIn = 0;
    g_hTitleMusic = 0xFFFFFFFF;
    g_bLightsAlt = 0;
    g_bSiteRedraw = 0;
    g_dwFadeInPending = 0;
    g_dwTickPhase = 0;
    g_dwLastFullPass = 0;
    g_bPlantPassPending = g_bFeaturePassPending = g_bObjectPassPending = 0;
    g_dwIdleClockStamp = 0;
    g_dwLastOccFXTick = 0;
    // These are cleared after the world has been rebuilt, so no page pointer from the previous
    // case survives its deletion.
    g_pGameEndPage = g_pDeathPage = nullptr;
    g_szLogText[0] = '\0';
    g_bNewGameLoad = 0;
    g_bSkipNextDelta = 0;
    g_dwLastDrunkStep = 0;
    g_nDampedDx = g_nDampedDy = 0;
    g_bPageRefresh = 0;
    g_dwNextRationedMovie = 0;
    g_pLastOccFX = nullptr;
    g_dwLastOccFXTime = 0;
    g_bMainPageRepaintPending = 0;
    g_bDaylightRefreshPending = 0;
    g_dwMessageExpiry = 0;
    g_TopBarLastDrawn = g_MessageLineLastDrawn = {};
    g_dwCaptionHold = 0;
    g_pCurAmbient1 = g_pCurAmbient2 = g_pCurAmbient3 = nullptr;
    g_pCurDawnSet = g_pCurDaySet = g_pCurDuskSet = g_pCurNightSet = nullptr;
    g_wPrevDiurnalState = 0;
    g_bAltPalettes = g_bPrevAltPalettes = 0;
    g_pLastPaletteSet = nullptr;
    g_bRainingHere = 0;
    g_hWalkSound = 0xFFFFFFFF;
    g_LiftState = {};
    CPodDoor::s_hArrival = 0xFFFFFFFF;
    // The loop variable is a reference so that the array itself is written; a copy would leave the
    // old handles in place.
    for (uint32_t& handle : g_ahOceanAlarmAnim) handle = 0xFFFFFFFF;
    for (uint32_t& handle : g_ahSensorAnim) handle = 0xFFFFFFFF;
    g_hDeathMovie = g_hEndMovie = g_hEndMusic = 0xFFFFFFFF;
    g_dwEndDeadline = 0;
    g_bEndMovieDone = g_bEndJumpPending = 0;
    g_szNextEndPage[0] = '\0';
    CheatFlags = 0;
    g_pMirageCel = nullptr;
    g_pAlarmClock = nullptr;
    g_bSiteFoundOnLoad = 0;
    g_wLastBreathingMode = 0;
    // The starting volume is the silent constant, not simply zero.
    g_lLastHeartBeatVol = kHeartSilent;
    g_dwLastThirstHint = 0;
    g_dwSleepTime = 0;
    g_bSleepForced = g_bMayDream = g_bPillSleep = 0;
    // The energy limit starts at 80 while both steps below start at 0, so this line cannot join
    // their chained assignment.
    g_dSleepEnergyLimit = 80;
    g_dSleepEnergyStep = g_dSleepHealthStep = 0;
    g_bWorldIncomplete = 0;
    g_bSealsOpen = 0;
    g_hCookingSound = 0xFFFFFFFF;
    g_hCaveAlarm = 0xFFFFFFFF;
    g_hCaveAttack = 0xFFFFFFFF;
    g_pCaveCylinder = nullptr;
    // Emptying the hooks keeps those set by one test from being called in the next.
    g_JourneyHooks = {};
}
