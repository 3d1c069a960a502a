// The console's frame on the headless host with the probe library answering the clock: a
// 640 x 480 main page with a transparent window, a 1489 x 932 page embedded in that window and
// a 198 x 400 panel, with the cursor over the embedded page. A frame composed and presented
// after a readout of the main page changed is judged against three 640 x 480 memcpy copies,
// the redraw of the visible area after a scroll against a frame composed whole, each in the
// same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/base/info_file.h"
#include "engine/console/console.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/window/main_wnd.h"
#include "interface/event_table.h"
#include "platform/files/paths.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/surface.h"
#include "platform/settings/settings.h"
#include "tests/engine/console/console_palette.h"
#include "tests/support/probe_library/probe_library.h"
#include "tests/support/ratio_bench.h"
#include "tests/support/temp_dir.h"
#include "tools/pubwriter/bmp_writer.h"
#include "tools/pubwriter/page_writer.h"
#include "tools/pubwriter/palette_writer.h"

namespace {

constexpr size_t kScreenBytes = 640 * 480;
using contest::kTransparent;
// The map page's window onto the embedded page, and where a detail panel is shown.
constexpr plat::Rect kVisibleArea{56, 73, 430, 425};
constexpr uint32_t kPanelX = 442, kPanelY = 72;
// Action verbs and a scroll direction of the console's page file.
constexpr uint32_t kEmbedVerb = 20, kScrollVerb = 25, kPanelVerb = 26, kScrollRight = 2;

// Smooth gradients with some noise that never hits the console's own colours, so no blit is
// cheaper than a real picture's.
pubwriter::PageImage Picture(uint32_t width, uint32_t height)
{
    pubwriter::PageImage image{width, height, std::vector<uint8_t>(size_t(width) * height), false,
                               false};
    uint32_t seed = 12345;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.pixels[size_t(y) * width + x] =
                static_cast<uint8_t>((x / 5 + y / 3 + ((seed >> 16) & 3)) % 190);
        }
    }
    return image;
}

pubwriter::Page PictureOnlyPage(const char* name, pubwriter::PageImage image)
{
    pubwriter::Page page;
    page.name = name;
    page.width = image.width;
    page.height = image.height;
    page.images = {std::move(image)};
    page.ornaments = {{"bg", 1, 0, 0, 0, 0, 0}};
    return page;
}

// The main page: a picture with the visible area cut out in the transparent colour.
pubwriter::Page MapPage()
{
    pubwriter::PageImage image = Picture(640, 480);
    for (int32_t y = kVisibleArea.top; y < kVisibleArea.bottom; ++y)
        std::memset(&image.pixels[size_t(y) * 640 + size_t(kVisibleArea.left)], kTransparent,
                    size_t(kVisibleArea.right - kVisibleArea.left));
    return PictureOnlyPage("map", std::move(image));
}

bool WriteCursor(const std::string& path, uint32_t size, uint8_t colour)
{
    pubwriter::Bmp8 bmp;
    bmp.width = size;
    bmp.height = size;
    bmp.pixels.assign(size_t{size} * size, colour);
    return pubwriter::WriteBmp8(path, bmp);
}

ConsoleActionRecord Action(uint32_t verb, std::initializer_list<uint32_t> p)
{
    ConsoleActionRecord record;
    record.verb = verb;
    std::copy(p.begin(), p.end(), record.p);
    return record;
}

struct Fixture {
    vivtest::TempDir temp;
    plat::HeadlessHost host;
    std::unique_ptr<TCMainWnd> wnd;
    ProbeState* probe = nullptr;
    const char* failure = nullptr;

    Fixture()
    {
        failure = Start();
        if (failure != nullptr) std::fprintf(stderr, "console not set up: %s\n", failure);
    }
    ~Fixture()
    {
        DestroyConsole();
        if (probe != nullptr) probe->Reset();
        wnd.reset();
        g_ControlProgram.Reset();
        ReleaseDisplay();
        plat::UnmapAllDrives();
        plat::UseSettingsFile("");
    }

    // Null when the console shows its three pages, else what failed.
    const char* Start()
    {
        temp.mkdir("C");
        temp.mkdir("D");
        plat::UseSettingsFile(temp.file("settings.txt"));
        plat::MapDrive('C', temp.file("C"));
        plat::MapDrive('D', temp.file("D"));
        std::snprintf(g_szDataDirectory, sizeof g_szDataDirectory, "%s", "D:\\VIVDATA");
        std::snprintf(g_szTimeDirectory, sizeof g_szTimeDirectory, "%s", "D:\\VIVTIME");
        std::snprintf(g_szEngineLogPath, sizeof g_szEngineLogPath, "%s", "C:\\ENGINE.LOG");
        if (!pubwriter::WritePageFile(temp.file("D/VIVDATA/VIVARN4.DAT"),
                                      {MapPage(), PictureOnlyPage("zoom", Picture(1489, 932)),
                                       PictureOnlyPage("panel", Picture(198, 400))}))
            return "page file not written";
        const std::vector<uint8_t> pal =
            pubwriter::BuildRiffPaletteFile(contest::StandardConsolePalette());
        temp.write("D/VIVDATA/PUB.PAL", std::string(pal.begin(), pal.end()));
        temp.write("D/VIVDATA/VIVARN4.PAL", std::string(pal.begin(), pal.end()));
        if (!WriteCursor(temp.file("D/VIVDATA/CURSORS/VN4ARROW.BMP"), 16, 60) ||
            !WriteCursor(temp.file("D/VIVDATA/CURSORS/VN4HAND.BMP"), 12, 61))
            return "cursors not written";

        // The main window over the headless host, with the probe library answering the clock.
        if (!SetUpDisplay()) return "no display";
        g_dwBookWidth = 640;
        g_dwBookHeight = 368;
        g_PubInfo.linesFromTop = 56;
        g_PubInfo.buildMode = 1;
        wnd = std::make_unique<TCMainWnd>();
        if (!wnd->CreateFullScreen("bench", "bench")) return "no main window";
        std::snprintf(g_PubInfo.szControlProgram, sizeof g_PubInfo.szControlProgram, "%s",
                      "PROBEGAME.DLL");
        if (g_ControlProgram.Load() != 1) return "probe library not loaded";
        const auto getState =
            g_ControlProgram.Library().FindFunction<ProbeGetStateFn>(kProbeGetStateExport);
        if (getState == nullptr) return "probe library has no state";
        probe = getState();
        probe->Reset();
        probe->consoleAnswers[kConsoleQueryClock] = {1, "08:00"};
        probe->consoleAnswers[kConsoleQueryDate] = {1, "Mon 1 Jun 2026"};
        g_ControlProgram.Start();

        InstallConsole();
        if (!OpenConsole(nullptr, 0)) return "console not opened";
        TCConsole& console = *g_pConsole;
        ConsoleActionRecord embed =
            Action(kEmbedVerb, {2, uint32_t(kVisibleArea.left), uint32_t(kVisibleArea.top),
                                uint32_t(kVisibleArea.right), uint32_t(kVisibleArea.bottom), 0, 0});
        if (!console.DispatchAction(&embed, false)) return "page not embedded";
        ConsoleActionRecord panel = Action(kPanelVerb, {3, kPanelX, kPanelY});
        if (!console.DispatchAction(&panel, false)) return "panel not shown";
        ConsoleActionRecord scroll = Action(kScrollVerb, {kScrollRight, 50});
        if (!console.DispatchAction(&scroll, false)) return "embedded page not scrolled";
        const plat::Point inside{200, 200};
        console.DrawCursor(true, &inside);
        if (!console.Cursor().IsDrawn()) return "cursor not drawn";
        return nullptr;
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

bool Ready(benchmark::State& state)
{
    if (Shared().failure == nullptr) return true;
    state.SkipWithError(Shared().failure);
    return false;
}

void BM_ThreeScreenCopies(benchmark::State& state)
{
    std::vector<uint8_t> a(kScreenBytes, 1), b(kScreenBytes), c(kScreenBytes), d(kScreenBytes);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), kScreenBytes);
        std::memcpy(c.data(), b.data(), kScreenBytes);
        std::memcpy(d.data(), c.data(), kScreenBytes);
        benchmark::DoNotOptimize(d.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ThreeScreenCopies)->Unit(benchmark::kMicrosecond);

// A readout's size on the main page, redrawn before every frame as a tick's values change.
constexpr plat::Rect kReadout{470, 20, 530, 40};

void BM_ComposeFramePresented(benchmark::State& state)
{
    if (!Ready(state)) return;
    uint8_t colour = 100;
    for (auto _ : state) {
        g_pConsole->MainSurface()->ColorFill(&kReadout, colour);
        colour = colour == 100 ? 101 : 100;
        g_pConsole->ComposeFrame();
        PresentFrame(true);
        Shared().probe->events.clear();
    }
}
BENCHMARK(BM_ComposeFramePresented)->Unit(benchmark::kMicrosecond);

// Every pixel of the main page taken anew: the whole frame is composed.
void BM_ComposeFrame(benchmark::State& state)
{
    if (!Ready(state)) return;
    for (auto _ : state) {
        plat::SurfaceLock lock;
        g_pConsole->MainSurface()->Lock(&lock);
        g_pConsole->MainSurface()->Unlock();
        g_pConsole->ComposeFrame();
        Shared().probe->events.clear();
    }
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

// The visible area after a scroll: the cost does not depend on where the page stands.
void BM_RedrawEmbeddedView(benchmark::State& state)
{
    if (!Ready(state)) return;
    for (auto _ : state) g_pConsole->RedrawEmbeddedView();
}
BENCHMARK(BM_RedrawEmbeddedView)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return vivbench::RunRatioBenchmarks(
        argc, argv,
        {{"BM_ThreeScreenCopies", "BM_ComposeFramePresented",
          "console frame composed and presented after a readout changed / three screen copies", 3},
         {"BM_ComposeFrame", "BM_RedrawEmbeddedView",
          "embedded view redrawn after a scroll / frame composed whole", 0.5}});
}
