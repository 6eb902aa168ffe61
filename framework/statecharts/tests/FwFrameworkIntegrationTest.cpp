// Reactive objects on several framework threads play a ping-pong match, wait for a timeout in
// simulated time, leave through a null transition, and end with the framework.
#include "framework/statecharts/tests/FwTestSupport.h"

#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutScheduler.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>

using fwtest::TestLeaf;
using fwtest::TestReactive;
using kvdtest::waitUntil;

namespace {

constexpr std::int32_t kPingEvent = 10;
constexpr std::int32_t kPongEvent = 11;
constexpr std::int32_t kRallyTimeout = 1;
constexpr int kRallies = 200;

// Serves pings and, after the last rally, waits a simulated second before it moves through a
// null transition into its final state.
class Player : public TestReactive {
public:
    explicit Player(FwThread* thread) : TestReactive(thread)
    {
        playing = addLeaf();
        waiting = addLeaf();
        leaving = addLeaf(true);
        done = addLeaf();
        playing->handler = [this](std::int32_t id) {
            if (id != kPongEvent) return 0;
            seenThreads.add(static_cast<int>(platform::currentThreadId()));
            if (++rallies == kRallies) {
                transition(playing, waiting);
                getThread()->scheduleTimeout(1000, kRallyTimeout, this);
                return 1;
            }
            partner->send(new FwEvent(kPingEvent));
            return 1;
        };
        waiting->handler = [this](std::int32_t id) {
            if (id != FwEvent::kTimeoutEventId) return 0;
            timedOutAt = FwTimeoutScheduler::existingInstance()->getCurrentTime();
            transition(waiting, leaving);
            return 1;
        };
        leaving->handler = [this](std::int32_t id) {
            if (id != FwEvent::kNullEventId) return 0;
            transition(leaving, done);
            finished = true;
            return 1;
        };
        setInitial(playing);
    }
    TestReactive* partner = nullptr;
    TestLeaf* playing;
    TestLeaf* waiting;
    TestLeaf* leaving;
    TestLeaf* done;
    int rallies = 0;
    std::atomic<std::uint32_t> timedOutAt{0};
    std::atomic<bool> finished{false};
    fwtest::Record seenThreads;
};

class Returner : public TestReactive {
public:
    explicit Returner(FwThread* thread) : TestReactive(thread)
    {
        TestLeaf* leaf = addLeaf();
        leaf->handler = [this](std::int32_t id) {
            if (id != kPingEvent) return 0;
            ++returned;
            partner->send(new FwEvent(kPongEvent));
            return 1;
        };
        setInitial(leaf);
    }
    TestReactive* partner = nullptr;
    std::atomic<int> returned{0};
};

} // namespace

TEST(FwFramework, ObjectsOnSeveralThreadsExchangeEventsWaitInSimulatedTimeAndEndInOrder)
{
    static FwManualTickTimerFactory ticks;
    ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
    ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, false));
    FWK::start(true);

    auto* playerThread = new FwThread;
    auto* returnerThread = new FwThread;
    auto* player = new Player(playerThread);
    auto* returner = new Returner(returnerThread);
    auto* spectator = new Returner(nullptr); // on the main thread
    player->partner = returner;
    returner->partner = player;
    spectator->partner = player;
    player->startBehavior();
    returner->startBehavior();
    spectator->startBehavior();
    playerThread->start();
    returnerThread->start();

    returner->send(new FwEvent(kPingEvent));
    spectator->send(new FwEvent(kPingEvent)); // one extra pong from the main thread
    // Simulated time: the clock jumps once every thread is idle after the last rally.
    ASSERT_TRUE(waitUntil([&] {
        ticks.tick();
        return player->finished.load();
    }));

    EXPECT_EQ(player->rallies, kRallies);
    // Two rallies were served (one from the main thread); the pong of the one still running
    // when the last rally ended is returned, maybe only after the clock jumped (an event on its
    // way to an idle thread does not hold simulated time), and then ignored.
    EXPECT_TRUE(waitUntil([&] { return returner->returned.load() + spectator->returned.load() == kRallies + 1; }));
    EXPECT_EQ(player->timedOutAt.load(), 1000u);
    EXPECT_EQ(player->getNullConfigs(), 0u);
    std::vector<int> threads = player->seenThreads.values();
    EXPECT_TRUE(std::all_of(threads.begin(), threads.end(),
                            [&](int id) { return static_cast<std::uint32_t>(id) == playerThread->getOsThreadId(); }));

    std::uint32_t playerOsId = playerThread->getOsThreadId();
    std::uint32_t returnerOsId = returnerThread->getOsThreadId();
    FWK::end();
    EXPECT_EQ(FwThread::findByOsThreadId(playerOsId), nullptr);
    EXPECT_EQ(FwThread::findByOsThreadId(returnerOsId), nullptr);
    EXPECT_EQ(FwTimeoutScheduler::existingInstance(), nullptr);
    delete spectator;
    delete returner;
    delete player;
}
