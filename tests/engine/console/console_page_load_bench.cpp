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
#include "tests/support/zlib_bench.h"
#include "tools/pubwriter/page_writer.h"

namespace {

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 480;

struct Fixture {
    std::string path;
    std::FILE* file = nullptr;
    uint32_t offset = 4 + 28;
    uint32_t length = 0;
    std::vector<uint8_t> compressed;  // the image's zlib stream as stored
    std::unique_ptr<plat::Surface> surface;

    Fixture()
    {
        g_PubInfo.buildMode = 1;
        pubwriter::Page page;
        page.name = "bench";
        page.width = kWidth;
        page.height = kHeight;
        const pubwriter::PageImage image{kWidth, kHeight,
                                         vivbench::PictureLikePixels(kWidth, kHeight), true, false};
        page.images = {image};
        page.ornaments = {{"back", 1, 0, 0, 0, 0, 0}};
        std::vector<uint8_t> bytes = pubwriter::BuildPageFile({page});
        path = (std::filesystem::temp_directory_path() / "viv_console_page_bench.dat").string();
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        file = std::fopen(path.c_str(), "rb");
        length = static_cast<uint32_t>(bytes.size() - offset);
        TCPageBlock block;
        std::vector<uint8_t> storage;
        std::span<const uint8_t> data;
        if (block.Load(file, offset, length, 1, 1) && block.GetImageData(0, storage, data)) {
            compressed.assign(data.begin(), data.end());
        }
        surface = plat::Surface::Create(kWidth, kHeight, nullptr);
    }
    ~Fixture()
    {
        std::fclose(file);
        std::filesystem::remove(path);
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_ZlibUncompress(benchmark::State& state)
{
    Fixture& f = Shared();
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight);
    for (auto _ : state) {
        uLongf size = pixels.size();
        uncompress(pixels.data(), &size, f.compressed.data(), f.compressed.size());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMicrosecond);

void BM_ConsolePageLoad(benchmark::State& state)
{
    Fixture& f = Shared();
    ConsolePageContext context;
    TCConsolePage page;
    page.SetContext(&context);
    page.SetMode(kConsoleMainPage);
    for (auto _ : state) {
        if (!page.Load(f.file, f.offset, f.length, f.surface.get(), 1)) {
            state.SkipWithError("page not loaded");
            break;
        }
        benchmark::DoNotOptimize(f.surface.get());
    }
}
BENCHMARK(BM_ConsolePageLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return vivbench::RunRatioBenchmarks(argc, argv, "BM_ZlibUncompress", "BM_ConsolePageLoad",
                                        "console page load / zlib uncompress");
}
