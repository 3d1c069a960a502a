// The sites of the built world: their order, cels, sounds, palettes and ambience.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/content/site_records.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/game/content/built_world.h"

namespace {

using SitesTest = BuiltWorldTest;

// The tests here read g_World and g_Self as the fixture leaves them and compare them with values
// written out in the test bodies. Site() is their shared way in: it finds a site by name and
// reports a missing one with EXPECT_NE, which lets the test run on, so the null pointer still
// reaches the caller. Records, cels and effects are mostly compared by address, which proves that
// two places share one object and not just equal contents. Engine traffic is read from
// engine->calls, which a test clears first when calls made earlier would spoil its count.
CSite* Site(const char* name)
{
    CSite* site = g_World.FindSite(name);
    EXPECT_NE(site, nullptr) << name;
    return site;
}

TEST_F(SitesTest, SitesFollowTheirCelsWithTheBoxSitesAfterTheRainforest)
{
    // Fatal on purpose: the anchors below index the list by position up to 93, so a shorter list
    // must stop the test here.
    ASSERT_EQ(g_World.m_sites.size(), 93u);
    // Positions count from one, so 93 is index 92, the last site.
    const std::map<size_t, std::string> anchors = {{1, "R1"},        {13, "R9"}, {14, "EAngel1"},
                                                   {18, "EGameEnd"}, {19, "S1"}, {93, "T11"}};
    for (const auto& [position, name] : anchors) {
        EXPECT_STREQ(g_World.m_sites[position - 1]->m_szName, name.c_str()) << position;
    }
    size_t boxes = 0;
    for (size_t i = 0; i < g_World.m_sites.size(); ++i) {
        // The cast tells a box site by its class, not its name. Indexes 13 to 17 are positions 14
        // to 18, EAngel1 to EGameEnd, which makes the five counted below.
        const bool box = dynamic_cast<CBoxSite*>(g_World.m_sites[i]) != nullptr;
        boxes += box;
        EXPECT_EQ(box, i >= 13 && i < 18) << i;
    }
    EXPECT_EQ(boxes, 5u);
    // Names pass as written.
    EXPECT_STREQ(g_World.FindSite("db6cave")->m_szName, "DB6Cave");

    // Several sites stand on one cel; every house site on PH.
    const std::map<std::string, std::vector<std::string>> shared = {
        {"R1", {"R1", "R11"}},
        {"R4", {"R4", "R10", "T1"}},
        {"O1", {"O1", "O2", "T12", "W1", "W2", "W3"}},
        {"PH",
         {"PH1", "PH2", "PH3", "PH5", "PH6", "PH7", "PH8", "PH9", "PH10", "PH11", "PH12", "PH13",
          "PH14", "PH15", "PH16", "PH17"}}};
    // Names are gathered in list order and compared as whole vectors, so a site that is missing,
    // extra or out of order on a cel fails alike.
    for (const auto& [cel, names] : shared) {
        std::vector<std::string> on;
        for (const CSite* site : g_World.m_sites) {
            // A site may stand on no cel, as EDeath does, so the pointer is tested before its name
            // is read.
            if (site->m_pCel && std::strcmp(site->m_pCel->m_szName, cel.c_str()) == 0) {
                on.emplace_back(site->m_szName);
            }
        }
        EXPECT_EQ(on, names) << cel;
    }
    EXPECT_EQ(Site("EDeath")->m_pCel, nullptr);
    EXPECT_EQ(Site("T2")->m_pCel, g_World.FindBiomeCel("TR10DB1"));
    EXPECT_EQ(Site("T2")->m_pBiome, &g_TunnelsBiome);
    // The whole flag word is compared, so an extra bit fails as surely as a missing one. R4 and T1
    // have the bits 0x80100 in common.
    EXPECT_EQ(Site("R4")->m_dwFlags, 0x82100u);
    EXPECT_EQ(Site("T1")->m_dwFlags, 0x41080100u);
    EXPECT_EQ(Site("R9")->m_dMapX, 3799.0);
    EXPECT_EQ(Site("R9")->m_dMapY, 657.0);
    EXPECT_EQ(Site("S4BAOBAB")->m_nNameId, 286u);
}

TEST_F(SitesTest, SiteSoundsFollowThePageEffectsOnTheirSites)
{
    // Guards the fixed indexes below, the highest of which is 223.
    ASSERT_EQ(g_World.m_FX.size(), 228u);
    // The effect keeps its file in capitals.
    EXPECT_STREQ(g_World.m_FX[178]->m_szFile, "SOUNDS\\RFOREST\\LAKELAP1.WAV");
    EXPECT_STREQ(g_World.m_FX[223]->m_szFile, "SOUNDS\\PIPES\\TUNFAN.WAV");
    EXPECT_STREQ(g_World.m_FX[183]->m_szFile, "SOUNDS\\SAVANNAH\\S5SWARM.WAV");
    // The site sounds fill 178 to 223, 46 effects in a row. The cast gives null for an effect of
    // another class and for an empty entry, so both fail.
    for (size_t i = 178; i < 224; ++i) {
        EXPECT_NE(dynamic_cast<CSpotWav*>(g_World.m_FX[i]), nullptr) << i;
    }
    CSite* r2 = Site("R2");
    ASSERT_EQ(r2->m_FX.size(), 2u);
    // One effect stands in two lists: the site holds the same pointer as the world, not a copy.
    EXPECT_EQ(r2->m_FX[0], g_World.m_FX[178]);
    EXPECT_EQ(r2->m_FX[1]->m_wOwnerId, 20u);
    EXPECT_EQ(Site("DB6Cave")->m_FX.size(), 3u);
    EXPECT_EQ(Site("BO")->m_FX.size(), 4u);
    EXPECT_EQ(Site("T11")->m_FX.back(), g_World.m_FX[223]);
    EXPECT_TRUE(Site("R1")->m_FX.empty());
    EXPECT_TRUE(Site("EAngel1")->m_FX.empty());
}

TEST_F(SitesTest, SitesKeepTheirOwnSoundsAndFeelWarmerOrCooler)
{
    // CE7 names one record for day, night and death; it keeps it once.
    CSite* ce7 = Site("CE7");
    // Records are compared by address because the file name can't tell them apart: 21 and 23 name
    // the same wave.
    EXPECT_EQ(ce7->m_pAmbient1, AmbientRecord(17));
    EXPECT_EQ(ce7->m_pAmbient2, nullptr);
    EXPECT_EQ(ce7->m_pAmbient3, nullptr);
    CSite* r1 = Site("R1");
    EXPECT_EQ(r1->m_pAmbient2, AmbientRecord(2));
    EXPECT_EQ(r1->m_pAmbient3, AmbientRecord(3));
    EXPECT_EQ(Site("O1")->m_pAmbient2, nullptr);
    EXPECT_EQ(Site("EAngel2")->m_pPalettes, PalettePair(2));
    EXPECT_EQ(Site("EDeath")->m_pPalettes, nullptr);
    EXPECT_EQ(Site("EGameEnd")->m_pAmbient1, nullptr);

    // The same wave twice: the basements and BROCK each play their own copy.
    EXPECT_STREQ(AmbientRecord(21)->szFile, AmbientRecord(23)->szFile);
    EXPECT_EQ(Site("BR")->m_pAmbient1, AmbientRecord(21));
    EXPECT_EQ(Site("BROCK")->m_pAmbient1, AmbientRecord(23));
    EXPECT_EQ(Site("CE7A")->m_pAmbient1, AmbientRecord(23));
    // Has to come before the two plays: the handles must differ from load to load, or the last
    // check of this block could not tell the two records apart.
    HandOutHandles(*engine, 40);
    Site("BR")->PlayAmbientSound(Site("BR")->m_pAmbient1);
    Site("BROCK")->PlayAmbientSound(Site("BROCK")->m_pAmbient1);
    // Two loads for one file show that loading goes by record, not by file name. This test clears
    // no calls beforehand, so any other wave load still recorded would be counted too.
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 2u);
    EXPECT_NE(AmbientRecord(21)->hWav, AmbientRecord(23)->hWav);

    struct Case {
        const char* site;
        uint16_t state;
        double offset;
    };
    // The cave's fires are built out; one lit warms it by 3.0 by day and night.
    EXPECT_EQ(Site("DB6Cave")->GetTemperatureOffset(20, 1.0), 0.0);
    // Must stand between the check above, which needs the fire unlit, and the table, whose DB6Cave
    // rows need it lit.
    g_World.FindFeature("fcavefire1")->Activate();
    // S4BAOBAB swings from -5.0 at 20 to 5.0 at 40, while S4 stays at 0.0 in both, so the offset
    // belongs to the one site and not to its neighbours by name.
    const Case cases[] = {{"RHUT", 40, 5.0},     {"RHUT", 20, 0.0},    {"S4BAOBAB", 20, -5.0},
                          {"S4BAOBAB", 40, 5.0}, {"S4", 20, 0.0},      {"S4", 40, 0.0},
                          {"R7", 40, 0.0},       {"DB6Cave", 20, 3.0}, {"DB6Cave", 40, 3.0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Site(c.site)->GetTemperatureOffset(c.state, 1.0), c.offset)
            << c.site << " " << c.state;
    }
}

TEST_F(SitesTest, SitesWithEmptySetsNeverPlayARandomWave)
{
    for (const char* name : {"DB1", "DB6Cave", "CE3", "CE7A", "BROCK", "EDeath", "EGameEnd"}) {
        CSite* site = Site(name);
        for (AmbientSoundSet* set :
             {site->m_pDaySet, site->m_pDuskSet, site->m_pNightSet, site->m_pDawnSet}) {
            ASSERT_NE(set, nullptr) << name;
            // Entry 0 is a header marked "count", and the waves start at entry 1. An empty set is
            // therefore a valid pointer to a header with a count of 0, not null.
            EXPECT_STREQ(set[0].szFile, "count");
            EXPECT_EQ(SoundSetCount(set), 0u) << name;
        }
        // Cleared for each site, so the count below belongs to this name alone.
        engine->calls.clear();
        for (uint32_t part : {10u, 20u, 32u, 40u}) site->PlaySound(part, 2.0);
        EXPECT_EQ(engine->Count(kCfPlayWaveSound), 0u) << name;
    }
    // A site with waves, whose chance no plant health lowers, does play one.
    engine->calls.clear();
    // The counterpart to the loop above, which would also pass if PlaySound played nothing
    // anywhere.
    Site("O1")->PlaySound(20, 2.0);
    EXPECT_EQ(engine->Count(kCfPlayWaveSound), 1u);

    const std::map<int, uint32_t> sizes = {{1, 7}, {13, 2}, {16, 0}, {31, 9}, {32, 8}, {34, 0}};
    for (const auto& [n, size] : sizes) EXPECT_EQ(SoundSetCount(AmbientSet(n)), size) << n;
    // With a count of 9 the waves are entries 1 to 9, so index 9 is the last one and not past the
    // end.
    EXPECT_STREQ(AmbientSet(31)[9].szFile, "sounds\\corvath\\laughs\\laugh2.wav");
    EXPECT_EQ(AmbientSet(31)[9].hWav, 0xFFFFFFFFu);
    EXPECT_EQ(Site("S7")->m_pDawnSet, AmbientSet(13));
    // Numbers past the last set or record answer null, unlike set 34, which exists and is empty.
    EXPECT_EQ(AmbientSet(35), nullptr);
    EXPECT_EQ(AmbientRecord(27), nullptr);
}

TEST_F(SitesTest, PaletteBlocksHoldSixPalettesThenSixLookups)
{
    // The length test keeps the pointer from starting before the name. For
    // "palettes\angel\green.pal", n is 24 and t is 4, so the comparison starts at character 20.
    // Case counts.
    auto endsWith = [](const char* name, const char* tail) {
        const size_t n = std::strlen(name), t = std::strlen(tail);
        return n >= t && std::strcmp(name + n - t, tail) == 0;
    };
    for (int pair = 1; pair <= 24; ++pair) {
        const PaletteSet* normal = PalettePair(pair);
        ASSERT_NE(normal, nullptr);
        // A pair is two blocks side by side, and PalettePair points at the first, so normal + 1 is
        // the second.
        for (const PaletteSet* block : {normal, normal + 1}) {
            for (int slot = 0; slot < 12; ++slot) {
                EXPECT_TRUE(endsWith(block->szNames[slot], slot < 6 ? ".pal" : ".xft"))
                    << pair << " " << slot << " " << block->szNames[slot];
            }
        }
    }
    EXPECT_EQ(PalettePair(25), nullptr);
    // These number the slots 0 to 5; adding 6 gives the lookup of the same slot, so 6 + kGogs is
    // 11, the last.
    enum { kNight, kDawn, kDay, kDusk, kCloud, kGogs };
    EXPECT_STREQ(PalettePair(20)->szNames[kNight], "palettes\\house\\ph9\\night.pal");
    EXPECT_STREQ(PalettePair(5)[1].szNames[kGogs], "palettes\\lifts\\rforest\\lrfgogs.pal");
    EXPECT_STREQ(PalettePair(5)[1].szNames[kDay], "palettes\\lifts\\rforest\\emergncy.pal");
    // One block may mix file families: here night is an hb_ file and day a db_ file, so names
    // can't be built from one prefix.
    EXPECT_STREQ(PalettePair(14)[1].szNames[kNight], "palettes\\deadBiom\\hb_night.pal");
    EXPECT_STREQ(PalettePair(14)[1].szNames[6 + kNight], "lookups\\deadBiom\\hb_night.xft");
    EXPECT_STREQ(PalettePair(14)[1].szNames[kDay], "palettes\\deadBiom\\db_day.pal");
    EXPECT_STREQ(PalettePair(1)->szNames[kDay], "palettes\\angel\\green.pal");
    EXPECT_STREQ(PalettePair(1)[1].szNames[kDay], "palettes\\angel\\eangel1.pal");
    EXPECT_STREQ(PalettePair(23)->szNames[6 + kGogs], "lookups\\basement\\b_gogs.xft");
    EXPECT_STREQ(PalettePair(24)->szNames[kCloud], "palettes\\airpipes\\airpipe.pal");
    EXPECT_EQ(Site("PH9")->m_pPalettes, PalettePair(20));
}

TEST_F(SitesTest, TheStatusWindowOpensWithItsPaletteAndThePlayerStartsAtR4)
{
    std::vector<std::string> pages;
    // The calls are not cleared first, because the window was opened while the fixture built the
    // world.
    for (const auto& call : engine->calls) {
        if (call.code == kCfOpenSimStatusWindow) pages.emplace_back(call.block.page);
    }
    EXPECT_EQ(pages, std::vector<std::string>{"status"});
    const plat::Palette ramp = StatusRamp();
    EXPECT_EQ(std::memcmp(g_Self.m_StatusPalette, ramp.data(), sizeof g_Self.m_StatusPalette), 0);
    EXPECT_EQ(g_Self.m_pSite, g_World.FindSite("R4"));
    // Without this, a missing R4 would pass the line above as null equal to null.
    EXPECT_NE(g_Self.m_pSite, nullptr);
    EXPECT_STREQ(g_Self.m_szLocation, "R4");
}

TEST_F(SitesTest, ABadStatusPaletteIsLoggedAndLeavesThePanelAlone)
{
    const std::vector<uint8_t> good = pubwriter::BuildRiffPaletteFile(plat::Palette{});
    std::vector<uint8_t> shortFile(good.begin(), good.end() - 1);
    std::vector<uint8_t> longFile = good;
    longFile.push_back(0);
    std::vector<uint8_t> notRiff = good;
    notRiff[0] = 'X';
    // Each file has one flaw: a byte too few, a byte too many, or a wrong first letter. The empty
    // vector stands for no file at all.
    for (const auto& bytes : {shortFile, longFile, notRiff, std::vector<uint8_t>{}}) {
        if (bytes.empty()) {
            std::filesystem::remove(dir.path() + "/DATA/palettes/status/status.pal");
        } else {
            WriteStatusPalette(bytes);
        }
        engine->calls.clear();
        // Turns "R4" into "S4", so the check at the end of the round proves that StartStatusPage
        // wrote the name again.
        g_Self.m_szLocation[0] = 'S';
        StartStatusPage();
        EXPECT_EQ(LogLines(), std::vector<std::string>{
                                  "StartStatusPage: cannot load palettes\\status\\status.pal"});
        const plat::Palette ramp = StatusRamp();
        // The ramp loaded when the world was built must survive each failed load.
        EXPECT_EQ(std::memcmp(g_Self.m_StatusPalette, ramp.data(), sizeof g_Self.m_StatusPalette),
                  0);
        EXPECT_STREQ(g_Self.m_szLocation, "R4");
    }
    // A publication without the page: the engine's answer is logged and the rest goes on.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) {
        return code == kCfOpenSimStatusWindow ? 6u : 0u;
    };
    engine->calls.clear();
    StartStatusPage();
    // Only the first line is checked, since the palette file is still gone from the last round and
    // may add a line of its own.
    EXPECT_EQ(LogLines().front(), "StartStatusPage: OpenSimStatusWindow refused (6)");
    EXPECT_EQ(g_Self.m_pSite, g_World.FindSite("R4"));
}

}  // namespace
