// The utility panels, built on pages loaded straight from a file with the probe library
// answering each pump's and lung's scripted state: which tank or lung another biome's unit
// feeds, what the controls send, and when the callbacks ask for a rebuild.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/console/console_page.h"
#include "engine/console/console_utility_panels.h"
#include "interface/feature_parameters.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/engine/console/panel_fixture.h"
#include "tests/support/page_builders.h"

using namespace contest;

namespace {

const std::vector<const char*> kBars = {"levelbar", "puritybar", "tempbar", "dlevelbar",
                                        "02bar",    "c02bar",    "polbar",  "airvolbar"};
const std::vector<uint32_t> kStateGroups = {1, 2, 15, 16, 17, 18, 19, 20, 21, 22, 23, 27, 28, 29};
const char* const kWaterPages[] = {"panelwsav", "panelwoc", "panelwevo", "panelwrf"};

pubwriter::Page UtilityPage(const std::string& name, const std::vector<uint32_t>& shown = {},
                            const std::string& omit = "")
{
    return PanelPage(name, kBars, kStateGroups, shown, omit);
}

using Sends = std::vector<std::tuple<std::string, uint32_t, int32_t>>;

struct BuildCase {
    std::function<void(class ConsoleUtilityPanelTest&)> script;
    const char* page;
    bool receiving;
    std::vector<uint32_t> shown;  // of the state groups
    int32_t destination;
};

class ConsoleUtilityPanelTest : public PanelFixture {
public:
    void Pump(const char* pump, int32_t active, int32_t destination)
    {
        Set(pump, FEATURE_ACTIVE, active);
        Set(pump, FEATURE_DESTINATION, destination);
    }
    void Lung(const char* lung, int32_t active, int32_t drawAir, int32_t destination)
    {
        Set(lung, FEATURE_ACTIVE, active);
        Set(lung, FEATURE_DRAW_AIR_FROM_BIOME, drawAir);
        Set(lung, FEATURE_DESTINATION, destination);
    }

protected:
    // Case `c`'s page built from its script, with the picture it shows; `receiving` is the
    // panel's receiving state.
    void ExpectBuild(const BuildCase& c, uint32_t TCConsolePage::*receiving)
    {
        c.script(*this);
        ASSERT_NO_FATAL_FAILURE(Load(UtilityPage(c.page)));
        ASSERT_NE(page.m_PanelCallback, nullptr);
        EXPECT_EQ(page.*receiving, c.receiving ? 1u : 0u);
        EXPECT_EQ(ImageShown("overlay"), c.receiving);
        EXPECT_EQ(ShownOf(kStateGroups), c.shown);
        EXPECT_EQ(page.m_nDestination, c.destination);
    }
    // The page built afresh from the library's present state, then a click that shows
    // `groups`, with only what the click did recorded.
    void LoadAndClick(const char* name, const std::vector<uint32_t>& groups)
    {
        ASSERT_NO_FATAL_FAILURE(Load(UtilityPage(name)));
        ASSERT_NE(page.m_PanelCallback, nullptr);
        probe->events.clear();
        ClearLog();
        Click(groups);
    }
};

TEST_F(ConsoleUtilityPanelTest, AWaterPanelShowsWhoFeedsItsTank)
{
    const BuildCase cases[] = {
        // A pump sending to its own biome feeds its own tank.
        {[](auto& t) { t.Pump("fbs3watpmp", 1, kBiomeSavannah); }, "panelwsav", true, {}, -1},
        // The ocean's pump feeds the savannah's tank and shows its own pump running there.
        {[](auto& t) { t.Pump("fbo2watpmp", 1, kBiomeSavannah); }, "panelwsav", true, {}, -1},
        {[](auto& t) { t.Pump("fbo2watpmp", 1, kBiomeSavannah); },
         "panelwoc",
         false,
         {2, 15},
         kBiomeSavannah},
        // A stopped pump feeds nobody, whatever its destination.
        {[](auto& t) { t.Pump("fbo2watpmp", 0, kBiomeSavannah); },
         "panelwsav",
         false,
         {19, 20, 21, 22},
         -1},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(&c - cases));
        probe->featureValues.clear();
        SetReal("fbo2watpmp", FEATURE_WATER_LEVEL, 70.0);
        ASSERT_NO_FATAL_FAILURE(ExpectBuild(c, &TCConsolePage::m_dwWaterReceiving));
        EXPECT_DOUBLE_EQ(page.StoredGauge(4).value, c.destination == -1 ? 0.0 : 70.0);
    }
    EXPECT_STREQ(page.m_szFeature, "fbs3tank");
    EXPECT_STREQ(page.m_szFeature2, "fbs3watpmp");
    EXPECT_STREQ(context.szHighlight, "hiutils1");
    EXPECT_EQ(context.highlightGroup, 14u);

    // A pump sending to the house leaves every water panel unbuilt while it runs.
    probe->featureValues.clear();
    Pump("fbd3watpmp", 1, kBiomeHouse);
    for (const char* name : kWaterPages) {
        SCOPED_TRACE(name);
        ClearLog();
        ASSERT_NO_FATAL_FAILURE(Load(UtilityPage(name)));
        EXPECT_EQ(LogCount("VN4: Unknown value (25) of parameter FEATURE_DESTINATION for "
                           "SylvaNox feature 'fbd3watpmp'."),
                  1u);
        EXPECT_EQ(page.m_PanelCallback, nullptr);
    }

    // A broken tank takes its controls away.
    probe->featureValues.clear();
    Set("fbr3tank", FEATURE_MALFUNCTION, 1);
    ASSERT_NO_FATAL_FAILURE(Load(UtilityPage("panelwrf", {1, 2, 15, 19, 22})));
    EXPECT_TRUE(ShownOf(kStateGroups).empty());
    EXPECT_TRUE(ImageShown("broken"));
    EXPECT_EQ(page.m_PanelCallback, nullptr);

    // Tanks are known by name without case; others are refused.
    uint32_t receiving = 5;
    EXPECT_EQ(isWaterTankReceiving("FBS3Tank", &receiving), 1u);
    EXPECT_EQ(receiving, 0u);
    ClearLog();
    EXPECT_EQ(isWaterTankReceiving("fbs2lung", &receiving), 0u);
    EXPECT_EQ(LogCount("VN4: 'isWaterTankReceiving' : unrecognised feature name 'fbs2lung'."), 1u);
}

TEST_F(ConsoleUtilityPanelTest, AnAirPanelShowsWhoFeedsItsLung)
{
    const BuildCase cases[] = {
        // Drawing from its own biome: the own-biome group and 27, and nobody is fed.
        {[](auto& t) { t.Lung("fbs2lung", 1, 1, kBiomeOcean); }, "panelasav", false, {15, 27}, -1},
        {[](auto& t) { t.Lung("fbs2lung", 1, 1, kBiomeOcean); },
         "panelaoc",
         false,
         {19, 20, 21, 22},
         -1},
        // Sending to the ocean feeds the ocean's lung.
        {[](auto& t) { t.Lung("fbs2lung", 1, 0, kBiomeOcean); },
         "panelasav",
         false,
         {2, 16},
         kBiomeOcean},
        {[](auto& t) { t.Lung("fbs2lung", 1, 0, kBiomeOcean); }, "panelaoc", true, {}, -1},
        // Releasing is a valid destination that feeds no biome.
        {[](auto& t) { t.Lung("fbs2lung", 1, 0, kFeatureValueKeepCel); },
         "panelasav",
         false,
         {15, 29},
         kFeatureValueKeepCel},
        {[](auto& t) { t.Lung("fbs2lung", 1, 0, kFeatureValueKeepCel); },
         "panelarf",
         false,
         {19, 20, 21, 22},
         -1},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(&c - cases));
        probe->featureValues.clear();
        probe->events.clear();
        SetReal("fbs2lung", FEATURE_DESTINATION_AIR_VOLUME, 40.0);
        ASSERT_NO_FATAL_FAILURE(ExpectBuild(c, &TCConsolePage::m_dwAirReceiving));
        // Only a biome destination has a volume to show.
        const bool biome = c.destination != -1 && c.destination != kFeatureValueKeepCel;
        EXPECT_EQ(ReadsOf(FEATURE_DESTINATION_AIR_VOLUME) != 0, biome);
        EXPECT_DOUBLE_EQ(page.StoredGauge(6).value, biome ? 40.0 : 0.0);
    }

    // A destination no lung has stops every air panel's build.
    probe->featureValues.clear();
    Lung("fbr2lung", 1, 0, kBiomeHouse);
    ClearLog();
    ASSERT_NO_FATAL_FAILURE(Load(UtilityPage("panelaevo")));
    EXPECT_EQ(LogCount("VN4: Unknown value (25) of parameter FEATURE_DESTINATION for SylvaNox "
                       "feature 'fbr2lung'."),
              1u);
    EXPECT_EQ(page.m_PanelCallback, nullptr);
    ClearLog();
    uint32_t receiving = 0;
    EXPECT_EQ(isAirTankReceiving("fbs3tank", &receiving), 0u);
    EXPECT_EQ(LogCount("VN4: 'isAirTankReceiving' : unrecognised feature name 'fbs3tank'."), 1u);
}

TEST_F(ConsoleUtilityPanelTest, AWaterPageClickRunsOnlyItsFirstStep)
{
    // Stop and a destination at once: the pump stops and no destination is sent.
    ASSERT_NO_FATAL_FAILURE(LoadAndClick("panelwsav", {1, 15}));
    EXPECT_EQ(SentTo(), (Sends{{"fbs3watpmp", FEATURE_ACTIVE, 0}}));
    ASSERT_NO_FATAL_FAILURE(LoadAndClick("panelwsav", {2}));
    EXPECT_EQ(SentTo(), (Sends{{"fbs3watpmp", FEATURE_ACTIVE, 1}}));
    EXPECT_EQ(page.m_dwActive, 1u);

    // A destination: sent to the pump, whose level then shows in slot 4.
    SetReal("fbs3watpmp", FEATURE_WATER_LEVEL, 55.0);
    ASSERT_NO_FATAL_FAILURE(LoadAndClick("panelwsav", {16}));
    EXPECT_EQ(SentTo(), (Sends{{"fbs3watpmp", FEATURE_DESTINATION, kBiomeOcean}}));
    EXPECT_EQ(page.m_nDestination, kBiomeOcean);
    EXPECT_DOUBLE_EQ(page.StoredGauge(4).value, 55.0);
    EXPECT_EQ(page.StoredGauge(4).barLength, 83u);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));

    // A refused start names the pump and leaves the panel's state.
    ASSERT_NO_FATAL_FAILURE(Load(UtilityPage("panelwsav")));
    Fail("fbs3watpmp", FEATURE_ACTIVE);
    ClearLog();
    Click({2});
    EXPECT_EQ(LogCount("VN4: Failed to set value of parameter FEATURE_ACTIVE for SylvaNox "
                       "feature 'fbs3watpmp'."),
              1u);
    EXPECT_EQ(page.m_dwActive, 0u);
    probe->featureValues.clear();

    // A refused destination is logged and nothing is read after it.
    Fail("fbs3watpmp", FEATURE_DESTINATION);
    ASSERT_NO_FATAL_FAILURE(LoadAndClick("panelwsav", {17}));
    EXPECT_EQ(LogCount("VN4: Failed to set the value of parameter FEATURE_DESTINATION for "
                       "SylvaNox feature 'fbs3watpmp'."),
              1u);
    EXPECT_EQ(Reads(), 0u);
    EXPECT_EQ(page.m_nDestination, -1);
}

TEST_F(ConsoleUtilityPanelTest, AnAirPageClickRunsOnlyItsFirstStep)
{
    struct Case {
        std::vector<uint32_t> click;
        Sends sends;
        std::vector<uint32_t> shown;  // of the state groups, after the click
    };
    const Case cases[] = {
        // The ocean's own group releases the air; the volume is not read again.
        {{16}, {{"fbo1lung", FEATURE_DESTINATION, kFeatureValueKeepCel}}, {15, 16, 23, 28}},
        {{23},
         {{"fbo1lung", FEATURE_ACTIVE, 0}, {"fbo1lung", FEATURE_DESTINATION, kFeatureValueKeepCel}},
         {2, 15, 23}},
        {{27},
         {{"fbo1lung", FEATURE_DRAW_AIR_FROM_BIOME, 1}, {"fbo1lung", FEATURE_ACTIVE, 1}},
         {2, 15, 27}},
        {{17}, {{"fbo1lung", FEATURE_DESTINATION, kBiomeDead}}, {1, 15, 17}},
        {{1, 17}, {{"fbo1lung", FEATURE_ACTIVE, 0}}, {1, 2, 15, 17}},
    };
    Lung("fbo1lung", 1, 0, kBiomeSavannah);
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        SetReal("fbo1lung", FEATURE_DESTINATION_AIR_VOLUME, 33.0);
        ASSERT_NO_FATAL_FAILURE(LoadAndClick("panelaoc", {}));
        ASSERT_EQ(ShownOf(kStateGroups), (std::vector<uint32_t>{2, 15}));
        SetReal("fbo1lung", FEATURE_DESTINATION_AIR_VOLUME, 60.0);
        Click(c.click);
        EXPECT_EQ(SentTo(), c.sends);
        EXPECT_EQ(ShownOf(kStateGroups), c.shown);
        const bool newBiome = c.sends.size() == 1 && std::get<2>(c.sends[0]) == kBiomeDead;
        EXPECT_EQ(ReadsOf(FEATURE_DESTINATION_AIR_VOLUME), newBiome ? 1u : 0u);
        EXPECT_DOUBLE_EQ(page.StoredGauge(6).value, newBiome ? 60.0 : 33.0);
        // The library took what was sent; the next case starts from the same state.
        Lung("fbo1lung", 1, 0, kBiomeSavannah);
    }
}

TEST_F(ConsoleUtilityPanelTest, TheCallbackRebuildsWhenARunningUnitStopsOrAFeedEnds)
{
    struct Case {
        std::function<void(ConsoleUtilityPanelTest&)> before;
        const char* page;
        std::function<void(ConsoleUtilityPanelTest&)> after;
        bool rebuild;
    };
    const Case cases[] = {
        {[](auto& t) { t.Pump("fbo2watpmp", 1, kBiomeSavannah); }, "panelwoc",
         [](auto& t) { t.Set("fbo2watpmp", FEATURE_ACTIVE, 0); }, true},
        {[](auto& t) { t.Pump("fbo2watpmp", 1, kBiomeSavannah); }, "panelwsav",
         [](auto& t) { t.Set("fbo2watpmp", FEATURE_DESTINATION, kBiomeOcean); }, true},
        {[](auto& t) { t.Lung("fbo1lung", 1, 0, kBiomeSavannah); }, "panelaoc",
         [](auto& t) { t.Set("fbo1lung", FEATURE_ACTIVE, 0); }, true},
        {[](auto& t) { t.Lung("fbo1lung", 1, 0, kBiomeSavannah); }, "panelasav",
         [](auto& t) { t.Set("fbo1lung", FEATURE_DRAW_AIR_FROM_BIOME, 1); }, true},
        // A stopped pump started elsewhere waits for the next rebuild.
        {[](auto&) {}, "panelwsav", [](auto& t) { t.Pump("fbs3watpmp", 1, kBiomeOcean); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        probe->featureValues.clear();
        c.before(*this);
        ASSERT_NO_FATAL_FAILURE(Load(UtilityPage(c.page)));
        ASSERT_NE(page.m_PanelCallback, nullptr);
        page.m_PanelCallback(2);
        ASSERT_EQ(page.m_dwRebuild, 0u);
        c.after(*this);
        page.m_PanelCallback(2);
        EXPECT_EQ(page.m_dwRebuild, c.rebuild ? 1u : 0u);
    }

    // The pump's level is read under the pump's name, and the tank's name comes back.
    probe->featureValues.clear();
    Pump("fbo2watpmp", 1, kBiomeSavannah);
    ASSERT_NO_FATAL_FAILURE(Load(UtilityPage("panelwoc")));
    SetReal("fbo2watpmp", FEATURE_WATER_LEVEL, 45.0);
    probe->events.clear();
    page.m_PanelCallback(2);
    EXPECT_EQ(ReadsOf(FEATURE_WATER_LEVEL, "fbo2watpmp"), 1u);
    EXPECT_EQ(ReadsOf(FEATURE_WATER_LEVEL, "fbo2tank"), 1u);
    EXPECT_DOUBLE_EQ(page.StoredGauge(4).value, 45.0);
    EXPECT_STREQ(page.m_szFeature, "fbo2tank");
}

}  // namespace
