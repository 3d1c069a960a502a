// The controls the machines and objects declare, as make_game writes them and checks them: the
// layout of a page's hotspots, a view's beside the movies on it, each kind of control written
// with its action, and the check's report of a publication that lacks or misplaces one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/world/feature.h"
#include "game/world/world.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/make_game/control_check.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/page_layout.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/page_names_reader.h"
#include "tools/pubwriter/page_writer.h"

namespace {

using gamepub::GameNames;
using gamepub::PageNames;
using gamepub::PlacedHotspot;
using gamepub::ViewBox;

bool Inside(const ViewBox& box, int32_t width, int32_t height)
{
    return box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height;
}

// Each two of them apart, each inside the page and off every movie.
std::vector<std::string> Clashes(const std::vector<PlacedHotspot>& placed,
                                 const std::vector<ViewBox>& movies, int32_t width, int32_t height)
{
    std::vector<std::string> clashes;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (!Inside(placed[i].box, width, height)) clashes.push_back(placed[i].name + " outside");
        for (const ViewBox& movie : movies) {
            if (gamepub::Overlap(placed[i].box, movie))
                clashes.push_back(placed[i].name + " under a movie");
        }
        for (size_t j = i + 1; j < placed.size(); ++j) {
            if (gamepub::Overlap(placed[i].box, placed[j].box))
                clashes.push_back(placed[i].name + " over " + placed[j].name);
        }
    }
    return clashes;
}

PageNames MachinePage(int hotspots, std::vector<gamepub::MovieFrame> movies = {})
{
    PageNames page;
    page.featurePage = true;
    for (int n = 0; n < hotspots; ++n) page.hotspots.insert("b" + std::to_string(n));
    page.movies = std::move(movies);
    return page;
}

// The page with the text the scanner writes over the right of its screen.
PageNames ScreenPage(PageNames page)
{
    page.textAreas.push_back({210, 50, 630, 400});
    return page;
}

// A machine's page with a few buttons, one with many, one with more than rows under the ground
// hold, and one whose movie plays where the buttons would lie: none overlaps another or lies
// under the movie or off the page.
TEST(GamePageLayout, AMachinesHotspotsNeverOverlapNorLieUnderItsMovie)
{
    const struct {
        const char* what;
        PageNames page;
    } cases[] = {
        {"three buttons", MachinePage(3)},
        {"the tape deck's", MachinePage(7)},
        {"twenty", MachinePage(20)},
        {"sixty", MachinePage(60)},
        {"a movie over the ground", MachinePage(9, {{R"(movies\house\spiro\bad.avi)", 20, 190}})},
        {"the scanner's screen, its trace over its report",
         ScreenPage(MachinePage(4, {{R"(movies\house\scanner\healthy.avi)", 410, 200}}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PlacedHotspot> placed =
            gamepub::LayOutPageHotspots(c.page, gamepub::kViewHeight / 2);
        ASSERT_EQ(placed.size(), c.page.hotspots.size());
        std::vector<ViewBox> movies;
        for (const gamepub::MovieFrame& m : c.page.movies) movies.push_back(gamepub::MovieBox(m));
        for (const gamepub::TextArea& t : c.page.textAreas)
            movies.push_back(gamepub::BoxOfText(t));
        EXPECT_EQ(Clashes(placed, movies, gamepub::kViewWidth, gamepub::kViewHeight),
                  std::vector<std::string>{});
    }
}

// A machine's page with its name and its named pictures: a few, a stock of doses beside its
// buttons, more than the room the buttons leave, and a screen the machine writes on. Every
// picture has a place, and the name, the pictures and the hotspots lie each clear of the others
// and of the page's movies and words.
TEST(GamePageLayout, APagesNameAndPicturesLieClearOfItsHotspotsAndEachOther)
{
    const struct {
        const char* what;
        PageNames page;
        size_t pictures;
    } cases[] = {
        {"three buttons, two pictures", MachinePage(3), 2},
        {"the dispenser's stock", MachinePage(12), 24},
        {"forty buttons, thirty pictures", MachinePage(40), 30},
        {"sixty buttons, twenty pictures", MachinePage(60), 20},
        {"the scanner's screen",
         ScreenPage(MachinePage(4, {{R"(movies\house\scanner\healthy.avi)", 410, 200}})), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "fph12medbo";
        const gamepub::PageLayout layout =
            gamepub::LayOutPage(c.page, name, gamepub::kViewHeight / 2, c.pictures);
        ASSERT_EQ(layout.hotspots.size(), c.page.hotspots.size());
        ASSERT_EQ(layout.pictures.size(), c.pictures);
        std::vector<PlacedHotspot> placed = layout.hotspots;
        placed.push_back({"the name", gamepub::BoxOfTitle(name, layout.title)});
        for (size_t p = 0; p < layout.pictures.size(); ++p)
            placed.push_back({"picture " + std::to_string(p), layout.pictures[p]});
        std::vector<ViewBox> movies;
        for (const gamepub::MovieFrame& m : c.page.movies) movies.push_back(gamepub::MovieBox(m));
        for (const gamepub::TextArea& t : c.page.textAreas)
            movies.push_back(gamepub::BoxOfText(t));
        EXPECT_EQ(Clashes(placed, movies, gamepub::kViewWidth, gamepub::kViewHeight),
                  std::vector<std::string>{});
    }
}

// The house's view: its video screen plays where the level band runs. The console's button and
// the paths lie beside it, and the view still turns as the view check asks.
TEST(GameViewLayout, NoHotspotOfAViewLiesUnderAMovieTheLibraryPlaysThere)
{
    PageNames view;
    view.panorama = true;
    for (const char* path : {"L_PH1PH2", "L_PH1PH5", "L_PH1PH7"}) {
        view.hotspots.insert(path);
        view.cursorKinds[path] = gamepub::kCursorShortPath;
    }
    for (const char* other :
         {"Dz157", "Dz59", "Dzfree", "fph1video", "SYNTH", "SYNTH_GRR", "Y_PH1PH2", "Y_PH1PH5"})
        view.hotspots.insert(other);
    view.movies.push_back({R"(movies\house\fph1vid\noise.avi)", 2330, 411});
    const std::vector<PlacedHotspot> placed =
        gamepub::LayOutViewHotspots(view, {gamepub::kConsoleHotspot});
    ASSERT_EQ(placed.size(), view.hotspots.size() + 1);
    EXPECT_EQ(Clashes(placed, {gamepub::MovieBox(view.movies[0])}, gamepub::kPanoramaWidth,
                      gamepub::kPanoramaHeight),
              std::vector<std::string>{});
    EXPECT_EQ(gamepub::ViewLayoutProblems("PH1", view, placed), std::vector<std::string>{});
}

// A tape deck's page with a control of every kind, and the page its link leads to.
GameNames DeckNames()
{
    GameNames names;
    PageNames& deck = names.Page("fph17dat");
    deck.featurePage = true;
    const PageControl controls[] = {
        {"fph17dat", "bPlay", ControlKind::kButton, "", "", "Play"},
        {"fph17dat", "DropSlot", ControlKind::kDropZone, "", "", "Tape"},
        {"fph17dat", "ySlot", ControlKind::kUseTarget, "dat*", "", "Slot"},
        {"fph17dat", "uInfo", ControlKind::kPageLink, "", "ufph17dat", "Notes"},
    };
    for (const PageControl& control : controls) {
        deck.hotspots.insert(control.hotspot);
        deck.controls.emplace(control.hotspot, control);
    }
    deck.dropZones.insert("DropSlot");
    names.Page("ufph17dat");
    // A fuse box of two holders: each button beside the place where its fuse lies.
    PageNames& box = names.Page("fbtest");
    box.featurePage = true;
    for (const char* n : {"1", "2"}) {
        const PageControl holder[] = {
            {"fbtest", std::string("bFUSE_") + n, ControlKind::kButton, "", "", "Fuse"},
            {"fbtest", std::string("FUSE_") + n, ControlKind::kDropZone, "", "", "Fuse"},
        };
        for (const PageControl& control : holder) {
            box.hotspots.insert(control.hotspot);
            box.controls.emplace(control.hotspot, control);
        }
        box.dropZones.insert(std::string("FUSE_") + n);
    }
    return names;
}

uint32_t PageNumber(const std::vector<pubwriter::Page>& pages, const std::string& name)
{
    for (uint32_t p = 0; p < pages.size(); ++p) {
        if (pages[p].name == name) return p + 1;
    }
    return 0;
}

const pubwriter::Hotspot* FindHotspot(const pubwriter::Page& page, const std::string& name)
{
    for (const pubwriter::Hotspot& h : page.hotspots) {
        if (h.name == name) return &h;
    }
    return nullptr;
}

// Each kind written with the action that does what it declares: a button the machine's button
// kind, a drop-zone the drop, a use target the use of the objects that fit it, a link the jump
// to its page.
TEST(GameControlsWritten, EachKindOfControlIsWrittenWithItsAction)
{
    const std::vector<pubwriter::Page> pages =
        gamepub::GamePages(DeckNames(), sample::DefaultFontFile());
    const uint32_t deck = PageNumber(pages, "fph17dat");
    ASSERT_NE(deck, 0u);
    ASSERT_NE(PageNumber(pages, "ufph17dat"), 0u);
    const pubwriter::Page& page = pages[deck - 1];
    const pubwriter::Hotspot* play = FindHotspot(page, "bPlay");
    const pubwriter::Hotspot* drop = FindHotspot(page, "DropSlot");
    const pubwriter::Hotspot* use = FindHotspot(page, "ySlot");
    const pubwriter::Hotspot* link = FindHotspot(page, "uInfo");
    ASSERT_TRUE(play && drop && use && link);
    EXPECT_EQ(play->action.verb, 0u);
    EXPECT_EQ(play->button, gamepub::ButtonOfKind(gamepub::kCursorMachineButton));
    EXPECT_EQ(drop->action.verb, 13u);
    EXPECT_EQ(drop->button, gamepub::ButtonOfKind(gamepub::kCursorObject));
    EXPECT_EQ(use->action.verb, 14u);
    pubwriter::HotspotAction useAction{use->action.verb, use->action.p};
    EXPECT_EQ(gamepub::ActionText(useAction, 0), "dat*");
    EXPECT_EQ(link->action.verb, 2u);
    EXPECT_EQ(link->action.p[0], PageNumber(pages, "ufph17dat"));
}

class GameControlsCheck : public ::testing::Test {
public:
    std::vector<std::string> CheckWith(
        const std::function<void(std::vector<pubwriter::Page>&)>& harm)
    {
        std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
        harm(pages);
        const std::filesystem::path data = std::filesystem::path(dir.path()) / sample::kDataDirName;
        std::filesystem::create_directories(data);
        EXPECT_TRUE(pubwriter::WritePageFile((data / "PAGES.DAT").string(), pages));
        return gamepub::CheckControls(dir.path(), names);
    }
    pubwriter::Page& Deck(std::vector<pubwriter::Page>& pages)
    {
        return pages[PageNumber(pages, "fph17dat") - 1];
    }
    pubwriter::Hotspot& Spot(std::vector<pubwriter::Page>& pages, const char* name)
    {
        return *const_cast<pubwriter::Hotspot*>(FindHotspot(Deck(pages), name));
    }

    vivtest::TempDir dir;
    GameNames names = DeckNames();
};

// The check passes what make_game writes and names each fault a publication may have: a
// declared control missing, one whose action does not do what it declares, a jump to a page the
// publication lacks, a hotspot under a movie and two that overlap.
TEST_F(GameControlsCheck, TheCheckNamesEachControlMissingOrMisplaced)
{
    EXPECT_EQ(CheckWith([](std::vector<pubwriter::Page>&) {}), std::vector<std::string>{});
    const struct {
        const char* what;
        std::function<void(GameControlsCheck&, std::vector<pubwriter::Page>&)> harm;
        std::string problem;
    } cases[] = {
        {"the play button gone",
         [](GameControlsCheck& t, std::vector<pubwriter::Page>& pages) {
             auto& spots = t.Deck(pages).hotspots;
             spots.erase(std::find_if(spots.begin(), spots.end(),
                                      [](const auto& h) { return h.name == "bPlay"; }));
         },
         "control bPlay on page fph17dat missing"},
        {"the slot a plain button",
         [](GameControlsCheck& t, std::vector<pubwriter::Page>& pages) {
             t.Spot(pages, "ySlot").action = {};
         },
         "control ySlot on page fph17dat is not a use of dat*"},
        {"the slot for other objects",
         [](GameControlsCheck& t, std::vector<pubwriter::Page>& pages) {
             t.Spot(pages, "ySlot").action.p[0] ^= 0x01;
         },
         "control ySlot on page fph17dat is not a use of dat*"},
        {"the drop-zone a button",
         [](GameControlsCheck& t, std::vector<pubwriter::Page>& pages) {
             t.Spot(pages, "DropSlot").action = {};
         },
         "control DropSlot on page fph17dat is not a drop-zone"},
        {"the link to another page",
         [](GameControlsCheck& t, std::vector<pubwriter::Page>& pages) {
             t.Spot(pages, "uInfo").action.p[0] = 1;
         },
         "control uInfo on page fph17dat is not a jump to ufph17dat"},
        {"the play button a jump",
         [](GameControlsCheck& t, std::vector<pubwriter::Page>& pages) {
             t.Spot(pages, "bPlay").action = {2, {1}};
         },
         "control bPlay on page fph17dat is not a button"},
        {"the play button a use",
         [](GameControlsCheck& t, std::vector<pubwriter::Page>& pages) {
             t.Spot(pages, "bPlay").action = t.Spot(pages, "ySlot").action;
         },
         "control bPlay on page fph17dat is not a button"},
        // A popup opens over the deck and leaves the player on it.
        {"the link a popup of its page",
         [](GameControlsCheck& t, std::vector<pubwriter::Page>& pages) {
             t.Spot(pages, "uInfo").action.verb = 9;
         },
         "control uInfo on page fph17dat is not a jump to ufph17dat"},
        {"a jump past the last page",
         [](GameControlsCheck& t, std::vector<pubwriter::Page>& pages) {
             t.Spot(pages, "bPlay").action = {2, {static_cast<uint32_t>(pages.size() + 1)}};
         },
         "hotspot bPlay on page fph17dat jumps to page "},
        {"two hotspots over each other",
         [](GameControlsCheck& t, std::vector<pubwriter::Page>& pages) {
             pubwriter::Hotspot& play = t.Spot(pages, "bPlay");
             const pubwriter::Hotspot& slot = t.Spot(pages, "ySlot");
             play.left = slot.left + 4, play.top = slot.top + 4;
             play.right = slot.right + 4, play.bottom = slot.bottom + 4;
         },
         " on page fph17dat overlap"},
        // The last column a page file's number can name: no overflow past it hides the overlap.
        {"a hotspot over another to the file's last column",
         [](GameControlsCheck& t, std::vector<pubwriter::Page>& pages) {
             pubwriter::Hotspot& play = t.Spot(pages, "bPlay");
             const pubwriter::Hotspot& slot = t.Spot(pages, "ySlot");
             play.left = slot.left, play.top = slot.top, play.bottom = slot.bottom;
             play.right = std::numeric_limits<int32_t>::max();
         },
         " on page fph17dat overlap"},
        {"a fuse holder's button a row below its fuse",
         [](GameControlsCheck&, std::vector<pubwriter::Page>& pages) {
             pubwriter::Page& box = pages[PageNumber(pages, "fbtest") - 1];
             auto& button = *const_cast<pubwriter::Hotspot*>(FindHotspot(box, "bFUSE_2"));
             button.top += 50, button.bottom += 50;
         },
         "holder 2's button on page fbtest stands away from its fuse"},
        {"a hotspot under the deck's movie",
         [](GameControlsCheck& t, std::vector<pubwriter::Page>&) {
             t.names.Page("fph17dat").movies.push_back({R"(movies\x.avi)", 0, 200});
         },
         " on page fph17dat lies under the movie movies\\x.avi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        names = DeckNames();
        const std::vector<std::string> problems =
            CheckWith([this, &c](std::vector<pubwriter::Page>& pages) { c.harm(*this, pages); });
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&c](const std::string& line) {
            return line.find(c.problem) != std::string::npos;
        })) << testing::PrintToString(problems);
    }
}

// A hundred pages each lacking its play button: the check says the first ones and how many more.
// A link declared to a popup page is written to open it over the page, as the top bar is: the
// check takes that for the link it is.
TEST_F(GameControlsCheck, ALinkToAPopupPassesAsOpened)
{
    EXPECT_EQ(CheckWith([this](std::vector<pubwriter::Page>& pages) {
                  Spot(pages, "uInfo").action.verb = 9;
                  pages[PageNumber(pages, "ufph17dat") - 1].flags = 0x0A;  // a popup, persistent
              }),
              std::vector<std::string>{});
}

TEST_F(GameControlsCheck, TheCheckSaysAtMostSoManyLinesOfAKind)
{
    names = GameNames{};
    for (int n = 0; n < 100; ++n) {
        std::string page = "f";
        page += std::to_string(n);
        PageControl control{page, "bPlay", ControlKind::kButton, "", "", ""};
        names.Page(control.page).controls.emplace("bPlay", control);
    }
    const std::vector<std::string> problems = CheckWith([](std::vector<pubwriter::Page>&) {});
    ASSERT_EQ(problems.size(), gamepub::kMostLinesOfAKind + 1);
    EXPECT_EQ(problems.back(), "... and " + std::to_string(100 - gamepub::kMostLinesOfAKind) +
                                   " more controls missing");
}

// A machine of the world that declares its controls: make_game adds each to its page with the
// cursor its kind shows, and the page a link leads to.
class DeclaringFeature : public RecordingFeature {
public:
    using RecordingFeature::RecordingFeature;
    void DeclareControls(PageControls& out) const override
    {
        out.push_back({m_szName, "bOn", ControlKind::kButton, "", "", "On"});
        out.push_back({m_szName, "yTank", ControlKind::kUseTarget, "canteen", "", "Tank"});
        out.push_back({m_szName, "uPanel", ControlKind::kPageLink, "", "ufx1", "Panel"});
    }
};

class GameDeclaredControls : public GameTest {};

TEST_F(GameDeclaredControls, EveryDeclaredControlIsAddedToItsPage)
{
    DeclaringFeature feature("fx1");
    g_World.m_features.push_back(&feature);
    GameNames names;
    gamepub::AddDeclaredControls(names);
    g_World.m_features.pop_back();
    ASSERT_EQ(names.pages.count("FX1"), 1u);
    const PageNames& page = names.pages.at("fx1");
    EXPECT_EQ(page.hotspots, (gamepub::NameSet{"bOn", "uPanel", "yTank"}));
    EXPECT_EQ(page.controls.size(), 3u);
    EXPECT_EQ(gamepub::CursorKindOf(page, "yTank"), gamepub::kCursorMachineButton);
    EXPECT_EQ(page.controls.at("ytank").fits, "canteen");
    EXPECT_EQ(names.pages.count("ufx1"), 1u);
}

// A machine that keeps an object in a place of its own from the start (a dose in a tray).
class KeepingFeature : public RecordingFeature {
public:
    using RecordingFeature::RecordingFeature;
    void DeclareControls(PageControls& out) const override
    {
        out.push_back({m_szName, "dTray1", ControlKind::kDropZone, "", "", "", "pill1"});
    }
};

TEST_F(GameDeclaredControls, AnObjectKeptInADeclaredPlaceStartsThereNotWhereItWasDealt)
{
    KeepingFeature feature("fx2");
    g_World.m_features.push_back(&feature);
    GameNames names;
    gamepub::ObjectNames& pill = names.objects["pill1"];
    pill.startPage = "R1";
    pill.startDropZone = "Dz7";
    names.Page("R1").hotspots.insert("Dz7");
    names.Page("R1").dropZones.insert("Dz7");
    gamepub::AddDeclaredControls(names);
    g_World.m_features.pop_back();
    EXPECT_EQ(pill.startPage, "fx2");
    EXPECT_EQ(pill.startDropZone, "dTray1");
    EXPECT_EQ(names.pages.at("fx2").dropZones, (gamepub::NameSet{"dTray1"}));
    // The place it was dealt is no longer on the view.
    EXPECT_EQ(names.pages.at("R1").hotspots.count("Dz7"), 0u);
    EXPECT_EQ(names.pages.at("R1").dropZones.count("Dz7"), 0u);
}

}  // namespace
