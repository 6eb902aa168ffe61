// Events through the framework's queues. Same thread: an event sent to a reactive object of the
// calling thread and dispatched by that thread's loop, against handing the event to the object
// directly as the loop does after taking it from the queue; the blocks each event takes, from the
// heap and from the framework's block pool, are counted too. Two threads: a ping-pong between
// reactive objects on two framework threads, against two plain threads passing the ball through
// two mailboxes of a std::mutex and a std::condition_variable each, the floor of any blocking
// hand-over.
#include "bench/BenchSupport.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "platform/PlatformThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;
using Clock = std::chrono::steady_clock;

constexpr std::int32_t kTick = 1;
constexpr std::int32_t kServe = 2;
constexpr std::int32_t kPing = 3;
constexpr std::int32_t kPong = 4;

// A framework thread whose loop runs on the calling thread, one pass at a time, as the main
// thread's loop does when it is not forked.
class CallerThread : public FwThread {
public:
    CallerThread() : FwThread(WrapCurrentThread{}, kFwDefaultThreadPreset) {}
    void dispatchQueued()
    {
        FwReactive* last = nullptr;
        dispatchQueuedEvents(&last);
    }
};

// A reactive object with a statechart of one state that takes every event and counts it.
class Counter : public FwReactive {
public:
    explicit Counter(FwThread* thread) : FwReactive(thread, false), m_leaf(this, &m_root, &m_root, {&Counter::onEvent})
    {
        m_root.setDefault(&m_leaf);
        setRootState(&m_root);
        startBehavior();
    }
    ~Counter() override { setRootState(nullptr); }
    std::uint64_t handled() const { return m_handled; }

private:
    friend FWK::CLeaf<Counter>;
    std::int32_t onEvent(std::int32_t)
    {
        ++m_handled;
        return 1;
    }

    FWK::CRootState m_root;
    FWK::CLeaf<Counter> m_leaf;
    std::uint64_t m_handled = 0;
};

// The C library takes its locks (and its heap's) more cheaply while a process has never had a
// second thread; the machine's process always has many, and so must a run that measures locks.
void becomeMultiThreaded()
{
    static const bool started = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)started;
}

void finish(benchmark::State& state, const Counter& counter, const kvdbench::BlocksTaken& blocks,
            std::uint64_t untimed = 0)
{
    blocks.report(state);
    if (counter.handled() - untimed != static_cast<std::uint64_t>(state.iterations())) {
        state.SkipWithError("not every event was handled");
    }
}

void BM_SendDispatch_direct(benchmark::State& state)
{
    becomeMultiThreaded();
    CallerThread thread;
    Counter counter(&thread);
    FwEvent event(kTick);
    event.setDeleteAfterConsume(false);
    const kvdbench::BlocksTaken blocks;
    for (auto _ : state) {
        counter.consumeEvent(&event);
    }
    finish(state, counter, blocks);
}

void BM_SendDispatch_kvd(benchmark::State& state)
{
    becomeMultiThreaded();
    CallerThread thread;
    Counter counter(&thread);
    // A few events first, untimed: what the first sends set up once is not a cost per event.
    for (int i = 0; i < 8; ++i) {
        counter.send(new FwEvent(kTick));
        thread.dispatchQueued();
    }
    const std::uint64_t warmUp = counter.handled();
    const kvdbench::BlocksTaken blocks;
    for (auto _ : state) {
        counter.send(new FwEvent(kTick));
        thread.dispatchQueued();
    }
    finish(state, counter, blocks, warmUp);
}

// --- ping-pong between two threads ------------------------------------------------------------

// Round trips per timed iteration.
int rallyLength()
{
    return kvdbench::smoke() ? 10 : 1000;
}

// Round-trip times in microseconds; p50 and p99 become the counters "p50_us" and "p99_us".
void reportPercentiles(benchmark::State& state, std::vector<double>& samples)
{
    if (samples.empty()) {
        state.SkipWithError("no round trip measured");
        return;
    }
    auto at = [&samples](double fraction) {
        auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
        std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
        return samples[index];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}

double microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Answers every ping with a pong to the ping's sender.
class Returner : public FwReactive {
public:
    explicit Returner(FwThread* thread) : FwReactive(thread, false) {}
    FwReactive* partner = nullptr;
    std::int32_t handleEvent(FwEvent* event) override
    {
        if (event->getId() == kPing) {
            partner->send(new FwEvent(kPong));
        }
        return kConsumed;
    }
};

// Serves a rally of pings when asked to and times each round trip; counts the rallies it ended.
class Server : public FwReactive {
public:
    explicit Server(FwThread* thread) : FwReactive(thread, false) {}
    FwReactive* partner = nullptr;
    std::vector<double> samples;
    int remaining = 0;
    std::atomic<std::uint32_t> rallies{0};

    std::int32_t handleEvent(FwEvent* event) override
    {
        if (event->getId() == kPong) {
            samples.push_back(microsecondsSince(m_sent));
            if (--remaining == 0) {
                rallies.fetch_add(1, std::memory_order_release);
                rallies.notify_one();
                return kConsumed;
            }
        } else if (event->getId() != kServe) {
            return kConsumed;
        }
        m_sent = Clock::now();
        partner->send(new FwEvent(kPing));
        return kConsumed;
    }

private:
    Clock::time_point m_sent;
};

// Returns once the thread has finished every dispatch it began before: a reactive of its own
// takes one event, fulfils its promise and ends, and the loop deletes it.
void drain(FwThread* thread)
{
    class Drain : public FwReactive {
    public:
        explicit Drain(FwThread* thread) : FwReactive(thread, false) {}
        std::int32_t handleEvent(FwEvent*) override
        {
            setReachedTerminate();
            done.set_value();
            return kConsumed;
        }
        std::promise<void> done;
    };
    auto* last = new Drain(thread);
    std::future<void> done = last->done.get_future();
    last->send(new FwEvent(kTick));
    done.wait();
}

// Ends a started framework thread and waits for it; the thread deletes itself.
void endThread(FwThread* thread)
{
    platform::ThreadHandle handle = platform::duplicateThreadHandle(thread->getOsHandle());
    thread->queueEvent(new FwEvent(FwEvent::kEndThreadEventId), 0);
    platform::waitForThread(handle, -1);
    platform::closeThreadHandle(handle);
}

void BM_PingPong_kvd(benchmark::State& state)
{
    auto* serving = new FwThread;
    auto* returning = new FwThread;
    {
        Server server(serving);
        Returner returner(returning);
        server.partner = &returner;
        returner.partner = &server;
        serving->start();
        returning->start();
        for (auto _ : state) {
            // The rally's fields go over with the send and come back with the rally count.
            server.remaining = rallyLength();
            const std::uint32_t ended = server.rallies.load(std::memory_order_acquire);
            server.send(new FwEvent(kServe));
            server.rallies.wait(ended, std::memory_order_acquire);
        }
        drain(serving);
        drain(returning);
        reportPercentiles(state, server.samples);
    }
    endThread(serving);
    endThread(returning);
}

// A plain thread's mailbox for one ball: its own mutex and condition variable. The poster sets
// the flag under the mutex and wakes the owner after releasing it, so that the woken thread does
// not run into the lock still held (see NOTE 1).
class Mailbox {
public:
    void post()
    {
        {
            std::lock_guard lock(m_mutex);
            m_full = true;
        }
        m_arrived.notify_one();
    }
    void close()
    {
        {
            std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_arrived.notify_one();
    }
    // Waits for the ball; false once the box is closed.
    bool take()
    {
        std::unique_lock lock(m_mutex);
        m_arrived.wait(lock, [this] { return m_full || m_closed; });
        const bool ball = m_full;
        m_full = false;
        return ball;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    bool m_full = false;
    bool m_closed = false;
};

// The floor: two plain threads, each with its mailbox, the best plain practice of a blocking
// hand-over between two threads.
void BM_PingPong_floor(benchmark::State& state)
{
    // Both boxes outlive both threads: a poster's notify after its unlock finds its box alive.
    Mailbox toReturner;
    Mailbox toServer;
    std::thread returner([&] {
        while (toReturner.take()) {
            toServer.post();
        }
    });
    std::vector<double> samples;
    for (auto _ : state) {
        for (int i = rallyLength(); i > 0; --i) {
            const Clock::time_point sent = Clock::now();
            toReturner.post();
            toServer.take();
            samples.push_back(microsecondsSince(sent));
        }
    }
    toReturner.close();
    returner.join();
    reportPercentiles(state, samples);
}

} // namespace

BENCHMARK(BM_SendDispatch_direct)->Name("BM_SendDispatch/direct");
BENCHMARK(BM_SendDispatch_kvd)->Name("BM_SendDispatch/kvd");
BENCHMARK(BM_PingPong_kvd)->Name("BM_PingPong/kvd")->UseRealTime();
BENCHMARK(BM_PingPong_floor)->Name("BM_PingPong/floor")->UseRealTime();

KVD_BENCH_FIGURE({"same-thread send + dispatch, ns: send / direct", "BM_SendDispatch/kvd", "BM_SendDispatch/direct",
                  Metric::RealTime, nullptr, Goal::RatioAtMost, 4});
// Every send takes its event from the block pool, and nothing else.
KVD_BENCH_FIGURE({"same-thread send + dispatch: heap blocks per event", "BM_SendDispatch/kvd", nullptr, Metric::Counter,
                  "allocs", Goal::ValueAtMost, 0});
KVD_BENCH_FIGURE({"same-thread send + dispatch: pool blocks per event", "BM_SendDispatch/kvd", nullptr, Metric::Counter,
                  "pool_blocks", Goal::ValueAtMost, 1});
KVD_BENCH_FIGURE({"ping-pong round trip p50, us: framework / floor", "BM_PingPong/kvd/real_time",
                  "BM_PingPong/floor/real_time", Metric::Counter, "p50_us", Goal::RatioAtMost, 1.2});
KVD_BENCH_FIGURE({"ping-pong round trip p99, us: framework / floor", "BM_PingPong/kvd/real_time",
                  "BM_PingPong/floor/real_time", Metric::Counter, "p99_us", Goal::RatioAtMost, 1.2});

// NOTE 1: A thread woken while the waker still holds the mutex wakes only to block on it again,
// a second sleep and wake-up per hand-over on a machine with a free core. The framework's queues
// signal under their lock by choice (a waker never touches the woken side's objects once the lock
// is released, see the design's thread rules); the floor is free of that rule, as both its
// mailboxes outlive both threads, and so takes the faster way.
