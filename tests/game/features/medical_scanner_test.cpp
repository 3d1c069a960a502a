// The medical scanner: verdicts from the body's values, the report pages, the heart trace's
// delayed verdict and the buttons' power.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/features/medical_scanner.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/tick.h"
#include "tests/game/features/device_test.h"

namespace {

// Presses the scanner's buttons by name against the fake engine and checks what follows: verdict
// numbers, the movie opened, report lines and hotspot states. The body's values in g_Self are the
// input, and the static verdict functions read them without needing a scanner. Time comes from a
// manual clock set to 1000, so the heart trace's delay is stepped by hand through OnIdle.
class MedicalScannerTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        plat::UseManualClock(1000);
    }
    void TearDown() override
    {
        // The manual clock is global, so leaving it on would hold time still for later tests in
        // the same process.
        plat::UseRealClock();
        DeviceTest::TearDown();
    }
    std::vector<std::string> Movies() const { return engine->Texts(kCfOpenAVIMovie); }
    CMedicalScanner scanner{"fph12bld", 0, kPowerAlways};
};

TEST_F(MedicalScannerTest, ThePulseAndItsMovieFollowTheStimulantAndSedativeAboveFifty)
{
    struct Case {
        double stimulant, sedative;
        uint32_t verdict;
        const char* movie;
    };
    // The limit is strict: a stimulant of 50.0 is still healthy, 50.01 is fast. With both values
    // at 60 the verdict is 136, but the movie is the stimulant's.
    for (const Case& c : {Case{50.0, 0.0, 137, "healthy.avi"}, Case{50.01, 0.0, 134, "fast.avi"},
                          Case{0.0, 60.0, 135, "slow.avi"}, Case{60.0, 60.0, 136, "fast.avi"}}) {
        g_Self.m_dStimulant = c.stimulant;
        g_Self.m_dSedative = c.sedative;
        // Without this the second case would count two movies.
        engine->calls.clear();
        scanner.OnButton("bEcg");
        EXPECT_EQ(CMedicalScanner::PulseVerdict(), c.verdict) << c.stimulant;
        ASSERT_EQ(Movies().size(), 1u);
        EXPECT_EQ(Movies()[0], std::string("movies\\house\\scanner\\") + c.movie) << c.stimulant;
    }
}

TEST_F(MedicalScannerTest, TheReportPagesListTheirFindingsOrNone)
{
    using Lines = std::vector<uint32_t>;
    EXPECT_EQ(CMedicalScanner::ReportLines(4), (Lines{142, 160}));
    EXPECT_EQ(CMedicalScanner::ReportLines(5), (Lines{152, 160}));
    EXPECT_EQ(CMedicalScanner::ReportLines(6), (Lines{161, 160}));
    EXPECT_EQ(CMedicalScanner::ReportLines(7), (Lines{165, 168}));
    EXPECT_EQ(CMedicalScanner::PressureVerdict(), 140u);

    g_Self.m_dSalt = 60.0;
    EXPECT_EQ(CMedicalScanner::PressureVerdict(), 139u);
    // Salt adds 149 but leaves the 160 that stands for no findings; the findings set below do
    // displace it.
    EXPECT_EQ(CMedicalScanner::ReportLines(4), (Lines{142, 160, 149}));

    g_Self.m_dwGuarana = 5;
    g_Self.m_dwSleepingPill = 5;
    g_Self.m_dStimulant = 51.0;
    g_Self.m_dwWorms = 1;
    g_Self.m_dNutrition = 10.0;
    EXPECT_EQ(CMedicalScanner::ReportLines(4), (Lines{142, 143, 148, 150, 149}));
    EXPECT_EQ(CMedicalScanner::ReportLines(6), (Lines{161, 163}));
    EXPECT_EQ(CMedicalScanner::ReportLines(7), (Lines{165, 167}));
}

TEST_F(MedicalScannerTest, TheHeartTraceVerdictIsDrawnTwoSecondsOfRealTimeAfterTheButton)
{
    scanner.OnButton("bEcg");
    // Pressed at tick 1000, so due at 1000 + 2000.
    EXPECT_EQ(scanner.m_dwResultDue, 3000u);
    plat::SetManualTick(2999);
    scanner.OnIdle();
    EXPECT_EQ(scanner.m_dwResultDue, 3000u);
    plat::SetManualTick(3001);
    engine->calls.clear();
    scanner.OnIdle();
    EXPECT_EQ(scanner.m_dwResultDue, 0u);
    EXPECT_EQ(engine->Count(kCfGetEngineWindowDC), 1u);

    // A due time that wraps to 0 is kept as 1, since 0 means none.
    plat::SetManualTick(0xFFFFFFFF - 1999);
    // The tick is 0xFFFFF830 here, and 2000 more is exactly 2^32, which wraps to 0.
    scanner.OnButton("bEcg");
    EXPECT_EQ(scanner.m_dwResultDue, 1u);
    // As a plain number this tick is far above the due time of 1, yet 17 ms remain across the
    // wrap, so the two must be compared by their wrapped difference.
    plat::SetManualTick(0xFFFFFFF0);
    scanner.OnIdle();
    EXPECT_EQ(scanner.m_dwResultDue, 1u);
    plat::SetManualTick(2);
    scanner.OnIdle();
    EXPECT_EQ(scanner.m_dwResultDue, 0u);
}

TEST_F(MedicalScannerTest, NextCyclesTheReportPagesAndThePowerGatesTheTestButtons)
{
    scanner.OnButton("bTest");
    EXPECT_EQ(scanner.m_wTest, CMedicalScanner::kBloodTest);
    std::vector<uint16_t> pages;
    for (int i = 0; i < 4; ++i) {
        scanner.OnButton("bNext");
        pages.push_back(scanner.m_wReportPage);
    }
    // After page 7 the cycle returns to 4.
    EXPECT_EQ(pages, (std::vector<uint16_t>{5, 6, 7, 4}));

    // Entering the screen page clears the test.
    scanner.DisplayPage("fph12bldO");
    EXPECT_EQ(scanner.m_wTest, CMedicalScanner::kNone);

    CMedicalScanner unpowered("fph12bld", 0, 0x01000000);
    engine->calls.clear();
    unpowered.DisplayPanel(0);
    for (const char* b : {"bEcg=0", "bPressure=0", "bTest=0", "bNext=0"}) {
        bool found = false;
        for (const std::string& h : Hotspots()) found = found || h == b;
        EXPECT_TRUE(found) << b;
    }
}

}  // namespace
