// Composing the main view of a flat wrapping page across its right edge (two blits) and
// presenting it (flip and copy back) into the headless host, against copying the 640 x 480
// back buffer twice with memcpy in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/engine_globals.h"
#include "engine/base/info_file.h"
#include "engine/display/display_manager.h"
#include "engine/pages/page_records.h"
#include "engine/window/main_wnd.h"
#include "platform/gfx/headless_host.h"
#include "tools/pubwriter/page_writer.h"

namespace {

// The page is 560 columns wider than the 640-column book and exactly as high, so the view can run
// across the right edge but has nowhere to go up or down.
constexpr uint32_t kPageWidth = 1200;
constexpr uint32_t kBookHeight = 368;

// Holds the display, the window and the page shared by the benchmarks that need them. Each early
// return of the constructor leaves ready false, so a benchmark checks it before it touches the
// page, and the destructor has to cope with a half-built fixture.
struct Fixture {
    // As the first member it exists before the constructor body sets up the display and is
    // destroyed after the destructor body has released it.
    plat::HeadlessHost host;
    std::unique_ptr<TCMainWnd> wnd;
    // Stays empty until the page file is about to be written, which tells the destructor whether
    // there is a file to remove.
    std::string path;
    std::FILE* file = nullptr;
    bool ready = false;

    Fixture()
    {
        // The palette file is not there: the screen exists all the same, and colours do not
        // matter for the timing.
        SetUpDisplay();
        // The book globals are set before the window is created: 56 + 368 = 424, so the visible
        // area ends inside the 480 rows of the screen.
        g_dwBookWidth = 640;
        g_dwBookHeight = kBookHeight;
        g_PubInfo.linesFromTop = 56;
        g_PubInfo.buildMode = 1;
        wnd = std::make_unique<TCMainWnd>();
        if (GetDisplay() == nullptr || !wnd->CreateFullScreen("bench", "bench")) return;

        pubwriter::Page page;
        page.name = "wrap";
        page.flags = kPageWrapAround;
        page.width = kPageWidth;
        page.height = kBookHeight;
        pubwriter::PageImage image{kPageWidth, kBookHeight,
                                   std::vector<uint8_t>(size_t(kPageWidth) * kBookHeight), false,
                                   false};
        // A row of 1200 pixels is not a multiple of 253, so each row starts 188 steps further on
        // in the pattern and neighbouring rows differ.
        for (size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = static_cast<uint8_t>(i % 253);
        page.images = {image};
        page.ornaments = {{"back", 1, 0, 0, 0, 0, 0}};
        std::vector<uint8_t> dyna;
        std::vector<uint8_t> block = pubwriter::BuildPageBlock(page, &dyna);
        // Taken before the dyna bytes are appended: Display is given the length of the page block
        // alone, though the file holds both.
        const auto length = static_cast<uint32_t>(block.size());
        block.insert(block.end(), dyna.begin(), dyna.end());
        path = (std::filesystem::temp_directory_path() / "viv_compose_bench.dat").string();
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr) return;
        std::fwrite(block.data(), 1, block.size(), out);
        std::fclose(out);
        file = std::fopen(path.c_str(), "rb");
        plat::Surface* surface = nullptr;
        plat::Point start{0, 0};
        // If the file did not open, the && stops before Display is called with a null file.
        ready = file != nullptr && wnd->GetPage().Display(file, 0, length, surface, 1, start);
    }
    ~Fixture()
    {
        // The window goes while the page file is still open and the display still exists. The file
        // is closed before it is removed, because Windows refuses to delete a file held open this
        // way.
        wnd.reset();
        if (file != nullptr) std::fclose(file);
        if (!path.empty()) std::filesystem::remove(path);
        ReleaseDisplay();
    }
};

Fixture& Shared()
{
    // Built on the first call, which each benchmark makes before its timed loop, so the setup is
    // not measured. It is destroyed after main returns.
    static Fixture fixture;
    return fixture;
}

void BM_MemcpyBackBufferTwice(benchmark::State& state)
{
    std::vector<uint8_t> a(640 * 480, 1), b(640 * 480, 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::ClobberMemory();
        std::memcpy(a.data(), b.data(), b.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyBackBufferTwice)->Unit(benchmark::kMicrosecond);

void BM_ComposeWrapAndPresent(benchmark::State& state)
{
    Fixture& f = Shared();
    if (!f.ready) {
        state.SkipWithError("main window or page not ready");
        return;
    }
    // A view starting at column 1000 shows page columns 1000 to 1199 in its first 200 columns and
    // page columns 0 to 439 in the other 440, hence the two blits.
    const plat::Point at{1000, 0};
    for (auto _ : state) {
        f.wnd->ComposeFrame(&at);
        PresentFrame(true);
    }
}
BENCHMARK(BM_ComposeWrapAndPresent)->Unit(benchmark::kMicrosecond);

// The two halves of the run above: where the time goes.
void BM_ComposeWrapOnly(benchmark::State& state)
{
    Fixture& f = Shared();
    if (!f.ready) {
        state.SkipWithError("main window or page not ready");
        return;
    }
    const plat::Point at{1000, 0};
    for (auto _ : state) f.wnd->ComposeFrame(&at);
}
BENCHMARK(BM_ComposeWrapOnly)->Unit(benchmark::kMicrosecond);

void BM_PresentOnly(benchmark::State& state)
{
    if (!Shared().ready) {
        state.SkipWithError("main window or page not ready");
        return;
    }
    for (auto _ : state) PresentFrame(true);
}
BENCHMARK(BM_PresentOnly)->Unit(benchmark::kMicrosecond);

// Prints the ratio of the two runs above (target: at most 3).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // All four benchmarks are registered in microseconds, so the times can be divided
            // without conversion. If a name is reported more than once, the last run is the one
            // kept.
            if (run.benchmark_name() == "BM_MemcpyBackBufferTwice")
                memcpy_ = run.GetAdjustedRealTime();
            if (run.benchmark_name() == "BM_ComposeWrapAndPresent")
                whole_ = run.GetAdjustedRealTime();
            if (run.benchmark_name() == "BM_ComposeWrapOnly") compose_ = run.GetAdjustedRealTime();
            if (run.benchmark_name() == "BM_PresentOnly") present_ = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Zero means the memcpy run was not reported, for example because a filter left it out,
        // and there is nothing to divide by. With 20 for memcpy and 50 for the whole, the first
        // line prints 2.500.
        if (memcpy_ <= 0) return;
        if (whole_ > 0)
            std::printf("compose and present / two back-buffer memcpy = %.3f (target <= 3)\n",
                        whole_ / memcpy_);
        if (compose_ > 0)
            std::printf("  of which compose / two memcpy = %.3f\n", compose_ / memcpy_);
        if (present_ > 0)
            std::printf("  of which present / two memcpy = %.3f\n", present_ / memcpy_);
    }

private:
    double memcpy_ = 0;
    double whole_ = 0;
    double compose_ = 0;
    double present_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
