#include "framework/OSSWin32/COSServiceMGR.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <latch>
#include <string>
#include <thread>
#include <vector>

using ::testing::ExitedWithCode;

namespace {

class COSServiceMGRTest : public ::testing::Test {
protected:
    void SetUp() override { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR); }
    void TearDown() override { OSSI::IOSServiceMGR::deleteInstance(); }
};
using COSServiceMGRDeathTest = COSServiceMGRTest;

// Keeps the compiler from pairing away a new-expression with its delete.
void escapeAllocation(void* pointer)
{
    asm volatile("" : : "r"(pointer) : "memory");
}

TEST_F(COSServiceMGRTest, MemoryInfoFollowsTheCountingAllocator)
{
    std::uint32_t limit = 0;
    std::uint32_t usedBefore = 0;
    std::uint32_t usedDuring = 0;
    std::uint32_t usedAfter = 0;
    OSSI::IOSServiceMGR* services = OSSI::IOSServiceMGR::instance();

    services->getMemoryInfo(limit, usedBefore);
    char* block = new char[100];
    escapeAllocation(block);
    services->getMemoryInfo(limit, usedDuring);
    delete[] block;
    services->getMemoryInfo(limit, usedAfter);

    EXPECT_EQ(limit, 44000000u);
    EXPECT_EQ(usedDuring - usedBefore, 100u);
    EXPECT_EQ(usedDuring - usedAfter, 100u);
}

TEST_F(COSServiceMGRTest, NameAndVersionText)
{
    OSSI::IOSServiceMGR* services = OSSI::IOSServiceMGR::instance();
    EXPECT_STREQ(services->getName(), "???");
    std::string text;
    services->getOSVersionText(text);
    EXPECT_EQ(text.rfind("Linux ", 0), 0u) << text;
    EXPECT_GT(text.size(), 6u) << "the kernel release follows the system name";
    EXPECT_LE(text.size(), 51u);
}

TEST_F(COSServiceMGRTest, RingWrapsAndAnswersEmpty)
{
    std::uint16_t ring[4] = {};
    std::uint16_t readIndex = 3;
    std::uint16_t writeIndex = 3;

    EXPECT_TRUE(OSSI::ringBufferPut(ring, writeIndex, readIndex, 1234, 4));
    EXPECT_EQ(ring[3], 1234);
    EXPECT_EQ(writeIndex, 0);
    EXPECT_EQ(OSSI::ringBufferGet(ring, readIndex, writeIndex, 4), 1234);
    EXPECT_EQ(readIndex, 0);
    EXPECT_EQ(OSSI::ringBufferGet(ring, readIndex, writeIndex, 4), 0xFFFF);
    EXPECT_EQ(readIndex, 0) << "a get from an empty ring leaves the index";
}

TEST_F(COSServiceMGRTest, PutTellsWhenTheRingIsFull)
{
    std::uint16_t ring[3] = {};
    std::uint16_t readIndex = 1;
    std::uint16_t writeIndex = 1;
    EXPECT_TRUE(OSSI::ringBufferPut(ring, writeIndex, readIndex, 10, 3));
    EXPECT_TRUE(OSSI::ringBufferPut(ring, writeIndex, readIndex, 11, 3));
    // The third put fills the last slot: the write index meets the read index.
    EXPECT_FALSE(OSSI::ringBufferPut(ring, writeIndex, readIndex, 12, 3));
    EXPECT_EQ(writeIndex, 1);
    EXPECT_EQ(ring[1], 10);
    EXPECT_EQ(ring[2], 11);
    EXPECT_EQ(ring[0], 12) << "the put never refuses";
}

TEST_F(COSServiceMGRDeathTest, RingIndexOutOfRangeIsFatal)
{
    std::uint16_t ring[4] = {};
    std::uint16_t inRange = 0;
    std::uint16_t outOfRange = 4;
    EXPECT_EXIT(OSSI::ringBufferGet(ring, outOfRange, inRange, 4), ExitedWithCode(3),
                "Assertion failed! \\(.*COSServiceMGR\\.cpp:179\\)");
    EXPECT_EXIT(OSSI::ringBufferPut(ring, outOfRange, inRange, 1, 4), ExitedWithCode(3),
                "Assertion failed! \\(.*COSServiceMGR\\.cpp:218\\)");
    EXPECT_EXIT(OSSI::ringBufferGet(ring, inRange, inRange, 0), ExitedWithCode(3),
                "Assertion failed! \\(.*COSServiceMGR\\.cpp:179\\)");
}

TEST_F(COSServiceMGRTest, CountersReturnTheNewValueAndWrap)
{
    struct Case {
        std::uint16_t start;
        bool increment;
        std::uint16_t want;
    };
    const Case cases[] = {{5, true, 6}, {5, false, 4}, {0xFFFF, true, 0}, {0, false, 0xFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.increment ? " +1" : " -1"));
        std::uint16_t counter = c.start;
        std::uint16_t result = c.increment ? OSSI::incrementCounter(&counter) : OSSI::decrementCounter(&counter);
        EXPECT_EQ(result, c.want);
        EXPECT_EQ(counter, c.want);
    }

    std::int32_t value = INT32_MAX;
    EXPECT_EQ(OSSI::interlockedIncrement(&value), INT32_MIN);
    EXPECT_EQ(OSSI::interlockedDecrement(&value), INT32_MAX);
    value = 0;
    EXPECT_EQ(OSSI::interlockedDecrement(&value), -1);
    EXPECT_EQ(value, -1);
}

TEST_F(COSServiceMGRTest, CountersStayExactUnderConcurrentThreads)
{
    constexpr int kPairs = 4;
    constexpr int kIncrements = 20000;
    constexpr int kDecrements = 15000;
    std::uint16_t counter = 60000; // passes 0xFFFF on the way up
    std::int32_t value = 0;
    std::latch start(2 * kPairs);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < kPairs; ++i) {
            threads.emplace_back([&] {
                start.arrive_and_wait();
                for (int n = 0; n < kIncrements; ++n) {
                    OSSI::incrementCounter(&counter);
                    OSSI::interlockedIncrement(&value);
                }
            });
            threads.emplace_back([&] {
                start.arrive_and_wait();
                for (int n = 0; n < kDecrements; ++n) {
                    OSSI::decrementCounter(&counter);
                    OSSI::interlockedDecrement(&value);
                }
            });
        }
    }
    EXPECT_EQ(counter, static_cast<std::uint16_t>(60000 + kPairs * (kIncrements - kDecrements)));
    EXPECT_EQ(value, kPairs * (kIncrements - kDecrements));
}

// Threads take indexes from a ring and put them back, as the memory pools do: no index may be
// handed out twice at once and none may be lost.
TEST_F(COSServiceMGRTest, RingHandsOutEachIndexOnceUnderConcurrentThreads)
{
    constexpr std::uint16_t kIndexes = 6;
    constexpr std::uint16_t kSize = kIndexes + 1;
    constexpr int kThreads = 8;
    constexpr int kRounds = 5000;
    std::uint16_t ring[kSize] = {0xFFFF};
    for (std::uint16_t i = 0; i < kIndexes; ++i) {
        ring[i + 1] = i;
    }
    std::uint16_t readIndex = 1;
    std::uint16_t writeIndex = 0;
    std::atomic<bool> inUse[kIndexes] = {};
    std::atomic<int> doubleHandOuts{0};
    std::atomic<int> fullReports{0};
    std::latch start(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                start.arrive_and_wait();
                for (int round = 0; round < kRounds; ++round) {
                    std::uint16_t index = OSSI::ringBufferGet(ring, readIndex, writeIndex, kSize);
                    if (index == 0xFFFF) {
                        continue;
                    }
                    if (inUse[index].exchange(true)) {
                        ++doubleHandOuts;
                    }
                    inUse[index] = false;
                    if (!OSSI::ringBufferPut(ring, writeIndex, readIndex, index, kSize)) {
                        ++fullReports;
                    }
                }
            });
        }
    }
    EXPECT_EQ(doubleHandOuts, 0);
    EXPECT_EQ(fullReports, 0);
    std::vector<int> seen(kIndexes, 0);
    for (std::uint16_t index; (index = OSSI::ringBufferGet(ring, readIndex, writeIndex, kSize)) != 0xFFFF;) {
        ASSERT_LT(index, kIndexes);
        ++seen[index];
    }
    EXPECT_EQ(seen, std::vector<int>(kIndexes, 1));
}

TEST_F(COSServiceMGRTest, TimeDifferenceIsSecondMinusFirst)
{
    struct Case {
        OSSI::TimeValue first;
        OSSI::TimeValue second;
        OSSI::TimeValue want;
    };
    const Case cases[] = {
        {{999999, 1}, {1, 2}, {2, 0}},           {{0, 0}, {0, 3}, {0, 3}},
        {{250000, 7}, {750000, 9}, {500000, 2}}, {{500000, 2}, {250000, 1}, {-250000, -1}},
        {{0, 5}, {999999, 4}, {-1, 0}},          {{0, 0}, {999999, 2000000000}, {999999, 2000000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first.seconds) + "." + std::to_string(c.first.microseconds) + " -> " +
                     std::to_string(c.second.seconds) + "." + std::to_string(c.second.microseconds));
        OSSI::TimeValue result{-7, -7};
        OSSI::getTimeDifference(c.first, c.second, result);
        EXPECT_EQ(result.microseconds, c.want.microseconds);
        EXPECT_EQ(result.seconds, c.want.seconds);
    }
}

TEST_F(COSServiceMGRTest, ElapsedMicrosecondsBetweenStamps)
{
    // Stamps of a machine that has run for months: the counter passes the points where
    // ticks x 1000000 no longer fits a signed (about 107 days) or an unsigned 64-bit number.
    constexpr std::int64_t kSignedLimit = INT64_MAX / 1000000;
    constexpr std::int64_t kUnsignedLimit = static_cast<std::int64_t>(UINT64_MAX / 1000000);
    struct Case {
        std::int64_t start;
        std::int64_t end;
        std::int64_t want;
    };
    const Case cases[] = {
        {5, 5, 0},
        {1000, 2500, 1500},
        {kSignedLimit - 500000, kSignedLimit + 500000, 1000000},
        {kUnsignedLimit + 1234567, kUnsignedLimit - 1, -1234568},
        {kUnsignedLimit * 2, kUnsignedLimit * 2 + 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.end));
        EXPECT_EQ(OSSI::getElapsedMicroseconds(c.start, c.end), c.want);
    }

    std::int64_t first = 0;
    std::int64_t second = 0;
    OSSI::getTimeStamp(first);
    OSSI::getTimeStamp(second);
    EXPECT_GE(OSSI::getElapsedMicroseconds(first, second), 0) << "the counter is monotonic";
}

TEST_F(COSServiceMGRTest, CurrentTimeReadsTheSameCounterAsTheStamps)
{
    std::int64_t before = 0;
    std::int64_t after = 0;
    OSSI::TimeValue now;
    OSSI::getTimeStamp(before);
    OSSI::getCurrentTime(now);
    OSSI::getTimeStamp(after);

    EXPECT_GE(now.microseconds, 0);
    EXPECT_LE(now.microseconds, 999999);
    std::int64_t nowMicroseconds = std::int64_t{now.seconds} * 1000000 + now.microseconds;
    EXPECT_LE(before, nowMicroseconds);
    EXPECT_LE(nowMicroseconds, after);
}

} // namespace
