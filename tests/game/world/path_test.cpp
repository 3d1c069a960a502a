// Paths: the destination lookup, the saved display flags and the energy a walk costs.
#include <gtest/gtest.h>

#include <string>

#include "game/world/path.h"
#include "game/world/world.h"
#include "tests/support/game_fixture.h"

namespace {

class PathTest : public GameTest {
protected:
    // Looks for the text anywhere in a line, so a test need not know the whole message.
    bool Logged(const std::string& part) const
    {
        for (const std::string& line : LogLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PathTest, DestinationIsLookedUpAndAnUnknownOneLogged)
{
    auto* r10 = new RecordingSite("R10");
    g_World.AddSite(r10);
    // The name is given in lower case and still finds the site R10, so the lookup ignores case.
    CPath known(nullptr, "r10", 904, "L_R4R10", 0x400000, 0x100000, 12.0);
    EXPECT_EQ(known.m_pDestination, r10);
    EXPECT_STREQ(known.m_szImage, "L_R4R10");
    CPath lost(nullptr, "R99", 0, "L_R4R99", 0, 0, 1.0);
    // An unknown name leaves a null destination that users of the path must expect.
    EXPECT_EQ(lost.m_pDestination, nullptr);
    EXPECT_TRUE(Logged("CPath::CPath iffy site name, R99"));
}

TEST_F(PathTest, EnergyCostGrowsWithTheLoad)
{
    // Without a load the cost is a hundredth of the first argument. A load of 10 lifts the cost
    // for 100 from 1.0 to 1.3.
    EXPECT_DOUBLE_EQ(CPath::GetEnergyCost(9.0, 0.0), 0.09);
    EXPECT_DOUBLE_EQ(CPath::GetEnergyCost(100.0, 10.0), 1.3);
}

TEST_F(PathTest, DisplayFlagsAreTheSavedWord)
{
    CPath path;
    // The top bit is set to show that all 32 bits survive.
    path.m_dwDisplayFlags = 0x80001000;
    plat::ByteWriter w;
    path.Save(w);
    ASSERT_EQ(w.Bytes().size(), 4u);
    CPath copy;
    plat::ByteReader r(w.Bytes().data(), 4);
    EXPECT_TRUE(copy.Load(r));
    EXPECT_EQ(copy.m_dwDisplayFlags, 0x80001000u);
    // Three of the four bytes are not enough, and Load must report it.
    plat::ByteReader shortReader(w.Bytes().data(), 3);
    EXPECT_FALSE(copy.Load(shortReader));
}

}  // namespace
