// The ways a player takes into the pages a site holds besides its view (a plant's close-up, a
// close view where the library looks for objects), and the places objects start in: each
// where a player can come.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/alarm_clock.h"
#include "game/simulation/local_fx.h"
#include "game/simulation/plant.h"
#include "game/world/game_object.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "tests/game/world/site_rows.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/refused_before.h"
#include "tools/make_game/close_views.h"
#include "tools/make_game/control_check.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/page_writer.h"

namespace {

using gamepub::GameNames;

class WaysInTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        rows = BuildSiteRows(*engine, dir);
    }

    // A site of that name with no path leading to it.
    static CSite* AddSite(const char* name)
    {
        auto* site = new CSite(name, 0, 0, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr);
        g_World.AddSite(site);
        return site;
    }

    vivtest::TempDir dir;
    SiteRows rows{};
};

// A click on a plant on the view, or on the place of a close view the library looks into,
// zooms into that page; the right button undoes the zoom.
TEST_F(WaysInTest, APlantAndEachCloseViewOpenFromTheirSitesView)
{
    rows.r4->AddPlant(new CPlant("AR4BR", 0));
    AddSite("PH1");
    AddSite("PH13");
    AddSite("CE3");
    AddSite("PH5");
    // The library looks for these on close views of the house and the club.
    for (const char* name : {"video1", "mescal1", "wifelet"})
        g_World.AddGameObject(new CGameObj(name, 234, 0, 0.5));
    GameNames names;
    gamepub::AddRegistryNames(names);
    // A close view of a site whose name begins as another's (PH1, PH13).
    names.Page("nph13dead");
    gamepub::AddSleepingPlaces(names);
    // A close-up no machine owns, beside a machine's own page and a further page of it.
    names.Page("FPH1MASK");
    names.Page("fph1vid").featurePage = true;
    names.Page("fph1vid_2");
    gamepub::AddCloseViewWays(names);
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const auto number = [&pages](const std::string& name) {
        for (uint32_t p = 0; p < pages.size(); ++p) {
            if (pages[p].name == name) return p + 1;
        }
        return 0u;
    };

    const struct {
        const char* view;
        const char* page;
    } cases[] = {
        {"R4", "AR4BR"},       {"PH1", "nph1shelve"}, {"PH1", "nph1drink"}, {"CE3", "nce3dead"},
        {"PH13", "nph13dead"}, {"PH5", "nPH5BED"},    {"PH1", "FPH1MASK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " -> " + c.page);
        const uint32_t view = number(c.view);
        const uint32_t page = number(c.page);
        ASSERT_NE(view, 0u);
        ASSERT_NE(page, 0u);
        EXPECT_TRUE(pages[view - 1].width > 640) << "not a panorama";
        const pubwriter::Hotspot* way = nullptr;
        for (const pubwriter::Hotspot& h : pages[view - 1].hotspots) {
            if (h.name == c.page) way = &h;
        }
        ASSERT_NE(way, nullptr) << "the view has no hotspot for it";
        EXPECT_EQ(way->action.verb, 2u);  // jump
        EXPECT_EQ(way->action.p[0], page);
        EXPECT_EQ(way->action.p[1], 9u);  // zooming into the hotspot
    }
    // Each close view opens from its own site's view alone; a machine's pages are its own.
    for (const pubwriter::Hotspot& h : pages[number("PH13") - 1].hotspots) {
        EXPECT_NE(h.name, "nph1shelve");
        EXPECT_NE(h.name, "nph1drink");
    }
    for (const pubwriter::Hotspot& h : pages[number("PH1") - 1].hotspots) {
        EXPECT_NE(h.name, "fph1vid");
        EXPECT_NE(h.name, "fph1vid_2");
    }
}

// A plant with a site inside it (as the baobab at S4 has) is climbed into from its close-up:
// "Climb in" there jumps into the site inside, and the check refuses a publication where it
// goes nowhere: as make_game wrote it before, and as the plant declared it before.
TEST_F(WaysInTest, APlantsClimbInLeadsIntoTheSiteInsideIt)
{
    CSite* inside = AddSite("R4BAOBAB");
    rows.r4->AddPath(new CPath(rows.r4, "R4BAOBAB", 329, "L_R4BAO", 0x800000, 0x400000, 7.0));
    inside->AddPath(new CPath(inside, "R4", 1762, "L_BAOR4", 0x800000, 0x400000, 7.0));
    rows.r4->AddPlant(
        new CPlant("AR4BB", "BA", 28, 0x1, rows.r4, 8.333333333e-06, 25, 14, 37, 3, 30, 1, 22));
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddDeclaredControls(names);
    GameNames before = names;
    PageControl& nowhere = before.Page("AR4BB").controls.at("y_R4BAO");
    nowhere.kind = ControlKind::kButton;
    nowhere.target.clear();
    const std::string refused = "control y_R4BAO on page AR4BB is not a jump to R4BAOBAB";
    gamepub_test::ExpectRefusedOnlyAsWrittenBefore(dir.path(), before, names,
                                                   gamepub::CheckControls, refused);
    // Declared so, the page written as declared: the check knows the way leads in all the same.
    const std::string leadsNowhere =
        "control y_R4BAO on page AR4BB leads nowhere, though the way L_R4BAO leads into R4BAOBAB";
    for (const GameNames* declared : {&before, &names}) {
        const bool mended = declared == &names;
        SCOPED_TRACE(mended ? "declared as a jump" : "declared as a button");
        const std::string root = dir.path() + (mended ? "/declared_now" : "/declared_before");
        std::string error;
        ASSERT_TRUE(
            gamepub::WriteGamePublication(root, sample::DefaultFontFile(), *declared, &error))
            << error;
        const std::vector<std::string> lines = gamepub::CheckControls(root, *declared);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), leadsNowhere), mended ? 0 : 1);
    }
}

// Loose objects are dealt out over the views a player can stand on: never onto a site no way
// leads to. The alarm clock lies where its tick is at home.
TEST_F(WaysInTest, ObjectsLieWhereAPlayerComesTheClockWhereItTicks)
{
    AddSite("PH5");
    CSite* nowhere = AddSite("DB8");
    auto* tick = new CLocalWav(R"(sounds\objects\clock.wav)", "fph5bed", "PH5", 5000, 1, 0, -600,
                               nullptr, 0);
    g_World.AddLocalFX(tick);
    g_World.AddGameObject(new CAlarmClock("alarm", 274, "xalarm", tick));
    // Enough loose objects to go round every view more than once.
    for (int n = 1; n <= 3 * static_cast<int>(g_World.m_sites.size()); ++n)
        g_World.AddGameObject(new CGameObj(("thing" + std::to_string(n)).c_str(), 240, 0, 0.5));
    GameNames names;
    gamepub::AddRegistryNames(names);

    EXPECT_EQ(names.objects.at("alarm").startPage, "PH5");
    for (const auto& [name, object] : names.objects) {
        EXPECT_NE(object.startPage, nowhere->m_szName) << name;
        EXPECT_FALSE(object.startPage.empty()) << name;
    }
}

}  // namespace
