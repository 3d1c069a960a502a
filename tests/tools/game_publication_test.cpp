// The game publication: the names learnt from a small world (its registry walked and its pages
// driven against the recording stand-in), and a publication written from names and checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/content/world_build.h"
#include "game/features/box.h"
#include "game/features/cabinet.h"
#include "game/features/fan.h"
#include "game/features/fuse_box.h"
#include "game/features/heater.h"
#include "game/features/lift.h"
#include "game/objects/fruit.h"
#include "game/objects/poncho.h"
#include "game/simulation/plant.h"
#include "game/story/game_progress.h"
#include "game/story/special_page_hotspots.h"
#include "game/story/special_pages.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/files/paths.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "tests/game/world/site_rows.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/intro_page.h"
#include "tools/make_game/lift_pages.h"
#include "tools/make_game/panel_labels.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_game/status_page.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/page_names_reader.h"
#include "tools/pubwriter/page_writer.h"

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
    g_World.AddFeature(new CLift("frlift", 0x400008, 0x1000000, 0, "L_LIFTBR", "L_LIFTR3", nullptr,
                                 "BR", "R3", nullptr));
    GameNames names;
    gamepub::AddLiftPanels(names);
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

// A few names of each kind, written once for every test below.
GameNames SmallNames()
{
    GameNames names;
    gamepub::PageNames& view = names.Page("R1");
    view.panorama = true;
    view.hotspots = {"L_R1R2", "fr1probe", "Y_R1R2"};
    view.features = {"fr1probe"};
    view.cursorKinds["L_R1R2"] = gamepub::kCursorLongPath;
    view.images = {"night", "Y_R1R2"};
    names.Page("L_R1R2");
    names.Page("fr1probe");
    names.machines = {{"CSensor", "R1", "fr1probe"}};
    names.Page(gamepub::kFirstPage).hotspots = {"controls", "intro", "startgame"};
    names.Page(gamepub::kFirstPage).images = {"title", "info", "controls"};
    names.objects["canteen"].variations = {"full", "empty"};
    names.AddTimeFile(R"(sounds\rforest\night\rfnight.wav)");
    names.AddTimeFile(R"(sounds\features\bioalrm2.wav)");
    names.AddTimeFile(R"(movies\intro\intro1.avi)");
    names.AddTimeFile(R"(anims\prey\r3p_1.tan)");
    names.AddDataFile(R"(palettes\rforest\rf_day.pal)");
    names.AddDataFile(R"(palettes\rforest\rf_night.pal)");
    names.AddDataFile(R"(lookups\rforest\rf_night.xft)");
    names.AddDataFile(R"(fonts\highgfb.ttf)");
    return names;
}

class GamePublicationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new vivtest::TempDir;
        std::string error;
        written_ =
            gamepub::WriteGamePublication(Root(), sample::DefaultFontFile(), SmallNames(), &error);
        error_ = error;
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(written_) << error_; }

    static std::string Root() { return dir_->path() + "/pub"; }
    // Found as the engine finds a file: each component without regard to case.
    static std::vector<uint8_t> Bytes(const std::string& relative)
    {
        std::string host;
        if (!plat::ResolvePathUnder(Root(), relative, host)) return {};
        std::ifstream in(host, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static vivtest::TempDir* dir_;
    static bool written_;
    static std::string error_;
};

vivtest::TempDir* GamePublicationTest::dir_ = nullptr;
bool GamePublicationTest::written_ = false;
std::string GamePublicationTest::error_;

// A site's view turns round its centre. Where it opens the centre crosses a row, and the view
// turns round that row, or within the columns its scroll is limited to.
gamepub::PageNames View(int hotspots, int paths, std::set<int32_t> opening, int32_t scrollMin = -1,
                        int32_t scrollMax = -1)
{
    gamepub::PageNames view;
    view.panorama = true;
    view.openingScrollY = std::move(opening);
    view.scrollMin = scrollMin;
    view.scrollMax = scrollMax;
    for (int n = 0; n < hotspots; ++n) {
        const std::string name = (n < paths ? "L_X" : "fX") + std::to_string(n);
        view.hotspots.insert(name);
        if (n < paths) view.cursorKinds[name] = gamepub::kCursorShortPath;
    }
    return view;
}

bool IsPathName(const std::string& name)
{
    return name.rfind("L_", 0) == 0;
}

// Every hotspot can be brought under the centre within the view's pitch, none overlaps another
// and at each pitch the view opens with a full turn passes over a path: on a view that wraps, a
// busy one, one whose scroll is limited, one opening looking up and one opening at two pitches.
TEST(GameViewLayout, EveryHotspotLiesWhereTheCentreTurnsAndAPathWhereTheViewOpens)
{
    struct Case {
        const char* what;
        gamepub::PageNames view;
        size_t bands;
    };
    const Case cases[] = {
        {"a level view", View(12, 3, {}), 1},
        {"a busy view", View(35, 4, {328}), 3},
        {"a scroll-limited view", View(10, 2, {128, 328}, 469, 959), 4},
        {"a view opening high", View(16, 5, {0}), 2},
        {"the first site", View(26, 4, {308, 328}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<gamepub::PlacedHotspot> placed =
            gamepub::LayOutViewHotspots(c.view, {"Xconsole"});
        ASSERT_EQ(placed.size(), c.view.hotspots.size() + 1);
        EXPECT_EQ(gamepub::ViewLayoutProblems("V", c.view, placed), std::vector<std::string>{});
        std::set<int32_t> tops;
        for (const gamepub::PlacedHotspot& h : placed) tops.insert(h.box.top);
        EXPECT_EQ(tops.size(), c.bands);
        // Every path lies on an opening row.
        const std::vector<int32_t> rows = gamepub::OpeningRows(c.view);
        for (const gamepub::PlacedHotspot& h : placed) {
            if (!IsPathName(h.name)) continue;
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&h](int32_t row) {
                return h.box.top <= row && row < h.box.bottom;
            })) << h.name;
        }
    }
}

// A view that walks open level and one arrival opens looking up (DB6, run to from the cave's
// alarm): the arrival looking up finds a way of its own, and a walk's arrival everything else
// along its row, not above the view.
TEST(GameViewLayout, WhatAWalkArrivesToLiesAlongTheLevelRowAndOneWayWhereTheOtherArrivalLooks)
{
    for (const std::set<int32_t>& opening :
         {std::set<int32_t>{0, 328}, std::set<int32_t>{128, 328}}) {
        SCOPED_TRACE(*opening.begin());
        const gamepub::PageNames view = View(11, 3, opening);
        const std::vector<gamepub::PlacedHotspot> placed = gamepub::LayOutViewHotspots(view, {});
        ASSERT_EQ(placed.size(), view.hotspots.size());
        EXPECT_EQ(gamepub::ViewLayoutProblems("V", view, placed), std::vector<std::string>{});
        const int32_t level = gamepub::CentreRowAt(gamepub::kLevelScrollY);
        const int32_t other = gamepub::CentreRowAt(*opening.begin());
        size_t alongLevel = 0, pathsAlongOther = 0;
        for (const gamepub::PlacedHotspot& h : placed) {
            alongLevel += h.box.top <= level && level < h.box.bottom;
            pathsAlongOther += IsPathName(h.name) && h.box.top <= other && other < h.box.bottom;
        }
        EXPECT_EQ(alongLevel, placed.size() - 1);
        EXPECT_EQ(pathsAlongOther, 1u);
    }
}

// A closed way shows its 'Y' hotspot where its link lies, so that a player turning round where
// the view opens finds the no-entry sign where the way is; the check names one laid apart.
TEST(GameViewLayout, AClosedWayLiesWhereItsLinkLies)
{
    gamepub::PageNames view = View(8, 3, {});
    for (const char* blocked : {"Y_X0", "Y_X2"}) {
        view.hotspots.insert(blocked);
        view.cursorKinds[blocked] = gamepub::kCursorBlocked;
    }
    std::vector<gamepub::PlacedHotspot> placed = gamepub::LayOutViewHotspots(view, {});
    ASSERT_EQ(placed.size(), view.hotspots.size());
    const auto box = [&placed](const std::string& name) {
        for (const gamepub::PlacedHotspot& h : placed)
            if (h.name == name) return h.box;
        ADD_FAILURE() << name << " not placed";
        return gamepub::ViewBox{};
    };
    for (const char* link : {"L_X0", "L_X2"}) {
        const std::string blocked = "Y" + std::string(link + 1);
        EXPECT_EQ(box(blocked).left, box(link).left) << blocked;
        EXPECT_EQ(box(blocked).top, box(link).top) << blocked;
        EXPECT_EQ(box(blocked).right, box(link).right) << blocked;
        EXPECT_EQ(box(blocked).bottom, box(link).bottom) << blocked;
    }
    EXPECT_EQ(gamepub::ViewLayoutProblems("V", view, placed), std::vector<std::string>{});

    for (gamepub::PlacedHotspot& h : placed) {
        if (h.name != "Y_X2") continue;
        h.box.top += 200;
        h.box.bottom += 200;
    }
    EXPECT_EQ(gamepub::ViewLayoutProblems("V", view, placed),
              std::vector<std::string>{"closed way Y_X2 on view V lies apart from L_X2"});
}

// The rows the centre crosses: level at the horizon, higher when the view looks up; the first
// site's start, a little up, shares the level look's band.
TEST(GameViewLayout, TheCentresRowFollowsThePitchAndItsColumnTheScroll)
{
    EXPECT_EQ(gamepub::CentreRowAt(gamepub::kLevelScrollY), 512);
    EXPECT_EQ(gamepub::CentreRowAt(308), 500);
    EXPECT_EQ(gamepub::CentreRowAt(128), 389);
    EXPECT_EQ(gamepub::CentreRowAt(0), 299);
    EXPECT_EQ(gamepub::CentreRowAt(656), 724);
    EXPECT_EQ(gamepub::CentreColumnAt(0), 312);
    EXPECT_EQ(gamepub::CentreColumnAt(2400), 152);
    const gamepub::ViewReach limited = gamepub::ReachOf(View(1, 1, {}, 469, 959));
    EXPECT_FALSE(limited.wraps);
    EXPECT_EQ(limited.firstColumn, 781);
    EXPECT_EQ(limited.lastColumn, 1271);
}

// The check finds a view a player cannot turn round on: a path moved off the opening row, a
// hotspot moved where the centre cannot reach it, one laid over another.
TEST(GameViewLayout, TheCheckFindsAHotspotMovedOffItsPlace)
{
    const gamepub::PageNames level = View(6, 1, {});
    const gamepub::PageNames limited = View(3, 1, {}, 469, 959);
    struct Case {
        const char* what;
        const gamepub::PageNames& view;
        std::function<void(gamepub::PlacedHotspot&, const gamepub::PlacedHotspot& other)> move;
        bool path;  // the path moved, else another hotspot
        std::string problem;
    };
    const Case cases[] = {
        {"the path below the opening row", level,
         [](gamepub::PlacedHotspot& h, const gamepub::PlacedHotspot&) {
             h.box.top += 100;
             h.box.bottom += 100;
         },
         true, "no path on view V along row 512, where the view opens"},
        {"a hotspot below the lowest pitch", level,
         [](gamepub::PlacedHotspot& h, const gamepub::PlacedHotspot&) {
             h.box.top = 800;
             h.box.bottom = 872;
         },
         false, " on view V beyond the centre's reach"},
        {"a hotspot outside the limited scroll", limited,
         [](gamepub::PlacedHotspot& h, const gamepub::PlacedHotspot&) {
             h.box.left = 2000;
             h.box.right = 2160;
         },
         false, " on view V beyond the centre's reach"},
        {"a hotspot over another", level,
         [](gamepub::PlacedHotspot& h, const gamepub::PlacedHotspot& other) {
             h.box = other.box;
             h.box.left += 40;
             h.box.right += 40;
         },
         false, " on view V overlap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<gamepub::PlacedHotspot> placed = gamepub::LayOutViewHotspots(c.view, {});
        ASSERT_EQ(gamepub::ViewLayoutProblems("V", c.view, placed), std::vector<std::string>{});
        const auto moved = std::find_if(placed.begin(), placed.end(), [&c](const auto& h) {
            return IsPathName(h.name) == c.path;
        });
        const auto other = std::find_if(placed.begin(), placed.end(),
                                        [&moved](const auto& h) { return h.name != moved->name; });
        ASSERT_NE(moved, placed.end());
        ASSERT_NE(other, placed.end());
        c.move(*moved, *other);
        const std::vector<std::string> problems = gamepub::ViewLayoutProblems("V", c.view, placed);
        ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST_F(GamePublicationTest, TheWrittenPublicationLacksNothingItsNamesAskFor)
{
    EXPECT_EQ(gamepub::CheckPublication(Root(), SmallNames()), std::vector<std::string>{});
    EXPECT_EQ(gamepub::CheckViewLayouts(Root(), SmallNames()), std::vector<std::string>{});
}

TEST_F(GamePublicationTest, TheCheckListsEveryKindOfMissingName)
{
    GameNames names = SmallNames();
    names.Page("R1").hotspots.insert("L_R1R9");
    names.Page("R1").images.insert("dead");
    names.Page("R9");
    names.Page("fr1probe").popup = true;
    names.objects["goggles"];
    names.objects["canteen"].variations.insert("poison");
    names.AddTimeFile(R"(sounds\misc\title.wav)");
    names.AddDataFile(R"(palettes\misc\black.pal)");
    EXPECT_EQ(
        gamepub::CheckPublication(Root(), names),
        (std::vector<std::string>{
            "popup fr1probe is no persistent popup", "hotspot L_R1R9 on page R1",
            "image dead on page R1", "page R9", "variation poison of object canteen",
            "object goggles", R"(file sounds\misc\title.wav)", R"(file palettes\misc\black.pal)"}));
    // Without its page file every page is missing at once.
    EXPECT_EQ(gamepub::CheckPublication(dir_->path() + "/nowhere", SmallNames()).front(),
              "file PAGES.DAT");
}

// The cave's alarm sounds while a player who has set its charges walks out (its end blows the
// cave open, or kills whoever is still inside): it lasts many seconds, where any other sound is
// a short tone. The tones are 8-bit mono at 11025 samples a second.
TEST_F(GamePublicationTest, TheCaveAlarmSoundsLongEnoughToWalkOut)
{
    constexpr size_t kSamplesASecond = 11025;
    constexpr size_t kWalkOutSeconds = 10;
    const size_t alarm = Bytes("VIVTIME/sounds/features/bioalrm2.wav").size();
    const size_t other = Bytes("VIVTIME/sounds/rforest/night/rfnight.wav").size();
    ASSERT_GT(other, 0u);
    EXPECT_GT(alarm, kWalkOutSeconds * kSamplesASecond);
    EXPECT_LT(other, kSamplesASecond);
}

// The engine shows the info file's title screen while it starts: the game's, not the sample's.
TEST_F(GamePublicationTest, TheTitleScreenIsTheGamesOwn)
{
    const std::string scratch = dir_->path() + "/title.bmp";
    std::string error;
    const auto written = [&](const pubwriter::Bmp8& bmp) {
        EXPECT_TRUE(pubwriter::WriteBmp8(scratch, bmp, &error)) << error;
        std::ifstream in(scratch, std::ios::binary);
        return std::vector<uint8_t>{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    };
    const std::string file = sample::SampleInfoFile().info.titleScreen;
    const std::vector<uint8_t> title = Bytes(std::string(sample::kDataDirName) + "/" + file);
    ASSERT_FALSE(title.empty());
    EXPECT_NE(title, written(sample::SampleTitleScreen(sample::DefaultFontFile())));
    EXPECT_EQ(title, written(gamepub::GameTitleScreen(sample::DefaultFontFile())));
}

// A name the library shows late is checked as any other: the intro's loading screen missing.
TEST_F(GamePublicationTest, TheCheckListsALateImageThePublicationLacks)
{
    GameNames names = SmallNames();
    names.Page(gamepub::kFirstPage).images.insert("infoload");
    EXPECT_EQ(gamepub::CheckPublication(Root(), names),
              std::vector<std::string>{"image infoload on page eIntro"});
}

// The intro's title, information and controls screens fill the view with words on them; the
// backdrop the opening movies play over is black.
TEST(GameIntroPageTest, TheIntroScreensAreDrawnAndTheirButtonsLieOnThem)
{
    const std::vector<pubwriter::Page> pages =
        gamepub::GamePages(SmallNames(), sample::DefaultFontFile());
    const auto intro = std::find_if(pages.begin(), pages.end(), [](const pubwriter::Page& p) {
        return p.name == gamepub::kFirstPage;
    });
    ASSERT_NE(intro, pages.end());
    for (const pubwriter::Ornament& ornament : intro->ornaments) {
        const pubwriter::PageImage& image = intro->images.at(ornament.image);
        const size_t lit =
            static_cast<size_t>(std::count_if(image.pixels.begin(), image.pixels.end(),
                                              [](uint8_t p) { return p != sample::kBlack; }));
        if (ornament.name.empty()) {
            EXPECT_EQ(lit, 0u);
            continue;
        }
        EXPECT_EQ(image.width, 640u) << ornament.name;
        EXPECT_EQ(image.height, 368u) << ornament.name;
        EXPECT_GT(lit * 10, image.pixels.size()) << ornament.name;
    }
    std::vector<std::string> hotspots;
    for (const pubwriter::Hotspot& h : intro->hotspots) {
        hotspots.push_back(h.name);
        EXPECT_LT(h.right, 640) << h.name;
        EXPECT_LT(h.bottom, 368) << h.name;
    }
    EXPECT_EQ(hotspots, (std::vector<std::string>{"controls", "intro", "startgame"}));
}

// The cursor pictures: one size, transparent round the picture, each kind its own.
TEST(SampleCursorsTest, EveryCursorKindsPictureIsItsOwn)
{
    std::set<std::vector<uint8_t>> pictures;
    for (uint32_t i = 0; i < 16; ++i) {
        const pubwriter::Bmp8 cursor = sample::SampleCursor(i);
        EXPECT_EQ(cursor.width, static_cast<uint32_t>(sample::kCursorSide));
        EXPECT_EQ(cursor.height, static_cast<uint32_t>(sample::kCursorSide));
        EXPECT_EQ(cursor.pixels.front(), sample::kKeyCyan) << i;
        EXPECT_EQ(cursor.pixels.back(), sample::kKeyCyan) << i;
        EXPECT_TRUE(pictures.insert(cursor.pixels).second) << i;
    }
}

TEST_F(GamePublicationTest, ASitesViewIsAPanoramaThatStartsAfterTheSamplesMenuPages)
{
    std::vector<pubwriter::PageRecordNames> pages;
    ASSERT_TRUE(pubwriter::ReadPageNames(Root() + "/VIVDATA/PAGES.DAT", pages));
    const auto named = [&pages](const std::string& name) {
        return std::find_if(pages.begin(), pages.end(),
                            [&name](const auto& p) { return p.name == name; });
    };
    ASSERT_NE(named("R1"), pages.end());
    EXPECT_EQ(named("R1")->width, static_cast<uint32_t>(gamepub::kPanoramaWidth));
    EXPECT_EQ(named("R1")->height, static_cast<uint32_t>(gamepub::kPanoramaHeight));
    ASSERT_NE(named("L_R1R2"), pages.end());
    EXPECT_EQ(named("L_R1R2")->width, 0u);
    // The menu's pages stay, so the menu works on the game publication too.
    EXPECT_NE(named("status"), pages.end());
}

TEST(GamePagesTest, AFeaturesHotspotZoomsIntoTheFeaturesPageAndAPathsJumpsToItsLinkPage)
{
    const GameNames names = SmallNames();
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const auto number = [&pages](const std::string& name) {
        for (uint32_t p = 0; p < pages.size(); ++p) {
            if (pages[p].name == name) return p + 1;
        }
        return 0u;
    };
    ASSERT_NE(number("R1"), 0u);
    ASSERT_NE(number("fr1probe"), 0u);
    for (const pubwriter::Hotspot& h : pages[number("R1") - 1].hotspots) {
        if (h.name == "fr1probe") {
            EXPECT_EQ(h.action.verb, 2u);  // jump
            EXPECT_EQ(h.action.p[0], number("fr1probe"));
            EXPECT_EQ(h.action.p[1], 9u);  // zooming into the hotspot
        } else if (h.name == "L_R1R2") {
            // The journey: its link page shows, no zoom holds the view.
            EXPECT_EQ(h.action.verb, 2u);
            EXPECT_EQ(h.action.p[0], number("L_R1R2"));
            EXPECT_EQ(h.action.p[1], 0u);
        } else {
            EXPECT_EQ(h.action.verb, 0u) << h.name;
        }
    }
}

// A lift's hotspot at a stop zooms into that stop's call panel, not into the lift's own page.
TEST(GamePagesTest, ALiftsHotspotZoomsIntoTheCallPanelOfItsStop)
{
    GameNames names;
    gamepub::PageNames& view = names.Page("R3");
    view.panorama = true;
    view.hotspots = {"frlift"};
    view.features = {"frlift"};
    view.zoomTargets["frlift"] = "frlift_002";
    names.Page("frlift").featurePage = true;
    names.Page("frlift_002").featurePage = true;
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    uint32_t panel = 0;
    const pubwriter::Page* r3 = nullptr;
    for (uint32_t p = 0; p < pages.size(); ++p) {
        if (pages[p].name == "frlift_002") panel = p + 1;
        if (pages[p].name == "R3") r3 = &pages[p];
    }
    ASSERT_NE(r3, nullptr);
    ASSERT_EQ(r3->hotspots.size(), 1u);
    EXPECT_EQ(r3->hotspots[0].action.verb, 2u);
    EXPECT_EQ(r3->hotspots[0].action.p[0], panel);
    EXPECT_EQ(r3->hotspots[0].action.p[1], 9u);
}

// A jump into a site's view from a machine's page (the gate's Back) or from another view (the
// climb under the lifted rock) starts where a walk's arrival leaves the player looking: its
// pitch, level where a walk arrives level, facing the hotspot that leads back to the page left,
// else as the walk faces. A walk's own link and a zoom keep their jumps.
TEST(GamePagesTest, AJumpIntoAViewStartsAtThePitchAWalksArrivalGivesIt)
{
    GameNames names;
    const auto view = [&names](const char* site, std::set<int32_t> opening, int32_t arrivalX) {
        gamepub::PageNames& page = names.Page(site);
        page.panorama = true;
        page.openingScrollY = std::move(opening);
        page.arrivalScrollX = arrivalX;
        return &page;
    };
    const auto link = [&names](const char* from, const char* hotspot, const char* to) {
        gamepub::PageNames& page = names.Page(from);
        page.hotspots.insert(hotspot);
        page.controls[hotspot] = PageControl{from, hotspot, ControlKind::kPageLink, "", to, ""};
    };
    gamepub::PageNames* db9 = view("DB9", {328}, 1095);
    db9->hotspots = {"fdb9gate"};
    db9->features = {"fdb9gate"};
    names.Page("fdb9gate").featurePage = true;
    link("fdb9gate", "fCrossfade", "DB9");
    view("BROCK", {0, 328}, 938);
    names.Page("fce10ded").featurePage = true;
    link("fce10ded", "b_open", "BROCK");
    // A view whose walks all arrive looking up, entered from another view.
    view("Q1", {128}, 469);
    view("Q2", {}, 0);
    link("Q2", "fq2hatch_o", "Q1");
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const auto hotspot = [&pages](const std::string& page, const std::string& name) {
        for (const pubwriter::Page& p : pages)
            for (const pubwriter::Hotspot& h : p.hotspots)
                if (p.name == page && h.name == name) return h;
        ADD_FAILURE() << page << " has no " << name;
        return pubwriter::Hotspot{};
    };
    const pubwriter::Hotspot gate = hotspot("DB9", "fdb9gate");
    struct Case {
        const char* page;
        const char* hotspot;
        int32_t x, y;
    };
    const Case cases[] = {
        {"fdb9gate", "fCrossfade", gamepub::ScrollXFacing((gate.left + gate.right) / 2), 328},
        {"fce10ded", "b_open", 938, 328},
        {"Q2", "fq2hatch_o", 469, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.hotspot);
        const pubwriter::Hotspot jump = hotspot(c.page, c.hotspot);
        EXPECT_EQ(jump.action.verb, 2u);
        EXPECT_EQ(jump.action.p[1], 0u);
        EXPECT_EQ(jump.action.p[2], static_cast<uint32_t>(c.x));
        EXPECT_EQ(jump.action.p[3], static_cast<uint32_t>(c.y));
    }
    // The zoom into the gate's page keeps the view it zooms from.
    EXPECT_EQ(gate.action.p[1], 9u);
    EXPECT_EQ(gate.action.p[2], 0u);
    EXPECT_EQ(gate.action.p[3], 0u);
}

// A page link declared to a popup opens that page above the view; the popup is the band's
// size, stays open as the view changes page, and holds the images named on it.
TEST(GamePagesTest, ALinkToAPopupOpensItAboveTheView)
{
    GameNames names = SmallNames();
    const PageControl link{
        gamepub::kFirstPage, "xTopBar", ControlKind::kPageLink, "", "topbar", "", "", true};
    names.Page(gamepub::kFirstPage).hotspots.insert(link.hotspot);
    names.Page(gamepub::kFirstPage).controls.emplace(link.hotspot, link);
    names.Page("topbar").popup = true;
    names.Page("topbar").images.insert("blackbar");
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    uint32_t number = 0;
    for (uint32_t p = 0; p < pages.size(); ++p) {
        if (pages[p].name == "topbar") number = p + 1;
    }
    ASSERT_NE(number, 0u);
    const pubwriter::Page& popup = pages[number - 1];
    EXPECT_EQ(popup.flags, 0x0Au);  // a popup, persistent
    EXPECT_EQ(popup.width, 640u);
    EXPECT_EQ(popup.height, 56u);
    EXPECT_TRUE(std::any_of(popup.ornaments.begin(), popup.ornaments.end(),
                            [](const pubwriter::Ornament& o) { return o.name == "blackbar"; }));
    const auto intro = std::find_if(pages.begin(), pages.end(), [](const pubwriter::Page& p) {
        return p.name == gamepub::kFirstPage;
    });
    ASSERT_NE(intro, pages.end());
    const auto hotspot =
        std::find_if(intro->hotspots.begin(), intro->hotspots.end(),
                     [](const pubwriter::Hotspot& h) { return h.name == "xTopBar"; });
    ASSERT_NE(hotspot, intro->hotspots.end());
    EXPECT_EQ(hotspot->action.verb, 9u);  // open a popup
    EXPECT_EQ(hotspot->action.p[0], number);
    EXPECT_EQ(hotspot->action.p[2], 4u);  // above the view
}

TEST_F(GamePublicationTest, TheMachinesAreListedBesideThePublication)
{
    const std::vector<uint8_t> bytes = Bytes(gamepub::kMachinesFile);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "CSensor R1 fr1probe\n");
}

// The status window's page as the library's own names make it.
pubwriter::Page GameStatusPage()
{
    GameNames names;
    gamepub::AddLiteralNames(names);
    for (pubwriter::Page& page : gamepub::GamePages(names, sample::DefaultFontFile())) {
        if (page.name == "status") return page;
    }
    return {};
}

TEST(GameStatusPageTest, TheBodyPanelsButtonsLieWhereTheLibraryWritesTheirWords)
{
    const pubwriter::Page page = GameStatusPage();
    const pubwriter::Page* status = &page;
    ASSERT_EQ(status->name, "status");
    // The window refuses a page of another size.
    EXPECT_EQ(status->width, 640u);
    EXPECT_EQ(status->height, 368u);
    const auto over = [&status](const char* hotspot, int32_t x, int32_t y) {
        for (const pubwriter::Hotspot& h : status->hotspots) {
            if (h.name == hotspot)
                return h.left <= x && x <= h.right && h.top <= y && y <= h.bottom;
        }
        return false;
    };
    // The words' top-left corners and a point inside each.
    EXPECT_TRUE(over("sleep", 443, 3) && over("sleep", 470, 15));
    EXPECT_TRUE(over("rest", 446, 29) && over("rest", 470, 40));
    EXPECT_FALSE(over("sleep", 470, 40));
    std::vector<std::string> images;
    for (const pubwriter::Ornament& o : status->ornaments) {
        if (o.flags & 0x01) images.push_back(o.name);
    }
    std::sort(images.begin(), images.end());
    EXPECT_EQ(images, (std::vector<std::string>{"person_bk", "plant_bk", "site_bk"}));
}

// Each panel background says what the library's gauges and numbers over it measure: every
// label drawn inside its box, apart from the others, and nothing else written on it (no image
// name).
TEST(GameStatusPageTest, ThePanelBackgroundsHoldTheirLabelsAndNoOtherWords)
{
    const pubwriter::Page page = GameStatusPage();
    const pubwriter::Page* status = &page;
    ASSERT_EQ(status->name, "status");
    const uint8_t ink = gamepub::PanelLabelIndex();
    size_t panels = 0;
    for (const pubwriter::Ornament& o : status->ornaments) {
        if (!(o.flags & 0x01)) continue;
        SCOPED_TRACE(o.name);
        ++panels;
        const pubwriter::PageImage& image = status->images.at(o.image);
        const std::vector<gamepub::PanelLabel> labels = gamepub::PanelLabels(o.name);
        ASSERT_FALSE(labels.empty());
        const auto width = static_cast<int32_t>(image.width);
        const auto at = [&image, width](int32_t x, int32_t y) {
            return image.pixels[static_cast<size_t>(y * width + x)];
        };
        for (size_t i = 0; i < labels.size(); ++i) {
            const sample::Box& b = labels[i].box;
            EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= width &&
                        b.bottom <= static_cast<int32_t>(image.height))
                << labels[i].text;
            int lit = 0;
            for (int32_t y = b.top; y < b.bottom; ++y)
                for (int32_t x = b.left; x < b.right; ++x) lit += at(x, y) == ink;
            EXPECT_GT(lit, 10) << labels[i].text;
            for (size_t j = i + 1; j < labels.size(); ++j) {
                const sample::Box& c = labels[j].box;
                EXPECT_TRUE(b.right <= c.left || c.right <= b.left || b.bottom <= c.top ||
                            c.bottom <= b.top)
                    << labels[i].text << " and " << labels[j].text;
            }
        }
        // Besides the labels only the backdrop, the body panel's button frames and its
        // temperature scale.
        const auto onScale = [](int32_t x, int32_t y) {
            const gamepub::TemperatureScale& scale = gamepub::kTemperatureScale;
            return std::abs(x - scale.x) <= 8 && scale.top <= y && y <= scale.bottom;
        };
        size_t stray = 0;
        for (int32_t y = 0; y < static_cast<int32_t>(image.height); ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t p = at(x, y);
                if (p == sample::kInk || p == sample::kLightGrey) continue;
                if (o.name == gamepub::kBodyPanelImage &&
                    (p == gamepub::kTimeOfDayPlateIndex || (p == ink && onScale(x, y))))
                    continue;
                const bool inLabel =
                    std::any_of(labels.begin(), labels.end(), [x, y](const gamepub::PanelLabel& l) {
                        return l.box.left <= x && x < l.box.right && l.box.top <= y &&
                               y < l.box.bottom;
                    });
                stray += !inLabel;
            }
        }
        EXPECT_EQ(stray, 0u);
    }
    EXPECT_EQ(panels, 3u);
}

// The menu's save and load slots are one line of the engine's run-time font (18 pixels of
// "systemfont") wide enough for the longest label the library writes: the longest site's name
// on a late day at full score.
class GameMenuSlotsTest : public GameTest {
protected:
    void TearDown() override
    {
        DestroyWorld();
        GameTest::TearDown();
    }
};

TEST_F(GameMenuSlotsTest, ASlotHoldsTheLongestLabelTheLibraryWrites)
{
    BuildWorld();
    plat::LogFont request;
    request.height = 18;
    request.weight = plat::kFwNormal;
    std::strncpy(request.faceName, "systemfont", sizeof request.faceName - 1);
    const plat::GdiObject font = plat::CreateFontIndirect(request);
    ASSERT_NE(font, 0u);
    const plat::DcHandle dc = plat::CreateMemoryDC();
    ASSERT_NE(dc, 0u);
    const plat::GdiObject old = plat::SelectObject(dc, font);
    g_Timeline.m_dwDay = 999;
    g_Timeline.m_tDate = 999 * 86400 - 60;  // 23:59
    g_GameProgress.m_dScore = 100;
    int32_t longest = 0;
    std::string label;
    for (CSite* site : g_World.m_sites) {
        g_Self.m_pSite = site;
        char text[kSavedGameDescriptionSize] = {};
        FormatSavedGameDescription(text);
        plat::TextExtent extent;
        ASSERT_TRUE(plat::GetTextExtentPoint(dc, text, &extent));
        if (extent.cx > longest) {
            longest = extent.cx;
            label = text;
        }
    }
    g_Self.m_pSite = nullptr;
    plat::SelectObject(dc, old);
    plat::DeleteDC(dc);
    plat::DeleteObject(font);
    EXPECT_NE(label.find("Basement"), std::string::npos) << label;

    const std::vector<pubwriter::Page> pages =
        gamepub::GamePages(SmallNames(), sample::DefaultFontFile());
    size_t slots = 0;
    for (const pubwriter::Page& page : pages) {
        if (page.name != "menusave" && page.name != "menuload") continue;
        for (const pubwriter::Hotspot& h : page.hotspots) {
            if (h.name.rfind("savegame", 0) != 0 && h.name.rfind("loadgame", 0) != 0) continue;
            ++slots;
            // A hotspot keeps its right edge inclusive.
            EXPECT_GE(h.right + 1 - h.left, longest) << page.name << " " << h.name << ": " << label;
            EXPECT_GE(h.bottom + 1 - h.top, 18) << page.name << " " << h.name;
        }
    }
    EXPECT_EQ(slots, 40u);
}

TEST_F(GamePublicationTest, NightIsDarkerThanDayAndTheWaveFilesDifferByName)
{
    const std::vector<uint8_t> day = Bytes(R"(VIVDATA/palettes/rforest/rf_day.pal)");
    const std::vector<uint8_t> night = Bytes(R"(VIVDATA/palettes/rforest/rf_night.pal)");
    ASSERT_EQ(day.size(), night.size());
    ASSERT_GT(day.size(), 24u);
    // The entries: red, green, blue, flags from byte 24 on; the sky ramp from entry 16.
    uint64_t daySum = 0, nightSum = 0;
    for (size_t i = 24 + 16 * 4; i + 4 <= day.size(); i += 4) {
        daySum += day[i] + day[i + 1] + day[i + 2];
        nightSum += night[i] + night[i + 1] + night[i + 2];
    }
    EXPECT_LT(nightSum * 2, daySum);
    EXPECT_FALSE(Bytes(R"(VIVTIME/sounds/rforest/night/rfnight.wav)").empty());
    EXPECT_FALSE(Bytes(R"(VIVTIME/movies/intro/intro1.avi)").empty());
    EXPECT_FALSE(Bytes(R"(VIVTIME/anims/prey/r3p_1.tan)").empty());
    EXPECT_EQ(Bytes(R"(VIVDATA/lookups/rforest/rf_night.xft)").size(), 1u << 18);
    EXPECT_FALSE(Bytes(R"(VIVDATA/fonts/highgfb.ttf)").empty());
}

}  // namespace

// The check reads a publication from disk: a view's hotspot whose rectangle lies off the view,
// up to the largest numbers the file can hold, is named, not measured.
TEST(GameViewCheck, AHotspotOffTheViewIsNamedWhateverItsNumbers)
{
    vivtest::TempDir dir;
    const std::filesystem::path data = std::filesystem::path(dir.path()) / sample::kDataDirName;
    std::filesystem::create_directories(data);
    pubwriter::Page view;
    view.name = "R1";
    view.width = gamepub::kPanoramaWidth;
    view.height = gamepub::kPanoramaHeight;
    const int32_t kMost = INT32_MAX, kLeast = INT32_MIN;
    const struct {
        const char* name;
        int32_t left, top, right, bottom;
    } spots[] = {{"L_R1R2", 0, 470, 159, 541},
                 {"fr1probe", kMost - 10, 470, kMost, 541},
                 {"Y_R1R2", kLeast, kLeast, kMost, kMost}};
    for (const auto& s : spots) {
        pubwriter::Hotspot h;
        h.name = s.name;
        h.left = s.left, h.top = s.top, h.right = s.right, h.bottom = s.bottom;
        view.hotspots.push_back(h);
    }
    ASSERT_TRUE(pubwriter::WritePageFile((data / "PAGES.DAT").string(), {view}));
    const std::vector<std::string> problems = gamepub::CheckViewLayouts(dir.path(), SmallNames());
    for (const char* name : {"fr1probe", "Y_R1R2"}) {
        EXPECT_EQ(std::count(problems.begin(), problems.end(),
                             std::string("hotspot ") + name + " on view R1 lies off the view"),
                  1)
            << testing::PrintToString(problems);
    }
}

// The page the final movie ends on takes keys again: its foot says that Escape opens the menu,
// in a picture that shows whenever the page does.
TEST(GamePagesTest, ThePageAfterTheFinalMovieShowsTheWayOnAtItsFoot)
{
    GameNames names = SmallNames();
    names.Page(kPageAfterEndMovie);
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const auto page = std::find_if(pages.begin(), pages.end(), [](const pubwriter::Page& p) {
        return p.name == kPageAfterEndMovie;
    });
    ASSERT_NE(page, pages.end());
    const bool wayOn = std::any_of(
        page->ornaments.begin(), page->ornaments.end(), [&](const pubwriter::Ornament& o) {
            if ((o.flags & 0x01) != 0 || o.y < 300 || o.image >= page->images.size()) return false;
            const std::vector<uint8_t>& pixels = page->images[o.image].pixels;
            return std::set<uint8_t>(pixels.begin(), pixels.end()).size() > 1;
        });
    EXPECT_TRUE(wayOn) << "no words at the foot of the last ending page";
}
