// Shared ground of the benchmarks that judge a page read against zlib's own uncompress: a
// picture-like image for zlib to work on, and a reporter that prints the ratio of two runs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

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

// Prints measured / base after the runs, with the label and the limit.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(const char* base, const char* measured, const char* label)
        : base_(base), measured_(measured), label_(label)
    {
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.benchmark_name() == base_) baseTime_ = run.GetAdjustedRealTime();
            if (run.benchmark_name() == measured_) measuredTime_ = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (baseTime_ > 0 && measuredTime_ > 0) {
            std::printf("%s = %.3f (target <= 1.5)\n", label_, measuredTime_ / baseTime_);
        }
    }

private:
    const char* base_;
    const char* measured_;
    const char* label_;
    double baseTime_ = 0;
    double measuredTime_ = 0;
};

inline int RunRatioBenchmarks(int argc, char** argv, const char* base, const char* measured,
                              const char* label)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(base, measured, label);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace vivbench
