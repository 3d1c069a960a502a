// Symptoms, diseases, poisons and drugs over time: one pass advances every affliction timer by
// the seconds of the step, applies its health loss, energy crash or heartbeat, keeps the
// symptom bits and raises the cue flags.
#include "game/body/body_sounds.h"
#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/simulation/biome_cel.h"
#include "game/world/timeline.h"
#include "game/world/world.h"

namespace {

constexpr uint32_t kHour = 3600;
constexpr uint32_t kDay = 86400;
// The mescal spot effects.
constexpr uint16_t kMescalFX = 50000;
// Without a cel the air counts as clean.
constexpr double kCleanOxygen = 21;
constexpr double kCleanPollution = 0;

// A heartbeat volume on its way down, cut toward zero like the rest of the body's volumes.
int32_t HeartVolume(double value)
{
    return static_cast<int32_t>(value);
}

struct SymptomString {
    uint32_t bit;
    uint32_t id;
};

// The lookup compares for equality, so an entry holds a single bit and a combined mask finds
// nothing.
constexpr SymptomString kSymptomStrings[] = {
    {kSymptomAsphyxiating, 206},   {kSymptomChills, 202},
    {kSymptomSpiderBite, 215},     {kSymptomBreathingDifficulty, 204},
    {kSymptomQueasy, 203},         {kSymptomStomachCramps, 211},
    {kSymptomNausea, 212},         {kSymptomHeatstroke, 208},
    {kSymptomBreathlessness, 205}, {kSymptomHungover, 210},
    {kSymptomBlisteredHand, 213},  {kSymptomFeelWeird, 214},
    {kSymptomPalpitations, 209},   {kSymptomLungsHurt, 342},
    {kSymptomSmokeDamage, 344},    {kSymptomIndigestion, 353},
    {kSymptomDrunk, 335},
};

// A symptom its rule sets is no longer a cured one.
void SetSymptom(CSelf& self, uint32_t bit)
{
    self.m_dwSymptoms |= bit;
    self.m_dwSymptomsCured &= ~bit;
}

// Leaves m_dwSymptomsCured alone, so a symptom that merely passes is not recorded as cured.
void ClearSymptom(CSelf& self, uint32_t bit)
{
    self.m_dwSymptoms &= ~bit;
}

// The drinks' first hour is drunkenness, then up to ten hours of hangover.
void UpdateDrink(CSelf& self, uint32_t& timer, bool mescal)
{
    // Zero means no drink is at work; otherwise the timer holds the seconds since it began.
    if (!timer) return;
    timer += self.m_dwElapsed;
    if (timer < kHour) return;
    // Tested before the hangover so that one long step can jump straight to the end: 36000 seconds
    // or more clears both symptoms at once.
    if (timer >= 10 * kHour) {
        timer = 0;
        ClearSymptom(self, kSymptomDrunk | kSymptomHungover);
        if (mescal) g_World.SwitchFX(kMescalFX, 0);
        return;
    }
    // The drunk bit doubles as the mark that the change to hangover is still to come; clearing it
    // makes this block run once.
    if (self.m_dwSymptoms & kSymptomDrunk) {
        ClearSymptom(self, kSymptomDrunk);
        // A hallucination in progress keeps pan reporting as it is.
        if (!self.m_bWhiteAngelTripOn && !self.m_bPeyoteTripOn) SetPanReporting(0);
        if (mescal) g_World.SwitchFX(kMescalFX, 0);
    }
    SetSymptom(self, kSymptomHungover);
    self.m_Cues.bRetch = 1;
    // One point per 720 seconds, so an hour costs 5. Update clamps hydration after this pass,
    // which catches a fall below 0.
    self.m_dHydration -= self.m_dwElapsed / 720.0;
}

// A poison that works for a game day: nausea or cramps, retching or vomiting, a slow loss.
void UpdatePoison(CSelf& self, uint32_t& timer, double& healthLoss, uint32_t symptom,
                  uint16_t cause)
{
    if (!timer) return;
    timer += self.m_dwElapsed;
    if (timer > kDay) {
        timer = 0;
        // The total belongs to one poisoning, so the next starts again from 0.
        healthLoss = 0;
        ClearSymptom(self, symptom);
        return;
    }
    // The first two seconds bring neither symptom nor loss.
    if (timer <= 2) return;
    SetSymptom(self, symptom);
    // Vomiting needs ten minutes of poison and more than a day since the last time. With the last
    // at 50000 and the time now 140000, the gap of 90000 exceeds 86400; a shorter gap gives
    // retching.
    if (timer > 600 && g_Timeline.m_dwTime - self.m_dwLastBarfed > kDay)
        self.m_Cues.bVomit = 1;
    else
        self.m_Cues.bRetch = 1;
    // One point per 1800 seconds, 48 over a full day. The same amount goes into the caller's
    // running total.
    const double loss = self.m_dwElapsed / 1800.0;
    self.LoseHealth(loss, cause, 0);
    healthLoss += loss;
}

// A malaria drug protects for its days and cures a running malaria.
void UpdateMalariaDrug(CSelf& self, uint32_t& timer, uint32_t days)
{
    if (!timer) return;
    timer += self.m_dwElapsed;
    if (timer > days * kDay) {
        timer = 0;
        return;
    }
    // Update clears this flag at the start of each pass, so a working drug has to set it again
    // every time.
    self.m_bImmuneToMalaria = 1;
    if (!self.m_dwMalaria) return;
    // With the timer at 0, the malaria block later in the same pass is skipped.
    self.m_dwMalaria = 0;
    PlaySigh();
    // Half the recorded loss comes back: 12 points lost return 6. The record is then emptied for a
    // later infection.
    self.AddHealth(self.m_dMalariaHealthLoss * 0.5);
    self.m_dMalariaHealthLoss = 0;
}

}  // namespace

uint32_t CSelf::GetSymptomStringID(uint32_t bit)
{
    for (const SymptomString& entry : kSymptomStrings)
        if (entry.bit == bit) return entry.id;
    LogLine("CSelf::GetSymptomStringID duff symptom %x", bit);
    return 0;
}

// Update calls this after setting m_dwElapsed and clearing the cues and the malaria immunity, and
// before it clamps the levels and checks for death. A timer of 0 means the affliction is absent;
// otherwise it counts seconds and is advanced before its phase is judged. Phase ends are tested
// before late phases, so a long step cannot run a formula past its range.
void CSelf::UpdateAfflictions()
{
    const uint32_t elapsed = m_dwElapsed;
    const double dt = elapsed;
    const bool mask = m_wBreathing & kBreathingMask;
    const double oxygen = m_pCel ? m_pCel->m_dOxygen : kCleanOxygen;
    const double pollution = m_pCel ? m_pCel->m_dPollution : kCleanPollution;

    // Both are worked out afresh from the current air, so they vanish as soon as it improves or a
    // mask is worn.
    ClearSymptom(*this, kSymptomBreathlessness | kSymptomAsphyxiating);
    if (!mask) {
        if (oxygen < 14) {
            SetSymptom(*this, kSymptomAsphyxiating);
            // The loss grows with the shortage: at oxygen 10, 360 seconds cost 4 points.
            LoseHealth((14 - oxygen) * dt / 360, kDeathAsphyxia, 0);
        } else if (oxygen < 16) {
            SetSymptom(*this, kSymptomBreathlessness);
        }
    }
    // Sets only the symptom; Update has already taken the health loss for the same limit of 73.
    if (m_dTemperature > 73)
        SetSymptom(*this, kSymptomHeatstroke);
    else
        ClearSymptom(*this, kSymptomHeatstroke);

    // Nothing in this pass ends the venom. It costs 5 points an hour until the timer is zeroed
    // elsewhere.
    if (m_dwSpiderVenom) {
        m_dwSpiderVenom += elapsed;
        LoseHealth(dt / 720, kDeathSpider, 0);
        SetSymptom(*this, kSymptomSpiderBite);
    }

    if (m_dwHogweedBurn) {
        m_dwHogweedBurn += elapsed;
        if (m_dwHogweedBurn > kDay) {
            m_dwHogweedBurn = 0;
            ClearSymptom(*this, kSymptomBlisteredHand);
        } else {
            m_Cues.bBurn = 1;
            SetSymptom(*this, kSymptomBlisteredHand);
        }
    }

    // The lungs recover in clean air but stay damaged until cured.
    if (m_dwFumes) {
        if (mask || pollution < 50) {
            ClearSymptom(*this, kSymptomBreathingDifficulty);
            SetSymptom(*this, kSymptomSmokeDamage);
            // Counts back toward 1 and stops there, because 0 would end the smoke damage without a
            // cure. From 500, a step of 200 leaves 300 and a step of 600 leaves 1. The 64-bit sum
            // keeps elapsed + 1 from wrapping.
            m_dwFumes = uint64_t{elapsed} + 1 >= m_dwFumes ? 1 : m_dwFumes - elapsed;
        } else {
            m_dwFumes += elapsed;
            m_Cues.bLightCough = 1;
            ClearSymptom(*this, kSymptomSmokeDamage);
            SetSymptom(*this, kSymptomBreathingDifficulty);
            if (m_dwFumes > kHour) m_Cues.bWheeze = m_Cues.bMediumCough = 1;
            if (m_dwFumes > 3 * kHour) m_Cues.bHeavyCough = 1;
            // At exactly 50 the cough goes on but costs no health.
            if (pollution > 50) LoseHealth(dt / 720, kDeathSmoke, 0);
        }
    }

    // The stimulants: a late phase that slows the heart toward its end, which silences it.
    if (m_dwCoffee) {
        m_dwCoffee += elapsed;
        const double x = m_dwCoffee;
        if (m_dwCoffee > 2 * kHour) {
            m_dwCoffee = 0;
            m_dEnergyGainCoffee = 0;
            m_byDosesCoffee = 0;
            // The stimulants share this one volume, so a later block in its own late phase
            // overwrites what is set here.
            m_lHeartBeatVol = kHeartSilent;
        } else if (m_dwCoffee > kHour) {
            // Falls from -2000 at one hour to -3000 at two; 5400 seconds give -2500. The
            // late-phase formulas start below 0 because Update treats a volume of exactly 0 as a
            // fatal overdose.
            m_lHeartBeatVol = HeartVolume((x - 3600) * (-1 / 3.6) - 2000);
            ReduceEnergy(m_byDosesCoffee * dt / 360);
        }
    }
    if (m_dwGuarana) {
        m_dwGuarana += elapsed;
        const double x = m_dwGuarana;
        if (m_dwGuarana > 23400) {
            m_byDosesGuarana = 0;
            m_dwGuarana = 0;
            m_dEnergyGainGuarana = 0;
            m_lHeartBeatVol = kHeartSilent;
        } else if (m_dwGuarana > 16200) {
            // Falls from -1500 to about -3000 over the last two hours, with no energy crash.
            m_lHeartBeatVol = HeartVolume((x - 16200) * -0.2083333 - 1500);
        }
    }
    if (m_dwCoca) {
        m_dwCoca += elapsed;
        const double x = m_dwCoca;
        if (m_dwCoca > 30600) {
            m_dwCoca = 0;
            m_byDosesCoca = 0;
            m_dEnergyGainCoca = 0;
            m_lHeartBeatVol = kHeartSilent;
        } else if (m_dwCoca > 23400) {
            m_lHeartBeatVol = HeartVolume((x - 23400) * (-1 / 3.6) - 1000);
            // The crash grows with the doses: 25 points of energy an hour for each.
            ReduceEnergy(m_byDosesCoca * dt / 144);
            ReduceNutrition(dt / 360);
        }
    }
    if (m_dwAdrenaline) {
        m_dwAdrenaline += elapsed;
        const double x = m_dwAdrenaline;
        // Adrenaline sets a running sleeping pill back to 1, a value the last line of this method
        // does not advance.
        if (m_dwSleepingPill > 1) {
            m_dwSleepingPill = 1;
            m_wSleepingPillsPopped = 0;
        }
        if (m_dwAdrenaline > 2 * kHour) {
            m_lHeartBeatVol = kHeartSilent;
            m_dwAdrenaline = 0;
            m_dEnergyGainAdrenaline = 0;
        } else if (m_dwAdrenaline > kHour) {
            m_lHeartBeatVol = HeartVolume((x - 3600) * -0.825 - 30);
            ReduceEnergy(dt * 7 / 720);
        }
    }

    // The drugs go before the malaria block, so a cure takes effect before that block can cost
    // health or raise a fever.
    UpdateMalariaDrug(*this, m_dwCinchona, 3);
    UpdateMalariaDrug(*this, m_dwChloroquine, 1);
    if (m_dwMalaria) {
        m_dwMalaria += elapsed;
        // The first day passes without chills. After it the ideal temperature of 73 feeds
        // TemperatureChange, which Update has already called for this step, so the fever begins to
        // pull at the next one.
        if (m_dwMalaria > kDay && !m_bImmuneToMalaria) {
            m_dIdealTemp = 73;
            m_dMaxTemp = 73;
            LoseHealth(dt / 8640, kDeathMalaria, 0);
            SetSymptom(*this, kSymptomChills);
            m_Cues.bFever = 1;
        } else {
            ClearSymptom(*this, kSymptomChills);
            m_dMaxTemp = 73;
            m_dIdealTemp = 50;
        }
    }

    UpdateDrink(*this, m_dwChampagne, false);
    UpdateDrink(*this, m_dwMescal, true);

    if (m_dwSynthAttack) {
        m_dwSynthAttack += elapsed;
        if (m_dwSynthAttack > 8 * kHour) {
            m_dwSynthAttack = 0;
            m_dSynthAttackHealthLoss = 0;
            ClearSymptom(*this, kSymptomLungsHurt);
        } else {
            SetSymptom(*this, kSymptomLungsHurt);
        }
    }

    // The two poisons use different symptom bits, so the end of one leaves the other's symptom
    // standing.
    UpdatePoison(*this, m_dwDioscorin, m_dDioscorinHealthLoss, kSymptomNausea, kDeathYams);
    UpdatePoison(*this, m_dwPrussic, m_dPrussicHealthLoss, kSymptomStomachCramps, kDeathManioc);

    // Both trips share this bit, so it is cleared once and set again by whichever timer still
    // runs. Update returns early during a trip and advances the timer itself, so no step is
    // counted twice.
    ClearSymptom(*this, kSymptomFeelWeird);
    if (m_dwWhiteAngelTrip) {
        SetSymptom(*this, kSymptomFeelWeird);
        m_dwWhiteAngelTrip += elapsed;
    }
    if (m_dwPeyoteTrip) {
        SetSymptom(*this, kSymptomFeelWeird);
        m_dwPeyoteTrip += elapsed;
    }

    if (m_dwIndigestion) {
        m_dwIndigestion += elapsed;
        SetSymptom(*this, kSymptomIndigestion);
        // Raised before the end is tested, so the step that ends the indigestion still gives the
        // cue.
        m_Cues.bVomit = 1;
        if (m_dwIndigestion > 3 * kHour) {
            m_dwIndigestion = 0;
            ClearSymptom(*this, kSymptomIndigestion);
        }
    }
    if (m_dwDistaste) {
        m_Cues.bVomit = 1;
        m_dwDistaste += elapsed;
        if (m_dwDistaste > 3 * kHour) m_dwDistaste = 0;
    }
    // The ephedra's race ends silent, as every stimulant does.
    if (m_dwHeartRace) {
        m_dwHeartRace += elapsed;
        const double x = m_dwHeartRace;
        if (m_dwHeartRace > 2 * kHour) {
            m_dwHeartRace = 0;
            m_lHeartBeatVol = kHeartSilent;
        } else if (m_dwHeartRace > kHour) {
            m_lHeartBeatVol = HeartVolume((x - 3600) * -0.825 - 30);
        }
    }
    if (m_dwWorms) {
        m_dwWorms += elapsed;
        // The worms stay unnoticed for a day; after that nothing in this pass ends them.
        if (m_dwWorms > kDay) {
            SetSymptom(*this, kSymptomQueasy);
            m_Cues.bVomit = 1;
        }
    }

    // Update lowers the salt by one point per 8640 seconds, so a level of 60 takes a day to come
    // down to 50 and end the palpitations.
    if (m_dSalt > 50)
        SetSymptom(*this, kSymptomPalpitations);
    else
        ClearSymptom(*this, kSymptomPalpitations);
    if (m_dwSleepingPill > 1) m_dwSleepingPill += elapsed;
}
