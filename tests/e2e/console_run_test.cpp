// The control computer end to end, in this process: TCEngineApp on the sample publication
// with the shipped game library and the console's own publication: the home page's Console
// button opens it on its log-in page, the sample's log-in text and Enter lead on to "menuscreen"
// and "tech", a tech action opens its detail panel, a map page embeds its zoom page and scrolls it,
// a unit seen through the window opens its panel, and exit gives the home page back in its own
// palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/app/engine_app.h"
#include "engine/base/engine_ui.h"
#include "engine/console/console.h"
#include "engine/display/display_manager.h"
#include "engine/display/palettes.h"
#include "engine/link/control_program.h"
#include "engine/pages/page_records.h"
#include "engine/session/saved_game_header.h"
#include "interface/feature_parameters.h"
#include "platform/base/tick.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/e2e/e2e_fixture.h"
#include "tools/make_sample/console_publication.h"
#include "tools/make_sample/sample_publication.h"

namespace {

constexpr uint32_t Bit(uint32_t group)
{
    return 1u << group;
}

class ConsoleRunTest : public SampleRunTest {
protected:
    void SetUp() override
    {
        SampleRunTest::SetUp();
        app.SetLockDirectory(LockDirectory());
        std::string error;
        ASSERT_TRUE(WriteOnceInTheProcess(sample::console::WriteConsolePublication,
                                          PublicationRoot(), &error))
            << error;
    }
    void TearDown() override
    {
        app.ExitInstance();
        SampleRunTest::TearDown();
    }
    // The centre of a hotspot of the console's pages (full-screen).
    const pubwriter::Hotspot* ConsoleHotspot(const std::string& page,
                                             bool (*wanted)(const pubwriter::Hotspot&))
    {
        for (const pubwriter::Page& p : pages)
            if (p.name == page)
                for (const pubwriter::Hotspot& h : p.hotspots)
                    if (wanted(h)) return &h;
        return nullptr;
    }
    static void Click(const pubwriter::Hotspot& h)
    {
        ClickAtScreen((h.left + h.right) / 2, (h.top + h.bottom) / 2);
    }
    const pubwriter::Hotspot* NamedHotspot(const std::string& page, const std::string& name)
    {
        for (const pubwriter::Page& p : pages)
            if (p.name == page)
                for (const pubwriter::Hotspot& h : p.hotspots)
                    if (h.name == name) return &h;
        return nullptr;
    }
    // A main-page button of the console by name.
    void Press(const std::string& page, const std::string& name)
    {
        const pubwriter::Hotspot* h = NamedHotspot(page, name);
        ASSERT_NE(h, nullptr) << page << " " << name;
        Click(*h);
        ASSERT_NE(g_pConsole, nullptr);
    }
    // The engine started and the console opened by the home page's Console button;
    // `homePalette` (when given) receives the home page's palette.
    void StartAndOpenTheConsole(plat::Palette* homePalette = nullptr)
    {
        ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
        plat::RunUntilIdle();
        const pubwriter::Page home = sample::SamplePages()[sample::kHomePage - 1];
        const pubwriter::Hotspot* button = nullptr;
        for (const pubwriter::Hotspot& h : home.hotspots)
            if (h.name == "console") button = &h;
        ASSERT_NE(button, nullptr);
        if (homePalette != nullptr) {
            ASSERT_TRUE(ReadDisplayPalette(*homePalette));
        }
        // Its lower part: the sky above holds the panorama's hotspot.
        ClickAtScreen((button->left + button->right) / 2,
                      sample::kLinesFromTop + button->bottom - 8);
        ASSERT_NE(g_pConsole, nullptr) << ReadLog();
    }
    static void TypeWord(const std::string& word)
    {
        for (char c : word) PressKey(static_cast<unsigned char>(c));
        PressKey(plat::VK_RETURN);
    }
    // From the home page's Console button through the log-in to the technical page.
    void OpenConsoleOnTech(plat::Palette* homePalette = nullptr)
    {
        ASSERT_NO_FATAL_FAILURE(StartAndOpenTheConsole(homePalette));
        EXPECT_STREQ(g_pConsole->PageName(), "initial");

        TypeWord(sample::console::kAccessTexts[0].text);
        ASSERT_NE(g_pConsole, nullptr);
        EXPECT_EQ(g_ConsoleAccess.loggedIn, 1u);
        EXPECT_STREQ(g_pConsole->PageName(), "menuscreen");
        EXPECT_EQ(ReadLog().find(sample::console::kAccessTexts[0].text), std::string::npos);
        PressKey(plat::VK_RETURN);
        ASSERT_NE(g_pConsole, nullptr);
        ASSERT_STREQ(g_pConsole->PageName(), "tech");
    }
    // A unit of the embedded zoom page, clicked where the window shows it.
    void ClickUnit(const std::string& zoom, const std::string& unit)
    {
        const pubwriter::Hotspot* h = NamedHotspot(zoom, unit);
        ASSERT_NE(h, nullptr) << zoom << " " << unit;
        const plat::Rect window = g_pConsole->VisibleArea();
        const plat::Point scroll = g_pConsole->ScrollPosition();
        const int32_t x = (h->left + h->right) / 2 - scroll.x + window.left;
        const int32_t y = (h->top + h->bottom) / 2 - scroll.y + window.top;
        ASSERT_TRUE(x > window.left && x < window.right && y > window.top && y < window.bottom)
            << unit << " lies outside the window";
        ClickAtScreen(x, y);
        ASSERT_NE(g_pConsole, nullptr);
        ASSERT_TRUE(g_pConsole->PanelPage().IsShown()) << unit << "\n" << ReadLog();
        ASSERT_STREQ(g_pConsole->PanelUnitName(), unit.c_str());
    }
    // A control of the shown panel page.
    void ClickControl(const std::string& name)
    {
        const std::string panel = g_pConsole->PanelPage().Name();
        const pubwriter::Hotspot* h = NamedHotspot(panel, name);
        ASSERT_NE(h, nullptr) << panel << " " << name;
        const plat::Rect at = g_pConsole->PanelRect();
        ClickAtScreen(at.left + (h->left + h->right) / 2, at.top + (h->top + h->bottom) / 2);
        ASSERT_NE(g_pConsole, nullptr);
    }
    static uint32_t ShownPanelGroups()
    {
        uint32_t mask = 0;
        g_pConsole->PanelPage().GetGroupMask(&mask);
        return mask;
    }
    // What the game library answers for an integer value of a unit.
    static int32_t LibraryValue(const char* feature, uint32_t id)
    {
        int32_t value = -1;
        double unused = 0.0;
        EXPECT_NE(g_ControlProgram.GetFeatureParameter(feature, id, &value, &unused), 0u)
            << feature << " " << id;
        return value;
    }

    static bool PanelImageShown(const char* name)
    {
        for (const OrnamentRecord& o : g_pConsole->PanelPage().Ornaments())
            if (std::string(o.szName) == name) return (o.flags & kOrnamentInvisible) == 0;
        return false;
    }

    const std::vector<pubwriter::Page>& pages = TheConsolePages();
    TCEngineApp app;
};

TEST_F(ConsoleRunTest, TheConsoleOpensLogsInShowsTechWithItsDataSheetPanelAndExits)
{
    plat::Palette homePalette{};
    ASSERT_NO_FATAL_FAILURE(OpenConsoleOnTech(&homePalette));

    const pubwriter::Hotspot* tech = ConsoleHotspot("tech", [](const pubwriter::Hotspot& h) {
        return h.name.rfind("tech", 0) == 0 && h.name != "tech";
    });
    ASSERT_NE(tech, nullptr);
    Click(*tech);
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_TRUE(g_pConsole->PanelPage().IsShown()) << tech->name;
    EXPECT_EQ(g_pConsole->PanelRect().left, 442);
    EXPECT_EQ(g_pConsole->PanelRect().top, 72);

    // The atmosphere's map, entered by its ocean button, embeds its zoom page scrolled there.
    const pubwriter::Hotspot* toAtmosphere =
        ConsoleHotspot("tech", [](const pubwriter::Hotspot& h) { return h.name == "totechat"; });
    ASSERT_NE(toAtmosphere, nullptr);
    Click(*toAtmosphere);
    ASSERT_NE(g_pConsole, nullptr);
    ASSERT_STREQ(g_pConsole->PageName(), "techat");
    const pubwriter::Hotspot* ocean =
        ConsoleHotspot("techat", [](const pubwriter::Hotspot& h) { return h.name == "ocean"; });
    ASSERT_NE(ocean, nullptr);
    Click(*ocean);
    ASSERT_NE(g_pConsole, nullptr);
    ASSERT_STREQ(g_pConsole->PageName(), "atmZ");
    ASSERT_TRUE(g_pConsole->EmbeddedPage().IsShown());
    const plat::Rect window = g_pConsole->VisibleArea();
    const plat::Point start = g_pConsole->ScrollPosition();
    EXPECT_EQ(start.x, 394);
    EXPECT_EQ(start.y, 379);
    const pubwriter::Hotspot* up =
        ConsoleHotspot("atmZ", [](const pubwriter::Hotspot& h) { return h.name == "scrlup"; });
    ASSERT_NE(up, nullptr);
    Click(*up);
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_EQ(g_pConsole->ScrollPosition().x, start.x);
    EXPECT_LT(g_pConsole->ScrollPosition().y, start.y);

    // A unit seen through the window opens its panel on its unit.
    const plat::Point scroll = g_pConsole->ScrollPosition();
    const pubwriter::Hotspot* unit = PanelUnitInView(pages, "atmzoom", window, scroll);
    ASSERT_NE(unit, nullptr);
    ClickEmbedded(*unit, window, scroll);
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_TRUE(g_pConsole->PanelPage().IsShown()) << unit->name;
    EXPECT_STREQ(g_pConsole->PanelUnitName(), unit->name.c_str());
    // The panel's close button (its top-right corner) puts it away; the exit lies under it.
    const plat::Rect panel = g_pConsole->PanelRect();
    ClickAtScreen(panel.right - 14, panel.top + 10);
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_FALSE(g_pConsole->PanelPage().IsShown());

    const pubwriter::Hotspot* exit =
        ConsoleHotspot("atmZ", [](const pubwriter::Hotspot& h) { return h.action.verb == 24; });
    ASSERT_NE(exit, nullptr);
    // Away from the panel, so the main page has the hover.
    Click(*exit);
    EXPECT_EQ(g_pConsole, nullptr);
    EXPECT_EQ(g_bPageSuspended, 0u);
    plat::Palette shown{};
    ASSERT_TRUE(ReadDisplayPalette(shown));
    EXPECT_EQ(shown, homePalette);
    // The library's closing step has run: the view keeps the home page the engine drew again
    // where the console's last frame stood, on screen and in the back buffer.
    const pubwriter::Page home = sample::SamplePages()[sample::kHomePage - 1];
    EXPECT_GT(ShareOfPictureOnScreen(home.images.back().pixels, sample::kBookWidth, 0,
                                     sample::kLinesFromTop),
              0.9);
    for (int32_t y : {sample::kLinesFromTop + 10, sample::kLinesFromTop + 200})
        for (int32_t x : {20, 320, 620}) {
            const uint8_t drawn = home.images.back().pixels[static_cast<size_t>(
                (y - sample::kLinesFromTop) * sample::kBookWidth + x)];
            EXPECT_NE(drawn, 0) << x << "," << y;
            EXPECT_EQ(GetBackBuffer()->PixelAt(x, y), drawn) << x << "," << y;
        }
}

// The engine run again in the same process starts as a fresh process does: the log-in of the
// run before lets no wrong word in.
TEST_F(ConsoleRunTest, ARunAfterALoggedInRunAsksForTheLogInAgain)
{
    ASSERT_NO_FATAL_FAILURE(OpenConsoleOnTech());
    app.ExitInstance();
    plat::ResetWindowsAndQueue();

    ASSERT_NO_FATAL_FAILURE(StartAndOpenTheConsole());
    EXPECT_STREQ(g_pConsole->PageName(), "initial");
    const std::string word = sample::console::kAccessTexts[0].text;
    TypeWord(word.substr(0, word.size() - 1));
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_STREQ(g_pConsole->PageName(), "initial") << "a wrong word let the player in";
    TypeWord(word);
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_STREQ(g_pConsole->PageName(), "menuscreen");
}

// The savannah's water panel sends its pump towards the ocean and starts it; the ocean's water
// panel then shows its tank fed from another biome until the pump stops, in the world or from its
// panel.
TEST_F(ConsoleRunTest, APumpStartedTowardsAnotherBiomeFeedsItsTankUntilStopped)
{
    ASSERT_NO_FATAL_FAILURE(OpenConsoleOnTech());
    const uint32_t stopped = Bit(19) | Bit(20) | Bit(21) | Bit(22);
    const uint32_t states = Bit(1) | Bit(2) | Bit(15) | Bit(16) | Bit(17) | Bit(18) | stopped;
    const auto openWaterPanel = [&](const char* biome, const char* unit) {
        Press("hydZ", "back");
        Press("techhyd", biome);
        ASSERT_STREQ(g_pConsole->PageName(), "hydZ");
        ClickUnit("hydzoom", unit);
    };
    Press("tech", "totechhyd");
    Press("techhyd", "savannah");
    ASSERT_NO_FATAL_FAILURE(ClickUnit("hydzoom", "14_utils"));
    ASSERT_STREQ(g_pConsole->PanelPage().Name(), "panelwsav");
    EXPECT_EQ(LibraryValue("fbs3watpmp", FEATURE_ACTIVE), 0);
    EXPECT_EQ(ShownPanelGroups() & states, stopped) << ReadLog();

    ClickControl("tooc");
    EXPECT_EQ(LibraryValue("fbs3watpmp", FEATURE_DESTINATION), kBiomeOcean);
    EXPECT_EQ(LibraryValue("fbs3watpmp", FEATURE_ACTIVE), 0);
    ClickControl("start");
    EXPECT_EQ(LibraryValue("fbs3watpmp", FEATURE_ACTIVE), 1);

    ASSERT_NO_FATAL_FAILURE(openWaterPanel("ocean", "14_utilo"));
    EXPECT_EQ(g_pConsole->PanelPage().m_dwWaterReceiving, 1u) << ReadLog();
    EXPECT_TRUE(PanelImageShown("overlay"));
    EXPECT_EQ(ShownPanelGroups() & states, 0u);
    // The savannah's own panel shows its pump running to the ocean.
    ASSERT_NO_FATAL_FAILURE(openWaterPanel("savannah", "14_utils"));
    EXPECT_EQ(g_pConsole->PanelPage().m_dwWaterReceiving, 0u);
    EXPECT_EQ(ShownPanelGroups() & states, Bit(2) | Bit(16));

    // The pump stopping in the world (its tank run dry) while the ocean's panel is open: the
    // console's next tick shows that panel again, no longer fed.
    ASSERT_NO_FATAL_FAILURE(openWaterPanel("ocean", "14_utilo"));
    ASSERT_EQ(g_pConsole->PanelPage().m_dwWaterReceiving, 1u);
    ASSERT_NE(g_ControlProgram.SetFeatureParameter("fbs3watpmp", FEATURE_ACTIVE, 0, 0.0), 0u);
    plat::AdvanceManualTick(1000);
    g_pConsole->OnTimer();
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_STREQ(g_pConsole->PanelPage().Name(), "panelwoc");
    EXPECT_EQ(g_pConsole->PanelPage().m_dwWaterReceiving, 0u);
    EXPECT_FALSE(PanelImageShown("overlay"));
    EXPECT_EQ(ShownPanelGroups() & states, stopped);

    // Started again from its panel, and stopped there.
    ASSERT_NO_FATAL_FAILURE(openWaterPanel("savannah", "14_utils"));
    EXPECT_EQ(ShownPanelGroups() & states, stopped);
    ClickControl("start");
    EXPECT_EQ(LibraryValue("fbs3watpmp", FEATURE_ACTIVE), 1);
    EXPECT_EQ(LibraryValue("fbs3watpmp", FEATURE_DESTINATION), kBiomeOcean);
    ClickControl("stop");
    EXPECT_EQ(LibraryValue("fbs3watpmp", FEATURE_ACTIVE), 0);
    ASSERT_NO_FATAL_FAILURE(openWaterPanel("ocean", "14_utilo"));
    EXPECT_EQ(g_pConsole->PanelPage().m_dwWaterReceiving, 0u);
    EXPECT_FALSE(PanelImageShown("overlay"));
    EXPECT_EQ(ShownPanelGroups() & states, stopped);
}

// A mixer of the ocean on the atmosphere's map opens its panel on its own group; the panel's
// on and off controls switch the library's mixer, and the panel opened again shows its answer.
TEST_F(ConsoleRunTest, AMixersPanelSwitchesTheLibrarysMixerOnAndOff)
{
    ASSERT_NO_FATAL_FAILURE(OpenConsoleOnTech());
    const uint32_t onOff = Bit(1) | Bit(2) | Bit(15);
    const auto openMixer = [&] {
        Press("atmZ", "back");
        Press("techat", "ocean");
        ASSERT_STREQ(g_pConsole->PageName(), "atmZ");
        ClickUnit("atmzoom", "14_cfano2");
        ASSERT_STREQ(g_pConsole->PanelPage().Name(), "panelcfan");
        uint32_t unitGroups = 0;
        for (uint32_t g = 3; g <= 14; ++g) unitGroups |= Bit(g);
        ASSERT_EQ(ShownPanelGroups() & unitGroups, Bit(7));
        ASSERT_STREQ(g_pConsole->PanelPage().m_szFeature, "fomixer2") << ReadLog();
    };
    Press("tech", "totechat");
    ASSERT_NO_FATAL_FAILURE(openMixer());
    // The world starts with its mixers off.
    ASSERT_EQ(LibraryValue("fomixer2", FEATURE_ON), 0);
    EXPECT_EQ(ShownPanelGroups() & onOff, Bit(2) | Bit(15)) << ReadLog();

    ClickControl("on");
    EXPECT_EQ(LibraryValue("fomixer2", FEATURE_ON), 1);
    ASSERT_NO_FATAL_FAILURE(openMixer());
    EXPECT_EQ(ShownPanelGroups() & onOff, Bit(1));

    ClickControl("off");
    EXPECT_EQ(LibraryValue("fomixer2", FEATURE_ON), 0);
    ASSERT_NO_FATAL_FAILURE(openMixer());
    EXPECT_EQ(ShownPanelGroups() & onOff, Bit(2) | Bit(15));
}

// Every unit the maps' zoom pages offer opens its panel built from the real library's answers:
// each feature the console names exists and answers every value its panel reads. The dead
// biome has no power at the start, so its units show themselves broken and get no callback.
TEST_F(ConsoleRunTest, EveryUnitOfTheMapsOpensItsPanelFromTheLibrarysAnswers)
{
    ASSERT_NO_FATAL_FAILURE(OpenConsoleOnTech());
    size_t opened = 0;
    for (const pubwriter::Page& zoom : pages) {
        if (zoom.name.size() < 4 || zoom.name.compare(zoom.name.size() - 4, 4, "zoom") != 0)
            continue;
        for (const pubwriter::Hotspot& unit : zoom.hotspots) {
            if (unit.action.verb != 26) continue;
            SCOPED_TRACE(zoom.name + " " + unit.name);
            const size_t logged = ReadLog().size();
            // The record the unit's hotspot holds, as its click dispatches it.
            ConsoleActionRecord record;
            record.verb = unit.action.verb;
            std::copy(unit.action.p.begin(), unit.action.p.end(), record.p);
            std::snprintf(record.szName, sizeof record.szName, "%s", unit.name.c_str());
            ASSERT_TRUE(g_pConsole->DispatchAction(&record, false));
            ASSERT_NE(g_pConsole, nullptr);
            TCConsolePage& panel = g_pConsole->PanelPage();
            ASSERT_TRUE(panel.IsShown());
            ++opened;
            // Readings a hair outside their range (the probes' noise) are reported and
            // clamped; any other line is a read the library failed.
            std::istringstream lines(ReadLog().substr(logged));
            for (std::string line; std::getline(lines, line);)
                EXPECT_NE(line.find("is outside its valid range"), std::string::npos) << line;
            const char* feature = panel.m_szFeature;
            if (panel.m_PanelCallback) continue;
            // The biome letter is the name's last letter ("14_cfane1", "14_utile").
            const size_t letter = unit.name.find_last_not_of("0123456789");
            EXPECT_EQ(unit.name[letter], 'e') << panel.Name() << " " << feature << " unbuilt";
            EXPECT_EQ(LibraryValue(feature, FEATURE_MALFUNCTION), 1) << feature;
            EXPECT_TRUE(PanelImageShown("broken")) << feature;
        }
    }
    EXPECT_GT(opened, 100u);
}

// Every row of the panels' family tables, the units no map offers too, names a unit of the
// library's world whose panel builds from the library's answers.
TEST_F(ConsoleRunTest, EveryPanelFamilyRowBuildsItsUnitFromTheLibrarysWorld)
{
    ASSERT_NO_FATAL_FAILURE(OpenConsoleOnTech());
    // A map unit's record that opens each panel page (one unit per page number).
    std::map<std::string, ConsoleActionRecord> openers;
    std::set<uint32_t> tried;
    for (const pubwriter::Page& zoom : pages)
        for (const pubwriter::Hotspot& unit : zoom.hotspots) {
            if (unit.action.verb != 26 || !tried.insert(unit.action.p[0]).second) continue;
            ConsoleActionRecord record;
            record.verb = unit.action.verb;
            std::copy(unit.action.p.begin(), unit.action.p.end(), record.p);
            std::snprintf(record.szName, sizeof record.szName, "%s", unit.name.c_str());
            ASSERT_TRUE(g_pConsole->DispatchAction(&record, false)) << unit.name;
            openers.emplace(g_pConsole->PanelPage().Name(), record);
        }
    const std::vector<PanelFamilyUnit> units = PanelFamilyUnits();
    ASSERT_FALSE(units.empty());
    for (const PanelFamilyUnit& row : units) {
        SCOPED_TRACE(std::string(row.page) + " " + std::to_string(row.group) + " " + row.feature);
        const auto opener = openers.find(row.page);
        ASSERT_NE(opener, openers.end()) << "no map opens the page";
        ASSERT_TRUE(g_pConsole->DispatchAction(&opener->second, false));
        TCConsolePage& panel = g_pConsole->PanelPage();
        ASSERT_TRUE(panel.IsShown());
        // The row's group alone picks the unit, and the panel is built again for it.
        for (uint32_t g = 3; g <= 24; ++g)
            if (g <= 14 || g == 24) panel.ShowGroup(g, g == row.group ? 1 : 0, nullptr);
        const size_t logged = ReadLog().size();
        panel.BuildPanel();
        std::istringstream lines(ReadLog().substr(logged));
        for (std::string line; std::getline(lines, line);)
            EXPECT_NE(line.find("is outside its valid range"), std::string::npos) << line;
        EXPECT_STREQ(panel.m_szFeature, row.feature);
        // A unit built only as far as its broken sign is one the library reports broken.
        if (panel.m_PanelCallback) continue;
        EXPECT_EQ(LibraryValue(row.feature, FEATURE_MALFUNCTION), 1);
        EXPECT_TRUE(PanelImageShown("broken"));
    }
}

}  // namespace
