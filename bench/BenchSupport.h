#pragma once
// Shared pieces of the benchmark program: the smoke switch, the repetitions, the figures of the
// closing summary, the block counters and the start-up line of the machine.
//
// Every benchmark pair (the machine's code and a reference measured in the same run) registers a
// figure; after all benchmarks ran, the program prints one line per figure with the machine's
// value, the reference's value, their ratio and the goal. Each benchmark runs several times
// (Google Benchmark's repetitions); a figure's values are the medians of its runs, and its spread
// tells whether the goal can be judged (see FigureSpread.h). Figures are matched to runs by the
// benchmark's name as Google Benchmark reports it, less a "repeats:" part (for example
// "BM_XmlParse/kvd/real_time"), or by that name without the parts that say how it ran
// ("BM_XmlParse/kvd"; see FigureRuns.h). A figure whose benchmark the filter selected but whose
// run is not found is MISSING: a miss, and the program ends with a failure.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace benchmark {
class State;
}

namespace kvdbench {

// The line of the machine's output that says it has started up and entered sewing.
inline constexpr const char* kEnteringSewing = "******** Entering Sewing *********";

// True in the short run that the test suite makes: each benchmark runs a few iterations on
// small inputs only, to show that it still works; its figures mean nothing.
bool smoke();

// How many times each benchmark runs (--benchmark_repetitions); a benchmark that runs for a fixed
// time shares that time out among its repetitions.
int repetitions();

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
    const char* counter; // the counter read with Metric::Counter
    Goal goal;
    double limit;
    // The two sides are measured in turn in every repetition (the reference's i-th run beside the
    // project's i-th): the ratio is the median of the repetitions' quotients, and its spread theirs.
    bool inTurn = false;
};

// Adds a figure to the summary (in the order of registration; call from a static initialiser).
bool addFigure(const Figure& figure);

// Has the function register benchmarks (benchmark::RegisterBenchmark) once the run's settings are
// known, before the benchmarks run: for benchmarks whose repetitions depend on them (call from a
// static initialiser). A figure names such a run without its "repeats:" part.
bool registerLater(void (*registration)());

// The reference of the full-screen redraws: a finished frame of `pixels` 0x00RRGGBB words copied
// whole, as the video thread takes one.
void copyFinishedFrames(benchmark::State& state, std::size_t pixels);

// Installs the operating-system services once, for the benchmarks whose code uses them as every
// component of the machine does; they stay until the program ends.
void useOsServices();

// Heap blocks handed out so far by the program's operator new (on every thread).
std::uint64_t allocationCount();

// Blocks handed to the calling thread so far by the framework's block pool (events, states and
// other small framework objects), which are not heap blocks.
std::uint64_t poolBlockCount();

// The blocks the calling thread takes from the moment this is made on: heap blocks and the
// framework's pool blocks.
class BlocksTaken {
public:
    // Sets the counters "allocs" (heap blocks) and "pool_blocks", per iteration of the state.
    void report(benchmark::State& state) const;

private:
    std::uint64_t m_heap = allocationCount();
    std::uint64_t m_pool = poolBlockCount();
};

// The counters of a reference that a benchmark of the machine measures in each of its repetitions,
// side by side with the machine over the same seconds, handed on to the reference's benchmark. That
// benchmark runs next, one repetition for each of the machine's, and takes them in the same order.
class HandedCounters {
public:
    void put(std::map<std::string, double> counters);
    // Sets the oldest counters handed on as the state's, and answers them; NaN for each name when
    // none are left (the machine's benchmark did not run).
    std::map<std::string, double> take(benchmark::State& state, const std::vector<std::string>& names);

private:
    std::vector<std::map<std::string, double>> m_pending;
};

} // namespace kvdbench

#define KVD_BENCH_CONCAT2(a, b) a##b
#define KVD_BENCH_CONCAT(a, b) KVD_BENCH_CONCAT2(a, b)
// KVD_BENCH_FIGURE({"title", "project run", "reference run", Metric::..., "counter", Goal::..., limit});
// (__COUNTER__: the sources of a folder may be compiled together, as one unit.)
#define KVD_BENCH_FIGURE(...)                                                                                          \
    static const bool KVD_BENCH_CONCAT(kvdBenchFigure, __COUNTER__) =                                                  \
        ::kvdbench::addFigure(::kvdbench::Figure __VA_ARGS__)
