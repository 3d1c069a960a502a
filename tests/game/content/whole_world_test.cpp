// The whole world as the library's initialisation event builds it: every list within its
// slots, the joins between the operations' parts, and saved games that read back into it byte
// for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/events/event_handlers.h"
#include "game/features/water_pump.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_tank.h"
#include "game/story/game_progress.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/play_state.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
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
        return SaveAsItStands(name);
    }
    // The same with the generator where it stands.
    std::string SaveAsItStands(const std::string& name)
    {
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
        {"effects", g_World.m_FX.size(), 228, 300},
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

// A load chosen from the menu in play and refused, by the engine at its header or by the
// library at a record, leaves the game as it was, the generator that draws the probes' noise
// included: the next save equals the one made before, byte for byte.
TEST_F(WholeWorldTest, ALoadRefusedFromTheMenuLeavesTheNextSaveAsTheOneBefore)
{
    ASSERT_EQ(OnInit(), 0u);
    Save("new.sav", 5);
    ASSERT_EQ(OnLoadGame("S:\\new.sav", 0), 1u);
    g_bGameRunning = 1;
    engine->startDirectory = "S:\\";
    // The menu's engine: in menu mode it takes only its few codes; a file shorter than its
    // header it refuses without asking the library; the files here hold the library's block
    // alone.
    engine->answerFor = [this](uint32_t code, const ControlFunctionBlock* block) -> uint32_t {
        const uint32_t taken[] = {2, 9, 52, 53, 83, 85, 89, 106, 111};
        if (std::find(std::begin(taken), std::end(taken), code) == std::end(taken))
            return kCfResultMenuMode;
        if (code != kCfLoadGame) return kCfResultSuccess;
        const std::string name = block->text;
        if (saves.read(name).size() < 1352) return kCfResultLoadReadFailed;
        return OnLoadGame(("S:\\" + name).c_str(), 0) ? kCfResultSuccess : kCfResultLoadFailed;
    };
    CWaterPump* purifier = nullptr;
    for (CFeature* f : g_World.m_features)
        if (f->IsNamed("fbd2UV")) purifier = dynamic_cast<CWaterPump*>(f);
    ASSERT_NE(purifier, nullptr);
    // Another code, and a main tank for destination, which a purifier's own record never names.
    const uint32_t code = purifier->m_dwCode;
    CWaterTank* const destination = purifier->m_pDestTank;
    purifier->m_dwCode = code + 1;
    purifier->m_pDestTank = g_World.FindWaterTank("RFTANK");
    ASSERT_NE(purifier->m_pDestTank, nullptr);
    std::string otherCode = Save("other.sav", 5);
    purifier->m_dwCode = code;
    purifier->m_pDestTank = destination;
    plat::Srand(5);
    const std::string before = SaveAsItStands("before.sav");
    ASSERT_EQ(before.size(), kSavedGameBlockSize);
    ASSERT_NE(otherCode, before);
    constexpr size_t kFirstCelTemperature = 121 + 256 + 16;
    constexpr size_t kBodyMarker = 121 + kWorldSectionSize + 16;
    std::string nanCel = before;
    const double nan = std::nan("");
    std::memcpy(nanCel.data() + kFirstCelTemperature, &nan, sizeof nan);
    otherCode[kBodyMarker] = 'X';  // refused by the body's record, after the purifier's
    const std::vector<std::pair<const char*, std::string>> files = {
        {"7 bytes", "7 bytes"}, {"a cel temperature NaN", nanCel}, {"fbd2UV's code", otherCode}};
    uint32_t slot = 1;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string file = "saved game " + std::to_string(slot) + ".sav";
        saves.write(file, bytes);
        plat::Srand(5);
        OnMenuCommand(kMenuLoad, slot++);
        EXPECT_EQ(engine->Count(kCfLoadGame), slot - 1);
        EXPECT_EQ(purifier->m_dwCode, code);
        EXPECT_EQ(purifier->m_pDestTank, destination);
        const std::string after = SaveAsItStands("after.sav");
        const auto [at, _] =
            std::mismatch(before.begin(), before.end(), after.begin(), after.end());
        EXPECT_EQ(at - before.begin(), static_cast<long>(before.size())) << "first difference";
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
