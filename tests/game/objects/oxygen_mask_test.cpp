// The oxygen mask: worn, the player breathes from it until it runs out; refilled from the
// siphon or the cylinder; described by its air; and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "game/body/self.h"
#include "game/features/siphon.h"
#include "game/objects/oxygen_mask.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "tests/support/object_fixture.h"

namespace {

// Checks a mask whose air runs from 0 to 1 and is used up with time while it is worn. Wearing it
// links it to the player and sets bits in the player's breathing word, which Update then keeps in
// step with the air left. Refills come in through Receive, called directly or by a siphon, and the
// tests set m_dAir by hand where they need a certain level.
class MaskTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        mask = new COxygenMask("oxy_mask", 257);
        g_World.AddGameObject(mask);
    }
    void TearDown() override
    {
        // The wearing test leaves this pointing at a panel on its own stack, which no longer
        // exists here.
        g_Self.m_pFeature = nullptr;
        ObjectTest::TearDown();
    }
    COxygenMask* mask = nullptr;
};

// In m_wBreathing, bit 0x1 means the mask gives air and 0x2 that it is running low. Bit 0x4 is set
// beforehand to show that the mask leaves other bits alone. Wearing and taking off both tell the
// current feature to redraw its panel.
TEST_F(MaskTest, WornThePlayerBreathesFromItUntilItRunsOut)
{
    EXPECT_DOUBLE_EQ(mask->m_dWeight, 5.0);
    RecordingFeature panel("fpanel", 0x80000000);
    g_Self.m_pFeature = &panel;
    g_Self.m_wBreathing = 0x4;
    mask->OnWear();
    EXPECT_EQ(g_Self.m_pAirMask, mask);
    EXPECT_EQ(g_Self.m_wBreathing, 0x5);
    EXPECT_EQ(JournalOf("fpanel"), std::vector<std::string>{"fpanel DisplayPanel(1)"});

    mask->Update(kGameObjectStartTime + 7200);
    EXPECT_NEAR(mask->m_dAir, 0.88, 1e-12);
    EXPECT_EQ(g_Self.m_wBreathing, 0x5);
    // Worn air goes at 1/72000 per unit of time: 56160 units cost 0.78, from 0.88 to 0.1.
    mask->Update(kGameObjectStartTime + 7200 + 56160);
    EXPECT_NEAR(mask->m_dAir, 0.1, 1e-12);
    // 72 units more cost 0.001, which takes the air under a tenth and raises the low bit.
    mask->Update(kGameObjectStartTime + 7200 + 56160 + 72);
    EXPECT_EQ(g_Self.m_wBreathing, 0x7);
    // The remaining 8568 units would cost 0.119, more than is left, so the air stops at zero and
    // both mask bits go out.
    mask->Update(kGameObjectStartTime + 72000);
    EXPECT_DOUBLE_EQ(mask->m_dAir, 0.0);
    EXPECT_EQ(g_Self.m_wBreathing, 0x4);

    // Put on empty it gives nothing to breathe; low, it says so at once.
    mask->OnWear();
    EXPECT_EQ(g_Self.m_wBreathing, 0x4);
    mask->m_dAir = 0.05;
    mask->OnWear();
    EXPECT_EQ(g_Self.m_wBreathing, 0x7);

    g_journal.clear();
    mask->OnTakeOff();
    EXPECT_EQ(g_Self.m_pAirMask, nullptr);
    EXPECT_EQ(g_Self.m_wBreathing, 0x4);
    EXPECT_EQ(JournalOf("fpanel"), std::vector<std::string>{"fpanel DisplayPanel(1)"});
    // Taken off, it lasts.
    mask->Update(kGameObjectStartTime + 80000);
    EXPECT_DOUBLE_EQ(mask->m_dAir, 0.05);
}

// One unit of oxygen gives two of air. From 0.5, an offer of 0.1 raises the air to 0.7; an offer
// of 1.0 is used only up to 0.25, which fills the mask and leaves 0.75. The air is set anew for
// each row, so the rows are independent.
TEST_F(MaskTest, ARefillTakesWhatFillsTheMask)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double air, offered;
        uint16_t code;
        uint32_t taken;
        double airAfter, left;
    } rows[] = {{0.5, 0.1, 240, 1, 0.7, 0.0}, {0.5, 1.0, 240, 1, 1.0, 0.75},
                {0.5, 0.0, 240, 0, 0.5, 0.0}, {0.5, -0.2, 240, 0, 0.5, -0.2},
                {0.5, 0.1, 7, 0, 0.5, 0.1},   {0.5, nan, 240, 0, 0.5, nan}};
    for (const auto& row : rows) {
        mask->m_dAir = row.air;
        double amount = row.offered;
        g_TopBarLastDrawn = {};
        EXPECT_EQ(mask->Receive(&amount, row.code), row.taken) << row.offered;
        EXPECT_NEAR(mask->m_dAir, row.airAfter, 1e-12) << row.offered;
        if (std::isnan(row.left)) {
            EXPECT_TRUE(std::isnan(amount));
        } else {
            EXPECT_NEAR(amount, row.left, 1e-12) << row.offered;
        }
        // An offer of exactly zero with the right code draws message 196, a successful refill
        // draws 257, and the other refusals draw nothing.
        const bool none = row.offered == 0.0 && row.code == 240;
        EXPECT_EQ(g_TopBarLastDrawn.messageId, none ? 196u : row.taken ? 257u : 0u) << row.offered;
    }
}

// Filling the missing half costs 0.25 of the stored 0.3, by the same two-for-one rate as a direct
// refill.
TEST_F(MaskTest, TheSiphonFillsItFromItsReservoir)
{
    CSiphon siphon("fbo4oxygen", 0x0, 0x4000000);
    siphon.m_dStored = 0.3;
    mask->m_dAir = 0.5;
    siphon.OnApply(mask, "YOXYGEN");
    EXPECT_DOUBLE_EQ(mask->m_dAir, 1.0);
    EXPECT_NEAR(siphon.m_dStored, 0.05, 1e-12);
}

// The steps do not share one rule at their edges: 0.8 belongs to the step below it, while 0.4 and
// 0.1 belong to the step above. Suffix 46 needs a completely full mask, as 0.99 already gives 54.
TEST_F(MaskTest, TheDescriptionTellsHowFullItIs)
{
    const struct {
        double air;
        uint32_t suffix;
    } rows[] = {{1.0, 46},  {0.99, 54}, {0.81, 54}, {0.8, 47},   {0.4, 47},
                {0.39, 55}, {0.1, 55},  {0.09, 48}, {0.001, 48}, {0.0, 49}};
    for (const auto& row : rows) {
        g_TopBarLastDrawn = {};
        mask->m_dAir = row.air;
        mask->Describe();
        EXPECT_EQ(g_TopBarLastDrawn.messageId, 257u) << row.air;
        EXPECT_EQ(g_TopBarLastDrawn.secondId, row.suffix) << row.air;
    }
}

// The record is the 31 bytes of common object data followed by the air as an 8-byte double, 39 in
// all.
TEST_F(MaskTest, TheRecordKeepsTheAirAndRefusesANaN)
{
    mask->m_dAir = 0.625;
    const std::vector<uint8_t> record = Record(*mask);
    ASSERT_EQ(record.size(), 39u);
    double air = 0.0;
    std::memcpy(&air, record.data() + 31, sizeof air);
    EXPECT_DOUBLE_EQ(air, 0.625);

    COxygenMask fresh("oxy_mask", 257);
    plat::ByteReader in(record.data(), record.size());
    ASSERT_EQ(fresh.Load(in), 1u);
    EXPECT_EQ(Record(fresh), record);

    std::vector<uint8_t> odd = record;
    // The order matters: 1.5 is accepted and cut to 1.0, then the NaN is refused and must leave
    // that 1.0 in place.
    for (double value : {1.5, std::numeric_limits<double>::quiet_NaN()}) {
        std::memcpy(odd.data() + 31, &value, sizeof value);
        plat::ByteReader oddIn(odd.data(), odd.size());
        EXPECT_EQ(fresh.Load(oddIn), std::isnan(value) ? 0u : 1u);
        EXPECT_DOUBLE_EQ(fresh.m_dAir, 1.0);
    }
    plat::ByteReader shortIn(record.data(), 38);
    EXPECT_EQ(fresh.Load(shortIn), 0u);
}

}  // namespace
