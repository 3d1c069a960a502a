// What the library asks of the publication beyond the pages it draws: the movies a box owns,
// the sounds the body plays, the places from which the library hands over what a player catches,
// and the pictures the objects and machines show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/features/bees.h"
#include "game/features/box.h"
#include "game/features/fuse_box.h"
#include "game/features/heater.h"
#include "game/features/insects.h"
#include "game/features/pod.h"
#include "game/objects/blowpipe.h"
#include "game/objects/fishing_rod.h"
#include "game/objects/fruit.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/random.h"
#include "tests/game/world/site_rows.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/refused_before.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/hand_over_places.h"
#include "tools/make_game/object_pictures.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_game/run_time_names.h"
#include "tools/make_game/walk_page.h"
#include "tools/make_sample/sample_objects.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::GameNames;

class HandOverTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        rows = BuildSiteRows(*engine, dir);
    }

    static CFruit* Free(const char* name)
    {
        auto* fruit = new CFruit(name, kFruitRaw, 1, nullptr, 1, 1.0, 0.1, 1.0, 0.0, 86400, 172800,
                                 259200, 0);
        g_World.AddGameObject(fruit);
        return fruit;
    }

    vivtest::TempDir dir;
    SiteRows rows{};
};

// The seals open and close with movies they own, no page's effects: the names hold each with its
// sound, and a publication without them is named by the check.
TEST_F(HandOverTest, ABoxsOwnMoviesAreNamedAndTheCheckFindsThemMissing)
{
    g_World.AddFeature(new CBox("ft3seal", kBoxSeal, 0x80000000, "t4", 51, 0, 1, "l_t3t5", "l_t4t2",
                                new CSpotAvi(R"(movies\tunnels\open.avi)", 503, 452, 0, 0x10000000,
                                             1, R"(sounds\features\seal.wav)"),
                                new CSpotAvi(R"(movies\tunnels\close.avi)", 503, 452, 0, 0x10000000,
                                             1, R"(sounds\features\sealclos.wav)"),
                                new CSpotAvi(R"(movies\tunnels\ft3seal.avi)", 458, 413, 0, 0x0, 1,
                                             R"(sounds\features\sealopen.wav)")));
    GameNames names;
    gamepub::AddRegistryNames(names);
    const std::vector<std::string> files = {
        R"(movies\tunnels\open.avi)",      R"(movies\tunnels\close.avi)",
        R"(movies\tunnels\ft3seal.avi)",   R"(sounds\features\seal.wav)",
        R"(sounds\features\sealclos.wav)", R"(sounds\features\sealopen.wav)"};
    for (const std::string& file : files) EXPECT_TRUE(names.timeFiles.count(file)) << file;

    // A publication written before the seals had their movies.
    GameNames without;
    without.Page("R1");
    std::string error;
    const std::string root = dir.path() + "/pub";
    ASSERT_TRUE(gamepub::WriteGamePublication(root, sample::DefaultFontFile(), without, &error))
        << error;
    // Asked for by what the world's names hold of them.
    GameNames asked = without;
    for (const std::string& file : files) {
        if (names.timeFiles.count(file)) asked.AddTimeFile(file);
    }
    const std::vector<std::string> missing = gamepub::CheckPublication(root, asked);
    for (const std::string& file : files) {
        EXPECT_NE(std::find(missing.begin(), missing.end(), "file " + file), missing.end()) << file;
    }
}

// Whatever the body plays as the player eats or drinks something foul, in any of its variants,
// the publication holds.
TEST_F(HandOverTest, EveryDisgustSoundTheBodyPlaysIsNamed)
{
    GameNames names;
    gamepub::AddLiteralNames(names);
    struct Case {
        const char* what;
        bool drink;
        uint16_t kind;
    };
    const Case cases[] = {
        {"a small animal", false, 340}, {"an egg", false, 350}, {"bad water", true, 195}};
    for (const Case& c : cases) {
        std::vector<std::string> played;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            plat::Srand(seed);
            g_Self.m_dNutrition = 0.0;
            g_Self.m_dHydration = 0.0;
            engine->calls.clear();
            if (c.drink)
                g_Self.Drink(c.kind);
            else
                g_Self.Eat(0.0, 0.0, 0.0, c.kind);
            for (const std::string& sound : engine->Texts(kCfLoadWaveSound))
                played.push_back(sound);
        }
        ASSERT_FALSE(played.empty()) << c.what;
        for (const std::string& sound : played)
            EXPECT_TRUE(names.timeFiles.count(sound)) << c.what << ": " << sound;
    }
}

// A fish caught, a prey animal shot, an insect taken and the honey knocked loose are handed over
// by the library running the hotspot of its own place: each starts there, on the page where that
// happens, unseen, and its place is written switched off so that no click takes it first. The
// picker reaches the honey there, and the fuse box's view can show the pod unpowered.
TEST_F(HandOverTest, WhatTheLibraryHandsOverLiesUnseenWhereItRunsTheHotspot)
{
    Free("r4fish_1");
    Free("r10p_1");
    Free("grub_1")->m_dwFlags |= kFruitBait;
    Free("honey");
    auto* view = new CPage("R10");
    view->AddOccLoopedFX(
        new CSpotAnim(R"(anims\prey\r10p_1.tan)", 83, 848, 445, 30000, 0x12010u, 1, nullptr));
    g_World.AddPage(view);
    auto* insects = new CInsects("fo1log", 0x0, "grub", 7, 10000, 1, 250);
    g_World.AddFeature(insects);
    rows.o1->m_pFeature = insects;
    auto* bees = new CBees("fbrbees", 0x0);
    g_World.AddFeature(bees);
    rows.br->m_pFeature = bees;
    g_World.AddFeature(new CFuseBox("fbrfuse", 0x0, "br", 0xc1ffffff, 0xc1ffffff));

    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddDeclaredControls(names);
    gamepub::AddHandOverPlaces(names);
    const std::string brView = rows.br->m_szName;
    // The rod's bait and its fish go onto the bar when taken: the rod stays in the hand.
    struct Case {
        const char* object;
        std::string page;
        const char* zone;
        bool toTheBar;
    };
    const Case cases[] = {{"r4fish_1", "R4", "r4fish_1", true},
                          {"r10p_1", "R10", "r10p_1", false},
                          {"grub_1", "fo1log", "grub_1", true},
                          {"honey", brView, "dropzoneH", false}};
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const pubwriter::ObjectsFile file =
        gamepub::GameObjectsFile(names, sample::SampleDropZones(pages), sample::DefaultFontFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const gamepub::ObjectNames& object = names.objects.at(c.object);
        EXPECT_EQ(object.startPage, c.page);
        EXPECT_EQ(object.startDropZone, c.zone);
        const auto page = std::find_if(pages.begin(), pages.end(),
                                       [&](const pubwriter::Page& p) { return p.name == c.page; });
        ASSERT_NE(page, pages.end());
        const auto hotspot =
            std::find_if(page->hotspots.begin(), page->hotspots.end(),
                         [&](const pubwriter::Hotspot& h) { return h.name == c.zone; });
        ASSERT_NE(hotspot, page->hotspots.end());
        EXPECT_NE(hotspot->flags & pubwriter::kHotspotDisabled, 0u);
        const auto recipe =
            std::find_if(file.objects.begin(), file.objects.end(),
                         [&](const pubwriter::GameObjectRecipe& r) { return r.name == c.object; });
        ASSERT_NE(recipe, file.objects.end());
        EXPECT_EQ(recipe->pictures.homeImage, gamepub::kUnseenImage);
        EXPECT_EQ(recipe->consumable, c.toTheBar);
    }
    const gamepub::PageNames& nest = names.pages.at(brView);
    ASSERT_TRUE(nest.controls.count(kHoneyTarget));
    EXPECT_EQ(nest.controls.at(kHoneyTarget).kind, ControlKind::kUseTarget);
    EXPECT_TRUE(nest.images.count("podoff"));
    rows.o1->m_pFeature = nullptr;
    rows.br->m_pFeature = nullptr;
}

// An insect at its mound is handed over only by the button of a slot where one shows: it lies
// unseen in its place, and the check refuses a publication where it lies in sight there, as
// make_game wrote the termites before.
TEST_F(HandOverTest, TheCheckRefusesAnInsectLyingInSightWhereOnlyItsButtonHandsItOver)
{
    Free("term_1");
    Free("term_2");
    // The mound stands at O1, zoomed into from its view.
    rows.o1->AddFeature(new CInsects("fs9term", 0x0, "term", 7, 10000, 0, 66));
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddDeclaredControls(names);
    gamepub::AddHandOverPlaces(names);
    gamepub::AddRecordedNames(names, *engine);
    gamepub::AddRunTimeNames(names, *engine);
    ASSERT_TRUE(names.runTime.handOverOnly.count("fs9term"));
    EXPECT_TRUE(names.runTime.handOverOnly.at("fs9term").count("term_1"));

    GameNames before = names;
    before.Page("fs9term").animalPlaces.clear();
    const std::string inSight =
        "object term_1 lies in sight in term_1 on page fs9term, though only the library hands "
        "it over";
    gamepub_test::ExpectRefusedOnlyAsWrittenBefore(dir.path(), before, names,
                                                   gamepub::CheckRunTimeNames, inSight);
}

// The metal apple, the wand, the kukri, the crowbar and the statue are drawn as what they are,
// not as a plain thing.
TEST_F(HandOverTest, ThePlainObjectsAreDrawnAsTheirKind)
{
    for (const char* name : {"apple", "wand", "kukri", "crowbar", "statue"})
        g_World.AddGameObject(new CGameObj(name, 0, 0x0, 1.0));
    GameNames names;
    gamepub::AddRegistryNames(names);
    const auto thing = [](const std::string& shortName) {
        return gamepub::DrawObject({gamepub::ObjectKind::kThing, shortName}, "",
                                   gamepub::kObjectPictureSide, sample::DefaultFontFile())
            .Pixels();
    };
    for (const char* name : {"apple", "wand", "kukri", "crowbar", "statue"}) {
        const gamepub::ObjectLook& look = names.objects.at(name).look;
        EXPECT_NE(look.kind, gamepub::ObjectKind::kThing) << name;
        EXPECT_NE(
            gamepub::DrawObject(look, "", gamepub::kObjectPictureSide, sample::DefaultFontFile())
                .Pixels(),
            thing(look.shortName))
            << name;
    }
    // The apple and the statue each a picture of its own kind.
    EXPECT_NE(names.objects.at("apple").look.kind, names.objects.at("statue").look.kind);
}

// The animals the rod and the blowpipe hand over: each lies at home in its place, which names it,
// so that the engine draws it there as the page's blank picture; the rod's cast target lies on
// the view of the site with fish, and each prey animal's button, over its animation, takes the
// blowpipe.
TEST_F(HandOverTest, AnAnimalLiesAtHomeUnseenAndTheRodAndTheBlowpipeHaveTheirTargets)
{
    Free("r4fish_1");
    Free("r10p_1");
    auto* view = new CPage("R10");
    view->AddOccLoopedFX(
        new CSpotAnim(R"(anims\prey\r10p_1.tan)", 83, 848, 445, 30000, 0x12010u, 1, nullptr));
    g_World.AddPage(view);
    g_World.AddGameObject(new CFishingRod("fishrod", 227));
    g_World.AddGameObject(new CBlowpipe("sb_blow", 228));

    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddDeclaredControls(names);
    gamepub::AddHandOverPlaces(names);
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    struct Case {
        const char* page;
        const char* animal;
    };
    for (const Case& c : {Case{"R4", "r4fish_1"}, Case{"R10", "r10p_1"}}) {
        SCOPED_TRACE(c.animal);
        const auto page = std::find_if(pages.begin(), pages.end(),
                                       [&](const pubwriter::Page& p) { return p.name == c.page; });
        ASSERT_NE(page, pages.end());
        const auto place =
            std::find_if(page->hotspots.begin(), page->hotspots.end(),
                         [&](const pubwriter::Hotspot& h) { return h.name == c.animal; });
        ASSERT_NE(place, page->hotspots.end());
        // The place's pattern, four letters a word from its fifth, names what lies at home.
        std::string pattern;
        for (size_t i = 16; i < 4 * place->action.p.size(); ++i) {
            const char letter = static_cast<char>(place->action.p[i / 4] >> (8 * (i % 4)) & 0xFF);
            if (!letter) break;
            pattern += letter;
        }
        EXPECT_EQ(pattern, c.animal);
        EXPECT_TRUE(std::any_of(page->ornaments.begin(), page->ornaments.end(),
                                [](const auto& o) { return o.name == gamepub::kUnseenImage; }));
    }
    const gamepub::PageNames& fishing = names.pages.at("R4");
    ASSERT_TRUE(fishing.controls.count(kFishingTarget));
    EXPECT_EQ(fishing.controls.at(kFishingTarget).kind, ControlKind::kUseTarget);
    EXPECT_EQ(fishing.controls.at(kFishingTarget).fits, "fishrod");
    const gamepub::PageNames& hunting = names.pages.at("R10");
    ASSERT_TRUE(hunting.controls.count("YR10P_1"));
    const PageControl& button = hunting.controls.at("YR10P_1");
    EXPECT_EQ(button.kind, ControlKind::kUseTarget);
    EXPECT_EQ(button.fits, "sb_blow");
    EXPECT_EQ(button.overX, 848);
    EXPECT_EQ(button.overY, 445);
}

}  // namespace

namespace {

// A closed way's hotspot lies on its link's place. The view's own picture says only the way's
// name there; "Blocked way" is written on a picture of its own, opaque, which the library shows
// while the way is closed.
TEST(GameViewWords, AClosedWaysWordsLieOnTheirOwnPictureNotOverTheWaysName)
{
    const auto view = [](bool closed) {
        GameNames names;
        gamepub::PageNames& r1 = names.Page("R1");
        r1.panorama = true;
        r1.hotspots = {"L_R1R2"};
        r1.cursorKinds["L_R1R2"] = gamepub::kCursorShortPath;
        if (closed) {
            r1.hotspots.insert("Y_R1R2");
            r1.images.insert("Y_R1R2");
            r1.cursorKinds["Y_R1R2"] = gamepub::kCursorBlocked;
            r1.closedWays.insert("L_R1R2");
            r1.controls["Y_R1R2"] = {"R1", "Y_R1R2", ControlKind::kUseTarget,
                                     "*",  "",       "Blocked way"};
        }
        const std::vector<pubwriter::Page> pages =
            gamepub::GamePages(names, sample::DefaultFontFile());
        return *std::find_if(pages.begin(), pages.end(),
                             [](const pubwriter::Page& p) { return p.name == "R1"; });
    };
    const pubwriter::Page open = view(false);
    const pubwriter::Page closed = view(true);
    const auto hotspot = [](const pubwriter::Page& page, const std::string& name) {
        return *std::find_if(page.hotspots.begin(), page.hotspots.end(),
                             [&](const pubwriter::Hotspot& h) { return h.name == name; });
    };
    const pubwriter::Hotspot link = hotspot(closed, "L_R1R2");
    const pubwriter::Hotspot blocked = hotspot(closed, "Y_R1R2");
    ASSERT_EQ(link.left, hotspot(open, "L_R1R2").left);
    ASSERT_EQ(link.top, hotspot(open, "L_R1R2").top);
    EXPECT_EQ(blocked.left, link.left);
    EXPECT_EQ(blocked.top, link.top);
    // The view's picture over the way's place: as on a view where the way is open.
    const auto region = [&](const pubwriter::Page& page) {
        const pubwriter::PageImage& image = page.images[page.ornaments.front().image];
        std::vector<uint8_t> pixels;
        for (int32_t y = link.top; y <= link.bottom; ++y) {
            for (int32_t x = link.left; x <= link.right; ++x)
                pixels.push_back(
                    image.pixels[static_cast<size_t>(y) * image.width + static_cast<size_t>(x)]);
        }
        return pixels;
    };
    EXPECT_EQ(region(closed), region(open));
    // The closed way's picture covers the place whole, on a ground of its own.
    const auto plate =
        std::find_if(closed.ornaments.begin(), closed.ornaments.end(),
                     [](const pubwriter::Ornament& o) { return o.name == "Y_R1R2"; });
    ASSERT_NE(plate, closed.ornaments.end());
    EXPECT_EQ(plate->x, link.left);
    EXPECT_EQ(plate->y, link.top);
    EXPECT_EQ(plate->flags & 0x10u, 0u);  // opaque
    const pubwriter::PageImage& words = closed.images[plate->image];
    EXPECT_GE(static_cast<int32_t>(words.width), link.right - link.left);
    EXPECT_GE(static_cast<int32_t>(words.height), link.bottom - link.top);
    EXPECT_NE(std::vector<uint8_t>(words.pixels), region(open));
}

}  // namespace

namespace {

const pubwriter::Page& PageNamed(const std::vector<pubwriter::Page>& pages, const std::string& name)
{
    return *std::find_if(pages.begin(), pages.end(),
                         [&](const pubwriter::Page& p) { return p.name == name; });
}

// The pixels of the page's own picture within a hotspot.
std::vector<uint8_t> Within(const pubwriter::Page& page, const pubwriter::Hotspot& h)
{
    const pubwriter::PageImage& image = page.images[page.ornaments.front().image];
    std::vector<uint8_t> pixels;
    for (int32_t y = h.top; y <= h.bottom; ++y) {
        for (int32_t x = h.left; x <= h.right; ++x)
            pixels.push_back(
                image.pixels[static_cast<size_t>(y) * image.width + static_cast<size_t>(x)]);
    }
    return pixels;
}

// A page whose buttons fill it to its top: its name is written where no button lies, so each
// button shows its own words alone, whatever the page is called.
TEST(GameViewWords, APagesNameLiesClearOfItsButtons)
{
    const auto page = [](const std::string& name) {
        GameNames names;
        gamepub::PageNames& panel = names.Page(name);
        panel.featurePage = true;
        for (int n = 1; n <= 40; ++n) panel.hotspots.insert("bFuse" + std::to_string(n));
        return gamepub::GamePages(names, sample::DefaultFontFile());
    };
    const std::vector<pubwriter::Page> one = page("fbpfuse");
    const std::vector<pubwriter::Page> other = page("fwwwwwwwwww");
    const pubwriter::Page& a = PageNamed(one, "fbpfuse");
    const pubwriter::Page& b = PageNamed(other, "fwwwwwwwwww");
    ASSERT_EQ(a.hotspots.size(), b.hotspots.size());
    int32_t top = a.hotspots.front().top;
    for (size_t h = 0; h < a.hotspots.size(); ++h) {
        SCOPED_TRACE(a.hotspots[h].name);
        ASSERT_EQ(a.hotspots[h].top, b.hotspots[h].top);
        top = std::min(top, a.hotspots[h].top);
        EXPECT_EQ(Within(a, a.hotspots[h]), Within(b, b.hotspots[h]));
    }
    // The buttons do take the top, where a name would lie.
    EXPECT_LT(top, 64);
}

// The pod writes its word on its screen and takes a typed one there: no button lies there, and
// the picture it paints first covers the place whole, so that a new word never lands on the old.
TEST_F(HandOverTest, ThePodsScreenIsClearedByItsGroundAndNoButtonLiesThere)
{
    auto* pod = new CPod("fPod");
    g_World.AddFeature(pod);
    rows.br->m_pFeature = pod;
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddDeclaredControls(names);
    rows.br->m_pFeature = nullptr;
    const std::string view = rows.br->m_szName;
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const pubwriter::Page& console = PageNamed(pages, view);
    const auto ground =
        std::find_if(console.ornaments.begin(), console.ornaments.end(),
                     [](const pubwriter::Ornament& o) { return o.name == "background"; });
    ASSERT_NE(ground, console.ornaments.end());
    EXPECT_EQ(ground->flags & 0x10u, 0u);  // opaque
    const pubwriter::PageImage& image = console.images[ground->image];
    EXPECT_LE(ground->x, kPodScreen.left);
    EXPECT_LE(ground->y, kPodScreen.top);
    EXPECT_GE(ground->x + static_cast<int32_t>(image.width), kPodScreen.right);
    EXPECT_GE(ground->y + static_cast<int32_t>(image.height), kPodScreen.bottom);
    for (const pubwriter::Hotspot& h : console.hotspots) {
        const bool apart = h.right < kPodScreen.left || h.left >= kPodScreen.right ||
                           h.bottom < kPodScreen.top || h.top >= kPodScreen.bottom;
        EXPECT_TRUE(apart) << h.name;
    }
}

}  // namespace

namespace {

// The heater writes its day's and night's values on its page: no button lies under one.
TEST_F(HandOverTest, NoButtonOfTheHeaterLiesUnderTheValuesItWrites)
{
    g_World.AddFeature(new CHeater("frfheater", 0x8, 0x1000000, 3000, nullptr, 26.0, 28.0, 30.0,
                                   25.0, 27.0, 28.0, 2.0 / 3600, 1, 1));
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddDeclaredControls(names);
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const pubwriter::Page& panel = PageNamed(pages, "frfheater");
    ASSERT_GE(panel.hotspots.size(), 8u);
    for (const HeaterReadout& at : kHeaterReadouts) {
        for (const pubwriter::Hotspot& h : panel.hotspots) {
            const bool apart = h.right < at.x - kHeaterReadoutWidth || h.left > at.x ||
                               h.bottom < at.y || h.top >= at.y + kHeaterReadoutHeight;
            EXPECT_TRUE(apart) << h.name << " under the value ending at " << at.x << "," << at.y;
        }
    }
}

}  // namespace

namespace {

// A walk's page keeps the places of its readout and its terrain lines dark and clear: the page's
// name is not written there, and no picture the library shows there lies over them.
TEST_F(HandOverTest, AWalksReadoutAndTerrainLinesLieClearOnItsPage)
{
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddSequenceNames(names, *engine);
    const std::string link = rows.r4r10->m_szImage;
    ASSERT_FALSE(names.pages.at(link).images.empty());
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const pubwriter::Page& walk = PageNamed(pages, link);
    const pubwriter::PageImage& ground = walk.images[walk.ornaments.front().image];
    for (const gamepub::TextArea& area : gamepub::WalkReadoutAreas(rows.r4r10->m_dwJourneyFlags)) {
        SCOPED_TRACE(std::to_string(area.left) + "," + std::to_string(area.top));
        for (int32_t y = area.top; y < area.bottom; ++y) {
            for (int32_t x = area.left; x < area.right; ++x) {
                const uint8_t p =
                    ground.pixels[static_cast<size_t>(y) * ground.width + static_cast<size_t>(x)];
                ASSERT_TRUE(p == sample::kInk || p == sample::kDarkGrey)
                    << x << "," << y << " " << int{p};
            }
        }
        for (const pubwriter::Ornament& o : walk.ornaments) {
            if (o.name.empty()) continue;
            const pubwriter::PageImage& image = walk.images[o.image];
            const bool apart =
                o.x + static_cast<int32_t>(image.width) <= area.left || o.x >= area.right ||
                o.y + static_cast<int32_t>(image.height) <= area.top || o.y >= area.bottom;
            EXPECT_TRUE(apart) << o.name;
        }
    }
}

}  // namespace
