// A held object used on a place that does not take it: the top bar says "that can't be used
// here", and the machine is not asked; an object the place takes goes on to the machine. So
// for every kind of place: a machine's, a plant's and an object's, clicked or used with Space.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "game/body/self.h"
#include "game/events/event_handlers.h"
#include "game/simulation/plant.h"
#include "game/world/page_controls.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "tests/game/world/site_rows.h"

namespace {

constexpr uint32_t kMsgNoUseHere = 398;

// A machine of the site's view whose tank takes a canteen alone.
class TankFeature : public RecordingFeature {
public:
    using RecordingFeature::RecordingFeature;
    void DeclareControls(PageControls& out) const override
    {
        out.push_back({"R4", "yTank", ControlKind::kUseTarget, "canteen", "", "Tank"});
    }
};

// An object with a place of its own on R4's view (as the rod has its fishing water), and one
// on R5's.
class CastingRod : public RecordingObject {
public:
    CastingRod() : RecordingObject("rod") {}
    void DeclareControls(PageControls& out) const override
    {
        out.push_back({"R4", "yCast", ControlKind::kUseTarget, "rod", "", "Water"});
        out.push_back({"R5", "yNet", ControlKind::kUseTarget, "rod", "", "Water"});
    }
};

// Another object with a place of the same name there: the place takes either.
class Net : public RecordingObject {
public:
    Net() : RecordingObject("net") {}
    void DeclareControls(PageControls& out) const override
    {
        out.push_back({"R4", "yCast", ControlKind::kUseTarget, "net", "", "Water"});
    }
};

class UseTargetRefusalTest : public SiteRowsTest {
protected:
    void SetUp() override
    {
        SiteRowsTest::SetUp();
        bar = std::make_unique<LentTopBar>(*engine);
        engine->respond = [this](uint32_t code, ControlFunctionBlock* b) {
            if (b && code == kCfGetEngineWindowDC) b->handle = bar->dc;
            if (b && code == kCfGetGameObjectUnderCursor) b->flag1 = 0;
        };
        Stand(rows.r4);
        auto* tank = new TankFeature("fr4tank");
        g_World.AddFeature(tank);
        rows.r4->m_features.push_back(tank);
    }
    void TearDown() override
    {
        g_Self.m_pObjHolding = nullptr;
        g_Self.m_pPlant = nullptr;
        bar.reset();
        SiteRowsTest::TearDown();
    }
    std::unique_ptr<LentTopBar> bar;
};

TEST_F(UseTargetRefusalTest, AnObjectThePlaceDoesNotTakeIsRefusedInWords)
{
    const struct {
        const char* held;
        bool refused;
    } cases[] = {{"spear", true}, {"canteen", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        auto* held = new RecordingObject(c.held);
        g_World.AddGameObject(held);
        g_Self.m_pObjHolding = held;
        g_TopBarLastDrawn = {};
        OnHotspot("yTank", -1, "R4");
        EXPECT_EQ(g_TopBarLastDrawn.messageId == kMsgNoUseHere, c.refused)
            << "the top bar's message " << g_TopBarLastDrawn.messageId;
    }
}

TEST_F(UseTargetRefusalTest, EveryKindOfPlaceRefusesInTheSameWordsByClickAndBySpace)
{
    g_World.AddGameObject(new CGameObj("machete", 249, 0, 1.0));
    g_World.AddGameObject(new CastingRod);
    g_World.AddGameObject(new Net);
    g_World.AddGameObject(new RecordingObject("fuse3"));
    CPlant vine("AR4LI", kPlantWaterVine);
    struct Case {
        const char* page;
        const char* hotspot;
        const char* held;
        bool refused;
    };
    const Case cases[] = {
        {"AR4LI", "y_Kukri", "fuse3", true},  // the water vine's cut takes the machete
        {"AR4LI", "y_Kukri", "machete", false},
        {"R4", "yCast", "fuse3", true},  // an object's own place takes that object
        {"R4", "yCast", "rod", false},
        {"R4", "yCast", "net", false},   // one of the places there takes it
        {"R4", "yNet", "fuse3", false},  // its place on another page is no place here
        {"R4", "yTank", "fuse3", true},  // a machine's, as before
    };
    for (const bool bySpace : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.held) + " on " + c.page + "'s " + c.hotspot +
                         (bySpace ? " by Space" : " by a click"));
            g_Self.m_pPlant = plat::EqualsNoCase(c.page, "AR4LI") ? &vine : nullptr;
            std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", c.page);
            CGameObj* held = g_World.FindGameObject(c.held);
            ASSERT_NE(held, nullptr);
            g_Self.m_pObjHolding = held;
            g_Self.m_nMessageID = 0;
            uint32_t passOn = 1;
            if (bySpace) {
                std::snprintf(g_Self.m_szHotspot, sizeof g_Self.m_szHotspot, "%s",
                              plat::AsciiUpper(c.hotspot).c_str());
                OnKeyUp(' ', 1, 0, &passOn);
                EXPECT_EQ(passOn, c.refused ? 0u : 1u);
            } else {
                OnHotspot(c.hotspot, -1, c.page);
            }
            EXPECT_EQ(g_Self.m_nMessageID == kMsgNoUseHere, c.refused)
                << "the top bar's message " << g_Self.m_nMessageID;
            EXPECT_EQ(g_Self.m_pObjHolding, held);
        }
    }
}

}  // namespace
