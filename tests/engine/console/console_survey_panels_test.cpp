// The survey panels, built on pages loaded straight from a file with the probe library
// answering: which probe a page shows, the readings in their slots and ranges, the alarm lamps
// and the world and biome values read without a feature.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/console/console_page.h"
#include "interface/feature_parameters.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/engine/console/panel_fixture.h"
#include "tests/support/page_builders.h"

using namespace contest;

namespace {

// The second of two colours an unlit lamp can leave at the sampled point. The lamp table expects
// kWhite in some slots and this index in others.
constexpr uint8_t kLightGrey = 206;
// The same list goes to PanelPage for every page whatever its name, so a test makes a bar image
// missing through `omit` alone.
const std::vector<const char*> kBars = {
    "tempbar",    "stempbar", "c02bar", "02bar",      "humidbar",   "lightbar", "phbar",
    "soilwatbar", "windbar",  "polbar", "claritybar", "waterphbar", "salinbar", "waterbar",
    "cloudbar",   "savbar",   "ocbar",  "evobar",     "rfbar"};

// A survey page whose unit groups are 3..14, of which only `unitGroup` is shown.
pubwriter::Page SurveyPage(const std::string& name, uint32_t unitGroup = 0,
                           const std::string& omit = "")
{
    // The loop includes both ends, giving twelve groups. The default `unitGroup` of 0 lies outside
    // 3..14, so it names none of them and the page stands for no unit.
    std::vector<uint32_t> units;
    for (uint32_t g = 3; g <= 14; ++g) units.push_back(g);
    return PanelPage(name, kBars, units, {unitGroup}, omit);
}

class ConsoleSurveyPanelTest : public PanelFixture {
protected:
    // What the lamp beside stored gauge `slot` shows: its image, its background, or nothing.
    uint8_t LampAt(uint32_t slot)
    {
        // The lamp image lies 19 pixels left of the bar and 3 above it, and the sample is taken 7
        // right and 6 down inside it. For a bar at (100, 50) that is pixel (88, 53). The gauge is
        // the one stored by the last Load, so call this after loading a page.
        const plat::Rect& bar = page.StoredGauge(slot).bar;
        return surface->PixelAt(bar.left - 19 + 7, bar.top - 3 + 6);
    }
};

TEST_F(ConsoleSurveyPanelTest, AProbePageShowsTheProbeOfItsGroup)
{
    struct Case {
        const char* page;
        uint32_t group;
        const char* feature;  // "": nothing built
        const char* unit;
    };
    // On "panelsav" the shown group picks the probe, and group 12 has none. The pages loaded with
    // group 0 get their probe from the page name and show no unit.
    const Case cases[] = {
        {"panelsav", 11, "fs9probe", "senss9"}, {"panelsav", 12, "", ""},
        {"panelrf", 3, "fr1probe", "sensr1"},   {"paneloc", 0, "fo2probe", ""},
        {"panelevo", 0, "fdb3prob", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.group));
        // The highlight is filled before each load, so finding it empty afterwards proves that
        // building a probe page clears it, and not that it was empty already.
        std::snprintf(context.szHighlight, sizeof context.szHighlight, "stale");
        ASSERT_NO_FATAL_FAILURE(Load(SurveyPage(c.page, c.group)));
        EXPECT_STREQ(page.m_szFeature, c.feature);
        EXPECT_STREQ(page.UnitName(), c.unit);
        EXPECT_STREQ(context.szHighlight, "");
        // The refresh callback exists exactly when a feature was found, so the row for group 12
        // expects null.
        EXPECT_EQ(page.m_PanelCallback != nullptr, c.feature[0] != '\0');
    }
    // A page of another name is refused.
    ASSERT_NO_FATAL_FAILURE(Load(SurveyPage("panelxyz")));
    // Clearing after the load leaves just the lines of the direct call below, so the count of 1
    // belongs to BuildProbePanel whatever the load itself logged.
    ClearLog();
    page.BuildProbePanel(0);
    EXPECT_EQ(LogCount("VN4: Unrecognised name of terrain sensor panel page: 'panelxyz'."), 1u);
    EXPECT_EQ(page.m_PanelCallback, nullptr);
}

TEST_F(ConsoleSurveyPanelTest, ReadingsFillTheirSlotsInOrderClampedIntoTheirRanges)
{
    // Each reading answers its slot's number.
    const uint32_t ids[] = {FEATURE_AIR_TEMPERATURE,
                            FEATURE_SOIL_TEMPERATURE,
                            FEATURE_CO2,
                            FEATURE_OXYGEN,
                            FEATURE_HUMIDITY,
                            FEATURE_LIGHT,
                            FEATURE_PH,
                            FEATURE_SOIL_WATER,
                            FEATURE_WINDSPEED,
                            FEATURE_POLLUTION};
    // Slots count from 1 and `ids` from 0. Giving slot n the value n means that two swapped
    // readings would fail both the id and the value check.
    for (uint32_t slot = 1; slot <= 10; ++slot) SetReal("fs1probe", ids[slot - 1], slot);
    ASSERT_NO_FATAL_FAILURE(Load(SurveyPage("panelsav", 3)));
    for (uint32_t slot = 1; slot <= 10; ++slot) {
        SCOPED_TRACE(slot);
        const PanelGauge& g = page.StoredGauge(slot);
        EXPECT_EQ(g.id, ids[slot - 1]);
        EXPECT_DOUBLE_EQ(g.value, slot);
        EXPECT_EQ(g.text.left, 143);
        // Rows are 26 pixels apart: slot 1 has its text at y = 85 and slot 10 at 85 + 26 * 9 =
        // 319.
        EXPECT_EQ(g.text.top, 85 + 26 * static_cast<int32_t>(slot - 1));
    }
    ASSERT_NE(page.m_PanelCallback, nullptr);

    // A pH of 2.5 is logged and shown as 3.0 with an empty bar; 13 fills it.
    SetReal("fs1probe", FEATURE_PH, 2.5);
    ClearLog();
    // The changed reading reaches the stored gauges through a fresh load, which builds the panel
    // again.
    ASSERT_NO_FATAL_FAILURE(Load(SurveyPage("panelsav", 3)));
    EXPECT_EQ(LogCount("VN4: Value of parameter FEATURE_PH for SylvaNox feature 'fs1probe' is "
                       "outside its valid range.  (Value = 2.500000)."),
              1u);
    // The value kept in the gauge is the clamped one, so 2.5 becomes 3.0, the low end of the
    // range, and the bar length computed from it is 0.
    EXPECT_DOUBLE_EQ(page.StoredGauge(7).value, 3.0);
    EXPECT_EQ(page.StoredGauge(7).barLength, 0u);
    SetReal("fs1probe", FEATURE_PH, 13.0);
    ASSERT_NO_FATAL_FAILURE(Load(SurveyPage("panelsav", 3)));
    // A full bar is 151 pixels long. The windspeed check below expects the same length for its own
    // upper limit.
    EXPECT_EQ(page.StoredGauge(7).barLength, 151u);

    // The weather's windspeed of 35 is logged and shown as 30.0 with a full bar.
    SetReal("", WORLD_WINDSPEED, 35.0);
    SetReal("", WORLD_CLOUD_COVER, 50.0);
    ClearLog();
    ASSERT_NO_FATAL_FAILURE(Load(SurveyPage("panelweth")));
    EXPECT_EQ(LogCount("VN4: Value of parameter WORLD_WINDSPEED is outside its valid range.  "
                       "(Value = 35.000000)."),
              1u);
    EXPECT_DOUBLE_EQ(page.StoredGauge(1).value, 30.0);
    EXPECT_EQ(page.StoredGauge(1).barLength, 151u);
    EXPECT_EQ(page.StoredGauge(2).id, WORLD_CLOUD_COVER);
    // This test sets no temperature, so the third weather slot is checked for its id and not for a
    // value.
    EXPECT_EQ(page.StoredGauge(3).id, WORLD_TEMPERATURE);
    EXPECT_NE(page.m_PanelCallback, nullptr);
}

TEST_F(ConsoleSurveyPanelTest, EachLampLightsForItsOwnBitsOnly)
{
    // Short names keep the rows readable: L is a lit lamp, W and G are the two unlit looks, and N
    // is the bare page, where the slot has no lamp at all.
    constexpr uint8_t W = kWhite, G = kLightGrey, N = kPanelPageColour, L = kLampColour;
    struct Case {
        const char* page;
        const char* feature;
        uint32_t alarms;
        std::vector<uint8_t> lamps;  // by slot
    };
    // The first two rows are complements. Every bit but 12 lights all the lamps of the page except
    // the one in slot 10, and bit 12 by itself lights that one and no other. On "paneluw", bit 18
    // lights slot 1, while bits 17 and 21 together light slots 5 and 6.
    const Case cases[] = {
        // Light and windspeed have no lamp; pollution lights on bit 12 alone.
        {"paneloc", "fo2probe", ~(1u << 12), {L, L, L, L, L, N, L, L, N, G}},
        {"paneloc", "fo2probe", 1u << 12, {W, G, W, G, W, N, W, G, N, L}},
        {"paneluw", "fuwprobe", 1u << 18, {L, N, N, G, W, G}},
        {"paneluw", "fuwprobe", (1u << 17) | (1u << 21), {W, N, N, G, L, L}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.alarms));
        // The alarms are set as a signed value. ~(1u << 12) arrives as -4097, with the same bits.
        Set(c.feature, FEATURE_ALARMS, static_cast<int32_t>(c.alarms));
        ASSERT_NO_FATAL_FAILURE(Load(SurveyPage(c.page)));
        ASSERT_NE(page.m_PanelCallback, nullptr);
        // The length of `lamps` decides how many slots are checked: ten on "paneloc" and six on
        // "paneluw".
        for (uint32_t slot = 1; slot <= c.lamps.size(); ++slot)
            EXPECT_EQ(LampAt(slot), c.lamps[slot - 1]) << "slot " << slot;
    }
}

TEST_F(ConsoleSurveyPanelTest, ABrokenProbeShowsItsSignAndNoReadings)
{
    Set("fs5probe", FEATURE_MALFUNCTION, 1);
    ASSERT_NO_FATAL_FAILURE(Load(SurveyPage("panelsav", 7)));
    // The feature name is still filled in for a broken probe, so the name alone does not tell
    // whether the panel was built. The null callback does.
    EXPECT_STREQ(page.m_szFeature, "fs5probe");
    EXPECT_TRUE(ImageShown("broken"));
    EXPECT_EQ(page.m_PanelCallback, nullptr);
    // The loop counts upwards through the ids, so it relies on the parameters from air temperature
    // to humidity having consecutive numbers.
    for (uint32_t id = FEATURE_AIR_TEMPERATURE; id <= FEATURE_HUMIDITY; ++id)
        EXPECT_EQ(ReadsOf(id), 0u) << id;
    EXPECT_EQ(ReadsOf(FEATURE_ALARMS), 0u);
}

TEST_F(ConsoleSurveyPanelTest, HealthAndWeatherPagesReadWithoutAFeature)
{
    SetReal("", SIM_SAVANNAH_BIOME_HEALTH, 62.0);
    ASSERT_NO_FATAL_FAILURE(Load(SurveyPage("hsav")));
    EXPECT_EQ(ReadsOf(SIM_SAVANNAH_BIOME_HEALTH, ""), 1u);
    EXPECT_STREQ(page.m_szFeature, "");
    EXPECT_STREQ(context.szHighlight, "healthsav");
    EXPECT_EQ(context.highlightGroup, 0u);
    EXPECT_DOUBLE_EQ(page.m_Gauge.value, 62.0);
    EXPECT_EQ(page.m_Gauge.text.left, 180);
    EXPECT_EQ(page.m_Gauge.text.top, 74);
    ASSERT_NE(page.m_PanelCallback, nullptr);
    // Its refresh reads the biome's value again, still without a feature.
    SetReal("", SIM_SAVANNAH_BIOME_HEALTH, 40.0);
    // Running the stored callback by hand refreshes the gauge in place, so 40.0 must arrive
    // without another load.
    page.m_PanelCallback(2);
    EXPECT_DOUBLE_EQ(page.m_Gauge.value, 40.0);

    struct Case {
        const char* page;
        std::function<void(ConsoleSurveyPanelTest&)> script;
        const char* omit;
        const char* line;
        bool built;
    };
    // What a script sets is not undone between rows, so a failing parameter keeps failing for the
    // rows after it. A value out of range is logged and the panel is still built, while a failed
    // read or a missing image leaves it without a callback.
    const Case cases[] = {
        {"hoc", [](auto& t) { t.SetReal("", SIM_OCEAN_BIOME_HEALTH, 120.0); }, "",
         "VN4: Value of feature parameter 2102 is outside its valid range.  (Value = "
         "120.000000).",
         true},
        {"hrf", [](auto& t) { t.Fail("", SIM_RAINFOREST_BIOME_HEALTH); }, "",
         "VN4: Failed to get the value of feature parameter 2100", false},
        {"hevo", [](auto&) {}, "evobar", "VN4: Can't find image 'evobar' on panel page 'hevo'",
         false},
        {"panelweth", [](auto&) {}, "windbar",
         "VN4: Can't find image 'windbar' on weather sensor panel page .", false},
        {"panelweth", [](auto& t) { t.Fail("", WORLD_CLOUD_COVER); }, "",
         "VN4: Failed to get the value of parameter WORLD_CLOUD_COVER.", false},
        {"paneluw", [](auto&) {}, "salinbar",
         "VN4: Can't find image 'salinbar' on panel page that represents SylvaNox feature "
         "'fuwprobe'.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The script runs before the log is cleared and the page loaded, so the load meets the
        // changed answers and its lines are the ones counted.
        c.script(*this);
        ClearLog();
        ASSERT_NO_FATAL_FAILURE(Load(SurveyPage(c.page, 0, c.omit)));
        EXPECT_EQ(LogCount(c.line), 1u);
        EXPECT_EQ(page.m_PanelCallback != nullptr, c.built);
    }

    // A health page of another name shows nothing.
    ASSERT_NO_FATAL_FAILURE(Load(SurveyPage("hxyz")));
    // Events of the load are dropped here, so that Reads() counts what BuildHealthPanel asks for
    // by itself: an unknown name must be refused before any value is read.
    probe->events.clear();
    ClearLog();
    page.BuildHealthPanel();
    EXPECT_EQ(LogCount("VN4: Unrecognised name of biome-score panel page: 'hxyz'."), 1u);
    EXPECT_EQ(Reads(), 0u);
    EXPECT_EQ(page.m_PanelCallback, nullptr);
}

}  // namespace
