// Turning a 640 x 480 8-bit frame through the palette into the 32-bit image the window
// receives: our conversion beside SDL's own blit of the same frame, in the same run. Prints
// both times and the ratio ours / SDL's (the aim is at most 1.0).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/present_convert.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The input both benchmarks share. Its rows are packed without padding, so its pitch equals
// kWidth.
struct Frame {
    plat::Palette palette{};
    std::vector<uint8_t> pixels;

    Frame() : pixels(static_cast<size_t>(kWidth) * kHeight)
    {
        for (size_t i = 0; i < palette.size(); ++i) {
            // The casts keep the low eight bits: entry 37 gets 259 - 256 = 3 as its blue.
            palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                          static_cast<uint8_t>(i * 7), 0};
        }
        uint32_t seed = 12345;  // varied indices, so no lookup is cheaper than another
        for (uint8_t& p : pixels) {
            // Unsigned arithmetic wraps by definition, and the fixed seed gives the same frame on
            // every run. Bits 16 to 23 are used because the low bits of such a generator repeat
            // after short cycles.
            seed = seed * 1103515245u + 12345u;
            p = static_cast<uint8_t>(seed >> 16);
        }
    }
};

// Built on the first call, which both benchmarks make before their timed loops, so filling it is
// not measured.
const Frame& TheFrame()
{
    static const Frame frame;
    return frame;
}

void BM_OurConversion(benchmark::State& state)
{
    const Frame& f = TheFrame();
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    plat::PaletteLookup lookup;
    for (auto _ : state) {
        // Inside the loop on purpose to the measurement: our time per frame includes building the
        // lookup from the palette.
        plat::BuildPaletteLookup(f.palette, &lookup);
        plat::ConvertFrame(f.pixels.data(), kWidth, kWidth, kHeight, lookup,
                           static_cast<uint32_t*>(target->pixels), target->pitch);
        // Makes the compiler treat the written pixels as read, so it cannot drop the work being
        // timed.
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(target);
}
BENCHMARK(BM_OurConversion)->Unit(benchmark::kMicrosecond);

void BM_SdlBlit(benchmark::State& state)
{
    const Frame& f = TheFrame();
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i] = {f.palette[i].r, f.palette[i].g, f.palette[i].b, 255};
    }
    // An indexed surface carries its own palette, which must hold the frame's colours before the
    // first blit.
    SDL_SetPaletteColors(source->format->palette, colours, 0, 256);
    // Copied row by row, since SDL chooses the pitch and may pad the rows.
    for (int y = 0; y < kHeight; ++y) {
        std::memcpy(static_cast<uint8_t*>(source->pixels) + y * source->pitch,
                    f.pixels.data() + static_cast<size_t>(y) * kWidth, kWidth);
    }
    for (auto _ : state) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_SdlBlit)->Unit(benchmark::kMicrosecond);

// The console report, plus the real time per frame of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by benchmark name; main looks up the same names as strings, so renaming a benchmark
    // means changing them there too.
    std::map<std::string, double> microseconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Skips aggregates such as means over repetitions, and runs without iterations, which
            // would divide by zero.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                // The accumulated time is in seconds over all iterations: 0.5 s over 1000
                // iterations gives 500 us per frame.
                microseconds[run.benchmark_name()] =
                    run.real_accumulated_time * 1e6 / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ours = reporter.microseconds.find("BM_OurConversion");
    const auto sdl = reporter.microseconds.find("BM_SdlBlit");
    // A command-line filter can leave either benchmark out; then no ratio is printed. With 150 us
    // ours and 200 us for SDL it would be 0.750.
    if (ours != reporter.microseconds.end() && sdl != reporter.microseconds.end() &&
        sdl->second > 0) {
        std::printf("ours %.1f us, SDL %.1f us per frame, ratio %.3f\n", ours->second, sdl->second,
                    ours->second / sdl->second);
    }
    return 0;
}
