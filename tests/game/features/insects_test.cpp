// The insects: grubs shuffled once a game hour never outnumbering the grubs available, termites
// popping out no more often than their period allows, the slot hotspots that give an insect,
// the animations' ends, and the saved record.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/features/insects.h"
#include "game/objects/fruit.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"
#include "tests/game/features/machine_test.h"

namespace {

// Drives two insect features against an engine that records its calls, one set up as grubs that
// shuffle when their page is displayed and one as termites that pop out while idle. Displaying a
// page counts the available insects into g_dwInsectsAvailable, which idling and the hotspots then
// use, so tests display a page before either. That count and g_dwInsectLastTick are globals, not
// fields of a feature. Reset is called before a step whose engine calls are checked alone. Slot k
// of both features sits at row k - 1 of this table.
constexpr int32_t kLogPositions[kInsectSlots][2] = {{568, 110}, {478, 21}, {76, 80}, {233, 228},
                                                    {174, 43},  {383, 11}, {256, 79}};

class InsectsTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        HandOutHandles(*engine, 100);
        // The slots get their places by hand, and both features share one table, so opened
        // animations and declared buttons can be checked against the same coordinates.
        for (uint32_t k = 0; k < kInsectSlots; ++k) {
            grubs.m_aSlots[k].x = termites.m_aSlots[k].x = kLogPositions[k][0];
            grubs.m_aSlots[k].y = termites.m_aSlots[k].y = kLogPositions[k][1];
        }
    }
    // Ten insect objects prefix_1..10, the ones listed hanging (available), the others gone.
    void AddInsects(const char* prefix, const std::set<uint32_t>& available)
    {
        // Ten insects against seven slots: an insect's number is not a slot's number. The gone
        // ones exist in the world too, so a count must go by state and not by whether the object
        // is found.
        for (uint32_t i = 1; i <= 10; ++i) {
            char name[12];
            std::snprintf(name, sizeof name, "%s_%u", prefix, i);
            auto* insect = new CFruit(name, 0, 0, nullptr, 0, 0.1, 0.1, 0.01, 0.0, 0, 0, 0, 0);
            insect->m_byState = available.count(i) ? kFruitHanging : kFruitGone;
            g_World.AddFruitObject(insect);
        }
    }
    size_t Plays() const { return engine->Count(kCfPlaySpriteAnimation); }
    static size_t Bits(uint32_t bits) { return std::bitset<32>(bits).count(); }
    // The slots' hotspots enabled, in order, from the bits.
    static Names HotspotsOf(const char* prefix, uint32_t bits)
    {
        // Bit k - 1 stands for slot k: bits 0x5 with prefix "term" give bterm_1 and bterm_3.
        Names out;
        for (uint32_t k = 1; k <= kInsectSlots; ++k)
            if (bits & (1u << (k - 1)))
                out.push_back("b" + std::string(prefix) + "_" + std::to_string(k));
        return out;
    }

    // After the prefix come the slots in use, the period in milliseconds, 1 for the shuffling kind
    // or 0 for the idling kind, and the value handed to the engine when an animation is opened.
    CInsects grubs{"fr10Log", 0, "grub", 7, 10000, 1, 250};
    CInsects termites{"fs9term", 0, "term", 7, 10000, 0, 66};
};

TEST_F(InsectsTest, AGrubShuffleShowsNoMoreGrubsThanAreAvailable)
{
    EXPECT_EQ(grubs.m_dwFlags, 0x80u);
    AddInsects("grub", {2, 5, 9});
    size_t most = 0;
    // A shuffle is random, so a single seed could stay under the cap by luck. Each seed must
    // respect it, and the largest result must reach it.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        plat::Srand(seed);
        // A shuffle time of zero lies more than a game hour back, which forces a new shuffle on
        // this display.
        grubs.m_dwTimeShuffled = 0;
        Reset();
        grubs.DisplayPage("fr10Log");
        EXPECT_EQ(g_dwInsectsAvailable, 3u);
        const size_t shown = Bits(grubs.m_dwShownBits);
        EXPECT_LE(shown, 3u) << seed;
        most = std::max(most, shown);
        EXPECT_EQ(Plays(), shown);
        EXPECT_EQ(Enabled(), HotspotsOf("grub", grubs.m_dwShownBits)) << seed;
        // Every slot's hotspot is set one way or the other: with three grubs shown, three go on
        // and four go off.
        EXPECT_EQ(Enabled().size() + Disabled().size(), 7u);
        for (const auto& call : engine->calls) {
            if (call.code != kCfOpenSpriteAnimation) continue;
            EXPECT_EQ(uint32_t{call.block.value}, 250u);
        }
    }
    // The cap is reached, so it is what held the others back.
    EXPECT_EQ(most, 3u);
}

TEST_F(InsectsTest, AShuffleLastsOneGameHourAndIsShownAgainMeanwhile)
{
    // With seven available for seven slots the cap holds nothing back.
    AddInsects("grub", {1, 2, 3, 4, 5, 6, 7});
    plat::Srand(3);
    grubs.DisplayPage("fr10Log");
    const uint32_t bits = grubs.m_dwShownBits;
    // Zero bits would make countr_zero return 32, far outside the position table below.
    ASSERT_NE(bits, 0u);
    EXPECT_EQ(grubs.m_dwTimeShuffled, kNow);
    // The first grub shown opens at its slot's position.
    const auto& open = engine->calls.front().block;
    // The lowest set bit is the first slot shown: bits 0x6 give index 1, the place 478, 21.
    EXPECT_EQ(int32_t{open.x}, kLogPositions[std::countr_zero(bits)][0]);
    EXPECT_EQ(int32_t{open.y}, kLogPositions[std::countr_zero(bits)][1]);

    // Exactly 3600 seconds still belongs to the old shuffle; only 3601 starts a new one. The
    // redisplay must play the animations and enable the hotspots again with unchanged bits.
    g_Timeline.m_dwTime = kNow + 3600;
    Reset();
    grubs.DisplayPage("fr10Log");
    EXPECT_EQ(grubs.m_dwTimeShuffled, kNow);
    EXPECT_EQ(grubs.m_dwShownBits, bits);
    EXPECT_EQ(Plays(), Bits(bits));
    EXPECT_EQ(Enabled(), HotspotsOf("grub", bits));

    g_Timeline.m_dwTime = kNow + 3601;
    grubs.DisplayPage("fr10Log");
    EXPECT_EQ(grubs.m_dwTimeShuffled, kNow + 3601);
}

TEST_F(InsectsTest, TermitesWaitTheirPeriodOverTheAvailableCountAndPopOutOfASlotInUse)
{
    AddInsects("term", {3, 4, 6, 8});
    termites.DisplayPage("fs9term");
    EXPECT_EQ(g_dwInsectsAvailable, 4u);
    // All seven slots are opened although only four termites are available; they wait unplayed,
    // with their hotspots off.
    EXPECT_EQ(engine->Count(kCfOpenSpriteAnimation), 7u);
    EXPECT_EQ(Plays(), 0u);
    EXPECT_EQ(Disabled().size(), 7u);
    for (const auto& call : engine->calls) {
        if (call.code == kCfOpenSpriteAnimation) {
            EXPECT_EQ(uint32_t{call.block.value}, 66u);
        }
    }

    // 10000 ms over 4 termites: not at 2500 ms, whatever the draws.
    g_dwInsectLastTick = 100000;
    // 102500 - 100000 is exactly 2500, and the wait must be exceeded, so 102501 is the first tick
    // that allows a pop.
    plat::SetManualTick(102500);
    Reset();
    for (int i = 0; i < 100; ++i) termites.OnIdle();
    EXPECT_TRUE(engine->calls.empty());

    plat::SetManualTick(102501);
    int idles = 0;
    // Past the wait each idle still draws at random, so several may be needed; the bound of 200
    // keeps a failure from looping forever.
    while (engine->calls.empty() && idles < 200) {
        termites.OnIdle();
        ++idles;
    }
    EXPECT_EQ(Enabled().size(), 1u);
    EXPECT_EQ(Plays(), 1u);
    // A pop restarts the wait from its own tick, which is why a hundred more idles at the same
    // tick do nothing.
    EXPECT_EQ(g_dwInsectLastTick, 102501u);
    Reset();
    for (int i = 0; i < 100; ++i) termites.OnIdle();
    EXPECT_TRUE(engine->calls.empty());

    // With three slots in use the pick is always one of them.
    termites.m_dwSlots = 3;
    std::set<std::string> picked;
    // Steps of 2600 ms exceed the 2500 ms wait, so every idle may draw. At about three in ten, 400
    // idles give some 120 pops, plenty for each of the three slots to turn up.
    for (uint32_t tick = 200000; tick < 200000 + 400 * 2600; tick += 2600) {
        plat::SetManualTick(tick);
        Reset();
        termites.OnIdle();
        for (const auto& name : Enabled()) picked.insert(name);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"bterm_1", "bterm_2", "bterm_3"}));

    // Each time the wait is over, about three in ten idles pop one out.
    plat::Srand(5);
    size_t pops = 0;
    // A thousand draws at three in ten give about 300 pops; the bounds leave 80 either way. A pop
    // is seen by the last tick changing, which works because every round has a new tick.
    for (uint32_t tick = 2000000; tick < 2000000 + 1000 * 3400; tick += 3400) {
        plat::SetManualTick(tick);
        const uint32_t before = g_dwInsectLastTick;
        termites.OnIdle();
        if (g_dwInsectLastTick != before) ++pops;
    }
    EXPECT_GT(pops, 220u);
    EXPECT_LT(pops, 380u);

    // Nothing available, nothing pops out.
    g_dwInsectsAvailable = 0;
    // The tick is far beyond any wait, so only the zero count can keep the termites in.
    plat::SetManualTick(900000000);
    Reset();
    for (int i = 0; i < 100; ++i) termites.OnIdle();
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(InsectsTest, ASlotsHotspotGivesTheFirstAvailableInsectAndOtherNamesNothing)
{
    AddInsects("term", {3, 4});
    termites.DisplayPage("fs9term");
    // All seven bits are set so that a slot closed by mistake would show.
    termites.m_dwShownBits = 0x7F;
    const uint32_t handle2 = termites.m_aSlots[1].hAnim;
    ASSERT_NE(handle2, 0xFFFFFFFFu);

    // Numbers 0, 8 and 9 lie outside the seven slots, and the others carry no number. The call
    // still returns 1 but must leave bits, count and engine alone.
    for (const char* name : {"BTERM_9", "BTERM_", "BTERM_0", "BTERM_8", "", "bterm_x"}) {
        Reset();
        EXPECT_EQ(termites.OnButton(name), 1u);
        EXPECT_TRUE(engine->calls.empty()) << name;
    }
    EXPECT_EQ(termites.m_dwShownBits, 0x7Fu);
    EXPECT_EQ(g_dwInsectsAvailable, 2u);

    Reset();
    EXPECT_EQ(termites.OnButton("bterm_2"), 1u);
    EXPECT_EQ(engine->Count(kCfStopSpriteAnimation), 1u);
    // Slot 2 is bit 1, so 0x7F becomes 0x7D. The insect given is term_3, the lowest numbered
    // available one, not term_2.
    EXPECT_EQ(termites.m_dwShownBits, 0x7Du);
    EXPECT_EQ(Disabled(), Names{"bterm_2"});
    EXPECT_EQ(Actions(), Names{"term_3"});
    EXPECT_EQ(Sounds(), Names{"sounds\\objects\\termite.wav"});
    EXPECT_EQ(g_dwInsectsAvailable, 1u);

    // Once every insect is taken the hotspot only closes its slot.
    static_cast<CFruit*>(g_World.FindGameObject("term_3"))->m_byState = kFruitPicked;
    static_cast<CFruit*>(g_World.FindGameObject("term_4"))->m_byState = kFruitPicked;
    g_dwInsectsAvailable = 0;
    Reset();
    termites.OnButton("bterm_5");
    EXPECT_TRUE(Actions().empty());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(g_dwInsectsAvailable, 0u);
}

TEST_F(InsectsTest, AnAnimationsEndClosesOnlyItsOwnSlotUntilThePageCloses)
{
    AddInsects("term", {1});
    termites.DisplayPage("fs9term");
    const uint32_t handle = termites.m_aSlots[4].hAnim;
    Reset();
    // Event 1 is not taken as an end, 9999 belongs to no slot, and 0xFFFFFFFF is the mark of no
    // animation, which must not match a slot without one.
    EXPECT_EQ(termites.OnMediaEnded(handle, 1), 0u);
    EXPECT_EQ(termites.OnMediaEnded(9999, 2), 0u);
    EXPECT_EQ(termites.OnMediaEnded(0xFFFFFFFF, 2), 0u);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(termites.OnMediaEnded(handle, 2), 1u);
    EXPECT_EQ(Disabled(), Names{"bterm_5"});

    // Closing the page makes the slots forget their handles, so a late end for the same handle is
    // no longer claimed.
    termites.ClosePage();
    Reset();
    EXPECT_EQ(termites.OnMediaEnded(handle, 2), 0u);
    EXPECT_TRUE(engine->calls.empty());
}

// An insect's picture goes as its animation stops, whether it went back in or was taken: every
// slot's animation, a grub's played at once or a termite's opened to wait, is opened on the page
// to be tidied away at its stop; and each slot's button lies over its own animation's place.
TEST_F(InsectsTest, EachSlotsPictureLeavesWithItsStopUnderItsOwnButton)
{
    AddInsects("grub", {1, 2, 3, 4, 5, 6, 7});
    AddInsects("term", {1, 2, 3});
    plat::Srand(3);
    grubs.DisplayPage("fr10Log");
    termites.DisplayPage("fs9term");
    size_t opened = 0;
    for (const auto& call : engine->calls) {
        if (call.code != kCfOpenSpriteAnimation) continue;
        ++opened;
        EXPECT_EQ(int32_t{call.block.pan}, 1) << "not on the page";
        EXPECT_EQ(int32_t{call.block.volume}, 1) << "left drawn after its stop";
        EXPECT_EQ(uint32_t{call.block.flag1}, 0u) << "leaves its last frame";
    }
    // Grubs open only the slots they show, while termites open all seven.
    EXPECT_EQ(opened, Bits(grubs.m_dwShownBits) + kInsectSlots);

    for (const CInsects* insects : {&grubs, &termites}) {
        PageControls declared;
        insects->DeclareControls(declared);
        ASSERT_EQ(declared.size(), size_t{kInsectSlots});
        for (uint32_t k = 1; k <= kInsectSlots; ++k) {
            // Controls are declared in slot order, names counting from 1 and the table from 0: k =
            // 2 gives bterm_2 over term_2.tan at 478, 21.
            const PageControl& c = declared[k - 1];
            const std::string prefix = insects->m_szPrefix;
            EXPECT_EQ(c.page, insects->m_szName);
            EXPECT_EQ(c.hotspot, "b" + prefix + "_" + std::to_string(k));
            EXPECT_EQ(c.kind, ControlKind::kButton);
            EXPECT_EQ(c.over, "anims\\insects\\" + prefix + "_" + std::to_string(k) + ".tan");
            EXPECT_EQ(c.overX, kLogPositions[k - 1][0]);
            EXPECT_EQ(c.overY, kLogPositions[k - 1][1]);
        }
    }
}

TEST_F(InsectsTest, TheRecordKeepsTheShuffleBehindTheBaseAndRefusesBadOnesUnchanged)
{
    grubs.m_dwTimeShuffled = 123456;
    grubs.m_dwShownBits = 0x15;
    const auto record = SaveOf(grubs);
    // 40 bytes of base, then the shuffle time at 40 and the shown bits at 44, four bytes each.
    ASSERT_EQ(record.size(), 48u);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 40), 123456u);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 44), 0x15u);

    CInsects loaded("fr10Log", 0, "grub", 7, 10000, 1, 250);
    EXPECT_EQ(LoadInto(loaded, std::vector<uint8_t>(record.begin(), record.end() - 1)), 0u);
    auto nan = record;
    const double bad = std::numeric_limits<double>::quiet_NaN();
    // The double at offset 16 belongs to the base part, so a bad value there must also keep the
    // insects' own fields from being loaded.
    std::memcpy(nan.data() + 16, &bad, sizeof bad);
    EXPECT_EQ(LoadInto(loaded, nan), 0u);
    EXPECT_EQ(loaded.m_dwTimeShuffled, 0u);
    EXPECT_EQ(loaded.m_dwShownBits, 0u);

    EXPECT_EQ(LoadInto(loaded, record), 1u);
    EXPECT_EQ(SaveOf(loaded), record);

    // Bits of slots not in use are dropped.
    auto wide = record;
    // The low byte comes first, so the stored bits read 0x1FF; with three slots in use only 0x7
    // remains.
    wide[44] = 0xFF;
    wide[45] = 0x01;
    CInsects three("fs9term", 0, "term", 3, 10000, 0, 66);
    EXPECT_EQ(LoadInto(three, wide), 1u);
    EXPECT_EQ(three.m_dwShownBits, 0x7u);
}

}  // namespace
