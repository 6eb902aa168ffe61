// The widget framework's small objects (models, providers, callbacks), which screens create by
// the thousand when they are built and release when they go: 10 000 objects of 16, 32, 64 and 128
// bytes (the largest the allocator serves) allocated, then released in the order of their
// allocation, through the small-object allocator, against the same objects from the program's
// global operator new and delete. The figure is the time of one allocation and its release, in ns.
#include "bench/BenchSupport.h"
#include "ui/UIF/CUIFSmallObjAllocator.h"
#include "ui/UIF/CUIFSmallObject.h"

#include <chrono>
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;

template <std::size_t Size>
struct SmallObjectPooled : UIF::CUIFSmallObject {
    unsigned char payload[Size - sizeof(void*)];
};

template <std::size_t Size>
struct SmallObjectPlain {
    virtual ~SmallObjectPlain() = default;
    unsigned char payload[Size - sizeof(void*)];
};

template <typename Object>
void BM_SmallObject(benchmark::State& state)
{
    const std::size_t live = kvdbench::smoke() ? 100 : 10000;
    std::vector<Object*> objects(live);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (std::size_t i = 0; i < live; ++i) {
            objects[i] = new Object;
            objects[i]->payload[0] = static_cast<unsigned char>(i);
        }
        benchmark::ClobberMemory();
        for (std::size_t i = 0; i < live; ++i) {
            delete objects[i];
        }
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["ns_per_object"] = elapsed.count() / (static_cast<double>(state.iterations()) * live);
}

} // namespace

BENCHMARK(BM_SmallObject<SmallObjectPooled<16>>)->Name("BM_SmallObject/16/kvd");
BENCHMARK(BM_SmallObject<SmallObjectPlain<16>>)->Name("BM_SmallObject/16/global");
BENCHMARK(BM_SmallObject<SmallObjectPooled<32>>)->Name("BM_SmallObject/32/kvd");
BENCHMARK(BM_SmallObject<SmallObjectPlain<32>>)->Name("BM_SmallObject/32/global");
BENCHMARK(BM_SmallObject<SmallObjectPooled<64>>)->Name("BM_SmallObject/64/kvd");
BENCHMARK(BM_SmallObject<SmallObjectPlain<64>>)->Name("BM_SmallObject/64/global");
BENCHMARK(BM_SmallObject<SmallObjectPooled<128>>)->Name("BM_SmallObject/128/kvd");
BENCHMARK(BM_SmallObject<SmallObjectPlain<128>>)->Name("BM_SmallObject/128/global");

static_assert(sizeof(SmallObjectPooled<16>) == 16 && sizeof(SmallObjectPlain<16>) == 16);
static_assert(sizeof(SmallObjectPooled<64>) == 64 && sizeof(SmallObjectPlain<64>) == 64);
static_assert(sizeof(SmallObjectPooled<128>) == UIF::CUIFSmallObjAllocator::kMaxObjectSize);

KVD_BENCH_FIGURE({"Small object: allocate and release, ns, 16 bytes, 10 000 live / global new and delete",
                  "BM_SmallObject/16/kvd", "BM_SmallObject/16/global", Metric::Counter, "ns_per_object",
                  Goal::RatioAtMost, 1});
KVD_BENCH_FIGURE({"Small object: allocate and release, ns, 32 bytes, 10 000 live / global new and delete",
                  "BM_SmallObject/32/kvd", "BM_SmallObject/32/global", Metric::Counter, "ns_per_object",
                  Goal::RatioAtMost, 1});
KVD_BENCH_FIGURE({"Small object: allocate and release, ns, 64 bytes, 10 000 live / global new and delete",
                  "BM_SmallObject/64/kvd", "BM_SmallObject/64/global", Metric::Counter, "ns_per_object",
                  Goal::RatioAtMost, 1});
KVD_BENCH_FIGURE({"Small object: allocate and release, ns, 128 bytes, 10 000 live / global new and delete",
                  "BM_SmallObject/128/kvd", "BM_SmallObject/128/global", Metric::Counter, "ns_per_object",
                  Goal::RatioAtMost, 1});
