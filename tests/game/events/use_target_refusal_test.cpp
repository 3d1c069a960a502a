// A held object used on a place that does not take it: the top bar says "that can't be used
// here", and the machine is not asked; an object the place takes goes on to the machine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/body/self.h"
#include "game/events/event_handlers.h"
#include "game/world/page_controls.h"
#include "game/world/world.h"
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

class UseTargetRefusalTest : public SiteRowsTest {
protected:
    void SetUp() override
    {
        SiteRowsTest::SetUp();
        bar = std::make_unique<LentTopBar>(*engine);
        engine->respond = [this](uint32_t code, ControlFunctionBlock* b) {
            if (b && code == kCfGetEngineWindowDC) b->handle = bar->dc;
        };
        Stand(rows.r4);
        auto* tank = new TankFeature("fr4tank");
        g_World.AddFeature(tank);
        rows.r4->m_features.push_back(tank);
    }
    void TearDown() override
    {
        g_Self.m_pObjHolding = nullptr;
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

}  // namespace
