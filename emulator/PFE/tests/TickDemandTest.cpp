// The demand for the emulator's tick: the ticker goes on while a receiver keeps the tick or a
// request came since the tick began, rests otherwise, and the first request after that starts it
// once; requests from other threads never start a running ticker and never leave work without a
// tick (real threads).
#include "emulator/PFE/CTickDemand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// A ticker's timer that counts its starts and stops and fails the test on a start while it runs
// or a stop while it rests.
struct FakeTimer {
    static void start(void* timer)
    {
        auto* self = static_cast<FakeTimer*>(timer);
        EXPECT_FALSE(self->running.exchange(true)) << "started while running";
        ++self->starts;
    }
    static void stop(void* timer)
    {
        auto* self = static_cast<FakeTimer*>(timer);
        EXPECT_TRUE(self->running.exchange(false)) << "stopped while resting";
        ++self->stops;
        // A real timer's stop takes its table's lock: requests come in meanwhile.
        std::this_thread::yield();
    }
    PFE::CTickDemand::Control control() { return {&FakeTimer::start, &FakeTimer::stop, this}; }

    std::atomic<bool> running{true};
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
};

TEST(CTickDemand, TheTickerRestsAfterATickNobodyNeededAndTheNextRequestStartsItOnce)
{
    struct Case {
        const char* name;
        bool kept;
        bool requestDuringTick;
        bool goesOn;
    };
    const Case cases[] = {
        {"kept by a receiver", true, false, true},
        {"a request while the tick ran", false, true, true},
        {"needed by nobody", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PFE::CTickDemand demand;
        FakeTimer timer;
        demand.bind(timer.control());
        demand.beginTick();
        if (c.kept) {
            demand.keep();
        }
        if (c.requestDuringTick) {
            demand.request();
        }
        EXPECT_EQ(demand.endTick(), c.goesOn);
        EXPECT_EQ(demand.isResting(), !c.goesOn);
        EXPECT_EQ(timer.running.load(), c.goesOn);
        EXPECT_EQ(timer.starts.load(), 0);

        demand.request();
        demand.request();
        EXPECT_TRUE(timer.running.load());
        EXPECT_EQ(timer.starts.load(), c.goesOn ? 0 : 1) << "a resting ticker starts once";
        EXPECT_FALSE(demand.isResting());
    }
}

TEST(CTickDemand, AnUnboundDemandStartsNothingAndNeverStops)
{
    PFE::CTickDemand demand;
    FakeTimer timer;
    demand.bind(timer.control());
    demand.beginTick();
    ASSERT_FALSE(demand.endTick());
    demand.bind({});
    EXPECT_FALSE(demand.isResting()) << "unbinding forgets the rest";
    demand.request();
    EXPECT_EQ(timer.starts.load(), 0) << "the old ticker is not started again";
    demand.beginTick();
    EXPECT_TRUE(demand.endTick());
    EXPECT_EQ(timer.stops.load(), 1);
}

// Threads put work in and request ticks, in rounds, while the ticker thread takes all work on
// each tick and keeps the tick while it took some. After each round all its work must be taken: a
// wake-up lost between the ticker's rest and a request would leave work that no tick takes.
TEST(CTickDemand, WorkRequestedFromOtherThreadsIsAlwaysTakenByATick)
{
    constexpr int kThreads = 3;
    constexpr int kRounds = 2000;
    constexpr int kBurst = 4;
    PFE::CTickDemand demand;
    FakeTimer timer;
    demand.bind(timer.control());
    std::atomic<int> pending{0};
    std::atomic<int> taken{0};
    std::atomic<bool> end{false};

    std::thread ticker([&] {
        while (!end.load()) {
            if (!timer.running.load()) {
                std::this_thread::yield();
                continue;
            }
            demand.beginTick();
            const int work = pending.exchange(0);
            taken += work;
            if (work > 0) {
                demand.keep();
            }
            demand.endTick();
        }
    });
    std::barrier rounds(kThreads + 1);
    std::vector<std::thread> requesters;
    for (int i = 0; i < kThreads; ++i) {
        requesters.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                rounds.arrive_and_wait();
                for (int n = 0; n < kBurst; ++n) {
                    ++pending;
                    demand.request();
                }
                rounds.arrive_and_wait();
            }
        });
    }
    int lostRounds = 0;
    for (int round = 1; round <= kRounds; ++round) {
        rounds.arrive_and_wait();
        rounds.arrive_and_wait();
        const int requested = round * kThreads * kBurst;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (taken.load() < requested && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        if (taken.load() < requested) {
            ++lostRounds;
            // The next round's requests start the ticker again.
        }
    }
    for (std::thread& requester : requesters) {
        requester.join();
    }
    end = true;
    ticker.join();
    EXPECT_EQ(lostRounds, 0) << "rounds whose work was left without a tick";
    EXPECT_GT(timer.stops.load(), 0) << "the ticker never rested: the test showed nothing";
    EXPECT_EQ(timer.starts.load() + 1, timer.stops.load() + (timer.running.load() ? 1 : 0));
}

} // namespace
