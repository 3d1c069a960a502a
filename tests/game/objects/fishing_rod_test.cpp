// The fishing rod: casting, the bite by the cel's plant health, reeling in, the bait fruit and
// the rod's record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/utilities.h"
#include "game/objects/fishing_rod.h"
#include "game/objects/fruit.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/random.h"
#include "platform/base/reader.h"
#include "tests/support/object_fixture.h"

namespace {

constexpr uint32_t kNow = 40000;

class FishingRodTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        cel = new CBiomeCel("R7", &g_RainforestBiome, nullptr, 0);
        cel->m_dPlantHealth = 1.0;
        g_World.AddBiomeCel(cel);
        r7 = new RecordingSite("R7");
        r7->m_pCel = cel;
        g_World.AddSite(r7);
        g_Self.m_pSite = r7;
        g_Self.m_pCel = cel;
        At("R7");
        rod = new CFishingRod("fishrod", 227);
        g_World.AddGameObject(rod);
        g_Self.m_pObjHolding = rod;
        fish1 = AddFish("r7fish_1");
        g_Timeline.m_dwTime = kNow;
        g_Self.m_dEnergy = 63.0;
    }

    static CFruit* AddFish(const char* name)
    {
        auto* fish =
            new CFruit(name, kFruitRaw, 325, nullptr, 0, 30.0, 0.5, 2.0, 1.0, 0, 0, 86400, 1);
        g_World.AddFruitObject(fish);
        return fish;
    }
    // Seeds the generator so that the next choices of 70% come out as given.
    static void SeedFor(const std::vector<bool>& outcomes)
    {
        for (uint32_t seed = 1;; ++seed) {
            plat::Srand(seed);
            bool match = true;
            for (bool outcome : outcomes) match = match && Chance(70.0) == outcome;
            if (match) {
                plat::Srand(seed);
                return;
            }
        }
    }
    void CastBaited()
    {
        rod->m_bBaited = 1;
        rod->SetVariant("Bait", -2);
        SeedFor({true});
        rod->UseOn("Lriver");
    }

    CBiomeCel* cel = nullptr;
    RecordingSite* r7 = nullptr;
    CFishingRod* rod = nullptr;
    CFruit* fish1 = nullptr;
};

TEST_F(FishingRodTest, TheBiteComesAfterADelaySetByTheCelsPlantHealth)
{
    struct Row {
        double health;
        uint32_t bite;
    };
    // 630 / (h - 0.3) in doubles, cut: 0.9 gives 1049.999... and so 1049. Just above 0.3 the
    // delay would not fit below "none": no bite rather than an early one.
    for (const Row& row : {Row{1.0, kNow + 900}, Row{0.5, kNow + 3150}, Row{0.9, kNow + 1049},
                           Row{0.3, kNoBite}, Row{0.3000001, kNoBite}, Row{0.1, kNoBite}}) {
        SCOPED_TRACE(row.health);
        cel->m_dPlantHealth = row.health;
        rod->SetVariant("NoBait", -2);
        CastBaited();
        EXPECT_STREQ(rod->m_szVariant, "fishing");
        EXPECT_STREQ(g_FishingLine.szFish, "r7fish_1");
        EXPECT_EQ(g_FishingLine.dwNextBite, row.bite);
    }
}

TEST_F(FishingRodTest, AtAnOceanSiteTheOceansHealthSetsTheBite)
{
    auto* ocean = new COcean("ocean", "O1", 12.0, 11.5, 4.3, 8.38, 3.7, 25.0);
    g_World.AddWaterTank(ocean);
    ASSERT_EQ(g_World.m_pOcean, ocean);
    r7->m_dwFlags = 0x2000000;
    cel->m_dPlantHealth = 0.2;
    ocean->m_dHealth = 1.0;
    CastBaited();
    EXPECT_EQ(g_FishingLine.dwNextBite, kNow + 900);
}

TEST_F(FishingRodTest, ABiteIsCaughtOnlyBeforeTheNextUpdate)
{
    CastBaited();
    EXPECT_EQ(g_FishingLine.dwCastHeading, g_Self.m_ulCompassHeading);
    rod->Update(kNow + 900);
    EXPECT_STREQ(rod->m_szVariant, "fishing");
    rod->Update(kNow + 901);
    EXPECT_STREQ(rod->m_szVariant, "caught");
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\objects\\biting.wav"}));

    // Reeled in at once: the engine hands the fish over, the rod stays in the hand.
    engine->calls.clear();
    EXPECT_EQ(rod->OnUse(), 1u);
    ASSERT_EQ(engine->Count(kCfDoHotspotAction), 1u);
    EXPECT_STREQ(engine->calls[0].block.hotspot, "r7fish_1");
    EXPECT_EQ(g_Self.m_pObjHolding, rod);
    EXPECT_STREQ(rod->m_szVariant, "NoBait");
    EXPECT_EQ(rod->m_bBaited, 0);

    // Left another update: the fish takes the bait.
    CastBaited();
    rod->Update(kNow + 901);
    rod->Update(kNow + 1000);
    EXPECT_STREQ(rod->m_szVariant, "fishnob");
    EXPECT_EQ(rod->m_bBaited, 0);
    EXPECT_EQ(g_FishingLine.dwNextBite, kNoBite);
}

// The world's passes can reach the rod twice in one game second (a full pass while the idle
// pass lags): the bite stays on the line until the clock has moved on, and Space still lands it.
TEST_F(FishingRodTest, ABiteOutlastsAnotherUpdateInTheSameGameSecond)
{
    CastBaited();
    rod->Update(kNow + 901);
    rod->Update(kNow + 901);
    rod->Update(kNow + 901);
    EXPECT_STREQ(rod->m_szVariant, "caught") << "the fish got away with no time passing";
    EXPECT_EQ(rod->m_bBaited, 1);
    engine->calls.clear();
    rod->OnUse();
    EXPECT_EQ(engine->Count(kCfDoHotspotAction), 1u);

    // The next bite is as short-lived once the clock moves on.
    CastBaited();
    rod->Update(kNow + 1200);
    rod->Update(kNow + 1200);
    ASSERT_STREQ(rod->m_szVariant, "caught");
    rod->Update(kNow + 1201);
    EXPECT_STREQ(rod->m_szVariant, "fishnob");
}

// A save brings the world up to date with the clock stopped for the menu, after the menu took
// the game time since the clock's last step: the bite stays on the line at that time, so that
// the game played on, and the game saved, keep it until the clock moves on from there.
TEST_F(FishingRodTest, ABiteOutlastsTheSavesLookWhileTheClockStands)
{
    CastBaited();
    rod->Update(kNow + 901);
    ASSERT_STREQ(rod->m_szVariant, "caught");
    g_Timeline.m_dwTicksPerGameSec = kClockStopped;
    rod->Update(kNow + 925);
    EXPECT_STREQ(rod->m_szVariant, "caught") << "the save's look took the fish";
    EXPECT_EQ(rod->m_bBaited, 1);
    g_Timeline.m_dwTicksPerGameSec = 40;
    rod->Update(kNow + 925);
    ASSERT_STREQ(rod->m_szVariant, "caught") << "the fish got away after the menu, no time passing";
    engine->calls.clear();
    rod->OnUse();
    EXPECT_EQ(engine->Count(kCfDoHotspotAction), 1u);

    // Once the clock has moved on, the bite left on the line is gone as ever.
    CastBaited();
    rod->Update(kNow + 1200);
    g_Timeline.m_dwTicksPerGameSec = kClockStopped;
    rod->Update(kNow + 1210);
    g_Timeline.m_dwTicksPerGameSec = 40;
    rod->Update(kNow + 1335);
    EXPECT_STREQ(rod->m_szVariant, "fishnob");
}

TEST_F(FishingRodTest, OnlyTheHeldRodBitesAndAHeavyFishStaysInTheWater)
{
    CastBaited();
    g_Self.m_pObjHolding = nullptr;
    rod->Update(kNow + 901);
    EXPECT_STREQ(rod->m_szVariant, "fishing");

    g_Self.m_pObjHolding = rod;
    rod->Update(kNow + 901);
    g_Self.m_dWeightCarried = 61.5;
    engine->calls.clear();
    rod->OnUse();
    EXPECT_EQ(engine->Count(kCfDoHotspotAction), 0u);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 53u);
    EXPECT_STREQ(rod->m_szVariant, "caught");
}

TEST_F(FishingRodTest, TurningTheViewOrUsingTheRodAgainReelsIn)
{
    CastBaited();
    const uint32_t heading = g_FishingLine.dwCastHeading;
    rod->OnViewDirection(heading);
    EXPECT_STREQ(rod->m_szVariant, "fishing");
    rod->OnViewDirection(heading + 1);
    EXPECT_STREQ(rod->m_szVariant, "Bait");

    CastBaited();
    rod->UseOn("Lriver");
    EXPECT_STREQ(rod->m_szVariant, "Bait");
}

TEST_F(FishingRodTest, WithoutBaitTheLineGoesOutButNothingBites)
{
    rod->SetVariant("NoBait", -2);
    SeedFor({true});
    rod->UseOn("Lriver");
    EXPECT_STREQ(rod->m_szVariant, "fishnob");
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 94u);
    EXPECT_EQ(g_FishingLine.dwNextBite, kNoBite);
}

TEST_F(FishingRodTest, TheFishIsChosenAmongTheAvailableOnesOfTheSite)
{
    AddFish("r7fish_2");
    AddFish("r7fish_3");
    // The first one passed over by chance, the second taken.
    rod->m_bBaited = 1;
    rod->SetVariant("Bait", -2);
    SeedFor({false, true});
    rod->UseOn("Lriver");
    EXPECT_STREQ(g_FishingLine.szFish, "r7fish_2");

    // One already caught is skipped without a draw.
    fish1->m_byState = kFruitPicked;
    SeedFor({true});
    rod->SetVariant("Bait", -2);
    rod->UseOn("Lriver");
    EXPECT_STREQ(g_FishingLine.szFish, "r7fish_2");

    // Every draw lost: no fish, no bite.
    fish1->m_byState = kFruitHanging;
    SeedFor({false, false, false});
    rod->SetVariant("Bait", -2);
    rod->UseOn("Lriver");
    EXPECT_STREQ(g_FishingLine.szFish, "");
    EXPECT_EQ(g_FishingLine.dwNextBite, kNoBite);
}

TEST_F(FishingRodTest, AnObjectOfAnotherClassNamedLikeAFishEndsTheSearch)
{
    // An object named like a fish that is none counts as no fish.
    auto* boot = new CGameObj("r7fish_1", 0, 0, 1.0);
    g_World.m_objects.insert(g_World.m_objects.begin(), boot);
    CastBaited();
    EXPECT_STREQ(g_FishingLine.szFish, "");
    EXPECT_EQ(g_FishingLine.dwNextBite, kNoBite);
}

TEST_F(FishingRodTest, ABaitFruitBaitsOnlyARealRod)
{
    auto* grub =
        new CFruit("grub1", kFruitBait, 230, nullptr, 0, 20.0, 1.0, 0.1, 0.0, 0, 0, 86400, 1);
    g_World.AddFruitObject(grub);
    rod->SetVariant("NoBait", -2);
    engine->calls.clear();
    EXPECT_EQ(grub->OnUse(), 1u);
    EXPECT_STREQ(rod->m_szVariant, "Bait");
    EXPECT_EQ(rod->m_bBaited, 1);
    EXPECT_EQ(grub->m_bExists, 0);
    EXPECT_EQ(engine->Count(kCfRemoveGameObject), 1u);

    // Another object that carries the rod's flag has no bait to take: the fruit is eaten.
    auto* grub2 =
        new CFruit("grub2", kFruitBait, 230, nullptr, 0, 20.0, 1.0, 0.1, 0.0, 0, 0, 86400, 1);
    g_World.AddFruitObject(grub2);
    CGameObj lookalike("net", 0, kObjFishingRod, 2.0);
    lookalike.SetVariant("NoBait", -2);
    g_Self.m_pObjHolding = &lookalike;
    g_Self.m_dNutrition = 50.0;
    EXPECT_EQ(grub2->OnUse(), 1u);
    EXPECT_GT(g_Self.m_dNutrition, 50.0);
    EXPECT_EQ(grub2->m_bExists, 0);
}

// The use key of a bait on the bar while the player can eat no more: the rod without bait takes
// it, for it is no meal; eaten (a rod already baited, or none in the hand), it is refused with
// "can't eat any more". Asleep, the key does nothing.
TEST_F(FishingRodTest, AFullPlayerStillBaitsTheRodButCannotEatTheBait)
{
    auto* grub =
        new CFruit("grub1", kFruitBait, 230, nullptr, 0, 20.0, 1.0, 0.1, 0.0, 0, 0, 86400, 1);
    g_World.AddFruitObject(grub);
    g_Self.m_dNutrition = 100.0;
    struct Row {
        const char* what;
        const char* rodVariant;  // null: nothing in the hand
        uint32_t conscious;
        uint32_t allowed;
        uint32_t message;
    };
    const Row rows[] = {{"the rod takes bait", "NoBait", 1, 1, 0},
                        {"the rod is baited already", "Bait", 1, 0, 177},
                        {"the hand is empty", nullptr, 1, 0, 177},
                        {"asleep", "NoBait", 0, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        g_TopBarLastDrawn = {};
        g_Self.m_pObjHolding = row.rodVariant ? rod : nullptr;
        if (row.rodVariant) rod->SetVariant(row.rodVariant, -2);
        g_Self.m_bConscious = row.conscious;
        uint32_t allowed = 1;
        grub->OnKey(kObjKeyUse, &allowed);
        EXPECT_EQ(allowed, row.allowed);
        EXPECT_EQ(g_TopBarLastDrawn.messageId, row.message);
    }
    g_Self.m_bConscious = 1;
}

TEST_F(FishingRodTest, ALoadedGamesLineBitesWithNoFishOrTimeOfTheGameBefore)
{
    // Another game's rod, saved with its line out by the previous version: the bait behind the
    // base and nothing more.
    CastBaited();
    std::vector<uint8_t> saved = Record(*rod);
    saved.resize(35);
    // This game's line: a fish on it, due at kNow + 900.
    CastBaited();
    ASSERT_EQ(g_FishingLine.dwNextBite, kNow + 900);

    plat::ByteReader in(saved.data(), saved.size());
    ASSERT_EQ(rod->Load(in), 1u);
    rod->StartLoadedGame();
    EXPECT_EQ(g_FishingLine.szFish[0], '\0');
    EXPECT_EQ(g_FishingLine.dwNextBite, kNoBite);
    engine->calls.clear();
    rod->Update(kNow + 901);
    EXPECT_STREQ(rod->m_szVariant, "fishing");
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 0u);
    // Reeled in and cast again, it bites as any line does.
    rod->OnUse();
    SeedFor({true});
    rod->UseOn("Lriver");
    EXPECT_EQ(g_FishingLine.dwNextBite, kNow + 900);
}

// A game saved with the line out: the record carries the line within the object's slot, and the
// game loaded has the rod as saved, its bite on the line until the clock moves on, its fish
// coming with Space; one saved still waiting gets its bite when it was due. Saving changes
// nothing in the game played on.
TEST_F(FishingRodTest, TheRecordKeepsTheLineOutWithItsFishAndItsBite)
{
    struct Row {
        const char* name;
        uint32_t savedAt;  // the rod's last update before the save
        const char* variant;
    };
    for (const Row& row : {Row{"a bite", kNow + 901, "caught"}, Row{"waiting", kNow, "fishing"}}) {
        SCOPED_TRACE(row.name);
        CastBaited();
        rod->Update(row.savedAt);
        ASSERT_STREQ(rod->m_szVariant, row.variant);
        const FishingLine before = g_FishingLine;
        std::vector<uint8_t> slot = Record(*rod);
        ASSERT_LE(slot.size(), kGameObjectRecordSize);
        EXPECT_EQ(std::memcmp(&g_FishingLine, &before, sizeof before), 0)
            << "the save cut the line";
        EXPECT_STREQ(rod->m_szVariant, row.variant);
        slot.resize(kGameObjectRecordSize);

        // Another game, its line in and without bait, loads the slot.
        rod->OnUse();
        g_FishingLine = FishingLine{};
        rod->m_bBaited = 0;
        rod->SetVariant("NoBait", -2);
        plat::ByteReader in(slot.data(), slot.size());
        ASSERT_EQ(rod->Load(in), 1u);
        rod->StartLoadedGame();
        EXPECT_STREQ(rod->m_szVariant, row.variant);
        EXPECT_EQ(rod->m_bBaited, 1);
        EXPECT_STREQ(g_FishingLine.szFish, "r7fish_1");
        EXPECT_EQ(g_FishingLine.dwNextBite, kNow + 900);
        EXPECT_EQ(g_FishingLine.dwCastHeading, before.dwCastHeading);

        rod->Update(kNow + 901);
        EXPECT_STREQ(rod->m_szVariant, "caught") << "no bite on the loaded line";
        engine->calls.clear();
        rod->OnUse();
        ASSERT_EQ(engine->Count(kCfDoHotspotAction), 1u) << "the fish on the loaded line is lost";
        EXPECT_STREQ(engine->calls[0].block.hotspot, "r7fish_1");
    }

    // Its line in, the slot carries no line, and the line of the game before goes on a load.
    rod->SetVariant("Bait", -2);
    std::vector<uint8_t> slot = Record(*rod);
    EXPECT_EQ(slot.size(), 35u);
    slot.resize(kGameObjectRecordSize);
    CastBaited();
    plat::ByteReader in(slot.data(), slot.size());
    ASSERT_EQ(rod->Load(in), 1u);
    rod->StartLoadedGame();
    EXPECT_STREQ(rod->m_szVariant, "Bait");
    EXPECT_EQ(g_FishingLine.szFish[0], '\0');
    EXPECT_EQ(g_FishingLine.dwNextBite, kNoBite);
}

// A bite loaded from a save: the loaded clock's first step may come at once after the load, so
// the bite stays on the line through it, and the fish takes the bait at the step after, as a
// bite in play stays a whole step.
TEST_F(FishingRodTest, ABiteLoadedStaysOnTheLineAWholeStepOfTheLoadedClock)
{
    CastBaited();
    rod->Update(kNow + 901);
    ASSERT_STREQ(rod->m_szVariant, "caught");
    std::vector<uint8_t> slot = Record(*rod);
    slot.resize(kGameObjectRecordSize);
    rod->OnUse();
    g_FishingLine = FishingLine{};
    plat::ByteReader in(slot.data(), slot.size());
    ASSERT_EQ(rod->Load(in), 1u);
    rod->StartLoadedGame();

    rod->Update(kNow + 902);
    EXPECT_STREQ(rod->m_szVariant, "caught") << "the bite went at the loaded clock's first step";
    rod->Update(kNow + 903);
    EXPECT_STREQ(rod->m_szVariant, "fishnob") << "the bite stayed on past a whole step";
}

TEST_F(FishingRodTest, TheRecordCarriesTheBaitBehindTheBase)
{
    rod->m_bBaited = 1;
    rod->SetVariant("Bait", -2);
    const std::vector<uint8_t> bytes = Record(*rod);
    ASSERT_EQ(bytes.size(), 35u);
    EXPECT_EQ(bytes[31], 1);

    CFishingRod fresh("fishrod", 227);
    plat::ByteReader in(bytes.data(), bytes.size());
    ASSERT_EQ(fresh.Load(in), 1u);
    EXPECT_EQ(fresh.m_bBaited, 1);
    EXPECT_EQ(Record(fresh), bytes);

    // Short: refused, nothing changed; any nonzero reads as baited.
    CFishingRod other("fishrod", 227);
    plat::ByteReader shortIn(bytes.data(), 34);
    EXPECT_EQ(other.Load(shortIn), 0u);
    EXPECT_EQ(other.m_bBaited, 0);
    std::vector<uint8_t> odd = bytes;
    odd[31] = 7;
    plat::ByteReader oddIn(odd.data(), odd.size());
    ASSERT_EQ(other.Load(oddIn), 1u);
    EXPECT_EQ(other.m_bBaited, 1);
}

}  // namespace
