// Papers and maps: the lookup page and the way back, the third poem, the walked routes and a
// jump that fails.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/objects/paper.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "tests/support/object_fixture.h"

namespace {

// Follows papers by the calls they send to the fake engine: a page jump when one is used, another
// when the player leaves the lookup page, and images switched on for the maps. The helpers pick
// those calls out of the engine's list in the order sent. A test sets the player's page with At
// before each step, because the paper decides by page what a click, a key or a page load means.
class PaperTest : public ObjectTest {
protected:
    // The length is bounded because a name that fills the whole field has no terminating zero.
    std::string Field(const char (&field)[kCfNameSize]) const
    {
        return std::string(field, strnlen(field, kCfNameSize));
    }
    // The jumps sent: page and start position.
    struct Jump {
        std::string page;
        int32_t x, y;
        bool operator==(const Jump&) const = default;
    };
    std::vector<Jump> Jumps() const
    {
        std::vector<Jump> out;
        for (const auto& c : engine->calls)
            if (c.code == kCfGotoPage) out.push_back({Field(c.block.page), c.block.x, c.block.y});
        return out;
    }
    // The images made visible through code 11.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> out;
        for (const auto& c : engine->calls)
            if (c.code == kCfSetImageVisibility && uint32_t{c.block.flag1} == 1)
                out.push_back(Field(c.block.image));
        return out;
    }

    // Lives in the fixture and is not added to the world; the tests call it directly.
    CPaper file1{"file1", 262, 0, "xfile1", 1.0};
};

// Use remembers the page it was called from, and the right button jumps back there. The first
// three pages are returned to at 0,0; on R4_L and S1 the player lands at the current view offset
// and height 328.
TEST_F(PaperTest, UsingItOpensTheLookupPageAndReturningLandsByThePagesKind)
{
    struct Row {
        const char* from;
        bool wholePage;
    };
    for (const Row& row : {Row{"AR1PA", true}, Row{"FRCHARGE", true}, Row{"NBED", true},
                           Row{"R4_L", false}, Row{"S1", false}}) {
        SCOPED_TRACE(row.from);
        engine->calls.clear();
        At(row.from);
        ASSERT_EQ(file1.OnUse(), 1u);
        EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
                  (std::vector<std::string>{"sounds\\objects\\paprfld4.wav"}));
        // The test puts the player on the lookup page itself. The capitals differ from the paper's
        // own xfile1, so the match must ignore case.
        At("XFILE1");
        EXPECT_EQ(file1.OnRightButton(), 1u);
        const int32_t x = row.wholePage ? 0 : g_Self.m_lViewOffset;
        const int32_t y = row.wholePage ? 0 : 328;
        EXPECT_EQ(Jumps(), (std::vector<Jump>{{"xfile1", 0, 0}, {row.from, x, y}}));
    }
    // Away from its lookup page the right button does nothing.
    engine->calls.clear();
    At("R4");
    EXPECT_EQ(file1.OnRightButton(), 0u);
    EXPECT_TRUE(Jumps().empty());
}

// Any key here but 16 jumps back. The second argument tells the caller whether the key may still
// act afterwards: D and S may, Q and 32 are used up by the return.
TEST_F(PaperTest, KeysOnTheLookupPageReturnAndOnlyDropAndStashGoFurther)
{
    struct Row {
        uint32_t key;
        size_t jumps;
        uint32_t allowed;
    };
    for (const Row& row :
         {Row{16, 0, 1}, Row{'D', 1, 1}, Row{'S', 1, 1}, Row{'Q', 1, 0}, Row{32, 1, 0}}) {
        SCOPED_TRACE(row.key);
        At("R4");
        file1.OnUse();
        // Cleared after OnUse, so the jump to the lookup page is not counted as a return.
        engine->calls.clear();
        At("XFILE1");
        uint32_t allowed = 1;
        EXPECT_EQ(file1.OnKey(row.key, &allowed), 1u);
        EXPECT_EQ(Jumps().size(), row.jumps);
        EXPECT_EQ(allowed, row.allowed);
    }
    // Asleep, no key goes on.
    g_Self.m_bConscious = 0;
    At("ZLANDOFNOD");
    uint32_t allowed = 1;
    file1.OnKey('D', &allowed);
    EXPECT_EQ(allowed, 0u);
}

// The lookup page is chosen anew at each use: with poem1 at hand poem2 opens xpoem3, and once
// poem1 is gone it goes back to its own xpoem2.
TEST_F(PaperTest, APoemReadWithBothOthersAtHandOpensTheThird)
{
    CPaper poem("poem2", 273, 0, "xpoem2", 1.0);
    auto lent = engine->respond;
    bool poem1Carried = true;
    // Wraps the earlier responder instead of replacing it, so its answers still arrive.
    // poem1Carried is captured by reference, which lets the test change the answer between two
    // uses.
    engine->respond = [&](uint32_t code, ControlFunctionBlock* b) {
        if (lent) lent(code, b);
        if (code != kCfGetGameObjectInfo || !b) return;
        // Word 2 clear and word 4 set: with the player.
        const bool carried = std::strcmp(b->object, "poem1") != 0 || poem1Carried;
        b->objectInfo[2] = 0;
        b->objectInfo[4] = carried ? 1 : 0;
        b->objectInfo[5] = 0;
    };
    poem.OnUse();
    EXPECT_STREQ(poem.m_szLookupPage, "xpoem3");
    poem1Carried = false;
    poem.OnUse();
    EXPECT_STREQ(poem.m_szLookupPage, "xpoem2");
    EXPECT_EQ(Jumps().back(), (Jump{"xpoem2", 0, 0}));
}

// Each route is one bit of the world's path word, and a set bit shows one image. 0x201 has bits 0
// and 9, giving R1R2 and R4R10; 0x800 is bit 11, giving S8S9 on the other map.
TEST_F(PaperTest, TheMapsShowOnlyTheWalkedRoutes)
{
    CPaper rfmap("rfmap", 265, kPaperRainforestMap, "xrfmap", 1.0);
    CPaper savmap("savmap", 266, kPaperSavannahMap, "xsavmap", 1.0);
    g_World.m_dwRainforestPaths = 0x201;
    g_World.m_dwSavannahPaths = 0x800;
    rfmap.OnPageLoaded("XRFMAP");
    EXPECT_EQ(engine->Count(kCfShowGameObjects), 1u);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"R1R2", "R4R10"}));

    engine->calls.clear();
    savmap.OnPageLoaded("XSAVMAP");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"S8S9"}));

    // Not a lookup page: nothing.
    engine->calls.clear();
    rfmap.OnPageLoaded("R4");
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(PaperTest, AFailedJumpIsLoggedAndFalse)
{
    // Only the jump fails and other calls succeed, so the zero from OnUse and the log line can
    // come from nothing else.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) -> uint32_t {
        return code == kCfGotoPage ? kCfResultJumpFailed : kCfResultSuccess;
    };
    EXPECT_EQ(file1.OnUse(), 0u);
    const std::vector<std::string> log = LogLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "file1 Use - GotoPage(xfile1) failed");
}

}  // namespace
