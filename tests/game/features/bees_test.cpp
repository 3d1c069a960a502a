// The bees' nest: knocking the honey loose, taking it, and the stings of angry bees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/features/bees.h"
#include "game/objects/fruit.h"
#include "game/objects/fruit_picker.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/random.h"
#include "tests/game/features/device_test.h"
#include "tests/support/game_fixture.h"

namespace {

class BeesTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        honey = new CFruit("honey", kFruitRaw, 1, nullptr, 1, 1.0, 0.1, 1.0, 0.0, 86400, 172800,
                           259200, 0);
        g_World.AddGameObject(honey);
        g_Self.m_dHealth = 50.0;
        // The nest's page: the bees are its site's own feature.
        auto* site = new RecordingSite("S5");
        site->m_pFeature = &bees;
        g_World.AddSite(site);
        engine->calls.clear();
    }
    std::vector<std::string> Sounds() const { return engine->Texts(kCfLoadWaveSound); }
    CBees bees{"fs5bees", 0};
    CFruit* honey = nullptr;
};

TEST_F(BeesTest, PokingTheHangingHoneyKnocksItLooseAndTakingItCostsASting)
{
    // Only the nest the page carries takes a held object.
    bees.OnApply(nullptr, "fs5bees");
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(bees.m_bOn, 0);

    bees.OnApply(nullptr, "YNEST");
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"sounds\\silly\\thud.wav"}));
    EXPECT_EQ(bees.m_bOn, 1);
    EXPECT_EQ(bees.m_bActive, 1);
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"bHoney=1"}));

    engine->calls.clear();
    bees.OnButton("bHoney");
    EXPECT_EQ(engine->Count(kCfFadePaletteToColour), 1u);
    EXPECT_EQ(g_Self.m_dHealth, 47.0);
    EXPECT_EQ(g_Self.m_wDeathCause, 9u);
    EXPECT_EQ(bees.m_bActive, 0);
    ASSERT_EQ(engine->Count(kCfDoHotspotAction), 1u);
    for (const auto& c : engine->calls) {
        if (c.code == kCfDoHotspotAction) {
            EXPECT_STREQ(c.block.hotspot, "dropzoneH");
        }
    }

    // Picked honey is not knocked again.
    honey->m_byState = 3;
    bees.m_bOn = 0;
    engine->calls.clear();
    bees.OnApply(nullptr, "YNEST");
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(bees.m_bOn, 0);

    // Any other button angers calm bees.
    bees.OnButton("bNest");
    EXPECT_EQ(bees.m_bOn, 1);
}

TEST_F(BeesTest, AngryBeesStingAtRandomOnlyWhileThePlayerIsAtTheNest)
{
    bees.m_bOn = 1;
    g_Self.m_pFeature = &bees;
    bees.m_dwTimeLastUpdate = 1000;
    plat::Srand(1);
    bees.Update(1010);  // 5 percent: the draw 41 stings
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"sounds\\corvath\\pain\\pain3.wav"}));
    EXPECT_EQ(g_Self.m_dHealth, 47.0);
    engine->calls.clear();
    bees.Update(1020);  // the draw 6334 does not
    EXPECT_TRUE(engine->calls.empty());

    bees.Update(1220);  // 200 seconds: certain
    EXPECT_EQ(g_Self.m_dHealth, 44.0);

    struct Away {
        const char* what;
        void (*set)(CBees&);
    };
    for (const Away& away : {Away{"another feature", [](CBees&) { g_Self.m_pFeature = nullptr; }},
                             Away{"media muted", [](CBees&) { g_bMediaMuted = 1; }},
                             Away{"status panel", [](CBees&) { g_Self.m_bPanelShown = 1; }},
                             Away{"calm", [](CBees& b) { b.m_bOn = 0; }}}) {
        g_Self.m_pFeature = &bees;
        g_bMediaMuted = 0;
        g_Self.m_bPanelShown = 0;
        bees.m_bOn = 1;
        away.set(bees);
        bees.m_dwTimeLastUpdate = 0;
        bees.Update(400);
        EXPECT_EQ(g_Self.m_dHealth, 44.0) << away.what;
    }
    g_bMediaMuted = 0;
}

// The fruit picker reaches up to the hanging honey: its use there knocks it loose as a poke of
// the nest does.
TEST_F(BeesTest, TheFruitPickerOnTheHoneyKnocksItLoose)
{
    CFruitPicker picker("sb_pick", 305);
    g_Self.m_pFeature = &bees;
    picker.UseOn("yHoney");
    EXPECT_EQ(bees.m_bActive, 1);
    EXPECT_EQ(bees.m_bOn, 1);
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"bHoney=1"}));
    g_Self.m_pFeature = nullptr;
}

}  // namespace
