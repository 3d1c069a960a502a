// Loading a 640 x 480 console main page whose one image is a full-screen opaque zlib image at
// (0, 0) (read, checked, filled and inflated straight into the surface), against zlib's own
// uncompress of the same image data in the same run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/base/info_file.h"
#include "engine/console/console_page.h"
#include "engine/display/display_manager.h"
#include "engine/pages/page_file.h"
#include "platform/gfx/surface.h"
#include "tests/support/ratio_bench.h"
#include "tests/support/zlib_bench.h"
#include "tools/pubwriter/page_writer.h"

namespace {

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 480;

using Fixture = vivbench::ZlibPageFile;

Fixture& Shared()
{
    static Fixture fixture(kWidth, kHeight, "viv_console_page_bench.dat");
    return fixture;
}

void BM_ZlibUncompress(benchmark::State& state)
{
    vivbench::ZlibUncompressLoop(state, Shared());
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMicrosecond);

void BM_ConsolePageLoad(benchmark::State& state)
{
    Fixture& f = Shared();
    g_PubInfo.buildMode = 1;
    const std::unique_ptr<plat::Surface> surface = plat::Surface::Create(kWidth, kHeight, nullptr);
    ConsolePageContext context;
    TCConsolePage page;
    page.SetContext(&context);
    page.SetMode(kConsoleMainPage);
    for (auto _ : state) {
        if (!page.Load(f.file, f.offset, f.length, surface.get(), 1)) {
            state.SkipWithError("page not loaded");
            break;
        }
        benchmark::DoNotOptimize(surface.get());
    }
}
BENCHMARK(BM_ConsolePageLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return vivbench::RunRatioBenchmarks(
        argc, argv,
        {{"BM_ZlibUncompress", "BM_ConsolePageLoad", "console page load / zlib uncompress", 1.5}});
}
