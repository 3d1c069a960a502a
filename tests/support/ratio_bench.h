// Shared ground of the benchmarks judged by how their time compares with a yardstick run in the
// same process: a reporter that prints, after the runs, each measured / base ratio with its
// limit.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vivbench {

// measured / base, printed under `label` with the most it may be.
struct Ratio {
    const char* base;
    const char* measured;
    const char* label;
    double limit;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Seconds per iteration, so that runs reported in different units compare; with
        // repetitions the median stands for them all.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            times_[run.run_name.str()] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : ratios_) {
            const double base = TimeOf(ratio.base);
            const double measured = TimeOf(ratio.measured);
            if (base > 0 && measured > 0) {
                std::printf("%s = %.3f (target <= %g)\n", ratio.label, measured / base,
                            ratio.limit);
            }
        }
    }

private:
    double TimeOf(const char* name) const
    {
        const auto found = times_.find(name);
        return found != times_.end() ? found->second : 0;
    }

    std::vector<Ratio> ratios_;
    std::map<std::string, double> times_;
};

inline int RunRatioBenchmarks(int argc, char** argv, std::vector<Ratio> ratios)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace vivbench
