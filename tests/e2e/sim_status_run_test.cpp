// The sample's sim-status page and the typed-text prompt driven as the game library drives
// them: the probe library opens and shows the window from a hotspot event, hears its click,
// hides it and starts a text entry whose answer it receives.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/app/engine_app.h"
#include "engine/base/engine_ui.h"
#include "engine/display/display_manager.h"
#include "engine/effects/sim_status_window.h"
#include "engine/effects/text_entry.h"
#include "engine/link/control_program.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/make_sample/sample_simstat.h"
#include "tools/pubwriter/info_writer.h"

namespace {

// Requests to the engine are messages sent to the main window, so each returns its result at once,
// even while the engine is still inside a library event. Answers come the other way, as events the
// probe records under the slot numbers below. The test runs as one chain: the window must be up
// before its hotspot is clicked, and hidden again before typing starts. The event list is emptied
// before each stimulus whose events are counted.
constexpr uint32_t kOnHotspot = 5;
constexpr uint32_t kOnTextEntry = 28;
constexpr uint32_t kOnSimStatusClick = 34;

class SimStatusRunTest : public ProbeSampleRunTest {
protected:
    // The block travels as a raw pointer in the message parameter. That works because SendMessage
    // returns only after the handler has run, while the caller's block is still alive.
    static uint32_t Send(uint32_t code, ControlFunctionBlock& b)
    {
        return static_cast<uint32_t>(plat::SendMessage(g_hMainWindow, kControlFunctionMessage, code,
                                                       reinterpret_cast<intptr_t>(&b)));
    }
    // Both halves of the keystroke are queued before the loop runs, and the loop drains before
    // returning, so successive calls are handled strictly in order.
    void Key(uint32_t key)
    {
        plat::PostMessage(g_hMainWindow, plat::WM_KEYDOWN, key,
                          plat::MakeKeyData(1, 0, false, false, false));
        plat::PostMessage(g_hMainWindow, plat::WM_KEYUP, key,
                          plat::MakeKeyData(1, 0, false, true, true));
        plat::RunUntilIdle();
    }
};

TEST_F(SimStatusRunTest, LibraryShowsTheWindowHearsItsClickAndReceivesTypedText)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    plat::RunUntilIdle();
    ProbeState* probe = Probe();
    ASSERT_NE(probe, nullptr);
    static const plat::Palette palette = sample::SamplePalette();
    std::vector<uint32_t> results;
    // Runs nested inside the click below. The slot is tested first, so other events, including
    // those the three requests may raise themselves, return without sending anything.
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        if (slot != kOnHotspot || probe->events.back().text != "chime") return;
        ControlFunctionBlock open{};
        std::strcpy(open.page, sample::kSimStatusPageName);
        results.push_back(Send(kCfOpenSimStatusWindow, open));
        ControlFunctionBlock image{};
        std::strcpy(image.image, "alert");
        image.x = image.y = -1;
        results.push_back(Send(kCfDisplaySimStatusImage, image));
        ControlFunctionBlock show{};
        show.flag1 = 1;
        // The palette is static, so this pointer stays valid after the callback and the test body
        // have ended.
        show.pointer = const_cast<plat::PaletteEntry*>(palette.data());
        show.flag2 = 1;
        show.index = 0xFFFFFFFF;
        results.push_back(Send(kCfShowSimStatusWindow, show));
    };
    // The view, and the window over it, start below the note's strip.
    constexpr int32_t top = sample::kLinesFromTop;
    ClickAtScreen(548, top + 180);  // the home page's "Chime" button
    // Later hotspot events must not open the window again or add to the results.
    probe->inside = nullptr;
    // Three zeros also show that the callback ran exactly once: no chime event would leave the
    // list empty, two would leave six entries.
    ASSERT_EQ(results, (std::vector<uint32_t>{0, 0, 0})) << ReadLog();
    ASSERT_TRUE(IsSimStatusWindowShown());
    EXPECT_EQ(GetBackBuffer()->PixelAt(450, top + 110), sample::kYellow);  // the alert shows

    probe->events.clear();
    ClickAtScreen(230, top + 249);  // "info" of the sim-status page
    std::vector<std::string> clicks;
    for (const ProbeEvent& e : probe->events)
        if (e.slot == kOnSimStatusClick) clicks.push_back(e.text);
    EXPECT_EQ(clicks, std::vector<std::string>{"info"});
    // The click was answered by the window and did not turn the page beneath it.
    EXPECT_EQ(g_dwCurrentPage, sample::kHomePage);

    // An all-zero block hides the window: the same code showed it with flag1 set to 1.
    ControlFunctionBlock hide{};
    EXPECT_EQ(Send(kCfShowSimStatusWindow, hide), 0u);
    EXPECT_FALSE(IsSimStatusWindowShown());

    WireRect rect{40, 300, 200, 330};
    ControlFunctionBlock entry{};
    entry.pointer = &rect;
    entry.value = 4;
    entry.handle = sample::kWhite;
    ASSERT_EQ(Send(kCfBeginTextEntry, entry), 0u);
    probe->events.clear();
    // The casts give the braced list a single element type, which the loop needs. The three
    // characters arrive as "42B", and Return ends the entry.
    for (uint32_t key : {uint32_t{'4'}, uint32_t{'2'}, uint32_t{'B'}, uint32_t{plat::VK_RETURN}})
        Key(key);
    std::vector<ProbeEvent> answers;
    for (const ProbeEvent& e : probe->events)
        if (e.slot == kOnTextEntry) answers.push_back(e);
    // Stops here unless there is exactly one answer, since the next lines index it.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].number, 0u);
    EXPECT_EQ(answers[0].text, "42B");
    EXPECT_FALSE(IsTextEntryRunning());
}

}  // namespace
