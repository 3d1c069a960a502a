// The names learnt from a small world: its registry walked and its pages driven against the
// recording stand-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/features/box.h"
#include "game/features/cabinet.h"
#include "game/features/fan.h"
#include "game/features/fuse_box.h"
#include "game/features/heater.h"
#include "game/features/lift.h"
#include "game/objects/blowpipe.h"
#include "game/objects/container.h"
#include "game/objects/fishing_rod.h"
#include "game/objects/poncho.h"
#include "game/simulation/biome.h"
#include "game/simulation/ocean.h"
#include "game/simulation/plant.h"
#include "game/story/special_pages.h"
#include "tests/game/world/site_rows.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/lift_pages.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::GameNames;

class GameNamesTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        rows = BuildSiteRows(*engine, dir);
    }

    vivtest::TempDir dir;
    SiteRows rows{};
};

TEST_F(GameNamesTest, TheRegistryWalkNamesEverySitesPagePathsPalettesAndSounds)
{
    auto* page = new CPage("R4");
    g_World.AddPage(page);
    page->AddFX(new CSpotAnim(R"(anims\prey\r4p_1.tan)", 66, 6, 189, 30000, 0x12090u, 1,
                              R"(sounds\prey\toucan.wav)"));
    GameNames names;
    gamepub::AddRegistryNames(names);

    ASSERT_TRUE(names.pages.count("R4"));
    const gamepub::PageNames& r4 = names.pages.at("r4");  // found without regard to case
    EXPECT_TRUE(r4.panorama);
    // Each path's hotspot on its site, and its link page; the closed flood path too.
    for (const CPath* path : {rows.r4r2, rows.r4r10}) {
        EXPECT_TRUE(r4.hotspots.count(path->m_szImage)) << path->m_szImage;
        EXPECT_TRUE(names.pages.count(path->m_szImage)) << path->m_szImage;
        EXPECT_FALSE(names.pages.at(path->m_szImage).panorama);
    }
    // The flood path is closed when a game begins; the other is open. The special places are
    // the story's to show and to leave.
    EXPECT_EQ(r4.closedWays, gamepub::NameSet{rows.r4r2->m_szImage});
    EXPECT_EQ(names.storyPages, gamepub::NameSet{"EAngel1"});
    EXPECT_TRUE(names.pages.count("R10"));
    EXPECT_TRUE(names.timeFiles.count(R"(anims\prey\r4p_1.tan)"));
    EXPECT_TRUE(names.timeFiles.count(R"(sounds\prey\toucan.wav)"));
    // Both blocks of the site's palette pair: palettes and lookups.
    for (const PaletteSet& set : g_pal4) {
        for (const auto& file : set.szNames) {
            if (file[0]) {
                EXPECT_TRUE(names.dataFiles.count(file)) << file;
            }
        }
    }
    EXPECT_TRUE(names.timeFiles.count(g_amb1.szFile) || !g_amb1.szFile[0]);
}

TEST_F(GameNamesTest, DrivenPagesAddWhatTheLibraryShowsButNotTheHotspotsItOnlyProbesFor)
{
    g_World.AddPage(new CPage("R4"));
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddRecordedNames(names, *engine);

    const gamepub::PageNames& r4 = names.pages.at("R4");
    EXPECT_FALSE(r4.images.empty());
    for (const std::string& hotspot : r4.hotspots) {
        // "YR4P_1" and "PR4P_1" are asked for only to learn where the numbered ones end.
        EXPECT_EQ(hotspot.find("R4P_"), std::string::npos) << hotspot;
    }
    EXPECT_TRUE(r4.hotspots.count(rows.r4r10->m_szImage));
}

// A prey animal whose animation plays once as it comes (from any of a page's lists) is drawn
// long enough at its own frame time for a player to see it, raise the blowpipe and aim; a prey
// that loops and an effect that shows no prey keep the short drawing.
TEST_F(GameNamesTest, APreyShownOnceIsDrawnLongEnoughToShoot)
{
    auto* page = new CPage("S1");
    g_World.AddPage(page);
    page->AddOccLoopedFX(
        new CSpotAnim(R"(anims\prey\s1p_1.tan)", 66, 145, 662, 30000, 0x40010u, 1, nullptr));
    page->AddOccFX(
        new CSpotAnim(R"(anims\prey\s9p_1.tan)", 83, 1153, 446, 30000, 0x10040010u, 1, nullptr));
    page->AddFX(
        new CSpotAnim(R"(anims\prey\s8p_1.tan)", 66, 2217, 161, 30000, 0x80040090u, 1, nullptr));
    page->AddOccFX(new CSpotAnim(R"(anims\stars\shootA.tan)", 66, 366, 51, 0, 0x1000u, 1, nullptr));
    GameNames names;
    gamepub::AddRegistryNames(names);

    constexpr uint32_t kAimMs = 10000;
    const struct {
        const char* file;
        uint32_t frameMs;
    } shownOnce[] = {{R"(anims\prey\s1p_1.tan)", 66}, {R"(anims\prey\s9p_1.tan)", 83}};
    for (const auto& prey : shownOnce) {
        const auto frames = names.animationFrames.find(prey.file);
        ASSERT_NE(frames, names.animationFrames.end()) << prey.file;
        EXPECT_GE(frames->second * prey.frameMs, kAimMs) << prey.file;
    }
    for (const char* file : {R"(anims\prey\s8p_1.tan)", R"(anims\stars\shootA.tan)"}) {
        EXPECT_TRUE(names.timeFiles.count(file)) << file;
        EXPECT_FALSE(names.animationFrames.count(file)) << file;
    }
}

// A site's view shows other pictures in the later states of a game in play than in a new
// game's: the club's sites their healthy one once the dead biome grows back, the ocean's sites
// their dead one once the ocean dies. The views name them all, and the game's state is left
// as it was.
TEST_F(GameNamesTest, TheViewsNameThePicturesTheyShowInTheGamesLaterStates)
{
    for (auto* site : {new CSite("CE10", 290, 0x80c00, &g_ClubEdenBiome, rows.celR4, 0, 0, g_pal4,
                                 &g_amb1, &g_amb2, &g_amb3, g_set4, g_set4, g_set4, g_set4),
                       new CSite("CE11", 290, 0x80800, &g_ClubEdenBiome, rows.celR4, 0, 0, g_pal4,
                                 &g_amb1, &g_amb2, &g_amb3, g_set4, g_set4, g_set4, g_set4),
                       new CSite("W1", 287, 0x200, &g_OceanBiome, rows.o1->m_pCel, 0, 0, g_pal4,
                                 &g_amb1, &g_amb2, &g_amb3, g_set4, g_set4, g_set4, g_set4)})
        g_World.AddSite(site);
    ASSERT_NE(g_World.m_pOcean, nullptr);
    g_World.m_pOcean->m_dHealth = 0.75;
    uint32_t milestones = 0x1;
    const ProgressLinks links = g_ProgressLinks;
    g_ProgressLinks.pdwMilestones = &milestones;

    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddRecordedNames(names, *engine);
    g_ProgressLinks = links;

    const struct {
        const char* site;
        std::vector<std::string> images;
    } cases[] = {
        {"CE10", {"healthy", "lightson", "lightsoff"}},
        {"CE11", {"healthy", "dead"}},
        {"W1", {"healthy", "dead"}},
    };
    for (const auto& c : cases) {
        const gamepub::PageNames& view = names.pages.at(c.site);
        for (const std::string& image : c.images)
            EXPECT_TRUE(view.images.count(image)) << c.site << " " << image;
    }
    EXPECT_EQ(milestones, 0x1u);
    EXPECT_EQ(g_World.m_pOcean->m_dHealth, 0.75);
}

// The library opens a page's movie each time the page is driven (entered, with its ways closed,
// returned to): the page lists it once.
TEST_F(GameNamesTest, AMovieOpenedEachTimeItsPageIsDrivenIsListedOnce)
{
    auto* page = new CPage("R4");
    g_World.AddPage(page);
    page->AddFX(new CSpotAvi(R"(movies\basement\eleca.avi)", 1186, 658, 0, 0, 1, nullptr));
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddRecordedNames(names, *engine);
    ASSERT_EQ(names.pages.at("R4").movies.size(), 1u);
    EXPECT_EQ(names.pages.at("R4").movies[0].x, 1186);
}

// A machine's inside page is driven with that machine current, whatever page came before: the
// seal's buttons and way stay on the seal's page, the cabinet's own buttons of its front page
// stay there, and a fuse box that cannot burn leaves the dead biome's hotspots off its view.
TEST_F(GameNamesTest, EachPageCarriesOnlyItsOwnMachinesControls)
{
    auto* seal = new CBox("fsoseal", 0x10000000, kPowerAlways, "t10", 61, 0, 1, "l_t9t11",
                          "l_t10t8", nullptr, nullptr, nullptr);
    g_World.AddFeature(seal);
    // The tunnel the seal stands in: its view, driven just before the inside pages, leaves the
    // seal current.
    auto* tunnel = new CSite("t10", 0, 0, nullptr, rows.celR4, 0, 0, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr);
    tunnel->m_pFeature = seal;
    g_World.AddSite(tunnel);
    g_World.AddFeature(new CCabinet("fce9cab", 0, "uce9cab"));
    auto* box = new CFuseBox("fbrfuse", 0, "br", 0xC1FFFFFF, 0xC1FFFFFF);
    g_World.AddFeature(box);
    rows.br->m_features.push_back(box);
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddDeclaredControls(names);
    gamepub::AddRecordedNames(names, *engine);

    const gamepub::PageNames& inside = names.pages.at("uce9cab");
    // The cabinet's own Close is the seal's close by name: the seal's open and way tell.
    for (const char* stray : {"b_open", "l_t9t11", "l_t10t8", "b_Locked"})
        EXPECT_FALSE(inside.hotspots.count(stray)) << stray;
    EXPECT_TRUE(inside.hotspots.count("b_Close"));
    const gamepub::PageNames& view = names.pages.at("br");
    for (const char* stray : {"fbdfuse", "fbdfuse_x", "ybrfuse_1"})
        EXPECT_FALSE(view.hotspots.count(stray)) << stray;
    EXPECT_TRUE(view.hotspots.count("fbrfuse"));
}

TEST_F(GameNamesTest, TheSitesListTheirPathsAndTheInsidePageAJourneyArrivesOn)
{
    // A lift's way arrives inside its destination.
    rows.r10->AddPath(new CPath(rows.r10, "BR", 0, "L_R10BR", 0x210000, 0x4000081, 4.0));
    rows.br->AddPath(new CPath(rows.br, "R10", 0, "L_BRR10", 0x210000, 0x4000082, 4.0));
    GameNames names;
    gamepub::AddRegistryNames(names);

    std::vector<std::string> sites;
    for (const gamepub::SiteWays& site : names.sites) sites.push_back(site.name);
    // The special places are not walked to.
    EXPECT_EQ(sites, (std::vector<std::string>{"R4", "R10", "O1", "BR"}));
    const auto ways = [&names](const char* site) {
        std::vector<std::string> out;
        for (const gamepub::SiteWays& s : names.sites) {
            if (s.name != site) continue;
            for (const gamepub::PathWay& p : s.paths)
                out.push_back(p.link + ">" + p.destination + "@" + p.arrivalPage);
        }
        return out;
    };
    // The flood path's destination is not in this world: a path that leads nowhere is left out.
    EXPECT_EQ(ways("R4"), std::vector<std::string>{"L_R4R10>R10@R10"});
    EXPECT_EQ(ways("R10"), (std::vector<std::string>{"L_R10R4>R4@R4", "L_R10BR>BR@BR_i"}));
    // The inside page holds the destination's ways as its view does.
    ASSERT_TRUE(names.pages.count("BR_i"));
    EXPECT_TRUE(names.pages.at("BR_i").hotspots.count("L_BRR10"));
}

TEST_F(GameNamesTest, AViewWhoseScrollTheLibraryLimitsKeepsTheRange)
{
    constexpr uint32_t kSiteScrollLimit = 0x40000000;
    rows.r10->m_dwFlags |= kSiteScrollLimit;
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddRecordedNames(names, *engine);
    EXPECT_EQ(names.pages.at("R10").scrollMin, 469);
    EXPECT_EQ(names.pages.at("R10").scrollMax, 959);
    EXPECT_EQ(names.pages.at("R4").scrollMin, -1);
}

// A view opens at the pitch the library jumps to it with: a journey's arrival, level unless the
// path looks up, and the intro's start at the first site.
TEST_F(GameNamesTest, EachViewOpensAtThePitchesTheLibraryJumpsToItWith)
{
    rows.r4->AddPath(new CPath(rows.r4, "O1", 0, "L_R4O1", 0x400000, 0x100010, 9.0));
    rows.r10->AddPath(new CPath(rows.r10, "O1", 0, "L_R10O1", 0x400000, 0x100004, 9.0));
    rows.r10->AddPath(new CPath(rows.r10, "BR", 0, "L_R10BR", 0x210000, 0x4000081, 4.0));
    g_World.AddPage(new CIntroPage("eIntro"));
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddSequenceNames(names, *engine);
    EXPECT_EQ(names.pages.at("R4").openingScrollY, (std::set<int32_t>{308, 328}));
    EXPECT_EQ(names.pages.at("R10").openingScrollY, std::set<int32_t>{328});
    EXPECT_EQ(names.pages.at("O1").openingScrollY, (std::set<int32_t>{0, 128}));
    // A journey into a lift arrives on its inside page, not on its view.
    EXPECT_EQ(names.pages.at("BR").openingScrollY, std::set<int32_t>{});
}

TEST_F(GameNamesTest, EveryObjectStartsInADropZoneOfItsOwnAFruitOnItsPlantsPage)
{
    auto* plant = new CPlant("AR4PA", 0);
    g_World.AddPlant(plant);
    g_World.AddGameObject(new CGameObj("canteen", 219, 0, 2.0));
    g_World.AddGameObject(
        new CFruit("r4pa_1", 0, 4, plant, 1, 13.8, 0.1, 3.0, 6.0, 86400, 172800, 345600, 1));
    g_World.AddGameObject(
        new CFruit("r4pa_2", 0, 4, plant, 2, 13.8, 0.1, 3.0, 6.0, 86400, 172800, 345600, 1));
    // The library looks for the first tape on a shelf page when it draws the house.
    g_World.AddGameObject(new CGameObj("video1", 234, 0, 0.5));
    g_World.AddGameObject(new CGameObj("wand", 240, 0, 0.5));
    GameNames names;
    gamepub::AddRegistryNames(names);

    struct Case {
        const char* object;
        const char* page;
    };
    const Case cases[] = {
        {"r4pa_1", "AR4PA"},
        {"r4pa_2", "AR4PA"},
        {"video1", "nph1shelve"},
    };
    for (const Case& c : cases) {
        const gamepub::ObjectNames& object = names.objects.at(c.object);
        EXPECT_EQ(object.startPage, c.page) << c.object;
    }
    // The rest are dealt out over the site views.
    for (const char* loose : {"canteen", "wand"}) {
        const std::string& page = names.objects.at(loose).startPage;
        ASSERT_TRUE(names.pages.count(page)) << loose;
        EXPECT_TRUE(names.pages.at(page).panorama) << loose << " on " << page;
    }
    gamepub::NameSet zones;
    for (const auto& [name, object] : names.objects) {
        ASSERT_FALSE(object.startDropZone.empty()) << name;
        // A 'D' hotspot is what the library takes for a drop-zone.
        EXPECT_EQ(object.startDropZone[0], 'D') << name;
        const gamepub::PageNames& page = names.pages.at(object.startPage);
        EXPECT_TRUE(page.hotspots.count(object.startDropZone)) << name;
        EXPECT_TRUE(page.dropZones.count(object.startDropZone)) << name;
        EXPECT_TRUE(zones.insert(object.startPage + "/" + object.startDropZone).second) << name;
    }
}

// The rod lies by the fishing water next to the first site and the blowpipe where the spines
// grow and the birds fly; each has had its turn in the deal, so that the objects after them lie
// where they would if the tools were loose objects.
TEST_F(GameNamesTest, TheToolsLieWhereTheyServeAndTheDealGoesOnAsBefore)
{
    const auto dealt = [](bool tools) {
        for (CGameObj* object : g_World.m_objects) delete object;
        g_World.m_objects.clear();
        const auto tool = [tools](CGameObj* real, const char* loose) -> CGameObj* {
            if (tools) return real;
            delete real;
            return new CGameObj(loose, 0, 0, 1.0);
        };
        g_World.AddGameObject(new CGameObj("wand", 240, 0, 0.5));
        g_World.AddGameObject(tool(new CFishingRod("fishrod", 227), "stick"));
        g_World.AddGameObject(tool(new CBlowpipe("sb_blow", 228), "pipe"));
        g_World.AddGameObject(new CGameObj("crowbar", 252, 0, 5.0));
        g_World.AddGameObject(new CGameObj("kukri", 249, 0, 5.0));
        GameNames names;
        gamepub::AddRegistryNames(names);
        return names;
    };
    const GameNames loose = dealt(false);
    const GameNames tools = dealt(true);
    EXPECT_EQ(tools.objects.at("fishrod").startPage, "R2");
    EXPECT_EQ(tools.objects.at("sb_blow").startPage, "S8");
    for (const char* after : {"wand", "crowbar", "kukri"})
        EXPECT_EQ(tools.objects.at(after).startPage, loose.objects.at(after).startPage) << after;
}

// How full a container is when a game begins: a pack of doses holds as many as it takes, the
// extractor, which holds nothing, is empty, and the canteen is full, to be drunk dry.
TEST_F(GameNamesTest, ContainersStartWithTheUsesTheyHold)
{
    g_World.AddGameObject(new CContainer("canteen", 219, 0x1006, 210, 5, 2.0, 1.0));
    g_World.AddGameObject(new CContainer("latex", 220, 0x40001006, 1, 1, 4.0, 0.4));
    g_World.AddGameObject(new CContainer("sleep1", 223, 0x18, 110, 5, 0.2, 0.0));
    GameNames names;
    gamepub::AddRegistryNames(names);
    EXPECT_EQ(names.objects.at("latex").uses, 0u) << "the empty extractor reads as holding some";
    EXPECT_EQ(names.objects.at("sleep1").uses, 5u);
    EXPECT_EQ(names.objects.at("canteen").uses, 5u) << "the canteen never runs dry";
}

TEST_F(GameNamesTest, OneFeatureOfEachClassOnTheViewsStandsForItsClassInTheWorldsOrder)
{
    const struct {
        CSite* site;
        CFeature* feature;
    } placed[] = {
        {rows.r4, new CFan("fr4fan", 0, 0, 1)},
        {rows.r10, new CFeature("fr10gauge", 0, 0)},
        {rows.r10, new CFan("fr10fan", 0, 0, 2)},
        {rows.br, new CFeature("fbrcharge", 0, 0)},
    };
    // The site registers its features with the world too.
    for (const auto& p : placed) p.site->AddFeature(p.feature);
    GameNames names;
    gamepub::AddRegistryNames(names);

    ASSERT_EQ(names.machines.size(), 2u);
    EXPECT_EQ(names.machines[0].featureClass, "CFan");
    EXPECT_EQ(names.machines[0].site, "R4");
    EXPECT_EQ(names.machines[0].feature, "fr4fan");
    EXPECT_EQ(names.machines[1].featureClass, "CFeature");
    EXPECT_EQ(names.machines[1].site, "R10");
    EXPECT_EQ(names.machines[1].feature, "fr10gauge");
    // Each feature's hotspot is known as a feature's on its site, and the feature has a page.
    for (const auto& p : placed) {
        const gamepub::PageNames& site = names.pages.at(p.site->m_szName);
        EXPECT_TRUE(site.features.count(p.feature->m_szName)) << p.feature->m_szName;
        EXPECT_TRUE(names.pages.count(p.feature->m_szName)) << p.feature->m_szName;
    }
    EXPECT_TRUE(names.pages.at("R4").features.count("fr4fan"));
    EXPECT_FALSE(names.pages.at("R4").features.count(rows.r4r10->m_szImage));
}

// A machine the world keeps on no site is met where the player meets it: a site's own
// machine on arriving there, the club's kiosk by a hotspot on the view it stands at.
TEST_F(GameNamesTest, ASitesOwnMachineAndAStandingOneAreWithinReach)
{
    auto* own = new CFan("fr4fan", 0, 0, 1);
    g_World.AddFeature(own);
    rows.r4->m_pFeature = own;
    g_World.AddSite(new CSite("CE4", 0, 0, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr));
    g_World.AddFeature(new CFeature("fce4poi", 0, 0));
    // A heater stands in the basement of its power circuit, whatever its name.
    g_World.AddSite(new CSite("BO", 0, 0, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr));
    g_World.AddFeature(
        new CHeater("fxheater", 0, kPowerOcean, 3003, nullptr, 23, 24, 25, 23, 24, 25, 0, 1, 1));
    GameNames names;
    gamepub::AddRegistryNames(names);
    EXPECT_TRUE(names.pages.at("BO").features.count("fxheater"));

    ASSERT_GE(names.machines.size(), 2u);
    EXPECT_EQ(names.machines[0].featureClass, "CFan");
    EXPECT_EQ(names.machines[0].site, "R4");
    EXPECT_EQ(names.machines[0].feature, "R4");
    const auto kiosk =
        std::find_if(names.machines.begin(), names.machines.end(),
                     [](const gamepub::MachinePage& m) { return m.feature == "fce4poi"; });
    ASSERT_NE(kiosk, names.machines.end());
    EXPECT_EQ(kiosk->site, "CE4");
    const gamepub::PageNames& view = names.pages.at("CE4");
    EXPECT_TRUE(view.features.count("fce4poi"));
    EXPECT_EQ(gamepub::CursorKindOf(view, "fce4poi"), gamepub::kCursorMachine);
}

// Each lift stop's view holds the lift's hotspot, which opens the call panel named with its stop.
TEST_F(GameNamesTest, EachLiftStopsViewOpensItsOwnCallPanel)
{
    for (const char* name : {"BR", "R3"}) {
        g_World.AddSite(new CSite(name, 0, 0, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr));
    }
    auto* lift = new CLift("frlift", 0x400008, 0x1000000, 0, "L_LIFTBR", "L_LIFTR3", nullptr, "BR",
                           "R3", nullptr);
    g_World.AddFeature(lift);
    GameNames names;
    gamepub::AddLiftPanels(names);
    // The car's way out at its third stop, which has no site, is never drawn; the others are.
    const gamepub::NameSet& unseen = names.Page(lift->CarPage()).unseenSpots;
    EXPECT_EQ(unseen, gamepub::NameSet{"js_3"});
    const struct {
        const char* view;
        const char* panel;
    } stops[] = {{"BR", "frlift_001"}, {"R3", "frlift_002"}};
    for (const auto& stop : stops) {
        const gamepub::PageNames& view = names.pages.at(stop.view);
        EXPECT_TRUE(view.features.count("frlift")) << stop.view;
        EXPECT_EQ(view.zoomTargets.at("frlift"), stop.panel) << stop.view;
        EXPECT_EQ(gamepub::CursorKindOf(view, "frlift"), gamepub::kCursorMachine);
        EXPECT_TRUE(names.pages.at(stop.panel).featurePage) << stop.panel;
    }
    EXPECT_FALSE(names.pages.count("frlift_003"));
}

TEST_F(GameNamesTest, TheLibrarysWearablesAreWearableAndEveryViewKeepsADropZoneFree)
{
    g_World.AddGameObject(new CPoncho("poncho", 0));
    g_World.AddGameObject(new CGameObj("canteen", 219, 0, 2.0));
    GameNames names;
    gamepub::AddRegistryNames(names);

    EXPECT_TRUE(names.objects.at("poncho").wearable);
    EXPECT_FALSE(names.objects.at("canteen").wearable);
    for (const CSite* site : {rows.r4, rows.r10, rows.o1, rows.br}) {
        const gamepub::PageNames& view = names.pages.at(site->m_szName);
        EXPECT_TRUE(view.dropZones.count(gamepub::kFreeDropZone)) << site->m_szName;
        EXPECT_TRUE(view.hotspots.count(gamepub::kFreeDropZone)) << site->m_szName;
    }
    for (const auto& [name, object] : names.objects)
        EXPECT_NE(object.startDropZone, gamepub::kFreeDropZone) << name;
}

// What the special pages show long after they were entered is learnt by running their
// sequences: the intro's screens and buttons, the death page's pictures, the ending pages,
// and the maps a journey shows on its link page.
TEST_F(GameNamesTest, TheSequencesNameWhatTheSpecialPagesAndJourneysShowLate)
{
    g_World.AddPage(new CIntroPage("eIntro"));
    g_World.AddPage(new CDeathPage("eDeath"));
    g_World.AddPage(new CGameEndPage("eGameEnd"));
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddSequenceNames(names, *engine);

    const gamepub::PageNames& intro = names.pages.at("eIntro");
    for (const char* image : {"title", "info", "controls", "infoload"})
        EXPECT_TRUE(intro.images.count(image)) << image;
    for (const char* hotspot : {"controls", "intro", "startgame"})
        EXPECT_TRUE(intro.hotspots.count(hotspot)) << hotspot;
    const gamepub::PageNames& death = names.pages.at("eDeath");
    for (const char* image : {"image", "20april", "badend", "exposure", "subtech", "blownup"})
        EXPECT_TRUE(death.images.count(image)) << image;
    // The walk out leads to the first ending page, the final movie to the last; the ending
    // pages lead on by hotspots named after the next, the last to the movie.
    EXPECT_TRUE(names.timeFiles.count(R"(movies\end\end.avi)"));
    EXPECT_TRUE(names.pages.at("eGameEnd_1").hotspots.count("eGameEnd_2"));
    EXPECT_TRUE(names.pages.at("eGameEnd_4").hotspots.count("eMovie"));
    EXPECT_TRUE(names.pages.count("eGameEnd_5"));
    // A journey's map shows the way and its ends on the link page.
    const gamepub::PageNames& link = names.pages.at(rows.r4r10->m_szImage);
    EXPECT_TRUE(link.images.count(rows.r4r10->m_szImage + 2)) << rows.r4r10->m_szImage;
    EXPECT_TRUE(link.images.count("R10_hi"));
}

// Each hotspot's cursor kind says what a click there does.
TEST_F(GameNamesTest, EachHotspotsCursorKindSaysWhatAClickThereDoes)
{
    auto* plant = new CPlant("AR4PA", 0);
    rows.r4->AddPlant(plant);
    rows.r4->AddFeature(new CFan("fr4fan", 0, 0, 1));
    g_World.AddGameObject(
        new CFruit("r4pa_1", 0, 4, plant, 1, 13.8, 0.1, 3.0, 6.0, 86400, 172800, 345600, 1));
    GameNames names;
    gamepub::AddRegistryNames(names);
    const gamepub::PageNames& r4 = names.pages.at("R4");
    const std::string fruitZone = names.objects.at("r4pa_1").startDropZone;

    struct Case {
        const gamepub::PageNames* page;
        std::string hotspot;
        uint32_t kind;
    };
    const Case cases[] = {
        {&r4, rows.r4r2->m_szImage, gamepub::kCursorLongPath},    // 350 long
        {&r4, rows.r4r10->m_szImage, gamepub::kCursorShortPath},  // 14 long
        {&r4, "Y_R4R2", gamepub::kCursorBlocked},
        {&r4, "fr4fan", gamepub::kCursorMachine},
        {&r4, "AR4PA", gamepub::kCursorPlant},
        {&r4, gamepub::kFreeDropZone, gamepub::kCursorObject},
        // The fruit's place on its plant stays a place once the fruit is eaten.
        {&names.pages.at("AR4PA"), fruitZone, gamepub::kCursorObject},
        {&names.pages.at("fr4fan"), "bOn", gamepub::kCursorMachineButton},
        {&r4, "night", gamepub::kCursorHighlight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gamepub::CursorKindOf(*c.page, c.hotspot), c.kind) << c.hotspot;

    // Written, each hotspot carries the button of its kind, one button a kind.
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const auto view = std::find_if(pages.begin(), pages.end(),
                                   [](const pubwriter::Page& p) { return p.name == "R4"; });
    ASSERT_NE(view, pages.end());
    for (const pubwriter::Hotspot& h : view->hotspots) {
        const uint32_t kind = gamepub::CursorKindOf(r4, h.name);
        EXPECT_EQ(h.button, gamepub::ButtonOfKind(kind)) << h.name;
        EXPECT_NE(h.button, 0u) << h.name;
    }
    std::set<uint32_t> buttons;
    for (uint32_t kind : {17u, 18u, 19u, 20u, 22u, 23u, 24u, 25u, 26u, 27u})
        EXPECT_TRUE(buttons.insert(gamepub::ButtonOfKind(kind)).second) << kind;
}

TEST(GameNamesFiles, FormedFileNamesTakeEveryForm)
{
    struct Case {
        const char* given;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {R"(sounds\desert\day\des<w>.wav)",
         {R"(sounds\desert\day\desdry.wav)", R"(sounds\desert\day\deswet.wav)"}},
        {R"(\sounds\corvath\drinking\drink1.wav)", {R"(sounds\corvath\drinking\drink1.wav)"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        GameNames names;
        names.AddTimeFile(c.given);
        EXPECT_EQ(std::vector<std::string>(names.timeFiles.begin(), names.timeFiles.end()),
                  c.stored)
            << c.given;
    }
}

TEST(GameNamesLiterals, TheLiteralNamesHoldTheIntroAndEveryNumberedForm)
{
    GameNames names;
    gamepub::AddLiteralNames(names);
    EXPECT_TRUE(names.pages.count(gamepub::kFirstPage));
    EXPECT_TRUE(names.pages.count("eDeath"));
    EXPECT_TRUE(names.timeFiles.count(R"(movies\intro\intro1.avi)"));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(
            names.timeFiles.count(R"(sounds\corvath\pain\pain)" + std::to_string(n) + ".wav"));
    }
    EXPECT_FALSE(names.timeFiles.count(R"(sounds\corvath\pain\pain6.wav)"));
    EXPECT_TRUE(names.timeFiles.count(R"(movies\synth\rforest\attack0.avi)"));
    EXPECT_TRUE(names.dataFiles.count(R"(palettes\movies\dreams\general.pal)"));
}

}  // namespace
