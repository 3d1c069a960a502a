// The panoramic warp of the 640 x 368 view and one cross-fade step (blend entries and the
// pixel blend of two pictures with about 15000 distinct pairs), each against copying the
// 640 x 480 back buffer twice with memcpy in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/effects/cross_fade.h"
#include "engine/effects/panorama.h"
#include "tools/pubwriter/colour_lookup_writer.h"

namespace {

constexpr size_t kScreenBytes = 640 * 480;

void BM_TwoBackBufferCopies(benchmark::State& state)
{
    std::vector<uint8_t> a(kScreenBytes, 1), b(kScreenBytes), c(kScreenBytes);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), kScreenBytes);
        std::memcpy(c.data(), b.data(), kScreenBytes);
        benchmark::DoNotOptimize(c.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TwoBackBufferCopies);

void BM_WarpPanoramaView(benchmark::State& state)
{
    std::vector<uint8_t> panorama(size_t(kPanoramaColumns) * kPanoramaRows);
    for (size_t i = 0; i < panorama.size(); ++i) panorama[i] = static_cast<uint8_t>(i * 7 / 3);
    std::vector<uint8_t> out(kScreenBytes);
    int32_t yaw = 0;
    for (auto _ : state) {
        PanoramaViewState view{panorama.data(), out.data() + 56 * 640, 640, yaw, 5 * 1024,
                               75 * 1024};
        WarpPanoramaView(view);
        yaw = (yaw + 7) % 2560;  // the view moves as it does while panning
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WarpPanoramaView);

void BM_CrossFadeStep(benchmark::State& state)
{
    plat::Palette palette{};
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3),
                      static_cast<uint8_t>(i * 5), 0};
    static const std::vector<uint8_t> lookup = pubwriter::BuildColourLookup(palette);
    // Two pictures in regions of a few colours each, about 15000 distinct pairs in all.
    std::vector<uint8_t> from(kCrossFadePixels), to(kCrossFadePixels), out(kCrossFadePixels);
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (uint32_t i = 0; i < kCrossFadePixels; ++i) {
        const uint32_t region = (i / 640) / 23 * 40 + (i % 640) / 16;
        from[i] = static_cast<uint8_t>(region * 3 + next() % 10);
        to[i] = static_cast<uint8_t>(region * 5 + next() % 10);
    }
    CrossFadeContext c;
    for (uint32_t i = 0; i < 256; ++i) c.palette[i] = {palette[i].r, palette[i].g, palette[i].b};
    c.from = from.data();
    c.to = to.data();
    c.destination = out.data();
    c.colourLookup = lookup.data();
    c.weight = 1024;
    BuildCrossFadeBlendTable(c);  // the used-pair table, once a segment
    const uint32_t pairs = ComputeBlendEntries(c, 512);
    int32_t weight = 1024;
    for (auto _ : state) {
        ComputeBlendEntries(c, weight);
        BlendThroughTable(c, kCrossFadePixels);
        weight = weight > 0 ? weight - 64 : 1024;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["pairs"] = pairs;
    FreeCrossFadeTables(c);
}
BENCHMARK(BM_CrossFadeStep);

}  // namespace

BENCHMARK_MAIN();
