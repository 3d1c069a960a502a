// The caption or hint of a hotspot goes with the pointer: once it has left the hotspot, for
// nothing or for another hotspot, no redraw of the top bar brings the caption back; read from
// the message line of the 640 x 56 surface the fake engine lends.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "game/body/self.h"
#include "game/events/event_handlers.h"
#include "platform/base/tick.h"
#include "tests/game/body/top_bar_fixture.h"

namespace {

constexpr uint32_t kFollowThisPath = 364;

class LeftHintTest : public topbartest::TopBarTest {
protected:
    void SetUp() override
    {
        TopBarTest::SetUp();
        g_Self.m_dwFlags |= kSelfHelpOn;
    }
    // The message line's colours other than black.
    size_t MessageLinePixels() { return Colours(0, 36, 640, 56).size(); }
};

// The path's hint shown, then the pointer leaves; the body's redraws of the bar and the idle
// steps within the hint's three seconds draw nothing on the line.
TEST_F(LeftHintTest, AHintLeftBehindIsNotDrawnAgain)
{
    const struct {
        const char* what;
        std::function<void()> leave;
    } leavings[] = {
        {"to nothing", [] { OnHotspotHighlight("L_R1R9", -1, 0); }},
        {"to a hotspot without a hint",
         [] {
             OnHotspotHighlight("L_R1R9", -1, 0);
             OnHotspotHighlight("B_X", -1, 1);
         }},
    };
    for (const auto& leaving : leavings) {
        SCOPED_TRACE(leaving.what);
        OnHotspotHighlight("L_R1R9", -1, 1);
        plat::AdvanceManualTick(501);
        g_Self.UpdateMessageLine();
        ASSERT_EQ(g_Self.m_nMessageID, kFollowThisPath);
        ASSERT_GT(MessageLinePixels(), 0u);

        leaving.leave();
        EXPECT_EQ(MessageLinePixels(), 0u) << "the hint stays as the pointer leaves";
        for (uint32_t ms = 0; ms < 3000; ms += 500) {
            plat::AdvanceManualTick(500);
            g_Self.UpdateMessageLine();
            g_Self.DisplayTopBar(0, 0, 0, 0);
            EXPECT_EQ(MessageLinePixels(), 0u) << "the hint is back after " << ms + 500 << " ms";
        }
        OnHotspotHighlight("B_X", -1, 0);
        plat::AdvanceManualTick(3000);
        g_Self.UpdateMessageLine();
    }
}

// A message that is not the hotspot's caption (a refusal) keeps its time when the pointer
// leaves the hotspot it was given on.
TEST_F(LeftHintTest, AMessageOutlastsThePointersLeaving)
{
    constexpr uint32_t kCarryingTooMuch = 52;
    OnHotspotHighlight("L_R1R9", -1, 1);
    g_Self.DisplayTopBar(1, kCarryingTooMuch, kTopBarBlank, 0);
    OnHotspotHighlight("L_R1R9", -1, 0);
    plat::AdvanceManualTick(1000);
    g_Self.DisplayTopBar(0, 0, 0, 0);
    EXPECT_EQ(g_Self.m_nMessageID, kCarryingTooMuch);
    EXPECT_GT(MessageLinePixels(), 0u);
}

}  // namespace
