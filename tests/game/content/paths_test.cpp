// The paths between the sites of the built world, and the build without one of their owners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

std::string Way(const CPath* path)
{
    return std::string(path->m_pSite->m_szName) + "-" + path->m_pDestination->m_szName;
}

std::vector<const CPath*> AllPaths()
{
    std::vector<const CPath*> paths;
    for (const CSite* site : g_World.m_sites)
        paths.insert(paths.end(), site->m_paths.begin(), site->m_paths.end());
    return paths;
}

TEST_F(PathsTest, EveryPathLeadsToASiteAndMostHaveAWayBack)
{
    EXPECT_TRUE(LogLines().empty()) << "no destination is iffy";
    const auto paths = AllPaths();
    ASSERT_EQ(paths.size(), 206u);
    size_t owners = 0;
    for (const CSite* site : g_World.m_sites) {
        owners += !site->m_paths.empty();
        EXPECT_LE(site->m_paths.size(), 5u) << site->m_szName;
    }
    EXPECT_EQ(owners, 87u);
    for (const char* none : {"DB8", "EAngel1", "EAngel2", "EPeyote1", "EDeath", "EGameEnd"}) {
        EXPECT_TRUE(g_World.FindSite(none)->m_paths.empty()) << none;
    }

    // One way only through the seals; the reverse of a path named by its two ends is found by
    // its name.
    const std::set<std::string> oneWay = {"T3-T5", "T4-T2", "T9-T11", "T10-T8"};
    std::set<std::string> ways;
    for (const CPath* path : paths) {
        ASSERT_NE(path->m_pDestination, nullptr) << path->m_szImage;
        ways.insert(Way(path));
    }
    std::set<std::string> withoutReturn;
    size_t namedBack = 0;
    for (const CPath* path : paths) {
        const std::string from = path->m_pSite->m_szName, to = path->m_pDestination->m_szName;
        if (!ways.count(to + "-" + from)) withoutReturn.insert(Way(path));
        const CPath* back = path->ReversePath();
        if (plat::EqualsNoCase(path->m_szImage, "L_" + from + to) && !oneWay.count(Way(path))) {
            ASSERT_NE(back, nullptr) << Way(path);
            EXPECT_EQ(back->m_pDestination, path->m_pSite) << Way(path);
            ++namedBack;
        }
    }
    EXPECT_EQ(withoutReturn, oneWay);
    EXPECT_EQ(namedBack, 206u - 28u - 4u);

    // The first and last rows, and a row with the shorter link name.
    const CPath* first = g_World.FindSite("R1")->m_paths[0];
    EXPECT_EQ(Way(first), "R1-R3");
    EXPECT_EQ(first->m_nViewX, 200);
    EXPECT_STREQ(first->m_szImage, "L_R1R3");
    EXPECT_EQ(first->m_dwJourneyFlags, 0x400002u);
    EXPECT_EQ(first->m_dwDisplayFlags, 0x100000u);
    EXPECT_EQ(first->m_dLength, 305.0);
    const CPath* last = g_World.FindSite("T12")->m_paths[1];
    EXPECT_EQ(Way(last), "T12-T11");
    EXPECT_EQ(last->m_dwJourneyFlags, 0x8000u);
    const CPath* lift = g_World.FindSite("R3")->m_paths[4];
    EXPECT_STREQ(lift->m_szImage, "L_R3LIFT");
    EXPECT_EQ(lift->m_dwDisplayFlags, 0x4000281u);
    EXPECT_EQ(g_World.FindSite("W1")->m_paths[0]->m_dwJourneyFlags, 0x80000000u);
}

TEST_F(PathsTest, VisitedBitsPairUpAndSixteenPathsStartClosed)
{
    std::map<uint32_t, std::vector<std::string>> visited;
    std::set<std::string> closed;
    for (const CPath* path : AllPaths()) {
        const uint32_t journey = path->m_dwJourneyFlags;
        if ((journey == 0x400000u || journey == 0x800000u) || (journey & 0xFF000000u) ||
            !(journey & 0xC00000u)) {
            // No visited bit: biome bit alone, or another kind of journey.
        } else {
            visited[journey].push_back(Way(path));
        }
        if (path->m_dwDisplayFlags & 0x80000000u) closed.insert(Way(path));
    }
    std::set<uint32_t> expected;
    for (uint32_t bit = 0x1; bit <= 0x4000; bit <<= 1) expected.insert(0x400000u | bit);
    for (uint32_t bit = 0x1; bit <= 0x800; bit <<= 1) expected.insert(0x800000u | bit);
    ASSERT_EQ(expected.size(), 27u);
    std::set<uint32_t> found;
    for (const auto& [bit, ways] : visited) {
        found.insert(bit);
        ASSERT_EQ(ways.size(), 2u) << std::hex << bit;
        // One each way.
        const auto dash0 = ways[0].find('-');
        EXPECT_EQ(ways[1], ways[0].substr(dash0 + 1) + "-" + ways[0].substr(0, dash0));
    }
    EXPECT_EQ(found, expected);

    const std::set<std::string> closedWays = {
        "R1-R7", "R1-R11", "R3-R6", "R3-R8", "R4-R2", "R5-R6",  "R6-R3",     "R6-R5",
        "R6-R8", "R8-R3",  "R8-R6", "R8-R9", "R9-R8", "R11-R1", "PH15-PH13", "DB6-DB6Cave"};
    EXPECT_EQ(closed, closedWays);
}

class PathsWithoutT12Test : public WorldDataTest {
protected:
    void TearDown() override
    {
        DestroyWorld();
        WorldDataTest::TearDown();
    }
};

TEST_F(PathsWithoutT12Test, AMissingOwnerStopsThePathsAndMarksTheWorld)
{
    // T12 loses its name after the sites are built and before the paths look for it.
    for (void (*step)() : kWorldBuildSteps) {
        step();
        if (step != InitSites) continue;
        CSite* t12 = g_World.FindSite("T12");
        ASSERT_NE(t12, nullptr);
        std::strcpy(t12->m_szName, "T12X");
        engine->calls.clear();
    }
    CSite* t12 = g_World.FindSite("T12X");
    ASSERT_NE(t12, nullptr);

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
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(t12->m_paths.empty());
    EXPECT_EQ(AllPaths().size(), 204u);
    EXPECT_EQ(g_bWorldIncomplete, 1u);
    // Every later operation ran.
    EXPECT_NE(g_World.m_pOcean, nullptr);
    EXPECT_EQ(g_World.m_waterTanks.size(), 66u);
    EXPECT_EQ(g_World.m_localFX.size(), 84u);
    EXPECT_EQ(g_Timeline.m_dwTime, 28800u);
    EXPECT_NE(g_Self.m_pSite, nullptr);
}

}  // namespace
