/*
 * Keeps the benchmark program's shared settings and its two registration lists, and supplies the
 * counting and copying helpers the benchmarks call. Static initialisers fill the lists before
 * main; the settings must be set before runLateRegistrations, since the registrations it calls may
 * read them. The state here has no locking.
 */
#include "bench/BenchSupport.h"

#include "bench/BenchSummary.h"
#include "framework/OSSI/CountingAllocator.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/statecharts/FwBlockPool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace kvdbench {

namespace {

bool g_smoke = false;
int g_repetitions = 1;

std::vector<Figure>& figures()
{
    // Built on the first call, so a static initialiser in another source can add to it whatever
    // order the sources are initialised in.
    static std::vector<Figure> all;
    return all;
}

std::vector<void (*)()>& lateRegistrations()
{
    static std::vector<void (*)()> all;
    return all;
}

} // namespace

bool smoke()
{
    return g_smoke;
}

void setSmoke(bool on)
{
    g_smoke = on;
}

int repetitions()
{
    return g_repetitions;
}

void setRepetitions(int count)
{
    // Zero and negative counts become 1, so a caller may divide by repetitions().
    g_repetitions = count < 1 ? 1 : count;
}

bool addFigure(const Figure& figure)
{
    figures().push_back(figure);
    // The constant result gives KVD_BENCH_FIGURE a value to initialise its static with, which is
    // what makes the call run at start-up.
    return true;
}

bool registerLater(void (*registration)())
{
    lateRegistrations().push_back(registration);
    return true;
}

void runLateRegistrations()
{
    // A registration must not call registerLater: growing the vector would invalidate this loop.
    for (void (*registration)() : lateRegistrations()) {
        registration();
    }
}

const std::vector<Figure>& allFigures()
{
    return figures();
}

void useOsServices()
{
    struct OsServices {
        OsServices() { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR); }
        ~OsServices() { OSSI::IOSServiceMGR::deleteInstance(); }
    };
    // Constructed by the first call only; later calls find it made.
    static const OsServices services;
}

std::uint64_t allocationCount()
{
    return OSSI::getAllocationCount();
}

std::uint64_t poolBlockCount()
{
    return FwBlockPool::getBlocksHandedToThisThread();
}

void BlocksTaken::report(benchmark::State& state) const
{
    // Call after the timed loop, on the thread that made this object, as the pool count is per
    // thread: 500 blocks over 100 iterations report 5.
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocationCount() - m_heap) / iterations;
    state.counters["pool_blocks"] = static_cast<double>(poolBlockCount() - m_pool) / iterations;
}

void HandedCounters::put(std::map<std::string, double> counters)
{
    m_pending.push_back(std::move(counters));
}

std::map<std::string, double> HandedCounters::take(benchmark::State& state, const std::vector<std::string>& names)
{
    std::map<std::string, double> handed;
    if (!m_pending.empty()) {
        handed = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
    }
    std::map<std::string, double> taken;
    for (const std::string& name : names) {
        auto found = handed.find(name);
        // A name absent from the handed counters also gives NaN, not 0.
        taken[name] = found != handed.end() ? found->second : NAN;
        state.counters[name] = taken[name];
    }
    return taken;
}

void copyFinishedFrames(benchmark::State& state, std::size_t pixels)
{
    std::vector<std::uint32_t> finished(pixels, 0x00DCE4ECU);
    std::vector<std::uint32_t> shown(pixels);
    for (auto _ : state) {
        std::memcpy(shown.data(), finished.data(), pixels * sizeof(std::uint32_t));
        // Nothing reads the copy, so these two calls keep the compiler from dropping it.
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
}

} // namespace kvdbench
