#include "game/content/world_build.h"

#include <new>

#include "game/body/self.h"
#include "game/content/site_records.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/names.h"
#include "game/features/db6_cave.h"
#include "game/simulation/biome.h"
#include "game/simulation/ocean.h"
#include "game/world/page.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_results.h"

StoryMakers g_StoryMakers;
uint32_t g_bWorldIncomplete = 0;

namespace {

// 08:00 of the first day.
constexpr uint32_t kStartTime = 28800;
// The engine calls the library's timer event every second.
constexpr uint32_t kTimerSeconds = 1;
// Where the player stands when a game begins.
constexpr const char* kStartSite = "R4";
constexpr const char* kStatusPage = "status";
constexpr const char* kStatusPalette = "palettes\\status\\status.pal";

CBiome* const kBiomes[] = {&g_RainforestBiome, &g_SavannahBiome, &g_OceanBiome,
                           &g_UnderseaBiome,   &g_DeadBiome,     &g_ClubEdenBiome,
                           &g_HouseBiome,      &g_TunnelsBiome,  &g_BasementsBiome};

// The player's place and every object the body points at were the world's.
void ForgetBodyPlace()
{
    g_Self.m_pPage = nullptr;
    g_Self.m_pSite = g_Self.m_pLastSite = nullptr;
    g_Self.m_pJourneyPath = nullptr;
    g_Self.m_pBiome = nullptr;
    g_Self.m_pCel = nullptr;
    g_Self.m_pPlant = g_Self.m_pLastFruitPlant = nullptr;
    g_Self.m_pFeature = nullptr;
    g_Self.m_pObjHolding = g_Self.m_pObjUnderCursor = nullptr;
    g_Self.m_pGoggles = g_Self.m_pAirMask = nullptr;
    CopyName("R4", g_Self.m_szLocation);
    g_pMirageCel = nullptr;
}

}  // namespace

void CheckListGrowth(const char* list, size_t before, size_t now, size_t rows)
{
    if (now == before + rows) return;
    LogLine("World build: %s has %zu of %zu", list, now, before + rows);
    g_bWorldIncomplete = 1;
}

void BuildWorld()
{
    for (void (*step)() : kWorldBuildSteps) step();
}

void DestroyWorld()
{
    // The world's destructor frees every object it holds; a new one starts as at load.
    g_World.~CWorld();
    new (&g_World) CWorld();
    for (CBiome* biome : kBiomes) {
        biome->~CBiome();
        new (biome) CBiome();
    }
    g_pLastOccFX = nullptr;
    g_pCurAmbient1 = g_pCurAmbient2 = g_pCurAmbient3 = nullptr;
    g_pCurDawnSet = g_pCurDaySet = g_pCurDuskSet = g_pCurNightSet = nullptr;
    ResetAmbientSounds();
    g_Timeline.~CTimeline();
    new (&g_Timeline) CTimeline();
    if (g_StoryMakers.resetCreature) g_StoryMakers.resetCreature();
    ForgetBodyPlace();
    // Objects found once by name and kept: the next world finds its own.
    g_pAlarmClock = nullptr;
    g_pCaveCylinder = nullptr;
    g_bWorldIncomplete = 0;
}

void InitBiomes()
{
    for (CBiome* biome : {&g_RainforestBiome, &g_SavannahBiome, &g_OceanBiome, &g_DeadBiome}) {
        biome->m_dSolarGain = 10.0;
        biome->m_dwFlags |= kBiomeScored;
    }
    g_ClubEdenBiome.m_dSolarGain = 10.0;
    g_ClubEdenBiome.m_dwLightsMask = 0x20000000u;
    for (CBiome* biome : {&g_UnderseaBiome, &g_TunnelsBiome, &g_BasementsBiome}) {
        biome->m_dFixedTemp = 15.0;
        biome->m_dwFlags |= kBiomeFixedTemp;
    }
    g_HouseBiome.m_dwLightsMask = 0x10000000u;
    // The player sleeps longer and better in the house.
    g_HouseBiome.m_dSleepGain = 1.5;
    g_HouseBiome.m_dSleepLength = 1.5;
}

void InitOcean()
{
    const size_t before = g_World.m_waterTanks.size();
    // The constructor makes it the world's ocean.
    g_World.AddWaterTank(new (std::nothrow)
                             COcean("ocean", "O1", 12.0, 11.5, 4.3, 8.38, 3.7, 25.0));
    CheckListGrowth("water tanks", before, g_World.m_waterTanks.size(), 1);
}

void StartTimeline()
{
    g_Timeline.SetStartTime(kStartTime);
    const uint32_t result = SetControlTimer(kTimerSeconds);
    if (result != kCfResultSuccess) LogLine("StartTimeline: SetControlTimer refused (%u)", result);
}

void StartStatusPage()
{
    if (!OpenSimStatusWindow(kStatusPage)) {
        LogLine("StartStatusPage: OpenSimStatusWindow refused (%u)", g_dwLastControlResult);
    }
    // The loader answers 0 without a line of its own and leaves the panel's palette alone.
    if (!g_EngineFX.LoadPaletteFile(
            kStatusPalette, reinterpret_cast<plat::PaletteEntry*>(g_Self.m_StatusPalette))) {
        LogLine("StartStatusPage: cannot load %s", kStatusPalette);
    }
    g_Self.m_pSite = g_World.FindSite(kStartSite);
    CopyName(kStartSite, g_Self.m_szLocation);
}

void InitSynth()
{
    if (g_StoryMakers.startCreature) g_StoryMakers.startCreature();
}
