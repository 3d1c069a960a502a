// The in-game menu end to end, in this process: TCEngineApp on the sample publication with the
// probe game library, which opens the menu with control function 84 from its Escape key event
// as the game library does; clicks reach it as menu commands and Escape gives the game back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/engine_app.h"
#include "engine/base/engine_ui.h"
#include "engine/link/control_program.h"
#include "engine/session/menu_mode.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/info_writer.h"

namespace {

// Looks a page up by its exact, case-sensitive name. The pages are built once, on the first call,
// and live until the process ends, so the returned reference stays valid. An unknown name throws
// rather than returning an empty page.
const pubwriter::Page& SamplePage(const std::string& name)
{
    static const std::vector<pubwriter::Page> pages = sample::SamplePages();
    for (const pubwriter::Page& p : pages)
        if (p.name == name) return p;
    throw std::runtime_error(name);
}

// The probe pointer stays null until the test has started the app and fetched the library's state,
// so MenuCommands may be called only after that; the key, click and picture helpers do not use it.
class MenuEndToEndTest : public ProbeSampleRunTest {
protected:
    void Pump() { plat::RunUntilIdle(); }
    void Key(uint32_t virtualKey)
    {
        // Both messages are queued before the pump runs, so one call handles a whole press and
        // release.
        plat::PostMessage(g_hMainWindow, plat::WM_KEYDOWN, virtualKey,
                          plat::MakeKeyData(1, 0, false, false, false));
        plat::PostMessage(g_hMainWindow, plat::WM_KEYUP, virtualKey,
                          plat::MakeKeyData(1, 0, false, true, true));
        Pump();
    }
    void ClickOn(const char* page, const char* hotspot)
    {
        for (const pubwriter::Hotspot& h : SamplePage(page).hotspots) {
            if (h.name != hotspot) continue;
            // The hotspot's coordinates are used as screen coordinates with no offset, which is
            // right only for pages drawn from the screen's top, as the menu's are.
            ClickAtScreen((h.left + h.right) / 2, (h.top + h.bottom) / 2);
            return;
        }
        ADD_FAILURE() << "no hotspot " << hotspot << " on " << page;
    }
    // The menu's pages fill the screen; the game's lie in the view below the note's strip.
    double Shows(const char* page, int32_t top = 0)
    {
        const pubwriter::Page& p = SamplePage(page);
        return ShareOfPictureOnScreen(p.images.back().pixels,
                                      static_cast<int32_t>(p.images.back().width), 0, top);
    }
    std::vector<std::pair<uint32_t, uint32_t>> MenuCommands() const
    {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        // Slot 31 events carry the command in number and its argument in second, so saving to slot
        // 3 reads {kMenuSave, 3}. Order of arrival is kept.
        for (const ProbeEvent& e : probe->events)
            if (e.slot == 31) out.emplace_back(e.number, e.second);
        return out;
    }

    ProbeState* probe = nullptr;
};

TEST_F(MenuEndToEndTest, EscapeOpensTheMenuClicksReachTheLibraryAndEscapeResumes)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    Pump();
    auto get = g_ControlProgram.Library().FindFunction<ProbeGetStateFn>(kProbeGetStateExport);
    ASSERT_NE(get, nullptr);
    probe = get();
    // SendMessage returns only once the window has handled the request, so the library gets the
    // result at once and its block need only outlive the call.
    probe->sendControl = [](uint32_t code, void* block) {
        return static_cast<int32_t>(plat::SendMessage(g_hMainWindow, kControlFunctionMessage, code,
                                                      reinterpret_cast<intptr_t>(block)));
    };
    probe->savedSlots[3] = {0, true, "Garden, day 2"};
    // Measured before the menu covers the page, as the baseline for the last check: a share of
    // 0.90 here must come back above 0.85.
    const double homeBefore = Shows("home", sample::kLinesFromTop);
    ASSERT_GT(homeBefore, 0.8);

    Key(plat::VK_ESCAPE);
    EXPECT_EQ(probe->lastEscapeResult, kCfResultSuccess);
    ASSERT_TRUE(IsMenuModeOn());
    EXPECT_GT(Shows("menutop"), 0.8);

    ClickOn("menutop", "jumpsave");
    EXPECT_GT(Shows("menusave"), 0.8);
    ClickOn("menusave", "savegame3");
    ClickOn("menusave", "main");
    EXPECT_GT(Shows("menutop"), 0.8);
    ClickOn("menutop", "newgame");
    // The exact list also proves that jumpsave and main, which only change the menu's page, send
    // the library no command.
    EXPECT_EQ(MenuCommands(),
              (std::vector<std::pair<uint32_t, uint32_t>>{{kMenuSave, 3}, {kMenuNewGame, 0}}));

    // Without this the next list would still begin with the save and new game commands.
    probe->events.clear();
    Key(plat::VK_ESCAPE);
    EXPECT_FALSE(IsMenuModeOn());
    EXPECT_EQ(MenuCommands(), (std::vector<std::pair<uint32_t, uint32_t>>{{kMenuResume, 0}}));
    EXPECT_GT(Shows("home", sample::kLinesFromTop), homeBefore - 0.05);
}

}  // namespace
