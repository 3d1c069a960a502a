// Misters: switched by their probe's humidity and their tank, the button's stop threshold, and
// the thresholds and source kept in the record.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/features/mister.h"
#include "game/simulation/sensor.h"
#include "game/simulation/water_tank.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/feature_parameters.h"
#include "tests/game/features/machine_test.h"
#include "tests/support/world_rows.h"

namespace {

// Sets a humidity reading or a tank volume by hand, updates a mister and checks its state, the
// water flow's journal and the effect it switches. The set-up builds what a mister depends on: a
// probe, two tanks, and a flow and an effect sharing its number 104. The later tests save a mister
// to bytes and load them into another or the same one, to show which settings and which running
// state the record carries and that a refused record changes nothing.
class MisterTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        // The probe must be in the world before Add, because the CMister constructor looks its
        // sensor up by name and keeps null when there is none.
        probe = AddProbeFr1(AddRainforestR1(50.0));
        clean = new CWaterTank("RFCLEAN", 1, 10.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.7);
        g_World.AddWaterTank(clean);
        cond = g_World.FindWaterTank("RFCOND");
        g_World.AddWaterFlow(new RecordingWaterFlow("mist", 104));
        g_World.AddFX(new RecordingSpotFX("mistfx", 104, 0, 0));
        mister = Add("fr1mist", "fr1probe");
        // Drops what the set-up itself recorded, so the journal and log checks see the test's own
        // entries.
        Reset();
    }
    CMister* Add(const char* name, const char* sensor)
    {
        auto* added = new CMister(name, 0x8, 0x1000000, sensor, "RFCLEAN", "RFCOND", 104);
        g_World.AddFeature(added);
        return added;
    }
    // The mister's state after one update at the humidity read.
    int32_t MistingAfter(double humidity)
    {
        // The reading is written straight into the probe, so the exact limits can be tested.
        probe->m_dHumidityReading = humidity;
        mister->Update(kNow);
        return mister->m_bMisting;
    }

    CSensor* probe = nullptr;
    CWaterTank *clean = nullptr, *cond = nullptr;
    CMister* mister = nullptr;
};

TEST_F(MisterTest, ItStartsBelowTheStartThresholdAndStopsAboveTheStopThreshold)
{
    // The constructor adds bit 0x2 to the 0x1000000 that Add passes.
    EXPECT_EQ(mister->m_dwPowerMask, 0x1000002u);
    EXPECT_EQ(mister->m_bOn, 1);
    // Both limits are strict and the state holds between them. From idle, 70.0 does not start it
    // and 69.99 does; once spraying, 90.0 does not stop it and 90.01 does.
    EXPECT_EQ(MistingAfter(70.0), 0);
    EXPECT_EQ(MistingAfter(69.99), 1);
    // Two updates but one entry: the flow is told on a change of state, not on each update.
    EXPECT_EQ(JournalOf("mist"), (Names{"mist SetOn(1)"}));
    EXPECT_EQ(g_World.m_FX[0]->m_bOn, 1u);
    EXPECT_EQ(MistingAfter(90.0), 1);
    EXPECT_EQ(MistingAfter(90.01), 0);
    EXPECT_EQ(g_World.m_FX[0]->m_bOn, 0u);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, 0.0);

    // A dry tank stops it and keeps it from starting.
    EXPECT_EQ(MistingAfter(50.0), 1);
    // A tank counts as dry before it is quite empty: 0.005 is enough to stop the mister.
    clean->m_dWaterVol = 0.005;
    EXPECT_EQ(MistingAfter(50.0), 0);
    EXPECT_EQ(MistingAfter(50.0), 0);
    mister->ShowMessage(0);
    EXPECT_EQ(JournalOf("message"), Names{"message 191"});
}

TEST_F(MisterTest, AMisterWithoutItsSensorIsNeverSwitchedByHumidity)
{
    CMister* blind = Add("fr9mist", "fr9probe");
    EXPECT_EQ(blind->m_pSensor, nullptr);
    EXPECT_EQ(LogLines(),
              Names{"VivaGame.dll: CMister::CMister m_pSensor = NULL, sensor name fr9probe"});
    // With no sensor Update must skip the humidity rule but still check the tank, as the dry stop
    // below shows.
    blind->Update(kNow);
    EXPECT_EQ(blind->m_bMisting, 0);
    // Started by hand it still stops when its tank is dry.
    blind->OnButton("bActive");
    ASSERT_EQ(blind->m_bMisting, 1);
    clean->m_dWaterVol = 0.0;
    blind->Update(kNow + 10);
    EXPECT_EQ(blind->m_bMisting, 0);
}

TEST_F(MisterTest, TheButtonSpraysToAFullAirAndTheRecordKeepsItsSettings)
{
    g_Self.m_pFeature = mister;
    EXPECT_EQ(mister->OnButton("bActive"), 1u);
    EXPECT_EQ(Sounds(), Names{"sounds\\features\\rainon.wav"});
    EXPECT_EQ(JournalOf("message"), Names{"message 123"});
    EXPECT_DOUBLE_EQ(mister->m_dDeactivateHumidity, 100.0);
    // 99.0 is above the usual stop of 90, so it sprays on only because the button raised the stop
    // to 100.
    EXPECT_EQ(MistingAfter(99.0), 1);
    EXPECT_EQ(mister->SetParameter(FEATURE_WATER_SOURCE, 97, 0.0), 1u);
    EXPECT_EQ(mister->SetParameter(FEATURE_ACTIVATE_HUMIDITY, 0, 60.0), 1u);
    // NaN is refused and the 60.0 set just before stays, as the record's value at offset 44
    // confirms.
    EXPECT_EQ(mister->SetParameter(FEATURE_ACTIVATE_HUMIDITY, 0,
                                   std::numeric_limits<double>::quiet_NaN()),
              0u);

    const std::vector<uint8_t> record = SaveOf(*mister);
    // 40 bytes of base, then the source (4), the start humidity (8) and the stop humidity (8).
    ASSERT_EQ(record.size(), 60u);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 40), 97u);
    EXPECT_DOUBLE_EQ(RecordValueAt<double>(record, 44), 60.0);
    EXPECT_DOUBLE_EQ(RecordValueAt<double>(record, 52), 100.0);

    CMister* fresh = Add("fr5mist", "fr1probe");
    ASSERT_EQ(LoadInto(*fresh, record), 1u);
    EXPECT_EQ(fresh->m_pSource, cond);
    double stop = 0.0;
    ASSERT_EQ(fresh->GetParameter(FEATURE_DEACTIVATE_HUMIDITY, nullptr, &stop), 1u);
    EXPECT_DOUBLE_EQ(stop, 100.0);
    EXPECT_EQ(SaveOf(*fresh), record);

    // A record written before the settings were kept: the mister's own values.
    ASSERT_EQ(LoadInto(*fresh, std::vector<uint8_t>(60, 0)), 1u);
    // The mister held 60, 100 and RFCOND from the load before, so zeros must put the defaults
    // back, not just leave the fields alone.
    EXPECT_DOUBLE_EQ(fresh->m_dActivateHumidity, 70.0);
    EXPECT_DOUBLE_EQ(fresh->m_dDeactivateHumidity, 90.0);
    EXPECT_EQ(fresh->m_pSource, clean);
    // The global must not keep pointing at this test's mister after the test ends.
    g_Self.m_pFeature = nullptr;
}

TEST_F(MisterTest, ALoadedMisterSpraysAsItsRecordSays)
{
    ASSERT_EQ(MistingAfter(50.0), 1);
    const std::vector<uint8_t> spraying = SaveOf(*mister);
    CMister* idle = Add("fr5mist", "fr1probe");
    const std::vector<uint8_t> still = SaveOf(*idle);

    // A spraying record loaded into an idle mister stops above its stop humidity.
    ASSERT_EQ(LoadInto(*idle, spraying), 1u);
    g_journal.clear();
    probe->m_dHumidityReading = 99.0;
    idle->Update(kNow + 60);
    EXPECT_EQ(idle->m_bMisting, 0);
    EXPECT_EQ(idle->m_bRunning, 0);
    // This mister never switched the flow on itself; the loaded state alone makes it send the off.
    EXPECT_EQ(JournalOf("mist"), (Names{"mist SetOn(0)"}));

    // An idle record (a new game's) loaded into a spraying mister starts it when the air is dry.
    ASSERT_EQ(LoadInto(*mister, still), 1u);
    g_journal.clear();
    probe->m_dHumidityReading = 50.0;
    mister->Update(kNow + 60);
    EXPECT_EQ(mister->m_bMisting, 1);
    EXPECT_EQ(mister->m_bRunning, 1);
    // The flow was already told to start before the load, yet it is told again: the loaded idle
    // state replaces what the mister did earlier.
    EXPECT_EQ(JournalOf("mist"), (Names{"mist SetOn(1)"}));
}

TEST_F(MisterTest, ABadRecordIsRefusedWhole)
{
    const std::vector<uint8_t> good = SaveOf(*mister);
    // Makes the current state differ from the good record, whose start is 70. A load that copied
    // some fields before refusing would then show up against `before`.
    mister->m_dActivateHumidity = 55.0;
    const std::vector<uint8_t> before = SaveOf(*mister);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double minusInf = -inf;
    struct Row {
        const char* what;
        // For a row without bytes the offset is the length the record is cut to: 59 of 60.
        size_t offset, size;
        const void* bytes;
    };
    const uint32_t otherSource = 98;
    const Row rows[] = {{"source 98", 40, 4, &otherSource}, {"NaN start", 44, 8, &nan},
                        {"NaN stop", 52, 8, &nan},          {"infinite start", 44, 8, &minusInf},
                        {"infinite stop", 52, 8, &inf},     {"short", 59, 0, nullptr}};
    for (const Row& row : rows) {
        std::vector<uint8_t> bad = good;
        if (row.bytes) {
            std::memcpy(bad.data() + row.offset, row.bytes, row.size);
        } else {
            bad.resize(row.offset);
        }
        EXPECT_EQ(LoadInto(*mister, bad), 0u) << row.what;
        EXPECT_EQ(SaveOf(*mister), before) << row.what;
    }
}

}  // namespace
