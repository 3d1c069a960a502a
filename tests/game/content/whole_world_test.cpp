// The whole world as the library's initialisation event builds it: every list within its
// slots, the joins between the operations' parts, and saved games that read back into it byte
// for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "game/events/event_handlers.h"
#include "game/simulation/water_flow.h"
#include "game/story/game_progress.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/world.h"
#include "platform/base/random.h"
#include "platform/files/paths.h"
#include "tests/game/content/built_world.h"
#include "tests/support/temp_dir.h"

namespace {

class WholeWorldTest : public WorldDataTest {
protected:
    void SetUp() override
    {
        WorldDataTest::SetUp();
        ASSERT_TRUE(plat::MapDrive('S', saves.path()));
    }
    void TearDown() override
    {
        OnShutdown();
        plat::MapDrive('S', "");
        WorldDataTest::TearDown();
    }
    // The library's block of a game saved now, the generator seeded first: a save brings the
    // world up to date, and that draws sensor noise.
    std::string Save(const std::string& name, uint32_t seed)
    {
        plat::Srand(seed);
        EXPECT_EQ(OnSaveGame(("S:\\" + name).c_str()), 1u) << name;
        return saves.read(name);
    }

    vivtest::TempDir saves;
};

TEST_F(WholeWorldTest, EveryListHoldsItsRowsWithinItsSlotsWithoutAFailedLookUp)
{
    ASSERT_EQ(OnInit(), 0u);
    for (const std::string& line : LogLines()) {
        for (const char* failure : {"iffy", "NULL", "World build:", "Unrecognised", "not found",
                                    "failed", "can't find", "duff"}) {
            EXPECT_EQ(line.find(failure), std::string::npos) << line;
        }
    }
    EXPECT_EQ(g_bWorldIncomplete, 0u);

    struct List {
        const char* name;
        size_t size;
        size_t rows;
        size_t slots;
    };
    const List lists[] = {
        {"cels", g_World.m_biomeCels.size(), 38, 64},
        {"sites", g_World.m_sites.size(), 93, 127},
        {"tanks", g_World.m_waterTanks.size(), 66, 127},
        {"air flows", g_World.m_airflows.size(), 107, 127},
        {"water flows", g_World.m_waterflows.size(), 125, 127},
        {"local sounds", g_World.m_localFX.size(), 84, 100},
        {"effects", g_World.m_FX.size(), 224, 300},
        {"plants", g_World.m_plants.size(), 67, 128},
        {"features", g_World.m_features.size(), 210, 256},
        {"objects", g_World.m_objects.size(), 423, 512},
        {"fuses", g_World.m_fuseObjects.size(), 61, 61},
        {"fruits", g_World.m_fruitObjects.size(), 179, 179},
        {"thorns", g_World.m_thornObjects.size(), 10, 10},
    };
    for (const List& list : lists) {
        EXPECT_EQ(list.size, list.rows) << list.name;
        EXPECT_LE(list.size, list.slots) << list.name;
    }

    // Where one operation's rows end and the next one's begin.
    struct Anchor {
        size_t position;
        const char* name;
    };
    for (const Anchor& a : {Anchor{244, "fuse61"}, Anchor{245, "r1pa_1"}, Anchor{423, "db3xx_3"}}) {
        ASSERT_LE(a.position, g_World.m_objects.size());
        EXPECT_STREQ(g_World.m_objects[a.position - 1]->m_szName, a.name) << a.position;
    }
    for (const Anchor& a :
         {Anchor{26, "fwindmill"}, Anchor{185, "fopseal"}, Anchor{186, "fr7vent"},
          Anchor{192, "fovent"}, Anchor{193, "fbrdrain3"}, Anchor{210, "fbd5scrub"}}) {
        ASSERT_LE(a.position, g_World.m_features.size());
        EXPECT_STREQ(g_World.m_features[a.position - 1]->m_szName, a.name) << a.position;
    }
    ASSERT_GE(g_World.m_waterflows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(g_World.m_waterflows[i]->m_wId, 7000 + i) << i;
        EXPECT_EQ(g_World.m_waterflows[i]->m_bOn, 0) << i;
    }
}

TEST_F(WholeWorldTest, AFreshGameSavedLoadedAndSavedAgainIsTheSameBytes)
{
    ASSERT_EQ(OnInit(), 0u);
    const std::string fresh = Save("fresh.sav", 5);
    ASSERT_EQ(fresh.size(), kSavedGameBlockSize);
    ASSERT_EQ(OnLoadGame("S:\\fresh.sav", 0), 1u);
    EXPECT_TRUE(Save("again.sav", 5) == fresh);

    // Into a world built afresh under another seed, the same records give the same bytes.
    OnShutdown();
    plat::Srand(77);
    ASSERT_EQ(OnInit(), 0u);
    ASSERT_EQ(OnLoadGame("S:\\fresh.sav", 0), 1u);
    EXPECT_TRUE(Save("rebuilt.sav", 5) == fresh);
}

// A block whose feature records are wiped from the fourteenth on is refused whole: the game
// runs on exactly as before, as the next save shows.
TEST_F(WholeWorldTest, ARefusedBlockLeavesTheNextSaveAsTheOneBefore)
{
    ASSERT_EQ(OnInit(), 0u);
    // A game in play: the fresh one saved and loaded back, as a new game starts.
    Save("new.sav", 5);
    ASSERT_EQ(OnLoadGame("S:\\new.sav", 0), 1u);
    const std::string before = Save("before.sav", 5);
    ASSERT_EQ(before.size(), kSavedGameBlockSize);
    constexpr size_t kFeatureSlots = 121 + 79937;  // the world section's feature records
    std::string damaged = before;
    std::fill(damaged.begin() + kFeatureSlots + 13 * 256,
              damaged.begin() + kFeatureSlots + 256 * 256, '\0');
    saves.write("damaged.sav", damaged);
    ASSERT_EQ(OnLoadGame("S:\\damaged.sav", 0), 0u);
    const std::string after = Save("after.sav", 5);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        if (after[i] == before[i]) continue;
        ADD_FAILURE() << "first difference at block offset " << i << ", feature slot "
                      << (i >= kFeatureSlots ? (i - kFeatureSlots) / 256 : 0) << " byte "
                      << (i >= kFeatureSlots ? (i - kFeatureSlots) % 256 : 0);
        break;
    }
}

TEST_F(WholeWorldTest, TwoStartsAtOneTickSaveTheSameBytes)
{
    // Each start follows a world as the library loads it: its weather drawn from the generator
    // as it stood then.
    const auto start = [this](const std::string& name) {
        plat::Srand(1);
        OnShutdown();
        EXPECT_EQ(OnInit(), 0u);
        return Save(name, 9);
    };
    const std::string first = start("first.sav");
    EXPECT_TRUE(start("second.sav") == first);
}

}  // namespace
