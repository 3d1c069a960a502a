// One frame of a playing 320 x 240 movie with sound (read, decode, draw on the page surface,
// write its sound), against decoding the same frames alone: RLE8, and a Microsoft Video 1 clip
// coded here by libavcodec. Run by hand; compare each pair of lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/base/engine_globals.h"
#include "engine/base/info_file.h"
#include "engine/display/display_manager.h"
#include "engine/media/avi_movies.h"
#include "engine/media/wave_sounds.h"
#include "engine/window/main_wnd.h"
#include "platform/audio/audio_device.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"
#include "platform/gfx/headless_host.h"
#include "tests/engine/media/bench_page.h"
#include "tests/support/msvideo1_clip.h"
#include "tools/pubwriter/avi_writer.h"

namespace {

constexpr int32_t kW = 320;
constexpr int32_t kH = 240;
// Two seconds of film at 15 frames a second.
constexpr uint32_t kFrames = 30;
constexpr uint32_t kRate = 22050;
constexpr uint32_t kSpf = kRate / 15;

// The first component rises as the second falls, so all 256 entries differ and a colour leads back
// to one index only.
plat::Palette GradientPalette()
{
    plat::Palette p{};
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 96, 0};
    return p;
}

// A square crossing a horizontal gradient, top row first.
std::vector<uint8_t> Picture(uint32_t f)
{
    std::vector<uint8_t> pixels(size_t{kW} * kH);
    // The square travels 280 pixels in all: frame 0 has it at x = 0 and frame 29 at 29 * 280 / 30
    // = 270, so its right edge at 310 stays inside the picture.
    const int32_t left = static_cast<int32_t>(f * (kW - 40) / kFrames);
    for (int32_t y = 0; y < kH; ++y) {
        for (int32_t x = 0; x < kW; ++x) {
            const bool square = x >= left && x < left + 40 && y >= 100 && y < 140;
            // The gradient runs from 0 to 199 (319 * 200 / 320), which keeps 255 for the square
            // alone. Its steps are one or two pixels wide, so RLE8 finds only short runs outside
            // the square.
            pixels[size_t(y) * kW + size_t(x)] = square ? 255 : static_cast<uint8_t>(x * 200 / kW);
        }
    }
    return pixels;
}

// Draws the pictures beforehand because the encoder asks for them pixel by pixel. Users of the
// result compare the number of frames with kFrames before they time anything.
std::vector<std::vector<uint8_t>> EncodeMsVideo1()
{
    std::vector<std::vector<uint8_t>> pictures;
    for (uint32_t f = 0; f < kFrames; ++f) pictures.push_back(Picture(f));
    return EncodeMsVideo1Clip(kW, kH, kFrames, GradientPalette(),
                              [&pictures](uint32_t f, int32_t x, int32_t y) {
                                  return pictures[f][size_t(y) * kW + size_t(x)];
                              });
}

pubwriter::AviMovie Movie(bool msvideo1)
{
    pubwriter::AviMovie movie;
    movie.video.width = kW;
    movie.video.height = kH;
    movie.video.palette = GradientPalette();
    // The Video 1 frames are coded already, so the writer is given finished chunks. At 16 bits a
    // pixel the format carries no colour table, hence 0 colours; the RLE8 branch hands over plain
    // pictures for the writer to code.
    if (msvideo1) {
        movie.video.coding = pubwriter::AviVideoCoding::Chunks;
        movie.video.compression = plat::MakeFourCC('C', 'R', 'A', 'M');
        movie.video.bitCount = 16;
        movie.video.colours = 0;
        movie.video.frames = EncodeMsVideo1();
    } else {
        movie.video.coding = pubwriter::AviVideoCoding::Rle8;
        for (uint32_t f = 0; f < kFrames; ++f) movie.video.frames.push_back(Picture(f));
    }
    pubwriter::AviAudio audio;
    audio.format.bitsPerSample = 16;
    // The sound lies two frames ahead of the picture in the file, as is usual for interleaved
    // movies.
    audio.initialFrames = 2;
    for (uint32_t c = 0; c < kFrames; ++c) {
        // Two bytes for each of the 1470 samples, one chunk for each frame.
        std::vector<uint8_t> chunk(kSpf * 2);
        for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<uint8_t>(i * 7);
        audio.chunks.push_back(std::move(chunk));
    }
    movie.audio = std::move(audio);
    return movie;
}

// The main window on the headless host, a silent sound device and the manual clock.
struct Engine {
    plat::HeadlessHost host;
    plat::SilentAudioDevice device{kRate};
    std::unique_ptr<TCMainWnd> wnd;
    std::filesystem::path dir;
    // The window's page goes on using this file, so it is closed only after the window is gone.
    std::FILE* pageFile = nullptr;
    bool ready = false;

    Engine()
    {
        dir = std::filesystem::temp_directory_path() / "viv_avi_bench";
        std::filesystem::create_directories(dir);
        // Drive C is the scratch directory, so a file written to dir / "rle.avi" opens as
        // C:\rle.avi.
        plat::MapDrive('C', dir.string());
        plat::UseManualClock(1000);
        g_pSoundDevice = &device;
        SetUpDisplay();
        g_dwBookWidth = 640;
        g_dwBookHeight = 480;
        g_PubInfo.buildMode = 1;
        wnd = std::make_unique<TCMainWnd>();
        // Leaves ready false; the benchmarks then report an error instead of timing an engine
        // without a window.
        if (GetDisplay() == nullptr || !wnd->CreateFullScreen("bench", "bench")) return;
        InstallActionLinks();
        ready = ShowBenchPage(*wnd, dir, &pageFile);
    }
    ~Engine()
    {
        // Movies go first, while the window and sound device they use still exist. The page file
        // is closed after the window, and the directory is removed last, when its files are no
        // longer in use.
        DestroyAllAviMovies();
        wnd.reset();
        if (pageFile != nullptr) std::fclose(pageFile);
        ReleaseDisplay();
        g_pSoundDevice = nullptr;
        std::filesystem::remove_all(dir);
    }
};

// Built at the first call and kept until the program ends, so the update benchmarks share one
// window and its set-up is never timed.
Engine& Shared()
{
    static Engine engine;
    return engine;
}

void PlayingMovie(benchmark::State& state, bool msvideo1)
{
    Engine& e = Shared();
    const pubwriter::AviMovie movie = Movie(msvideo1);
    const char* name = msvideo1 ? "cram.avi" : "rle.avi";
    if (!e.ready || movie.video.frames.size() != kFrames ||
        !pubwriter::WriteAvi((e.dir / name).string(), movie)) {
        state.SkipWithError("no main window, or the movie could not be made");
        return;
    }
    const plat::Palette palette = GradientPalette();
    const int32_t h = CreateAviMovie((std::string("C:\\") + name).c_str(), 100, 100, -1, nullptr, 1,
                                     1, 0, palette.data());
    if (h < 0) {
        state.SkipWithError("the movie did not open");
        return;
    }
    // Each pass moves the sound by 1470 samples and the clock by 67 ms, so that one new frame
    // falls due per update. The output is taken and thrown away to keep it from piling up over
    // many passes.
    for (auto _ : state) {
        e.device.Advance(kSpf);
        e.device.TakeOutput();
        plat::AdvanceManualTick(67);
        benchmark::DoNotOptimize(UpdateAllAviMovies());
    }
    // The engine is shared, so a movie left open would be updated, and timed, in the next
    // benchmark as well.
    DestroyAllAviMovies();
}

// The baseline: the same frames through the same kind of decoder, without the engine, the sound or
// any drawing.
void DecodeAlone(benchmark::State& state, bool msvideo1)
{
    const pubwriter::AviMovie movie = Movie(msvideo1);
    const std::string path =
        (std::filesystem::temp_directory_path() / "viv_avi_decode.avi").string();
    std::unique_ptr<plat::AviFile> file;
    std::string error;
    if (movie.video.frames.size() != kFrames || !pubwriter::WriteAvi(path, movie) ||
        plat::AviFile::Open(path, file, &error) != plat::AviError::None) {
        state.SkipWithError("the movie could not be made");
        return;
    }
    const plat::AviStream* video = file->VideoStream();
    std::vector<std::vector<uint8_t>> chunks;
    for (uint32_t f = 0; f < kFrames; ++f) {
        uint32_t bytes = 0;
        // Asked without a buffer, Read gives only the size; the second call fetches the data. All
        // chunks are in memory before the loop starts, so no file access is timed.
        video->Read(f, 1, nullptr, 0, &bytes, nullptr);
        chunks.emplace_back(bytes);
        video->Read(f, 1, chunks.back().data(), bytes, &bytes, nullptr);
    }
    auto decoder = plat::CreateFrameDecoder(*video->VideoFormat(), GradientPalette(), &error);
    // Rows are padded to the decoder's stride, so the buffer is sized by that and not by the
    // width.
    std::vector<uint8_t> out(size_t{plat::FrameStride(kW)} * kH);
    uint32_t f = 0;
    for (auto _ : state) {
        // A coded frame may build on the one before it. After frame 29 the index wraps to 0, and
        // the decoder must forget the last picture before it begins again.
        if (f == 0) decoder->Restart();
        benchmark::DoNotOptimize(decoder->Decode(chunks[f], out, &error));
        f = (f + 1) % kFrames;
    }
    std::filesystem::remove(path);
}

void BM_UpdateRle8(benchmark::State& s)
{
    PlayingMovie(s, false);
}
void BM_DecodeRle8(benchmark::State& s)
{
    DecodeAlone(s, false);
}
void BM_UpdateMsVideo1(benchmark::State& s)
{
    PlayingMovie(s, true);
}
void BM_DecodeMsVideo1(benchmark::State& s)
{
    DecodeAlone(s, true);
}

// All four report in microseconds, which lets the reporter divide one time by another as they
// stand.
BENCHMARK(BM_UpdateRle8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeRle8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateMsVideo1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeMsVideo1)->Unit(benchmark::kMicrosecond);

// Prints each update against its decode (targets: at most 2 for RLE8, 1.3 for Video 1).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Keeps the time per iteration under the benchmark's name; the ratios wait for Finalize,
        // when both halves of a pair have run.
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        Ratio("RLE8", "BM_UpdateRle8", "BM_DecodeRle8", 2.0);
        Ratio("Microsoft Video 1", "BM_UpdateMsVideo1", "BM_DecodeMsVideo1", 1.3);
    }

private:
    void Ratio(const char* what, const std::string& update, const std::string& decode,
               double target)
    {
        // A benchmark left out by a filter has no entry, and looking it up gives 0. The pair is
        // then passed over, which also avoids dividing by zero. Times of 300 and 200 would print
        // 1.500.
        if (times_[update] <= 0 || times_[decode] <= 0) return;
        std::printf("%s: update / decode = %.3f (target <= %.1f)\n", what,
                    times_[update] / times_[decode], target);
    }
    std::map<std::string, double> times_;
};

}  // namespace

// Written out in place of the library's own main so that the ratio reporter can be passed in.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
