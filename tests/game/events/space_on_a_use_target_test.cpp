// The use key released over a place to use a held object on: one that does not take the object
// keeps the key from the engine (which would use or wear the object there) and says why on the
// top bar; one that takes it, or no such place, leaves the key to the engine.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "game/body/self.h"
#include "game/events/event_handlers.h"
#include "game/world/page_controls.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/game/world/site_rows.h"

namespace {

constexpr uint32_t kKeySpace = 0x20;
constexpr uint32_t kMsgNoUseHere = 398;

// A machine of R4's view with a lock that only a key opens.
class KeyLock : public RecordingFeature {
public:
    KeyLock() : RecordingFeature("fr4lock") {}
    void DeclareControls(PageControls& out) const override
    {
        out.push_back({"R4", "yLock", ControlKind::kUseTarget, "key*", "", "Lock"});
    }
};

class SpaceOnAUseTargetTest : public SiteRowsTest {
protected:
    void SetUp() override
    {
        SiteRowsTest::SetUp();
        bar = std::make_unique<LentTopBar>(*engine);
        engine->respond = [this](uint32_t code, ControlFunctionBlock* b) {
            if (!b) return;
            if (code == kCfGetEngineWindowDC) b->handle = bar->dc;
            if (code == kCfGetGameObjectUnderCursor) b->flag1 = 0;
        };
        auto* lock = new KeyLock;
        g_World.AddFeature(lock);
        Stand(rows.r4);
        rows.r4->m_features.push_back(lock);
    }
    void TearDown() override
    {
        bar.reset();
        SiteRowsTest::TearDown();
    }
    std::unique_ptr<LentTopBar> bar;
};

TEST_F(SpaceOnAUseTargetTest, APlaceThatDoesNotTakeTheHeldObjectKeepsTheKeyAndSaysWhy)
{
    struct Case {
        const char* held;
        const char* hotspot;  // under the pointer, as the engine's highlight named it
        bool refused;
    };
    const Case cases[] = {
        {"fuse3", "YLOCK", true},   // the lock takes only a key
        {"key2", "YLOCK", false},   // it takes this one: the engine uses it there
        {"fuse3", "LR4R10", false},  // no place to use an object on: the key is the engine's
        {"fuse3", "", false},        // nothing under the pointer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " over '" + c.hotspot + "'");
        auto* held = new RecordingObject(c.held);
        g_World.AddGameObject(held);
        g_Self.m_pObjHolding = held;
        std::snprintf(g_Self.m_szHotspot, sizeof g_Self.m_szHotspot, "%s", c.hotspot);
        g_Self.m_nMessageID = 0;
        uint32_t passOn = 1;
        OnKeyUp(kKeySpace, 1, 0, &passOn);
        EXPECT_EQ(passOn, c.refused ? 0u : 1u);
        EXPECT_EQ(g_Self.m_nMessageID, c.refused ? kMsgNoUseHere : 0u);
    }
}

}  // namespace
