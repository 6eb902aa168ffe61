#pragma once
// Shared pieces of the benchmark program: the smoke switch, the figures of the closing summary,
// the allocation counter and the start-up line of the machine.
//
// Every benchmark pair (the machine's code and a reference measured in the same run) registers a
// figure; after all benchmarks ran, the program prints one line per figure with the machine's
// value, the reference's value, their ratio and the goal. Figures are matched to runs by the
// benchmark's name as Google Benchmark reports it (for example "BM_XmlParse/kvd/real_time").
#include <cstdint>

namespace kvdbench {

// The line of the machine's output that says it has started up and entered sewing.
inline constexpr const char* kEnteringSewing = "******** Entering Sewing *********";

// True in the short run that the test suite makes: each benchmark runs a few iterations on
// small inputs only, to show that it still works; its figures mean nothing.
bool smoke();

// What of a run a figure reads.
enum class Metric {
    RealTime, // adjusted real time per iteration, in the run's time unit
    CpuTime,  // adjusted processor time per iteration
    Counter,  // the user counter named by Figure::counter
};

// How the figure's goal is put.
enum class Goal {
    None,
    RatioAtMost,  // project / reference <= limit
    RatioAtLeast, // project / reference >= limit
    ValueAtMost,  // project's value <= limit
    ValueAtLeast, // project's value >= limit
};

struct Figure {
    const char* title;     // what is measured and in which unit, e.g. "XMLENV parse 10 MB, MB/s"
    const char* project;   // the run of the machine's code
    const char* reference; // the run it is compared with; null when the goal is absolute
    Metric metric;
    const char* counter;   // the counter read with Metric::Counter
    Goal goal;
    double limit;
};

// Adds a figure to the summary (in the order of registration; call from a static initialiser).
bool addFigure(const Figure& figure);

// Heap blocks handed out so far by the program's operator new (on every thread).
std::uint64_t allocationCount();

} // namespace kvdbench

#define KVD_BENCH_CONCAT2(a, b) a##b
#define KVD_BENCH_CONCAT(a, b) KVD_BENCH_CONCAT2(a, b)
// KVD_BENCH_FIGURE({"title", "project run", "reference run", Metric::..., "counter", Goal::..., limit});
#define KVD_BENCH_FIGURE(...) \
    static const bool KVD_BENCH_CONCAT(kvdBenchFigure, __LINE__) = ::kvdbench::addFigure(::kvdbench::Figure __VA_ARGS__)
