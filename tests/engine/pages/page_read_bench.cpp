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
#include "tests/support/zlib_bench.h"
#include "tools/pubwriter/page_writer.h"

namespace {

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 368;

struct Fixture {
    std::string path;
    std::FILE* file = nullptr;
    uint32_t offset = 0;
    uint32_t length = 0;
    std::vector<uint8_t> compressed;  // the image's zlib stream as stored

    Fixture()
    {
        pubwriter::Page page;
        page.name = "bench";
        page.width = kWidth;
        page.height = kHeight;
        const pubwriter::PageImage image{kWidth, kHeight,
                                         vivbench::PictureLikePixels(kWidth, kHeight), true, false};
        page.images = {image};
        page.ornaments = {{"back", 1, 0, 0, 0, 0, 0}};
        std::vector<uint8_t> bytes = pubwriter::BuildPageFile({page});
        path = (std::filesystem::temp_directory_path() / "viv_page_read_bench.dat").string();
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        file = std::fopen(path.c_str(), "rb");
        offset = 4 + 28;
        length = static_cast<uint32_t>(bytes.size() - offset);
        TCPageBlock block;
        std::vector<uint8_t> storage;
        std::span<const uint8_t> data;
        if (block.Load(file, offset, length, 1, 1) && block.GetImageData(0, storage, data)) {
            compressed.assign(data.begin(), data.end());
        }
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

void BM_ReadPage(benchmark::State& state)
{
    Fixture& f = Shared();
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight);
    for (auto _ : state) {
        TCPageBlock block;
        std::vector<uint8_t> storage;
        std::span<const uint8_t> data;
        ImageRecord image;
        if (!block.Load(f.file, f.offset, f.length, 1, 1) || !block.GetImage(0, image) ||
            !block.GetImageData(0, storage, data)) {
            state.SkipWithError("page not read");
            break;
        }
        uint32_t size = static_cast<uint32_t>(image.PixelSize());
        UncompressData(pixels.data(), &size, data.data(), static_cast<uint32_t>(data.size()));
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_ReadPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return vivbench::RunRatioBenchmarks(argc, argv, "BM_ZlibUncompress", "BM_ReadPage",
                                        "page read / zlib uncompress");
}
