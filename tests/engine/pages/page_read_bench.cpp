// Reading one page with a 640 x 368 zlib-compressed image from the page file into memory,
// against zlib's own uncompress of the same image data in the same run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/base/engine_utilities.h"
#include "engine/pages/page_file.h"
#include "tests/support/ratio_bench.h"
#include "tests/support/zlib_bench.h"
#include "tools/pubwriter/page_writer.h"

namespace {

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 368;

using Fixture = vivbench::ZlibPageFile;

Fixture& Shared()
{
    // Built on the first call and then kept, so both benchmarks work on the same image data and
    // the page file is set up once.
    static Fixture fixture(kWidth, kHeight, "viv_page_read_bench.dat");
    return fixture;
}

void BM_ZlibUncompress(benchmark::State& state)
{
    vivbench::ZlibUncompressLoop(state, Shared());
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMicrosecond);

void BM_ReadPage(benchmark::State& state)
{
    // Fetched before the timed loop, so that building the fixture is not counted if this is its
    // first use.
    Fixture& f = Shared();
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight);
    for (auto _ : state) {
        // Declared inside the loop so that each round loads the page anew and pays for its own
        // buffers.
        TCPageBlock block;
        std::vector<uint8_t> storage;
        std::span<const uint8_t> data;
        ImageRecord image;
        if (!block.Load(f.file, f.offset, f.length, 1, 1) || !block.GetImage(0, image) ||
            !block.GetImageData(0, storage, data)) {
            state.SkipWithError("page not read");
            break;
        }
        // Passed by address below, so it is set again in each round.
        uint32_t size = static_cast<uint32_t>(image.PixelSize());
        UncompressData(pixels.data(), &size, data.data(), static_cast<uint32_t>(data.size()));
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_ReadPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // The names must be the ones registered by the BENCHMARK lines; renaming either function means
    // changing its string here too.
    return vivbench::RunRatioBenchmarks(
        argc, argv, {{"BM_ZlibUncompress", "BM_ReadPage", "page read / zlib uncompress", 1.5}});
}
