// A game saved with the control computer open, end to end: the sample publication with the
// probe library and the console's own publication; the console shows a unit's panel over a
// scrolled zoom page when the game is saved, and the game is loaded from the menu once with the
// console closed and once with it open. Both times the console comes back as it was, and closing
// it shows the saved game's page in its own colours.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/app/engine_app.h"
#include "engine/base/engine_ui.h"
#include "engine/console/console.h"
#include "engine/display/palettes.h"
#include "engine/link/control_program.h"
#include "engine/session/menu_mode.h"
#include "engine/session/saved_game_header.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "interface/event_table.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/make_sample/console_publication.h"
#include "tools/make_sample/sample_publication.h"

namespace {

constexpr uint32_t kSlot = 3;
constexpr char kSlotFile[] = "console.sav";

// What the console shows that a load must bring back.
struct Shown {
    std::string main, embedded, panel, unit;
    uint32_t mainGroups = 0, panelGroups = 0;
    int32_t scrollX = 0, scrollY = 0;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << s.main << "/" << s.embedded << "/" << s.panel << " unit " << s.unit << " groups "
               << s.mainGroups << "," << s.panelGroups << " scroll " << s.scrollX << ","
               << s.scrollY;
}

class ConsoleSavedRunTest : public ProbeSampleRunTest {
protected:
    void SetUp() override
    {
        ProbeSampleRunTest::SetUp();
        std::string error;
        ASSERT_TRUE(WriteOnceInTheProcess(sample::console::WriteConsolePublication,
                                          PublicationRoot(), &error))
            << error;
    }

    const pubwriter::Hotspot* Find(const std::vector<pubwriter::Page>& pages,
                                   const std::string& page, const std::string& name)
    {
        for (const pubwriter::Page& p : pages)
            if (p.name == page)
                for (const pubwriter::Hotspot& h : p.hotspots)
                    if (h.name == name) return &h;
        ADD_FAILURE() << "no hotspot " << name << " on " << page;
        return nullptr;
    }
    void ClickConsole(const std::string& page, const std::string& name)
    {
        if (const pubwriter::Hotspot* h = Find(consolePages, page, name))
            ClickAtScreen((h->left + h->right) / 2, (h->top + h->bottom) / 2);
    }
    void ClickMenu(const std::string& page, const std::string& name)
    {
        if (const pubwriter::Hotspot* h = Find(samplePages, page, name))
            ClickAtScreen((h->left + h->right) / 2, (h->top + h->bottom) / 2);
    }

    static Shown Take()
    {
        Shown s;
        if (g_pConsole == nullptr) return s;
        TCConsole& c = *g_pConsole;
        s.main = c.PageName();
        if (c.EmbeddedPage().IsShown()) s.embedded = c.EmbeddedPage().Name();
        if (c.PanelPage().IsShown()) {
            s.panel = c.PanelPage().Name();
            s.unit = c.PanelUnitName();
            c.PanelPage().GetGroupMask(&s.panelGroups);
        }
        c.MainPage().GetGroupMask(&s.mainGroups);
        s.scrollX = c.ScrollPosition().x;
        s.scrollY = c.ScrollPosition().y;
        return s;
    }

    // Escape reaches the library, which opens the menu; its load page's slot loads the file.
    void LoadFromTheMenu()
    {
        PressKey(plat::VK_ESCAPE);
        ASSERT_TRUE(IsMenuModeOn()) << ReadLog();
        ClickMenu("menutop", "jumpload");
        ClickMenu("menuload", "loadgame" + std::to_string(kSlot));
        plat::RunUntilIdle();
        EXPECT_FALSE(IsMenuModeOn());
        EXPECT_EQ(loadResult, kCfResultSuccess) << ReadLog();
    }

    static plat::Palette DisplayPalette()
    {
        plat::Palette p{};
        EXPECT_TRUE(ReadDisplayPalette(p));
        return p;
    }

    const std::vector<pubwriter::Page>& consolePages = TheConsolePages();
    std::vector<pubwriter::Page> samplePages = sample::SamplePages();
    ControlFunctionResult loadResult = kCfResultFailed;
    ProbeState* probe_ = nullptr;
};

TEST_F(ConsoleSavedRunTest, TheConsoleComesBackFromTheMenuWhetherItWasOpenOrClosed)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    plat::RunUntilIdle();
    // A game in which the player has logged into the console.
    g_ConsoleAccess.loggedIn = 1;
    ProbeState* probe = Probe();
    ASSERT_NE(probe, nullptr);
    probe->answers[5] = probe->answers[23] = probe->answers[24] = 1;
    probe->saveBytes = "library";
    probe->savedSlots[kSlot] = {1, true, "at the console"};
    probe->sendControl = [](uint32_t code, void* block) {
        return static_cast<int32_t>(plat::SendMessage(g_hMainWindow, kControlFunctionMessage, code,
                                                      reinterpret_cast<intptr_t>(block)));
    };
    // The menu's load command loads the file, as the game library does.
    probe->inside = [this](uint32_t slot, EventFunctionTable*) {
        if (slot != 31 || probe_->events.empty() || probe_->events.back().number != kMenuLoad)
            return;
        ControlFunctionBlock b;
        std::memset(&b, 0, sizeof b);
        b.window = 9;
        b.text = kSlotFile;
        loadResult = static_cast<ControlFunctionResult>(plat::SendMessage(
            g_hMainWindow, kControlFunctionMessage, kCfLoadGame, reinterpret_cast<intptr_t>(&b)));
    };
    probe_ = probe;
    const plat::Palette homePalette = DisplayPalette();

    // The console from the home page's button, on to the atmosphere's map by its ocean button:
    // the zoom page scrolled, then a unit seen through the window opens its panel.
    const pubwriter::Hotspot* button = Find(samplePages, "home", "console");
    ASSERT_NE(button, nullptr);
    ClickAtScreen((button->left + button->right) / 2, sample::kLinesFromTop + button->bottom - 8);
    ASSERT_NE(g_pConsole, nullptr) << ReadLog();
    ASSERT_STREQ(g_pConsole->PageName(), "menuscreen");
    PressKey(plat::VK_RETURN);
    ASSERT_STREQ(g_pConsole->PageName(), "tech");
    ClickConsole("tech", "totechat");
    ClickConsole("techat", "ocean");
    ASSERT_NE(g_pConsole, nullptr);
    ASSERT_STREQ(g_pConsole->PageName(), "atmZ");
    ClickConsole("atmZ", "scrlup");
    const plat::Rect window = g_pConsole->VisibleArea();
    const plat::Point scroll = g_pConsole->ScrollPosition();
    const pubwriter::Hotspot* unit = PanelUnitInView(consolePages, "atmzoom", window, scroll);
    ASSERT_NE(unit, nullptr);
    ClickEmbedded(*unit, window, scroll);
    ASSERT_NE(g_pConsole, nullptr);
    ASSERT_TRUE(g_pConsole->PanelPage().IsShown());
    const Shown saved = Take();
    ASSERT_EQ(saved.unit, unit->name);
    ASSERT_NE(saved.scrollY, 379);

    ControlFunctionBlock b;
    std::memset(&b, 0, sizeof b);
    b.text = kSlotFile;
    ASSERT_EQ(plat::SendMessage(g_hMainWindow, kControlFunctionMessage, kCfSaveGame,
                                reinterpret_cast<intptr_t>(&b)),
              kCfResultSuccess)
        << ReadLog();

    // Closed, then loaded: the console opens as it was.
    CloseConsole(-1);
    ASSERT_EQ(g_bPageSuspended, 0u);
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu());
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_EQ(Take(), saved);

    // Moved on inside the console, then loaded again with it open.
    g_pConsole->LoadPage(g_pConsole->Pages().FindByName("menuscreen"));
    ASSERT_NE(Take(), saved);
    loadResult = kCfResultFailed;
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu());
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_EQ(Take(), saved);
    EXPECT_EQ(g_aConsoleSavedPalette, homePalette);

    // Leaving the console shows the saved game's page in its own colours.
    CloseConsole(-1);
    EXPECT_EQ(g_bPageSuspended, 0u);
    EXPECT_EQ(DisplayPalette(), homePalette);
}

}  // namespace
