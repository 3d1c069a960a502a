// What a target takes: a place on the page shown that takes only the objects it names refuses
// every other held object, food, drink and medicine as much as a tool, whoever declares it (a
// machine, the plant shown, an object, a fuse box's holder); a place that names none, and no
// place at all, leaves the object to its own use.
#include "game/world/use_targets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/features/fuse_box.h"
#include "game/objects/container.h"
#include "game/objects/fruit.h"
#include "game/objects/fuse.h"
#include "game/simulation/plant.h"
#include "tests/game/world/site_rows.h"

namespace {

constexpr uint32_t kNever = 0xFFFFFFFF;

// A machine of R4's view with a tap that fills a canteen alone.
class Tap : public RecordingFeature {
public:
    Tap() : RecordingFeature("fr4tap") {}
    void DeclareControls(PageControls& out) const override
    {
        out.push_back({"R4", "yTap", ControlKind::kUseTarget, "canteen", "", "Tap"});
    }
};

// An object with a place of its own on R4's view, as the rod has its fishing water.
class Rod : public RecordingObject {
public:
    Rod() : RecordingObject("rod") {}
    void DeclareControls(PageControls& out) const override
    {
        out.push_back({"R4", "yFishing", ControlKind::kUseTarget, "rod", "", "Fishing water"});
    }
};

class UseTargetsTest : public SiteRowsTest {
protected:
    void SetUp() override
    {
        SiteRowsTest::SetUp();
        Stand(rows.r4);
        auto* tap = new Tap;
        g_World.AddFeature(tap);
        rows.r4->m_features.push_back(tap);
        box = new CFuseBox("fbrfuse", 0x0, "br", 0xc1ffffff, 0xc1ffffff);
        g_World.AddFeature(box);
        g_World.AddGameObject(new CGameObj("machete", 249, 0, 1.0));
        g_World.AddGameObject(new Rod);
        g_World.AddGameObject(new CFruit("beef1", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever,
                                         kNever, kNever, 90));
        g_World.AddGameObject(new CContainer("canteen", 219, 0x1006, 210, 5, 2.0, 1.0));
        g_World.AddGameObject(new CContainer("adren1", 224, 0x10, 30, 1, 0.2, 0.0));
        g_World.AddGameObject(new CFuse("fuse3", 278, 0x1000000, 0));
    }
    void TearDown() override
    {
        g_Self.m_pPlant = nullptr;
        g_Self.m_pFeature = nullptr;
        SiteRowsTest::TearDown();
    }
    CFuseBox* box = nullptr;
};

TEST_F(UseTargetsTest, APlaceRefusesWhatItDoesNotNameFoodDrinkAndMedicineToo)
{
    CPlant vine("AR4LI", kPlantWaterVine);
    struct Case {
        const char* page;     // R4's view, the vine's page or the fuse box's
        const char* hotspot;  // as the highlight names it
        const char* held;
        bool refused;
    };
    const Case cases[] = {
        // A machine's place: the tap fills the canteen alone.
        {"R4", "YTAP", "beef1", true},
        {"R4", "YTAP", "adren1", true},
        {"R4", "YTAP", "canteen", false},
        // The plant's: the vine's cut takes the machete.
        {"AR4LI", "Y_KUKRI", "beef1", true},
        {"AR4LI", "Y_KUKRI", "canteen", true},
        {"AR4LI", "Y_KUKRI", "adren1", true},
        {"AR4LI", "Y_KUKRI", "machete", false},
        // An object's: the fishing water takes the rod.
        {"R4", "YFISHING", "beef1", true},
        {"R4", "YFISHING", "canteen", true},
        {"R4", "YFISHING", "rod", false},
        // A fuse holder, its button and its place: a fuse alone.
        {"FBRFUSE", "BFUSE_6", "canteen", true},
        {"FBRFUSE", "BFUSE_6", "adren1", true},
        {"FBRFUSE", "FUSE_15", "beef1", true},
        {"FBRFUSE", "BFUSE_6", "fuse3", false},
        {"FBRFUSE", "FUSE_15", "fuse3", false},
        // No place to use an object on, or nothing under the pointer: eaten, drunk or taken.
        {"R4", "LR4R10", "beef1", false},
        {"R4", "", "adren1", false},
        {"FBRFUSE", "B_CONNECT", "canteen", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " on " + c.page + "'s '" + c.hotspot + "'");
        g_Self.m_pPlant = std::string(c.page) == "AR4LI" ? &vine : nullptr;
        g_Self.m_pFeature = std::string(c.page) == "FBRFUSE" ? box : nullptr;
        std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", c.page);
        const CGameObj* held = g_World.FindGameObject(c.held);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(UseTargetRefuses(c.hotspot, *held), c.refused);
    }
}

}  // namespace
