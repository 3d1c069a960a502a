// The plants of the built world, their fruits and pairs, the world's start state of both, and
// the build without one of the plants' sites.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/content/plant_rows.h"
#include "game/objects/fruit.h"
#include "game/simulation/plant.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "tests/game/content/built_world.h"

namespace {

using PlantsTest = BuiltWorldTest;

std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Whose fruits start gone: they grow once their plant is healthy enough.
const std::set<std::string> kGoneFruitPlants = {"AR4NV", "AS3AL", "AS1AG",  "AS3OK", "AS5OK",
                                                "AS5WM", "AS7SQ", "ADB1XX", "ADB3XX"};

TEST_F(PlantsTest, PlantsInTableOrderOnTheirSitesWithTheirFruitsAfterThem)
{
    EXPECT_TRUE(LogLines().empty()) << "every site and plant a row names is found";
    EXPECT_EQ(g_bWorldIncomplete, 0u);

    ASSERT_EQ(g_World.m_plants.size(), std::size(kPlantRows));
    EXPECT_EQ(g_World.m_plants.size(), 67u);
    EXPECT_LE(g_World.m_plants.size(), 128u);
    std::set<std::string> plantNames;
    for (size_t i = 0; i < std::size(kPlantRows); ++i) {
        const PlantRow& row = kPlantRows[i];
        const CPlant* plant = g_World.m_plants[i];
        EXPECT_STREQ(plant->m_szName, row.name) << i;
        EXPECT_TRUE(plantNames.insert(Lower(plant->m_szName)).second) << row.name;
        ASSERT_EQ(plant->m_pSite, g_World.FindSite(row.site)) << row.name;
        EXPECT_EQ(plant->m_pCel, plant->m_pSite->m_pCel) << row.name;
        const auto& onSite = plant->m_pSite->m_plants;
        EXPECT_EQ(std::count(onSite.begin(), onSite.end(), plant), 1) << row.name;
        const bool dead = std::strcmp(row.species, "XX") == 0;
        for (double health : {plant->m_dShortTermHealth, plant->m_dLongTermHealth, plant->m_dHealth,
                              plant->m_dPreviousHealth}) {
            EXPECT_EQ(health, dead ? 0.0 : 1.0) << row.name;
        }
    }
    // A row's arguments as given, and a day cold limit of -999 standing for the cold limit.
    const CPlant* papaya = g_World.m_plants[0];
    EXPECT_STREQ(papaya->m_szSpecies, "PA");
    EXPECT_EQ(papaya->m_nNameStringID, 4u);
    EXPECT_EQ(papaya->m_dwFlags, 0x20901u);
    EXPECT_EQ(papaya->m_dPSCapacity, 8.333333333e-06);
    EXPECT_EQ(papaya->m_dColdLimit, 23.0);
    EXPECT_EQ(papaya->m_dDayColdLimit, 23.0);
    EXPECT_EQ(papaya->m_dHardiness, 0.8);
    EXPECT_EQ(g_World.FindPlant("AS1AG")->m_dDayColdLimit, 24.0);
    EXPECT_EQ(g_World.FindPlant("ADB9XX")->m_pSite, g_World.FindSite("DB9"));

    // The fruits are the tail of the game objects, each named by its plant's stem and index,
    // following its plant; spines are fruits and thorns.
    const auto& fruits = g_World.m_fruitObjects;
    ASSERT_EQ(fruits.size(), 179u);
    ASSERT_GE(g_World.m_objects.size(), fruits.size());
    EXPECT_TRUE(std::equal(fruits.begin(), fruits.end(),
                           g_World.m_objects.end() - static_cast<long>(fruits.size())));
    EXPECT_LE(g_World.m_objects.size(), 512u);
    std::set<std::string> objectNames;
    for (const CGameObj* object : g_World.m_objects) {
        EXPECT_TRUE(objectNames.insert(Lower(object->m_szName)).second) << object->m_szName;
    }
    std::map<const CPlant*, std::vector<const CFruit*>> byPlant;
    size_t plantAt = 0, gone = 0;
    for (const CFruit* fruit : fruits) {
        ASSERT_NE(fruit->m_pPlant, nullptr) << fruit->m_szName;
        const std::string plant = fruit->m_pPlant->m_szName;
        EXPECT_EQ(fruit->m_szName, Lower(plant.substr(1)) + "_" + std::to_string(fruit->m_dwIndex));
        const auto at =
            std::find(g_World.m_plants.begin(), g_World.m_plants.end(), fruit->m_pPlant);
        EXPECT_GE(static_cast<size_t>(at - g_World.m_plants.begin()), plantAt) << fruit->m_szName;
        plantAt = static_cast<size_t>(at - g_World.m_plants.begin());
        byPlant[fruit->m_pPlant].push_back(fruit);

        const bool startsGone = kGoneFruitPlants.count(plant) != 0;
        gone += startsGone;
        EXPECT_EQ(fruit->m_byState, startsGone ? kFruitGone : kFruitHanging) << fruit->m_szName;
        EXPECT_EQ((fruit->m_dwFlags & kFruitStartsGone) != 0, startsGone) << fruit->m_szName;
        const bool spine = plant == "AS8HE1" || plant == "AS8HE2";
        EXPECT_EQ(std::count(g_World.m_thornObjects.begin(), g_World.m_thornObjects.end(), fruit),
                  spine ? 1 : 0)
            << fruit->m_szName;
        EXPECT_EQ((fruit->m_dwFlags & kFruitSpotEffect) != 0, fruit->IsNamed("r7ag_2"))
            << fruit->m_szName;
    }
    EXPECT_EQ(gone, 30u);
    EXPECT_EQ(g_World.m_thornObjects.size(), 10u);
    EXPECT_STREQ(fruits.front()->m_szName, "r1pa_1");
    EXPECT_STREQ(fruits.back()->m_szName, "db3xx_3");

    // A plant counts and marks exactly its hanging fruits, at their places.
    for (const CPlant* plant : g_World.m_plants) {
        uint32_t count = 0;
        uint16_t bits = 0;
        for (const CFruit* fruit : byPlant[plant]) {
            if (fruit->m_byState != kFruitHanging) continue;
            ++count;
            bits |= static_cast<uint16_t>(1u << (fruit->m_dwIndex - 1));
        }
        EXPECT_EQ(plant->m_dwFruitCount, count) << plant->m_szName;
        EXPECT_EQ(plant->m_wFruitBits, bits) << plant->m_szName;
    }
}

TEST_F(PlantsTest, FruitsCarryTheirRowsValues)
{
    const struct {
        const char* name;
        uint32_t flags;  // beside the edible and perishable bits every fruit gets
        uint32_t nameStringId;
        double nutrition, protein, weight, hydration;
        uint32_t time1, time2, regrow;
        uint16_t kind;
    } cases[] = {
        {"r1pa_1", 0x0, 4, 13.84615385, 0.1095890411, 3, 6, 86400, 172800, 345600, 1},
        {"r3eg_1", 0x1, 280, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350},
        {"r4nv_3", 0x8000, 11, 0, 0, 0, 0, 86400, 129600, 172800, 280},
        {"r7ag_2", 0x4000000, 17, 0, 0, 0, 0, 86400, 129600, 172800, 180},
        {"s5wm_4", 0xa000, 29, 46.15384615, 0, 10, 60, 86400, 172800, 518400, 1},
        {"s7eg_6", 0x1, 280, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350},
        {"s7eg_7", 0x1, 280, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 1},
        {"s8he2_4", 0x200000, 281, 0, 0, 1, 0, 0xFFFFFFFF, 0xFFFFFFFF, 1, 1},
        {"o2cc_5", 0x0, 37, 103.8461538, 0.3068493151, 15, 15, 86400, 172800, 432000, 1},
        {"db3xx_3", 0x8000, 282, 23.07692308, 0.1095890411, 2, 5, 86400, 172800, 259200, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* fruit = dynamic_cast<const CFruit*>(g_World.FindGameObject(c.name));
        ASSERT_NE(fruit, nullptr);
        EXPECT_EQ(fruit->m_dwFlags & ~(kObjEdible | kObjPerishable), c.flags);
        EXPECT_EQ(fruit->m_nNameStringID, c.nameStringId);
        EXPECT_EQ(fruit->m_dNutrition, c.nutrition);
        EXPECT_EQ(fruit->m_dProtein, c.protein);
        EXPECT_EQ(fruit->m_dWeight, c.weight);
        EXPECT_EQ(fruit->m_dHydration, c.hydration);
        EXPECT_EQ(fruit->m_dwTime1, c.time1);
        EXPECT_EQ(fruit->m_dwTime2, c.time2);
        EXPECT_EQ(fruit->m_dwRegrowTime, c.regrow);
        EXPECT_EQ(fruit->m_wKind, c.kind);
    }
}

// Gone at 08:00 (picked then, or gone from the start), a fruit grows back once its regrowth
// time has passed, but not on a dead plant nor where the player stands (R4); only r7ag_2
// brings the prey of R7 back with it.
TEST_F(PlantsTest, FruitsGrowBackOnLivingPlantsAndOneBringsThePreyBack)
{
    const struct {
        const char* name;
        uint32_t regrow;
        bool grows, prey;
    } cases[] = {{"r7ag_1", 172800, true, false},
                 {"r7ag_2", 172800, true, true},
                 {"s5wm_1", 518400, true, false},
                 {"r4nv_1", 172800, false, false},
                 {"db1xx_1", 259200, false, false}};
    std::vector<CSpotFX*> prey;
    for (CSpotFX* fx : g_World.m_FX) {
        if (fx->m_wOwnerId == kFruitSpotEffectId) prey.push_back(fx);
    }
    ASSERT_EQ(prey.size(), 1u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* fruit = dynamic_cast<CFruit*>(g_World.FindGameObject(c.name));
        ASSERT_NE(fruit, nullptr);
        if (fruit->m_byState == kFruitHanging) {
            ASSERT_TRUE(fruit->Destroy());
            fruit->m_dwTimePicked = 28800;
        }
        prey[0]->m_bOn = 0;
        EXPECT_FALSE(fruit->Update(28800 + c.regrow));
        EXPECT_EQ(fruit->Update(28800 + c.regrow + 1), c.grows ? 1u : 0u);
        EXPECT_EQ(fruit->m_byState, c.grows ? kFruitHanging : kFruitGone);
        EXPECT_EQ(prey[0]->m_bOn, c.prey ? 1u : 0u);
    }
}

TEST_F(PlantsTest, PairsStandOnTheSiteOfTheirPlants)
{
    const std::map<std::string, std::vector<std::string>> expected = {
        {"R2", {"AR2BA", "AR2OR", "0"}},
        {"R5", {"AR5AV", "AR5CI", "512"}},
        {"R7", {"AR7AG", "AR7AV", "131072"}},
        {"R8", {"AR8DA", "AR8BA", "0"}},
        {"R9", {"AR9MA", "AR9BF", "512"}}};
    std::map<std::string, std::vector<std::string>> pairs;
    for (const CSite* site : g_World.m_sites) {
        for (const CPlantPair* pair : site->m_plantPairs) {
            ASSERT_TRUE(pair->m_pPlant1 && pair->m_pPlant2) << site->m_szName;
            EXPECT_EQ(pair->m_pPlant1->m_pSite, site);
            EXPECT_EQ(pair->m_pPlant2->m_pSite, site);
            EXPECT_FALSE(pairs.count(site->m_szName)) << "one pair a site";
            pairs[site->m_szName] = {pair->m_pPlant1->m_szName, pair->m_pPlant2->m_szName,
                                     std::to_string(pair->m_dwFlags)};
        }
    }
    EXPECT_EQ(pairs, expected);
}

// A plant's site loses its name right before the plants are built.
struct MissingSite {
    const char* site;
    size_t fruits;  // built before the site was looked for
};

class PlantsWithoutASiteTest : public WorldDataTest,
                               public ::testing::WithParamInterface<MissingSite> {
protected:
    void TearDown() override
    {
        DestroyWorld();
        WorldDataTest::TearDown();
    }
};

TEST_P(PlantsWithoutASiteTest, AMissingSiteStopsThePlantsAndMarksTheWorld)
{
    const std::string missing = GetParam().site;
    for (void (*step)() : kWorldBuildSteps) {
        if (step == InitPlants) {
            CSite* site = g_World.FindSite(missing.c_str());
            ASSERT_NE(site, nullptr);
            std::strcpy(site->m_szName, (missing + "X").c_str());
            engine->calls.clear();
        }
        step();
    }
    // The rows before the first plant of that site are all built, none after.
    size_t plants = 0;
    while (plants < std::size(kPlantRows) && kPlantRows[plants].site != missing) ++plants;
    ASSERT_EQ(g_World.m_plants.size(), plants);
    for (size_t i = 0; i < plants; ++i) {
        EXPECT_STREQ(g_World.m_plants[i]->m_szName, kPlantRows[i].name);
    }
    ASSERT_EQ(g_World.m_fruitObjects.size(), GetParam().fruits);
    for (const CFruit* fruit : g_World.m_fruitObjects) {
        ASSERT_NE(std::find(g_World.m_plants.begin(), g_World.m_plants.end(), fruit->m_pPlant),
                  g_World.m_plants.end())
            << fruit->m_szName;
    }

    const std::vector<std::string> lines = LogLines();
    const std::string shortfall = "World build: plants has " + std::to_string(plants) + " of 67";
    const auto at = std::find(lines.begin(), lines.end(), "get site ptr failed in InitPlants()");
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(at[1], shortfall);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), *at), 1);
    EXPECT_EQ(g_bWorldIncomplete, 1u);
    // Every later operation ran.
    EXPECT_EQ(g_Timeline.m_dwTime, 28800u);
    EXPECT_EQ(g_Self.m_pSite, g_World.FindSite("R4"));
}

// DB9 holds the last plant, which has no fruit; S8's are the spines, the only thorns.
INSTANTIATE_TEST_SUITE_P(Sites, PlantsWithoutASiteTest,
                         ::testing::Values(MissingSite{"DB9", 179}, MissingSite{"S8", 142}));

}  // namespace
