// A way a machine keeps shut (a closed hatch, a locked gate) tells the player why when its
// blocked form is pointed at or clicked, and the machine, opened, takes back those words if the
// top bar still shows them; on the rows of R4 with the fake engine window.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "game/body/self.h"
#include "game/events/event_handlers.h"
#include "game/world/path.h"
#include "interface/control_codes.h"
#include "platform/base/tick.h"
#include "tests/game/events/machines_on_the_way.h"
#include "tests/game/world/site_rows.h"

namespace {

constexpr uint32_t kLocked = 217;
constexpr uint32_t kHatchClosed = 400;
constexpr uint32_t kCarryingTooMuch = 52;

class ShutWayTest : public AtR4Test {
public:
    CHatch* HatchOnTheWay(bool open) { return ::HatchOnTheWay(rows, open); }
    CGate* GateOnTheWay(bool open) { return ::GateOnTheWay(rows, open); }
    // The hotspot's state the path's display last set; -1 when it set none.
    int32_t ShownState(const char* hotspot) const
    {
        int32_t state = -1;
        for (const auto& c : engine->calls)
            if (c.code == kCfSetHotspotState && Field(c.block.hotspot) == hotspot)
                state = static_cast<int32_t>(c.block.flag1);
        return state;
    }
    // The caption shown once the pointer has rested on the hotspot; 0 when none.
    static uint32_t CaptionOf(const char* hotspot)
    {
        g_Self.m_nMessageID = 0;
        OnHotspotHighlight(hotspot, -1, 1);
        plat::AdvanceManualTick(501);
        g_Self.UpdateMessageLine();
        const uint32_t shown = g_Self.m_bCaptionShown ? g_Self.m_nMessageID : 0;
        OnHotspotHighlight(hotspot, -1, 0);
        return shown;
    }
};

struct ShutRow {
    const char* what;
    std::function<void(ShutWayTest&)> setUp;
    uint32_t words;  // 0: the way is not shut by a machine
};

// One rule for every machine on a way: the words it has for it on the blocked form's caption
// and click, the way's hotspot off and its blocked form on; a way no machine shuts keeps its
// own display and click.
TEST_F(ShutWayTest, AWayAMachineKeepsShutSaysWhyPointedAtOrClicked)
{
    const ShutRow rows[] = {
        {"no machine", [](ShutWayTest&) {}, 0},
        {"a closed hatch", [](ShutWayTest& t) { t.HatchOnTheWay(false); }, kHatchClosed},
        {"an open hatch", [](ShutWayTest& t) { t.HatchOnTheWay(true); }, 0},
        {"a locked gate", [](ShutWayTest& t) { t.GateOnTheWay(false); }, kLocked},
        {"an open gate", [](ShutWayTest& t) { t.GateOnTheWay(true); }, 0},
    };
    for (const ShutRow& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        row.setUp(*this);
        CPath& way = *this->rows.r4r10;
        EXPECT_EQ(way.ShutWayWords(), row.words);
        way.Display();
        EXPECT_EQ(ShownState("L_R4R10"), row.words ? 0 : 1);
        EXPECT_EQ(ShownState("Y_R4R10"), row.words ? 1 : 0);
        if (!row.words) continue;

        EXPECT_EQ(CaptionOf("Y_R4R10"), row.words) << "pointed at";
        // A way whose journey clears the window, as the one into the tunnels does.
        way.m_dwDisplayFlags |= kPathClearsWindow;
        g_Self.m_nMessageID = 0;
        engine->calls.clear();
        EXPECT_EQ(OnHotspot("Y_R4R10", -1, "R4"), 1u);
        EXPECT_EQ(g_Self.m_nMessageID, row.words) << "clicked";
        EXPECT_EQ(g_Self.m_pJourneyPath, nullptr);
        EXPECT_EQ(engine->Count(kCfClearWindow), 0u) << "a way that starts no journey cleared";
    }
}

// A way the world keeps shut (undergrowth, a flood, a river) says why when its blocked form is
// clicked with an empty hand, as it does when pointed at; a tree the click pushes over opens
// the way and says nothing.
TEST_F(ShutWayTest, AWayTheWorldKeepsShutSaysWhyClicked)
{
    const struct {
        const char* what;
        uint32_t flags;
        uint32_t words;
    } rows[] = {
        {"undergrowth", 0x80002000, 40},
        {"a flood draining", 0x80001000, 1},
        {"a river too fast", 0x80008000, 122},
        {"a tree pushed over", 0x80008100, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CPath& way = *this->rows.r4r10;
        way.m_dwDisplayFlags = row.flags;
        g_Self.m_nMessageID = 0;
        EXPECT_EQ(OnHotspot("Y_R4R10", -1, "R4"), 1u);
        EXPECT_EQ(g_Self.m_nMessageID, row.words) << "clicked";
        EXPECT_EQ(g_Self.m_pJourneyPath, nullptr);
    }
}

// With an object in the hand the shut way says the same, not that the object is no use there.
TEST_F(ShutWayTest, AShutWayClickedWithAnObjectInTheHandSaysWhy)
{
    auto* held = new RecordingObject("spear");
    g_World.AddGameObject(held);
    g_Self.m_pObjHolding = held;
    HatchOnTheWay(false);
    EXPECT_EQ(OnHotspot("Y_R4R10", -1, "R4"), 1u);
    EXPECT_EQ(g_Self.m_nMessageID, kHatchClosed);
    g_Self.m_pObjHolding = nullptr;
}

// Opened while the top bar still says it is shut, the machine takes those words back at once;
// another message stays its time.
TEST_F(ShutWayTest, OpeningTakesBackTheWordsThatSaidItWasShut)
{
    CHatch* hatch = HatchOnTheWay(false);
    CGate* gate = GateOnTheWay(false);
    struct Opening {
        const char* what;
        uint32_t shown;
        std::function<void()> open;
        uint32_t after;
    };
    const Opening openings[] = {
        {"the hatch, after its own words", kHatchClosed, [hatch] { hatch->Open(); }, kTopBarBlank},
        {"the gate, after its own words", kLocked, [gate] { gate->OnApply(nullptr, "yLock"); },
         kTopBarBlank},
        {"the hatch, after another message", kCarryingTooMuch, [hatch] { hatch->Open(); },
         kCarryingTooMuch},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.what);
        hatch->m_bOpen = 0;
        gate->m_bOpen = 0;
        g_Self.DisplayTopBar(1, opening.shown, kTopBarBlank, 0);
        opening.open();
        EXPECT_EQ(g_Self.m_nMessageID, opening.after);
    }
}

}  // namespace
