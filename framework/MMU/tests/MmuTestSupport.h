#pragma once
// Helpers for the package's tests: a fixture that installs the OS services (the pools' rings and
// the counters need them), a record of the pool reports, and the text of an assertion report.
#include "framework/MMU/PoolReports.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mmutest {

struct Report {
    std::string pool;
    std::uint32_t freeCount;
    bool operator==(const Report&) const = default;
};

inline void PrintTo(const Report& report, std::ostream* out)
{
    *out << "{" << report.pool << ", " << report.freeCount << "}";
}

// The end of a low state: the times the pool fell to its mark and the fewest blocks free.
struct EndReport {
    std::string pool;
    std::uint32_t timesLow;
    std::uint32_t fewestFree;
    bool operator==(const EndReport&) const = default;
};

inline void PrintTo(const EndReport& report, std::ostream* out)
{
    *out << "{" << report.pool << ", " << report.timesLow << " times, fewest " << report.fewestFree << "}";
}

// The reports that reached the installed handlers, from any thread.
class ReportLog {
public:
    static void install()
    {
        clear();
        // Recording does not allocate, so that tests can balance the heap around a report.
        {
            std::lock_guard lock(mutex());
            lows().reserve(kRoom);
            empties().reserve(kRoom);
            ends().reserve(kRoom);
        }
        MMU::setPoolLowHandler(onLow);
        MMU::setPoolEmptyHandler(onEmpty);
        MMU::setPoolLowEndedHandler(onEnded);
    }
    static void clear()
    {
        std::lock_guard lock(mutex());
        lows().clear();
        empties().clear();
        ends().clear();
    }
    static std::vector<EndReport> ended()
    {
        std::lock_guard lock(mutex());
        return ends();
    }
    static std::vector<Report> low()
    {
        std::lock_guard lock(mutex());
        return lows();
    }
    static std::vector<Report> empty()
    {
        std::lock_guard lock(mutex());
        return empties();
    }

private:
    static constexpr std::size_t kRoom = 64;

    static void onLow(const char* pool, std::uint32_t freeCount)
    {
        std::lock_guard lock(mutex());
        lows().push_back({pool, freeCount});
    }
    static void onEmpty(const char* pool, std::uint32_t freeCount)
    {
        std::lock_guard lock(mutex());
        empties().push_back({pool, freeCount});
    }
    static void onEnded(const char* pool, std::uint32_t timesLow, std::uint32_t fewestFree)
    {
        std::lock_guard lock(mutex());
        ends().push_back({pool, timesLow, fewestFree});
    }
    static std::vector<EndReport>& ends()
    {
        static std::vector<EndReport> reports;
        return reports;
    }
    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static std::vector<Report>& lows()
    {
        static std::vector<Report> reports;
        return reports;
    }
    static std::vector<Report>& empties()
    {
        static std::vector<Report> reports;
        return reports;
    }
};

// Installs the OS services for one test; removes them and any report handler at the end.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR); }
    void TearDown() override
    {
        MMU::setPoolLowHandler(nullptr);
        MMU::setPoolEmptyHandler(nullptr);
        MMU::setPoolLowEndedHandler(nullptr);
        OSSI::IOSServiceMGR::deleteInstance();
    }
};

// The assertion handler's report for a check in the file (a regular expression, dots escaped)
// at the line; any line when line is 0.
inline std::string assertionAt(const std::string& file, int line = 0)
{
    return "Assertion failed! \\(.*" + file + ":" + (line == 0 ? std::string("[0-9]+") : std::to_string(line)) + "\\)";
}

// Keeps the compiler from dropping a read or pairing away an allocation.
inline void escape(const void* pointer)
{
    asm volatile("" : : "r"(pointer) : "memory");
}

// Several threads copy, assign and drop pointers to the one object that `shared` holds (its
// `value` is 42), each keeping one copy until all have finished; then the caller's pointer goes
// first and the threads' copies after it. The object must be deleted once, by the last of them.
// countOf(pointer) tells the object's reference count.
template <class Ptr, class CountOf>
void shareAcrossThreads(Ptr& shared, CountOf countOf, const std::atomic<int>& deletions)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    constexpr std::size_t kLocal = 8;
    std::latch churned(kThreads);
    std::latch callerDropped(1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            Ptr mine = shared;
            std::vector<Ptr> local;
            local.reserve(kLocal);
            for (int round = 0; round < kRounds; ++round) {
                if (local.size() == kLocal) {
                    local.clear();
                }
                local.push_back(mine);
                Ptr other;
                other = local.front();
                other = Ptr();
            }
            local.clear();
            churned.count_down();
            callerDropped.wait();
            // Still there: an early delete shows up here as a use after free.
            EXPECT_EQ(mine->value, 42);
            mine = Ptr();
        });
    }
    churned.wait();
    EXPECT_EQ(deletions.load(), 0);
    EXPECT_EQ(countOf(shared), kThreads + 1) << "a change of the count was lost";
    shared = Ptr();
    callerDropped.count_down();
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(deletions.load(), 1);
}

} // namespace mmutest
