// The coffee machine: cups brewed one by one, drunk up to the hydration limit, poured into a
// container, and its record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/features/coffee_machine.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/game/features/device_test.h"
#include "tests/game/features/machine_test.h"

namespace {

using Texts = std::vector<std::string>;
// The clock's reading at the start of each test; expected brew times are written as offsets from
// it.
constexpr uint32_t kT = 50000;

// Sets the clock and the place before each test, then empties the recorder so that calls made by
// the setup are not counted.
class CoffeeTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        g_Timeline.m_dwTime = kT;
        At("FPH3COFFEE");
        engine->calls.clear();
    }
    // Drinks one cup at a hydration low enough to take it.
    static void Drink(CCoffeeMachine& machine)
    {
        // A drink raises hydration, so it is set back before each cup; otherwise repeated drinks
        // could pass the limit and be refused.
        g_Self.m_dHydration = 50.0;
        machine.OnButton("yCoffee");
    }
};

// A container that accepts whatever it is given and writes the calls to the journal, so a test can
// check the kind, the amount and the order.
class Canteen : public RecordingObject {
public:
    using RecordingObject::RecordingObject;
    uint32_t Fill(uint32_t kind, double amount) override
    {
        // The amount is cut to a whole number, so five cups read as 5 and not 5.000000.
        g_journal.push_back("Fill(" + std::to_string(kind) + ", " +
                            std::to_string(static_cast<int>(amount)) + ")");
        return 1;
    }
    void Describe() override { g_journal.push_back("Describe"); }
};

TEST_F(CoffeeTest, CupsComeBackOneEveryBrewAfterTheLastIsDrunk)
{
    CCoffeeMachine machine("fph3coffee", 0, 0);
    EXPECT_EQ(machine.m_dwFlags & 0x402u, 0x402u);
    EXPECT_EQ(machine.m_bRunning, 1);
    // All five cups go at kT, so the next one is due at kT + 600 whichever drink started the brew.
    for (int cup = 0; cup < 5; ++cup) Drink(machine);
    EXPECT_EQ(machine.m_dwCups, 0u);
    EXPECT_EQ(machine.m_dwTimeNextCup, kT + 600);

    // At exactly the due time there is no cup yet; the clock has to pass it.
    machine.Update(kT + 600);
    EXPECT_EQ(machine.m_dwCups, 0u);
    // Steps of 601 pass each due time. The first cup comes at T+601; the second is then due at
    // T+1200 or T+1201, depending on whether the brew counts from the due time or the update, and
    // T+1202 is past both.
    for (uint32_t cup = 1; cup <= 5; ++cup) {
        machine.Update(kT + 601 * cup);
        EXPECT_EQ(machine.m_dwCups, cup) << "at T+" << 601 * cup;
    }
    // Two more brew times go by, but the machine stays at its limit of five.
    machine.Update(kT + 601 * 7);
    EXPECT_EQ(machine.m_dwCups, 5u);
}

TEST_F(CoffeeTest, DrinkingStopsAboveFullHydrationAndEmptyItSaysItBrews)
{
    CCoffeeMachine machine("fph3coffee", 0, 0);
    // Exactly 99 still allows a drink, so the cups go from 5 to 4; 99.01 below does not.
    g_Self.m_dHydration = 99.0;
    machine.OnButton("yCoffee");
    EXPECT_EQ(machine.m_dwCups, 4u);
    const Texts sounds = engine->Texts(kCfLoadWaveSound);
    ASSERT_FALSE(sounds.empty());
    // A path relative to the data directory.
    EXPECT_EQ(sounds[0].rfind("sounds\\corvath\\drinking\\drink", 0), 0u) << sounds[0];
    // Equal length leaves room for one character where the 1 stands, so the test does not depend
    // on which drinking sound is picked.
    EXPECT_EQ(sounds[0].size(), std::string("sounds\\corvath\\drinking\\drink1.wav").size());
    EXPECT_GT(g_Self.m_dHydration, 99.0);

    g_Self.m_dHydration = 99.01;
    engine->calls.clear();
    machine.OnButton("YCOFFEE");
    EXPECT_EQ(machine.m_dwCups, 4u);
    EXPECT_EQ(g_Self.m_nMessageID, 193u);
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 0u);

    machine.m_dwCups = 0;
    // Low enough to drink, so the refusal can come only from the missing cups and not from the
    // hydration limit.
    g_Self.m_dHydration = 50.0;
    machine.OnButton("yCoffee");
    EXPECT_EQ(g_Self.m_nMessageID, 216u);
}

TEST_F(CoffeeTest, AContainerTakesEveryCup)
{
    CCoffeeMachine machine("fph3coffee", 0, 0);
    Canteen canteen("canteen");
    // Only at the spout.
    machine.OnApply(&canteen, "FPH3COFFEE");
    EXPECT_TRUE(g_journal.empty());
    machine.OnApply(&canteen, "YCOFFEE");
    // The cups are poured in one Fill of five, not five of one, and the container is described
    // afterwards.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Fill(210, 5)", "Describe"}));
    EXPECT_EQ(machine.m_dwCups, 0u);
    // Pouring starts the same 600 brew time as drinking does.
    EXPECT_EQ(machine.m_dwTimeNextCup, kT + 600);
    // Nothing left to pour.
    g_journal.clear();
    machine.OnApply(&canteen, "YCOFFEE");
    EXPECT_TRUE(g_journal.empty());
}

TEST_F(CoffeeTest, AnObjectThatCannotHoldTheCupsLeavesThemInTheMachine)
{
    CCoffeeMachine machine("fph3coffee", 0, 0);
    ASSERT_EQ(machine.m_dwCups, 5u);
    RecordingObject kukri("kukri");
    engine->calls.clear();
    machine.OnApply(&kukri, "YCOFFEE");
    EXPECT_EQ(machine.m_dwCups, 5u);
    EXPECT_EQ(Images(), Texts{});
    // They are still there to drink.
    Drink(machine);
    EXPECT_EQ(machine.m_dwCups, 4u);
}

TEST_F(CoffeeTest, AnUpdateShowsTheCupsOnItsPanelOrFromTheKitchen)
{
    CCoffeeMachine machine("fph3coffee", 0, 0);
    machine.m_dwCups = 2;
    // Due later than the update's time, so no new cup changes the counts set by this test.
    machine.m_dwTimeNextCup = kT + 600;
    MakeCurrent(&machine);
    machine.Update(kT);
    EXPECT_EQ(Images(), (Texts{"empty=1", "coffee_1=1", "coffee_2=1"}));
    EXPECT_EQ(engine->Count(kCfRepaintMainPage), 1u);

    MakeCurrent(nullptr);
    At("PH3");
    // From the kitchen there is one image, not one per cup: a single cup already shows as full.
    for (uint32_t cups : {1u, 0u}) {
        machine.m_dwCups = cups;
        engine->calls.clear();
        machine.Update(kT);
        EXPECT_EQ(Images(), (Texts{cups ? "full=1" : "empty=1"}));
    }
    At("R1");
    engine->calls.clear();
    machine.Update(kT);
    EXPECT_TRUE(Images().empty());
}

TEST_F(CoffeeTest, ItsRecordKeepsTheBrewAndRefusesMoreThanFiveCups)
{
    CCoffeeMachine machine("fph3coffee", 0, 0);
    Drink(machine);
    Drink(machine);
    const std::vector<uint8_t> record = SaveOf(machine);
    ASSERT_EQ(record.size(), kFeatureBaseRecordSize + 8);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 40), kT + 600);
    // Two of the five cups were drunk, which leaves 3; the due time is stored just before the
    // count.
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 44), 3u);

    CCoffeeMachine fresh("fph3coffee", 0, 0);
    EXPECT_EQ(LoadInto(fresh, Slot(record)), 1u);
    EXPECT_EQ(SaveOf(fresh), record);

    CCoffeeMachine other("fph3coffee", 0, 0);
    std::vector<uint8_t> six = Slot(record);
    // One more than the machine holds. The due time at offset 40 is itself valid, so the checks
    // below also show that it is not taken over from a record whose count is refused.
    six[44] = 6;
    EXPECT_EQ(LoadInto(other, six), 0u);
    EXPECT_EQ(LoadInto(other, std::vector<uint8_t>(record.begin(), record.end() - 1)), 0u);
    EXPECT_EQ(other.m_dwCups, 5u);
    EXPECT_EQ(other.m_dwTimeNextCup, 0u);
}

}  // namespace
