// The carried weight: taking, dropping, whether an object may be taken; and what a move costs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/world/timeline.h"
#include "interface/control_codes.h"
#include "tests/game/body/body_fixture.h"

namespace {

using CarryingTest = BodyMediaTest;

// Searching backwards from position 0 matches only at the start, so any strain sound passes,
// whichever file was picked.
bool IsStrain(const std::string& sound)
{
    return sound.rfind("sounds\\corvath\\strains\\strain", 0) == 0;
}

// A weight of 3 passes even with no energy and 50 carried. Above that the total is held against
// the energy: 25 + 6 = 31 is refused at 30, while 25 + 5 = 30 just fits.
TEST_F(CarryingTest, CanCarryRefusesTheTooWeakAndTheOverloaded)
{
    struct Case {
        double energy, carried, weight;
        uint32_t result, message;
    } cases[] = {
        {0, 50, 3, 1, 0},  // light things always
        {3, 0, 3.5, 0, 51},
        {30, 25, 6, 0, 53},
        {30, 25, 5, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        engine->calls.clear();
        g_Self.m_nMessageID = 0;
        g_Self.m_dEnergy = c.energy;
        g_Self.m_dWeightCarried = c.carried;
        EXPECT_EQ(g_Self.CanCarry(c.weight), c.result);
        EXPECT_EQ(Message(), c.message);
        const std::vector<std::string> sounds = Sounds();
        // A refusal plays exactly one strain, and a yes plays nothing.
        EXPECT_EQ(sounds.size(), c.result ? 0u : 1u);
        if (!sounds.empty()) {
            EXPECT_TRUE(IsStrain(sounds[0])) << sounds[0];
        }
        // CanCarry only answers the question; the load changes in PickUp and Drop.
        EXPECT_EQ(g_Self.m_dWeightCarried, c.carried);
    }
}

// PickUp takes the object in all these rows, strained or not. A strain needs a weight above 10 and
// a total above the energy: 10 + 10.5 = 20.5 strains at 20 but not at 20.5.
TEST_F(CarryingTest, OnlyAHeavyPickUpPastTheEnergyStrains)
{
    struct Case {
        double energy, carried, weight;
        bool strain;
    } cases[] = {
        {0, 0, 10, false},
        {0, 0, 10.5, true},
        {20, 10, 10.5, true},
        {20.5, 10, 10.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        engine->calls.clear();
        g_Self.m_dEnergy = c.energy;
        g_Self.m_dWeightCarried = c.carried;
        EXPECT_EQ(g_Self.PickUp(c.weight), 1u);
        EXPECT_EQ(g_Self.m_dWeightCarried, c.carried + c.weight);
        EXPECT_EQ(Sounds().size(), c.strain ? 1u : 0u);
    }
}

// 2.5 - 7 would be negative, so the load is held at 0 and one line is logged, yet the drop still
// reports success.
TEST_F(CarryingTest, DroppingMoreThanIsCarriedLeavesNothingAndLogsOnce)
{
    g_Self.m_dWeightCarried = 4;
    EXPECT_EQ(g_Self.Drop(1.5), 1u);
    EXPECT_EQ(g_Self.m_dWeightCarried, 2.5);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(g_Self.Drop(7), 1u);
    EXPECT_EQ(g_Self.m_dWeightCarried, 0);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"CSelf::Drop - m_dWeightCarried < 0"});
}

// At the same load of 10, L and U cost twenty times what Q does: 3.5 against 0.175 energy and 2
// against 0.1 food. An unknown letter is logged but still charged, and only U leaves the body
// panting.
TEST_F(CarryingTest, AJourneyCostsByItsKindAndTheLoad)
{
    // With time standing still, no body update can mix its own losses into the costs.
    g_Timeline.m_dwTicksPerGameSec = kClockStopped;  // the skip does nothing
    struct Case {
        char type;
        double carried;
        double energyCost, nutritionCost;
        uint16_t breathing;
        const char* log;
    } cases[] = {
        {'S', 20, 0.2, 0.1, 0, nullptr},
        {'L', 10, 3.5, 2, 0, nullptr},
        {'U', 10, 3.5, 2, kBreathingPanting, nullptr},
        {'Q', 10, 0.175, 0.1, 0, "Unknown journey type letter - Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        engine->calls.clear();
        g_Self.m_dEnergy = 50;
        g_Self.m_dNutrition = 50;
        g_Self.m_wBreathing = 0;
        g_Self.m_dWeightCarried = c.carried;
        // A sound left from an earlier journey, which the new one must stop and forget.
        g_Self.m_hJourneySound = 12;
        g_Self.m_dwTimeLastJourney = 0;
        g_Self.Journey(c.type);
        EXPECT_NEAR(g_Self.m_dEnergy, 50 - c.energyCost, 1e-12);
        EXPECT_NEAR(g_Self.m_dNutrition, 50 - c.nutritionCost, 1e-12);
        EXPECT_EQ(g_Self.m_wBreathing, c.breathing);
        EXPECT_EQ(g_Self.m_hJourneySound, kSelfNoHandle);
        ASSERT_EQ(engine->Count(kCfStopWaveSound), 1u);
        for (const auto& call : engine->calls) {
            if (call.code != kCfStopWaveSound) continue;
            // The block is packed and EXPECT_EQ takes references, so the field is copied out
            // first.
            const uint32_t handle = call.block.handle;
            EXPECT_EQ(handle, 12u);
        }
        EXPECT_EQ(LogLines(), c.log ? std::vector<std::string>{c.log} : std::vector<std::string>{});
        EXPECT_EQ(g_Self.m_dwTimeLastJourney, g_Timeline.m_dwTime);
    }
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime);
}

// The second journey starts where the first left the clock, so the start time is read anew each
// turn.
TEST_F(CarryingTest, AJourneyRunsTheClockOnByAStepOrAWalk)
{
    g_Timeline.SetTicksPerGameSec(40);
    for (auto [type, seconds] : {std::pair{'S', 54u}, std::pair{'L', 1080u}}) {
        const uint32_t before = g_Timeline.m_dwTime;
        g_Self.Journey(type);
        EXPECT_EQ(g_Timeline.m_dwTime, before + seconds) << type;
        EXPECT_EQ(g_Self.m_dwTimeLastJourney, before + seconds) << type;
        // The body went along.
        EXPECT_EQ(g_Self.m_dwTimeLastUpdate, before + seconds - seconds % 90) << type;
    }
}

}  // namespace
