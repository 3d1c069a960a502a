// Start-up and shut-down of the library: building the world and the state a game begins in.
#include <cstdio>

#include "game/content/world_build.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/events/event_handlers.h"
#include "game/events/event_state.h"
#include "game/simulation/biome_cel.h"
#include "game/story/game_progress.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"

namespace {

// Destroys the game objects stem1..stemCount, which the story brings back later.
void DestroyNumberedObjects(const char* stem, int count)
{
    for (int n = 1; n <= count; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%d", stem, n);
        if (CGameObj* object = g_World.FindGameObject(name)) {
            object->Destroy();
        } else {
            EngineLog(g_szLogText);
        }
    }
}

}  // namespace

uint32_t OnInit()
{
    plat::Srand(plat::GetTickCount());
    EngineLog("**** normal version ****");
    EngineLog("");
    EngineLog("language: ENGLISH");
    EngineLog("");
    // The cost of measuring is taken off the world build's time.
    g_GameProgress.StartBenchmark("calibrating...");
    g_GameProgress.StopBenchmark();
    g_GameProgress.m_dwBenchmarkCalibration = g_GameProgress.m_dwLastBenchmark;
    g_GameProgress.StartBenchmark("initialising...");
    g_EngineFX.Init();
    BuildWorld();
    g_GameProgress.Init();
    PrepareInitialWorld();
    g_World.UpdateBiomeCels();
    // The first site the player enters is drawn afresh and fades in from black.
    g_bSiteRedraw = 1;
    g_dwFadeInPending = 2;
    g_GameProgress.StopBenchmark();
    return 0;
}

uint32_t PrepareInitialWorld()
{
    // The evolution biome starts without power.
    g_World.CutPower(kPowerDeadBiome);
    if (CFeature* wave = g_World.FindFeature("fbo1Wave")) {
        wave->Activate();
    } else {
        EngineLog(g_szLogText);
    }
    DestroyNumberedObjects("baby", 7);
    DestroyNumberedObjects("dbaby", 6);
    // It rains at R4 when the game begins.
    if (CBiomeCel* cel = g_World.FindBiomeCel("R4")) {
        cel->m_dwFlags |= kCelRaining;
    } else {
        EngineLog(g_szLogText);
    }
    return 0;
}

void OnShutdown()
{
    g_EngineFX.Exit();
    g_World.StopAllLocalFX();
    DestroyWorld();
    g_pGameEndPage = g_pDeathPage = nullptr;
}
