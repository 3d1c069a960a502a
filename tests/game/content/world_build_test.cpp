/*
 * Compares the game world that BuildWorld makes with fixed expectations: the length, order and
 * object types of its lists, the links between pages, effects, tanks, cels and biomes, and the
 * values they start with. Tests on the first fixture find the world already built. Those on the
 * second handle building and teardown themselves, so they can disturb global state beforehand and
 * look at what teardown leaves behind. The world, the biomes, the clock, the synth and the player
 * are globals, which is why those tests end with DestroyWorld. Many checks go by slot number, so
 * inserting a row in the middle of a table shifts them.
 */
#include "game/content/world_build.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/content/sensor_limits.h"
#include "game/events/event_handlers.h"
#include "game/features/fire.h"
#include "game/features/water_sensors.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/water_tank.h"
#include "game/story/creatures.h"
#include "game/story/special_pages.h"
#include "game/world/feature.h"
#include "game/world/page.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/ascii.h"
#include "platform/base/random.h"
#include "platform/base/writer.h"
#include "platform/files/paths.h"
#include "tests/game/content/built_world.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Its tests read g_World without calling BuildWorld, so the base fixture has to have built the
// world before a test body runs.
class WorldBuildTest : public BuiltWorldTest {
protected:
    // Copies the names into strings, in list order, so that a biome's cels can be compared by text
    // and order in one check instead of by pointer.
    static std::vector<std::string> CelNames(const std::vector<CBiomeCel*>& cels)
    {
        std::vector<std::string> names;
        for (const CBiomeCel* cel : cels) names.emplace_back(cel->m_szName);
        return names;
    }
};

TEST_F(WorldBuildTest, ListsHoldTheirRowsInOrderWithinTheirSlots)
{
    EXPECT_TRUE(LogLines().empty()) << "every name a row looks up resolves";
    EXPECT_EQ(g_bWorldIncomplete, 0u);

    // Asserted, not merely expected, because the code below indexes these lists by fixed slot and
    // must not run on with a shorter one.
    ASSERT_EQ(g_World.m_pages.size(), 76u);
    ASSERT_EQ(g_World.m_FX.size(), 228u);
    // The fuse box's own page's fire after every site's effect: a saved game's slots keep
    // their order.
    for (size_t i = 224; i < 228; ++i) {
        // Slots 224 to 227 must carry owners 10120 to 10123, the same owners in the same order as
        // slots 166 to 169.
        EXPECT_EQ(g_World.m_FX[i]->m_wOwnerId, 10120 + (i - 224)) << i;
        EXPECT_EQ(g_World.m_FX[i]->m_wOwnerId, g_World.m_FX[166 + (i - 224)]->m_wOwnerId) << i;
    }
    EXPECT_EQ(g_World.FindPage("fbdfuse")->m_FX.size(), 4u);
    ASSERT_EQ(g_World.m_sites.size(), 93u);
    ASSERT_EQ(g_World.m_biomeCels.size(), 38u);
    ASSERT_EQ(g_World.m_waterTanks.size(), 66u);
    ASSERT_EQ(g_World.m_features.size(), kFeatures);
    // Upper limits kept apart from the exact counts: whoever adds rows and raises a count above
    // still has to stay within these, for example 38 cels now against a limit of 64.
    EXPECT_LE(g_World.m_biomeCels.size(), 64u);
    EXPECT_LE(g_World.m_sites.size(), 127u);
    EXPECT_LE(g_World.m_waterTanks.size(), 127u);
    EXPECT_LE(g_World.m_FX.size(), 300u);
    EXPECT_LE(g_World.m_features.size(), 256u);

    // Positions here count from one, so the lookup subtracts one: position 32, the ocean, is index
    // 31, the slot compared with m_pOcean below.
    const std::map<size_t, std::string> tanks = {
        {1, "RFCOND"}, {31, "CETANK"}, {32, "ocean"}, {33, "RFTANK"}, {66, "PHPURE"}};
    for (const auto& [position, name] : tanks) {
        EXPECT_STREQ(g_World.m_waterTanks[position - 1]->m_szName, name.c_str()) << position;
    }
    // Compares pointers, not names: m_pOcean must be the very object in the tank list, not a
    // second ocean beside it.
    EXPECT_EQ(g_World.m_pOcean, g_World.m_waterTanks[31]);
    EXPECT_EQ(g_World.m_pOcean->m_pBiomeCel, g_World.FindBiomeCel("O1"));

    // The condensers' sensors, the cave's fires after DB6Cave, then the tanks' sensors.
    const std::vector<std::string> firstFeatures = {"fbr3cond",   "fbs4cond",   "fbo3cond",
                                                    "fbd3cond",   "fcavefire1", "fcavefire2",
                                                    "fcavefire3", "fbr3tank"};
    // Indexes 4 to 6 must be fires and the other five tank sensors. Both casts are tested for each
    // slot, so a feature with the right name but the wrong class fails.
    for (size_t i = 0; i < firstFeatures.size(); ++i) {
        EXPECT_STREQ(g_World.m_features[i]->m_szName, firstFeatures[i].c_str()) << i;
        const bool fire = i >= 4 && i <= 6;
        EXPECT_EQ(dynamic_cast<CTankSensor*>(g_World.m_features[i]) != nullptr, !fire) << i;
        EXPECT_EQ(dynamic_cast<CFire*>(g_World.m_features[i]) != nullptr, fire) << i;
    }
    // The link is checked from both ends: the fire points to its site, and the site lists the
    // fire. It starts inactive although its strength is already 3.0.
    auto* caveFire = static_cast<CFire*>(g_World.m_features[4]);
    EXPECT_EQ(caveFire->m_pSite, g_World.FindSite("DB6Cave"));
    EXPECT_EQ(caveFire->m_wId, 10140u);
    EXPECT_EQ(caveFire->m_dStrength, 3.0);
    EXPECT_EQ(caveFire->m_bActive, 0);
    EXPECT_TRUE(g_World.FindSite("DB6Cave")->HasFeature(caveFire));
    EXPECT_STREQ(g_World.m_features[24]->m_szName, "fDBsub3");
    // Each sensor watches the tank of the row before it; the two condensers share an alarm id.
    auto* fotide = dynamic_cast<CTankSensor*>(g_World.FindFeature("fotide"));
    ASSERT_NE(fotide, nullptr);
    EXPECT_STREQ(fotide->m_pTank->m_szName, "TIDE");
    EXPECT_EQ(fotide->m_wId, 2606u);
    // Features 0 and 3 have the same id but different names, so an id alone does not identify a
    // sensor. The tank check shows that sharing the id does not make the fourth sensor share the
    // first one's tank.
    EXPECT_EQ(g_World.m_features[3]->m_wId, g_World.m_features[0]->m_wId);
    EXPECT_STREQ(static_cast<CTankSensor*>(g_World.m_features[3])->m_pTank->m_szName, "DBCOND");

    // Effect 177 is the last of the table's 178 rows, so this also catches a row lost or added
    // anywhere before it.
    CPage* peyote = g_World.m_pages[71];
    EXPECT_STREQ(peyote->m_szName, "EPeyote1");
    ASSERT_EQ(peyote->m_FX.size(), 1u);
    EXPECT_EQ(peyote->m_FX[0], g_World.m_FX[177]);
    EXPECT_STREQ(g_World.m_FX[177]->m_szFile, "MOVIES\\PEYOTE\\VINE.AVI");
    EXPECT_NE(dynamic_cast<CSpotAvi*>(g_World.m_FX[177]), nullptr);

    // These pages need their own classes, which a name check would not reveal, hence the casts.
    // Each is tied to its slot.
    EXPECT_NE(dynamic_cast<CDeathPage*>(g_World.m_pages[72]), nullptr);
    EXPECT_NE(dynamic_cast<CGameEndPage*>(g_World.m_pages[73]), nullptr);
    EXPECT_NE(dynamic_cast<CIntroPage*>(g_World.m_pages[74]), nullptr);
    EXPECT_STREQ(g_World.m_pages[74]->m_szName, "EIntro");
}

TEST_F(WorldBuildTest, EveryEffectIsOnItsPageAndTheListsCountTheTable)
{
    // Counts entries and distinct effects separately. An effect put on two lists would raise
    // onPages but not seen, and one left off its page would lower both, so both must come to 182.
    size_t onPages = 0;
    std::set<const CSpotFX*> seen;
    for (CPage* page : g_World.m_pages) {
        for (auto* list : {&page->m_FX, &page->m_occFX, &page->m_occLoopedFX}) {
            onPages += list->size();
            seen.insert(list->begin(), list->end());
        }
    }
    // The table's rows, and the fuse box's own page's fire.
    EXPECT_EQ(onPages, 178u + 4u);
    EXPECT_EQ(seen.size(), 178u + 4u);
    // The first page uses all three lists, 2 + 4 + 1 effects, which shows that rows are sorted
    // into the right list and not just onto the right page.
    CPage* r1 = g_World.m_pages[0];
    EXPECT_EQ(r1->m_FX.size(), 2u);
    EXPECT_EQ(r1->m_occFX.size(), 4u);
    EXPECT_EQ(r1->m_occLoopedFX.size(), 1u);
    // The second of two pages named alike keeps its effect and its slot.
    CPage* bs = g_World.m_pages[63];
    // Fetched by slot, since another page has the same name apart from case.
    EXPECT_STREQ(bs->m_szName, "bs");
    ASSERT_EQ(bs->m_occFX.size(), 1u);
    EXPECT_EQ(bs->m_occFX[0], g_World.m_FX[162]);
    // Backslashes and wave files pass unchanged (upper-cased); a blank cell passes nothing.
    auto* mirror = dynamic_cast<CSpotAnim*>(g_World.m_FX[134]);
    ASSERT_NE(mirror, nullptr);
    EXPECT_STREQ(mirror->m_szFile, "\\ANIMS\\HOUSE\\MIRROR.TAN");
    EXPECT_EQ(mirror->m_szWave[0], '\0');
    auto* spark = dynamic_cast<CSpotAvi*>(g_World.m_FX[165]);
    ASSERT_NE(spark, nullptr);
    EXPECT_STREQ(spark->m_szWave, "sounds\\basement\\fuseblow.wav");
    auto* synth = dynamic_cast<CSynthAnim*>(g_World.m_FX[6]);
    ASSERT_NE(synth, nullptr);
    EXPECT_EQ(synth->m_dDistance, 10.0);
    // kFxAnim is expected in the stored flags on top of the other bits; the creature and prey
    // counts in a later test select effects by it.
    EXPECT_EQ(synth->m_dwFlags, 0x12080u | kFxAnim);
    auto* mozzie = dynamic_cast<CSpotWav*>(g_World.m_FX[18]);
    ASSERT_NE(mozzie, nullptr);
    EXPECT_EQ(mozzie->m_wOwnerId, 1001u);
    EXPECT_EQ(g_World.m_FX[49]->m_dwFlags, 0x94040090u | kFxAnim);
}

// Page names go into a multiset because one pair may coincide once upper-cased. Cels, tanks and
// features each use a plain set, where the insert itself reports a duplicate; a cel and a tank may
// still share a name.
TEST_F(WorldBuildTest, TextsHoldNoControlBytesAndNamesAreUniqueButBSAndbs)
{
    // Finds paths whose backslash was not doubled: in a C++ literal "\a" becomes byte 7 and "\b"
    // byte 8, both below 0x20. The cast matters where char is signed, as bytes from 0x80 up would
    // otherwise be negative and count as control bytes.
    auto clean = [](const char* text) {
        for (const char* c = text; *c; ++c) {
            if (static_cast<unsigned char>(*c) < 0x20) return false;
        }
        return true;
    };
    // Takes its argument by value, so the world's own text is left alone. After this "bs" and "BS"
    // are the same key.
    auto upper = [](std::string s) {
        for (char& c : s) c = plat::AsciiToUpper(c);
        return s;
    };
    std::multiset<std::string> pages;
    for (CPage* page : g_World.m_pages) {
        EXPECT_TRUE(clean(page->m_szName)) << page->m_szName;
        pages.insert(upper(page->m_szName));
    }
    // Visits the doubled name twice, which does no harm: count gives 2 both times.
    for (const std::string& name : pages) {
        EXPECT_EQ(pages.count(name), name == "BS" ? 2u : 1u) << name;
    }
    for (CSpotFX* fx : g_World.m_FX) {
        EXPECT_TRUE(clean(fx->m_szFile)) << fx->m_szFile;
        // The wave name belongs to the derived classes and not to CSpotFX, so each class that has
        // one is reached by its own cast. Other effects have only their file name checked.
        if (auto* anim = dynamic_cast<CSpotAnim*>(fx)) {
            EXPECT_TRUE(clean(anim->m_szWave));
        }
        if (auto* avi = dynamic_cast<CSpotAvi*>(fx)) {
            EXPECT_TRUE(clean(avi->m_szWave));
        }
    }
    std::set<std::string> cels, tanks, features;
    for (CBiomeCel* cel : g_World.m_biomeCels) {
        EXPECT_TRUE(clean(cel->m_szName));
        // insert gives false in second when the upper-cased name is already there, so the
        // duplicate is reported at its second appearance.
        EXPECT_TRUE(cels.insert(upper(cel->m_szName)).second) << cel->m_szName;
    }
    for (CWaterTank* tank : g_World.m_waterTanks) {
        EXPECT_TRUE(clean(tank->m_szName));
        EXPECT_TRUE(tanks.insert(upper(tank->m_szName)).second) << tank->m_szName;
    }
    for (CFeature* feature : g_World.m_features) {
        EXPECT_TRUE(clean(feature->m_szName));
        EXPECT_TRUE(features.insert(upper(feature->m_szName)).second) << feature->m_szName;
    }
}

TEST_F(WorldBuildTest, PagesSetTheirMilestonesAndCreaturesStartOffPreyOn)
{
    // Keys match by exact case, so "br" and "bp" must be spelled as the pages spell them. A page
    // absent from this map must have a mask of zero, so a new milestone needs an entry here.
    const std::map<std::string, uint32_t> masks = {
        {"R9", 0x10000},        {"O1", 0x2000}, {"NDB4DEAD", 0x10}, {"CE3", 0x20000},
        {"nph13dead", 0x40000}, {"br", 0x40},   {"bp", 0x80}};
    for (CPage* page : g_World.m_pages) {
        auto found = masks.find(page->m_szName);
        EXPECT_EQ(page->m_dwMilestoneMask, found == masks.end() ? 0u : found->second)
            << page->m_szName;
    }
    size_t creatures = 0, prey = 0;
    for (CSpotFX* fx : g_World.m_FX) {
        // Owner ids are compared only for effects with the kFxAnim bit. The totals after the loop
        // stop the test from passing when no effect matches either owner.
        if (!(fx->m_dwFlags & kFxAnim)) continue;
        if (fx->m_wOwnerId == 40000) {
            ++creatures;
            EXPECT_EQ(fx->m_bOn, 0u) << fx->m_szFile;
        } else if (fx->m_wOwnerId == 30000) {
            ++prey;
            EXPECT_EQ(fx->m_bOn, 1u) << fx->m_szFile;
        }
    }
    EXPECT_EQ(creatures, 10u);
    EXPECT_EQ(prey, 31u);
}

TEST_F(WorldBuildTest, TanksStartWithTheirFillsAndTheTideWithTheOceansChemistry)
{
    std::map<std::string, double> expected;
    for (const char* name : {"R3TANK", "R5TANK", "R6TANK", "R7TANK", "R8TANK", "R9TANK"}) {
        expected[name] = 0.6;
    }
    for (const char* name : {"S1TANK", "S2TANK", "S3TANK", "S4TANK", "S5TANK", "S6TANK", "S7TANK",
                             "S8TANK", "S9TANK", "O1TANK", "DB1TANK", "DB3TANK", "DB4TANK",
                             "DB5TANK", "DB6TANK", "DB7TANK", "DB9TANK", "CETANK"}) {
        expected[name] = 0.1;
    }
    for (const char* name : {"RFCOND", "SCOND", "OCOND", "DBCOND"}) expected[name] = 0.3;
    for (const char* name : {"RFSUB1", "RFSUB2", "RFSUB3", "SSUB1", "SSUB2", "SSUB3", "OSUB1",
                             "DBSUB1", "DBSUB2", "DBSUB3", "TIDE"}) {
        expected[name] = 0.0;
    }
    expected["R1TANK"] = 0.8;
    expected["R2TANK"] = expected["R4TANK"] = 1.0;
    for (const char* name : {"RFTANK", "STANK", "OTANK", "DBTANK"}) expected[name] = 45.0;
    expected["PHPURE"] = 0.1;
    expected["ocean"] = 11.5;
    // The comparison allows a few units in the last place, so a fill worked out by arithmetic
    // still passes. The other figures in this test are compared exactly and must be stored as
    // written.
    for (const auto& [name, water] : expected) {
        CWaterTank* tank = g_World.FindWaterTank(name.c_str());
        ASSERT_NE(tank, nullptr) << name;
        EXPECT_DOUBLE_EQ(tank->m_dWaterVol, water) << name;
    }
    EXPECT_EQ(g_World.FindWaterTank("RFPURE")->m_dVolume, 0.1);

    CWaterTank* tide = g_World.FindWaterTank("TIDE");
    EXPECT_EQ(tide->m_dOxygen, 4.3);
    EXPECT_EQ(tide->m_dPH, 8.38);
    EXPECT_EQ(tide->m_dSalinity, 3.7);
    EXPECT_EQ(tide->m_dTemp, 25.0);
    // The ocean starts with 11.5 of water against an m_dVolume of 12.0. Its pH of 8.38 is looked
    // for in m_dPendingPH, whereas the tide tank has the same figure in m_dPH.
    COcean* ocean = g_World.m_pOcean;
    EXPECT_EQ(ocean->m_dVolume, 12.0);
    EXPECT_EQ(ocean->m_dOxygen, 4.3);
    EXPECT_EQ(ocean->m_dSalinity, 3.7);
    EXPECT_EQ(ocean->m_dTemp, 25.0);
    EXPECT_EQ(ocean->m_dPendingPH, 8.38);
}

TEST_F(WorldBuildTest, CelsTakeTheirTanksAndBiomesListTheirCels)
{
    struct Row {
        const char* cel;
        const char* soilTank;       // null none
        const char* condenserTank;  // null none
        CBiome* biome;
    };
    // The rows cover each combination in use here: both tanks, a soil tank without a condenser,
    // and neither. CE and DB9 lie in different biomes yet share the condenser DBCOND.
    const Row rows[] = {
        {"R1", "R1TANK", "RFCOND", &g_RainforestBiome}, {"S9", "S9TANK", "SCOND", &g_SavannahBiome},
        {"O1", "O1TANK", nullptr, &g_OceanBiome},       {"DB9", "DB9TANK", "DBCOND", &g_DeadBiome},
        {"CE", "CETANK", "DBCOND", &g_ClubEdenBiome},   {"PH", nullptr, nullptr, &g_HouseBiome},
        {"TRF", nullptr, nullptr, &g_TunnelsBiome},     {"BD", nullptr, nullptr, &g_BasementsBiome},
        {"TO2S6", nullptr, nullptr, &g_TunnelsBiome},
    };
    // Turns a missing tank into "-", so null can be compared like a name and a failure prints
    // something readable.
    auto nameOf = [](const CWaterTank* tank) { return std::string(tank ? tank->m_szName : "-"); };
    for (const Row& row : rows) {
        CBiomeCel* cel = g_World.FindBiomeCel(row.cel);
        ASSERT_NE(cel, nullptr) << row.cel;
        EXPECT_EQ(nameOf(cel->m_pWaterTank), row.soilTank ? row.soilTank : "-") << row.cel;
        EXPECT_EQ(nameOf(cel->m_pCondenserTank), row.condenserTank ? row.condenserTank : "-")
            << row.cel;
        EXPECT_EQ(cel->m_pBiome, row.biome) << row.cel;
    }
    EXPECT_EQ(CelNames(g_RainforestBiome.m_cels),
              (std::vector<std::string>{"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9"}));
    // TO2S6 points to the tunnels biome, as checked above, yet is not in this list. A cel's
    // m_pBiome therefore does not imply that the biome lists the cel.
    EXPECT_EQ(CelNames(g_TunnelsBiome.m_cels),
              (std::vector<std::string>{"TRF", "TS", "TO", "TDB"}));
    EXPECT_EQ(CelNames(g_BasementsBiome.m_cels), (std::vector<std::string>{"BASEMENTS", "BD"}));
    EXPECT_EQ(CelNames(g_DeadBiome.m_cels),
              (std::vector<std::string>{"DB1", "DB3", "DB4", "DB5", "DB6", "DB7", "DB9"}));

    CBiomeCel* passage = g_World.FindBiomeCel("TDB1R10");
    ASSERT_NE(passage, nullptr);
    // TDB1R10 and TR10DB1 are separate cels with their own values: pollution is 45.0 in the first
    // and 0.0 in the second.
    EXPECT_EQ(passage->m_dPollution, 45.0);
    EXPECT_EQ(passage->m_dSoilTemp, 10.0);
    EXPECT_EQ(g_World.FindBiomeCel("TR10DB1")->m_dPollution, 0.0);
    // Only the named bit is tested in these three checks; the cels' other flags are left open.
    EXPECT_EQ(g_World.FindBiomeCel("BD")->m_dwFlags & 0x8000u, 0x8000u);
    EXPECT_EQ(g_World.FindBiomeCel("S1")->m_dwFlags & 0x4u, 0x4u);
    EXPECT_EQ(g_World.FindBiomeCel("DB1")->m_dwFlags & 0x80000000u, 0x80000000u);
}

TEST_F(WorldBuildTest, BiomesTakeTheirParameters)
{
    struct Row {
        CBiome* biome;
        double solarGain;
        uint32_t flags;
        double fixedTemp;
        uint32_t lightsMask;
        double sleep;
    };
    // The three biomes with kBiomeFixedTemp pair it with 15.0 degrees and no solar gain. Club Eden
    // has the solar gain of the scored biomes but not their flag, and the house alone has a sleep
    // value other than 1.0.
    const Row rows[] = {
        {&g_RainforestBiome, 10.0, kBiomeScored, 0.0, 0x80000000, 1.0},
        {&g_SavannahBiome, 10.0, kBiomeScored, 0.0, 0x80000000, 1.0},
        {&g_OceanBiome, 10.0, kBiomeScored, 0.0, 0x80000000, 1.0},
        {&g_DeadBiome, 10.0, kBiomeScored, 0.0, 0x80000000, 1.0},
        {&g_ClubEdenBiome, 10.0, 0, 0.0, 0x20000000, 1.0},
        {&g_UnderseaBiome, 0.0, kBiomeFixedTemp, 15.0, 0x80000000, 1.0},
        {&g_TunnelsBiome, 0.0, kBiomeFixedTemp, 15.0, 0x80000000, 1.0},
        {&g_BasementsBiome, 0.0, kBiomeFixedTemp, 15.0, 0x80000000, 1.0},
        {&g_HouseBiome, 0.0, 0, 0.0, 0x10000000, 1.5},
    };
    for (const Row& row : rows) {
        // The rows have no name to print, so a failure is identified by the row's index.
        SCOPED_TRACE(&row - rows);
        EXPECT_EQ(row.biome->m_dSolarGain, row.solarGain);
        EXPECT_EQ(row.biome->m_dwFlags, row.flags);
        EXPECT_EQ(row.biome->m_dFixedTemp, row.fixedTemp);
        EXPECT_EQ(row.biome->m_dwLightsMask, row.lightsMask);
        EXPECT_EQ(row.biome->m_dSleepGain, row.sleep);
        EXPECT_EQ(row.biome->m_dSleepLength, row.sleep);
    }
}

TEST_F(WorldBuildTest, ProbesOnTheLimitSetsAlarmJustPastTheirRanges)
{
    // The pointer to member lets a row choose which reading of the cel to set, so one loop can
    // test different limits.
    struct Row {
        const char* cel;
        const SensorLimitTable* limits;
        double CBiomeCel::*field;
        double value;
        uint32_t alarms;
    };
    const Row rows[] = {
        {"R1", &kRainforestLimits, &CBiomeCel::m_dSoilWater, 47.5, 0},
        {"R1", &kRainforestLimits, &CBiomeCel::m_dSoilWater, 47.6, kAlarmSoilWaterHigh},
        {"S1", &kSavannahLimits, &CBiomeCel::m_dHumidity, 20.0, 0},
        {"S1", &kSavannahLimits, &CBiomeCel::m_dHumidity, 20.1, kAlarmHumidityHigh},
    };
    // Starts from the time a new world has, 28800, and moves on 10 before each update, so the
    // first probe runs at 28810 and the last at 28840.
    uint32_t t = 28800;
    for (const Row& row : rows) {
        CBiomeCel* cel = g_World.FindBiomeCel(row.cel);
        ASSERT_NE(cel, nullptr);
        // The value stays in the cel for later rows; the second R1 row simply overwrites the
        // first.
        cel->*row.field = row.value;
        CSensor probe("fprobe", 0, kPowerRainforest | kPowerSavannah, cel, 2000, "p.sen",
                      row.limits, 0.0);
        // With every error at zero the outcome rests on the cel's value alone. The rows on either
        // side of a limit are only 0.1 apart, 47.5 and 47.6, so a small error could move a reading
        // across.
        for (double* e : {&probe.m_dPressureError, &probe.m_dAirTempError, &probe.m_dCO2Error,
                          &probe.m_dHumidityError, &probe.m_dLightError, &probe.m_dOxygenError,
                          &probe.m_dPollutionError, &probe.m_dSoilTempError, &probe.m_dSoilpHError,
                          &probe.m_dSoilWaterError, &probe.m_dWindSpeedError}) {
            *e = 0.0;
        }
        probe.Update(t += 10);
        // Compares the whole alarm mask, so the cel's other readings must be within their limits
        // too.
        EXPECT_EQ(probe.m_dwAlarms, row.alarms) << row.cel << " " << row.value;
    }
    // Humidity has no finite low limit here and soil water no finite high one. The opposite sides
    // are checked only by sign.
    EXPECT_TRUE(std::isinf(kLungControlLimits.humidity.low));
    EXPECT_LT(kLungControlLimits.soilWater.low, 0.0);
    EXPECT_TRUE(std::isinf(kLungControlLimits.soilWater.high));
    EXPECT_GT(kLungControlLimits.humidity.high, 0.0);
}

// Leaves BuildWorld to the test body, so a test can set globals or the engine's answers first. A
// test that builds must also take the world down.
class WorldBuildStartTest : public WorldDataTest {};

TEST_F(WorldBuildStartTest, TheClockStartsAtEightAndTheCreatureIdlesWithoutSound)
{
    // Values a fresh synth would not have, so the checks below prove that the build resets it and
    // does not just find it untouched.
    g_Synth.m_wState = 3;
    g_Synth.m_hWav = 7;
    BuildWorld();
    std::vector<intptr_t> timers;
    // Collects every timer request, so a second one would fail the comparison as surely as a
    // missing one.
    for (const auto& call : engine->calls) {
        if (call.code == kCfSetControlTimer) timers.push_back(call.lParam);
    }
    EXPECT_EQ(timers, std::vector<intptr_t>{1});
    // 28800 seconds is 8 x 3600, eight o'clock. Teardown puts the clock at 1 instead, as a later
    // test checks.
    EXPECT_EQ(g_Timeline.m_dwTime, 28800u);
    EXPECT_EQ(g_Synth.m_wState, 1u);
    EXPECT_EQ(g_Synth.m_hWav, 0xFFFFFFFFu);
    DestroyWorld();
}

TEST_F(WorldBuildStartTest, ARefusedTimerIsLoggedAndTheBuildGoesOn)
{
    // Answers 5 to the timer request and 0 to everything else; the 5 must reappear in the log
    // line. A refused timer does not count as an incomplete world.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) {
        return code == kCfSetControlTimer ? 5u : 0u;
    };
    BuildWorld();
    EXPECT_EQ(LogLines(), std::vector<std::string>{"StartTimeline: SetControlTimer refused (5)"});
    EXPECT_EQ(g_Synth.m_wState, 1u);
    EXPECT_EQ(g_bWorldIncomplete, 0u);
    DestroyWorld();
}

// Every record of the world's objects, in list order.
std::vector<std::vector<uint8_t>> Records()
{
    // The order is cels, tanks, features, effects, sites, and the expected total in the test below
    // adds up the same five lists. Pages contribute no record.
    std::vector<std::vector<uint8_t>> records;
    for (CBiomeCel* cel : g_World.m_biomeCels) {
        plat::ByteWriter out;
        cel->Save(out);
        records.push_back(out.Bytes());
    }
    for (CWaterTank* tank : g_World.m_waterTanks) {
        plat::ByteWriter out;
        tank->Save(out);
        records.push_back(out.Bytes());
    }
    for (CFeature* feature : g_World.m_features) {
        plat::ByteWriter out;
        feature->Save(out);
        records.push_back(out.Bytes());
    }
    for (CSpotFX* fx : g_World.m_FX) {
        plat::ByteWriter out;
        fx->Save(out);
        records.push_back(out.Bytes());
    }
    for (CSite* site : g_World.m_sites) {
        // Sites save into a fixed-size slot instead of a growing writer. The slot starts zeroed,
        // so bytes that Save does not touch are equal in both builds. EXPECT is used because an
        // ASSERT cannot return from a function that has a result.
        std::vector<uint8_t> slot(kSiteRecordSize);
        EXPECT_EQ(site->Save(slot.data(), slot.size()), 1u) << site->m_szName;
        records.push_back(slot);
    }
    return records;
}

TEST_F(WorldBuildStartTest, ATeardownLeavesTheWorldAsLoadedAndARebuildSavesTheSameRecords)
{
    // The same seed is set before both builds, so any random draws they make agree and the records
    // can be compared byte for byte.
    plat::Srand(11);
    BuildWorld();
    const auto first = Records();
    ASSERT_EQ(first.size(), 38u + 66u + kFeatures + 228u + 93u);
    // Taken before teardown, because the sites through which they are reached are gone afterwards.
    // The handles get valid-looking numbers so that their reset shows, and entry 1 proves that it
    // reaches past the first of the set.
    AmbientSound* music = g_World.FindSite("R1")->m_pAmbient1;
    AmbientSoundSet* daySet = g_World.FindSite("R1")->m_pDaySet;
    music->hWav = 4;
    daySet[1].hWav = 5;

    // Makes the player refer to a cel and a feature that teardown removes. Both pointers must be
    // null afterwards, or they would be left pointing at objects no longer in the world.
    g_Self.m_szLocation[0] = 'S';
    g_Self.m_pCel = g_World.FindBiomeCel("S1");
    g_Self.m_pFeature = g_World.m_features[0];
    DestroyWorld();
    EXPECT_TRUE(g_World.m_pages.empty());
    EXPECT_TRUE(g_World.m_FX.empty());
    EXPECT_TRUE(g_World.m_biomeCels.empty());
    EXPECT_TRUE(g_World.m_waterTanks.empty());
    EXPECT_TRUE(g_World.m_features.empty());
    EXPECT_TRUE(g_World.m_sites.empty());
    EXPECT_EQ(g_World.m_pOcean, nullptr);
    // The shared sound records outlive the sites: their handles are the engine's, now gone.
    EXPECT_EQ(music->hWav, 0xFFFFFFFFu);
    EXPECT_EQ(daySet[1].hWav, 0xFFFFFFFFu);
    // Only the handles are reset: the set still has its seven entries for the next build to use.
    EXPECT_EQ(SoundSetCount(daySet), 7u);
    // The three biomes were built with different values, so between them each default is put to
    // the test: the rainforest had a solar gain of 10.0, the tunnels a fixed-temperature flag, the
    // house its own lights mask and a sleep gain of 1.5.
    for (CBiome* biome : {&g_RainforestBiome, &g_TunnelsBiome, &g_HouseBiome}) {
        EXPECT_TRUE(biome->m_cels.empty());
        EXPECT_EQ(biome->m_dSolarGain, 0.0);
        EXPECT_EQ(biome->m_dwFlags, 0u);
        EXPECT_EQ(biome->m_dwLightsMask, 0x80000000u);
        EXPECT_EQ(biome->m_dSleepGain, 1.0);
    }
    EXPECT_EQ(g_Timeline.m_dwTime, 1u);
    EXPECT_EQ(g_Synth.m_wState, 0u);
    EXPECT_STREQ(g_Self.m_szLocation, "R4");
    EXPECT_EQ(g_Self.m_pCel, nullptr);
    EXPECT_EQ(g_Self.m_pFeature, nullptr);

    plat::Srand(11);
    BuildWorld();
    // Equal records also show that nothing from the first world, such as a leftover list entry,
    // got into the second.
    EXPECT_EQ(Records(), first);
    DestroyWorld();
}

TEST_F(WorldBuildStartTest, AListLeftShortMarksTheWorldAndSavingAndLoadingRefuse)
{
    // Starting at 3 and adding 2 rows gives the 5 found, so nothing is marked or logged. For the
    // tanks 31 + 35 makes 66 but only 65 are there, which sets the flag and logs both numbers.
    CheckListGrowth("pages", 3, 5, 2);
    EXPECT_EQ(g_bWorldIncomplete, 0u);
    EXPECT_TRUE(LogLines().empty());
    CheckListGrowth("water tanks", 31, 65, 35);
    EXPECT_EQ(g_bWorldIncomplete, 1u);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"World build: water tanks has 65 of 66"});

    vivtest::TempDir dir;
    ASSERT_TRUE(plat::MapDrive('S', dir.path()));
    // The file exists, so the load is refused because of the incomplete world and not for want of
    // a file.
    dir.write("game.sav", std::string(40, 'e'));
    engine->calls.clear();
    EXPECT_EQ(OnSaveGame("S:\\new.sav"), 0u);
    EXPECT_EQ(OnLoadGame("S:\\game.sav", 0), 0u);
    // Only the two refusals are expected, without the earlier tank line: LogLines returns what was
    // logged since it was last called.
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"Cannot save the game: the world was not built whole",
                                        "Cannot load the game: the world was not built whole"}));
    EXPECT_FALSE(plat::FileExists("S:\\new.sav"));
    plat::MapDrive('S', "");

    DestroyWorld();
    // Teardown clears the mark, so an incomplete world does not block saving and loading once
    // another has been built.
    EXPECT_EQ(g_bWorldIncomplete, 0u);
}

}  // namespace
