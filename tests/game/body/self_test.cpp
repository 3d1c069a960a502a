// The body's small operations: the health ceiling, setters, the sweating ceiling, health loss
// and its cause, and the symptom strings.
#include <gtest/gtest.h>

#include "game/body/self.h"
#include "game/story/game_progress.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "tests/game/body/body_fixture.h"

namespace {

using SelfTest = BodyTest;

TEST_F(SelfTest, HealthCeilingFallsByTwentyOverKForTheKthSymptomOfTheMask)
{
    struct Case {
        uint32_t symptoms;
        double ceiling;
    } cases[] = {
        {0, 100.0},
        {kSymptomSpiderBite, 80.0},
        {kSymptomSpiderBite | kSymptomNausea, 70.0},
        {kSymptomSpiderBite | kSymptomNausea | kSymptomSmokeDamage, 100.0 - 20 - 10 - 20.0 / 3},
        // Bits outside the mask take no place in the count: queasy alone counts.
        {kSymptomChills | kSymptomHeatstroke | kSymptomDrunk | kSymptomQueasy, 80.0},
    };
    for (const Case& c : cases) {
        g_Self.m_dwSymptoms = c.symptoms;
        EXPECT_NEAR(g_Self.MaxHealth(), c.ceiling, 1e-12) << std::hex << c.symptoms;
    }
    g_Self.m_dwSymptoms = kSymptomHungover;
    g_Self.SetHealth(95);
    EXPECT_EQ(g_Self.m_dHealth, 80.0);
}

TEST_F(SelfTest, SettersClampAndAdditionsDoNotExceptEnergy)
{
    g_Self.SetHydration(120);
    g_Self.SetNutrition(-5);
    g_Self.SetTemperature(101);
    g_Self.SetEnergy(-1);
    EXPECT_EQ(g_Self.m_dHydration, 100.0);
    EXPECT_EQ(g_Self.m_dNutrition, 0.0);
    EXPECT_EQ(g_Self.m_dTemperature, 100.0);
    EXPECT_EQ(g_Self.m_dEnergy, 0.0);
    g_Self.AddHydration(50);
    g_Self.ReduceNutrition(3);
    EXPECT_EQ(g_Self.m_dHydration, 150.0);
    EXPECT_EQ(g_Self.m_dNutrition, -3.0);
    g_Self.m_dEnergy = 50;
    g_Self.AddEnergy(200);
    EXPECT_EQ(g_Self.m_dEnergy, 100.0);
}

TEST_F(SelfTest, OnlyABodyWithWaterToSweatStopsAtItsCeiling)
{
    struct Case {
        double hydration, result;
    } cases[] = {{41, 73}, {40, 80}};
    for (const Case& c : cases) {
        g_Self.m_dTemperature = 50;
        g_Self.m_dHydration = c.hydration;
        g_Self.AddTemperature(30);
        EXPECT_EQ(g_Self.m_dTemperature, c.result) << c.hydration;
    }
    g_Self.m_dTemperature = 80;
    g_Self.m_dHydration = 60;
    g_Self.ReduceTemperature(2);
    EXPECT_EQ(g_Self.m_dTemperature, 73.0);
}

TEST_F(SelfTest, TheLargestLossNamesTheCauseAndZeroHealthOnlyPendsDeath)
{
    g_Self.m_dHealth = 8;
    g_Self.LoseHealth(5, kDeathBees, 0);
    g_Self.LoseHealth(3, kDeathDehydration, 0);
    EXPECT_EQ(g_Self.m_wDeathCause, kDeathBees);
    EXPECT_EQ(g_Self.m_dLargestLoss, 5.0);
    EXPECT_EQ(g_Self.m_bDeathPending, 1u);
    EXPECT_EQ(engine->Count(kCfGotoPage), 0u);
    EXPECT_EQ(g_GameProgress.m_bDeath, 0u);
    // A pending death's kept cause is not renamed by a larger loss.
    g_Self.m_bDeathCauseKept = 1;
    g_Self.LoseHealth(50, kDeathDehydration, 0);
    EXPECT_EQ(g_Self.m_wDeathCause, kDeathBees);
    // Dying at once goes to the death page; a loss without a cause names none.
    g_Self.LoseHealth(7, 0, 1);
    EXPECT_EQ(g_Self.m_wDeathCause, kDeathBees);
    EXPECT_EQ(Jumps(), std::vector<std::string>{"eDeath"});
    EXPECT_EQ(g_GameProgress.m_bDeath, 1u);
}

TEST_F(SelfTest, SymptomStringsForSingleBitsOnly)
{
    EXPECT_EQ(g_Self.GetSymptomStringID(kSymptomDrunk), 335u);
    EXPECT_EQ(g_Self.GetSymptomStringID(kSymptomSmokeDamage), 344u);
    EXPECT_EQ(g_Self.GetSymptomStringID(kSymptomAsphyxiating), 206u);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(g_Self.GetSymptomStringID(kSymptomIrregularHeartbeat), 0u);
    EXPECT_EQ(g_Self.GetSymptomStringID(0x3), 0u);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"CSelf::GetSymptomStringID duff symptom 400",
                                                    "CSelf::GetSymptomStringID duff symptom 3"}));
}

TEST_F(SelfTest, StopSoundsReleasesEachHeldSoundOnce)
{
    g_Self.m_hJourneySound = 4;
    g_Self.m_hHeartSound = 9;
    g_Self.StopSounds();
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 2u);
    EXPECT_EQ(g_Self.m_hJourneySound, kSelfNoHandle);
    EXPECT_EQ(g_Self.m_hHeartSound, kSelfNoHandle);
}

// In menu mode the engine refuses a release: the sound plays on, and is still the body's to
// release once the engine takes it.
TEST_F(SelfTest, AReleaseTheEngineRefusesKeepsTheSound)
{
    g_Self.m_hHeartSound = 9;
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) -> uint32_t {
        return code == kCfReleaseWaveSound ? kCfResultMenuMode : kCfResultSuccess;
    };
    g_Self.StopSounds();
    EXPECT_EQ(g_Self.m_hHeartSound, 9u);
    engine->answerFor = nullptr;
    g_Self.StopSounds();
    EXPECT_EQ(g_Self.m_hHeartSound, kSelfNoHandle);
}

}  // namespace
