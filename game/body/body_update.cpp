// The body update over game time: hunger, thirst, energy, temperature against the cel's air and
// the player's clothing, breathing, the drug levels, healing, the afflictions, malaria, the
// clamps, death and the cue flags of the update.
#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/core/utilities.h"
#include "game/simulation/biome_cel.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"

CBiomeCel* g_pMirageCel = nullptr;

namespace {

constexpr uint32_t kWhiteAngelTripLength = 1080;
constexpr uint32_t kPeyoteTripLength = 720;
constexpr int32_t kTripReturnY = 328;
constexpr uint32_t kKeepPaletteIndex = 54;
// The savannah cel whose health decides the mirage, and the mirage's spot-effect group.
constexpr const char* kMirageCelName = "S9";
constexpr uint16_t kMirageFX = 10000;
// Milestone bit: malaria may be caught at R4.
constexpr uint32_t kMilestoneMalaria = 0x80;
// A collapse from exhaustion waits for the cursor to have rested on nothing for this long.
constexpr uint32_t kCollapseIdleMs = 1000;

uint32_t Milestones()
{
    return g_ProgressLinks.pdwMilestones ? *g_ProgressLinks.pdwMilestones : 0;
}

// The clock's felt-temperature offset of the current site; 0 without one.
double SiteTemperatureOffset(const CSite* site)
{
    if (!site) return 0.0;
    return site->GetTemperatureOffset(g_Timeline.m_wDiurnalState, g_Timeline.m_dDiurnalFraction);
}

// Ends a hallucination: back to the page it started from, fading through black.
void EndTrip(const char* returnPage)
{
    g_EngineFX.FadeToColour(0, 0, 0, 2, 100, kKeepPaletteIndex);
    g_EngineFX.JumpToPage(returnPage, 0, kTripReturnY, 0, 0);
    g_EngineFX.FadeToCurrentPalette(3);
}

}  // namespace

double CSelf::TemperatureChange(double target, double dt) const
{
    if (target == m_dTemperature) return 0;
    double d = (target - m_dTemperature) * dt / 2250;
    if (target < m_dTemperature && m_dIdealTemp < m_dTemperature)
        d -= (m_dTemperature - m_dIdealTemp) * dt / 562.5;
    if (target > m_dTemperature && m_dIdealTemp > m_dTemperature)
        d += (m_dIdealTemp - m_dTemperature) * dt / 562.5;
    return d;
}

uint32_t CSelf::CatchMalaria()
{
    if (m_bImmuneToMalaria || m_dwMalaria) return 0;
    m_dwMalaria = 1;
    return 1;
}

void CSelf::Update(uint32_t interactive)
{
    // Asleep nothing moves, not even the time of the last update: waking sets it.
    if (!m_bConscious) return;
    const uint32_t now = g_Timeline.m_dwTime;
    const uint32_t elapsed = now - m_dwTimeLastUpdate;
    m_dwTimeLastUpdate = now;
    if (elapsed == 0) return;

    // During a hallucination the body neither ages nor heals.
    if (m_bWhiteAngelTripOn) {
        m_dwWhiteAngelTrip += elapsed;
        if (interactive && m_dwWhiteAngelTrip >= kWhiteAngelTripLength) {
            m_bWhiteAngelTripOn = 0;
            EndTrip(m_szReturnPage);
        }
        return;
    }
    if (m_bPeyoteTripOn) {
        m_dwPeyoteTrip += elapsed;
        if (interactive && m_dwPeyoteTrip >= kPeyoteTripLength) {
            m_bPeyoteTripOn = 0;
            EndTrip(m_szReturnPage);
        }
        return;
    }

    m_dwElapsed = elapsed;
    const uint32_t tick = plat::GetTickCount();
    CBiomeCel* cel = m_pCel;
    if (!cel) return;

    // A death already pending (the world ran on after it, in a rest's hour) keeps its cause:
    // no loss of a later update outweighs it.
    m_bDeathCauseKept = m_bDeathPending;
    if (!m_bDeathPending) m_wDeathCause = 0;
    m_dLargestLoss = 0;
    m_bImmuneToMalaria = 0;
    m_Cues = {};
    m_bAbleToSleep = 1;
    m_wBreathing &= 0x00FF;
    const double dt = elapsed;
    const double airTemp = cel->m_dAirTemp;

    // Food and water.
    if (now - m_dwLastWokeUp > 86400) ReduceEnergy(dt / 240);
    ReduceNutrition(dt / 576);
    if (m_dNutrition < 45.5) ReduceEnergy(dt / 2880);
    if (m_dNutrition < 20) LoseHealth(dt / 4320, kDeathMalnutrition, 0);
    ReduceProtein(dt / 10800);
    if (m_dProtein < 20) LoseHealth(dt / 28800, kDeathProtein, 0);
    ReduceHydration(dt / 864);
    if (airTemp > 20) ReduceHydration(dt * (airTemp - 20) / 8640);
    if (m_dHydration < 20) {
        m_wBreathing |= kBreathingDehydrated;
        LoseHealth(dt / 1728, kDeathDehydration, 0);
    }

    // The mirage: the thirsty, overheated player sees a healthy savannah's water. Without the
    // cel there is none, and the cel is looked for again next time.
    bool mirage = false;
    if (m_dHydration < 20 && m_dTemperature > 65) {
        if (!g_pMirageCel) g_pMirageCel = g_World.FindBiomeCel(kMirageCelName);
        mirage = g_pMirageCel && !(g_pMirageCel->m_dwFlags & kCelFlooded) &&
                 g_pMirageCel->m_dPlantHealth > 0.2;
    }
    if (mirage) {
        if (!m_bMirageOn) {
            m_bMirageOn = 1;
            g_World.SwitchFX(kMirageFX, 1);
        }
    } else if (m_bMirageOn) {
        m_bMirageOn = 0;
        g_World.SwitchFX(kMirageFX, 0);
    }

    // Temperature: the felt air against the body, and the body's own regulation, which only
    // ever adds to a change that already goes its way.
    double felt = airTemp;
    if (m_bWearingPoncho) felt += 15;
    if (cel->m_dwFlags & kCelRaining) felt -= 10;
    if (m_pJourneyPath) felt += 10;
    AddTemperature(TemperatureChange((SiteTemperatureOffset(m_pSite) + felt) * 2.5, dt));
    if (m_dTemperature > 73)
        LoseHealth((m_dTemperature - 73) * dt / 3600, kDeathHeatstroke, 0);
    else if (m_dTemperature < 27)
        LoseHealth((27 - m_dTemperature) * dt / 3600, kDeathExposure, 0);

    // Air.
    if (!(m_wBreathing & kBreathingMask)) {
        if (cel->m_dPollution > 50) {
            m_wBreathing |= kBreathingFumes;
            if (m_dwFumes == 0) m_dwFumes = 1;
        }
        if (cel->m_dOxygen < 16) m_wBreathing |= kBreathingThinAir;
    }

    // A heart at full volume after a stimulant overdose.
    if (m_lHeartBeatVol == 0 && !m_pJourneyPath) {
        Die(kDeathStimulants);
        return;
    }

    // The drug levels fall.
    const double fall = -dt / 8640;
    m_dStimulant += fall;
    if (m_dStimulant < 0) m_dStimulant = 0;
    m_dSedative += fall;
    if (m_dSedative <= 0) {
        m_dSedative = 0;
        m_dwSleepingPill = 0;
    }
    m_dSalt += fall;
    if (m_dSalt < 0) m_dSalt = 0;

    AddHealth(dt / 43200);
    UpdateAfflictions();

    if (plat::EqualsNoCase(m_szLocation, "R4") && (Milestones() & kMilestoneMalaria) &&
        cel->m_dSoilWater > 30 && Chance(dt / 72)) {
        CatchMalaria();
    }

    if (CheatFlags & kCheatImmortal) {
        m_dHealth = m_dEnergy = m_dHydration = m_dNutrition = m_dProtein = 100;
        m_dTemperature = 50;
        return;
    }

    Clamp(&m_dHealth, 0, MaxHealth());
    Clamp(&m_dEnergy, 0,
          m_dHealth + m_dEnergyGainCoca + m_dEnergyGainGuarana + m_dEnergyGainCoffee +
              m_dEnergyGainAdrenaline);
    Clamp(&m_dEnergy, 0, 100);
    Clamp(&m_dTemperature, 0, 100);
    Clamp(&m_dNutrition, 0, 100);
    Clamp(&m_dHydration, 0, 100);

    if (m_dHealth == 0 && !m_pJourneyPath) {
        Die(0);
        return;
    }

    m_Cues.bHealthBelow10 = m_dHealth < 10;
    m_Cues.bHealthBelow30 = m_dHealth < 30;
    if (m_dEnergy > 80) m_bAbleToSleep = 0;

    const bool collapse = m_dEnergy <= 0 && interactive && m_dwLastHighlightTick != 0 &&
                          plat::TickDiff(tick, m_dwLastHighlightTick) > kCollapseIdleMs &&
                          !m_pJourneyPath;
    if (collapse) {
        GoToSleep(1, 1, 1);
    } else {
        if (m_dEnergy < 22.5) m_Cues.bEnergyBelow22_5 = 1;
        if (m_dEnergy < 10) {
            m_wBreathing |= kBreathingPanting;
            m_Cues.bEnergyBelow10 = 1;
        }
        if (m_dHydration < 40) m_Cues.bHydrationBelow40 = 1;
        if (m_dTemperature > 73)
            m_Cues.bVeryHot = 1;
        else if (m_dTemperature > 65)
            m_Cues.bHot = 1;
        else if (m_dTemperature < 30)
            m_Cues.bCold = 1;
        else if (m_dTemperature < 40)
            m_Cues.bCool = 1;
        if (m_dNutrition < 80) m_Cues.bNutritionBelow80 = 1;
    }

    ComputeStateWords();
    if (interactive) {
        RefreshSounds();
        PlayCharacterSounds();
        DisplayTopBar(0, 0, 0, 0);
    }
}
