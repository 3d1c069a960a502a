// One update pass of ten playing 128 x 128 transparent window animations (the background put
// back, the frame drawn; composing, so nothing is presented) against ten TransparentBlits of
// the same frames. Run by hand: it prints the ratio, which should stay at most 3.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/engine_globals.h"
#include "engine/base/info_file.h"
#include "engine/display/display_manager.h"
#include "engine/display/transparent_blit.h"
#include "engine/media/sprite_animations.h"
#include "engine/window/main_wnd.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"
#include "platform/gfx/headless_host.h"
#include "tests/engine/media/bench_page.h"
#include "tools/pubwriter/tan_writer.h"

namespace {

// Sets the cost of the animation player's update pass beside that of the bare blits it is built
// around. Both benchmarks draw on one engine, built on the first call and kept until the program
// exits, and both skip themselves if its setup failed. The setup writes the sprite file that one
// benchmark plays by its path and the other reads back and blits directly, so the pixels are the
// same. The reporter keeps the time per iteration under each benchmark's name, and main looks the
// two names up for the ratio.
constexpr uint32_t kSide = 128;
constexpr uint32_t kFrames = 8;
constexpr uint32_t kAnimations = 10;
// Both the animations' frame delay and the clock's step per iteration; a smaller step would time
// passes in which less than one delay had gone by.
constexpr uint32_t kFrameDelay = 50;
constexpr double kLimit = 3.0;

// Frames of a disc moving across the key colour, top row first.
pubwriter::Tan Sprite()
{
    pubwriter::Tan tan;
    tan.width = kSide;
    tan.height = kSide;
    tan.transparent = true;
    for (uint32_t f = 0; f < kFrames; ++f) {
        std::vector<uint8_t> pixels(size_t{kSide} * kSide, 0);
        for (uint32_t y = 0; y < kSide; ++y) {
            for (uint32_t x = 0; x < kSide; ++x) {
                // The casts keep the differences signed: left of the centre an unsigned one would
                // wrap. The centre runs from 32 in frame 0 to 88 in frame 7, so with a radius of
                // 30 the disc stays inside the 128 columns.
                const int32_t dx = static_cast<int32_t>(x) - static_cast<int32_t>(32 + 8 * f);
                const int32_t dy = static_cast<int32_t>(y) - 64;
                // The disc takes indices 40 to 47, one for each frame, and so never the 0 that
                // stands for the key.
                pixels[size_t{y} * kSide + x] =
                    dx * dx + dy * dy < 30 * 30 ? static_cast<uint8_t>(40 + f) : 0;
            }
        }
        tan.frames.push_back(std::move(pixels));
    }
    return tan;
}

// The main window on the headless host with the manual clock; index 0 of the palette is the
// animations' key colour.
struct Engine {
    plat::HeadlessHost host;
    std::unique_ptr<TCMainWnd> wnd;
    std::filesystem::path dir;
    std::FILE* pageFile = nullptr;
    bool ready = false;

    // An early return leaves `ready` false but still completes the construction, so the destructor
    // runs and cleans up what was made.
    Engine()
    {
        dir = std::filesystem::temp_directory_path() / "viv_sprite_bench";
        std::filesystem::create_directories(dir);
        // Lets the engine find `sprite.tan` under the path `C:\sprite.tan`, while this code writes
        // it by its host path.
        plat::MapDrive('C', dir.string());
        plat::UseManualClock(1000);
        SetUpDisplay();
        g_dwBookWidth = 640;
        g_dwBookHeight = 480;
        g_PubInfo.buildMode = 1;
        g_bAppActive = 1;
        wnd = std::make_unique<TCMainWnd>();
        if (GetDisplay() == nullptr || !wnd->CreateFullScreen("bench", "bench")) return;
        // The sprite's key is a colour, not an index, so it is read from the display's own entry
        // 0, the index that fills the sprite's background.
        plat::PaletteEntry key{};
        GetDisplay()->GetPaletteEntries(0, 1, &key);
        pubwriter::Tan tan = Sprite();
        tan.keyRed = key.r;
        tan.keyGreen = key.g;
        tan.keyBlue = key.b;
        if (!pubwriter::WriteTan((dir / "sprite.tan").string(), tan)) return;
        // A page in the main window: animations belong to a window showing one.
        ready = ShowBenchPage(*wnd, dir, &pageFile);
    }
    ~Engine()
    {
        // Users go before what they use: the animations, their window, the page's file, the
        // display, and last the directory the files lay in.
        DestroyAllSpriteAnimations();
        wnd.reset();
        if (pageFile != nullptr) std::fclose(pageFile);
        ReleaseDisplay();
        std::filesystem::remove_all(dir);
    }
};

Engine& Shared()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count; the static keeps the setup out of those repeats.
    static Engine engine;
    return engine;
}

void BM_SpriteUpdatePass(benchmark::State& state)
{
    Engine& e = Shared();
    if (!e.ready) {
        state.SkipWithError("no main window, or the file could not be made");
        return;
    }
    for (uint32_t i = 0; i < kAnimations; ++i) {
        SpriteAnimationRequest request;
        request.path = "C:\\sprite.tan";
        // Two rows of five: animation 7 lands at (256, 128). Together they cover 640 x 256 of the
        // 640 x 480 book without overlapping.
        request.x = static_cast<int32_t>(i % 5 * kSide);
        request.y = static_cast<int32_t>(i / 5 * kSide);
        request.frameDelay = kFrameDelay;
        // Without looping, eight frames of 50 ticks would end after 400 ticks, and the later
        // iterations would time an idle pass.
        request.looped = 1;
        if (CreateSpriteAnimation(request, 1) < 0) {
            state.SkipWithError("an animation could not be made");
            return;
        }
    }
    g_bComposingFrame = 1;
    for (auto _ : state) {
        plat::AdvanceManualTick(kFrameDelay);
        benchmark::DoNotOptimize(UpdateAllSpriteAnimations(plat::GetTickCount(), 1, 0));
    }
    // Both flags are globals that outlast this function, so they are put back before the next
    // benchmark, and the animations are freed so that a repeat starts from an empty table.
    g_bComposingFrame = 0;
    g_bPresentPending = 0;
    DestroyAllSpriteAnimations();
}
BENCHMARK(BM_SpriteUpdatePass)->Unit(benchmark::kMicrosecond);

void BM_TenTransparentBlits(benchmark::State& state)
{
    Engine& e = Shared();
    TanImage file;
    std::FILE* in = std::fopen((e.dir / "sprite.tan").string().c_str(), "rb");
    std::vector<uint8_t> bytes;
    if (in != nullptr) {
        for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in))
            bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(in);
    }
    if (!e.ready || !file.Load(std::move(bytes))) {
        state.SkipWithError("the file could not be read");
        return;
    }
    const TanHeader& h = file.Header();
    // One frame's bytes, counted with the row stride of the file rather than the bare width.
    const uint64_t frameBytes = TanStride(kSide) * kSide;
    uint32_t frame = 0;
    for (auto _ : state) {
        // Frames are numbered from 1 here: the count runs 1 to 8 and then returns to 1.
        frame = frame % kFrames + 1;
        for (uint32_t i = 0; i < kAnimations; ++i) {
            TransparentBlit(file.Frame(frame), frameBytes, static_cast<int32_t>(i % 5 * kSide),
                            static_cast<int32_t>(i / 5 * kSide), kSide, kSide, kSide,
                            GetBackBuffer(), false, true, h.red, h.green, h.blue);
        }
    }
}
BENCHMARK(BM_TenTransparentBlits)->Unit(benchmark::kMicrosecond);

// The console report, plus the real time per iteration of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> microseconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Leaves out aggregate rows and runs without iterations, which would divide by zero.
            // The time is a total in seconds: 0.002 s over 1000 iterations gives 2 us.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                microseconds[run.benchmark_name()] =
                    run.real_accumulated_time * 1e6 / static_cast<double>(run.iterations);
        }
        // The base class still prints the usual table.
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
    // The keys must equal the registered names; if a filter leaves one benchmark out, its entry is
    // missing and no ratio is printed.
    const auto pass = reporter.microseconds.find("BM_SpriteUpdatePass");
    const auto blits = reporter.microseconds.find("BM_TenTransparentBlits");
    if (pass != reporter.microseconds.end() && blits != reporter.microseconds.end() &&
        blits->second > 0) {
        // For example 30 us against 12 us gives 2.5, which is within the limit, as exactly 3 would
        // be. The verdict is only printed; the exit code is 0 either way.
        const double ratio = pass->second / blits->second;
        std::printf("update pass %.1f us, ten blits %.1f us, ratio %.2f (limit %.0f): %s\n",
                    pass->second, blits->second, ratio, kLimit,
                    ratio <= kLimit ? "within" : "OVER");
    }
    return 0;
}
