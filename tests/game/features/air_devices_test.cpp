// The air devices: the vent following its target, the windmill's supply, the air mixers' wind,
// buttons and panel, the wave machine and the ocean's wave flag, the bubble machine's oxygen
// through the ocean; with their saved records.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/features/air_mixer.h"
#include "game/features/bubble_machine.h"
#include "game/features/siphon.h"
#include "game/features/vent.h"
#include "game/features/wave_machine.h"
#include "game/features/windmill.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "tests/game/features/machine_test.h"
#include "tests/support/world_rows.h"

namespace {

// Gives the tests the spot effects that the devices switch, found by owner number: 20 and 27 for
// the mixers, 3100 for the wave machine, 3102 for the bubble machine and 3500 for the windmill.
class AirDeviceTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        // The time of day is the seconds since midnight, so it is taken from kNow to keep the two
        // clocks in agreement.
        g_Timeline.m_dwTimeOfDay = kNow % 86400;
        for (uint16_t id : {20, 27, 3100, 3102, 3500})
            g_World.AddFX(new RecordingSpotFX(std::to_string(id).c_str(), id, 0, 0));
    }
    // Reports the first effect with this owner number. A number that no effect has also gives
    // false, so the tests look for true first and for false after switching off.
    bool EffectOn(uint16_t id) const
    {
        for (const CSpotFX* fx : g_World.m_FX)
            if (fx->m_wOwnerId == id) return fx->m_bOn != 0;
        return false;
    }
    CBiomeCel* AddCel(const char* name)
    {
        auto* cel = new CBiomeCel(name, nullptr, nullptr, 0);
        g_World.AddBiomeCel(cel);
        return cel;
    }
    template <typename T>
    T* Add(T* feature)
    {
        g_World.AddFeature(feature);
        // Updates work from the time since the last one. Starting at kNow makes Update(kNow + 720)
        // cover exactly 720 seconds.
        feature->m_dwTimeLastUpdate = kNow;
        return feature;
    }
};

// --- The vent ---------------------------------------------------------------------------------

TEST_F(AirDeviceTest, VentFollowsItsTargetByOneUnitPerSixGameMinutes)
{
    auto* vent = Add(new CVent("fr7vent", 0));
    EXPECT_EQ(vent->m_dwPowerMask, kPowerAlways);
    // One unit takes 360 seconds, so 90 seconds move the flow by 0.25 and 36 seconds by 0.1, up or
    // down. From 0.99 four seconds would add 0.011, more than the 0.01 left, so the flow stops at
    // the target. Zero seconds change nothing.
    const struct {
        double from, target;
        uint32_t seconds;
        double expected;
    } cases[] = {
        {0.0, 1.0, 90, 0.25}, {0.99, 1.0, 4, 1.0},  {0.99, 1.0, 3600, 1.0},
        {1.0, 0.0, 36, 0.9},  {0.5, 0.5, 100, 0.5}, {0.0, 1.0, 0, 0.0},
    };
    // The time runs on through the cases, because each update starts from the stamp the one before
    // it left.
    uint32_t now = kNow;
    for (const auto& c : cases) {
        vent->m_dAirFlow = c.from;
        vent->m_dTargetAirFlow = c.target;
        now += c.seconds;
        vent->Update(now);
        EXPECT_DOUBLE_EQ(vent->m_dAirFlow, c.expected) << c.from << " to " << c.target;
        EXPECT_EQ(vent->m_dwTimeLastUpdate, now);
    }
    // Landing on the target is exact, not a step that overshoots by rounding.
    vent->m_dAirFlow = 0.99;
    vent->m_dTargetAirFlow = 1.0;
    // Three seconds add 0.0083 and leave the flow just short, at 0.9983. The next second would add
    // 0.0028 and pass the target, so the flow is set to it, which is why the check is for exact
    // equality.
    vent->Update(now + 3);
    vent->Update(now + 4);
    EXPECT_EQ(vent->m_dAirFlow, 1.0);
    double flow = 0.0;
    EXPECT_EQ(vent->GetParameter(FEATURE_AIR_FLOW, nullptr, &flow), 1u);
    EXPECT_EQ(flow, 1.0);
    // With no place to put the value the request is refused with 0.
    EXPECT_EQ(vent->GetParameter(FEATURE_AIR_FLOW, nullptr, nullptr), 0u);
}

TEST_F(AirDeviceTest, VentRecordKeepsBothFlowsAndRefusesShortOrNaN)
{
    CVent vent("fr7vent", 0);
    vent.m_dAirFlow = 0.75;
    vent.m_dTargetAirFlow = 2.5;
    const auto record = SaveOf(vent);
    // The vent's own part is two doubles after the first 40 bytes: the flow at 40 and the target
    // at 48, making 56.
    ASSERT_EQ(record.size(), 56u);
    EXPECT_EQ(RecordValueAt<double>(record, 40), 0.75);
    EXPECT_EQ(RecordValueAt<double>(record, 48), 2.5);

    CVent fresh("fr7vent", 0);
    EXPECT_EQ(LoadInto(fresh, record), 1u);
    EXPECT_EQ(SaveOf(fresh), record);

    auto nan = record;
    const double bad = std::numeric_limits<double>::quiet_NaN();
    // The NaN goes into the target and the flow before it stays a good 0.75. A load that stored
    // values as it read them would leave 0.75 behind, so the zeros below show that a refused
    // record changes neither.
    std::memcpy(nan.data() + 48, &bad, sizeof bad);
    const std::vector<uint8_t> shortRecord(record.begin(), record.end() - 1);
    for (const auto& badRecord : {nan, shortRecord}) {
        CVent untouched("fr7vent", 0);
        EXPECT_EQ(LoadInto(untouched, badRecord), 0u);
        EXPECT_EQ(untouched.m_dAirFlow, 0.0);
        EXPECT_EQ(untouched.m_dTargetAirFlow, 0.0);
    }
}

// --- The windmill -----------------------------------------------------------------------------

TEST_F(AirDeviceTest, WindmillSuppliesTheWindAsPowerUpToItsMost)
{
    auto* mill = Add(new CWindmill("fwindmill", 0));
    EXPECT_EQ(mill->m_dwPowerMask, kPowerAlways);
    g_World.m_dPowerSupply = 0.0;
    mill->Activate();
    EXPECT_TRUE(EffectOn(3500));
    EXPECT_EQ(mill->m_bRunning, 0);  // it books no demand

    double perHour = 0.0;
    // The supply is the wind speed divided by 720, counted per second: 36 gives 0.05, which the
    // parameter reports per hour as 0.05 * 3600 = 180.
    g_World.m_dWindSpeed = 36.0;
    mill->Update(kNow + 1);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerSupply, 0.05);
    EXPECT_EQ(mill->GetParameter(FEATURE_POWER_GENERATION, nullptr, &perHour), 1u);
    EXPECT_DOUBLE_EQ(perHour, 180.0);
    // The mill replaces its earlier share and does not add to it: the supply becomes 0.1, not
    // 0.15.
    g_World.m_dWindSpeed = 72.0;
    mill->Update(kNow + 2);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerSupply, 0.1);

    // Switching off takes the mill's share back out of the world's supply at once, without waiting
    // for an update, and an update while it is off adds none.
    mill->Deactivate();
    EXPECT_DOUBLE_EQ(g_World.m_dPowerSupply, 0.0);
    EXPECT_EQ(mill->m_dPowerUsage, 0.0);
    EXPECT_FALSE(EffectOn(3500));
    mill->Update(kNow + 3);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerSupply, 0.0);
    EXPECT_EQ(mill->GetParameter(FEATURE_POWER_GENERATION, nullptr, &perHour), 1u);
    EXPECT_EQ(perHour, 0.0);

    mill->Activate();
    // This wind would give about 138.9, so the supply is held at the most of 100, or 360000 per
    // hour.
    g_World.m_dWindSpeed = 100000.0;
    mill->Update(kNow + 4);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerSupply, 100.0);
    EXPECT_EQ(mill->GetParameter(FEATURE_POWER_GENERATION, nullptr, &perHour), 1u);
    EXPECT_DOUBLE_EQ(perHour, 360000.0);
}

// --- The air mixers ---------------------------------------------------------------------------

TEST_F(AirDeviceTest, MixerAddsWindToItsCelsWhileRunning)
{
    CBiomeCel* cels[] = {AddCel("R1"), AddCel("R2"), AddCel("R4")};
    // The cels start from a wind that is not zero, so the test can tell adding from setting:
    // running adds 2.0 to make 3.0, and stopping takes the same 2.0 away again.
    for (CBiomeCel* cel : cels) cel->m_dWindSpeed = 1.0;
    auto* mixer = Add(new CAirMixer("fr2mixer", 0x8, 0x1000000, 20, "R1", "R2", "R4"));
    // The constructor adds bits of its own to what it is given: 0x200 to the flags and 0x2000 to
    // the power mask.
    EXPECT_EQ(mixer->m_dwFlags, 0x208u);
    EXPECT_EQ(mixer->m_dwPowerMask, 0x1002000u);
    // The usage is per second, so 1/1800 comes to 2 per hour.
    EXPECT_EQ(mixer->m_dPowerUsage, 1.0 / 1800.0);
    g_Self.m_pFeature = mixer;
    Reset();
    EXPECT_EQ(mixer->OnButton("bStart"), 1u);
    ASSERT_EQ(mixer->m_bRunning, 1);
    for (CBiomeCel* cel : cels) EXPECT_DOUBLE_EQ(cel->m_dWindSpeed, 3.0);
    EXPECT_TRUE(EffectOn(20));
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\fanon.wav"}));
    EXPECT_NE(std::find(g_journal.begin(), g_journal.end(), "message 197"), g_journal.end());
    EXPECT_EQ(Enabled(), (Names{"bStop"}));
    EXPECT_EQ(Disabled(), (Names{"bStart"}));

    EXPECT_EQ(mixer->OnButton("bStop"), 1u);
    EXPECT_EQ(mixer->m_bRunning, 0);
    for (CBiomeCel* cel : cels) EXPECT_DOUBLE_EQ(cel->m_dWindSpeed, 1.0);
    EXPECT_FALSE(EffectOn(20));
    // Cleared so that g_Self does not go on pointing at this test's mixer.
    g_Self.m_pFeature = nullptr;
}

TEST_F(AirDeviceTest, MixerWithoutCelsStillSwitchesEffectsAndPower)
{
    // All three cel names may be null; the mixer then has no wind to change, but its effect and
    // its power demand still follow the buttons.
    auto* mixer = Add(new CAirMixer("fomixer2", 0, 0x4000000, 27, nullptr, nullptr, nullptr));
    // The demand is compared with its value before the start, so whatever the fixture has booked
    // already does not matter.
    const double demand = g_World.m_dPowerDemand;
    EXPECT_EQ(mixer->OnButton("bStart"), 1u);
    EXPECT_TRUE(EffectOn(27));
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, demand + 1.0 / 1800.0);
    mixer->OnButton("bStop");
    EXPECT_FALSE(EffectOn(27));
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, demand);
}

TEST_F(AirDeviceTest, MixerWithoutPowerOnlyClicks)
{
    auto* mixer = Add(new CAirMixer("fr2mixer", 0x8, 0x1000000, 20, nullptr, nullptr, nullptr));
    // Takes away the bit that the mixer's constructor adds to its power mask. The fuse box then no
    // longer covers the mixer, and it cannot start.
    g_World.m_apFuseBox[kFuseBoxRainforest]->m_dwPowerMask &= ~0x2000u;
    Reset();
    // The button still counts as handled and returns 1, though the mixer stays off and the answer
    // is just a click and a message.
    EXPECT_EQ(mixer->OnButton("bStart"), 1u);
    EXPECT_EQ(mixer->m_bActive, 0);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\click.wav"}));
    EXPECT_EQ(g_journal, (std::vector<std::string>{"message 190"}));
}

// --- The wave machine -------------------------------------------------------------------------

TEST_F(AirDeviceTest, WaveMachineCarriesTheOceansWaveFlag)
{
    COcean* ocean = AddOceanO1();
    ASSERT_EQ(g_World.m_pOcean, ocean);
    auto* wave = Add(new CWaveMachine("fbo1Wave", 0, 0x4000000));
    EXPECT_EQ(wave->m_dwFlags, 0x600u);
    EXPECT_EQ(wave->m_dwPowerMask, 0x4000200u);
    // Cleared by hand so that the 1 below can come from nothing but Activate.
    ocean->m_bWaveMachineOn = 0;
    wave->Activate();
    EXPECT_TRUE(EffectOn(3100));
    EXPECT_EQ(ocean->m_bWaveMachineOn, 1);
    Reset();
    // The one button works as a toggle: the machine is on here, so pressing it switches off the
    // effect and the ocean's flag together.
    EXPECT_EQ(wave->OnButton("bActive"), 1u);
    EXPECT_FALSE(EffectOn(3100));
    EXPECT_EQ(ocean->m_bWaveMachineOn, 0);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\clikon5.wav"}));
    EXPECT_EQ(Shown(), (Names{"off"}));
}

// --- The bubble machine -----------------------------------------------------------------------

class BubbleMachineTest : public AirDeviceTest {
protected:
    void SetUp() override
    {
        AirDeviceTest::SetUp();
        // The ocean brings cel O1 with it, and the bubble machine is tied to that cel, so both are
        // in place before the machine is made.
        ocean = AddOceanO1();
        cel = g_World.FindBiomeCel("O1");
        siphon = Add(new CSiphon("fbo4oxygen", 0, 0x4000000));
        bubbler = Add(new CBubbleMachine("fw3Bubl", 0, 0x4000000, siphon));
        siphon->m_dStored = 1.0;
        // With the pending sums at zero, the values checked after an update are the machine's own
        // contribution.
        ocean->m_dPendingTemp = ocean->m_dPendingOxygen = 0.0;
        cel->m_dPendingAirTemp = cel->m_dPendingHumidity = cel->m_dPendingOxygen = 0.0;
    }
    COcean* ocean = nullptr;
    CBiomeCel* cel = nullptr;
    CSiphon* siphon = nullptr;
    CBubbleMachine* bubbler = nullptr;
};

TEST_F(BubbleMachineTest, OxygenFromTheReservoirWarmsWetsAndFreshensTheOcean)
{
    EXPECT_EQ(bubbler->m_pCel, cel);
    EXPECT_EQ(bubbler->SetParameter(FEATURE_GAS_SOURCE, kFeatureValueGasStoredOxygen, 0.0), 1u);
    bubbler->OnButton("bStart");
    ASSERT_EQ(bubbler->m_bRunning, 1);
    // One step of 720 seconds draws 0.1 from the reservoir, 1.0 to 0.9. The effects go into the
    // pending sums and not into the present values.
    bubbler->Update(kNow + 720);
    EXPECT_NEAR(ocean->m_dPendingTemp, 0.0434783, 1e-7);
    EXPECT_NEAR(cel->m_dPendingAirTemp, 0.2777778, 1e-7);
    EXPECT_NEAR(cel->m_dPendingHumidity, 1.1111111, 1e-7);
    EXPECT_DOUBLE_EQ(cel->m_dPendingOxygen, 0.01);
    EXPECT_DOUBLE_EQ(siphon->m_dStored, 0.9);
    EXPECT_DOUBLE_EQ(ocean->m_dPendingOxygen, 0.14);
    double stored = 0.0;
    EXPECT_EQ(bubbler->GetParameter(FEATURE_AMOUNT_OXYGEN_STORED, nullptr, &stored), 1u);
    // The parameter reports ten times the stored amount, so 0.9 reads as 9.
    EXPECT_DOUBLE_EQ(stored, 9.0);

    // Too little left for the step: off, and nothing drawn.
    siphon->m_dStored = 0.05;
    bubbler->Update(kNow + 1440);
    EXPECT_EQ(bubbler->m_bActive, 0);
    EXPECT_DOUBLE_EQ(siphon->m_dStored, 0.05);
}

TEST_F(BubbleMachineTest, SwitchingToOxygenWithAnEmptyReservoirTurnsItOff)
{
    bubbler->OnButton("bStart");
    EXPECT_TRUE(EffectOn(3102));
    // The amount of 0.04 is not zero but already counts as empty when the gas is switched.
    siphon->m_dStored = 1.0 / 25.0;
    Reset();
    EXPECT_EQ(bubbler->OnButton("bOxygen"), 1u);
    // The choice of gas is kept even though the machine goes off, so oxygen remains selected until
    // another gas button is pressed.
    EXPECT_EQ(bubbler->m_wGas, kBubbleOxygen);
    EXPECT_EQ(bubbler->m_bActive, 0);
    EXPECT_FALSE(EffectOn(3102));
    EXPECT_EQ(g_journal, (std::vector<std::string>{"message 196"}));
    uint32_t gas = 0;
    EXPECT_EQ(bubbler->GetParameter(FEATURE_GAS_SOURCE, &gas, nullptr), 1u);
    EXPECT_EQ(gas, uint32_t{kFeatureValueGasStoredOxygen});
    // Back to air it runs again when started.
    bubbler->OnButton("bAir");
    EXPECT_EQ(bubbler->m_wGas, kBubbleAir);
}

TEST_F(BubbleMachineTest, WithoutASiphonTheReservoirReadsEmpty)
{
    // A feature of the wrong kind is passed as the siphon. The constructor does not accept it and
    // leaves the pointer null.
    auto* lone = Add(new CBubbleMachine("fw3Bubl", 0, 0x4000000, bubbler));
    EXPECT_EQ(lone->m_pSiphon, nullptr);
    // Starts at 1.0 so that the 0.0 is seen to be written. The request succeeds, unlike one that
    // has no place for its result.
    double stored = 1.0;
    EXPECT_EQ(lone->GetParameter(FEATURE_AMOUNT_OXYGEN_STORED, nullptr, &stored), 1u);
    EXPECT_EQ(stored, 0.0);
}

TEST_F(BubbleMachineTest, RecordKeepsTheGasAndRefusesAnotherOne)
{
    bubbler->m_wGas = kBubbleOxygen;
    const auto record = SaveOf(*bubbler);
    // The gas is a two-byte value after the first 40 bytes, which makes 42.
    ASSERT_EQ(record.size(), 42u);
    EXPECT_EQ(RecordValueAt<uint16_t>(record, 40), kBubbleOxygen);
    CBubbleMachine fresh("fw3Bubl", 0, 0x4000000, siphon);
    EXPECT_EQ(LoadInto(fresh, record), 1u);
    EXPECT_EQ(SaveOf(fresh), record);

    auto bad = record;
    // This is the upper byte of the gas value. Clearing it leaves a number that matches neither
    // gas, and the load has to refuse it and keep the air a new machine starts with.
    bad[41] = 0;  // neither air nor oxygen
    CBubbleMachine untouched("fw3Bubl", 0, 0x4000000, siphon);
    EXPECT_EQ(LoadInto(untouched, bad), 0u);
    EXPECT_EQ(untouched.m_wGas, kBubbleAir);
}

}  // namespace
