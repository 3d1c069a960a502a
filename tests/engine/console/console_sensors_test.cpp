// The sensor pages on a main page loaded straight from a file, with the probe library answering
// the probes' values: the reading's text, bar and icons, the probe chosen by its item, the tick's
// comparison, failed and non-numeric reads, and the probes' alarms.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "engine/console/console_page.h"
#include "interface/feature_parameters.h"
#include "platform/gfx/surface.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"

using namespace contest;

namespace {

constexpr uint8_t kBackground = 50, kBarColour = 80, kWarnColour = 84, kAlarmColour = 85,
                  kHighlightColour = 86;
constexpr uint8_t kIconColours[3] = {81, 82, 83};
constexpr plat::ColorRef kReadingText = plat::PaletteRgb(76, 74, 74);
constexpr int32_t kBarX = 100, kBarY = 300;
const char* const kProbeNames[] = {
    "fs1probe", "fs2probe", "fs3probe", "fs4probe", "fs5probe", "fs6probe", "fs7probe", "fs8probe",
    "fs9probe", "fo2probe", "fdb3prob", "fdb6prob", "fr1probe", "fr2probe", "fr3probe", "fr4probe",
    "fr5probe", "fr6probe", "fr7probe", "fr8probe", "fr9probe", "fuwprobe"};

class ConsoleSensorTest : public ConsolePageFixture {
protected:
    // A sensor page: its bar image (hidden, `barWidth` x `barHeight`) at (100, 300), three
    // icons at (10, 10), "warn" at (20, 10), "alsav1" at (30, 10), "hiprobs3" at (40, 10) and
    // the probe items of group 16.
    static pubwriter::Page SensorPage(const std::string& name, const std::string& bar,
                                      const std::string (&icons)[3], uint32_t barWidth = 3,
                                      uint32_t barHeight = 46)
    {
        pubwriter::Page p = SolidPage(name, kBackground);
        p.images.push_back(vivtest::SolidImage(barWidth, barHeight, kBarColour));
        p.ornaments.push_back(Image(bar, 1, kBarX, kBarY, 1));
        for (uint32_t i = 0; i < 3; ++i) {
            p.images.push_back(vivtest::SolidImage(4, 4, kIconColours[i]));
            p.ornaments.push_back(Image(icons[i], 2 + i, 10, 10, 1));
        }
        const std::pair<const char*, uint8_t> marks[] = {
            {"warn", kWarnColour}, {"alsav1", kAlarmColour}, {"hiprobs3", kHighlightColour}};
        int32_t x = 20;
        for (const auto& [mark, colour] : marks) {
            p.images.push_back(vivtest::SolidImage(4, 4, colour));
            p.ornaments.push_back(
                Image(mark, static_cast<uint32_t>(p.images.size() - 1), x, 10, 1));
            x += 10;
        }
        p.hotspots.push_back(vivtest::Hotspot("16_senss3", {200, 200, 220, 220}));
        return p;
    }

    // Every probe answers FEATURE_ALARMS 0 but those given.
    void Alarms(std::initializer_list<std::pair<const char*, int32_t>> set)
    {
        for (const char* name : kProbeNames) probe->SetFeature(name, FEATURE_ALARMS, {1, 0, 0.0});
        for (const auto& [name, bits] : set)
            probe->SetFeature(name, FEATURE_ALARMS, {1, bits, 0.0});
    }

    static ConsoleActionRecord Item(const char* name)
    {
        ConsoleActionRecord record;
        std::strncpy(record.szName, name, sizeof record.szName - 1);
        return record;
    }

    // Rows of the bar's column drawn in the bar's colour, from its bottom up.
    int32_t BarRows() const
    {
        int32_t n = 0;
        for (int32_t y = kBarY + 45; y >= kBarY && surface->PixelAt(kBarX, y) == kBarColour; --y)
            ++n;
        return n;
    }

    int32_t IconShown() const
    {
        for (int32_t i = 0; i < 3; ++i)
            if (surface->PixelAt(10, 10) == kIconColours[i]) return i;
        return -1;
    }

    TCConsolePage page;
};

const std::string kCo2Ranges[3] = {"rangea", "rangeb", "rangec"};

TEST_F(ConsoleSensorTest, TheCo2ReadingPicksItsScale)
{
    Alarms({});
    probe->SetFeature("fs3probe", FEATURE_CO2, {1, 0, 0.05});
    ASSERT_EQ(LoadInto(page, SensorPage("co2", "co2bar", kCo2Ranges), surface.get()), 1u);
    // Nothing chosen yet: the page waits for a probe.
    EXPECT_EQ(page.ProbeRow(), -1);
    EXPECT_EQ(page.ReadoutRow(), 1);
    EXPECT_EQ(IconShown(), -1);

    ConsoleActionRecord item = Item("16_SENSS3");
    context.recompose = 0;
    page.AfterAction(&item);
    EXPECT_EQ(page.ProbeRow(), 2);
    EXPECT_EQ(context.recompose, 1u);
    EXPECT_EQ(surface->PixelAt(40, 10), kHighlightColour);

    struct Case {
        double reading;
        const char* text;
        int32_t range;
        int32_t bar;
    };
    // 7.5 lies on the 100.0 scale: "rangec" and three rows of 46.
    const Case cases[] = {{0.05, "0.050", 0, 23},
                          {3.0, "3.000", 1, 27},
                          {7.5, "7.500", 2, 3},
                          {12.0, "12.00", 2, 5},
                          {100.0, "100.00", 2, 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        probe->SetFeature("fs3probe", FEATURE_CO2, {1, 0, c.reading});
        page.ReadSensorValue(0);
        page.PaintOrnaments();
        EXPECT_TRUE(ShowsText(*surface, {131, 374, 172, 388}, c.text, kReadingText, kBackground));
        EXPECT_EQ(IconShown(), c.range);
        uint32_t length = 0;
        ASSERT_EQ(page.GetSensorBarLength(&length), 1u);
        EXPECT_EQ(length, static_cast<uint32_t>(c.bar));
        EXPECT_EQ(BarRows(), c.bar);
    }

    // The selection given up (group 17 hidden) leaves nothing to draw.
    page.DropSensorSelection();
    page.PaintOrnaments();
    EXPECT_EQ(IconShown(), -1);
    EXPECT_EQ(BarRows(), 0);
    EXPECT_EQ(page.GetSensorBarLength(nullptr), 0u);
}

TEST_F(ConsoleSensorTest, APhBarFillsBetweenItsLimitsAndAWideImageIsCut)
{
    struct Case {
        double reading;
        int32_t bar;
    };
    const Case cases[] = {{6.0, 0}, {5.0, 0}, {8.0, 23}, {10.0, 46}, {11.0, 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        probe->SetFeature("fuwprobe", FEATURE_PH, {1, 0, c.reading});
        probe->SetFeature("fuwprobe", FEATURE_ALARMS, {1, 0, 0.0});
        // An image wider and taller than the bar's 3 x 46.
        ASSERT_EQ(LoadInto(page, SensorPage("ph", "phbar", kCo2Ranges, 10, 60), surface.get()), 1u);
        EXPECT_EQ(page.ProbeRow(), 21);
        EXPECT_EQ(BarRows(), c.bar);
        EXPECT_NE(surface->PixelAt(kBarX + 3, kBarY + 45), kBarColour);
    }
}

TEST_F(ConsoleSensorTest, TheTickRepaintsWhenTheComparedTextChanges)
{
    Alarms({});
    probe->SetFeature("fs3probe", FEATURE_OXYGEN, {1, 0, 20.81});
    ASSERT_EQ(LoadInto(page, SensorPage("oxyair", "oxybar", kCo2Ranges), surface.get()), 1u);
    ConsoleActionRecord item = Item("16_senss3");
    page.SelectProbe(&item);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Step {
        ProbeFeatureValue answer;
        uint32_t repainted;
        double reading;
    };
    const Step steps[] = {
        {{1, 0, 20.84}, 1, 20.84},   // "20.8" both, but "20.81" to "20.84"
        {{1, 0, 20.844}, 0, 20.84},  // the same to two places
        {{0, 0, 5.0}, 1, 0.0},       // a failed tick read counts as nothing
        {{1, 0, nan}, 0, 0.0},       // no number: failed too
        {{1, 0, 1e300}, 1, 1e300},   // written bounded
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.answer.realValue);
        probe->SetFeature("fs3probe", FEATURE_OXYGEN, s.answer);
        context.recompose = 0;
        page.ReadSensorValue(1);
        EXPECT_EQ(context.recompose, s.repainted);
        EXPECT_EQ(page.Reading(), s.reading);
    }
    // Read for a selection, a failure is reported and the reading kept.
    for (const ProbeFeatureValue& failed : {ProbeFeatureValue{0, 0, 1.0}, {1, 0, nan}}) {
        probe->SetFeature("fs3probe", FEATURE_OXYGEN, failed);
        ClearLog();
        page.ReadSensorValue(0);
        EXPECT_EQ(page.Reading(), 1e300);
        EXPECT_EQ(
            LogCount(
                "VN4: Failed to get the value of parameter 34 for SylvaNox sensor 'fs3probe'."),
            1u);
    }
}

TEST_F(ConsoleSensorTest, AWeatherPageReadsTheWorldAndShowsItsIcon)
{
    const std::string icons[3] = {"xwind1", "xwind2", "xwind3"};
    const std::pair<double, int32_t> cases[] = {{6.9, 0}, {7.0, 1}, {13.9, 1}, {14.0, 2}};
    for (const auto& [speed, icon] : cases) {
        SCOPED_TRACE(speed);
        probe->SetFeature("", WORLD_WINDSPEED, {1, 0, speed});
        ASSERT_EQ(LoadInto(page, SensorPage("xwind", "none", icons), surface.get()), 1u);
        EXPECT_EQ(page.Reading(), speed);
        EXPECT_EQ(IconShown(), icon);
        // The probe items choose nothing on a weather page.
        ConsoleActionRecord item = Item("16_senss3");
        page.SelectProbe(&item);
        EXPECT_EQ(page.ProbeRow(), 22);
    }
    probe->SetFeature("", WORLD_WINDSPEED, {0, 0, 0.0});
    ClearLog();
    ASSERT_EQ(LoadInto(page, SensorPage("xwind", "none", icons), surface.get()), 1u);
    EXPECT_EQ(LogCount("VN4: Failed to get the value of world parameter 1022."), 1u);
}

TEST_F(ConsoleSensorTest, AProbeIsInAlarmOnlyForItsOwnQuantity)
{
    Alarms({{"fs1probe", 0x200}});
    ASSERT_EQ(LoadInto(page, SensorPage("co2", "co2bar", kCo2Ranges), surface.get()), 1u);
    EXPECT_EQ(TCConsolePage::SensorAlarmState(0), 1u);
    EXPECT_EQ(surface->PixelAt(20, 10), kWarnColour);
    EXPECT_EQ(surface->PixelAt(30, 10), kAlarmColour);

    TCConsolePage humid;
    ASSERT_EQ(LoadInto(humid, SensorPage("humid", "humbar", kCo2Ranges), surface.get()), 1u);
    EXPECT_EQ(TCConsolePage::SensorAlarmState(0), 0u);
    EXPECT_EQ(surface->PixelAt(20, 10), kBackground);
    EXPECT_EQ(surface->PixelAt(30, 10), kBackground);

    // The tick: a cleared alarm repaints, a failed read leaves its probe as it was.
    probe->SetFeature("fs1probe", FEATURE_ALARMS, {1, 0x4000, 0.0});
    probe->SetFeature("fs2probe", FEATURE_ALARMS, {0, 0x4000, 0.0});
    context.recompose = 0;
    humid.UpdateSensorAlarms();
    EXPECT_EQ(context.recompose, 1u);
    EXPECT_EQ(TCConsolePage::SensorAlarmState(0), 1u);
    EXPECT_EQ(TCConsolePage::SensorAlarmState(1), 0u);
    EXPECT_EQ(surface->PixelAt(30, 10), kAlarmColour);
    context.recompose = 0;
    humid.UpdateSensorAlarms();
    EXPECT_EQ(context.recompose, 0u);

    // A failed read while choosing stops there, reported.
    probe->SetFeature("fs4probe", FEATURE_ALARMS, {0, 0, 0.0});
    ClearLog();
    ASSERT_EQ(LoadInto(page, SensorPage("co2", "co2bar", kCo2Ranges), surface.get()), 1u);
    EXPECT_EQ(LogCount("VN4: Failed to get the value of parameter FEATURE_ALARMS for SylvaNox "
                       "sensor 'fs2probe'."),
              1u);
    EXPECT_EQ(LogCount("fs4probe"), 0u);
}

}  // namespace
