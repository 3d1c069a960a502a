// Group panels built on pages loaded straight from a file, with the probe library answering and
// recording the values: which unit a family builds for a group, the reads that stop a build,
// the hand-over of control groups to the switch handlers, what the handlers send, and the
// callbacks' rebuild requests; then a panel re-displayed by the console for its unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/console/console.h"
#include "engine/console/console_page.h"
#include "engine/console/console_sounds.h"
#include "engine/media/wave_sounds.h"
#include "engine/session/saved_game_header.h"
#include "interface/feature_parameters.h"
#include "platform/base/tick.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/engine/console/panel_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"

using namespace contest;

namespace {

// Differs from the values of the other images on the page (70, 72, 73 and 74), so a panel pixel
// can be told from an ornament.
constexpr uint8_t kPanelColour = 50;

// The bar images looked up by name when a family builds its gauges; a build stops when the one it
// needs is not on the page.
const char* const kBars[] = {"airbar", "waterbar", "siltbar",  "osmbar",
                             "uvpbar", "tempbar",  "puritybar"};
// The ranges meet at whole numbers, and a value between two of them, such as 20.9, belongs to the
// lower one.
const char* const kRangeNames[] = {"0to9", "10to20", "21to40", "41to60", "61to80", "81plus"};

// A family's panel page: knobs, every bar (but `omit`), the range images, the "broken" sign,
// the state groups 1, 2, 15, 17, 18, 25, 31 (hidden) and the unit groups 3..14 and 24, of
// which only `unitGroup` is shown.
pubwriter::Page FamilyPage(const std::string& name, uint32_t unitGroup,
                           const std::string& omit = "")
{
    // SolidPage supplies image 0, so the images added here are 1 for the knobs, 2 for the bars, 3
    // for the ranges and 4 for the sign and the groups. The ornaments refer to these numbers, so
    // the order of the pushes matters.
    pubwriter::Page p = SolidPage(name, kPanelColour, 200, 240);
    p.images.push_back(vivtest::SolidImage(5, 8, 70));
    p.images.push_back(vivtest::SolidImage(151, 4, 72));
    p.images.push_back(vivtest::SolidImage(57, 57, 73));
    p.images.push_back(vivtest::SolidImage(4, 4, 74));
    p.ornaments.push_back(Image("markon", 1, 0, 0, 1));
    p.ornaments.push_back(Image("markof", 1, 0, 0, 1));
    for (const char* bar : kBars)
        if (omit != bar) p.ornaments.push_back(Image(bar, 2, 20, 100, 1));
    for (const char* range : kRangeNames)
        if (omit != range) p.ornaments.push_back(Image(range, 3, 100, 100, 1));
    // The last argument holds the flags, and bit 0 hides the ornament. The sign starts hidden, so
    // a test that finds it visible knows the build showed it.
    p.ornaments.push_back(Image("broken", 4, 0, 0, 1));
    for (const uint32_t g : {1u, 2u, 15u, 17u, 18u, 25u, 31u})
        p.ornaments.push_back(
            Image(std::to_string(g) + "_s", 4, 4 * static_cast<int32_t>(g), 200, 1));
    // A group's number is the prefix of its ornament's name, as in "12_u", and its x is four times
    // that number, so the 4-pixel images stand side by side. A unitGroup of 0 matches none of them
    // and leaves each unit group hidden.
    for (uint32_t g = 3; g <= 24; ++g) {
        if (g > 14 && g != 24) continue;
        p.ornaments.push_back(Image(std::to_string(g) + "_u", 4, 4 * static_cast<int32_t>(g), 210,
                                    g == unitGroup ? 0 : 1));
    }
    return p;
}

class ConsolePanelTest : public PanelFixture {};

// The page name picks the family and the visible unit group picks the row in it. The row gives the
// feature to read, the unit's name and the highlight for the map.
TEST_F(ConsolePanelTest, EachFamilyBuildsTheUnitOfItsGroup)
{
    struct Case {
        const char* page;
        uint32_t group;
        const char* feature;  // "" builds nothing
        const char* unit;
        const char* highlight;
        uint32_t highlightGroup;
    };
    // The highlight group is the number in front of the unit's name: "14_cfano2" gives 14 and
    // "0_sumps3" gives 0. The highlight's own name need not follow the unit's numbering, as
    // "5_ahs2" with "hiahs1" shows.
    const Case cases[] = {
        {"panelcfan", 7, "fomixer2", "14_cfano2", "hicfano2", 14},
        {"panelsub", 12, "frfsub1", "4_subr1", "hisubr1", 4},
        {"panelmist", 13, "fr5mist", "1_mistr2", "himistr2", 1},
        {"panelah", 3, "fs6htch", "5_ahs2", "hiahs1", 5},
        {"panelah", 9, "fdb1htch", "5_ahe2", "hiahe1", 5},
        {"paneluv", 24, "fbp1UV", "3_uvho1", "hiuvh1", 3},
        {"panelsprk", 24, "fbp1sprink", "8_sprho1", "hisprh1", 8},
        {"panelfilt", 14, "fbr1scrub", "9_filr3", "hifiltr3", 9},
        {"panellock", 10, "ft3seal", "18_locke2", "hiseale2", 18},
        {"panelsump", 5, "fbsdrain3", "0_sumps3", "hisumps3", 0},
        {"panelvent", 6, "fovent", "1_vento1", "hivento1", 1},
        // Groups a family has no row for.
        {"panelmist", 3, "", "", "", 0},
        {"panelcfan", 24, "", "", "", 0},
        {"panelheat", 4, "", "", "", 0},
    };
    // An invalid water source can stop a build before its callback is set, so the mist unit gets a
    // valid one first.
    Set("fr5mist", FEATURE_WATER_SOURCE, kFeatureValueWaterFirstTank);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.group));
        // The highlight of the previous row is wiped, so a row must set its own, and the rows that
        // build nothing must leave it empty.
        context.szHighlight[0] = '\0';
        context.highlightGroup = 0;
        // A fatal assertion inside Load only returns from Load. The wrapper ends the test as well,
        // so the checks below never run on a page that failed to load.
        ASSERT_NO_FATAL_FAILURE(Load(FamilyPage(c.page, c.group)));
        EXPECT_STREQ(page.m_szFeature, c.feature);
        EXPECT_STREQ(page.UnitName(), c.unit);
        EXPECT_STREQ(context.szHighlight, c.highlight);
        EXPECT_EQ(context.highlightGroup, c.highlightGroup);
        EXPECT_EQ(page.m_PanelCallback != nullptr, c.feature[0] != '\0');
        // PanelBuilt tells that the build has run for this page, not that it found a unit, so it
        // is 1 for the rows without a feature too.
        EXPECT_EQ(page.PanelBuilt(), 1u);
    }
}

// The groups 1, 2, 15, 17, 18 and 31 mean different things in each family, so each row names the
// ones that must be visible and the rest of the six must be hidden.
TEST_F(ConsolePanelTest, TheStateGroupsShowTheUnitsState)
{
    struct Case {
        const char* page;
        uint32_t group;
        const char* feature;
        std::function<void(ConsolePanelTest&)> script;
        std::vector<uint32_t> shown;  // of 1, 2, 15, 17, 18, 31
    };
    // A script sets only what matters to its row; parameters left alone read as zero, which means
    // off, closed, stopped and without a limit. The osmosis row uses 7 to show that a non-zero
    // value other than 1 counts as running.
    const Case cases[] = {
        // On/off: 1 on; 2 and 15 off.
        {"panelcfan", 3, "fs9mixer", [](auto& t) { t.Set("fs9mixer", FEATURE_ON, 1); }, {1}},
        {"panelcfan", 3, "fs9mixer", [](auto&) {}, {2, 15}},
        // A rain machine on the condensate tank shows 17, on the clean one 18.
        {"panelrain",
         4,
         "fs5rain",
         [](auto& t) { t.Set("fs5rain", FEATURE_WATER_SOURCE, kFeatureValueWaterSecondTank); },
         {2, 15, 17}},
        {"panelrain",
         4,
         "fs5rain",
         [](auto& t) { t.Set("fs5rain", FEATURE_WATER_SOURCE, kFeatureValueWaterFirstTank); },
         {2, 15, 18}},
        // A soil fan: 2 running; stopped, 1 with a limit it can show and 31 without (59 s
        // shows as 0:00).
        {"panelsfan", 3, "fs1fan", [](auto& t) { t.Set("fs1fan", FEATURE_ACTIVE, 1); }, {2}},
        {"panelsfan", 3, "fs1fan", [](auto& t) { t.Set("fs1fan", FEATURE_TIME_LIMIT, 59); }, {31}},
        {"panelsfan", 3, "fs1fan", [](auto& t) { t.Set("fs1fan", FEATURE_TIME_LIMIT, 60); }, {1}},
        // Osmosis runs with 2, a sprinkler with 1.
        {"panelosm", 3, "fbs4revos", [](auto& t) { t.Set("fbs4revos", FEATURE_ACTIVE, 7); }, {2}},
        {"panelsprk",
         3,
         "fbs5sprink",
         [](auto& t) { t.Set("fbs5sprink", FEATURE_ACTIVE, 1); },
         {1}},
        // A hatch opens with 17, a seal with 1.
        {"panelah", 3, "fs6htch", [](auto& t) { t.Set("fs6htch", FEATURE_OPEN, 1); }, {17}},
        {"panelah", 3, "fs6htch", [](auto&) {}, {18}},
        {"panellock", 3, "fspseal", [](auto& t) { t.Set("fspseal", FEATURE_OPEN, 1); }, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(&c - cases));
        // Values set by one row would otherwise reach the next: the fan rows share "fs1fan", and a
        // leftover FEATURE_ACTIVE would hide the idle groups they expect.
        probe->featureValues.clear();
        c.script(*this);
        ASSERT_NO_FATAL_FAILURE(Load(FamilyPage(c.page, c.group)));
        ASSERT_STREQ(page.m_szFeature, c.feature);
        EXPECT_NE(page.m_PanelCallback, nullptr);
        for (const uint32_t g : {1u, 2u, 15u, 17u, 18u, 31u}) {
            const bool want = std::find(c.shown.begin(), c.shown.end(), g) != c.shown.end();
            EXPECT_EQ(Shown(g), want) << "group " << g;
        }
    }
    // The seal keeps its open state for its switch.
    EXPECT_EQ(page.m_dwOpen, 1u);
}

TEST_F(ConsolePanelTest, ABrokenUnitShowsTheSignAndNothingElse)
{
    // Shown at first, as after a working build.
    Set("fs1fan", FEATURE_ACTIVE, 1);
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelsfan", 3)));
    ASSERT_TRUE(Shown(2));
    // Without a callback from a working build, the null checked after the failure could simply
    // mean that none had ever been set.
    ASSERT_NE(page.m_PanelCallback, nullptr);
    // Broken: 1, 2 and 31 go, the sign shows and there is no callback.
    Set("fs1fan", FEATURE_MALFUNCTION, 1);
    // The air flow is given a value that can be recognised, so the gauge check below shows that a
    // broken unit's build ends without taking in its readings.
    SetReal("fs1fan", FEATURE_AIR_FLOW, 7.0);
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelsfan", 3)));
    for (const uint32_t g : {1u, 2u, 31u}) EXPECT_FALSE(Shown(g)) << g;
    EXPECT_EQ(page.m_PanelCallback, nullptr);
    EXPECT_NE(page.m_Gauge.value, 7.0);
    bool signShown = false;
    // The sign is found by name among the page's ornaments and counts as shown when bit 0 of its
    // flags, the hidden bit, is clear.
    for (const OrnamentRecord& o : page.Ornaments())
        if (std::strncmp(o.szName, "broken", kPageNameSize) == 0) signShown = (o.flags & 1) == 0;
    EXPECT_TRUE(signShown);
    // A failed malfunction read is logged and the unit is built as working.
    Fail("fs1fan", FEATURE_MALFUNCTION);
    ClearLog();
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelsfan", 3)));
    EXPECT_EQ(LogCount("VN4: Failed to get the value of parameter FEATURE_MALFUNCTION for "
                       "SylvaNox feature 'fs1fan'."),
              1u);
    EXPECT_NE(page.m_PanelCallback, nullptr);
}

TEST_F(ConsolePanelTest, ValuesAreCheckedClampedAndPlaced)
{
    // Equal heater thresholds build.
    for (const uint32_t id : {FEATURE_DAY_ACTIVATE_TEMP, FEATURE_DAY_DEACTIVATE_TEMP,
                              FEATURE_NIGHT_ACTIVATE_TEMP, FEATURE_NIGHT_DEACTIVATE_TEMP})
        SetReal("fsheater", id, 20.0);
    // All four thresholds are 20.0. Only an activate temperature above the deactivate one stops
    // the build, so equal values must pass.
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelheat", 3)));
    EXPECT_NE(page.m_PanelCallback, nullptr);
    EXPECT_DOUBLE_EQ(page.m_NightPair.second, 20.0);

    // A condenser at 45 degrees: logged, shown as 40.0 with a full bar.
    SetReal("fbs4cond", FEATURE_WATER_TEMPERATURE, 45.0);
    ClearLog();
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelcond", 3)));
    EXPECT_EQ(LogCount("VN4: Value of parameter FEATURE_WATER_TEMPERATURE for SylvaNox feature "
                       "'fbs4cond' is outside its valid range.  (Value = 45.000000)."),
              1u);
    EXPECT_DOUBLE_EQ(page.StoredGauge(2).value, 40.0);
    // The bar image is 151 pixels wide, so the clamped 40.0 fills it completely.
    EXPECT_EQ(page.StoredGauge(2).barLength, 151u);
    EXPECT_NE(page.m_PanelCallback, nullptr);

    // A mixer's window over midnight: 22:00 for four hours ends at 2:00.
    Set("fs9mixer", FEATURE_TIME_ACTIVATE, 79200);
    Set("fs9mixer", FEATURE_DAILY_TIME_LIMIT, 14400);
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelcfan", 3)));
    EXPECT_EQ(page.m_TimeWindow.startHours, 22u);
    EXPECT_EQ(page.m_TimeWindow.endHours, 2u);

    // The sump's silt level picks its range image.
    const std::pair<double, const char*> silts[] = {
        {20.9, "10to20"}, {21.0, "21to40"}, {81.0, "81plus"}, {9.99, "0to9"}};
    // Each range begins at its whole number, so 21.0 opens "21to40" while 20.9 is still in
    // "10to20", and 9.99 does not round up into the second range.
    for (const auto& [silt, range] : silts) {
        SCOPED_TRACE(silt);
        SetReal("fbsdrain1", FEATURE_SILT_LEVEL, silt);
        ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelsump", 3)));
        EXPECT_STREQ(page.RangeName(), range);
        EXPECT_NE(page.m_PanelCallback, nullptr);
    }
}

TEST_F(ConsolePanelTest, ABuildStopsAtABadValueOrAMissingImage)
{
    // A NaN counts as a failed read: the sub case expects the same message as a read the library
    // refuses.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* page;
        const char* omit;
        std::function<void(ConsolePanelTest&)> script;
        const char* line;
    };
    // Each row breaks one thing, a value, a pair of thresholds, an image or a read, and names the
    // single line that must be logged. In the threshold rows that set only one of the pair, the
    // other reads as 0.0, so 0.1 is already too high.
    const Case cases[] = {
        {"panelrain", "", [](auto& t) { t.Set("fs2rain", FEATURE_WATER_SOURCE, 5); },
         "VN4: Invalid value (5) of parameter FEATURE_WATER_SOURCE for SylvaNox feature "
         "'fs2rain'."},
        {"panelheat", "",
         [](auto& t) {
             t.SetReal("fsheater", FEATURE_DAY_ACTIVATE_TEMP, 20.1);
             t.SetReal("fsheater", FEATURE_DAY_DEACTIVATE_TEMP, 20.0);
         },
         "VN4: The day-time activate temperature (20.1) is higher than the deactivate "
         "temperature (20.0) for SylvaNox feature 'fsheater'."},
        {"panelheat", "", [](auto& t) { t.SetReal("fsheater", FEATURE_NIGHT_ACTIVATE_TEMP, 0.1); },
         "VN4: The night-time activate temperature (0.1) is higher than the deactivate "
         "temperature (0.0) for SylvaNox feature 'fsheater'."},
        {"panelmist", "", [](auto& t) { t.SetReal("fr9mist", FEATURE_ACTIVATE_HUMIDITY, 60.0); },
         "VN4: The activate humidity (60.0) is higher than the deactivate humidity (0.0) for "
         "SylvaNox feature 'fr9mist'."},
        {"panelvent", "airbar", [](auto&) {},
         "VN4: Can't find image 'airbar' on panel page that represents SylvaNox feature "
         "'fs5vent'."},
        {"panelsump", "0to9", [](auto&) {},
         "VN4: Can't find image '0to9' on panel page that represents SylvaNox feature "
         "'fbsdrain1'."},
        {"panelosm", "", [](auto& t) { t.Fail("fbs4revos", FEATURE_ALARMS); },
         "VN4: Failed to get the value of parameter FEATURE_ALARMS for feature 'fbs4revos'."},
        {"panelcfan", "", [](auto& t) { t.Fail("fs9mixer", FEATURE_DAILY_TIME_LIMIT); },
         "VN4: Failed to get the value of parameter FEATURE_DAILY_TIME_LIMIT for SylvaNox "
         "feature 'fs9mixer'."},
        {"panelsub", "", [&](auto& t) { t.SetReal("fssub1", FEATURE_WATER_PURITY, nan); },
         "VN4: Failed to get the value of parameter FEATURE_WATER_PURITY for SylvaNox feature "
         "'fssub1'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        probe->featureValues.clear();
        // Without a valid source the mist build could stop before it reaches the humidity check
        // this row is about.
        if (std::string(c.page) == "panelmist")
            Set("fr9mist", FEATURE_WATER_SOURCE, kFeatureValueWaterFirstTank);
        c.script(*this);
        ClearLog();
        // The mist family has no row for group 3, so its page shows group 12, which is "fr9mist".
        ASSERT_NO_FATAL_FAILURE(
            Load(FamilyPage(c.page, c.page == std::string("panelmist") ? 12 : 3, c.omit)));
        EXPECT_EQ(LogCount(c.line), 1u);
        // The callback is set only by a build that runs to its end, so a null one shows that the
        // build stopped at the fault.
        EXPECT_EQ(page.m_PanelCallback, nullptr);
    }
    // A time above a day is clamped and the build goes on.
    probe->featureValues.clear();
    // 90000 seconds is above the 86400 of a day. The limit is cut to 86400, which is the 24 hours
    // checked below, and unlike the faults above this does not stop the build.
    Set("fs1fan", FEATURE_TIME_LIMIT, 90000);
    ClearLog();
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelsfan", 3)));
    EXPECT_EQ(LogCount("VN4: Value of parameter FEATURE_TIME_LIMIT for SylvaNox feature 'fs1fan' "
                       "is greater than the maximum.  (Value = 90000, Maximum = 86400 (= "
                       "24hours))."),
              1u);
    EXPECT_EQ(page.m_TimeLimit.hours, 24u);
    EXPECT_NE(page.m_PanelCallback, nullptr);
}

TEST_F(ConsolePanelTest, AUnitGroupRebuildsAndAControlGroupGoesToTheHandler)
{
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelcfan", 3)));
    ASSERT_STREQ(context.szHighlight, "hicfans1");
    // Another unit: built anew.
    Switch(3, 4);
    EXPECT_STREQ(page.m_szFeature, "fs3mixer");
    EXPECT_STREQ(context.szHighlight, "hicfans2");
    EXPECT_TRUE(Sent().empty());
    // The on control: sent, not rebuilt.
    probe->events.clear();
    Switch(2, 1);
    EXPECT_EQ(Sent(), (std::vector<std::pair<uint32_t, int32_t>>{{FEATURE_ON, 1}}));
    // A build has to read the unit's values, so zero reads means the change went to the switch
    // handler and the panel was not built again.
    EXPECT_EQ(Reads(), 0u);
    EXPECT_EQ(page.m_dwOn, 1u);
    // Hiding it sends nothing; nothing changed, nothing happens.
    probe->events.clear();
    // The first BuildPanel sees that group 1 has gone, which no handler answers with a write. The
    // second sees the same groups as before and returns without touching the library.
    page.ShowGroup(1, 0, nullptr);
    page.BuildPanel();
    page.BuildPanel();
    EXPECT_TRUE(probe->events.empty());

    // A unit the heater family has no row for clears the highlight and builds nothing.
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelheat", 3)));
    ASSERT_STREQ(context.szHighlight, "hiheats1");
    // The highlight and callback of group 3 must both go; if they stayed, the map and the refresh
    // would still follow the old unit.
    Switch(3, 4);
    EXPECT_STREQ(context.szHighlight, "");
    EXPECT_EQ(page.m_PanelCallback, nullptr);
}

// A refresh that changes a state group on its own (the time limit's idle groups 1 and 31, the
// running lamp) leaves the next unit picked to build its panel, not to reach the old unit.
TEST_F(ConsolePanelTest, AfterARefreshChangedAGroupTheNextUnitBuildsItsOwnPanel)
{
    // Each row starts from an idle fan, changes the library, and runs the one refresh that turns
    // the change into a different state group.
    struct Case {
        const char* what;
        int32_t limit;  // the library's limit at the build, seconds
        void (*refresh)(PanelFixture&, TCConsolePage&);
        uint32_t shownAfter;
    };
    const Case cases[] = {
        {"limit set", 0,
         [](PanelFixture& f, TCConsolePage& p) {
             f.Set("fs1fan", FEATURE_TIME_LIMIT, 3600);
             p.EditTimeLimit(2);
         },
         1},
        {"limit gone", 3600,
         [](PanelFixture& f, TCConsolePage& p) {
             f.Set("fs1fan", FEATURE_TIME_LIMIT, 0);
             p.EditTimeLimit(2);
         },
         31},
        {"unit started", 0,
         [](PanelFixture& f, TCConsolePage& p) {
             f.Set("fs1fan", FEATURE_ACTIVE, 1);
             p.RefreshActive(0);
         },
         25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This test does not clear the probe's values between rows, so the limit and the running
        // state are both set afresh, or the previous refresh's values would carry over.
        Set("fs1fan", FEATURE_TIME_LIMIT, c.limit);
        Set("fs1fan", FEATURE_ACTIVE, 0);
        ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelsfan", 3)));
        ASSERT_STREQ(page.m_szFeature, "fs1fan");
        c.refresh(*this, page);
        // The refresh must really have changed a group by itself; otherwise the switch below would
        // start from an unchanged page and test nothing.
        ASSERT_TRUE(Shown(c.shownAfter));
        probe->events.clear();
        Switch(3, 4);
        EXPECT_STREQ(page.m_szFeature, "fs4fan");
        EXPECT_STREQ(page.UnitName(), "2_soils2");
        // A write here would mean that the group changed by the refresh was taken for a control
        // the user had pressed.
        EXPECT_TRUE(Sent().empty());
    }
}

// Under a minute shows as no limit: the refresh picks the idle group the build picks.
TEST_F(ConsolePanelTest, ALimitUnderAMinuteShowsAsNoneOnBuildAndOnRefresh)
{
    Set("fs1fan", FEATURE_ACTIVE, 0);
    Set("fs1fan", FEATURE_TIME_LIMIT, 30);
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelsfan", 3)));
    EXPECT_EQ(ShownOf({1, 2, 31}), (std::vector<uint32_t>{31}));
    Set("fs1fan", FEATURE_TIME_LIMIT, 3600);
    // EditTimeLimit reads the limit from the library again, so the new 3600 seconds replace the
    // idle group 31 with group 1.
    page.EditTimeLimit(2);
    EXPECT_EQ(ShownOf({1, 2, 31}), (std::vector<uint32_t>{1}));
    // 59 is the largest limit that still shows as 0:00, and 60 is the first that brings up group
    // 1.
    Set("fs1fan", FEATURE_TIME_LIMIT, 59);
    page.EditTimeLimit(2);
    EXPECT_EQ(ShownOf({1, 2, 31}), (std::vector<uint32_t>{31}));
}

TEST_F(ConsolePanelTest, ARebuildStoppedPartWayLeavesNoCallback)
{
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelcfan", 3)));
    ASSERT_NE(page.m_PanelCallback, nullptr);
    // The failing read belongs to the second unit, so the build has already taken the name
    // "fs3mixer" when it stops. A callback left from the first unit would then work on a feature
    // whose panel was never finished.
    Fail("fs3mixer", FEATURE_TIME_ACTIVATE);
    Switch(3, 4);
    EXPECT_STREQ(page.m_szFeature, "fs3mixer");
    EXPECT_EQ(page.m_PanelCallback, nullptr);
}

TEST_F(ConsolePanelTest, AGroupPageWithoutAUnitLogsOnce)
{
    const std::string line =
        "VN4: Failed to find a group in the ranges 3 - 14, 24 that is switched on, on panel "
        "page 'panelcfan'.";
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelcfan", 0)));
    // The groups have not changed since the load, so this call does not search again and the line
    // stays at one.
    page.BuildPanel();
    EXPECT_EQ(LogCount(line), 1u);
    EXPECT_EQ(page.PanelBuilt(), 1u);
    EXPECT_EQ(page.m_PanelCallback, nullptr);
    // Detail pages are not panels of a unit.
    ClearLog();
    // The same groups under a detail page's name are not built at all: PanelBuilt stays 0 and the
    // absent unit is not reported.
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("specx", 0)));
    EXPECT_EQ(page.PanelBuilt(), 0u);
    EXPECT_EQ(LogCount("VN4: Failed to find a group"), 0u);
}

// A handler gets the new and the old group mask and acts on the groups that are in the new one
// only. Groups that were hidden or stayed visible send nothing.
TEST_F(ConsolePanelTest, HandlersSendWhatTheNewlyShownGroupsMean)
{
    using Handler = void (TCConsolePage::*)(uint32_t, uint32_t);
    using Sends = std::vector<std::pair<uint32_t, int32_t>>;
    // Bit n of a mask stands for group n.
    constexpr uint32_t b1 = 1u << 1, b2 = 1u << 2, b17 = 1u << 17, b18 = 1u << 18;
    struct Case {
        const char* name;
        Handler handler;
        uint32_t newMask, oldMask;
        Sends sends;
    };
    // When two groups appear together, both writes go out in a fixed order and the later one
    // stands: OnOnOffSwitch ends on 1, OnActiveSwitch on 0. In the "gas" row group 1 is in both
    // masks, so only group 17 is new and only the source is sent. The two charge rows send 1
    // either way, as the parameter itself tells the direction.
    const Case cases[] = {
        {"on", &TCConsolePage::OnOnOffSwitch, b1, 0, {{FEATURE_ON, 1}}},
        {"on off", &TCConsolePage::OnOnOffSwitch, b1 | b2, 0, {{FEATURE_ON, 0}, {FEATURE_ON, 1}}},
        {"hidden", &TCConsolePage::OnOnOffSwitch, 0, b1, {}},
        {"kept", &TCConsolePage::OnOnOffSwitch, b1, b1, {}},
        {"active",
         &TCConsolePage::OnActiveSwitch,
         b1 | b2,
         0,
         {{FEATURE_ACTIVE, 1}, {FEATURE_ACTIVE, 0}}},
        {"inverse",
         &TCConsolePage::OnActiveSwitchInverse,
         b1 | b2,
         0,
         {{FEATURE_ACTIVE, 0}, {FEATURE_ACTIVE, 1}}},
        {"charge", &TCConsolePage::OnPodChargeSwitch, b2, 0, {{FEATURE_CHARGE_POD_ON, 1}}},
        {"discharge", &TCConsolePage::OnPodChargeSwitch, b1, b2, {{FEATURE_CHARGE_POD_OFF, 1}}},
        {"gas",
         &TCConsolePage::OnGasSourceSwitch,
         b17 | b1,
         b1,
         {{FEATURE_GAS_SOURCE, kFeatureValueGasStoredOxygen}}},
        {"air",
         &TCConsolePage::OnGasSourceSwitch,
         b18 | b2,
         0,
         {{FEATURE_ON, 0}, {FEATURE_GAS_SOURCE, kFeatureValueGasOther}}},
        {"rain",
         &TCConsolePage::OnRainSourceSwitch,
         b17,
         0,
         {{FEATURE_WATER_SOURCE, kFeatureValueWaterSecondTank}}},
        {"mist",
         &TCConsolePage::OnMistSourceSwitch,
         b18 | b1,
         0,
         {{FEATURE_ON, 1}, {FEATURE_WATER_SOURCE, kFeatureValueWaterFirstTank}}},
        {"open", &TCConsolePage::OnOpenSwitch, b1 | b2, 0, {{FEATURE_OPEN, 0}, {FEATURE_OPEN, 1}}},
    };
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelx", 0)));
    // A page called "panelx" has no family and so no feature. The name is put in by hand so that
    // the handlers have something to address.
    std::strcpy(page.m_szFeature, "funit");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe->events.clear();
        (page.*c.handler)(c.newMask, c.oldMask);
        // The whole sequence is compared, so an extra write or a change of order fails as well as
        // a wrong value.
        EXPECT_EQ(Sent(), c.sends);
    }
    // The last value sent stays with the library and the panel.
    Set("funit", FEATURE_ON, 5);
    Set("funit", FEATURE_ACTIVE, 5);
    page.OnOnOffSwitch(b1 | b2, 0);
    EXPECT_EQ(probe->FindFeature("funit", FEATURE_ON)->intValue, 1);
    EXPECT_EQ(page.m_dwOn, 1u);
    page.OnActiveSwitch(b1 | b2, 0);
    EXPECT_EQ(probe->FindFeature("funit", FEATURE_ACTIVE)->intValue, 0);
    EXPECT_EQ(page.m_dwActive, 0u);
    EXPECT_STREQ(context.szHighlight, "hibub");
    EXPECT_EQ(context.highlightGroup, 6u);

    // A refused write is logged and ends the handler; the state keeps its value.
    page.m_dwOn = 1;
    // Both groups are new, but the first write, the 0, is refused and the 1 is never sent. The
    // panel's state changes only after an accepted write, so m_dwOn is not set to the refused 0.
    Fail("funit", FEATURE_ON);
    probe->events.clear();
    ClearLog();
    page.OnOnOffSwitch(b1 | b2, 0);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(page.m_dwOn, 1u);
    EXPECT_EQ(LogCount("VN4: Failed to set value of parameter FEATURE_ON for SylvaNox feature "
                       "'funit'."),
              1u);
    // The gas part still runs after a failed on/off part.
    probe->events.clear();
    // FEATURE_ON is still refused here, and the probe records the attempt all the same. The source
    // is a separate step, so its write follows.
    page.OnGasSourceSwitch(b1 | b17, 0);
    EXPECT_EQ(Sent(), (Sends{{FEATURE_ON, 1}, {FEATURE_GAS_SOURCE, kFeatureValueGasStoredOxygen}}));
    Fail("funit", FEATURE_CHARGE_POD_ON);
    ClearLog();
    // The log calls this parameter FEATURE_START_CHARGING_POD, not by the name of the constant, so
    // a search of the log for the constant finds nothing.
    page.OnPodChargeSwitch(b2, 0);
    EXPECT_EQ(LogCount("VN4: Failed to set value of parameter FEATURE_START_CHARGING_POD for "
                       "SylvaNox feature 'funit'."),
              1u);
}

TEST_F(ConsolePanelTest, CallbacksAskForARebuildWhenTheLibraryDiffers)
{
    Set("fbs4revos", FEATURE_ACTIVE, 1);
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelosm", 3)));
    char unit[16] = {};
    // Called with 2 the callback runs the refresh, which compares the library with the panel. They
    // agree here, so GetPanelUnitName returns 0, its answer while no rebuild is wanted.
    page.m_PanelCallback(2);
    EXPECT_EQ(page.GetPanelUnitName(unit), 0u);
    Set("fbs4revos", FEATURE_ACTIVE, 0);
    page.m_PanelCallback(2);
    // The unit now stands still while the panel shows it running. The refresh does not repair the
    // groups itself; it leaves a request, and the name returned with it tells the console which
    // unit to display again.
    EXPECT_EQ(page.GetPanelUnitName(unit), 1u);
    EXPECT_STREQ(unit, "2_oss1");

    // A rain source the panel cannot show is waited out; the other tank asks for a rebuild.
    Set("fs2rain", FEATURE_WATER_SOURCE, kFeatureValueWaterFirstTank);
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelrain", 3)));
    ASSERT_NE(page.m_PanelCallback, nullptr);
    // Source 0 matches neither tank. A rebuild would stop at such a value and lose the callback,
    // so the refresh asks for nothing until a source it can show is back.
    Set("fs2rain", FEATURE_WATER_SOURCE, 0);
    page.m_PanelCallback(2);
    EXPECT_EQ(page.GetPanelUnitName(unit), 0u);
    Set("fs2rain", FEATURE_WATER_SOURCE, kFeatureValueWaterSecondTank);
    page.m_PanelCallback(2);
    EXPECT_EQ(page.GetPanelUnitName(unit), 1u);
    EXPECT_STREQ(unit, "6_rains1");
}

// The day and night pairs share one set of code, so this test checks that a drag in one row
// reaches only that pair's values and parameters.
TEST_F(ConsolePanelTest, TheHeaterDrivesEachPairWithItsOwnRowAndIds)
{
    Set("fsheater", FEATURE_ON, 1);
    SetReal("fsheater", FEATURE_DAY_ACTIVATE_TEMP, 10.0);
    SetReal("fsheater", FEATURE_DAY_DEACTIVATE_TEMP, 20.0);
    SetReal("fsheater", FEATURE_NIGHT_ACTIVATE_TEMP, 5.0);
    SetReal("fsheater", FEATURE_NIGHT_DEACTIVATE_TEMP, 15.0);
    ASSERT_NO_FATAL_FAILURE(Load(FamilyPage("panelheat", 3)));
    // Painted at load: each pair's knobs on its own row, 40 degrees over 144 pixels.
    EXPECT_EQ(page.m_DayPair.firstKnob.top, 81);
    // A knob stands at 24 + temperature * 144 / 40: 20 degrees is 72 pixels along the bar, and the
    // night's 5 degrees is 18.
    EXPECT_EQ(page.m_DayPair.secondKnob.left, 24 + 72);
    EXPECT_EQ(page.m_NightPair.firstKnob.top, 168);
    ASSERT_EQ(page.m_NightPair.firstKnob.left, 24 + 18);
    // The night's first knob dragged 16 pixels right sends the night's two ids only.
    auto mouse = [&](uint32_t kind, int32_t x) {
        page.m_MouseEvent.kind = kind;
        page.m_MouseEvent.x = x;
        page.m_MouseEvent.y = 170;
        page.m_MouseEvent.buttons = kind == kPanelMouseUp ? 0 : 1;
        page.m_PanelCallback(3);
    };
    probe->events.clear();
    // The knob covers x from 42 and is 5 pixels wide, so 44 grabs it two pixels in. That offset is
    // kept: moving to 60 puts its left edge at 58.
    mouse(kPanelMouseDown, 44);
    EXPECT_EQ(page.m_NightPair.draggingFirst, 1u);
    mouse(kPanelMouseMove, 60);
    mouse(kPanelMouseUp, 60);
    std::vector<std::pair<uint32_t, double>> sent;
    for (const ProbeEvent& e : probe->events)
        if (e.slot == 26) sent.emplace_back(e.number, e.realValue);
    // The down, move and up together send one pair of writes, not one for each event.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, FEATURE_NIGHT_ACTIVATE_TEMP);
    // 58 - 24 is 34 pixels along the bar, and 34 * 40 / 144 is about 9.44 degrees.
    EXPECT_NEAR(sent[0].second, 34 * 40.0 / 144.0, 1e-9);
    // The pair is sent as a whole, so the deactivate temperature goes out too, with the value it
    // had.
    EXPECT_EQ(sent[1], (std::pair<uint32_t, double>{FEATURE_NIGHT_DEACTIVATE_TEMP, 15.0}));
    EXPECT_NEAR(page.m_NightPair.first, 34 * 40.0 / 144.0, 1e-9);
    EXPECT_DOUBLE_EQ(page.m_DayPair.first, 10.0);
    EXPECT_EQ(page.m_NightPair.draggingFirst, 0u);
}

// A panel shown by the console: its sounds, its loop and the re-display of a rebuild.
class ConsolePanelDisplayTest : public PanelDisplayFixture {};

TEST_F(ConsolePanelDisplayTest, AVentsLoopFollowsItsAirFlowAndABrokenUnitBleeps)
{
    ASSERT_NO_FATAL_FAILURE(Open(FamilyPage("panelvent", 0)));
    // The unit's group comes from the unit named by the action.
    probe->SetFeature("fs8vent", FEATURE_AIR_FLOW, {1, 0, 0.1});
    ASSERT_TRUE(Display("1_vents2"));
    TCConsolePage& page = g_pConsole->PanelPage();
    ASSERT_STREQ(page.m_szFeature, "fs8vent");
    EXPECT_TRUE(Playing(g_aConsoleLoopHandles[5]));
    probe->SetFeature("fs8vent", FEATURE_AIR_FLOW, {1, 0, 0.0});
    Tick();
    EXPECT_FALSE(Playing(g_aConsoleLoopHandles[5]));
    probe->SetFeature("fs8vent", FEATURE_MALFUNCTION, {1, 1, 0.0});
    // A malfunction is looked at when the panel is built, so the unit is displayed again. The
    // build then finds it broken, plays the bleep and leaves no callback.
    ASSERT_TRUE(Display("1_vents2"));
    EXPECT_TRUE(Playing(g_aConsoleSoundHandles[6]));
    EXPECT_EQ(page.m_PanelCallback, nullptr);
}

// A read that keeps failing is reported when it begins, not at every refresh; once it has
// worked again, the next failure is reported again.
TEST_F(ConsolePanelDisplayTest, ARefreshReportsAFailingReadOnceWhileItKeepsFailing)
{
    ASSERT_NO_FATAL_FAILURE(Open(FamilyPage("panelcfan", 0)));
    ASSERT_TRUE(Display("14_cfans2"));
    ASSERT_STREQ(g_pConsole->PanelPage().m_szFeature, "fs3mixer");
    const std::string line =
        "VN4: Failed to get the value of parameter FEATURE_ACTIVE for SylvaNox feature 'fs3mixer'.";
    // Counts how often the line occurs in the log since it was last cleared.
    auto reported = [&] {
        const std::string log = ReadLog();
        size_t n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    };
    ClearLog();
    // The first number is the result of the read, so 0 makes it fail and 1 lets it work again.
    probe->SetFeature("fs3mixer", FEATURE_ACTIVE, {0, 0, 0.0});
    for (int second = 0; second < 4; ++second) Tick();
    EXPECT_EQ(reported(), 1u);
    // One good read ends the run of failures, so that the next failure counts as new.
    probe->SetFeature("fs3mixer", FEATURE_ACTIVE, {1, 0, 0.0});
    Tick();
    probe->SetFeature("fs3mixer", FEATURE_ACTIVE, {0, 0, 0.0});
    for (int second = 0; second < 3; ++second) Tick();
    // The log was not cleared in between: one line comes from the first four ticks and one from
    // the last three.
    EXPECT_EQ(reported(), 2u);
}

TEST_F(ConsolePanelDisplayTest, ARebuildRequestDisplaysTheSamePanelAgainWithFreshValues)
{
    ASSERT_NO_FATAL_FAILURE(Open(FamilyPage("panelosm", 0)));
    // The panel is first built for a running unit with its water at 30, so both the state and the
    // gauge have an old value that can be told from the new one.
    probe->SetFeature("fbo4revos", FEATURE_ACTIVE, {1, 1, 0.0});
    probe->SetFeature("fbo4revos", FEATURE_WATER_LEVEL, {1, 0, 30.0});
    ASSERT_TRUE(Display("2_oso1"));
    TCConsolePage& page = g_pConsole->PanelPage();
    ASSERT_STREQ(page.m_szFeature, "fbo4revos");
    ASSERT_EQ(page.m_dwActive, 1u);
    // The library stops the unit: the tick's refresh asks for a rebuild and the same tick
    // displays the panel again.
    probe->SetFeature("fbo4revos", FEATURE_ACTIVE, {1, 0, 0.0});
    // The level changes along with the state. Finding 55 in the gauge afterwards shows that the
    // values were read again and the old panel was not just painted once more.
    probe->SetFeature("fbo4revos", FEATURE_WATER_LEVEL, {1, 0, 55.0});
    Tick();
    // The request has been served within the tick. If it stayed set, the panel would be displayed
    // again at the next one.
    EXPECT_EQ(page.m_dwRebuild, 0u);
    EXPECT_EQ(page.m_dwActive, 0u);
    EXPECT_STREQ(page.UnitName(), "2_oso1");
    EXPECT_STREQ(g_pConsole->PanelUnitName(), "2_oso1");
    EXPECT_DOUBLE_EQ(page.StoredGauge(1).value, 55.0);
    EXPECT_EQ(g_pConsole->PanelRect().left, 400);
    uint32_t mask = 0;
    page.GetGroupMask(&mask);
    // The constant has bits 3 to 14 and 24 set, the unit groups. Only group 6, this unit's, may be
    // visible, so the second display must not have turned on another one or lost it.
    EXPECT_EQ(mask & 0x01007FF8u, 1u << 6);
    // For osmosis, group 2 means running, so a stopped unit shows group 1.
    EXPECT_TRUE((mask >> 1) & 1);

    // Its run control, clicked: verb 23 hands the groups to the switch handler.
    probe->events.clear();
    ConsoleActionRecord run;
    run.verb = 23;
    // The action turns group 2 on and group 1 off, the same change as pressing the run control.
    run.p[2] = 1u << 2;
    run.p[5] = 1u << 1;
    ASSERT_TRUE(g_pConsole->DispatchAction(&run, true));
    std::vector<std::pair<uint32_t, int32_t>> sent;
    for (const ProbeEvent& e : probe->events)
        if (e.slot == 26) sent.emplace_back(e.number, e.intValue);
    // A single write of 1 and nothing else: the group change reached the switch handler, and no
    // second value followed it.
    EXPECT_EQ(sent, (std::vector<std::pair<uint32_t, int32_t>>{{FEATURE_ACTIVE, 1}}));
    EXPECT_EQ(page.m_dwActive, 1u);
}

}  // namespace
