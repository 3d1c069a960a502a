// The timer and idle events: the world advanced in five timer phases, and the idle work of the
// special pages, journeys and incremental passes.
#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/events/event_handlers.h"
#include "game/events/event_state.h"
#include "game/simulation/ocean.h"
#include "game/simulation/plant.h"
#include "game/story/creatures.h"
#include "game/story/game_progress.h"
#include "game/story/special_pages.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/event_table.h"
#include "platform/base/tick.h"

uint32_t g_dwTickPhase = 0;
uint32_t g_dwLastFullPass = 0;
uint32_t g_bPlantPassPending = 0;
uint32_t g_bFeaturePassPending = 0;
uint32_t g_bObjectPassPending = 0;
uint32_t g_dwIdleClockStamp = 0;
uint32_t g_dwLastOccFXTick = 0;
CPage* g_pGameEndPage = nullptr;
CPage* g_pDeathPage = nullptr;

namespace {

// Game seconds after the last finished idle pass beyond which the timer runs full passes.
constexpr uint32_t kFullPassInterval = 90;
// Real milliseconds between two occasional-effect steps.
constexpr uint32_t kOccFXInterval = 1000;
// Feature flag 0x1: a panel the timer refreshes; object flag 0x100: redrawn while held.
constexpr uint32_t kFeatureTimerPanel = 0x1;
constexpr uint32_t kObjectRedrawHeld = 0x100;

// The fourth phase: full passes when the idle passes have fallen behind, then the displays
// that follow the world.
void RefreshFromWorld()
{
    if (g_Timeline.m_dwTime - g_dwLastFullPass > kFullPassInterval) {
        g_World.UpdateAllGameObjects();
        g_World.UpdateAllFeatures();
        g_World.UpdateAllPlants();
    }
    if (!g_Self.m_bPanelShown) {
        CFeature* feature = g_Self.m_pFeature;
        if (feature && (feature->m_dwFlags & kFeatureTimerPanel) && g_Self.m_szLocation[0] != 'X') {
            feature->DisplayPanel(1);
        } else if (CPlant* plant = g_Self.m_pPlant) {
            plant->Display(1);
        }
    }
    CGameObj* held = g_Self.m_pObjHolding;
    if (held && (held->m_dwFlags & kObjectRedrawHeld)) held->UpdateDisplay(1);
    if (g_Self.m_pAirMask) g_Self.m_pAirMask->UpdateDisplay(1);
    if (g_Self.m_pGoggles) g_Self.m_pGoggles->UpdateDisplay(1);
}

// Looks a special page up once; nonzero while it wants more idle calls. A page of that name
// that is not the special page gets no idle work.
template <typename Special>
uint32_t UpdateSpecialPage(CPage*& page, const char* name)
{
    if (!page) page = g_World.FindPage(name);
    Special* special = dynamic_cast<Special*>(page);
    return special ? special->Update() : 0;
}

}  // namespace

void OnControlTimer()
{
    if (!g_bGameRunning || g_GameProgress.m_bGameEnd || g_GameProgress.m_bDeath ||
        g_Synth.m_wState == kKillingSequence) {
        return;
    }
    if (g_Self.m_bDeathPending) {
        g_Self.Die(0);
        return;
    }
    if (g_Self.m_pJourneyPath) return;
    if (!g_Self.m_bConscious && g_Self.m_bDreamEnded) return;
    if (g_Timeline.m_dwTicksPerGameSec == kClockStopped) return;

    switch (++g_dwTickPhase) {
        case 1:
            g_World.UpdateEnvironment();
            if (g_World.m_pOcean) g_World.m_pOcean->UpdateState(g_Timeline.m_dwTime);
            g_Timeline.Tick();
            break;
        case 2:
            g_World.UpdateAirFlows();
            break;
        case 3:
            g_World.UpdateWaterFlows();
            break;
        case 4:
            RefreshFromWorld();
            break;
        default:
            g_Self.Update(g_Self.m_bPanelShown || g_Self.m_pJourneyPath ? 0 : 1);
            g_dwTickPhase = 0;
            break;
    }
}

uint32_t OnIdleTick(uint32_t idleCount)
{
    if (!g_bGameRunning) {
        CIntroPage* intro = CurrentIntroPage();
        return intro ? intro->Update() : 0;
    }
    if (g_GameProgress.m_bGameEnd)
        return UpdateSpecialPage<CGameEndPage>(g_pGameEndPage, "eGameEnd");
    if (g_Self.m_pJourneyPath) return g_Self.m_pJourneyPath->Arrive();
    if (g_GameProgress.m_bDeath) return UpdateSpecialPage<CDeathPage>(g_pDeathPage, "eDeath");
    if (g_Self.m_bDeathPending) {
        g_Self.Die(0);
        return 0;
    }
    if (g_Synth.m_wState == kKillingSequence) return 0;

    // The drunken cursor steps on its own short period: it keeps the calls coming at once.
    const bool drunk = g_EngineFX.UpdateDrunkenCursor() != 0;
    g_Synth.Update();
    g_SubTechHandler.Update();
    g_Self.Sleep();
    if (g_Self.m_pFeature) g_Self.m_pFeature->OnIdle();

    const uint32_t now = g_Timeline.m_dwTime;
    if (idleCount == 0) {
        uint32_t tick = plat::GetTickCount();
        if (plat::TickDiff(tick, g_dwLastOccFXTick) > kOccFXInterval && g_Self.m_pPage) {
            g_Self.m_pPage->UpdateOccFX();
            g_dwLastOccFXTick = tick;
        }
        return 1;
    }
    if (idleCount == 1) {
        g_Timeline.Tick();
        if (g_Timeline.m_dwTime != g_dwIdleClockStamp) {
            g_dwIdleClockStamp = g_Timeline.m_dwTime;
            g_bPlantPassPending = g_bFeaturePassPending = g_bObjectPassPending = 1;
        }
        return 1;
    }
    if (g_bPlantPassPending) g_bPlantPassPending = g_World.UpdateNextPlant(now);
    if (g_bFeaturePassPending) g_bFeaturePassPending = g_World.UpdateNextFeature(now);
    if (g_bObjectPassPending) g_bObjectPassPending = g_World.UpdateNextGameObject(now);
    if (!g_bPlantPassPending && !g_bFeaturePassPending && !g_bObjectPassPending) {
        g_dwLastFullPass = now;
        // This game second's passes are done: what is left only watches the time, so the
        // engine may wait for its next frame before the next call.
        if (!drunk) return kIdleTickWhenDue;
    }
    return kIdleTickAgain;
}
