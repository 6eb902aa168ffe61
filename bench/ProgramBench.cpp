// The real program on a fresh temporary machine root, started the way the end-to-end tests start
// it:
//   boot_s       from the start of the process to the system manager's "Start" of the run mode
//                Sewing (of which 2 s are the start-up's wait for a trace monitor)
//   idle_pct     processor time of the idle program (utime + stime of /proc/<pid>/stat) over
//                10 s (smoke: 1 s), in % of one core
//   sigterm_s    from SIGTERM to the end of the process
//   control window: the idle figure of the program with its control window open (every item
//                window shown, SDL's offscreen driver asked for by name) against the program
//                without it over the same seconds; extra_pct is the difference in percentage
//                points, thread_pct the window thread's own processor time
// The reference for the idle figure is a bare thread that wakes every 10 ms, measured in the same
// run over the same seconds.
#include "app/tests/EmulatorProcess.h"
#include "app/tests/TemporaryFolder.h"
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using kvdbench::kEnteringSewing;
using namespace std::chrono_literals;

constexpr const char* kStart = "********** Start ***********";

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// utime + stime in clock ticks of a process or thread stat file; -1 when it cannot be read.
long long processorTicks(const std::string& statPath)
{
    std::ifstream file(statPath);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold blanks: the fields are counted after its end.
    std::size_t end = text.rfind(')');
    if (end == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    long long utime = -1;
    long long stime = -1;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) {
            utime = std::atoll(field.c_str());
        } else if (index == 15) {
            stime = std::atoll(field.c_str());
            break;
        }
    }
    return utime < 0 || stime < 0 ? -1 : utime + stime;
}

double percentOfCore(long long ticks, double seconds)
{
    return 100.0 * static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK)) / seconds;
}

// The reference's idle figure, measured in the same run as the program's and reported by the
// reference benchmark that follows it.
double g_bareWakerPercent = NAN;

// A thread that does nothing but wake every 10 ms; measures its own processor time.
class BareWaker {
public:
    BareWaker()
        : m_thread([this] {
              m_tid.store(static_cast<long>(::syscall(SYS_gettid)));
              while (!m_stop.load()) {
                  std::this_thread::sleep_for(10ms);
              }
          })
    {
        while (m_tid.load() == 0) {
            std::this_thread::yield();
        }
    }
    ~BareWaker()
    {
        m_stop.store(true);
        m_thread.join();
    }
    long long ticks() const { return processorTicks("/proc/self/task/" + std::to_string(m_tid.load()) + "/stat"); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_tid{0};
    std::thread m_thread;
};

void BM_ProgramMachine(benchmark::State& state)
{
    const double idleSeconds = kvdbench::smoke() ? 1.0 : 10.0;
    for (auto _ : state) {
        apptest::TemporaryFolder root("kvd-bench");
        auto started = Clock::now();
        apptest::EmulatorProcess emulator({"--root", root / "machine", "--pc-port", "0", "--trace", "SYM=Info"});
        if (!emulator.started() || !emulator.waitForText(kEnteringSewing, 60s)) {
            state.SkipWithError("the program did not reach Sewing");
            return;
        }
        // "Start" follows once every subsystem has entered the run mode.
        while (emulator.output().find(kStart, emulator.output().find(kEnteringSewing)) == std::string::npos) {
            if (secondsSince(started) > 60) {
                state.SkipWithError("the program did not start Sewing");
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
        double bootSeconds = secondsSince(started);

        // Let the start of the run mode settle before the idle time is taken.
        std::this_thread::sleep_for(kvdbench::smoke() ? 200ms : 1s);
        std::string stat = "/proc/" + std::to_string(emulator.pid()) + "/stat";
        BareWaker waker;
        long long programBefore = processorTicks(stat);
        long long wakerBefore = waker.ticks();
        auto idleStart = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
        long long programAfter = processorTicks(stat);
        long long wakerAfter = waker.ticks();
        double measured = secondsSince(idleStart);

        auto requested = Clock::now();
        emulator.signal(SIGTERM);
        int status = emulator.waitForExit(30s);
        double endSeconds = secondsSince(requested);
        if (status != 0) {
            state.SkipWithError("the program did not end in order on SIGTERM");
            return;
        }
        state.SetIterationTime(bootSeconds);
        state.counters["boot_s"] = bootSeconds;
        state.counters["idle_pct"] = percentOfCore(programAfter - programBefore, measured);
        state.counters["sigterm_s"] = endSeconds;
        g_bareWakerPercent = percentOfCore(wakerAfter - wakerBefore, measured);
    }
}

// The program on the root, started up to its run mode's "Start"; null when it did not get there
// within a minute.
std::unique_ptr<apptest::EmulatorProcess> startToSewing(const std::string& root)
{
    auto emulator = std::make_unique<apptest::EmulatorProcess>(
        std::vector<std::string>{"--root", root, "--pc-port", "0", "--trace", "SYM=Info"});
    const auto started = Clock::now();
    bool running = emulator->started() && emulator->waitForText(kEnteringSewing, 60s);
    // "Start" follows once every subsystem has entered the run mode.
    while (running && emulator->output().find(kStart, emulator->output().find(kEnteringSewing)) == std::string::npos) {
        running = secondsSince(started) < 60;
        std::this_thread::sleep_for(1ms);
    }
    return running ? std::move(emulator) : nullptr;
}

bool endsInOrder(apptest::EmulatorProcess& emulator)
{
    emulator.signal(SIGTERM);
    return emulator.waitForExit(30s) == 0;
}

// Rewrites the registry of a root that has run once with the control window switched on and every
// item window shown (an item's key exists once the window has looked for its place). False when
// the display switch is not there.
bool switchTheControlWindowOn(const std::string& registryFile)
{
    std::ifstream in(registryFile);
    std::string line;
    std::string text;
    bool on = false;
    while (std::getline(in, line)) {
        if (line == "4 4 00000000 DisplayItems") {
            line = "4 4 01000000 DisplayItems";
        }
        on = on || line == "4 4 01000000 DisplayItems";
        if (line.size() > 8 && line.compare(line.size() - 8, 8, " Visible") == 0) {
            continue;
        }
        text += line + "\n";
        if (line.rfind("[Software\\Tolvane\\Kvd\\PFGWin32\\OperatingItems\\", 0) == 0) {
            text += "4 1 01 Visible\n";
        }
    }
    in.close();
    std::ofstream out(registryFile, std::ios::trunc);
    out << text;
    return on && static_cast<bool>(out);
}

// Starts the program on the root up to "Start" and ends it again; with the window (offscreen)
// when window is set.
bool runOnce(const std::string& root, bool window)
{
    if (window) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    std::unique_ptr<apptest::EmulatorProcess> emulator = startToSewing(root);
    ::unsetenv("SDL_VIDEODRIVER");
    return emulator != nullptr && endsInOrder(*emulator);
}

// The stat file of the program's control-window thread; empty when it has none (the window did
// not open, or closed).
std::string controlWindowThreadStat(pid_t pid)
{
    std::error_code error;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == "control-window") {
            return (task.path() / "stat").string();
        }
    }
    return std::string();
}

double g_withoutWindowPercent = NAN;

// The idle program with its control window (every item window shown, SDL's offscreen driver asked
// for by name, as nobody looks here) against the program without it, both running over the same
// seconds, so that the load of the machine weighs on both alike. The window's root ran twice
// before, to be given the registry entries that open the window and show every item.
void BM_ProgramControlWindow(benchmark::State& state)
{
    const double idleSeconds = kvdbench::smoke() ? 1.0 : 10.0;
    for (auto _ : state) {
        apptest::TemporaryFolder roots("kvd-bench");
        const std::string windowRoot = roots / "window";
        // The first start writes the display switch, the first with the window the items' keys.
        const std::string registry = windowRoot + "/registry/registry.txt";
        if (!runOnce(windowRoot, false) || !switchTheControlWindowOn(registry) || !runOnce(windowRoot, true) ||
            !switchTheControlWindowOn(registry)) {
            state.SkipWithError("the control window's root could not be prepared");
            return;
        }
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::unique_ptr<apptest::EmulatorProcess> withWindow = startToSewing(windowRoot);
        ::unsetenv("SDL_VIDEODRIVER");
        std::unique_ptr<apptest::EmulatorProcess> without = startToSewing(roots / "plain");
        if (withWindow == nullptr || without == nullptr) {
            state.SkipWithError("the program did not start Sewing");
            return;
        }
        // Let the start of the run mode and the window's first frames settle.
        std::this_thread::sleep_for(kvdbench::smoke() ? 200ms : 1s);
        const std::string windowStat = controlWindowThreadStat(withWindow->pid());
        if (windowStat.empty()) {
            state.SkipWithError("the control window did not open");
            return;
        }
        const std::string withStat = "/proc/" + std::to_string(withWindow->pid()) + "/stat";
        const std::string withoutStat = "/proc/" + std::to_string(without->pid()) + "/stat";
        const long long withBefore = processorTicks(withStat);
        const long long withoutBefore = processorTicks(withoutStat);
        const long long windowBefore = processorTicks(windowStat);
        const auto idleStart = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
        const long long withAfter = processorTicks(withStat);
        const long long withoutAfter = processorTicks(withoutStat);
        const long long windowAfter = processorTicks(windowStat);
        const double measured = secondsSince(idleStart);
        if (!endsInOrder(*withWindow) || !endsInOrder(*without)) {
            state.SkipWithError("the program did not end in order on SIGTERM");
            return;
        }
        const double with = percentOfCore(withAfter - withBefore, measured);
        g_withoutWindowPercent = percentOfCore(withoutAfter - withoutBefore, measured);
        state.SetIterationTime(idleSeconds);
        state.counters["idle_pct"] = with;
        state.counters["extra_pct"] = with - g_withoutWindowPercent;
        // The window thread's own part of it.
        state.counters["thread_pct"] = percentOfCore(windowAfter - windowBefore, measured);
    }
}

void BM_ProgramWithoutWindow(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(kvdbench::smoke() ? 1.0 : 10.0);
    }
    state.counters["idle_pct"] = g_withoutWindowPercent;
}

void BM_ProgramBareWaker(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(kvdbench::smoke() ? 1.0 : 10.0);
    }
    state.counters["idle_pct"] = g_bareWakerPercent;
}

} // namespace

BENCHMARK(BM_ProgramMachine)->Name("BM_Program/kvd")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ProgramBareWaker)
    ->Name("BM_Program/bare_10ms_waker")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

BENCHMARK(BM_ProgramControlWindow)
    ->Name("BM_Program/control_window")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_ProgramWithoutWindow)
    ->Name("BM_Program/without_window")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

KVD_BENCH_FIGURE({"Idle program, % of a core (ref: bare 10 ms waker)", "BM_Program/kvd/iterations:1/manual_time",
                  "BM_Program/bare_10ms_waker/iterations:1/manual_time", kvdbench::Metric::Counter, "idle_pct",
                  kvdbench::Goal::ValueAtMost, 1.0});
KVD_BENCH_FIGURE({"Orderly end after SIGTERM, s", "BM_Program/kvd/iterations:1/manual_time", nullptr,
                  kvdbench::Metric::Counter, "sigterm_s", kvdbench::Goal::ValueAtMost, 0.3});
KVD_BENCH_FIGURE({"Boot to Sewing, s (2 s of it the monitor wait)", "BM_Program/kvd/iterations:1/manual_time", nullptr,
                  kvdbench::Metric::Counter, "boot_s", kvdbench::Goal::ValueAtMost, 2.1});
KVD_BENCH_FIGURE({"Idle with control window, % of a core (ref: without)",
                  "BM_Program/control_window/iterations:1/manual_time",
                  "BM_Program/without_window/iterations:1/manual_time", kvdbench::Metric::Counter, "idle_pct",
                  kvdbench::Goal::None, 0.0});
KVD_BENCH_FIGURE({"Control window's share at rest, percentage points", "BM_Program/control_window/iterations:1/manual_time",
                  nullptr, kvdbench::Metric::Counter, "extra_pct", kvdbench::Goal::ValueAtMost, 1.0});
