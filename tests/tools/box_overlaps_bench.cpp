// Counting the overlapping pairs of a page's hotspots by sorting them, against comparing every
// two as the check did before, in the same run: a row of 20,000 hotspots, each overlapping the
// next two.
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "tests/support/ratio_bench.h"
#include "tools/make_game/box_overlaps.h"

namespace {

const std::vector<gamepub::ViewBox>& Row()
{
    static const std::vector<gamepub::ViewBox> boxes = [] {
        std::vector<gamepub::ViewBox> row;
        for (int32_t i = 0; i < 20000; ++i) row.push_back({4 * i, 0, 4 * i + 10, 10});
        return row;
    }();
    return boxes;
}

void BM_PairEachTwo(benchmark::State& state)
{
    const std::vector<gamepub::ViewBox>& boxes = Row();
    for (auto _ : state) {
        size_t pairs = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) pairs += Overlap(boxes[i], boxes[j]);
        }
        benchmark::DoNotOptimize(pairs);
    }
}
BENCHMARK(BM_PairEachTwo)->Unit(benchmark::kMillisecond);

void BM_CountBySorting(benchmark::State& state)
{
    const std::vector<gamepub::ViewBox>& boxes = Row();
    for (auto _ : state) {
        const std::vector<size_t> degrees = gamepub::OverlapDegrees(boxes);
        benchmark::DoNotOptimize(std::accumulate(degrees.begin(), degrees.end(), size_t{0}) / 2);
    }
}
BENCHMARK(BM_CountBySorting)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return vivbench::RunRatioBenchmarks(
        argc, argv,
        {{"BM_PairEachTwo", "BM_CountBySorting", "counted by sorting / paired each two", 0.25}});
}
