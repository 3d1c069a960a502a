// Sensor probes: readings with noise from a fixed seed, the alarm word and its lights and
// sound, the wake-up, the rainfall, power, parameters and the record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/sensor.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/feature_parameters.h"
#include "platform/base/random.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

// fr1probe on cel R1 of the rainforest, its alarm lights (id 2000) and alarm sound (2001), the
// game's fuse boxes, and the generator seeded 1.
class SensorTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        AddFuseBoxes();
        r1 = AddRainforestR1(50.0);
        // The light carries the probe's own id, 2000, and the sound the next one, 2001. That is
        // why the further probes below are numbered 2002 and 2004, two apart.
        lights = new RecordingSpotFX("alarm.tan", 2000, 0, 0);
        g_World.AddFX(lights);
        g_World.AddLocalFX(new RecordingLocalFX("alarm.wav", 2001));
        // Seeded before the probe is built, because the first readings already take their noise
        // from the generator.
        plat::Srand(1);
        probe = AddProbeFr1(r1);
    }
    // The alarm sound's entries alone, in the order they happened; the journal is shared with
    // other recorders.
    std::vector<std::string> Sounds() const { return JournalOf("alarm.wav"); }

    CBiomeCel* r1 = nullptr;
    RecordingSpotFX* lights = nullptr;
    CSensor* probe = nullptr;
};

// The expected numbers depend on how many draws are made and in what order. A draw added, dropped
// or moved in the constructor or in Update changes the readings after it, even if the noise stays
// as wide as before.
TEST_F(SensorTest, TheFirstProbeReadsItsCelWithNoiseFromTheSeed)
{
    EXPECT_EQ(probe->m_dwFlags, 0x3u);
    EXPECT_EQ(probe->m_dwPowerMask, 0x1010000u);
    EXPECT_EQ(probe->m_wId, 2000u);
    EXPECT_STREQ(probe->m_szPanel, "r1.sen");
    EXPECT_EQ(probe->m_dRainfall, 0.0) << "the daily reset clears the initial rainfall";

    // Built: pressure without the temperature term, nothing clamped.
    EXPECT_NEAR(probe->m_dPressureReading, 999.90025, 1e-5);
    EXPECT_NEAR(probe->m_dAirTempReading, 30.012717, 1e-6);
    EXPECT_NEAR(probe->m_dCO2Reading, 0.0299387, 1e-7);
    EXPECT_NEAR(probe->m_dHumidityReading, 85.061748, 1e-6);
    EXPECT_NEAR(probe->m_dLightReading, 100.017002, 1e-6);
    // Slightly below zero, as nothing is clamped while building; the first Update below brings it
    // to exactly 0.
    EXPECT_NEAR(probe->m_dPollutionReading, -0.0029942, 1e-7);

    // Well under the upper limit of 47.5, so the noise cannot raise an alarm in this step.
    r1->m_dSoilWater = 38.2;
    probe->Update(28900);
    EXPECT_NEAR(probe->m_dPressureReading, 1000.071789, 1e-6);
    EXPECT_NEAR(probe->m_dAirTempReading, 30.0421, 1e-4);
    EXPECT_NEAR(probe->m_dLightReading, 99.902997, 1e-6);
    EXPECT_EQ(probe->m_dPollutionReading, 0.0);
    EXPECT_NEAR(probe->m_dSoilWaterReading, 38.20977, 1e-5);
    EXPECT_EQ(probe->m_dwAlarms, 0u);

    // Four values leave their limits at once, each adding its own bit: air temperature 0x1,
    // humidity 0x4000, oxygen 0x800 and soil water 0x40, together 0x4841.
    r1->m_dAirTemp = 40.0;
    r1->m_dHumidity = 55.0;
    r1->m_dOxygen = 17.5;
    r1->m_dSoilWater = 48.0;
    probe->Update(29000);
    EXPECT_NEAR(probe->m_dPressureReading, 1032.927117, 1e-6);
    EXPECT_NEAR(probe->m_dAirTempReading, 39.900934, 1e-6);
    EXPECT_NEAR(probe->m_dHumidityReading, 54.975576, 1e-6);
    EXPECT_NEAR(probe->m_dOxygenReading, 17.500142, 1e-6);
    EXPECT_NEAR(probe->m_dSoilWaterReading, 48.003261, 1e-6);
    EXPECT_EQ(probe->m_dwAlarms, 0x4841u);
    EXPECT_EQ(lights->m_bOn, 1u);
    // The lights go on for these alarms, but the sound does not start; in these tests only
    // pollution starts it.
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(SensorTest, AlarmLightsSwitchOnlyWhenTheWordGoesFromOrToNothing)
{
    r1->m_dSoilWater = 40.0;
    r1->m_dAirTemp = 40.0;
    r1->m_dOxygen = 17.5;
    probe->Update(28900);
    // 0x801 is the high air temperature, 0x1, with the low oxygen, 0x800.
    EXPECT_EQ(probe->m_dwAlarms, 0x801u);
    EXPECT_EQ(lights->m_bOn, 1u);

    // One of the two clears, the other stays: nothing is switched.
    lights->m_bOn = 0;
    r1->m_dOxygen = 21.0;
    probe->Update(29000);
    EXPECT_EQ(probe->m_dwAlarms, 0x1u);
    // The light was put out by hand above, so a needless second switch-on would show here as 1.
    EXPECT_EQ(lights->m_bOn, 0u);

    // Lit by hand again, so that the 0 at the end can only come from the probe switching it off.
    lights->m_bOn = 1;
    r1->m_dAirTemp = 30.0;
    probe->Update(29100);
    EXPECT_EQ(probe->m_dwAlarms, 0u);
    EXPECT_EQ(lights->m_bOn, 0u);
}

TEST_F(SensorTest, ReadingsAtTheirLimitsRaiseNothingAndClampToTheirRanges)
{
    // Errors of 0 make the readings the cel's values exactly.
    for (double* e : {&probe->m_dPressureError, &probe->m_dAirTempError, &probe->m_dCO2Error,
                      &probe->m_dHumidityError, &probe->m_dLightError, &probe->m_dOxygenError,
                      &probe->m_dPollutionError, &probe->m_dSoilTempError, &probe->m_dSoilpHError,
                      &probe->m_dSoilWaterError, &probe->m_dWindSpeedError}) {
        *e = 0.0;
    }
    // A pointer to member lets one loop set a different field of the cel in each row.
    struct Row {
        double CBiomeCel::*field;
        double value;
        uint32_t alarms;
    };
    // A value exactly on its limit raises nothing: 60.0, 47.5, 3.0 and 10.0 give 0, while 59.9,
    // 47.6 and 3.1 give their bits. With any noise left these rows would fall on either side by
    // chance.
    const Row rows[] = {
        {&CBiomeCel::m_dHumidity, 60.0, 0},
        {&CBiomeCel::m_dHumidity, 59.9, 0x4000},
        {&CBiomeCel::m_dSoilWater, 47.5, 0},
        {&CBiomeCel::m_dSoilWater, 47.6, 0x40},
        {&CBiomeCel::m_dCO2, 3.0, 0},
        {&CBiomeCel::m_dCO2, 3.1, 0x100},
        {&CBiomeCel::m_dCO2, 0.005, 0x200},
        {&CBiomeCel::m_dOxygen, 23.5, 0x400},
        {&CBiomeCel::m_dPollution, 10.0, 0},
        {&CBiomeCel::m_dSoilTemp, 21.0, 0x8},
        {&CBiomeCel::m_dAirTemp, 21.0, 0x2},
        {&CBiomeCel::m_dAirVolume, 1.2, 0x2000000},
        {&CBiomeCel::m_dAirVolume, 0.8, 0x4000000},
    };
    // 28800 is also the time a new probe holds as its last update, so each step of 10 lies after
    // the one before.
    uint32_t t = 28800;
    for (const Row& row : rows) {
        // The field is put back after each row. The whole alarm word is compared, so a value left
        // over would add its bit to the rows that follow.
        const double before = r1->*row.field;
        r1->*row.field = row.value;
        probe->Update(t += 10);
        EXPECT_EQ(probe->m_dwAlarms, row.alarms) << row.value;
        r1->*row.field = before;
    }
    // One value past the end of each range: soil water 70 is held at 50, humidity 120 at 100 and
    // wind -3 at 0. Light is scaled up from the cel's value first, so 1.5 passes the top and is
    // held at 100.
    r1->m_dLight = 1.5;
    r1->m_dSoilWater = 70.0;
    r1->m_dHumidity = 120.0;
    r1->m_dWindSpeed = -3.0;
    probe->Update(t += 10);
    EXPECT_EQ(probe->m_dLightReading, 100.0);
    EXPECT_EQ(probe->m_dSoilWaterReading, 50.0);
    EXPECT_EQ(probe->m_dHumidityReading, 100.0);
    EXPECT_EQ(probe->m_dWindSpeedReading, 0.0);
}

TEST_F(SensorTest, APollutionAlarmSoundsOnceAndWakesOnlyAPlayerWithEnergyAbove20)
{
    // The wake-up needs the player in the probe's own cel, energy above 20 and power; each part
    // below takes away one of these.
    g_Self.m_pCel = r1;
    g_Self.m_dEnergy = 20.0;
    r1->m_dPollution = 15.0;
    probe->Update(28900);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"alarm.wav StartById(2001)"});
    EXPECT_EQ(g_Self.m_bWoken, 0u) << "energy 20 does not wake";
    probe->Update(29000);
    EXPECT_EQ(Sounds().size(), 1u) << "a standing alarm starts nothing more";
    // Back to 0 so that the next 15 counts as a new alarm; a standing one starts nothing.
    r1->m_dPollution = 0.0;
    probe->Update(29100);
    EXPECT_EQ(Sounds().back(), "alarm.wav StopById(2001)");

    g_Self.m_dEnergy = 21.0;
    r1->m_dPollution = 15.0;
    probe->Update(29200);
    EXPECT_EQ(g_Self.m_bWoken, 1u);
    EXPECT_EQ(g_Self.m_wWakeReason, kWakeSensorAlarm);
    // Reset by hand, as the checks below would otherwise see the wake-up from this step.
    g_Self.m_bWoken = 0;

    // Not the player's cel, or no power: no wake; without power no sound either.
    r1->m_dPollution = 0.0;
    probe->Update(29300);
    g_journal.clear();
    g_Self.m_pCel = nullptr;
    r1->m_dPollution = 15.0;
    probe->Update(29400);
    EXPECT_EQ(g_Self.m_bWoken, 0u);
    r1->m_dPollution = 0.0;
    probe->Update(29500);
    g_journal.clear();
    g_Self.m_pCel = r1;
    // Only the flag is dropped. PowerFail would also run the probe's own power-off, which stops
    // the sound and clears the alarm word, and the Update under test would no longer be alone.
    g_World.m_dwPowerFlags &= ~kPowerRainforest;
    lights->m_bOn = 0;
    r1->m_dPollution = 15.0;
    probe->Update(29600);
    EXPECT_EQ(probe->m_dwAlarms, 0x1000u) << "a probe without power still reads";
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(lights->m_bOn, 0u);
    EXPECT_EQ(g_Self.m_bWoken, 0u);
}

TEST_F(SensorTest, PowerOffSilencesAndClearsAndPowerOnRaisesItAgain)
{
    r1->m_dPollution = 15.0;
    probe->Update(28900);
    ASSERT_EQ(lights->m_bOn, 1u);
    g_journal.clear();
    // Reaches the probe through the world: it stops its sound, puts its lights out and forgets its
    // alarms in one go.
    g_World.PowerFail();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"alarm.wav StopById(2001)"});
    EXPECT_EQ(lights->m_bOn, 0u);
    EXPECT_EQ(probe->m_dwAlarms, 0u);

    g_World.PowerOn();
    // A stale alarm is planted and the handler called directly, to show that power-on clears the
    // word by itself. If the word stayed set, the next Update would take the alarm for a standing
    // one and start neither lights nor sound.
    probe->m_dwAlarms = 0x1;
    probe->OnPowerOn();
    EXPECT_EQ(probe->m_dwAlarms, 0u);
    probe->Update(29000);
    EXPECT_EQ(lights->m_bOn, 1u);
    EXPECT_EQ(Sounds().back(), "alarm.wav StartById(2001)");
}

TEST_F(SensorTest, RainIsCountedPerSecondAndResetAtMidnight)
{
    // Rain is counted over the time since the last update, so the start is fixed here: five
    // updates of 100 seconds make 500 seconds, at one unit for each 360.
    probe->m_dwTimeLastUpdate = 28800;
    r1->m_dwFlags |= kCelRaining;
    for (uint32_t t = 28900; t <= 29300; t += 100) probe->Update(t);
    EXPECT_NEAR(probe->m_dRainfall, 500.0 / 360.0, 1e-12);
    r1->m_dwFlags &= ~kCelRaining;
    // A long dry stretch of 10700 seconds adds nothing to the total.
    probe->Update(40000);
    EXPECT_NEAR(probe->m_dRainfall, 1.3888889, 1e-7);
    double rain = 0.0;
    // The rainfall comes back as a double; no integer target is needed, so null is passed for it.
    EXPECT_EQ(probe->GetParameter(FEATURE_PARAMETER_46_TIME, nullptr, &rain), 1u);
    EXPECT_EQ(rain, probe->m_dRainfall);
    g_World.OnNewDay();
    EXPECT_EQ(probe->m_dRainfall, 0.0);
}

TEST_F(SensorTest, ParametersGiveReadingsAndAlarmsAndPassTheRestToTheBase)
{
    probe->m_dwAlarms = 0x4841;
    // The plain numbers pin the ids: 29 to 39 run without a gap, in this order.
    const struct {
        uint32_t id;
        double value;
    } readings[] = {
        {29, probe->m_dPressureReading},  {30, probe->m_dAirTempReading},
        {31, probe->m_dSoilTempReading},  {32, probe->m_dSoilPHReading},
        {33, probe->m_dSoilWaterReading}, {34, probe->m_dOxygenReading},
        {35, probe->m_dCO2Reading},       {36, probe->m_dLightReading},
        {37, probe->m_dWindSpeedReading}, {38, probe->m_dPollutionReading},
        {39, probe->m_dHumidityReading},
    };
    for (const auto& r : readings) {
        // A value no reading would write, to show that the integer target is left alone when the
        // answer is a double.
        uint32_t unused = 5;
        double value = -1.0;
        EXPECT_EQ(probe->GetParameter(r.id, &unused, &value), 1u) << r.id;
        EXPECT_EQ(value, r.value) << r.id;
        EXPECT_EQ(unused, 5u);
    }
    uint32_t alarms = 0;
    EXPECT_EQ(probe->GetParameter(FEATURE_ALARMS, &alarms, nullptr), 1u);
    EXPECT_EQ(alarms, 0x4841u);
    uint32_t on = 9;
    EXPECT_EQ(probe->GetParameter(FEATURE_ON, &on, nullptr), 1u);
    EXPECT_EQ(on, 0u);
    // 40 lies just past the readings; neither the probe nor its base answers it, so the result is
    // 0.
    EXPECT_EQ(probe->GetParameter(40, &on, nullptr), 0u);

    // Its page's "open" button clicks; a name its page does not carry does not.
    EXPECT_EQ(probe->OnButton("BTEST"), 1u);
    EXPECT_TRUE(engine->Texts(kCfLoadWaveSound).empty());
    EXPECT_EQ(probe->OnButton("B_OPEN"), 1u);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              std::vector<std::string>{"sounds\\features\\clikon6.wav"});
}

// The layout in bytes: 40 of the base, 4 of alarms, 11 readings from 44 and 10 errors from 132,
// 212 in all. Saved games depend on these offsets, and on soil pH standing before soil temperature
// in both groups.
TEST_F(SensorTest, TheRecordIsTheBaseThenAlarmsReadingsAndErrors)
{
    probe->m_dwAlarms = 0x1000;
    probe->m_dWindSpeedReading = 2.5;
    probe->m_dWindSpeedError = 0.5;
    plat::ByteWriter out;
    EXPECT_EQ(probe->Save(out), 1u);
    const std::vector<uint8_t>& bytes = out.Bytes();
    ASSERT_EQ(bytes.size(), kSensorRecordSize);
    ASSERT_EQ(kSensorRecordSize, 212u);
    // Copied byte by byte, because an offset such as 44 is not a multiple of 8 and need not be
    // aligned for a double.
    auto f64 = [&](size_t offset) {
        double v = 0.0;
        std::memcpy(&v, bytes.data() + offset, 8);
        return v;
    };
    uint32_t alarms = 0;
    std::memcpy(&alarms, bytes.data() + 40, 4);
    EXPECT_EQ(alarms, 0x1000u);
    EXPECT_EQ(f64(44), probe->m_dPressureReading);
    EXPECT_EQ(f64(44 + 7 * 8), probe->m_dSoilPHReading);
    EXPECT_EQ(f64(44 + 8 * 8), probe->m_dSoilTempReading);
    EXPECT_EQ(f64(124), 2.5);
    EXPECT_EQ(f64(132), 0.1);  // the air-temperature error: the pressure error is not saved
    EXPECT_EQ(f64(132 + 6 * 8), 0.01);  // soil pH error before soil temperature's
    EXPECT_EQ(f64(204), 0.5);

    // Built with another name, id and panel, then loaded and saved again. Equal bytes show that
    // each saved part is also read back, in the same order.
    CSensor fresh("fr2probe", 0, 0x1000000, r1, 2002, "r2.sen", &kRainforestSensorLimits, 0.0);
    plat::ByteReader in(bytes.data(), bytes.size());
    EXPECT_EQ(fresh.Load(in), 1u);
    plat::ByteWriter again;
    fresh.Save(again);
    EXPECT_EQ(again.Bytes(), bytes);

    // A short record or a NaN anywhere: refused whole.
    std::vector<uint8_t> nan = bytes;
    const double q = std::numeric_limits<double>::quiet_NaN();
    // 204 is the last value of the record. A loader that stored values as it read them would have
    // changed all the others before meeting the NaN, so everything must be checked before anything
    // is kept.
    std::memcpy(nan.data() + 204, &q, 8);
    for (const std::vector<uint8_t>& bad :
         {std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), nan}) {
        CSensor untouched("fr3probe", 0, 0x1000000, r1, 2004, "r3.sen", &kRainforestSensorLimits,
                          0.0);
        const double pressure = untouched.m_dPressureReading;
        plat::ByteReader r(bad.data(), bad.size());
        EXPECT_EQ(untouched.Load(r), 0u);
        // The probe must look as it was built, down to its last update time of 28800.
        EXPECT_EQ(untouched.m_dwAlarms, 0u);
        EXPECT_EQ(untouched.m_dPressureReading, pressure);
        EXPECT_EQ(untouched.m_dwTimeLastUpdate, 28800u);
    }
}

TEST_F(SensorTest, DumpAndTheBiomesAverageAirTemperature)
{
    // A biome with no probes gives 0 and does not divide by a count of zero.
    EXPECT_EQ(g_SavannahBiome.GetAverageAirTempReading(), 0.0);
    CSensor second("fr2probe", 0, 0x1000000, r1, 2002, "r2.sen", &kRainforestSensorLimits, 0.0);
    // The biome keeps a pointer to this local object, so it has to be taken off the list again
    // before the test ends. With fr1probe already listed the average is (30 + 33) / 2 = 31.5.
    g_RainforestBiome.AddSensor(&second);
    probe->m_dAirTempReading = 30.0;
    second.m_dAirTempReading = 33.0;
    EXPECT_DOUBLE_EQ(g_RainforestBiome.GetAverageAirTempReading(), 31.5);
    g_RainforestBiome.m_sensors.pop_back();

    probe->m_dwAlarms = 0x41;
    probe->Dump();
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 8u + 1 + 11 + 10);
    EXPECT_EQ(lines[1], "fr1probe");
    EXPECT_EQ(lines[8], "m_dwAlarms \t\t65");
    // Only the label at the start of the line is compared, since the reading behind it carries
    // noise.
    EXPECT_EQ(lines[9].rfind("m_dPressureReading \t\t", 0), 0u);
    EXPECT_EQ(lines[17].rfind("m_dSoilTempReading \t\t", 0), 0u);
    EXPECT_EQ(lines[20], "m_dAirTempError \t\t0.100000");
    EXPECT_EQ(lines[29], "m_dWindSpeedError \t\t0.010000");
}

}  // namespace
