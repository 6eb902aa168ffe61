// The real program on a fresh temporary machine root, started the way the end-to-end tests start
// it, three times for each benchmark (a start takes seconds; the smoke run starts once) and five
// times without the machine's waits, whose boot spreads by a tenth from start to start on a
// shared machine, about as much as its goal leaves:
//   boot_s       from the start of the process to the system manager's "Start" of the run mode
//                Sewing. BM_Program/kvd starts without the machine's own waits, for a trace
//                monitor and on the welcome screen (--monitor-wait 0 --welcome-wait 0), so that
//                its figure is the start-up's own work; BM_Program/machine_waits keeps both, the
//                2 s that every start without a PC monitor waits and the welcome screen's 0.8 s
//                (smoke: 0.2 s and 0.1 s); BM_Program/used_root starts on a root that has run
//                once and saved a parameter that the EEPROM keeps, as a machine in service has:
//                without the first start's seeding, archive building and EEPROM formatting, and
//                without the three reads 10 ms apart of an EEPROM that holds no parameters.
//   idle_pct     processor time of the idle program (its process CPU-time clock) over 10 s in all
//                (smoke: 1 s), shared out among the starts, in % of one core
//   sigterm_s    from SIGTERM to the end of the process
//   control window: the idle figure of the program with its control window open (every item
//                window shown, SDL's offscreen driver asked for by name) against the program
//                without it over the same seconds; extra_pct is the difference in percentage
//                points, thread_pct the video thread's own processor time (/proc/<pid>/task/*/stat)
// The reference for the idle figure is a bare thread that wakes every 10 ms, measured in the same
// start over the same seconds.
#include "app/tests/EmulatorProcess.h"
#include "app/tests/TemporaryFolder.h"
#include "bench/BenchSupport.h"
#include "host_link/testsupport/PcLinkClient.h"
#include "host_link/testsupport/PcLinkCodec.h"
#include "persistence/PLA/CEepromDevice.h"
#include "platform/testsupport/ImageWords.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <pthread.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using kvdbench::kEnteringSewing;
using namespace std::chrono_literals;

constexpr const char* kStart = "********** Start ***********";
// Starts of each benchmark, and of the one without the machine's waits.
int starts()
{
    return kvdbench::smoke() ? 1 : 3;
}
int startsWithoutWaits()
{
    return kvdbench::smoke() ? 1 : 5;
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The idle time measured in one of the benchmark's starts.
std::chrono::duration<double> idleSeconds(int startsOfBenchmark)
{
    return std::chrono::duration<double>((kvdbench::smoke() ? 1.0 : 10.0) / startsOfBenchmark);
}

// Lets the start of the run mode settle before the idle time is taken.
void settle()
{
    std::this_thread::sleep_for(kvdbench::smoke() ? 200ms : 500ms);
}

// The reading of a CPU-time clock in seconds; NaN when it cannot be read.
double cpuSeconds(clockid_t clock)
{
    timespec now{};
    if (::clock_gettime(clock, &now) != 0) {
        return NAN;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Processor time of all threads of the process so far, in seconds; NaN when it cannot be read.
double processSeconds(pid_t pid)
{
    clockid_t clock{};
    return ::clock_getcpuclockid(pid, &clock) == 0 ? cpuSeconds(clock) : NAN;
}

// A thread that does nothing but wake every 10 ms; measures its own processor time.
class BareWaker {
public:
    BareWaker()
        : m_thread([this] {
              while (!m_stop.load()) {
                  std::this_thread::sleep_for(10ms);
              }
          })
    {
    }
    ~BareWaker()
    {
        m_stop.store(true);
        m_thread.join();
    }
    BareWaker(const BareWaker&) = delete;
    BareWaker& operator=(const BareWaker&) = delete;

    double seconds()
    {
        clockid_t clock{};
        return ::pthread_getcpuclockid(m_thread.native_handle(), &clock) == 0 ? cpuSeconds(clock) : NAN;
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The program on the root, started with the arguments and waited for until the run mode's
// "Start"; null, with the reason in why, when it did not get there. bootSeconds is the time from
// the start of the process. The waits are the machine's for a trace monitor and on the welcome
// screen, in milliseconds.
struct Waits {
    const char* monitorMs;
    const char* welcomeMs;
};
constexpr Waits kNoWaits{"0", "0"};

std::unique_ptr<apptest::EmulatorProcess> startToSewing(const std::string& root, Waits waits, double& bootSeconds,
                                                        std::string& why)
{
    const auto started = Clock::now();
    auto emulator = std::make_unique<apptest::EmulatorProcess>(
        std::vector<std::string>{"--root", root, "--pc-port", "0", "--trace", "SYM=Info", "--monitor-wait",
                                 waits.monitorMs, "--welcome-wait", waits.welcomeMs});
    if (!emulator->started() || !emulator->waitForText(kEnteringSewing, 60s)) {
        why = "the program did not reach Sewing";
        return nullptr;
    }
    // "Start" follows once every subsystem has entered the run mode; the wait wakes with the
    // output that shows it.
    if (!emulator->waitForTextAfter(kEnteringSewing, kStart, 60s)) {
        why = "the program did not start Sewing";
        return nullptr;
    }
    bootSeconds = secondsSince(started);
    return emulator;
}

// Percent of one core that the seconds of processor time are over the seconds of wall time.
double percentOfCore(double cpu, double wall)
{
    return 100.0 * cpu / wall;
}

// The bare waker's idle figure, measured in each start of the program.
kvdbench::HandedCounters g_bareWaker;

void BM_ProgramMachine(benchmark::State& state)
{
    for (auto _ : state) {
        apptest::TemporaryFolder root("kvd-bench");
        double bootSeconds = 0;
        std::string why;
        auto emulator = startToSewing(root / "machine", kNoWaits, bootSeconds, why);
        if (emulator == nullptr) {
            state.SkipWithError(why.c_str());
            return;
        }
        settle();
        BareWaker waker;
        const double programBefore = processSeconds(emulator->pid());
        const double wakerBefore = waker.seconds();
        const auto idleStart = Clock::now();
        std::this_thread::sleep_for(idleSeconds(startsWithoutWaits()));
        const double programAfter = processSeconds(emulator->pid());
        const double wakerAfter = waker.seconds();
        const double measured = secondsSince(idleStart);

        const auto requested = Clock::now();
        emulator->signal(SIGTERM);
        const int status = emulator->waitForExit(30s);
        const double endSeconds = secondsSince(requested);
        if (status != 0) {
            state.SkipWithError("the program did not end in order on SIGTERM");
            return;
        }
        state.SetIterationTime(bootSeconds);
        state.counters["boot_s"] = bootSeconds;
        state.counters["idle_pct"] = percentOfCore(programAfter - programBefore, measured);
        state.counters["sigterm_s"] = endSeconds;
        g_bareWaker.put({{"idle_pct", percentOfCore(wakerAfter - wakerBefore, measured)}});
    }
}

void BM_ProgramBareWaker(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(idleSeconds(startsWithoutWaits()).count());
    }
    g_bareWaker.take(state, {"idle_pct"});
}

// The start with the machine's waits: for a trace monitor, which no PC answers, and on the welcome
// screen. The program is killed afterwards (the process object's end): its orderly end is
// measured above.
void BM_ProgramMachineWaits(benchmark::State& state)
{
    for (auto _ : state) {
        apptest::TemporaryFolder root("kvd-bench");
        double bootSeconds = 0;
        std::string why;
        const Waits waits = kvdbench::smoke() ? Waits{"200", "100"} : Waits{"2000", "800"};
        auto emulator = startToSewing(root / "machine", waits, bootSeconds, why);
        if (emulator == nullptr) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(bootSeconds);
        state.counters["boot_s"] = bootSeconds;
    }
}

bool endsInOrder(apptest::EmulatorProcess& emulator)
{
    emulator.signal(SIGTERM);
    return emulator.waitForExit(30s) == 0;
}

// utime + stime of a thread's stat file, in seconds; NaN when it cannot be read.
double statSeconds(const std::string& statPath)
{
    std::ifstream file(statPath);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold blanks: the fields are counted after its end.
    std::size_t end = text.rfind(')');
    if (end == std::string::npos) {
        return NAN;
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
    if (utime < 0 || stime < 0) {
        return NAN;
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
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
    double bootSeconds = 0;
    std::string why;
    std::unique_ptr<apptest::EmulatorProcess> emulator = startToSewing(root, kNoWaits, bootSeconds, why);
    ::unsetenv("SDL_VIDEODRIVER");
    return emulator != nullptr && endsInOrder(*emulator);
}

// An EEPROM-held parameter (the length sensor's sensitivity A) and its factory value.
constexpr std::int32_t kEepromHeldParameter = 268;
constexpr std::int32_t kEepromHeldFactoryValue = 400;
// The parameter controller's port on the PC link and its commands there.
constexpr std::uint8_t kParameterPort = 1;
constexpr std::int32_t kChangeParameter = 3;
constexpr std::int32_t kSaveParameter = 5;

std::string parameterCommand(std::initializer_list<std::int32_t> fields)
{
    pclink::ValueWriter writer;
    for (const std::int32_t field : fields) {
        writer.i32(field);
    }
    return writer.bytes();
}

// Whether the EEPROM image of the root holds parameter data: its length word is set.
bool eepromHoldsParameters(const std::string& root)
{
    std::ifstream file(std::filesystem::path(root) / "work" / "EEPROM", std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::uint32_t length = kvdtest::imageWord(image, PLA::CEepromDevice::kParamDataOffset);
    return length != 0 && length != 0xFFFFFFFFu;
}

// Starts the program on the root, saves an EEPROM-held parameter at its factory value from the PC
// link and ends the program: the root of a machine in service, whose EEPROM holds its parameters as
// every machine's does once it was calibrated. Until then every start reads the EEPROM's empty
// parameter area in vain, three times 10 ms apart.
bool runOnceSavingParameters(const std::string& root)
{
    double bootSeconds = 0;
    std::string why;
    std::unique_ptr<apptest::EmulatorProcess> emulator = startToSewing(root, kNoWaits, bootSeconds, why);
    if (emulator == nullptr) {
        return false;
    }
    std::ifstream portFile(std::filesystem::path(root) / "work" / "pc-link.port");
    unsigned port = 0;
    pclink::PcLinkClient pc;
    bool saved =
        (portFile >> port) && port > 0 && port <= 65535 && pc.connectServed(static_cast<std::uint16_t>(port)) &&
        pc.send(kParameterPort, parameterCommand({kChangeParameter, kEepromHeldParameter, kEepromHeldFactoryValue})) &&
        pc.send(kParameterPort, parameterCommand({kSaveParameter, kEepromHeldParameter}));
    const auto end = Clock::now() + 30s;
    while (saved && !eepromHoldsParameters(root)) {
        if (Clock::now() > end) {
            saved = false;
        }
        std::this_thread::sleep_for(10ms);
    }
    pc.disconnect();
    return endsInOrder(*emulator) && saved;
}

// The stat file of the program's video thread, which serves the control window (the program's only
// window here); empty when it has none (the window did not open, or closed).
std::string controlWindowThreadStat(pid_t pid)
{
    std::error_code error;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == "video") {
            return (task.path() / "stat").string();
        }
    }
    return std::string();
}

// A machine root that has run twice, to be given the registry entries that open the control window
// and show every item: prepared once for all repetitions. Null when it could not be prepared.
const apptest::TemporaryFolder* windowRoot()
{
    static const std::unique_ptr<apptest::TemporaryFolder> prepared = [] {
        auto folder = std::make_unique<apptest::TemporaryFolder>("kvd-bench");
        const std::string root = *folder / "machine";
        // The first start writes the display switch, the first with the window the items' keys.
        const std::string registry = root + "/registry/registry.txt";
        if (!runOnce(root, false) || !switchTheControlWindowOn(registry) || !runOnce(root, true) ||
            !switchTheControlWindowOn(registry)) {
            folder.reset();
        }
        return folder;
    }();
    return prepared.get();
}

// A machine root that has run once, for the starts that find their root seeded and their
// archives built: prepared once for all repetitions. Null when it could not be prepared.
const apptest::TemporaryFolder* usedRoot()
{
    static const std::unique_ptr<apptest::TemporaryFolder> prepared = [] {
        auto folder = std::make_unique<apptest::TemporaryFolder>("kvd-bench");
        if (!runOnceSavingParameters(*folder / "machine")) {
            folder.reset();
        }
        return folder;
    }();
    return prepared.get();
}

// The start on a root that has run before: without the first start's seeding of the root from
// the factory data set and the building of its archives, which the start on a fresh root includes.
void BM_ProgramUsedRoot(benchmark::State& state)
{
    const apptest::TemporaryFolder* prepared = usedRoot();
    if (prepared == nullptr) {
        state.SkipWithError("the used root could not be prepared");
        return;
    }
    for (auto _ : state) {
        double bootSeconds = 0;
        std::string why;
        std::unique_ptr<apptest::EmulatorProcess> emulator =
            startToSewing(*prepared / "machine", kNoWaits, bootSeconds, why);
        if (emulator == nullptr || !endsInOrder(*emulator)) {
            state.SkipWithError(emulator == nullptr ? why.c_str() : "the program did not end in order on SIGTERM");
            return;
        }
        state.SetIterationTime(bootSeconds);
        state.counters["boot_s"] = bootSeconds;
    }
}

// The idle figure of the program without the window, measured in each repetition of the one with
// it.
kvdbench::HandedCounters g_withoutWindow;

// The idle program with its control window (every item window shown, SDL's offscreen driver asked
// for by name, as nobody looks here) against the program without it, both running over the same
// seconds, so that the load of the machine weighs on both alike.
void BM_ProgramControlWindow(benchmark::State& state)
{
    const apptest::TemporaryFolder* prepared = windowRoot();
    if (prepared == nullptr) {
        state.SkipWithError("the control window's root could not be prepared");
        return;
    }
    for (auto _ : state) {
        apptest::TemporaryFolder plain("kvd-bench");
        double bootSeconds = 0;
        std::string why;
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::unique_ptr<apptest::EmulatorProcess> withWindow =
            startToSewing(*prepared / "machine", kNoWaits, bootSeconds, why);
        ::unsetenv("SDL_VIDEODRIVER");
        std::unique_ptr<apptest::EmulatorProcess> without =
            startToSewing(plain / "machine", kNoWaits, bootSeconds, why);
        if (withWindow == nullptr || without == nullptr) {
            state.SkipWithError(why.c_str());
            return;
        }
        // Let the start of the run mode and the window's first frames settle.
        settle();
        const std::string windowStat = controlWindowThreadStat(withWindow->pid());
        if (windowStat.empty()) {
            state.SkipWithError("the control window did not open");
            return;
        }
        const double withBefore = processSeconds(withWindow->pid());
        const double withoutBefore = processSeconds(without->pid());
        const double windowBefore = statSeconds(windowStat);
        const auto idleStart = Clock::now();
        std::this_thread::sleep_for(idleSeconds(starts()));
        const double withAfter = processSeconds(withWindow->pid());
        const double withoutAfter = processSeconds(without->pid());
        const double windowAfter = statSeconds(windowStat);
        const double measured = secondsSince(idleStart);
        if (!endsInOrder(*withWindow) || !endsInOrder(*without)) {
            state.SkipWithError("the program did not end in order on SIGTERM");
            return;
        }
        const double with = percentOfCore(withAfter - withBefore, measured);
        const double withoutPercent = percentOfCore(withoutAfter - withoutBefore, measured);
        state.SetIterationTime(idleSeconds(starts()).count());
        state.counters["idle_pct"] = with;
        state.counters["extra_pct"] = with - withoutPercent;
        // The window thread's own part of it, in clock ticks of 10 ms.
        state.counters["thread_pct"] = percentOfCore(windowAfter - windowBefore, measured);
        g_withoutWindow.put({{"idle_pct", withoutPercent}});
    }
}

void BM_ProgramWithoutWindow(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(idleSeconds(starts()).count());
    }
    g_withoutWindow.take(state, {"idle_pct"});
}

// One iteration a repetition, each a start of the program (the smoke run makes one); the time of
// the machine's runs is the boot, of the others the idle time they measured.
const bool kProgramBenchmarksRegistered = kvdbench::registerLater([] {
    const struct {
        const char* name;
        void (*function)(benchmark::State&);
        int repetitions;
    } benchmarks[] = {
        {"BM_Program/kvd", BM_ProgramMachine, startsWithoutWaits()},
        {"BM_Program/bare_10ms_waker", BM_ProgramBareWaker, startsWithoutWaits()},
        {"BM_Program/machine_waits", BM_ProgramMachineWaits, starts()},
        {"BM_Program/used_root", BM_ProgramUsedRoot, starts()},
        {"BM_Program/control_window", BM_ProgramControlWindow, starts()},
        {"BM_Program/without_window", BM_ProgramWithoutWindow, starts()},
    };
    for (const auto& entry : benchmarks) {
        benchmark::RegisterBenchmark(entry.name, entry.function)
            ->Iterations(1)
            ->Repetitions(entry.repetitions)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
});

} // namespace

#define KVD_PROGRAM_RUN(name) "BM_Program/" name "/iterations:1/manual_time"

KVD_BENCH_FIGURE({"Idle program, % of a core (ref: bare 10 ms waker)", KVD_PROGRAM_RUN("kvd"),
                  KVD_PROGRAM_RUN("bare_10ms_waker"), kvdbench::Metric::Counter, "idle_pct",
                  kvdbench::Goal::ValueAtMost, 1.0});
// Each subsystem reports its end one 5 ms timeout after its terminate, and the program pauses
// 500 ms after "Bye": about 0.8 s is what the machine's life cycle takes; the goal leaves 0.1 s.
KVD_BENCH_FIGURE({"Orderly end after SIGTERM, s", KVD_PROGRAM_RUN("kvd"), nullptr, kvdbench::Metric::Counter,
                  "sigterm_s", kvdbench::Goal::ValueAtMost, 0.9});
// The machine waits 2 s for a trace monitor and shows its welcome screen 0.8 s; the goal leaves
// the start-up 0.1 s besides.
KVD_BENCH_FIGURE({"Boot to Sewing, s, with the machine's waits (2 s + 0.8 s)", KVD_PROGRAM_RUN("machine_waits"),
                  nullptr, kvdbench::Metric::Counter, "boot_s", kvdbench::Goal::ValueAtMost, 2.9});
// Started with --monitor-wait 0 --welcome-wait 0.
KVD_BENCH_FIGURE({"Boot to Sewing, s, without the machine's waits", KVD_PROGRAM_RUN("kvd"), nullptr,
                  kvdbench::Metric::Counter, "boot_s", kvdbench::Goal::ValueAtMost, 0.1});
// The start of a machine in service: the figure above without the first start's own work (seeding
// the root, building its archives, formatting the EEPROM) and without the empty EEPROM's three
// reads 10 ms apart.
KVD_BENCH_FIGURE({"Boot to Sewing, s, used root, parameters stored, without the waits", KVD_PROGRAM_RUN("used_root"),
                  nullptr, kvdbench::Metric::Counter, "boot_s", kvdbench::Goal::None, 0.0});
KVD_BENCH_FIGURE({"Idle with control window, % of a core (ref: without)", KVD_PROGRAM_RUN("control_window"),
                  KVD_PROGRAM_RUN("without_window"), kvdbench::Metric::Counter, "idle_pct", kvdbench::Goal::None, 0.0});
KVD_BENCH_FIGURE({"Control window's share at rest, percentage points", KVD_PROGRAM_RUN("control_window"), nullptr,
                  kvdbench::Metric::Counter, "extra_pct", kvdbench::Goal::ValueAtMost, 1.0});
#undef KVD_PROGRAM_RUN
