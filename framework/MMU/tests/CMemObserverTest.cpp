/*
 * Checks the tally of live observer objects per class, with its current number and its peak. The
 * tally is brought up to date when the counts are asked for, so a peak is the highest number that
 * such a call has seen, not the highest that ever existed. Entries outlive the objects and the
 * tests, so the order of the tests matters within one process: the first expects an empty map,
 * while the later ones check current counts or bound the peak from above.
 */
#include "framework/MMU/CMemObserver.h"

#include "framework/BTI/CMutex.h"
#include "framework/BTI/CMutexGuard.h"
#include "framework/BTI/RunTimeClassName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {
// They come and go on other threads while the test counts: they name their class.
class Watched : public MMU::CMemObserver {
public:
    // While the base constructor or destructor runs, typeid of the object would give CMemObserver;
    // passing the type keeps the class right for a count taken at such a moment.
    Watched() : CMemObserver(typeid(Watched)) {}
};
class Other : public MMU::CMemObserver {
public:
    Other() : CMemObserver(typeid(Other)) {}
};
class Plain : public MMU::CMemObserver {};

const std::string kWatched = BTI::runTimeClassName(typeid(Watched));
const std::string kOther = BTI::runTimeClassName(typeid(Other));
} // namespace

TEST(CMemObserver, CountsLiveObjectsPerClassAndKeepsThePeak)
{
    EXPECT_TRUE(MMU::CMemObserver::getClassCounts().empty());
    EXPECT_EQ(kWatched, "(anonymous namespace)::Watched") << "readable class names";
    auto first = std::make_unique<Watched>();
    auto second = std::make_unique<Watched>();
    Other other;
    second.reset();
    const MMU::CMemObserver::ClassCounts& counts = MMU::CMemObserver::getClassCounts();
    // The second one died before the first count: it was never seen alive.
    EXPECT_EQ(counts.at(kWatched).current, 1);
    EXPECT_EQ(counts.at(kWatched).peak, 1);
    EXPECT_EQ(counts.at(kOther).current, 1);

    auto third = std::make_unique<Watched>();
    // first and third are alive at this call, which is what lifts the peak to 2.
    EXPECT_EQ(MMU::CMemObserver::getClassCounts().at(kWatched).peak, 2);
    first.reset();
    const auto& oneLeft = MMU::CMemObserver::getClassCounts();
    EXPECT_EQ(oneLeft.at(kWatched).current, 1);
    EXPECT_EQ(oneLeft.at(kWatched).peak, 2);
    third.reset();
    const auto& after = MMU::CMemObserver::getClassCounts();
    EXPECT_EQ(after.at(kWatched).current, 0);
    EXPECT_EQ(after.at(kWatched).peak, 2);
}

TEST(CMemObserver, CopiesAreCountedAsObjectsOfTheirOwn)
{
    Watched original;
    // A copy constructor that did not register the new object would leave the count at 1.
    Watched copy(original);
    EXPECT_EQ(MMU::CMemObserver::getClassCounts().at(kWatched).current, 2);
    // A class that does not name itself is counted under its run-time class.
    Plain plain;
    Plain plainCopy(plain);
    EXPECT_EQ(MMU::CMemObserver::getClassCounts().at(BTI::runTimeClassName(typeid(Plain))).current, 2);
}

TEST(CMemObserver, ObjectsComingAndGoingOnOtherThreadsLeaveExactCounts)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    std::vector<std::unique_ptr<Watched>> kept;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The kept objects, one per worker, give the lower bound of 4. Each worker adds at most
        // one local Watched at a time, which gives the upper bound of 8, and at most one Other,
        // which bounds that class by 4.
        kept.push_back(std::make_unique<Watched>());
        workers.emplace_back([] {
            for (int round = 0; round < kRounds; ++round) {
                auto transient = std::make_unique<Other>();
                Watched local;
            }
        });
    }
    // Counts taken while the workers run never see fewer than the kept objects nor more than
    // every object that can be alive at once.
    for (int count = 0; count < 100; ++count) {
        // The call returns a reference, so the lock is held until the last entry has been read and
        // dropped at the end of each round.
        BTI::CMutexGuard guard(MMU::CMemObserver::registryMutex());
        const auto& counts = MMU::CMemObserver::getClassCounts();
        const auto watched = counts.find(kWatched);
        ASSERT_NE(watched, counts.end());
        EXPECT_GE(watched->second.current, kThreads);
        EXPECT_LE(watched->second.current, 2 * kThreads);
        const auto other = counts.find(kOther);
        // Other has no entry as long as no count has caught one alive, so a missing entry is
        // accepted here and read as 0 at the end.
        if (other != counts.end()) {
            EXPECT_LE(other->second.current, kThreads);
        }
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // The workers have been joined, so the counts can be read without the guard.
    const auto& counts = MMU::CMemObserver::getClassCounts();
    EXPECT_EQ(counts.at(kWatched).current, kThreads);
    EXPECT_LE(counts.at(kWatched).peak, 2 * kThreads);
    EXPECT_EQ(counts.count(kOther) == 0 ? 0 : counts.at(kOther).current, 0);
}
