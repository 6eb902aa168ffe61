// The framework's 10 ms tick against the wall clock: the machine's tick source (the message
// layer's factory over the operating system's tick thread, as the start-up installs it) and a
// plain loop of std::this_thread::sleep_until on absolute deadlines run side by side for 60 s
// (smoke: 0.5 s), shared out among the repetitions. Each records the CLOCK_MONOTONIC time of
// every tick it delivers.
//   drift_ppm      how far the ticks counted fall behind (or run ahead of) the time that passed,
//                  in parts per million: between the first and the last second of ticks, how far
//                  the grid of the most punctual tick moved (one tick lost in 12 s is 830 ppm)
//   p99_jitter_us  99th percentile of how late a tick came after its place on the grid of
//                  10 ms steps from the start
#include "bench/BenchSupport.h"
#include "framework/statecharts/FwTickTimer.h"
#include "messaging/MSGI/CMyTimerFactory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <thread>
#include <vector>

namespace {

constexpr std::int64_t kPeriodNs = 10'000'000;

std::int64_t monotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The times of the ticks of one source, from the moment it was started.
struct TickRecord {
    std::int64_t startNs = 0;
    std::vector<std::int64_t> ticksNs;
    std::atomic<std::size_t> count{0};

    explicit TickRecord(std::size_t capacity) : ticksNs(capacity) {}
    void note()
    {
        std::size_t index = count.load(std::memory_order_relaxed);
        if (index < ticksNs.size()) {
            ticksNs[index] = monotonicNs();
            count.store(index + 1, std::memory_order_release);
        }
    }
};

struct Figures {
    double driftPpm = NAN;
    double p99JitterUs = NAN;
    double ticks = 0;
};

// How late, in ns, the most punctual of the ticks from first up to last came after its place on
// the grid of 10 ms steps from the start.
double leastLateness(const TickRecord& record, std::size_t first, std::size_t last)
{
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t i = first; i < last; ++i) {
        const std::int64_t due = record.startNs + static_cast<std::int64_t>(i + 1) * kPeriodNs;
        least = std::min(least, static_cast<double>(record.ticksNs[i] - due));
    }
    return least;
}

Figures evaluate(const TickRecord& record)
{
    Figures figures;
    std::size_t count = record.count.load(std::memory_order_acquire);
    figures.ticks = static_cast<double>(count);
    if (count < 2) {
        return figures;
    }
    // How late the most punctual tick of the first second and of the last second came after their
    // places on the grid: a tick that was late and made up for moves neither (see NOTE 1).
    const std::size_t window = std::min<std::size_t>(100, count / 2);
    const double firstLate = leastLateness(record, 0, window);
    const double lastLate = leastLateness(record, count - window, count);
    const double apart = static_cast<double>(count - window) * kPeriodNs;
    figures.driftPpm = std::fabs(lastLate - firstLate) / apart * 1e6;
    std::vector<double> lateUs;
    lateUs.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::int64_t due = record.startNs + static_cast<std::int64_t>(i + 1) * kPeriodNs;
        lateUs.push_back(static_cast<double>(record.ticksNs[i] - due) / 1000.0);
    }
    std::sort(lateUs.begin(), lateUs.end());
    figures.p99JitterUs = lateUs[std::min(count - 1, count * 99 / 100)];
    return figures;
}

// The reference's figures, measured in the same repetition as the machine's tick and reported by
// the reference benchmark that follows it.
kvdbench::HandedCounters g_reference;

void runSleepUntilLoop(TickRecord& record, std::size_t ticks)
{
    using Clock = std::chrono::steady_clock;
    record.startNs = monotonicNs();
    Clock::time_point deadline = Clock::now();
    for (std::size_t i = 0; i < ticks; ++i) {
        deadline += std::chrono::nanoseconds(kPeriodNs);
        std::this_thread::sleep_until(deadline);
        record.note();
    }
}

void BM_TickMachine(benchmark::State& state)
{
    const double seconds = (kvdbench::smoke() ? 0.5 : 60.0) / kvdbench::repetitions();
    const auto ticks = static_cast<std::size_t>(seconds * 1e9 / kPeriodNs);
    for (auto _ : state) {
        TickRecord machine(ticks + 200);
        TickRecord reference(ticks);
        std::thread loop([&] { runSleepUntilLoop(reference, ticks); });

        MSGI::CMyTimerFactory factory;
        machine.startNs = monotonicNs();
        FwTickTimer* timer = factory.createRealTimeTimer(
            10, [](void* record) { static_cast<TickRecord*>(record)->note(); }, &machine);
        if (timer == nullptr) {
            loop.join();
            state.SkipWithError("no tick timer");
            return;
        }
        loop.join();
        while (machine.count.load(std::memory_order_acquire) < ticks) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        delete timer;

        Figures mine = evaluate(machine);
        const Figures theirs = evaluate(reference);
        g_reference.put(
            {{"drift_ppm", theirs.driftPpm}, {"p99_jitter_us", theirs.p99JitterUs}, {"ticks", theirs.ticks}});
        state.SetIterationTime(seconds);
        state.counters["drift_ppm"] = mine.driftPpm;
        state.counters["p99_jitter_us"] = mine.p99JitterUs;
        state.counters["ticks"] = mine.ticks;
    }
}

void BM_TickSleepUntil(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime((kvdbench::smoke() ? 0.5 : 60.0) / kvdbench::repetitions());
    }
    g_reference.take(state, {"drift_ppm", "p99_jitter_us", "ticks"});
}

} // namespace

BENCHMARK(BM_TickMachine)->Name("BM_Tick/kvd")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_TickSleepUntil)->Name("BM_Tick/sleep_until")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

KVD_BENCH_FIGURE({"10 ms tick: drift, ppm (60 s in all)", "BM_Tick/kvd/iterations:1/manual_time", nullptr,
                  kvdbench::Metric::Counter, "drift_ppm", kvdbench::Goal::ValueAtMost, 50});
KVD_BENCH_FIGURE({"10 ms tick: p99 jitter, us (ref: sleep_until loop)", "BM_Tick/kvd/iterations:1/manual_time",
                  "BM_Tick/sleep_until/iterations:1/manual_time", kvdbench::Metric::Counter, "p99_jitter_us",
                  kvdbench::Goal::RatioAtMost, 1.2});

// NOTE 1: On a loaded host single ticks come milliseconds late, the machine's and the reference's
// alike, and the tick source makes up for them with the ticks it owes. Measured between the first
// and the last tick, one late last tick (25 ms in 12 s) read as 2000 ppm of drift; a line through
// all ticks still leaned on a late burst near either end. The most punctual tick of a second of
// ticks is on time whenever the host gave the source one free moment in that second, so the grid
// it shows moves only when ticks are lost or the clock runs slow or fast.
