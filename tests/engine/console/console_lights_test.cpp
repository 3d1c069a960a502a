// The lights of the main pages on a page loaded straight from a file, with the probe library
// answering the machines' values: the group a page shows, the light rules (open, air flow,
// active, a lung's or pump's destination), the tick, and the readout given up with its group.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/console/console_lights.h"
#include "engine/console/console_page.h"
#include "interface/feature_parameters.h"
#include "platform/gfx/surface.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"

using namespace contest;

namespace {

constexpr uint8_t kBackground = 50, kLightColour = 90;
const char* const kHatches[] = {"fs6htch", "fo1htch", "fdb1htch", "fr10htch"};
const char* const kVents[] = {"fs5vent",  "fs8vent", "fovent", "fdbvent1",
                              "fdbvent2", "fr7vent", "fr6vent"};
const char* const kLungs[] = {"fbs2lung", "fbo1lung", "fbd5lung", "fbr2lung"};

class ConsoleLightTest : public ConsolePageFixture {
protected:
    // A main page with the light "hiahs1on" (hidden) at (10, 10).
    static pubwriter::Page LightPage(const std::string& name)
    {
        pubwriter::Page p = SolidPage(name, kBackground);
        p.images.push_back(vivtest::SolidImage(4, 4, kLightColour));
        p.ornaments.push_back(Image("hiahs1on", 1, 10, 10, 1));
        return p;
    }
    void Set(const char* feature, uint32_t id, int32_t integer, double real = 0.0)
    {
        probe->SetFeature(feature, id, {1, integer, real});
    }
    TCConsolePage page;
};

TEST_F(ConsoleLightTest, AnAirPageLightsByItsFirstShownGroup)
{
    ASSERT_EQ(LoadInto(page, LightPage("air"), surface.get()), 1u);
    EXPECT_EQ(page.LightGroupRow(), -1);
    // Hatches open 1 and 3; vents flowing 2 (0.5) and 4 (a trickle), not 1 (0.0).
    for (int32_t i = 0; i < 4; ++i) Set(kHatches[i], FEATURE_OPEN, i % 2 == 0 ? 5 : 0);
    for (int32_t i = 0; i < 7; ++i)
        Set(kVents[i], FEATURE_AIR_FLOW, 0, i == 1 ? 0.5 : i == 3 ? 1e-9 : 0.0);
    struct Case {
        uint32_t mask;
        int32_t row;
        uint32_t first, last;  // the group's lights
        std::vector<uint32_t> lit;
    };
    const Case cases[] = {
        {1u << 5, 1, 0, 3, {0, 2}},
        {1u << 1, 4, 10, 16, {11, 13}},
        {(1u << 5) | (1u << 1), 1, 0, 3, {0, 2}},
        {1u << 30, -1, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        page.SelectLightGroup(c.mask);
        EXPECT_EQ(page.LightGroupRow(), c.row);
        std::vector<uint32_t> lit;
        for (uint32_t row = c.first; row <= c.last; ++row)
            if (TCConsolePage::LightLit(row) != 0) lit.push_back(row);
        if (c.row >= 0) {
            EXPECT_EQ(lit, c.lit);
        }
    }
    // Drawn while its group is selected.
    page.SelectLightGroup(1u << 5);
    page.PaintOrnaments();
    EXPECT_EQ(surface->PixelAt(10, 10), kLightColour);
    page.SelectLightGroup(0);
    page.PaintOrnaments();
    EXPECT_EQ(surface->PixelAt(10, 10), kBackground);
}

TEST_F(ConsoleLightTest, LungsAndPumpsLightOnlyTheirDestination)
{
    struct Case {
        const char* name;
        int32_t active, ownBiome, destination;
        std::vector<uint32_t> lit;  // of rows 79-81, fbs2lung's
    };
    // 79 hiairsoon, 80 hiairseon, 81 hiairsron.
    const Case cases[] = {
        {"to the ocean", 1, 0, kBiomeOcean, {79}},
        {"to the rainforest", 1, 0, kBiomeRainforest, {81}},
        {"its own biome", 1, 1, kBiomeOcean, {}},
        {"the cel it is in", 1, 0, kFeatureValueKeepCel, {}},
        {"the house", 1, 0, kBiomeHouse, {}},
        {"idle", 0, 0, kBiomeOcean, {}},
    };
    ASSERT_EQ(LoadInto(page, LightPage("air"), surface.get()), 1u);
    for (const char* lung : kLungs) Set(lung, FEATURE_ACTIVE, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set("fbs2lung", FEATURE_ACTIVE, c.active);
        Set("fbs2lung", FEATURE_DRAW_AIR_FROM_BIOME, c.ownBiome);
        Set("fbs2lung", FEATURE_DESTINATION, c.destination);
        page.SelectLightGroup(1u << 0);
        ASSERT_EQ(page.LightGroupRow(), 41);
        std::vector<uint32_t> lit;
        for (uint32_t row = 79; row <= 90; ++row)
            if (TCConsolePage::LightLit(row) != 0) lit.push_back(row);
        EXPECT_EQ(lit, c.lit);
    }
    // A pump at the house lights none; one at the dead biome its own.
    uint32_t lit = 7;
    Set("fbs3watpmp", FEATURE_DESTINATION, kBiomeHouse);
    EXPECT_EQ(IsWaterDestinationLit("fbs3watpmp", "hiutilseon", &lit), 0u);
    EXPECT_EQ(lit, 0u);
    Set("fbs3watpmp", FEATURE_DESTINATION, kBiomeDead);
    EXPECT_EQ(IsWaterDestinationLit("fbs3watpmp", "hiutilseon", &lit), 1u);
    EXPECT_EQ(lit, 1u);
    EXPECT_EQ(IsWaterDestinationLit("fbs3watpmp", "hiutilsoon", &lit), 1u);
    EXPECT_EQ(lit, 0u);
    EXPECT_EQ(IsWaterDestinationLit("fbs3watpmp", "hiutilxxon", &lit), 0u);
}

TEST_F(ConsoleLightTest, TheTickRepaintsOnlyAChangedLight)
{
    ASSERT_EQ(LoadInto(page, LightPage("air"), surface.get()), 1u);
    for (const char* hatch : kHatches) Set(hatch, FEATURE_OPEN, 0);
    page.SelectLightGroup(1u << 5);
    context.recompose = 0;
    page.UpdateLights();
    EXPECT_EQ(context.recompose, 0u);

    Set("fs6htch", FEATURE_OPEN, 1);
    page.UpdateLights();
    EXPECT_EQ(context.recompose, 1u);
    EXPECT_EQ(surface->PixelAt(10, 10), kLightColour);

    // A failed read leaves its light as it was, without a word.
    probe->SetFeature("fs6htch", FEATURE_OPEN, {0, 0, 0.0});
    context.recompose = 0;
    ClearLog();
    page.UpdateLights();
    EXPECT_EQ(context.recompose, 0u);
    EXPECT_EQ(TCConsolePage::LightLit(0), 1u);
    EXPECT_EQ(LogCount("VN4:"), 0u);
    // When choosing, it stops the rows there with its line.
    page.SelectLightGroup(1u << 5);
    EXPECT_EQ(LogCount("VN4: Failed to get the value of parameter 10 for SylvaNox feature "
                       "'fs6htch'."),
              1u);
}

TEST_F(ConsoleLightTest, HidingTheReadoutGroupGivesUpTheProbe)
{
    pubwriter::Page co2 = LightPage("co2");
    co2.hotspots.push_back(vivtest::Hotspot("17_items", {0, 0, 10, 10}));
    probe->answers[27] = 1;  // every probe answers
    ASSERT_EQ(LoadInto(page, co2, surface.get()), 1u);
    ConsoleActionRecord item;
    std::strcpy(item.szName, "16_senss3");
    page.SelectProbe(&item);
    ASSERT_EQ(page.ProbeRow(), 2);
    page.OnGroupMaskChanged();
    EXPECT_EQ(page.ProbeRow(), 2);
    page.ShowGroup(kReadoutGroup, 0, nullptr);
    page.OnGroupMaskChanged();
    EXPECT_EQ(page.ProbeRow(), -1);
    EXPECT_EQ(page.ReadoutRow(), -1);
}

}  // namespace
