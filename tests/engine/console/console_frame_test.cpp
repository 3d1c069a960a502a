// The console's frame composed from what changed since the last one: the screen after every
// change shows what a frame composed whole shows, and a small change is all that is composed
// and presented.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/console/console.h"
#include "engine/display/display_manager.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/input_routing.h"
#include "interface/event_table.h"
#include "platform/gfx/present.h"
#include "platform/gfx/surface.h"
#include "platform/ui/messages.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"

using namespace contest;

namespace {

// Hands every frame on to the host, noting the part each present said had changed (the whole
// frame for a present that names none).
class PartRecorder : public plat::Presenter {
public:
    explicit PartRecorder(plat::Presenter* next) : next_(next) { plat::SetPresenter(this); }
    ~PartRecorder() override { plat::SetPresenter(next_); }
    PartRecorder(const PartRecorder&) = delete;
    PartRecorder& operator=(const PartRecorder&) = delete;

    void Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                 const plat::Palette& palette) override
    {
        parts.push_back(plat::Rect{0, 0, width, height});
        next_->Present(pixels, width, height, pitch, palette);
    }
    void PresentPart(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                     const plat::Palette& palette, const plat::Rect& changed) override
    {
        parts.push_back(changed);
        next_->PresentPart(pixels, width, height, pitch, palette, changed);
    }

    std::vector<plat::Rect> parts;

private:
    plat::Presenter* next_;
};

class ConsoleFrameTest : public ConsoleFixture {
protected:
    // Pages whose every pixel tells where it lies, so that a part drawn out of place shows:
    // a main page with a transparent window (page 5), a page to embed in it (6) and a panel
    // page (7). The console opens on the main page; the clock and the date are answered.
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        pubwriter::Page host = ColumnPage("host", 640, 480);
        host.images.push_back(vivtest::SolidImage(374, 300, kTransparent));
        host.ornaments.push_back(Image("window", 1, 200, 100));
        std::vector<pubwriter::Page> pages = {SolidPage("other", kOtherColour),
                                              SolidPage("initial", kInitialColour),
                                              SolidPage("menuscreen", kMenuScreenColour),
                                              SolidPage("tech", kOtherColour),
                                              host,
                                              ColumnPage("zoom", 1489, 932),
                                              ColumnPage("detail", 198, 200)};
        g_ConsoleAccess.loggedIn = 1;
        ASSERT_NO_FATAL_FAILURE(StartConsole(&pages));
        probe->consoleAnswers[kConsoleQueryClock] = ProbeConsoleAnswer{1, "08:00"};
        probe->consoleAnswers[kConsoleQueryDate] = ProbeConsoleAnswer{1, "Mon 1 Jun 2026"};
        ASSERT_TRUE(OpenConsole(nullptr, 0));
        ASSERT_TRUE(g_pConsole->LoadPage(5));
    }

    static bool Run(uint32_t verb, std::initializer_list<uint32_t> p)
    {
        ConsoleActionRecord record;
        record.verb = verb;
        std::copy(p.begin(), p.end(), record.p);
        return g_pConsole->DispatchAction(&record, true);
    }

    // What the screen shows, colour by colour.
    std::vector<uint32_t> Shown() const
    {
        std::vector<uint32_t> pixels;
        pixels.reserve(size_t{kScreenWidth} * kScreenHeight);
        for (int32_t y = 0; y < kScreenHeight; ++y)
            for (int32_t x = 0; x < kScreenWidth; ++x) pixels.push_back(host.PixelAt(x, y));
        return pixels;
    }

    // The first pixel where two screens differ, as "x,y"; empty when they do not.
    static std::string FirstDifference(const std::vector<uint32_t>& a,
                                       const std::vector<uint32_t>& b)
    {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i] != b[i])
                return std::to_string(i % kScreenWidth) + "," + std::to_string(i / kScreenWidth);
        }
        return a.size() == b.size() ? "" : "sizes";
    }
};

TEST_F(ConsoleFrameTest, AfterEveryChangeTheFrameShowsWhatAWholeFrameShows)
{
    plat::Surface* back = GetBackBuffer();
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"a page embedded in the window",
         [] {
             ASSERT_TRUE(Run(20, {6, 200, 100, 574, 400, 100, 50}));
         }},
        {"a panel over the window's corner",
         [] {
             ASSERT_TRUE(Run(26, {7, 420, 260}));
         }},
        {"the embedded page scrolled",
         [] {
             ASSERT_TRUE(Run(25, {2, 30}));
         }},
        {"the hand moved over the embedded page",
         [] {
             g_InputModes.consoleMouse(plat::WM_MOUSEMOVE, 0, plat::Point{300, 200});
         }},
        {"the hand moved onto the clock",
         [] {
             g_InputModes.consoleMouse(plat::WM_MOUSEMOVE, 0, plat::Point{60, 20});
         }},
        {"the main page drawn on",
         [] {
             const plat::Rect patch{10, 300, 60, 340};
             g_pConsole->MainSurface()->ColorFill(&patch, 77);
         }},
        {"the clock moved on",
         [this] {
             probe->consoleAnswers[kConsoleQueryClock] = ProbeConsoleAnswer{1, "08:01"};
         }},
        {"the date no longer answered", [this] { probe->consoleAnswers.erase(kConsoleQueryDate); }},
        {"the date answered again with its old text",
         [this] {
             probe->consoleAnswers[kConsoleQueryDate] = ProbeConsoleAnswer{1, "Mon 1 Jun 2026"};
         }},
        {"the panel moved",
         [] {
             ASSERT_TRUE(Run(26, {7, 30, 200}));
         }},
        {"the window's page moved",
         [] {
             ASSERT_TRUE(Run(20, {6, 100, 150, 500, 420, 0, 0}));
         }},
        {"something else drawn over the frame",
         [back] {
             const plat::Rect corner{0, 0, 100, 100};
             back->ColorFill(&corner, 9);
         }},
        {"the panel closed", [] { ASSERT_TRUE(Run(27, {})); }},
        {"the embedded page closed",
         [] {
             ASSERT_TRUE(Run(21, {0, 0}));
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_NO_FATAL_FAILURE(step.act());
        ASSERT_NE(g_pConsole, nullptr);
        ASSERT_TRUE(g_pConsole->ComposeFrame());
        PresentFrame(true);
        const std::vector<uint32_t> composed = Shown();
        // The screen cleared and the console composed whole onto it.
        ClearAndRepaintScreen();
        EXPECT_EQ(FirstDifference(composed, Shown()), "");
    }
}

TEST_F(ConsoleFrameTest, ASmallChangeIsAllThatIsComposedAndPresented)
{
    PartRecorder recorder(&host);
    ASSERT_TRUE(g_pConsole->ComposeFrame());
    PresentFrame(true);
    recorder.parts.clear();
    const plat::Rect patch{300, 300, 340, 320};
    g_pConsole->MainSurface()->ColorFill(&patch, 77);
    ASSERT_TRUE(g_pConsole->ComposeFrame());
    PresentFrame(true);
    ASSERT_EQ(recorder.parts.size(), 1u);
    // The patch, and at most the cursor's places beside it.
    const plat::Rect part = recorder.parts[0];
    EXPECT_EQ(plat::UnionRect(part, patch), part);
    EXPECT_LT(plat::RectWidth(part) * plat::RectHeight(part), 640 * 480 / 10)
        << part.left << "," << part.top << "," << part.right << "," << part.bottom;
    EXPECT_EQ(host.PixelAt(310, 310), host.PixelAt(339, 319));

    // Nothing changed: nothing is composed or presented but the cursor.
    recorder.parts.clear();
    ASSERT_TRUE(g_pConsole->ComposeFrame());
    PresentFrame(true);
    ASSERT_EQ(recorder.parts.size(), 1u);
    EXPECT_LE(plat::RectWidth(recorder.parts[0]), g_pConsole->Cursor().Width());
}

}  // namespace
