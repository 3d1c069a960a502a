// Shared ground of the benchmarks that judge a page read against zlib's own uncompress: a
// picture-like image for zlib to work on, a page file holding it and zlib's own uncompress.
#pragma once

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/pages/page_file.h"
#include "tools/pubwriter/page_writer.h"

namespace vivbench {

// Smooth gradients with some noise, so zlib has real work.
inline std::vector<uint8_t> PictureLikePixels(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> pixels(size_t(width) * height);
    uint32_t seed = 12345;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            pixels[size_t(y) * width + x] =
                static_cast<uint8_t>((x / 5 + y / 3) + ((seed >> 16) & 3));
        }
    }
    return pixels;
}

// A page file in the temporary directory with one page of the given size whose one image is a
// full-size opaque zlib picture at (0, 0), open for reading; the image's stored stream too.
struct ZlibPageFile {
    std::string path;
    std::FILE* file = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t offset = 4 + 28;  // the one page's block follows the count and the table
    uint32_t length = 0;
    std::vector<uint8_t> compressed;

    ZlibPageFile(uint32_t w, uint32_t h, const char* fileName) : width(w), height(h)
    {
        pubwriter::Page page;
        page.name = "bench";
        page.width = w;
        page.height = h;
        page.images = {pubwriter::PageImage{w, h, PictureLikePixels(w, h), true, false}};
        page.ornaments = {{"back", 1, 0, 0, 0, 0, 0}};
        const std::vector<uint8_t> bytes = pubwriter::BuildPageFile({page});
        path = (std::filesystem::temp_directory_path() / fileName).string();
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
    }
    ~ZlibPageFile()
    {
        std::fclose(file);
        std::filesystem::remove(path);
    }
};

// zlib's own uncompress of the file's image, the yardstick.
inline void ZlibUncompressLoop(benchmark::State& state, const ZlibPageFile& f)
{
    std::vector<uint8_t> pixels(size_t(f.width) * f.height);
    for (auto _ : state) {
        uLongf size = pixels.size();
        uncompress(pixels.data(), &size, f.compressed.data(), f.compressed.size());
        benchmark::DoNotOptimize(pixels.data());
    }
}

}  // namespace vivbench
