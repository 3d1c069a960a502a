// The spirometer: the breath test's movie and the report's lines by the lung symptoms.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/body/self.h"
#include "game/features/spirometer.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/game/features/device_test.h"

namespace {

using Lines = std::vector<std::pair<uint32_t, int32_t>>;

// Checks which report lines and which movie the spirometer picks from symptom bits, and when it
// draws. Report turns the library's lines into pairs of string id and top position, which compare
// with == and print on failure. The second test goes through the pages with differing power and
// symptoms, then follows the movie's release and a return to the game by counting engine calls.
Lines Report(uint32_t symptoms)
{
    Lines out;
    for (const auto& line : CSpirometer::ReportLines(symptoms))
        out.emplace_back(line.stringId, line.top);
    return out;
}

TEST(SpirometerReportTest, TheLinesFollowLungDamageAndBreathlessness)
{
    struct Case {
        uint32_t symptoms;
        Lines lines;
    };
    const Case cases[] = {
        {0x8 | 0x100, {{124, 10}, {126, 30}, {127, 120}, {128, 140}, {129, 180}, {132, 230}}},
        {0, {{124, 10}, {125, 30}, {127, 120}, {130, 140}, {131, 230}}},
        {0x100, {{124, 10}, {125, 30}, {127, 120}, {129, 140}, {131, 230}}},
        {0x8000, {{124, 10}, {126, 30}, {127, 120}, {128, 140}, {132, 230}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Report(c.symptoms), c.lines) << c.symptoms;
}

using SpirometerTest = DeviceTest;

TEST_F(SpirometerTest, ThePoweredTestPagePlaysTheMovieOfTheLungsAndItsEndDrawsTheReport)
{
    CSpirometer spirometer("fph12sp", 0, kPowerAlways);
    struct Case {
        const char* page;
        uint32_t symptoms;
        uint32_t powerFlags;
        const char* movie;  // none: nothing plays
    };
    // Bit 0x100 alone still plays the healthy movie, though it changes the report. No power, or
    // the page "fph12sp", plays nothing.
    const Case cases[] = {
        {"uPh12SpO", 0x8000, kPowerWorld, "movies\\house\\spiro\\bad.avi"},
        {"uPh12SpO", 0x100, kPowerWorld, "movies\\house\\spiro\\healthy.avi"},
        {"uPh12SpO", 0, 0, nullptr},
        {"fph12sp", 0, kPowerWorld, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        g_World.m_dwPowerFlags = c.powerFlags;
        g_Self.m_dwSymptoms = c.symptoms;
        engine->calls.clear();
        spirometer.DisplayPage(c.page);
        // The game objects are shown again on both pages, whether or not a movie plays.
        EXPECT_EQ(engine->Count(kCfShowGameObjects), 1u);
        const std::vector<std::string> movies = engine->Texts(kCfOpenAVIMovie);
        EXPECT_EQ(movies, c.movie ? std::vector<std::string>{c.movie} : std::vector<std::string>{});
    }

    engine->calls.clear();
    // A second argument of 2 is not handled and draws nothing; 1 is handled and draws once. The
    // window's DC is released after the drawing, so gets and releases stay balanced.
    EXPECT_EQ(spirometer.OnMediaReleased(7, 2), 0u);
    EXPECT_EQ(engine->Count(kCfGetEngineWindowDC), 0u);
    EXPECT_EQ(spirometer.OnMediaReleased(7, 1), 1u);
    EXPECT_EQ(engine->Count(kCfGetEngineWindowDC), 1u);
    ASSERT_EQ(engine->Count(kCfReleaseEngineWindowDC), 1u);
    // Returning to the game draws it again.
    spirometer.OnResume();
    // The calls were not cleared in between, so 2 is the earlier drawing plus this one.
    EXPECT_EQ(engine->Count(kCfReleaseEngineWindowDC), 2u);
}

}  // namespace
