// The paths between the sites of the built world, and the build without one of their owners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "tests/game/content/built_world.h"

namespace {

using PathsTest = BuiltWorldTest;

// Builds the key by which the tests name a path, such as "R1-R3". It uses the names stored in the
// sites, so the letter case is the site's own: the path the row table writes as DB6 to DB6CAVE
// comes out as "DB6-DB6Cave". The destination is dereferenced, so the path must have one.
std::string Way(const CPath* path)
{
    // The first name is wrapped in std::string so that + joins text; a character array and a
    // literal cannot be added to each other.
    return std::string(path->m_pSite->m_szName) + "-" + path->m_pDestination->m_szName;
}

// Gathers the paths by walking the sites in world order and, within a site, its paths in their own
// order. The pointers still belong to the world and are good until it is destroyed.
std::vector<const CPath*> AllPaths()
{
    std::vector<const CPath*> paths;
    for (const CSite* site : g_World.m_sites)
        paths.insert(paths.end(), site->m_paths.begin(), site->m_paths.end());
    return paths;
}

// Checks the paths as a graph: how many there are, which sites have none, and whether each can be
// walked back. The way back is tested twice, by the names of the two ends and by ReversePath, so
// the two methods check each other.
TEST_F(PathsTest, EveryPathLeadsToASiteAndMostHaveAWayBack)
{
    // Comes first because a destination that was not found leaves a line in the log, which
    // explains any failure further down.
    EXPECT_TRUE(LogLines().empty()) << "no destination is iffy";
    const auto paths = AllPaths();
    // The sum for namedBack at the end starts from this total, so the test stops here if it is
    // off.
    ASSERT_EQ(paths.size(), 206u);
    size_t owners = 0;
    for (const CSite* site : g_World.m_sites) {
        // The comparison adds 1 for a site with at least one path and 0 for a site without.
        owners += !site->m_paths.empty();
        // Five is reached: R3 leads to R1, R5, R6, R8 and the lift, and BPOD leads to its five
        // neighbours.
        EXPECT_LE(site->m_paths.size(), 5u) << site->m_szName;
    }
    // The owners are the distinct first names of the row table in the next test: its 206 rows
    // belong to 87 sites.
    EXPECT_EQ(owners, 87u);
    // These sites exist but own no path, so they add nothing to owners.
    for (const char* none : {"DB8", "EAngel1", "EAngel2", "EPeyote1", "EDeath", "EGameEnd"}) {
        EXPECT_TRUE(g_World.FindSite(none)->m_paths.empty()) << none;
    }

    // One way only through the seals; the reverse of a path named by its two ends is found by
    // its name.
    const std::set<std::string> oneWay = {"T3-T5", "T4-T2", "T9-T11", "T10-T8"};
    // Has to be complete before any reverse is looked up, hence two passes over the paths. R1-R3
    // is met before R3-R1, so a single pass would report R1-R3 as having no return.
    std::set<std::string> ways;
    for (const CPath* path : paths) {
        // Way reads the destination's name, so a path without one must end the test before the
        // call on the next line.
        ASSERT_NE(path->m_pDestination, nullptr) << path->m_szImage;
        ways.insert(Way(path));
    }
    // Collects what really lacks a return, to be compared as a whole with oneWay, so that a
    // missing one-way path shows up as well as an extra one.
    std::set<std::string> withoutReturn;
    size_t namedBack = 0;
    for (const CPath* path : paths) {
        const std::string from = path->m_pSite->m_szName, to = path->m_pDestination->m_szName;
        // For T3-T5 this looks for "T5-T3". T5 leads to T4 and T6 but not to T3, so T3-T5 lands in
        // the set.
        if (!ways.count(to + "-" + from)) withoutReturn.insert(Way(path));
        const CPath* back = path->ReversePath();
        // Picks the paths whose image is "L_" followed by both site names, as L_R1R3 is for R1 and
        // R3. L_R3LIFT fails the test because the destination is BRLIFT, not LIFT. Case is ignored
        // because image names are in capitals while a site name may not be, as with DB6Cave. The
        // four one-way paths do have such names but are left out, having no reverse to find.
        if (plat::EqualsNoCase(path->m_szImage, "L_" + from + to) && !oneWay.count(Way(path))) {
            ASSERT_NE(back, nullptr) << Way(path);
            // A reverse has to end where this path starts. For R1-R3 it must lead to R1.
            EXPECT_EQ(back->m_pDestination, path->m_pSite) << Way(path);
            ++namedBack;
        }
    }
    EXPECT_EQ(withoutReturn, oneWay);
    // 28 paths use a shortened image name, the ones to and from lifts, the baobab and the cave,
    // and 4 are one way. That leaves 174 which must have been found through their names.
    EXPECT_EQ(namedBack, 206u - 28u - 4u);

    // The first and last rows, and a row with the shorter link name.
    const CPath* first = g_World.FindSite("R1")->m_paths[0];
    // Index 0 is R1's first row, since a site keeps its paths in the order of the rows.
    EXPECT_EQ(Way(first), "R1-R3");
    EXPECT_EQ(first->m_nViewX, 200);
    EXPECT_STREQ(first->m_szImage, "L_R1R3");
    EXPECT_EQ(first->m_dwJourneyFlags, 0x400002u);
    EXPECT_EQ(first->m_dwDisplayFlags, 0x100000u);
    // An exact comparison is sound here because 305 has an exact double representation.
    EXPECT_EQ(first->m_dLength, 305.0);
    // T12 owns the last two rows of the table, so its index 1 is the last path of all.
    const CPath* last = g_World.FindSite("T12")->m_paths[1];
    EXPECT_EQ(Way(last), "T12-T11");
    EXPECT_EQ(last->m_dwJourneyFlags, 0x8000u);
    // R3 has five paths and the lift is the fifth, hence index 4.
    const CPath* lift = g_World.FindSite("R3")->m_paths[4];
    EXPECT_STREQ(lift->m_szImage, "L_R3LIFT");
    EXPECT_EQ(lift->m_dwDisplayFlags, 0x4000281u);
    // Uses the top bit of the 32-bit flags, so the value must be held and compared as unsigned.
    EXPECT_EQ(g_World.FindSite("W1")->m_paths[0]->m_dwJourneyFlags, 0x80000000u);
}

// Compares every path with a row written out in full. A row is matched to a path by its owner and
// by its position among that owner's rows, not by destination, so a change in the order of a
// site's paths fails too.
TEST_F(PathsTest, EveryPathIsAsItsRowSays)
{
    // Rows of one owner must stand in the order in which the site holds its paths. Rows of
    // different owners may be mixed freely, as positions are counted separately for each owner.
    struct Row {
        const char* owner;
        // Written in capitals throughout and compared without regard to case, because the stored
        // site name may be in mixed case.
        const char* destination;
        int32_t viewX;
        const char* image;
        // Both flag words are compared whole, so any bit added to a path has to be added to its
        // row as well.
        uint32_t journeyFlags, displayFlags;
        double length;
    };
    // clang-format off
    const Row rows[] = {
    {"R1", "R3", 200, "L_R1R3", 0x400002u, 0x100000u, 305.0},
    {"R1", "R4", 794, "L_R1R4", 0x400004u, 0x180000u, 269.0},
    {"R1", "R7", 2550, "L_R1R7", 0x400008u, 0x80142000u, 412.0},
    {"R1", "R11", 1622, "L_R1R11", 0x400000u, 0x80108000u, 9.0},
    {"R2", "R4", 16, "L_R2R4", 0x400010u, 0x200000u, 350.0},
    {"R2", "R11", 495, "L_R2R11", 0x400001u, 0x100000u, 323.0},
    {"R3", "R1", 1600, "L_R3R1", 0x400002u, 0x100000u, 305.0},
    {"R3", "R5", 800, "L_R3R5", 0x400020u, 0x100000u, 287.0},
    {"R3", "R6", 393, "L_R3R6", 0x400040u, 0x80102000u, 290.0},
    {"R3", "R8", 2593, "L_R3R8", 0x400080u, 0xc0102000u, 280.0},
    {"R3", "BRLIFT", 2345, "L_R3LIFT", 0x400000u, 0x4000281u, 2.0},
    {"R4", "R1", 2012, "L_R4R1", 0x400004u, 0x140000u, 269.0},
    {"R4", "R2", 2186, "L_R4R2", 0x400010u, 0x80201000u, 350.0},
    {"R4", "R5", 185, "L_R4R5", 0x400100u, 0x100000u, 319.0},
    {"R4", "R10", 904, "L_R4R10", 0x400200u, 0x100000u, 14.0},
    {"R5", "R3", 2080, "L_R5R3", 0x400020u, 0x100000u, 287.0},
    {"R5", "R4", 1279, "L_R5R4", 0x400100u, 0x100000u, 319.0},
    {"R5", "R6", 393, "L_R5R6", 0x400400u, 0x80102000u, 303.0},
    {"R6", "R3", 1526, "L_R6R3", 0x400040u, 0x80102000u, 290.0},
    {"R6", "R5", 1150, "L_R6R5", 0x400400u, 0x80102000u, 303.0},
    {"R6", "R8", 2240, "L_R6R8", 0x400800u, 0xc0104000u, 310.0},
    {"R7", "R1", 1042, "L_R7R1", 0x400008u, 0x182040u, 412.0},
    {"R7", "R8", 242, "L_R7R8", 0x401000u, 0x100000u, 391.0},
    {"R7", "R9", 14, "L_R7R9", 0x402000u, 0x100000u, 354.0},
    {"R7", "RHUT", 1150, "L_R7RHUT", 0x400000u, 0x100000u, 13.0},
    {"RHUT", "R7", 880, "L_RHUTR7", 0x400000u, 0x100000u, 13.0},
    {"R8", "R3", 1075, "L_R8R3", 0x400080u, 0x80102000u, 280.0},
    {"R8", "R6", 400, "L_R8R6", 0x400800u, 0x80104000u, 310.0},
    {"R8", "R7", 1734, "L_R8R7", 0x401000u, 0x100000u, 391.0},
    {"R8", "R9", 1788, "L_R8R9", 0x404000u, 0x80142000u, 288.0},
    {"R9", "R7", 968, "L_R9R7", 0x402000u, 0x100000u, 354.0},
    {"R9", "R8", 675, "L_R9R8", 0x404000u, 0x80182000u, 288.0},
    {"R10", "R4", 2438, "L_R10R4", 0x400200u, 0x100000u, 14.0},
    {"R10", "T1", 0, "L_R10T1", 0x400000u, 0x1000a0u, 2.0},
    {"R11", "R1", 550, "L_R11R1", 0x400000u, 0x80108100u, 9.0},
    {"R11", "R2", 923, "L_R11R2", 0x400001u, 0x100000u, 323.0},
    {"PH1", "PH2", 2496, "L_PH1PH2", 0x8000000u, 0x4000000u, 4.0},
    {"PH1", "PH5", 1360, "L_PH1PH5", 0x8000000u, 0x4000000u, 4.0},
    {"PH1", "PH7", 362, "L_PH1PH7", 0x10000000u, 0x8000000u, 4.0},
    {"PH2", "PH1", 1105, "L_PH2PH1", 0x8000000u, 0x4000000u, 4.0},
    {"PH2", "PH3", 1236, "L_PH2PH3", 0x8000000u, 0x4000000u, 4.0},
    {"PH2", "BP", 1390, "L_PH2BP", 0x300000u, 0x8000000u, 8.0},
    {"PH2", "BPLIFT", 2345, "L_PH2LIFT", 0x8000000u, 0x8000081u, 4.0},
    {"PH3", "PH2", 2380, "L_PH3PH2", 0x8000000u, 0x4000000u, 4.0},
    {"PH5", "PH1", 89, "L_PH5PH1", 0x8000000u, 0x4000000u, 4.0},
    {"PH5", "PH6", 1115, "L_PH5PH6", 0x8000000u, 0x4000000u, 4.0},
    {"PH6", "PH5", 2200, "L_PH6PH5", 0x8000000u, 0x4000000u, 4.0},
    {"PH7", "PH1", 320, "L_PH7PH1", 0x8000000u, 0x8000000u, 4.0},
    {"PH7", "PH8", 850, "L_PH7PH8", 0x10000000u, 0x4000000u, 4.0},
    {"PH7", "PH10", 1540, "L_PH7PH10", 0x20000000u, 0x8000000u, 4.0},
    {"PH8", "PH9", 1250, "L_PH8PH9", 0x8000000u, 0x4000000u, 4.0},
    {"PH8", "PH7", 1830, "L_PH8PH7", 0x8000000u, 0x4000000u, 4.0},
    {"PH9", "PH8", 491, "L_PH9PH8", 0x8000000u, 0x4000000u, 4.0},
    {"PH10", "PH7", 162, "L_PH10PH7", 0x8000000u, 0x8000000u, 4.0},
    {"PH10", "PH11", 348, "L_PH10PH11", 0x20000000u, 0x4000000u, 4.0},
    {"PH11", "PH10", 1580, "L_PH11PH10", 0x20000000u, 0x4000000u, 4.0},
    {"PH11", "PH12", 2081, "L_PH11PH12", 0x20000000u, 0x4000000u, 4.0},
    {"PH11", "PH14", 542, "L_PH11PH14", 0x20000000u, 0x4000000u, 4.0},
    {"PH12", "PH11", 1190, "L_PH12PH11", 0x20000000u, 0x4000000u, 4.0},
    {"PH12", "PH16", 48, "L_PH12PH16", 0x20000000u, 0x4000000u, 4.0},
    {"PH13", "PH15", 692, "L_PH13PH15", 0x20000000u, 0x4000000u, 4.0},
    {"PH14", "PH11", 1620, "L_PH14PH11", 0x20000000u, 0x4000000u, 4.0},
    {"PH14", "PH15", 1932, "L_PH14PH15", 0x20000000u, 0x4000000u, 4.0},
    {"PH14", "PH17", 2113, "L_PH14PH17", 0x20000000u, 0x4000000u, 4.0},
    {"PH15", "PH13", 1599, "L_PH15PH13", 0x20000000u, 0x84010800u, 4.0},
    {"PH15", "PH14", 1260, "L_PH15PH14", 0x20000000u, 0x4000000u, 4.0},
    {"PH15", "PH16", 978, "L_PH15PH16", 0x20000000u, 0x4000000u, 4.0},
    {"PH16", "PH12", 1288, "L_PH16PH12", 0x20000000u, 0x4000000u, 4.0},
    {"PH16", "PH15", 2265, "L_PH16PH15", 0x20000000u, 0x4000000u, 4.0},
    {"PH17", "PH14", 1915, "L_PH17PH14", 0x20000000u, 0x4000000u, 4.0},
    {"PH17", "BPLIFT", 2345, "L_PH17LIFT", 0x20000000u, 0x4000081u, 4.0},
    {"S1", "S2", 2400, "L_S1S2", 0x800001u, 0x400000u, 377.0},
    {"S1", "S5", 740, "L_S1S5", 0x800002u, 0x400000u, 372.0},
    {"S1", "S6", 869, "L_S1S6", 0x800004u, 0x400000u, 368.0},
    {"S1", "BSLIFT", 2345, "L_S1LIFT", 0x800000u, 0x4000081u, 4.0},
    {"S2", "S1", 1120, "L_S2S1", 0x800001u, 0x400000u, 377.0},
    {"S2", "S3", 830, "L_S2S3", 0x800008u, 0x400000u, 256.0},
    {"S2", "S9", 1796, "L_S2S9", 0x800010u, 0x840000u, 427.0},
    {"S3", "S2", 1860, "L_S3S2", 0x800008u, 0x400000u, 256.0},
    {"S3", "S4", 1008, "L_S3S4", 0x800020u, 0x400000u, 260.0},
    {"S3", "S5", 1200, "L_S3S5", 0x800040u, 0x400000u, 287.0},
    {"S4", "S3", 2080, "L_S4S3", 0x800020u, 0x400000u, 260.0},
    {"S4", "S5", 1313, "L_S4S5", 0x800080u, 0x400000u, 258.0},
    {"S4", "S4BAOBAB", 329, "L_S4BAO", 0x800000u, 0x400000u, 7.0},
    {"S4BAOBAB", "S4", 1762, "L_BAOS4", 0x800000u, 0x400000u, 7.0},
    {"S5", "S1", 2020, "L_S5S1", 0x800002u, 0x400000u, 372.0},
    {"S5", "S3", 2480, "L_S5S3", 0x800040u, 0x400000u, 287.0},
    {"S5", "S4", 260, "L_S5S4", 0x800080u, 0x400000u, 258.0},
    {"S5", "S6", 1540, "L_S5S6", 0x800100u, 0x400000u, 366.0},
    {"S6", "S1", 2400, "L_S6S1", 0x800004u, 0x400000u, 368.0},
    {"S6", "S5", 260, "L_S6S5", 0x800100u, 0x400000u, 366.0},
    {"S6", "S7", 1650, "L_S6S7", 0x800200u, 0x840000u, 380.0},
    {"S6", "T7", 0, "L_S6T7", 0x800000u, 0x4000a0u, 4.0},
    {"S7", "S6", 370, "L_S7S6", 0x800200u, 0x880000u, 380.0},
    {"S7", "S8", 80, "L_S7S8", 0x800400u, 0x800000u, 333.0},
    {"S8", "S7", 1269, "L_S8S7", 0x800400u, 0x800000u, 333.0},
    {"S8", "S9", 240, "L_S8S9", 0x800800u, 0x800000u, 342.0},
    {"S9", "S2", 560, "L_S9S2", 0x800010u, 0x880000u, 427.0},
    {"S9", "S8", 1520, "L_S9S8", 0x800800u, 0x800000u, 342.0},
    {"O1", "O2", 269, "L_O1O2", 0x40000000u, 0x800000u, 50.0},
    {"O1", "T12", 0, "L_O1T12", 0x40000000u, 0x8000a0u, 2.0},
    {"O2", "O1", 1656, "L_O2O1", 0x40000000u, 0x800000u, 50.0},
    {"O2", "BOLIFT", 2345, "L_O2LIFT", 0x40000000u, 0x4000081u, 4.0},
    {"W1", "W2", 1458, "L_W1W2", 0x80000000u, 0x2000000u, 5.0},
    {"W1", "W3", 2527, "L_W1W3", 0x80000000u, 0x2000000u, 5.0},
    {"W2", "W1", 842, "L_W2W1", 0x80000000u, 0x2000000u, 5.0},
    {"W2", "W3", 883, "L_W2W3", 0x80000000u, 0x2000000u, 5.0},
    {"W2", "BOLIFT", 883, "L_W2LIFT", 0x80000000u, 0x2000081u, 4.0},
    {"W3", "W1", 2178, "L_W3W1", 0x80000000u, 0x2000000u, 5.0},
    {"W3", "W2", 455, "L_W3W2", 0x80000000u, 0x2000000u, 5.0},
    {"DB1", "DB3", 2107, "L_DB1DB3", 0x1000000u, 0x1040000u, 386.0},
    {"DB1", "DB9", 1756, "L_DB1DB9", 0x1000000u, 0x1000000u, 224.0},
    {"DB1", "T6", 0, "L_DB1T6", 0x1000000u, 0x10000a0u, 2.0},
    {"DB3", "DB1", 400, "L_DB3DB1", 0x1000000u, 0x1080000u, 386.0},
    {"DB3", "DB4", 2100, "L_DB3DB4", 0x1000000u, 0x1000000u, 301.0},
    {"DB4", "DB3", 800, "L_DB4DB3", 0x1000000u, 0x1000000u, 301.0},
    {"DB5", "DB6", 2280, "L_DB5DB6", 0x1000000u, 0x1000000u, 277.0},
    {"DB5", "DB7", 489, "L_DB5DB7", 0x1000000u, 0x1000000u, 250.0},
    {"DB5", "CE11", 178, "L_DB5CE11", 0x4000000u, 0x1000000u, 303.0},
    {"DB6", "DB5", 1500, "L_DB6DB5", 0x1000000u, 0x1000000u, 277.0},
    {"DB6", "DB7", 800, "L_DB6DB7", 0x1000000u, 0x1000000u, 282.0},
    {"DB6", "DB6CAVE", 300, "L_DB6CAVE", 0x1000002u, 0x80020000u, 5.0},
    {"DB6CAVE", "DB6", 1600, "L_CAVEDB6", 0x1000001u, 0x1000000u, 5.0},
    {"DB7", "DB5", 1794, "L_DB7DB5", 0x1000000u, 0x1000000u, 250.0},
    {"DB7", "DB6", 2013, "L_DB7DB6", 0x1000000u, 0x1000000u, 282.0},
    {"DB7", "BDLIFT", 2345, "L_DB7LIFT", 0x1000000u, 0x1000081u, 4.0},
    {"DB9", "DB1", 2226, "L_DB9DB1", 0x1000000u, 0x1000000u, 224.0},
    {"DB9", "CE3", 1051, "L_DB9CE3", 0x4000000u, 0x1000080u, 80.0},
    {"CE3", "DB9", 462, "L_CE3DB9", 0x4000000u, 0x1000000u, 80.0},
    {"CE3", "CE4", 926, "L_CE3CE4", 0x4000000u, 0x1000000u, 60.0},
    {"CE3", "CE7", 119, "L_CE3CE7", 0x4000000u, 0x1000000u, 57.0},
    {"CE7", "CE3", 635, "L_CE7CE3", 0x4000000u, 0x1000000u, 57.0},
    {"CE7", "CE7A", 320, "L_CE7CE7A", 0x4000000u, 0x1000080u, 4.0},
    {"CE7A", "CE7", 1384, "L_CE7ACE7", 0x4000000u, 0x1000000u, 4.0},
    {"CE4", "CE3", 2039, "L_CE4CE3", 0x4000000u, 0x1000000u, 60.0},
    {"CE4", "CE6", 1352, "L_CE4CE6", 0x4000000u, 0x1000000u, 20.0},
    {"CE4", "CE12", 507, "L_CE4CE12", 0x4000000u, 0x1000000u, 14.0},
    {"CE5", "CE6", 492, "L_CE5CE6", 0x4000000u, 0x1000000u, 48.0},
    {"CE5", "CE15", 1538, "L_CE5CE15", 0x4000000u, 0x1000000u, 10.0},
    {"CE6", "CE4", 2197, "L_CE6CE4", 0x4000000u, 0x1000000u, 20.0},
    {"CE6", "CE5", 1788, "L_CE6CE5", 0x4000000u, 0x1000000u, 48.0},
    {"CE6", "CE9", 969, "L_CE6CE9", 0x4000000u, 0x1000000u, 28.0},
    {"CE6", "CE10", 1466, "L_CE6CE10", 0x4000000u, 0x1000000u, 32.0},
    {"CE9", "CE6", 47, "L_CE9CE6", 0x4000000u, 0x1000000u, 28.0},
    {"CE10", "CE6", 187, "L_CE10CE6", 0x4000000u, 0x1000000u, 32.0},
    {"CE10", "CE11", 1616, "L_CE10CE11", 0x4000000u, 0x1000000u, 8.0},
    {"CE10", "CE30", 2042, "L_CE10CE30", 0x4000000u, 0x1000000u, 12.0},
    {"CE11", "DB5", 2301, "L_CE11DB5", 0x1000000u, 0x1000000u, 303.0},
    {"CE11", "CE10", 326, "L_CE11CE10", 0x4000000u, 0x1000000u, 8.0},
    {"CE12", "CE4", 1745, "L_CE12CE4", 0x4000000u, 0x1000000u, 14.0},
    {"CE15", "CE5", 672, "L_CE15CE5", 0x4000000u, 0x1000000u, 10.0},
    {"CE30", "CE10", 918, "L_CE30CE10", 0x4000000u, 0x1000000u, 12.0},
    {"BPOD", "BR", 1601, "L_BPODBR", 0x210000u, 0x4000088u, 4.0},
    {"BPOD", "BS", 1392, "L_BPODBS", 0x220000u, 0x4000088u, 4.0},
    {"BPOD", "BO", 1138, "L_BPODBO", 0x240000u, 0x4000088u, 4.0},
    {"BPOD", "BD", 1192, "L_BPODBD", 0x280000u, 0x4000088u, 4.0},
    {"BPOD", "BP", 1577, "L_BPODBP", 0x300000u, 0x4000088u, 4.0},
    {"BR", "BRLIFT", 2337, "L_BRLIFT", 0x210000u, 0x4000081u, 4.0},
    {"BR", "BPOD", 0, "L_BRBPOD", 0x210000u, 0x4000084u, 4.0},
    {"BRLIFT", "BR", 313, "L_LIFTBR", 0x210000u, 0x4000082u, 4.0},
    {"BRLIFT", "R3", 814, "L_LIFTR3", 0x400000u, 0x100082u, 4.0},
    {"BS", "BSLIFT", 2337, "L_BSLIFT", 0x220000u, 0x4000081u, 4.0},
    {"BS", "BPOD", 0, "L_BSBPOD", 0x220000u, 0x4000084u, 4.0},
    {"BSLIFT", "BS", 643, "L_LIFTBS", 0x220000u, 0x4000082u, 4.0},
    {"BSLIFT", "S1", 1392, "L_LIFTS1", 0x800000u, 0x400082u, 4.0},
    {"BO", "BOLIFT", 2337, "L_BOLIFT", 0x240000u, 0x4000081u, 4.0},
    {"BO", "BPOD", 0, "L_BOBPOD", 0x240000u, 0x4000084u, 4.0},
    {"BOLIFT", "BO", 738, "L_LIFTBO", 0x240000u, 0x4000082u, 4.0},
    {"BOLIFT", "O2", 1432, "L_LIFTO2", 0x40000000u, 0x800082u, 4.0},
    {"BOLIFT", "W2", 809, "L_LIFTW2", 0x80000000u, 0x2000082u, 4.0},
    {"BD", "BROCK", 938, "L_BDBROCK", 0x280000u, 0x1000000u, 4.0},
    {"BD", "BDLIFT", 2337, "L_BDLIFT", 0x280000u, 0x4000081u, 4.0},
    {"BD", "BPOD", 0, "L_BDBPOD", 0x280000u, 0x4000084u, 4.0},
    {"BDLIFT", "BD", 1619, "L_LIFTBD", 0x280000u, 0x4000082u, 4.0},
    {"BDLIFT", "DB7", 2312, "L_LIFTDB7", 0x1000000u, 0x1000082u, 4.0},
    {"BP", "BPLIFT", 2337, "L_BPLIFT", 0x300000u, 0x4000081u, 4.0},
    {"BP", "BPOD", 0, "L_BPBPOD", 0x300000u, 0x4000084u, 4.0},
    {"BP", "PH2", 1236, "L_BPPH2", 0x8000000u, 0x8000000u, 8.0},
    {"BPLIFT", "BP", 252, "L_LIFTBP", 0x300000u, 0x4000082u, 4.0},
    {"BPLIFT", "PH2", 1296, "L_LIFTPH2", 0x8000000u, 0x4000082u, 4.0},
    {"BPLIFT", "PH17", 573, "L_LIFTPH17", 0x20000000u, 0x4000082u, 4.0},
    {"BROCK", "BD", 404, "L_BROCKBD", 0x280000u, 0x1000000u, 50.0},
    {"T1", "R10", 2023, "L_T1R10", 0x400000u, 0x4000000u, 2.0},
    {"T1", "T2", 950, "L_T1T2", 0x2000000u, 0x8000000u, 10.0},
    {"T2", "T3", 309, "L_T2T3", 0x2000000u, 0x2000000u, 480.0},
    {"T2", "T1", 0, "L_T2T1", 0x2000000u, 0x8000010u, 10.0},
    {"T3", "T2", 1587, "L_T3T2", 0x2000000u, 0x2000000u, 480.0},
    {"T3", "T5", 328, "L_T3T5", 0x2000000u, 0x2000000u, 480.0},
    {"T4", "T2", 1587, "L_T4T2", 0x2000000u, 0x2000000u, 480.0},
    {"T4", "T5", 328, "L_T4T5", 0x2000000u, 0x2000000u, 480.0},
    {"T5", "T4", 309, "L_T5T4", 0x2000000u, 0x2000000u, 480.0},
    {"T5", "T6", 0, "L_T5T6", 0x2000000u, 0x8000010u, 10.0},
    {"T6", "DB1", 1683, "L_T6DB1", 0x1000000u, 0x4000200u, 2.0},
    {"T6", "T5", 950, "L_T6T5", 0x2000000u, 0x8000000u, 10.0},
    {"T7", "S6", 402, "L_T7S6", 0x800000u, 0x4000000u, 2.0},
    {"T7", "T8", 950, "L_T7T8", 0x8000u, 0x8000000u, 10.0},
    {"T8", "T9", 309, "L_T8T9", 0x8000u, 0x2000000u, 480.0},
    {"T8", "T7", 0, "L_T8T7", 0x8000u, 0x8000010u, 10.0},
    {"T9", "T8", 1587, "L_T9T8", 0x8000u, 0x2000000u, 480.0},
    {"T9", "T11", 328, "L_T9T11", 0x8000u, 0x2000000u, 480.0},
    {"T10", "T8", 1587, "L_T10T8", 0x8000u, 0x2000000u, 480.0},
    {"T10", "T11", 328, "L_T10T11", 0x8000u, 0x2000000u, 480.0},
    {"T11", "T10", 309, "L_T11T10", 0x8000u, 0x2000000u, 480.0},
    {"T11", "T12", 0, "L_T11T12", 0x8000u, 0x8000010u, 10.0},
    {"T12", "O1", 1037, "L_T12O1", 0x40000000u, 0x4000000u, 2.0},
    {"T12", "T11", 950, "L_T12T11", 0x8000u, 0x8000000u, 10.0},
    };
    // clang-format on
    ASSERT_EQ(std::size(rows), 206u);
    // Counts the rows met so far for each owner. It serves first as the next index into the
    // owner's paths and, after the loop, as the number of paths the owner should have.
    std::map<std::string, size_t> nextOfOwner;
    for (const Row& row : rows) {
        // A new owner starts at 0, and the increment happens after the value is taken. R1's four
        // rows get 0, 1, 2 and 3 and leave its count at 4.
        const size_t at = nextOfOwner[row.owner]++;
        // Puts the owner and position into every failure message of this round, since the checks
        // below do not name the row themselves.
        SCOPED_TRACE(std::string(row.owner) + " path " + std::to_string(at));
        const CSite* owner = g_World.FindSite(row.owner);
        ASSERT_NE(owner, nullptr);
        // Guards the indexing on the next line: a site with fewer paths than rows ends the test
        // instead of reading past the vector.
        ASSERT_LT(at, owner->m_paths.size());
        const CPath* path = owner->m_paths[at];
        ASSERT_NE(path->m_pDestination, nullptr);
        // The destination is found by its name in any case.
        EXPECT_TRUE(plat::EqualsNoCase(path->m_pDestination->m_szName, row.destination))
            << path->m_pDestination->m_szName;
        EXPECT_EQ(path->m_nViewX, row.viewX);
        EXPECT_STREQ(path->m_szImage, row.image);
        EXPECT_EQ(path->m_dwJourneyFlags, row.journeyFlags);
        EXPECT_EQ(path->m_dwDisplayFlags, row.displayFlags);
        // Allows a difference of a few units in the last place, where EXPECT_EQ on doubles would
        // demand identical values.
        EXPECT_DOUBLE_EQ(path->m_dLength, row.length);
    }
    // The loop above proves that each row has its path; this proves that no owner has a path
    // without a row. A site with paths but no row at all would raise the total of 206 checked in
    // the first test.
    for (const auto& [owner, count] : nextOfOwner)
        EXPECT_EQ(g_World.FindSite(owner.c_str())->m_paths.size(), count) << owner;
}

// Looks at two things held in the flags: the visited bit, which the two directions of one way
// share, and the top display bit, which marks a path that starts closed.
TEST_F(PathsTest, VisitedBitsPairUpAndSixteenPathsStartClosed)
{
    // Keyed by the whole journey word, biome bit included, because the same low bit is used in
    // both biomes: 0x400001 and 0x800001 are different ways.
    std::map<uint32_t, std::vector<std::string>> visited;
    std::set<std::string> closed;
    for (const CPath* path : AllPaths()) {
        const uint32_t journey = path->m_dwJourneyFlags;
        // Three kinds have no visited bit to pair. 0x400000, as on R1-R11, is a bare biome bit.
        // 0x1000002, on DB6-DB6Cave, has low bits but also one in the top byte. 0x8000, as on
        // T12-T11, has neither biome bit. What is left, such as 0x400002, goes to the other
        // branch.
        if ((journey == 0x400000u || journey == 0x800000u) || (journey & 0xFF000000u) ||
            !(journey & 0xC00000u)) {
            // No visited bit: biome bit alone, or another kind of journey.
        } else {
            visited[journey].push_back(Way(path));
        }
        // Tested on its own, apart from the journey flags, so a path without a visited bit can be
        // closed too, as PH15-PH13 is.
        if (path->m_dwDisplayFlags & 0x80000000u) closed.insert(Way(path));
    }
    // Lists the journey words that must occur, built from the bit ranges and not from the paths,
    // so that a gap in the numbering is noticed.
    std::set<uint32_t> expected;
    // Runs from 0x1 to 0x4000, which is 15 bits; the next line runs to 0x800, which is 12.
    for (uint32_t bit = 0x1; bit <= 0x4000; bit <<= 1) expected.insert(0x400000u | bit);
    for (uint32_t bit = 0x1; bit <= 0x800; bit <<= 1) expected.insert(0x800000u | bit);
    // 15 and 12 make 27. This checks the two loops above, not the world.
    ASSERT_EQ(expected.size(), 27u);
    std::set<uint32_t> found;
    for (const auto& [bit, ways] : visited) {
        found.insert(bit);
        // Must hold before ways[1] is read. A single entry would mean a way marked from one side
        // only, three or more a bit shared by different ways.
        ASSERT_EQ(ways.size(), 2u) << std::hex << bit;
        // One each way.
        const auto dash0 = ways[0].find('-');
        // Swaps the halves around the dash: "R1-R3" has it at position 2, which gives "R3" + "-" +
        // "R1". This relies on site names having no dash of their own.
        EXPECT_EQ(ways[1], ways[0].substr(dash0 + 1) + "-" + ways[0].substr(0, dash0));
    }
    // Equality works both ways: no expected bit is unused, and no path carries a bit outside the
    // two ranges.
    EXPECT_EQ(found, expected);

    // Closing belongs to a direction, not to a way. R3-R6 and R6-R3 are both here, but R4-R2 is
    // closed while R2-R4 is open.
    const std::set<std::string> closedWays = {
        "R1-R7", "R1-R11", "R3-R6", "R3-R8", "R4-R2", "R5-R6",  "R6-R3",     "R6-R5",
        "R6-R8", "R8-R3",  "R8-R6", "R8-R9", "R9-R8", "R11-R1", "PH15-PH13", "DB6-DB6Cave"};
    EXPECT_EQ(closed, closedWays);
}

// The test body runs the build steps itself, so that it can change a site between two of them. In
// return the fixture has to destroy the world.
class PathsWithoutT12Test : public WorldDataTest {
protected:
    // GoogleTest calls this even when an ASSERT has ended the body early, so a partly checked
    // world is still removed before the next test.
    void TearDown() override
    {
        // Comes before the base class's TearDown, so the world goes while the base fixture is
        // still set up.
        DestroyWorld();
        WorldDataTest::TearDown();
    }
};

// Shows that a missing owner stops the rows from there on but not the build. T12 suits this
// because its two rows are the last, so all the other paths are made first.
TEST_F(PathsWithoutT12Test, AMissingOwnerStopsThePathsAndMarksTheWorld)
{
    // T12 loses its name after the sites are built and before the paths look for it.
    for (void (*step)() : kWorldBuildSteps) {
        // The step runs before the check below it, so the renaming falls after InitSites has
        // finished and before the next step starts.
        step();
        if (step != InitSites) continue;
        CSite* t12 = g_World.FindSite("T12");
        ASSERT_NE(t12, nullptr);
        // Renaming keeps the site in the world: lookups of "T12" fail from now on, yet the test
        // can still reach the site under its new name.
        std::strcpy(t12->m_szName, "T12X");
        // Drops what was recorded up to here, so the log compared below starts with the steps
        // after InitSites.
        engine->calls.clear();
    }
    CSite* t12 = g_World.FindSite("T12X");
    ASSERT_NE(t12, nullptr);

    // The two iffy lines come from O1-T12 and T11-T12, which lead to T12 from other sites. Those
    // paths are still built and counted; T12's own two are not, hence 204 of 206.
    const std::vector<std::string> lines = LogLines();
    const std::vector<std::string> expected = {"VivaGame.dll: CPath::CPath iffy site name, T12",
                                               "VivaGame.dll: CPath::CPath iffy site name, T12",
                                               "InitPaths site not found",
                                               "World build: paths has 204 of 206",
                                               // fo1htch is the site feature of T12.
                                               "VivaGame.dll: Unrecognised site - T12",
                                               // The ocean's rain there is built without a site.
                                               "VivaGame.dll - duff site name in CRainFX "
                                               "contructor - T12"};
    // Compares the whole log in order, so an extra message from any later step fails the test as
    // well.
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(t12->m_paths.empty());
    // AllPaths does not touch the destinations, so it can be used here although two of them were
    // not found.
    EXPECT_EQ(AllPaths().size(), 204u);
    EXPECT_EQ(g_bWorldIncomplete, 1u);
    // Every later operation ran.
    EXPECT_NE(g_World.m_pOcean, nullptr);
    // The counts are full ones, showing that the steps after the paths did their work and were not
    // merely called.
    EXPECT_EQ(g_World.m_waterTanks.size(), 66u);
    EXPECT_EQ(g_World.m_localFX.size(), 84u);
    // 28800 seconds is 08:00, the time at which the world starts.
    EXPECT_EQ(g_Timeline.m_dwTime, 28800u);
    EXPECT_NE(g_Self.m_pSite, nullptr);
}

}  // namespace
