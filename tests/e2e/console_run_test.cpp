// The control computer end to end, in this process: TCEngineApp on the sample publication
// with the shipped game library and the console's own publication: the home page's Console
// button opens it on its log-in page, the sample's log-in text and Enter lead on to "menuscreen"
// and "tech", a tech action opens its detail panel, a map page embeds its zoom page and scrolls it,
// a unit seen through the window opens its panel, and exit gives the home page back in its own
// palette.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/app/engine_app.h"
#include "engine/base/engine_ui.h"
#include "engine/console/console.h"
#include "engine/display/palettes.h"
#include "engine/session/saved_game_header.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/e2e/e2e_fixture.h"
#include "tools/make_sample/console_publication.h"
#include "tools/make_sample/sample_publication.h"

namespace {

class ConsoleRunTest : public SampleRunTest {
protected:
    void SetUp() override
    {
        SampleRunTest::SetUp();
        app.SetLockDirectory(LockDirectory());
        std::string error;
        ASSERT_TRUE(sample::console::WriteConsolePublication(PublicationRoot(),
                                                             sample::DefaultFontFile(), &error))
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

    std::vector<pubwriter::Page> pages = sample::console::ConsolePages(sample::DefaultFontFile());
    TCEngineApp app;
};

TEST_F(ConsoleRunTest, TheConsoleOpensLogsInShowsTechWithItsSpecPanelAndExits)
{
    g_ConsoleAccess = ConsoleAccessState{};
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    plat::RunUntilIdle();
    const pubwriter::Page home = sample::SamplePages()[sample::kHomePage - 1];
    const pubwriter::Hotspot* button = nullptr;
    for (const pubwriter::Hotspot& h : home.hotspots)
        if (h.name == "console") button = &h;
    ASSERT_NE(button, nullptr);
    plat::Palette homePalette{};
    ASSERT_TRUE(ReadDisplayPalette(homePalette));
    // Its lower part: the sky above holds the panorama's hotspot.
    ClickAtScreen((button->left + button->right) / 2, sample::kLinesFromTop + button->bottom - 8);
    ASSERT_NE(g_pConsole, nullptr) << ReadLog();
    EXPECT_STREQ(g_pConsole->PageName(), "initial");

    for (const char* c = sample::console::kAccessTexts[0].text; *c != '\0'; ++c)
        PressKey(static_cast<unsigned char>(*c));
    PressKey(plat::VK_RETURN);
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_EQ(g_ConsoleAccess.loggedIn, 1u);
    EXPECT_STREQ(g_pConsole->PageName(), "menuscreen");
    EXPECT_EQ(ReadLog().find(sample::console::kAccessTexts[0].text), std::string::npos);
    PressKey(plat::VK_RETURN);
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_STREQ(g_pConsole->PageName(), "tech");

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
}

}  // namespace
