// The panels of one fixed unit each and of the world's power reserve, built on pages loaded
// straight from a file with the probe library answering: the unit each names, the state it
// shows, the reads that stop a build, the loop that plays and the callbacks' rebuild requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/console/console_page.h"
#include "engine/console/console_sounds.h"
#include "engine/media/wave_sounds.h"
#include "interface/feature_parameters.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/engine/console/panel_fixture.h"
#include "tests/support/page_builders.h"

using namespace contest;

namespace {

// PanelPage gets these bar images for whichever panel is built, so one list serves them all. The
// reserve test takes "usedbar" out of it through `omit` to see the build stop.
const std::vector<const char*> kBars = {"oxybar", "oceanbar", "waterbar", "powerbar",
                                        "solbar", "windbar",  "genbar",   "usedbar"};
// The groups that tell a unit's state. Tests compare the result of ShownOf with a whole list, so a
// group shown by mistake fails them just as a missing one does. The expected lists ascend as this
// one does.
const std::vector<uint32_t> kStateGroups = {1, 2, 15, 17, 18, 25};

// `shown` names the state groups already visible in the file. A test that expects the build to
// hide or keep a group has to start with it shown, otherwise a build that did nothing would pass
// as well.
pubwriter::Page SinglePage(const std::string& name, const std::vector<uint32_t>& shown = {},
                           const std::string& omit = "")
{
    return PanelPage(name, kBars, kStateGroups, shown, omit);
}

class ConsoleSinglePanelTest : public PanelFixture {};

// Every row builds its page anew from the values its script sets and then reads back what the
// build left on the page and in the context. The bubbler and the pod have two rows each, for the
// two sides of their state.
TEST_F(ConsoleSinglePanelTest, EachPanelNamesItsUnitAndShowsItsState)
{
    struct Case {
        const char* page;
        std::function<void(ConsoleSinglePanelTest&)> script;
        const char* feature;
        const char* highlight;
        uint32_t highlightGroup;
        std::vector<uint32_t> shown;  // of the state groups
        // Whether the build asks for FEATURE_MALFUNCTION at all. It is false for the oxygen panel,
        // the pod, the generators and the reserve, so a read added to one of those fails its row.
        bool readsMalfunction;
        int32_t loop;  // the panel's loop sound, -1 none
    };
    // Between the two bubbler rows the on value, the active value and the gas source all change,
    // so groups 1, 18 and 25 give way to 2, 15 and 17.
    const Case cases[] = {
        {"panelbubl",
         [](auto& t) {
             t.Set("fw3bubl", FEATURE_ON, 1);
             t.Set("fw3bubl", FEATURE_ACTIVE, 1);
             t.Set("fw3bubl", FEATURE_GAS_SOURCE, kFeatureValueGasOther);
         },
         "fw3bubl",
         "hibub",
         6,
         {1, 18, 25},
         true,
         5},
        {"panelbubl",
         [](auto& t) { t.Set("fw3bubl", FEATURE_GAS_SOURCE, kFeatureValueGasStoredOxygen); },
         "fw3bubl",
         "hibub",
         6,
         {2, 15, 17},
         true,
         5},
        {"paneloxy",
         [](auto& t) { t.Set("fbo4oxygen", FEATURE_ACTIVE, 1); },
         "fbo4oxygen",
         "hioxy",
         3,
         {2},
         false,
         3},
        {"panelalgs",
         [](auto& t) { t.Set("fbo3algae", FEATURE_ON, 1); },
         "fbo3algae",
         "hialg",
         7,
         {1},
         true,
         3},
        {"paneltide",
         [](auto& t) { t.Set("fbo1tide", FEATURE_ACTIVE, 1); },
         "fbo1tide",
         "hitide",
         10,
         {1},
         true,
         5},
        {"panelwave", [](auto&) {}, "fbo1wave", "hiwave", 11, {2}, true, 5},
        // The pod charging shows 2 and leaves the main page without a highlight.
        {"panelpod",
         [](auto& t) { t.Set("fPod", FEATURE_START_CHARGING_POD, 3); },
         "fPod",
         "",
         0,
         {2},
         false,
         -1},
        {"panelpod", [](auto&) {}, "fPod", "", 0, {1}, false, -1},
        {"panelsol", [](auto&) {}, "fsolargen", "hisol", 4, {}, false, 4},
        {"panelwind", [](auto&) {}, "fwindmill", "hiwind", 3, {}, false, 4},
        {"panelres", [](auto&) {}, "", "hires", 1, {}, false, 4},
    };
    for (const Case& c : cases) {
        // The index is needed because "panelbubl" and "panelpod" each appear twice; the page name
        // alone would not tell which row failed.
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(&c - cases));
        // Without this a row would inherit the values of the one before: "fw3bubl" set on by the
        // first row would still be on in the second, which sets nothing but the gas source and
        // expects group 2.
        probe->featureValues.clear();
        probe->events.clear();
        c.script(*this);
        // A false highlight is planted first. The pod expects an empty name, and an untouched
        // buffer could be empty by chance; with "stale" in it, the build must have cleared it.
        std::snprintf(context.szHighlight, sizeof context.szHighlight, "stale");
        context.highlightGroup = 99;
        ASSERT_NO_FATAL_FAILURE(Load(SinglePage(c.page)));
        EXPECT_STREQ(page.m_szFeature, c.feature);
        EXPECT_STREQ(page.UnitName(), "");
        EXPECT_STREQ(context.szHighlight, c.highlight);
        // With no highlight name the group is left unchecked, so the pod's 0 in the table is a
        // filler and not an expectation.
        if (c.highlight[0] != '\0') {
            EXPECT_EQ(context.highlightGroup, c.highlightGroup);
        }
        EXPECT_EQ(ShownOf(kStateGroups), c.shown);
        EXPECT_EQ(ReadsOf(FEATURE_MALFUNCTION) != 0, c.readsMalfunction);
        // A build that stops early leaves no callback, as the next tests show, so a callback here
        // means that the build ran to its end.
        EXPECT_NE(page.m_PanelCallback, nullptr);
        EXPECT_EQ(page.m_nLoopSound, c.loop);
    }
}

// The groups start out visible in the file, so the empty list proves that the build hid them. The
// missing callback and the unread oxygen store show that it stops at the malfunction, before the
// part that deals with the source.
TEST_F(ConsoleSinglePanelTest, ABrokenBubblerTakesAwayItsStateAndSource)
{
    Set("fw3bubl", FEATURE_MALFUNCTION, 1);
    ASSERT_NO_FATAL_FAILURE(Load(SinglePage("panelbubl", {1, 2, 15, 17, 18})));
    EXPECT_TRUE(ShownOf({1, 2, 15, 17, 18}).empty());
    EXPECT_TRUE(ImageShown("broken"));
    EXPECT_EQ(page.m_PanelCallback, nullptr);
    EXPECT_EQ(ReadsOf(FEATURE_AMOUNT_OXYGEN_STORED), 0u);
}

// The build settles the on state and the time window before it looks at the source, so those
// results must be there although it ends without a callback.
TEST_F(ConsoleSinglePanelTest, AnUnknownGasSourceStopsTheBubblerAfterItsTimes)
{
    Set("fw3bubl", FEATURE_ON, 1);
    Set("fw3bubl", FEATURE_TIME_ACTIVATE, 3600);
    Set("fw3bubl", FEATURE_DAILY_TIME_LIMIT, 7200);
    Set("fw3bubl", FEATURE_GAS_SOURCE, 93);
    // Group 2 is shown in the file and must be swapped for 1, since the unit is on. Group 17 stays
    // as the file had it, because the value 93 decides neither source.
    ASSERT_NO_FATAL_FAILURE(Load(SinglePage("panelbubl", {2, 17})));
    EXPECT_EQ(LogCount("VN4: Invalid value (93) of parameter FEATURE_GAS_SOURCE for SylvaNox "
                       "feature 'fw3bubl'."),
              1u);
    EXPECT_EQ(ShownOf(kStateGroups), (std::vector<uint32_t>{1, 17}));
    // The times are in seconds: 3600 / 3600 gives hour 1, and the start plus the daily limit,
    // (3600 + 7200) / 3600, gives hour 3.
    EXPECT_EQ(page.m_TimeWindow.startHours, 1u);
    EXPECT_EQ(page.m_TimeWindow.endHours, 3u);
    EXPECT_EQ(page.m_nKnobRowY, 209);
    EXPECT_EQ(page.m_TimeWindow.startText.top, 239);
    EXPECT_EQ(page.m_PanelCallback, nullptr);
}

// Gauge 1 holds the generation and gauge 2 the usage. Against a top of 200 the full bar is 151
// long, so 250 is cut to 200 and gives 151, while 37.5 gives 37.5 / 200 * 151 = 28.3, cut to 28.
TEST_F(ConsoleSinglePanelTest, TheReserveShowsTheWorldsPowerClamped)
{
    SetReal("", WORLD_POWER_GENERATION, 250.0);
    SetReal("", WORLD_POWER_USAGE, 37.5);
    ASSERT_NO_FATAL_FAILURE(Load(SinglePage("panelres")));
    EXPECT_EQ(LogCount("VN4: Value of parameter WORLD_POWER_GENERATION is outside its valid "
                       "range.  (Value = 250.000000)."),
              1u);
    const PanelGauge& generation = page.StoredGauge(1);
    EXPECT_DOUBLE_EQ(generation.value, 200.0);
    EXPECT_EQ(generation.barLength, 151u);
    // The text box depends on the reading's width: "200.0" starts at 28, the shorter "37.5" at 35.
    const plat::Rect wide{28, 72, 67, 82};
    EXPECT_EQ(generation.text.left, wide.left);
    EXPECT_EQ(generation.text.right, wide.right);
    EXPECT_TRUE(ShowsText(*surface, wide, "200.0", plat::PaletteRgb(76, 74, 74), 203));
    EXPECT_EQ(page.StoredGauge(2).barLength, 28u);
    EXPECT_EQ(page.StoredGauge(2).text.left, 35);
    ASSERT_NE(page.m_PanelCallback, nullptr);

    // A bar or a world value missing stops the build with the panel's own lines.
    struct Case {
        std::function<void(ConsoleSinglePanelTest&)> script;
        const char* omit;
        const char* line;
    };
    // The world values set above stay in place, so each row has a single cause of failure. The
    // failing read comes last because this loop never clears it.
    const Case cases[] = {
        {[](auto&) {}, "usedbar", "VN4: Can't find image 'usedbar' on panel page 'panelres'."},
        {[](auto& t) { t.Fail("", WORLD_POWER_USAGE); }, "",
         "VN4: Failed to get the value of parameter WORLD_POWER_USAGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        c.script(*this);
        ClearLog();
        ASSERT_NO_FATAL_FAILURE(Load(SinglePage("panelres", {}, c.omit)));
        EXPECT_EQ(LogCount(c.line), 1u);
        // The successful load above had set a callback, so this also shows that a stopped build
        // does not keep the former one.
        EXPECT_EQ(page.m_PanelCallback, nullptr);
    }
}

// `built` is the value at load, `unchanged` one that must not ask for a rebuild and `changed` one
// that must. For the pod, 1 turning to 2 is still charging, while 0 ends it.
TEST_F(ConsoleSinglePanelTest, CallbacksAskForARebuildWhenTheLibraryDiffers)
{
    struct Case {
        const char* page;
        const char* feature;
        uint32_t id;
        int32_t built, unchanged, changed;
    };
    const Case cases[] = {
        {"panelpod", "fPod", FEATURE_START_CHARGING_POD, 1, 2, 0},
        {"paneloxy", "fbo4oxygen", FEATURE_ACTIVE, 1, 1, 0},
        {"paneltide", "fbo1tide", FEATURE_ACTIVE, 0, 0, 1},
        {"panelwave", "fbo1wave", FEATURE_ACTIVE, 0, 0, 1},
        // A source neither of the two is waited out.
        {"panelbubl", "fw3bubl", FEATURE_GAS_SOURCE, kFeatureValueGasStoredOxygen, 93,
         kFeatureValueGasOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        probe->featureValues.clear();
        Set(c.feature, c.id, c.built);
        ASSERT_NO_FATAL_FAILURE(Load(SinglePage(c.page)));
        ASSERT_NE(page.m_PanelCallback, nullptr);
        Set(c.feature, c.id, c.unchanged);
        // The unchanged value has to be tried first, as nothing resets m_dwRebuild between the two
        // calls. From the second row on, the 0 also shows that loading dropped the request of the
        // row before.
        page.m_PanelCallback(2);
        EXPECT_EQ(page.m_dwRebuild, 0u);
        Set(c.feature, c.id, c.changed);
        page.m_PanelCallback(2);
        EXPECT_EQ(page.m_dwRebuild, 1u);
    }
}

class ConsoleSinglePanelDisplayTest : public PanelDisplayFixture {};

// The pages passed to Open are reached by the numbers 4, 5 and 6 in the order given, so a page put
// in front of them shifts the table below.
TEST_F(ConsoleSinglePanelDisplayTest, TheGeneratorsHumEvenIdleAndTheUnitsOnlyWhileRunning)
{
    ASSERT_NO_FATAL_FAILURE(
        Open({SinglePage("panelsol"), SinglePage("panelwave"), SinglePage("paneloxy")}));
    probe->SetFeature("fbo4oxygen", FEATURE_ACTIVE, {1, 1, 0.0});
    struct Case {
        uint32_t page;
        // Counted from one, hence the `- 1` when it picks a handle.
        uint32_t loop;
        bool playing;
    };
    // The solar generator gives nothing; the wave machine is stopped.
    const Case cases[] = {{4, 4, true}, {5, 5, false}, {6, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(Display("", c.page));
        // Rules out a stopped build as the reason for a silent loop, which matters for the wave
        // machine, where silence is the expected result.
        ASSERT_NE(g_pConsole->PanelPage().m_PanelCallback, nullptr);
        EXPECT_EQ(Playing(g_aConsoleLoopHandles[c.loop - 1]), c.playing);
    }
}

}  // namespace
