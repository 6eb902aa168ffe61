// The hoop test: which of the 100 000 points of a design lie inside the large hoop (2600 x 4000,
// its corners cut, eight edges, as the factory data have it), asked of the hoop's inside test
// point by point, against a plain loop of the same integer dot products over the same edges. The
// design is a zigzag that runs over the hoop's edges, so that points fall inside and outside.
#include "bench/BenchHoops.h"
#include "bench/BenchSupport.h"
#include "machine/HGD/CHoop.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;

constexpr int kHoopWidth = kvdbench::kLargeHoopWidth;
constexpr int kHoopHeight = kvdbench::kLargeHoopHeight;

int hoopPointCount()
{
    return kvdbench::smoke() ? 1000 : 100000;
}

// The points of a design as absolute coordinates: rows of a zigzag, 3 mm apart, from beyond the
// hoop's left edge to beyond its right, row after row from below the hoop to above it.
std::vector<std::pair<std::int32_t, std::int32_t>> hoopDesignPoints()
{
    std::vector<std::pair<std::int32_t, std::int32_t>> points;
    const int count = hoopPointCount();
    points.reserve(static_cast<std::size_t>(count));
    const int perRow = 100;
    const int rows = count / perRow;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        const int x = -150 + column * (kHoopWidth + 300) / perRow;
        const int y = -150 + row * (kHoopHeight + 300) / rows + (column % 2 == 0 ? 0 : 20);
        points.emplace_back(x, y);
    }
    return points;
}

// The large hoop built as its import object describes it.
HGD::CHoop* makeLargeHoop()
{
    auto* hoop = new HGD::CHoop(10);
    kvdbench::shapeLargeHoop(*hoop);
    hoop->rebuildEdges();
    return hoop;
}

// The count of the design's points inside the hoop, by the hoop's own test.
void BM_HoopInside_kvd(benchmark::State& state)
{
    const auto points = hoopDesignPoints();
    const MMU::CRcPtr<HGD::CHoop> hoop = makeLargeHoop();
    // Through the base, as the embroidery UI asks whatever hoop it holds.
    const HGD::CHoop* asked = hoop.get();
    benchmark::DoNotOptimize(asked);
    std::int64_t inside = 0;
    for (auto _ : state) {
        inside = 0;
        for (const auto& [x, y] : points) {
            inside += asked->isInside(x, y) ? 1 : 0;
        }
        benchmark::DoNotOptimize(inside);
    }
    if (inside == 0 || inside == static_cast<std::int64_t>(points.size())) {
        state.SkipWithError("the design should lie partly inside the hoop");
    }
    state.counters["inside"] = static_cast<double>(inside);
}

void BM_HoopInside_plainLoop(benchmark::State& state)
{
    const auto points = hoopDesignPoints();
    const MMU::CRcPtr<HGD::CHoop> hoop = makeLargeHoop();
    const std::vector<HGD::CHoop::SEdge> edges = hoop->getEdges();
    const std::int64_t halfWidth = kHoopWidth / 2;
    const std::int64_t halfHeight = kHoopHeight / 2;
    std::int64_t inside = 0;
    for (auto _ : state) {
        inside = 0;
        for (const auto& [x, y] : points) {
            const std::int64_t cx = x - halfWidth;
            const std::int64_t cy = y - halfHeight;
            bool in = true;
            for (const HGD::CHoop::SEdge& edge : edges) {
                if (cx * edge.nx + cy * edge.ny > edge.distance) {
                    in = false;
                    break;
                }
            }
            inside += in ? 1 : 0;
        }
        benchmark::DoNotOptimize(inside);
    }
    state.counters["inside"] = static_cast<double>(inside);
}

} // namespace

BENCHMARK(BM_HoopInside_kvd)->Name("BM_HoopInside/kvd")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoopInside_plainLoop)->Name("BM_HoopInside/plainLoop")->Unit(benchmark::kMicrosecond);

KVD_BENCH_FIGURE({"Hoop test: 100 000 design points inside the large hoop / plain dot-product loop, µs",
                  "BM_HoopInside/kvd", "BM_HoopInside/plainLoop", Metric::RealTime, nullptr, Goal::RatioAtMost, 1.5});
