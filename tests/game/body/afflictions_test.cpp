// The afflictions pass: stimulants and their heartbeat, adrenaline, fumes, poisons, drinks,
// malaria and its drugs.
#include <gtest/gtest.h>

#include <functional>

#include "game/body/self.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/game/body/body_fixture.h"

namespace {

// Checks the afflictions one pass at a time: a test sets a timer, the vitals and the air of the
// cel by hand, calls Pass, and reads back vitals, symptoms, cues and engine calls. A pass adds its
// seconds to a running timer before comparing it, so many rows start one second short of the
// moment they look at. A timer at 0 means the affliction is not running. The state lives in the
// global g_Self, so the loops set it up again for each row.
class AfflictionsTest : public BodyTest {
protected:
    // One pass of `dt` seconds.
    void Pass(uint32_t dt)
    {
        // The pass takes its length from m_dwElapsed, so this must be stored first. The world's
        // clock does not move here; only the affliction timers do.
        g_Self.m_dwElapsed = dt;
        g_Self.UpdateAfflictions();
    }
};

// Each row runs one second across a boundary. Coffee at 5399 becomes 5400 and drops the heartbeat
// to -2500, while 7200 becomes 7201 and ends it. Adrenaline keeps the dose's volume at exactly
// 3600 and falls to -30 at 3601.
TEST_F(AfflictionsTest, StimulantsSlowTheHeartLateAndEndSilent)
{
    CSelf& s = g_Self;
    struct Case {
        const char* name;
        uint32_t* timer;
        uint32_t before;  // the timer before a pass of 1 second
        int32_t heartbeat;
        uint8_t* doses;  // with the gain, what an ending clears; none for a phase
        double* gain;
    } cases[] = {
        {"coffee late", &s.m_dwCoffee, 5399, -2500, nullptr, nullptr},
        {"coffee ends", &s.m_dwCoffee, 7200, kHeartSilent, &s.m_byDosesCoffee,
         &s.m_dEnergyGainCoffee},
        {"guarana late", &s.m_dwGuarana, 16200, -1500, nullptr, nullptr},
        {"guarana ends", &s.m_dwGuarana, 23400, kHeartSilent, &s.m_byDosesGuarana,
         &s.m_dEnergyGainGuarana},
        {"coca late", &s.m_dwCoca, 23400, -1000, nullptr, nullptr},
        {"coca ends", &s.m_dwCoca, 30600, kHeartSilent, &s.m_byDosesCoca, &s.m_dEnergyGainCoca},
        {"heart race ends", &s.m_dwHeartRace, 7200, kHeartSilent, nullptr, nullptr},
        {"adrenaline at 3600", &s.m_dwAdrenaline, 3599, -5, nullptr, nullptr},
        {"adrenaline at 3601", &s.m_dwAdrenaline, 3600, -30, nullptr, nullptr},
        {"adrenaline ends", &s.m_dwAdrenaline, 7200, kHeartSilent, nullptr,
         &s.m_dEnergyGainAdrenaline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored for each row, because the row for adrenaline at 3600 expects -5 to be left
        // untouched.
        s.m_lHeartBeatVol = -5;  // a dose's volume
        // Doses and gains start above zero so that an ending which fails to clear them shows up.
        s.m_byDosesCoffee = s.m_byDosesGuarana = s.m_byDosesCoca = 2;
        s.m_dEnergyGainCoffee = s.m_dEnergyGainGuarana = s.m_dEnergyGainCoca = 10;
        s.m_dEnergyGainAdrenaline = 10;
        *c.timer = c.before;
        Pass(1);
        // A silent heart marks the rows that end, so a row expecting kHeartSilent must also expect
        // its timer back at 0.
        const bool ended = c.heartbeat == kHeartSilent;
        EXPECT_EQ(*c.timer, ended ? 0u : c.before + 1);
        EXPECT_EQ(s.m_lHeartBeatVol, c.heartbeat);
        if (c.doses) {
            EXPECT_EQ(*c.doses, 0);
        }
        if (c.gain) {
            EXPECT_EQ(*c.gain, 0.0);
        }
        *c.timer = 0;
    }
}

// The loss is a rate times the 90 seconds. Two doses of coffee cost 2 * 90 / 360 = 0.5 energy and
// two of coca 2 * 90 / 144 = 1.25, but coca's food loss of 90 / 360 = 0.25 has no dose factor.
// Late guarana costs neither.
TEST_F(AfflictionsTest, LatePhasesTakeEnergyAndCocaTakesFood)
{
    CSelf& s = g_Self;
    struct Case {
        const char* name;
        uint32_t* timer;
        uint32_t before;
        double energyLoss, nutritionLoss;
    } cases[] = {
        {"coffee", &s.m_dwCoffee, 5000, 2 * 90 / 360.0, 0},
        {"guarana", &s.m_dwGuarana, 17000, 0, 0},
        {"coca", &s.m_dwCoca, 24000, 2 * 90 / 144.0, 90 / 360.0},
        {"adrenaline", &s.m_dwAdrenaline, 4000, 90 * 7 / 720.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.m_dEnergy = 50;
        s.m_dNutrition = 50;
        s.m_byDosesCoffee = s.m_byDosesCoca = 2;
        *c.timer = c.before;
        Pass(90);
        EXPECT_NEAR(s.m_dEnergy, 50 - c.energyLoss, 1e-12);
        EXPECT_NEAR(s.m_dNutrition, 50 - c.nutritionLoss, 1e-12);
        *c.timer = 0;
    }
}

// With adrenaline running, the pill's timer drops from 5 to 1, not to 0, and the count of pills
// popped is cleared.
TEST_F(AfflictionsTest, AdrenalineSpendsAWorkingSleepingPill)
{
    g_Self.m_dwAdrenaline = 1;
    g_Self.m_dwSleepingPill = 5;
    g_Self.m_wSleepingPillsPopped = 2;
    Pass(90);
    EXPECT_EQ(g_Self.m_dwSleepingPill, 1u);
    EXPECT_EQ(g_Self.m_wSleepingPillsPopped, 0);
}

// Smoke adds the pass to the fumes timer, 3600 + 720 = 4320, and clean air or a mask takes it off
// again second for second. Health falls by 1 over these 720 seconds.
TEST_F(AfflictionsTest, FumesHurtInSmokeAndNeverRecoverToZero)
{
    cel->m_dPollution = 60;
    g_Self.m_dwFumes = 3600;
    g_Self.m_dHealth = 50;
    Pass(720);
    EXPECT_EQ(g_Self.m_dwFumes, 4320u);
    EXPECT_EQ(g_Self.m_dwSymptoms & (kSymptomBreathingDifficulty | kSymptomSmokeDamage),
              kSymptomBreathingDifficulty);
    // Each cue is a flag of 0 or 1, so the combined value is 1 only when all three are raised.
    EXPECT_EQ(g_Self.m_Cues.bLightCough & g_Self.m_Cues.bWheeze & g_Self.m_Cues.bMediumCough, 1u);
    EXPECT_EQ(g_Self.m_Cues.bHeavyCough, 0u);
    EXPECT_EQ(g_Self.m_dHealth, 49.0);
    // The cause is recorded as soon as smoke hurts, with health still at 49.
    EXPECT_EQ(g_Self.m_wDeathCause, kDeathSmoke);

    cel->m_dPollution = 10;
    g_Self.m_dwFumes = 5000;
    // 6000 seconds of recovery exceed the 5000 on the unsigned timer, which must stop at 1 and not
    // wrap. The smoke damage symptom therefore outlasts the breathing difficulty.
    Pass(6000);
    EXPECT_EQ(g_Self.m_dwFumes, 1u);
    EXPECT_EQ(g_Self.m_dwSymptoms & (kSymptomBreathingDifficulty | kSymptomSmokeDamage),
              kSymptomSmokeDamage);
    // The mask protects in smoke too.
    cel->m_dPollution = 60;
    g_Self.m_wBreathing = kBreathingMask;
    g_Self.m_dwFumes = 100;
    Pass(50);
    // 100 - 50: behind the mask the timer runs down although the pollution is 60.
    EXPECT_EQ(g_Self.m_dwFumes, 50u);
}

// Both rows cost the same health, 90 / 1800 = 0.05, and add it to the poison's own tally. The time
// since the last vomit decides only between vomiting and retching.
TEST_F(AfflictionsTest, DioscorinVomitsOnlyADayAfterTheLastVomit)
{
    // Three days in, so that subtracting two days from the unsigned time cannot wrap.
    g_Timeline.m_dwTime = 3 * 86400;
    struct Row {
        uint32_t lastBarfedAgo;
        bool vomit;
    } rows[] = {{2 * 86400, true}, {3600, false}};
    for (const Row& r : rows) {
        // Cleared per row, or the vomit cue of the first row would still be up in the second.
        g_Self.m_Cues = {};
        g_Self.m_dwDioscorin = 610;
        g_Self.m_dDioscorinHealthLoss = 0;
        g_Self.m_dHealth = 50;
        g_Self.m_dwLastBarfed = g_Timeline.m_dwTime - r.lastBarfedAgo;
        Pass(90);
        EXPECT_EQ(g_Self.m_Cues.bVomit, r.vomit ? 1u : 0u);
        EXPECT_EQ(g_Self.m_Cues.bRetch, r.vomit ? 0u : 1u);
        EXPECT_EQ(g_Self.m_dwSymptoms & kSymptomNausea, kSymptomNausea);
        EXPECT_EQ(g_Self.m_dDioscorinHealthLoss, 90 / 1800.0);
        EXPECT_EQ(g_Self.m_dHealth, 50 - 90 / 1800.0);
    }
    // After a day it is over.
    g_Self.m_dwDioscorin = 86400;
    Pass(1);
    EXPECT_EQ(g_Self.m_dwDioscorin, 0u);
    EXPECT_EQ(g_Self.m_dDioscorinHealthLoss, 0.0);
    EXPECT_EQ(g_Self.m_dwSymptoms & kSymptomNausea, 0u);
}

// The timer reads 3599, 3600 and 36000 after the pass: still drunk, hungover, and over. Only the
// hangover costs water, 1 / 720 for its one second.
TEST_F(AfflictionsTest, ChampagneDrunkForAnHourThenHungover)
{
    struct Case {
        uint32_t before;
        uint32_t symptoms;
        size_t panOffs;
    } cases[] = {
        {3598, kSymptomDrunk, 0},
        {3599, kSymptomHungover, 1},
        {35999, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        engine->calls.clear();
        // The last row starts drunk as well, so it shows that the ending clears the symptom.
        g_Self.m_dwSymptoms = kSymptomDrunk;
        g_Self.m_dwChampagne = c.before;
        g_Self.m_dHydration = 50;
        Pass(1);
        EXPECT_EQ(g_Self.m_dwSymptoms & (kSymptomDrunk | kSymptomHungover), c.symptoms);
        EXPECT_EQ(engine->Count(kCfSetPanReporting), c.panOffs);
        EXPECT_EQ(g_Self.m_dHydration, c.symptoms == kSymptomHungover ? 50 - 1 / 720.0 : 50.0);
    }
    // Relies on the last row having been the one that ends the drink.
    EXPECT_EQ(g_Self.m_dwChampagne, 0u);
}

// The effect is switched off at the two crossings, 3600 and 36000, and not on the passes between
// them. Setting it on again by hand and passing one more second proves that.
TEST_F(AfflictionsTest, MescalSwitchesItsEffectsOffWhenDrunkennessAndHangoverEnd)
{
    auto* fx = new RecordingSpotFX("mescal", 50000, 1, 0);
    g_World.AddFX(fx);
    g_Self.m_dwSymptoms = kSymptomDrunk;
    g_Self.m_dwMescal = 3599;
    Pass(1);
    EXPECT_EQ(fx->m_bOn, 0u);
    fx->m_bOn = 1;
    Pass(1);
    EXPECT_EQ(fx->m_bOn, 1u);
    g_Self.m_dwMescal = 35999;
    Pass(1);
    EXPECT_EQ(fx->m_bOn, 0u);
    EXPECT_EQ(g_Self.m_dwSymptoms & (kSymptomDrunk | kSymptomHungover), 0u);
}

// One story told in order, each step building on the timer the last one left: fever, a stale drug,
// a cure, then catching it again.
TEST_F(AfflictionsTest, MalariaFeverUnlessADrugProtectsAndTheDrugCures)
{
    // The fever after a day's incubation.
    g_Self.m_dwMalaria = 86400;
    g_Self.m_dHealth = 50;
    Pass(90);
    EXPECT_EQ(g_Self.m_dIdealTemp, 73.0);
    EXPECT_EQ(g_Self.m_dwSymptoms & kSymptomChills, kSymptomChills);
    EXPECT_EQ(g_Self.m_Cues.bFever, 1u);
    EXPECT_EQ(g_Self.m_dHealth, 50 - 90 / 8640.0);

    // Chloroquine taken two days ago protects no more: the fever stays.
    g_Self.m_dwChloroquine = 2 * 86400;
    Pass(90);
    EXPECT_EQ(g_Self.m_dwChloroquine, 0u);
    EXPECT_EQ(g_Self.m_bImmuneToMalaria, 0u);
    EXPECT_NE(g_Self.m_dwMalaria, 0u);

    // Chloroquine within its day cures: half the malaria's cost comes back, with a sigh.
    g_Self.m_dwChloroquine = 1;
    // The tally is set by hand to make the refund plain: half of 4 brings health from 50 to 52,
    // and the tally is cleared.
    g_Self.m_dMalariaHealthLoss = 4;
    g_Self.m_dHealth = 50;
    Pass(90);
    EXPECT_EQ(g_Self.m_dwMalaria, 0u);
    EXPECT_EQ(g_Self.m_bImmuneToMalaria, 1u);
    EXPECT_EQ(g_Self.m_dHealth, 52.0);
    EXPECT_EQ(g_Self.m_dMalariaHealthLoss, 0.0);
    // The calls are not cleared in this test, so one load also means that the fever passes before
    // the cure loaded no sound.
    ASSERT_EQ(engine->Count(kCfLoadWaveSound), 1u);
    // Searching backwards from position 0 tests for a prefix, which leaves the choice of sigh file
    // open.
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound)[0].rfind("sounds\\corvath\\sighs\\sigh", 0), 0u);
    // Immune, malaria cannot be caught.
    EXPECT_EQ(g_Self.CatchMalaria(), 0u);
    g_Self.m_bImmuneToMalaria = 0;
    // The first catch succeeds, and the second returns 0 because malaria is already running.
    EXPECT_EQ(g_Self.CatchMalaria(), 1u);
    EXPECT_EQ(g_Self.CatchMalaria(), 0u);
}

TEST_F(AfflictionsTest, AirSymptomsByOxygenAndTheRulesThatSetClearCuredBits)
{
    struct Case {
        double oxygen;
        uint32_t mask;
        uint32_t symptom;
    } cases[] = {{13, 0, kSymptomAsphyxiating},
                 {15, 0, kSymptomBreathlessness},
                 {16, 0, 0},
                 {10, kBreathingMask, 0}};
    for (const Case& c : cases) {
        cel->m_dOxygen = c.oxygen;
        g_Self.m_wBreathing = static_cast<uint16_t>(c.mask);
        // Both bits are set beforehand, so a row shows the wrong symptom being cleared as well as
        // the right one being kept.
        g_Self.m_dwSymptoms = kSymptomAsphyxiating | kSymptomBreathlessness;
        Pass(90);
        EXPECT_EQ(g_Self.m_dwSymptoms & (kSymptomAsphyxiating | kSymptomBreathlessness), c.symptom)
            << c.oxygen;
    }
    g_Self.m_wBreathing = 0;
    cel->m_dOxygen = 21;
    // Venom at work takes the spider bite out of the cured bits, while the queasiness, which this
    // pass does not bring back, stays cured.
    g_Self.m_dwSpiderVenom = 1;
    g_Self.m_dwSymptomsCured = kSymptomSpiderBite | kSymptomQueasy;
    Pass(90);
    EXPECT_EQ(g_Self.m_dwSymptomsCured, kSymptomQueasy);
}

}  // namespace
