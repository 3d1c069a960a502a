/*
 * Checks the machines and other features of a fully built world: their order in the world's lists,
 * their links to sites, tanks, flows and one another, and the settings they start with. Most tests
 * share a world built in SetUp, look features up by name and compare them with tables of expected
 * values. The last two build the world themselves, one with the clock set to noon beforehand and
 * one with a site renamed between two steps, because both conditions must be in place before the
 * features are made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/content/world_build.h"
#include "game/events/event_handlers.h"
#include "game/features/box.h"
#include "game/features/bubble_machine.h"
#include "game/features/heater.h"
#include "game/features/insects.h"
#include "game/features/lift.h"
#include "game/features/pod.h"
#include "game/features/rain_machine.h"
#include "game/features/siphon.h"
#include "game/features/tank_panel.h"
#include "game/features/vid_link.h"
#include "game/features/water_pump.h"
#include "game/simulation/biome.h"
#include "game/simulation/sensor.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_tank.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/game/content/built_world.h"

namespace {

// Copies the names in list order, so one comparison covers order, length and content. The pointers
// are followed without a check and must not be null.
std::vector<std::string> Names(const std::vector<CFeature*>& features)
{
    std::vector<std::string> names;
    for (const CFeature* feature : features) names.emplace_back(feature->m_szName);
    return names;
}

// Finds a feature by name and casts it. A missing name and a wrong class both record a failure and
// give null, but the test goes on, so callers assert on the result before using its members.
template <class T>
T* Feature(const char* name)
{
    auto* feature = dynamic_cast<T*>(g_World.FindFeature(name));
    EXPECT_NE(feature, nullptr) << name;
    return feature;
}

// Counts the very same object by its pointer, not features that happen to share a name.
size_t TimesInList(const std::vector<CFeature*>& list, const CFeature* feature)
{
    return static_cast<size_t>(std::count(list.begin(), list.end(), feature));
}

class MachinesTest : public BuiltWorldTest {};

// Walks the world's lists in the order the rows fill them: features, then sensors per biome and in
// the world, then the pumps' flows. Nothing is switched or changed here.
TEST_F(MachinesTest, FeaturesSensorsAndPumpFlowsStandInTheirListsInOrder)
{
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(g_bWorldIncomplete, 0u);
    // 185 + 7 + 18 = 210. Fatal, as the fixed positions below would otherwise read past the end of
    // a shorter list.
    ASSERT_EQ(g_World.m_features.size(), kFeatures);
    EXPECT_STREQ(g_World.m_features[25]->m_szName, "fwindmill");
    EXPECT_STREQ(g_World.m_features[26]->m_szName, "fsolargen");
    // Index 184, the last feature before the vents that the air flows add.
    EXPECT_STREQ(g_World.m_features[kMachineFeatures - 1]->m_szName, "fopseal");
    for (const CFeature* feature : g_World.m_features) {
        // Looking for each feature in the full list shows that none was registered twice.
        EXPECT_EQ(TimesInList(g_World.m_features, feature), 1u) << feature->m_szName;
    }

    EXPECT_EQ(Names(g_RainforestBiome.m_sensors),
              (std::vector<std::string>{"fr1probe", "fr2probe", "fr3probe", "fr4probe", "fr5probe",
                                        "fr6probe", "fr7probe", "fr8probe", "fr9probe"}));
    EXPECT_EQ(Names(g_SavannahBiome.m_sensors),
              (std::vector<std::string>{"fs1probe", "fs2probe", "fs3probe", "fs4probe", "fs5probe",
                                        "fs6probe", "fs7probe", "fs8probe", "fs9probe"}));
    EXPECT_EQ(Names(g_OceanBiome.m_sensors), std::vector<std::string>{"fo2probe"});
    EXPECT_EQ(Names(g_DeadBiome.m_sensors), (std::vector<std::string>{"fdb3prob", "fdb6prob"}));
    EXPECT_EQ(Names(g_HouseBiome.m_sensors), std::vector<std::string>{"fphprobe"});
    // The world's list holds them in row order; each reads its site's cel and raises the
    // alarm whose animation its site shows.
    std::vector<uint16_t> alarms;
    // Steps through the even numbers from 2000 to 2036, which are 19, and leaves out 2002. The
    // remaining 18 go to the nine rainforest and nine savannah probes, so R1 has 2000 and R2 has
    // 2004.
    for (uint16_t id = 2000; id <= 2036; id += 2) {
        if (id != 2002) alarms.push_back(id);
    }
    // The last four are not in rising order. They belong to O2, DB3, DB6 and PH1 in that order,
    // and bring the total to 22.
    alarms.insert(alarms.end(), {2042, 2038, 2040, 2044});
    ASSERT_EQ(g_World.m_sensors.size(), 22u);
    // Runs in step with the alarm ids: index i of both arrays describes the sensor at index i of
    // the world's list.
    const char* sites[] = {"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9",  "S1",  "S2",
                           "S3", "S4", "S5", "S6", "S7", "S8", "S9", "O2", "DB3", "DB6", "PH1"};
    for (size_t i = 0; i < 22; ++i) {
        auto* probe = dynamic_cast<CSensor*>(g_World.m_sensors[i]);
        ASSERT_NE(probe, nullptr) << i;
        EXPECT_EQ(probe->m_wId, alarms[i]) << probe->m_szName;
        EXPECT_EQ(probe->m_pCel, g_World.FindSite(sites[i])->m_pCel) << probe->m_szName;
        // Needed beside the comparison above, which would also hold if the probe and its site both
        // had no cel.
        EXPECT_NE(probe->m_pCel, nullptr) << probe->m_szName;
    }
    // The probes stand with their sites but the house's, which is the world's alone.
    EXPECT_TRUE(g_World.FindSite("R1")->HasFeature(g_World.m_sensors[0]));
    // Index 21 is the last sensor, the one paired with PH1 in the table above. It reads that
    // site's cel without being in the site's feature list.
    EXPECT_FALSE(g_World.FindSite("PH1")->HasFeature(g_World.m_sensors[21]));

    // The emergency pumps' flows come first in the water-flow list, off, each held by its pump.
    // A pump points its flow at its own destination tank.
    struct PumpRow {
        const char* pump;
        const char* from;
    };
    const PumpRow pumps[] = {{"fbr3watpmp", "RFTANK"},
                             {"fbs3watpmp", "STANK"},
                             {"fbo2watpmp", "OTANK"},
                             {"fbd3watpmp", "DBTANK"}};
    // Fatal, since the loop indexes the first four flows directly.
    ASSERT_GE(g_World.m_waterflows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        CWaterFlow* flow = g_World.m_waterflows[i];
        SCOPED_TRACE(pumps[i].pump);
        // The flow and its pump carry the same id, 7000 to 7003 in list order, and the pump is
        // checked for it further down.
        EXPECT_EQ(flow->m_wId, 7000 + i);
        EXPECT_EQ(flow->m_bOn, 0);
        EXPECT_EQ(flow->m_dMag, 45.0);
        EXPECT_LT(flow->m_dPurity, 0.0);
        EXPECT_STREQ(flow->m_pFrom->m_szName, pumps[i].from);
        auto* pump = Feature<CWaterPump>(pumps[i].pump);
        ASSERT_NE(pump, nullptr);
        EXPECT_EQ(pump->m_pFlow, flow);
        // The link has to hold in both directions: the pump points to the flow, and the flow ends
        // in the pump's tank. The four flows share DBTANK as their end, so the last one has the
        // same tank name at both ends.
        EXPECT_EQ(flow->m_pTo, pump->m_pDestTank);
        EXPECT_STREQ(flow->m_pTo->m_szName, "DBTANK");
        EXPECT_EQ(pump->m_wId, 7000 + i);
    }
}

// The two video phones hold their messages in row order.
// Every machine says what it is in a player's words, which its pages are titled by: its class
// declares them, a plain machine of no class of its own aside (a sprinkler, a charger, named
// for what they are). The purifiers tell their two kinds apart.
TEST_F(MachinesTest, EachMachineDeclaresWhatItIsInWords)
{
    for (const CFeature* feature : g_World.m_features) {
        ASSERT_NE(feature, nullptr);
        SCOPED_TRACE(feature->m_szName);
        const char* words = feature->Words();
        // An exact class test. A machine with a class of its own goes on to the checks below,
        // where having no words is a failure.
        if (typeid(*feature) == typeid(CFeature)) {
            EXPECT_EQ(words, nullptr);
            continue;
        }
        ASSERT_NE(words, nullptr);
        EXPECT_GT(std::strlen(words), 2u);
    }
    // Checked by name and full text, since the loop above only asks that some words exist and
    // could not notice the two kinds being swapped.
    const std::pair<const char*, const char*> purifiers[] = {
        {"fbr3UV", "UV purifier"},
        {"fbs4UV", "UV purifier"},
        {"fbr4revos", "reverse-osmosis purifier"},
        {"fbs4revos", "reverse-osmosis purifier"},
        {"fbo4revos", "reverse-osmosis purifier"},
        {"fbd3revos", "reverse-osmosis purifier"},
    };
    for (const auto& [name, words] : purifiers) {
        const CFeature* purifier = g_World.FindFeature(name);
        ASSERT_NE(purifier, nullptr) << name;
        EXPECT_STREQ(purifier->Words(), words) << name;
    }
}

// Compares the messages in the order they are stored, with their files, screen positions,
// milestones and seen flags.
TEST_F(MachinesTest, TheVideoPhonesHoldTheirMessages)
{
    // image is compared with the message's own name, while movie and palette are full paths.
    // Several messages of the second phone share one palette file, so the palette does not
    // identify a message.
    struct Message {
        const char* movie;
        const char* image;
        const char* palette;
        int32_t x, y;
        uint32_t milestone;
        int32_t seen;
    };
    struct PhoneRow {
        const char* phone;
        std::vector<Message> messages;
    };
    // Stored order is not always screen order: the fourth message of fph8vidpho stands at y 248
    // and the fifth at 228. The fifth is also the one row with a milestone, 4096, and the last two
    // start unseen.
    const PhoneRow phones[] = {
        {"fce9vidpho",
         {{"movies\\clubeden\\fce9vid\\pelk1.avi", "pelk1", "palettes\\movies\\fce9vid\\pelk1.pal",
           497, 179, 0, 1},
          {"movies\\clubeden\\fce9vid\\pelk2.avi", "pelk2", "palettes\\movies\\fce9vid\\pelk2.pal",
           497, 198, 0, 1},
          {"movies\\clubeden\\fce9vid\\haskow.avi", "haskow",
           "palettes\\movies\\fce9vid\\haskow.pal", 497, 217, 0, 1},
          {"movies\\clubeden\\fce9vid\\corvath.avi", "corvath",
           "palettes\\movies\\fce9vid\\corvath.pal", 497, 236, 0, 1}}},
        {"fph8vidpho",
         {{"movies\\house\\fph8vid\\haskow2.avi", "haskow2",
           "palettes\\movies\\fph8vid\\haskow.pal", 484, 168, 0, 1},
          {"movies\\house\\fph8vid\\quel2.avi", "quel2", "palettes\\movies\\fph8vid\\quel.pal", 484,
           188, 0, 1},
          {"movies\\house\\fph8vid\\pelk.avi", "pelk", "palettes\\movies\\fph8vid\\pelk.pal", 484,
           208, 0, 1},
          {"movies\\house\\fph8vid\\haskow1.avi", "haskow1",
           "palettes\\movies\\fph8vid\\haskow.pal", 484, 248, 0, 0},
          {"movies\\house\\fph8vid\\quel1.avi", "quel1", "palettes\\movies\\fph8vid\\quel.pal", 484,
           228, 4096, 0}}},
    };
    for (const PhoneRow& row : phones) {
        SCOPED_TRACE(row.phone);
        auto* phone = Feature<CVidLink>(row.phone);
        ASSERT_NE(phone, nullptr);
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(phone->m_messages.size(), row.messages.size());
        for (size_t i = 0; i < row.messages.size(); ++i) {
            const Message& want = row.messages[i];
            const auto& message = *phone->m_messages[i];
            SCOPED_TRACE(want.image);
            EXPECT_STREQ(message.m_szMovie, want.movie);
            EXPECT_STREQ(message.m_szName, want.image);
            EXPECT_STREQ(message.m_szPalette, want.palette);
            EXPECT_EQ(message.m_dwX, want.x);
            EXPECT_EQ(message.m_dwY, want.y);
            EXPECT_EQ(message.m_dwMilestone, want.milestone);
            EXPECT_EQ(message.m_bSeen, want.seen);
        }
    }
}

// The house box is built with a fuse in holder 15 that gives no power: it shows blown.
TEST_F(MachinesTest, TheHouseFuseBoxStartsWithHolderFifteenBlown)
{
    CFeature* box = g_World.m_apFuseBox[kFuseBoxHouse];
    ASSERT_NE(box, nullptr);
    // Drops the calls made while the world was built, so that only what DisplayPanel sends is
    // examined.
    engine->calls.clear();
    box->DisplayPanel(0);
    std::vector<std::string> blown;
    for (const auto& call : engine->calls) {
        // Of the calls recorded, only those that make an image visible count. Calls that hide an
        // image use the same code with another flag value and are passed over.
        if (call.code != kCfSetImageVisibility || call.block.flag1 != 1) continue;
        // The name sits in a field of fixed size. Bounding the length keeps the read inside it
        // even when a name fills the field and leaves no room for a terminator.
        const std::string image(call.block.image, strnlen(call.block.image, kCfNameSize));
        if (image.rfind("blown_", 0) == 0) blown.push_back(image);
    }
    // Comparing the whole list shows that holder 15 is blown and that no other holder is drawn so.
    EXPECT_EQ(blown, std::vector<std::string>{"blown_15"});
}

// Follows the pointers set between features, sites and tanks during the build. Most are compared
// with a lookup by name, followed by a null check where two failed lookups could pass as equal.
TEST_F(MachinesTest, RowsLeaveFuseBoxesSiteFeaturesAndTheirFittingsInPlace)
{
    // The order is that of the fuse box indices, so an entry's place in this array is its slot in
    // m_apFuseBox.
    const char* fuseBoxes[kFuseBoxCount] = {"fbrfuse", "fbsfuse", "fbofuse", "fbdfuse", "fbpfuse"};
    for (size_t i = 0; i < kFuseBoxCount; ++i) {
        ASSERT_NE(g_World.m_apFuseBox[i], nullptr) << i;
        EXPECT_EQ(g_World.m_apFuseBox[i], g_World.FindFeature(fuseBoxes[i]));
    }
    // The rainforest circuit runs through its box's fuses.
    EXPECT_EQ(g_World.IsPowered(kPowerRainforest | 0x1), 1u);
    // Clears one bit in the box's mask and leaves the circuit's own bit alone. Power for that bit
    // has to go, which shows that the query reads the box. The change stays for the rest of the
    // test, whose checks look at links and lists and not at power.
    g_World.m_apFuseBox[kFuseBoxRainforest]->m_dwPowerMask &= ~0x1u;
    EXPECT_EQ(g_World.IsPowered(kPowerRainforest | 0x1), 0u);

    struct SiteFeatureRow {
        const char* site;
        const char* feature;
    };
    // A seal between two sites is the feature of both, so ft3seal, fsoseal and fdb6exit appear
    // twice here with different sites.
    const SiteFeatureRow siteFeatures[] = {
        {"T1", "fr10htch"},   {"S5", "fs5bees"},    {"T7", "fs6htch"},      {"T12", "fo1htch"},
        {"W3", "fw3Bubl"},    {"T6", "fdb1htch"},   {"PH16", "fph16Therm"}, {"PH17", "fph17dat"},
        {"BPOD", "fPod"},     {"BRLIFT", "frlift"}, {"BSLIFT", "fslift"},   {"BOLIFT", "folift"},
        {"BDLIFT", "fdlift"}, {"BPLIFT", "fplift"}, {"T3", "ft3seal"},      {"T4", "ft3seal"},
        {"T9", "fsoseal"},    {"T10", "fsoseal"},   {"DB6", "fdb6exit"},    {"DB6CAVE", "fdb6exit"},
        {"PH1", "fph1video"},
    };
    // Guards the table itself against a row lost or added in editing.
    ASSERT_EQ(std::size(siteFeatures), 21u);
    for (const SiteFeatureRow& row : siteFeatures) {
        CSite* site = g_World.FindSite(row.site);
        ASSERT_NE(site, nullptr) << row.site;
        EXPECT_EQ(site->m_pFeature, g_World.FindFeature(row.feature)) << row.site;
        // If neither the site's feature nor the named one existed, the comparison above would be
        // null against null and pass.
        EXPECT_NE(site->m_pFeature, nullptr) << row.site;
    }

    // Each lift stands for its car and is in its stop sites' lists once, the world's once.
    struct LiftRow {
        const char* lift;
        std::vector<const char*> stops;
    };
    // The stops are in the lift's own order, and the index k is the slot in m_pStopSite. Lifts
    // have two or three stops, and only the slots listed here are checked.
    const LiftRow lifts[] = {{"frlift", {"BR", "R3"}},
                             {"fslift", {"BS", "S1"}},
                             {"folift", {"BO", "W2", "O2"}},
                             {"fdlift", {"BD", "DB7"}},
                             {"fplift", {"BP", "PH2", "PH17"}}};
    for (const LiftRow& row : lifts) {
        auto* lift = Feature<CLift>(row.lift);
        ASSERT_NE(lift, nullptr);
        for (size_t k = 0; k < row.stops.size(); ++k) {
            EXPECT_EQ(lift->m_pStopSite[k], g_World.FindSite(row.stops[k])) << row.lift << k;
        }
    }
    // Here the site's list of features is meant, not the single feature pointer checked above. A
    // count of 1 fails both when the feature is absent and when it was added twice.
    const SiteFeatureRow alsoAt[] = {{"R3", "frlift"},    {"BR", "frlift"}, {"S1", "fslift"},
                                     {"BS", "fslift"},    {"O2", "folift"}, {"BO", "folift"},
                                     {"DB7", "fdlift"},   {"BD", "fdlift"}, {"PH17", "fplift"},
                                     {"PH2", "fplift"},   {"BP", "fplift"}, {"CE30", "fce10ded"},
                                     {"CE10", "fce10ded"}};
    for (const SiteFeatureRow& row : alsoAt) {
        EXPECT_EQ(
            TimesInList(g_World.FindSite(row.site)->m_features, g_World.FindFeature(row.feature)),
            1u)
            << row.site << " " << row.feature;
    }
    // W2 is the second stop of folift, yet the lift is not in that site's list, which is why W2
    // has no row in the table above.
    EXPECT_FALSE(g_World.FindSite("W2")->HasFeature(g_World.FindFeature("folift")));

    // The pod's five doors share the one pod.
    auto* pod = Feature<CPod>("fPod");
    for (const char* door : {"frpod", "fspod", "fopod", "fdpod", "fppod"}) {
        auto* podDoor = Feature<CPodDoor>(door);
        ASSERT_NE(podDoor, nullptr);
        // If the pod were missing, the lookup above would already have recorded a failure, so a
        // match between two nulls cannot go unnoticed.
        EXPECT_EQ(podDoor->m_pPod, pod) << door;
    }
    auto* bubbles = Feature<CBubbleMachine>("fw3Bubl");
    ASSERT_NE(bubbles, nullptr);
    // The siphon is reached by a plain lookup, so the null check after it is what proves that the
    // feature exists.
    EXPECT_EQ(bubbles->m_pSiphon, g_World.FindFeature("fbo4oxygen"));
    EXPECT_NE(bubbles->m_pSiphon, nullptr);
    // The ocean basement's panel shows the rainforest's tanks.
    auto* oceanPanel = Feature<CTankPanel>("fbotanks");
    ASSERT_NE(oceanPanel, nullptr);
    // The first and the fourth slot are sampled. The two between them are not covered here.
    EXPECT_EQ(oceanPanel->m_apTanks[0], g_World.FindWaterTank("RFTANK"));
    EXPECT_EQ(oceanPanel->m_apTanks[3], g_World.FindWaterTank("RFPURE"));
}

TEST_F(MachinesTest, BoxesHoldTheirOwnMoviesAndTheFirstSealItsMilestone)
{
    struct BoxRow {
        const char* box;
        const char* movies[3];  // open, close, first opening; null none
        uint32_t milestone;
        const char* page2;
    };
    // A null movie means the box must have none. Only ft3seal has a movie for its first opening,
    // and only it has a milestone, 4.
    const BoxRow boxes[] = {
        {"fce7box", {"MOVIES\\CLUBEDEN\\TORCH.AVI", nullptr, nullptr}, 0, ""},
        {"ft3seal",
         {"MOVIES\\TUNNELS\\OPEN.AVI", "MOVIES\\TUNNELS\\CLOSE.AVI",
          "MOVIES\\TUNNELS\\FT3SEAL.AVI"},
         4,
         "t4"},
        {"fsoseal", {"MOVIES\\TUNNELS\\OPEN.AVI", "MOVIES\\TUNNELS\\CLOSE.AVI", nullptr}, 0, "t10"},
        {"fopseal", {nullptr, nullptr, nullptr}, 0, "t10"},
    };
    for (const BoxRow& row : boxes) {
        SCOPED_TRACE(row.box);
        auto* box = Feature<CBox>(row.box);
        ASSERT_NE(box, nullptr);
        // The order must match the columns of the table: open, close, first opening.
        const CSpotAvi* movies[] = {box->m_pOpenMovie, box->m_pCloseMovie, box->m_pFirstOpenMovie};
        for (size_t k = 0; k < 3; ++k) {
            if (!row.movies[k]) {
                EXPECT_EQ(movies[k], nullptr) << k;
                continue;
            }
            ASSERT_NE(movies[k], nullptr) << k;
            EXPECT_STREQ(movies[k]->m_szFile, row.movies[k]);
            // Not the world's: the box frees it.
            EXPECT_EQ(std::count(g_World.m_FX.begin(), g_World.m_FX.end(), movies[k]), 0);
        }
        EXPECT_EQ(box->m_dwMilestone, row.milestone);
        EXPECT_STREQ(box->m_szPage2, row.page2);
    }
    // The loop above has already ended the test if one of these boxes or an expected movie was
    // missing, so the pointers can be followed here without further checks.
    auto* t3Seal = Feature<CBox>("ft3seal");
    EXPECT_STREQ(t3Seal->m_pOpenMovie->m_szWave, "sounds\\features\\seal.wav");
    // The first opening has its own sound, different from the one played with the ordinary
    // opening.
    EXPECT_STREQ(t3Seal->m_pFirstOpenMovie->m_szWave, "sounds\\features\\sealopen.wav");
    EXPECT_EQ(t3Seal->m_pFirstOpenMovie->m_nX, 458);
    EXPECT_EQ(Feature<CBox>("fce7box")->m_pOpenMovie->m_szWave[0], '\0');
    EXPECT_EQ(Feature<CBox>("fopseal")->m_szPath1[0], '\0');
}

// Compares the thresholds as the heater holds them once built, day and night apart, together with
// its power use and its starting state.
TEST_F(MachinesTest, HeatersStoreTheirOffValuesTwoAboveAndRunFromTheStart)
{
    struct HeaterRow {
        const char* heater;
        double dayOn, dayOff, nightOn, nightOff, power;
    };
    // The stored off values lie three or four above the on values: frfheater has 26 and 30 by day,
    // fsheater 29 and 32. A heater may differ between day and night, as fsheater does with 29 and
    // 10, or not, as foheater does.
    const HeaterRow heaters[] = {
        {"frfheater", 26.0, 30.0, 25.0, 29.0, 2.0 / 3600},
        {"fsheater", 29.0, 32.0, 10.0, 14.0, 2.0 / 3600},
        {"foheater", 23.0, 26.0, 23.0, 26.0, 2.0 / 3600},
        {"fdbheater", 28.0, 32.0, 24.0, 28.0, 2.0 / 3600},
        {"fphheater", 23.0, 26.0, 21.0, 24.0, 0.2 / 3600},
    };
    for (const HeaterRow& row : heaters) {
        SCOPED_TRACE(row.heater);
        auto* heater = Feature<CHeater>(row.heater);
        ASSERT_NE(heater, nullptr);
        EXPECT_EQ(heater->m_dDayHeatOn, row.dayOn);
        EXPECT_EQ(heater->m_dDayHeatOff, row.dayOff);
        EXPECT_EQ(heater->m_dNightHeatOn, row.nightOn);
        EXPECT_EQ(heater->m_dNightHeatOff, row.nightOff);
        // The power is a quotient, so a few units in the last place are allowed. The thresholds
        // are whole numbers that a double holds exactly and are compared as such.
        EXPECT_DOUBLE_EQ(heater->m_dPowerUsage, row.power);
        EXPECT_EQ(heater->m_bOn, 1);
        EXPECT_EQ(heater->m_bWorking, 1);
    }
}

TEST_F(MachinesTest, TheInsectsTakeTheirScreenPositions)
{
    struct InsectRow {
        const char* insects;
        // Sized by kInsectSlots and not by the values given. If the constant grew, the added slots
        // would be expected at 0, 0 until positions were written for them.
        int32_t positions[kInsectSlots][2];
    };
    const InsectRow rows[] = {
        {"fr10Log", {{568, 110}, {478, 21}, {76, 80}, {233, 228}, {174, 43}, {383, 11}, {256, 79}}},
        {"fs9term",
         {{215, 184}, {188, 57}, {384, 99}, {289, 163}, {484, 302}, {135, 31}, {7, 196}}},
    };
    for (const InsectRow& row : rows) {
        auto* insects = Feature<CInsects>(row.insects);
        ASSERT_NE(insects, nullptr);
        // The slots are compared in order, x and then y, and the slot number follows the name in a
        // failure message.
        for (uint32_t k = 0; k < kInsectSlots; ++k) {
            EXPECT_EQ(insects->m_aSlots[k].x, row.positions[k][0]) << row.insects << k;
            EXPECT_EQ(insects->m_aSlots[k].y, row.positions[k][1]) << row.insects << k;
        }
    }
}

// Reads the flags straight after the build, with no timer event sent in between.
TEST_F(MachinesTest, TheActivatedMachinesRunBeforeTheFirstTimerEvent)
{
    for (const char* name : {"fwindmill", "fsolargen", "fce3fount", "fce4fount", "fce15fount",
                             "fce7fire1", "fce7fire2", "fce7fire3", "fce7fire4", "fbo1Tide"}) {
        CFeature* feature = g_World.FindFeature(name);
        ASSERT_NE(feature, nullptr) << name;
        EXPECT_EQ(feature->m_bActive, 1) << name;
        // The generators supply power rather than run on it.
        if (name[1] != 'w' && name[1] != 's') {
            EXPECT_EQ(feature->m_bRunning, 1) << name;
        }
    }
    // The first rain machine's window is the whole day; the other two keep their own.
    EXPECT_EQ(Feature<CRainMachine>("fr1rain")->m_dwTimeActivate, 0u);
    // 86400 is the number of seconds in a day, so the window runs from midnight to midnight.
    EXPECT_EQ(Feature<CRainMachine>("fr1rain")->m_dwTimeDeactivate, 86400u);
    for (const char* rain : {"fr1rain", "fr6rain", "fr9rain"}) {
        // Being switched on is separate from running, which is not checked here. fs2rain is the
        // contrast, a rain machine that starts switched off.
        EXPECT_EQ(g_World.FindFeature(rain)->m_bOn, 1) << rain;
    }
    EXPECT_EQ(g_World.FindFeature("fs2rain")->m_bOn, 0);
}

// The test builds the world itself.
class MachinesBuildTest : public WorldDataTest {
protected:
    // The base fixture takes down only what it set up, so the world built in the test body is
    // destroyed here, while the engine and the drive are still there.
    void TearDown() override
    {
        DestroyWorld();
        WorldDataTest::TearDown();
    }
};

TEST_F(MachinesBuildTest, AtNoonRainMachinesSwitchedOnInTheirWindowRunOnceTheirCircuitsExist)
{
    // The clock as a loaded game might hold it while the world is built.
    g_Timeline.m_dwTimeOfDay = 43200;
    BuildWorld();
    EXPECT_TRUE(LogLines().empty());
    for (const char* rain : {"fr1rain", "fr6rain", "fr9rain"}) {
        CFeature* feature = g_World.FindFeature(rain);
        ASSERT_NE(feature, nullptr) << rain;
        // Both flags are asked for: active says the machine was started, running that it also
        // works. The rain machines are made before the water flows, so this covers the state after
        // the last step.
        EXPECT_EQ(feature->m_bActive, 1) << rain;
        EXPECT_EQ(feature->m_bRunning, 1) << rain;
    }
    EXPECT_EQ(g_World.FindFeature("fbo1Tide")->m_bRunning, 1);
    // fr6rain's rain falls: its three flows, built after the machines, are on.
    for (size_t flow = 31; flow <= 33; ++flow) {
        EXPECT_EQ(g_World.m_waterflows[flow]->m_wId, 102u) << flow + 1;
        EXPECT_EQ(g_World.m_waterflows[flow]->m_bOn, 1) << flow + 1;
    }
}

TEST_F(MachinesBuildTest, AMissingLastTunnelStopsTheSealsAndMarksTheWorld)
{
    std::vector<std::string> featureLines;
    // Goes through the steps by hand because the site has to be changed after it is made and
    // before the features look it up, and BuildWorld gives no place for that.
    for (void (*step)() : kWorldBuildSteps) {
        if (step == InitFeatures) {
            CSite* t10 = g_World.FindSite("T10");
            ASSERT_NE(t10, nullptr);
            // The site stays in the world under another name, so the lookup of T10 fails while the
            // object can still be examined below.
            std::strcpy(t10->m_szName, "T10X");
            engine->calls.clear();
        }
        step();
        // The log is taken right after this step, so lines from later steps, which build on the
        // incomplete world, do not get into the comparison.
        if (step == InitFeatures) featureLines = LogLines();
    }
    // The lines are compared in order and number. The second reports 185 - 4 = 181 features of the
    // 185 wanted.
    EXPECT_EQ(featureLines,
              (std::vector<std::string>{"BLAHHHAHHHHH!! get site ptr failed in InitFeatures()",
                                        "World build: features has " +
                                            std::to_string(kMachineFeatures - 4) + " of " +
                                            std::to_string(kMachineFeatures)}));
    EXPECT_EQ(g_bWorldIncomplete, 1u);
    // 210 - 4 = 206. The steps after the failed one still ran and added their 25 features.
    EXPECT_EQ(g_World.m_features.size(), kFeatures - 4);
    EXPECT_EQ(g_World.FindSite("T10X")->m_pFeature, nullptr);
    // fsoseal joins T9 and T10 in a whole world. Here it is still built and linked to the site
    // that was found.
    EXPECT_EQ(g_World.FindSite("T9")->m_pFeature, g_World.FindFeature("fsoseal"));
    // With four features fewer, index 185 - 5 = 180 is the last one the step registered, so the
    // seals after fsoseal are the ones missing.
    EXPECT_STREQ(g_World.m_features[kMachineFeatures - 5]->m_szName, "fsoseal");
    for (const char* seal : {"frpseal", "fspseal", "fdpseal", "fopseal"}) {
        EXPECT_EQ(g_World.FindFeature(seal), nullptr) << seal;
    }
}

}  // namespace
