// Paths and journeys against the fake engine window: how a path shows open or closed, its
// opening by click and object, and a journey from R4 to R10 through the link page, the idle
// event's arrival and the destination's entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/events/event_handlers.h"
#include "game/simulation/biome.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/world.h"
#include "interface/control_results.h"
#include "platform/base/tick.h"
#include "tests/game/world/site_rows.h"

namespace {

class JourneyTest : public SiteRowsTest {
protected:
    // The hotspot states set through code 3, as "name=state".
    std::vector<std::string> Hotspots() const
    {
        std::vector<std::string> out;
        for (const auto& c : engine->calls)
            if (c.code == kCfSetHotspotState)
                out.push_back(Field(c.block.hotspot) + "=" + std::to_string(c.block.flag1));
        return out;
    }
    // The images drawn through code 10; each must be drawn whole, since a visible width of 0
    // draws nothing.
    std::vector<std::string> Drawn() const
    {
        std::vector<std::string> out;
        for (const auto& c : engine->calls) {
            if (c.code != kCfDisplayImage) continue;
            EXPECT_EQ(uint32_t{c.block.width}, 0xFFFFFFFFu) << Field(c.block.image);
            out.push_back(Field(c.block.image));
        }
        return out;
    }
    bool Logged(const std::string& part) const
    {
        for (const std::string& line : LogLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    CPath* AddPath(const char* link, uint32_t displayFlags)
    {
        auto* path = new CPath(rows.r4, "R10", 100, link, 0x400000, displayFlags, 10.0);
        rows.r4->AddPath(path);
        return path;
    }
};

TEST_F(JourneyTest, AClosedPathShowsItsBlockedWay)
{
    Stand(rows.r4);
    CPath* whole = AddPath("L_R4R5", 0x80000000);
    whole->Display();
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"L_R4R5=0", "Y_R4R5=1"}));
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Y_R4R5"}));
    EXPECT_EQ(Images(1), (std::vector<std::string>{"Y_R4R5"}));

    engine->calls.clear();
    CPath* parts = AddPath("L_R4R6", 0xC0000000);
    parts->Display();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"YlR4R6", "YrR4R6"}));
    EXPECT_EQ(Images(1), (std::vector<std::string>{"YlR4R6", "YrR4R6"}));

    // An open path: its link on, the blocked way off.
    engine->calls.clear();
    rows.r4r10->Display();
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"L_R4R10=1", "Y_R4R10=0"}));
}

TEST_F(JourneyTest, VineAndFloodPathsFollowTheCel)
{
    Stand(rows.r4);
    CPath* vine = AddPath("L_R4R7", 0x80020000);
    struct Row {
        double health;
        const char* image;
        bool closed;
    };
    for (const Row& row :
         {Row{0.5, "vine1", true}, Row{0.7, "vine2", true}, Row{0.1, nullptr, true},
          Row{0.95, "vine3", false}, Row{0.5, "vine3", false}}) {
        SCOPED_TRACE(row.health);
        engine->calls.clear();
        rows.celR4->m_dPlantHealth = row.health;
        vine->Display();
        std::vector<std::string> vines;
        for (const std::string& image : Drawn())
            if (image.rfind("vine", 0) == 0) vines.push_back(image);
        EXPECT_EQ(vines,
                  row.image ? std::vector<std::string>{row.image} : std::vector<std::string>{});
        EXPECT_EQ((vine->m_dwDisplayFlags & 0x80000000u) != 0, row.closed);
    }

    // L_R4R2 closes at 47.5 and opens again below; R2 is no site of these rows, so its link
    // stays off all the same.
    rows.celR4->m_dSoilWater = 50.0;
    rows.r4r2->Display();
    EXPECT_TRUE(rows.r4r2->m_dwDisplayFlags & 0x80000000u);
    engine->calls.clear();
    rows.celR4->m_dSoilWater = 47.4;
    rows.r4r2->Display();
    EXPECT_FALSE(rows.r4r2->m_dwDisplayFlags & 0x80000000u);
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"L_R4R2=0", "Y_R4R2=0"}));
    // Without a cel the path counts as flooded.
    g_Self.m_pCel = nullptr;
    rows.r4r2->Display();
    EXPECT_TRUE(rows.r4r2->m_dwDisplayFlags & 0x80000000u);
}

// The cel's plants grow while the player looks at the view: at the cels' update the vines shown
// follow them, and the way opens there once they let the player through, its blocked way put
// away. Unchanged, or with the player on another page of the site, nothing is asked of the
// engine.
TEST_F(JourneyTest, TheVinesGrowOnTheViewThePlayerLooksAt)
{
    Stand(rows.r4);
    CPath* vine = AddPath("L_R4R7", 0x80020000);
    rows.celR4->m_dPlantHealth = 0.5;
    engine->calls.clear();
    vine->Display();
    // The young vines shown after the blocked plate, which lies on their place: over it.
    EXPECT_EQ(Images(1), (std::vector<std::string>{"Y_R4R7", "vine1"}));
    struct Row {
        const char* location;
        double health;
        std::vector<std::string> shown, hidden, hotspots;
        bool closed;
    };
    const Row rows_[] = {
        {"R4", 0.5, {}, {}, {}, true},
        {"NR4PLANT", 0.7, {}, {}, {}, true},
        // The vines shown after the blocked plate, which lies on their place: over it.
        {"R4", 0.7, {"Y_R4R7", "vine2"}, {"vine1", "vine2", "vine3", "Y_R4R7"},
         {"L_R4R7=0", "Y_R4R7=1"}, true},
        {"R4", 0.95, {"vine3"}, {"vine1", "vine2", "vine3", "Y_R4R7"}, {"L_R4R7=1", "Y_R4R7=0"},
         false},
    };
    for (const Row& row : rows_) {
        SCOPED_TRACE(std::string(row.location) + " " + std::to_string(row.health));
        engine->calls.clear();
        rows.celR4->m_dPlantHealth = row.health;
        rows.r4->FollowVines(row.location);
        EXPECT_EQ(Images(1), row.shown);
        EXPECT_EQ(Images(0), row.hidden);
        EXPECT_EQ(Hotspots(), row.hotspots);
        EXPECT_EQ(engine->Count(kCfRedrawMainWindow), row.shown.empty() ? 0u : 1u);
        EXPECT_EQ((vine->m_dwDisplayFlags & 0x80000000u) != 0, row.closed);
    }
}

TEST_F(JourneyTest, PathsOpenByClickAndByObject)
{
    Stand(rows.r4);
    rows.r4r10->m_dwDisplayFlags = 0x80108100;
    rows.r10r4->m_dwDisplayFlags |= 0x80000000;
    EXPECT_EQ(rows.r4r10->OnHotspot(), 1u);
    EXPECT_FALSE(rows.r4r10->m_dwDisplayFlags & 0x80000000u);
    EXPECT_FALSE(rows.r10r4->m_dwDisplayFlags & 0x80000000u);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\rforest\\treefall.wav"}));
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"L_R4R10=1", "Y_R4R10=0"}));
    EXPECT_EQ(Images(0), (std::vector<std::string>{"Y_R4R10"}));
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);

    // An object used on a path that uses it up.
    CPath* door = AddPath("L_R4R8", 0x80000800);
    RecordingObject key("key");
    EXPECT_EQ(door->OnApply(&key), 1u);
    EXPECT_FALSE(door->m_dwDisplayFlags & 0x80000000u);
    EXPECT_EQ(JournalOf("key"), (std::vector<std::string>{"key Destroy"}));

    // A guarded path bites an empty hand.
    static std::vector<uint32_t> consumed;
    consumed.clear();
    g_PlayerLocationHooks.consume = [](uint32_t kind) { consumed.push_back(kind); };
    CPath* guarded = AddPath("L_R4R9", 0x80004000);
    guarded->OnHotspot();
    g_Self.m_pObjHolding = &key;
    guarded->OnHotspot();
    g_Self.m_pObjHolding = nullptr;
    g_PlayerLocationHooks.consume = nullptr;
    EXPECT_EQ(consumed, (std::vector<uint32_t>{310}));
}

TEST_F(JourneyTest, R4ToR10ThroughTheLinkPage)
{
    ClockAt(12 * 3600);
    rows.celR4->m_dPlantHealth = 0.6;
    Enter(rows.r4, "R4_L");
    g_bGameRunning = 1;
    g_Self.m_dEnergy = 100.0;
    // The hotspot handler makes the path the journey's.
    g_Self.m_pJourneyPath = rows.r4r10;

    engine->calls.clear();
    std::strcpy(g_Self.m_szLocation, "L_R4R10");
    rows.r4r10->BeginJourney();
    const std::vector<uint32_t> codes = engine->Codes();
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[0], uint32_t{kCfShowGameObjects});
    EXPECT_EQ(uint32_t{engine->calls[0].block.flag1}, 0u);
    EXPECT_EQ(codes[1], uint32_t{kCfShowPageCursor});
    ASSERT_NE(Last(kCfChangePalette), nullptr);
    EXPECT_EQ(Last(kCfChangePalette)->palette.at(100).r, MarkOf("palettes\\trans\\rftrans.pal"));
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 10);
    EXPECT_EQ(Images(1),
              (std::vector<std::string>{"R4R10", "R4R10_a", "R4R10_t", "R4", "R10_hi", "R4"}));

    engine->calls.clear();
    const uint32_t before = g_Timeline.m_dwTime;
    // The walk's time skip updates the body: only the walk's own seconds count here.
    g_Self.m_dwTimeLastUpdate = before;
    rows.r4r10->Walk("L_R4R10");
    EXPECT_EQ(g_Timeline.m_dwTime, before + 28);
    EXPECT_STREQ(g_Self.m_szLastPath, "L_R4R10");
    EXPECT_EQ(g_Self.m_dwLastWalkTime, 28u);
    EXPECT_DOUBLE_EQ(g_Self.m_dLastWalkEnergy, 0.14);
    EXPECT_DOUBLE_EQ(g_Self.m_dEnergy, 100.0 - 0.14);
    const FakeEngineWindow::Call* steps = Last(kCfLoadWaveSound);
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->text, "sounds\\trans\\junjorn1.wav");
    EXPECT_EQ(uint32_t{steps->block.flag3}, 1u);
    EXPECT_EQ(int32_t{steps->block.volume}, 0);
    const uint32_t walkSound = g_hWalkSound;
    EXPECT_NE(walkSound, 0xFFFFFFFFu);

    // The idle event carries the player to R10.
    engine->calls.clear();
    g_Self.m_dEnergy = 100.0;
    const uint32_t tick = plat::GetTickCount();
    EXPECT_EQ(OnIdleTick(0), 1u);
    EXPECT_EQ(plat::GetTickCount(), tick);
    const FakeEngineWindow::Call* jump = Last(kCfGotoPage);
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(Field(jump->block.page), "R10");
    EXPECT_EQ(int32_t{jump->block.x}, 904);
    EXPECT_EQ(int32_t{jump->block.y}, 328);

    rows.r4r10->EndJourney();
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0);
    EXPECT_EQ(g_pLastPaletteSet, nullptr);
    EXPECT_EQ(g_Self.m_dwTimeLastJourney, g_Timeline.m_dwTime);

    engine->calls.clear();
    std::strcpy(g_Self.m_szLocation, "R10_L");
    Enter(rows.r10, "R10_L");
    EXPECT_EQ(g_Self.m_pJourneyPath, nullptr);
    EXPECT_EQ(g_hWalkSound, 0xFFFFFFFFu);
    const auto released =
        std::find_if(engine->calls.begin(), engine->calls.end(), [&](const auto& c) {
            return c.code == kCfReleaseWaveSound && uint32_t{c.block.handle} == walkSound;
        });
    EXPECT_NE(released, engine->calls.end());
    EXPECT_EQ(g_World.m_dwRainforestPaths, 0x400200u);
    // The palettes were forgotten on the way: R10 loads and sends them again.
    EXPECT_EQ(engine->Count(kCfChangePalette), 1u);
}

TEST_F(JourneyTest, TheArrivalWaitsByTheEnergyLeft)
{
    g_bGameRunning = 1;
    Stand(rows.r4);
    for (const auto& [energy, wait] : {std::pair{0.0, 1000u}, std::pair{50.0, 500u},
                                       std::pair{100.0, 0u}, std::pair{-3.0, 1000u}}) {
        SCOPED_TRACE(energy);
        g_Self.m_pJourneyPath = rows.r4r10;
        g_Self.m_dEnergy = energy;
        const uint32_t tick = plat::GetTickCount();
        OnIdleTick(0);
        EXPECT_EQ(plat::GetTickCount() - tick, wait);
    }
}

TEST_F(JourneyTest, AFailedArrivalEndsTheJourneyWithoutAJump)
{
    Stand(rows.r4);
    g_Self.m_dEnergy = 100.0;
    g_Self.m_pJourneyPath = rows.r4r2;
    g_hWalkSound = 77;
    // The link page's palette holds its lock, and the origin's set is remembered.
    g_EngineFX.m_wPaletteLockOwner = 10;
    const PaletteSet* originSet = rows.r4->m_pPalettes;
    ASSERT_NE(originSet, nullptr);
    g_pLastPaletteSet = originSet;
    EXPECT_EQ(rows.r4r2->Arrive(), 0u);
    EXPECT_TRUE(Logged("VivaGame.dll: CPath::Arrive no destination for L_R4R2"));
    EXPECT_EQ(engine->Count(kCfGotoPage), 0u);
    EXPECT_EQ(g_Self.m_pJourneyPath, nullptr);
    EXPECT_EQ(g_hWalkSound, 0xFFFFFFFFu);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0);
    EXPECT_EQ(g_pLastPaletteSet, nullptr);
    EXPECT_EQ(g_Self.m_dwTimeLastJourney, g_Timeline.m_dwTime);

    // A jump the engine refuses ends it the same way, and the time of day's palettes are taken
    // again afterwards.
    g_pLastPaletteSet = originSet;
    g_EngineFX.m_wPaletteLockOwner = 10;
    g_Self.m_pJourneyPath = rows.r4r10;
    engine->calls.clear();
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) -> uint32_t {
        return code == kCfGotoPage ? kCfResultNoPage : kCfResultSuccess;
    };
    EXPECT_EQ(rows.r4r10->Arrive(), 0u);
    engine->answerFor = nullptr;
    EXPECT_EQ(engine->Count(kCfGotoPage), 1u);
    EXPECT_EQ(g_Self.m_pJourneyPath, nullptr);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0);
    EXPECT_EQ(g_pLastPaletteSet, nullptr);
    const plat::PaletteEntry black[256] = {};
    EXPECT_EQ(g_EngineFX.SetDayNightPalette(black, black, 0.5, nullptr, nullptr, 0, 0, 0, 0), 1u);
}

TEST_F(JourneyTest, WalkingTimeAndReadout)
{
    EXPECT_EQ(WalkingTime(14.0, 100.0), 28u);
    EXPECT_EQ(WalkingTime(14.0, 0.0), 112u);
    EXPECT_EQ(WalkingTime(14.0, 300.0), 0u);
    struct Row {
        double length;
        uint32_t seconds;
        double cost;
        const char* lengthText;
        const char* timeText;
        const char* costText;
    };
    for (const Row& row :
         {Row{14.0, 59, 0.14, "  14", "  <1", "   <1"},
          Row{350.0, 60, 3.5, "  350", "  1", "   -4"}, Row{14.0, 120, 1.0, "  14", "  2", "   <1"},
          Row{9.0, 18, CPath::GetEnergyCost(9.0, 0.0), "  9", "  <1", "   <1"},
          Row{305.0, 179, 1.2, "  305", "  2", "   -1"}}) {
        SCOPED_TRACE(row.length);
        const WalkReadout out = FormatWalkReadout(row.length, row.seconds, row.cost);
        EXPECT_STREQ(out.length, row.lengthText);
        EXPECT_STREQ(out.time, row.timeText);
        EXPECT_STREQ(out.cost, row.costText);
    }
}

TEST_F(JourneyTest, HouseAndBasementMaps)
{
    const auto site = [](const char* name, CBiome* biome, uint32_t flags) {
        auto* s = new CSite(name, 304, flags, biome, nullptr, 0, 0, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr);
        g_World.AddSite(s);
        return s;
    };
    CSite* ph1 = site("PH1", &g_HouseBiome, 0x80000000);
    site("PH2", &g_HouseBiome, 0);
    site("PH3", &g_HouseBiome, 0x80000000);
    site("BS", &g_BasementsBiome, 0);
    rows.br->m_dwFlags |= 0x80000000;

    CPath house(ph1, "PH2", 0, "L_PH1PH2", 0x8000000, 0, 5.0);
    house.BeginJourney();
    EXPECT_EQ(Images(1), (std::vector<std::string>{"living", "PH1", "PH1PH2", "PH2_t", "PH1PH2_t",
                                                   "PH2_hi", "BR", "PH1", "PH3"}));

    engine->calls.clear();
    CPath basement(rows.br, "BS", 0, "L_BRBS", 0x230000, 0x4, 5.0);
    basement.BeginJourney();
    EXPECT_EQ(Images(1), (std::vector<std::string>{"BR", "BS", "BRBS_a", "BRBS_hi"}));
}

TEST_F(JourneyTest, TheWorldStepsWithTheBodyOnTheWalkAndTheArrival)
{
    static std::vector<uint32_t> updates;
    updates.clear();
    g_PlayerLocationHooks.update = [](uint32_t full) { updates.push_back(full); };
    Stand(rows.r4);
    g_Self.m_dEnergy = 100.0;
    g_Self.m_pJourneyPath = rows.r4r10;
    // 28 game seconds: one step of the time skip.
    rows.r4r10->Walk("L_R4R10");
    EXPECT_EQ(updates, (std::vector<uint32_t>{0}));
    rows.r4r10->Arrive();
    EXPECT_EQ(updates, (std::vector<uint32_t>{0, 0}));
    // A page that is no link page walks nothing.
    rows.r4r10->Walk("R10_L");
    g_Timeline.SkipTime(28, 0);
    g_PlayerLocationHooks.update = nullptr;
    EXPECT_EQ(updates.size(), 2u);
}

}  // namespace
