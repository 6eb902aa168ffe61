#include "framework/OSSI/CountingAllocator.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwOsMessageQueue.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "framework/statecharts/FwOsThread.h"
#include "framework/statecharts/FwOsTickTimer.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

TEST(FwOsMessageQueue, GrowableQueueKeepsEveryEventInOrder)
{
    FwOsMessageQueue queue(true, 100);
    std::vector<std::unique_ptr<FwEvent>> events;
    for (int i = 0; i < 1000; ++i) {
        events.push_back(std::make_unique<FwEvent>(i + 1));
        ASSERT_TRUE(queue.put(events.back().get()));
        ASSERT_FALSE(queue.isFull());
    }
    FwEventList listed;
    queue.getMessageList(listed);
    ASSERT_EQ(listed.size(), 1000u);
    EXPECT_EQ(listed.front(), events.front().get());
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(queue.get(), events[i].get()) << "at " << i;
    }
    EXPECT_EQ(queue.get(), nullptr);
    EXPECT_TRUE(queue.isEmpty());
}

TEST(FwOsMessageQueue, FixedQueueOfSizeNHoldsNMinusOne)
{
    FwOsMessageQueue queue(false, 3);
    FwEvent a(1), b(2), c(3);
    EXPECT_TRUE(queue.put(&a));
    EXPECT_TRUE(queue.put(&b));
    EXPECT_TRUE(queue.isFull());
    EXPECT_FALSE(queue.put(&c));
    EXPECT_EQ(queue.get(), &a);
    EXPECT_TRUE(queue.put(&c)) << "the ring wraps once a slot is free";
    EXPECT_EQ(queue.get(), &b);
    EXPECT_EQ(queue.get(), &c);
    EXPECT_EQ(queue.get(), nullptr);
}

namespace {
// While set, every allocation above the counting allocator's notice threshold puts the notice
// into the queue, as the exception manager's low-memory handler posts to its reactive objects.
FwOsMessageQueue* g_noticeQueue = nullptr;
FwEvent g_notice(99);
void putNotice(std::uint32_t, std::uint32_t)
{
    if (FwOsMessageQueue* queue = std::exchange(g_noticeQueue, nullptr)) {
        queue->put(&g_notice);
    }
}
} // namespace

// The storage a growing queue allocates may call the memory-limit callback, which may post to
// this very queue on this thread: that put must neither wait for the put that grows nor land in
// a half-built ring.
TEST(FwOsMessageQueue, PutFromTheMemoryNoticeOfItsOwnGrowthComesFirst)
{
    // The shared ring, and the owner's own ring, which grows as the owner puts to itself.
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "the owner's own ring" : "the shared ring");
        FwOsMessageQueue queue(true, 4);
        if (owned) {
            queue.claimOwnership();
        }
        std::vector<std::unique_ptr<FwEvent>> events;
        FwEventList expected;
        // Enough to fill either ring; the last put grows it.
        const int fill = owned ? 100 : 3;
        for (int i = 0; i < fill; ++i) {
            events.push_back(std::make_unique<FwEvent>(i + 1));
            ASSERT_TRUE(queue.put(events.back().get()));
            expected.push_back(events.back().get());
        }
        if (!owned) {
            ASSERT_EQ(queue.getSlotCount(), 4u);
        }
        // Grows on the first put when the ring is full; the own ring's size is its own affair, so
        // the owner puts until the notice has come.
        void* padding = ::operator new(OSSI::kMemoryNoticeThreshold + 1 - OSSI::getAllocatedBytes());
        OSSI::setMemoryLimitCallback(putNotice);
        g_noticeQueue = &queue;
        FwEvent last(1000);
        bool put = true;
        std::vector<std::unique_ptr<FwEvent>> more;
        while (put && g_noticeQueue != nullptr && more.size() < 1000) {
            more.push_back(std::make_unique<FwEvent>(2000));
            put = queue.put(more.back().get());
            if (g_noticeQueue != nullptr) {
                expected.push_back(more.back().get());
            } else {
                expected.push_back(&g_notice);
                expected.push_back(more.back().get());
            }
        }
        OSSI::setMemoryLimitCallback(nullptr);
        g_noticeQueue = nullptr;
        ::operator delete(padding);

        EXPECT_TRUE(put);
        EXPECT_LT(more.size(), 1000u) << "the growth's allocation called the notice";
        if (!owned) {
            EXPECT_EQ(queue.getSlotCount(), 9u);
        }
        FwEventList listed;
        queue.getMessageList(listed);
        EXPECT_EQ(listed, expected);
        while (queue.get() != nullptr) {
        }
    }
}

namespace {

// Puts the event from a thread of its own, which has ended when this returns.
void putFromAnotherThread(FwOsMessageQueue& queue, FwEvent* event)
{
    std::thread([&queue, event] { EXPECT_TRUE(queue.put(event)); }).join();
}

} // namespace

// The owner's puts to itself skip the lock while the shared ring is empty; events must still come
// out in the order they were put, whoever put them.
TEST(FwOsMessageQueue, OwnersEventsKeepTheirPlaceAmongOtherThreadsEvents)
{
    FwOsMessageQueue queue(true, 4);
    queue.claimOwnership();
    std::vector<std::unique_ptr<FwEvent>> events;
    auto make = [&events](std::int32_t id) {
        events.push_back(std::make_unique<FwEvent>(id));
        return events.back().get();
    };
    FwEvent* a1 = make(1);
    FwEvent* a2 = make(2);
    FwEvent* b1 = make(11);
    FwEvent* a3 = make(3);
    FwEvent* b2 = make(12);
    FwEvent* a4 = make(4);
    FwEvent* a5 = make(5);

    ASSERT_TRUE(queue.put(a1));
    ASSERT_TRUE(queue.put(a2));
    putFromAnotherThread(queue, b1);
    ASSERT_TRUE(queue.put(a3)); // behind b1
    EXPECT_FALSE(queue.isEmpty());
    FwEventList listed;
    queue.getMessageList(listed);
    EXPECT_EQ(listed, (FwEventList{a1, a2, b1, a3}));

    EXPECT_EQ(queue.get(), a1);
    putFromAnotherThread(queue, b2);
    ASSERT_TRUE(queue.put(a4)); // behind b2
    EXPECT_EQ(queue.get(), a2);
    EXPECT_EQ(queue.get(), b1);
    EXPECT_EQ(queue.get(), a3);
    EXPECT_EQ(queue.get(), b2);
    ASSERT_TRUE(queue.put(a5)); // behind a4, still in the shared ring
    EXPECT_EQ(queue.get(), a4);
    EXPECT_EQ(queue.get(), a5);
    EXPECT_EQ(queue.get(), nullptr);
    EXPECT_TRUE(queue.isEmpty());

    // Many more than the rings hold at first.
    std::vector<FwEvent*> order;
    for (int i = 0; i < 300; ++i) {
        order.push_back(make(100 + i));
        if (i % 50 == 49) {
            putFromAnotherThread(queue, order.back());
        } else {
            ASSERT_TRUE(queue.put(order.back()));
        }
    }
    for (FwEvent* event : order) {
        ASSERT_EQ(queue.get(), event) << "event " << event->getId();
    }
    EXPECT_EQ(queue.get(), nullptr);
}

// A reactive object deleted on another thread than its own cancels its queued events there; the
// events its thread queued for itself must not escape the cancellation.
TEST(FwOsMessageQueue, CancellationOnAnotherThreadReachesTheOwnersOwnEvents)
{
    // Destinations are only compared, never called.
    alignas(FwReactive) char doomedStorage[1];
    alignas(FwReactive) char otherStorage[1];
    auto* doomed = reinterpret_cast<FwReactive*>(doomedStorage);
    auto* other = reinterpret_cast<FwReactive*>(otherStorage);

    FwOsMessageQueue queue(true, 4);
    queue.claimOwnership();
    FwEvent freed(1, doomed);
    FwEvent embedded(2, doomed); // not freed by the loop: taken out
    embedded.setDeleteAfterConsume(false);
    FwEvent kept(3, other);
    FwEvent later(4, doomed);
    ASSERT_TRUE(queue.put(&freed));
    ASSERT_TRUE(queue.put(&embedded));
    ASSERT_TRUE(queue.put(&kept));
    std::thread([&] { queue.cancelEventsFor(doomed); }).join();
    ASSERT_TRUE(queue.put(&later)); // after the cancellation: not cancelled

    EXPECT_EQ(queue.get(), &freed);
    EXPECT_EQ(freed.getId(), FwEvent::kCancelledEventId);
    EXPECT_EQ(queue.get(), &kept);
    EXPECT_EQ(kept.getId(), 3);
    EXPECT_EQ(queue.get(), &later);
    EXPECT_EQ(later.getId(), 4);
    EXPECT_EQ(queue.get(), nullptr);
}

// The main thread's loop moves to a new thread when it forks: what the old owner queued for
// itself goes to the new owner first.
TEST(FwOsMessageQueue, ReleasedOwnersEventsComeFirstForTheNextOwner)
{
    FwOsMessageQueue queue(true, 4);
    queue.claimOwnership();
    FwEvent a1(1), a2(2), b1(11), c1(21);
    ASSERT_TRUE(queue.put(&a1));
    ASSERT_TRUE(queue.put(&a2));
    putFromAnotherThread(queue, &b1);
    queue.releaseOwnership();
    EXPECT_FALSE(queue.isOwnedByCallingThread());

    std::vector<FwEvent*> taken;
    std::thread([&] {
        queue.claimOwnership();
        taken.push_back(queue.get());
        EXPECT_TRUE(queue.put(&c1));
        while (FwEvent* event = queue.get()) {
            taken.push_back(event);
        }
    }).join();
    EXPECT_EQ(taken, (std::vector<FwEvent*>{&a1, &a2, &b1, &c1}));
}

TEST(FwOsMessageQueue, PendWakesWhenAnotherThreadPuts)
{
    FwOsMessageQueue queue(true, 4);
    FwEvent event(1);
    std::atomic<FwEvent*> received{nullptr};
    std::thread consumer([&] {
        FwEvent* taken;
        while ((taken = queue.get()) == nullptr) {
            queue.pend();
        }
        received = taken;
    });
    queue.put(&event);
    consumer.join();
    EXPECT_EQ(received.load(), &event);
}

// The owner of a queue may delete it as soon as it has taken an event, as a framework thread
// that takes its end event does (FwThread::cleanupThread): the put that queued the event must be
// done with the queue and its flag by then. The consumer polls, so that it often takes the event
// before the put could signal it; a put that signalled after releasing the queue's lock would
// touch the deleted flag (ThreadSanitizer reports it in any such round).
TEST(FwOsMessageQueue, OwnerMayDeleteTheQueueAsSoonAsItHasTakenAnEvent)
{
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        auto queue = std::make_unique<FwOsMessageQueue>(true, 4);
        FwOsMessageQueue* target = queue.get();
        FwEvent event(1);
        std::atomic<bool> polling{false};
        std::thread owner([&polling, queue = std::move(queue)]() mutable {
            polling = true;
            while (queue->get() == nullptr) {
            }
            queue.reset();
        });
        while (!polling.load()) {
            std::this_thread::yield();
        }
        EXPECT_TRUE(target->put(&event));
        owner.join();
    }
}

// The same for an owner that waits in pend, which the put wakes after it has released the
// queue's lock: the owner, woken at once, may delete the queue while the put is still notifying.
// In every other round the put holds its wake-up back (as the tick does) for two queues, woken
// together when the scope ends. AddressSanitizer and ThreadSanitizer report a notification that
// reaches a deleted queue.
TEST(FwOsMessageQueue, WaitingOwnerMayDeleteTheQueueAsSoonAsItIsWoken)
{
    constexpr int kRounds = 400;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        FwEvent first(1);
        FwEvent second(2);
        std::atomic<int> taken{0};
        auto owner = [&taken](std::unique_ptr<FwOsMessageQueue> queue) {
            while (queue->get() == nullptr) {
                queue->pend();
            }
            queue.reset();
            ++taken;
        };
        auto queueA = std::make_unique<FwOsMessageQueue>(true, 4);
        auto queueB = std::make_unique<FwOsMessageQueue>(true, 4);
        FwOsMessageQueue* a = queueA.get();
        FwOsMessageQueue* b = queueB.get();
        std::thread ownerA(owner, std::move(queueA));
        std::thread ownerB(owner, std::move(queueB));
        if (round % 2 == 0) {
            EXPECT_TRUE(a->put(&first));
            EXPECT_TRUE(b->put(&second));
        } else {
            FwOsMessageQueue::HeldWakes held;
            EXPECT_TRUE(a->put(&first));
            EXPECT_TRUE(b->put(&second));
        }
        ownerA.join();
        ownerB.join();
        EXPECT_EQ(taken.load(), 2);
    }
}

// A wake-up held back is done when the scope ends: none is lost, whether a queue gets several
// events in the scope or a nested scope puts (the outer one holds its wake-ups).
TEST(FwOsMessageQueue, HeldWakesWakeEveryWaitingOwnerWhenTheScopeEnds)
{
    FwOsMessageQueue queueA(true, 4);
    FwOsMessageQueue queueB(true, 4);
    FwEvent events[] = {FwEvent(1), FwEvent(2), FwEvent(3), FwEvent(4), FwEvent(5), FwEvent(6)};
    auto takeAll = [](FwOsMessageQueue& queue, std::size_t count, std::atomic<std::size_t>& got) {
        while (got.load() < count) {
            if (queue.get() != nullptr) {
                ++got;
            } else {
                queue.pend();
            }
        }
    };
    std::atomic<std::size_t> gotA{0};
    std::atomic<std::size_t> gotB{0};
    std::thread ownerA([&] { takeAll(queueA, 2, gotA); });
    std::thread ownerB([&] { takeAll(queueB, 1, gotB); });
    {
        FwOsMessageQueue::HeldWakes outer;
        EXPECT_TRUE(queueA.put(&events[0]));
        {
            FwOsMessageQueue::HeldWakes inner;
            EXPECT_TRUE(queueB.put(&events[1]));
            EXPECT_TRUE(queueA.put(&events[2]));
        }
    }
    const bool woken = kvdtest::waitUntil([&] { return gotA.load() == 2 && gotB.load() == 1; });
    EXPECT_TRUE(woken) << "a held wake-up was lost";
    if (!woken) {
        // Puts that wake at once let the owners end.
        queueA.put(&events[3]);
        queueA.put(&events[4]);
        queueB.put(&events[5]);
    }
    ownerA.join();
    ownerB.join();
}

TEST(FwOsSync, EventFlagResetsItselfWhenAWaitTakesTheSignal)
{
    FwOsEventFlag flag;
    flag.signal();
    EXPECT_EQ(flag.wait(0), platform::kWaitSignalled);
    EXPECT_EQ(flag.wait(10), platform::kWaitTimeout);
    flag.signal();
    flag.reset();
    EXPECT_EQ(flag.wait(0), platform::kWaitTimeout);
}

TEST(FwOsSync, SemaphoreCountsUpToItsMaximum)
{
    FwOsSemaphore semaphore(1, 2);
    EXPECT_TRUE(semaphore.signal());
    EXPECT_FALSE(semaphore.signal());
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_FALSE(semaphore.wait(0));
}

TEST(FwOsSync, MutexIsReentrantForItsOwner)
{
    FwOsMutex mutex;
    mutex.lock();
    mutex.lock();
    mutex.unlock();
    std::atomic<bool> otherGotIt{false};
    std::thread other([&] {
        otherGotIt = mutex.getHandle()->tryLock();
        if (otherGotIt) mutex.unlock();
    });
    other.join();
    EXPECT_FALSE(otherGotIt.load()) << "still held once by this thread";
    mutex.unlock();
}

namespace {
std::atomic<int> g_spins{0};
std::uint32_t spinUntilTold(void*)
{
    while (!platform::threadMustEnd()) {
        ++g_spins;
        platform::sleepMs(1);
    }
    return 0;
}
} // namespace

TEST(FwOsThread, DeletingTheObjectOfARunningThreadFromAnotherThreadEndsIt)
{
    g_spins = 0; // a spinner of an earlier run of this test in the process has ended
    FwOsThread* thread = FwOsServiceFactory::instance().createThread(&spinUntilTold, nullptr, "spinner", 0);
    platform::ThreadHandle handle = platform::duplicateThreadHandle(thread->getHandle());
    EXPECT_EQ(g_spins.load(), 0) << "created suspended";
    thread->start();
    ASSERT_TRUE(kvdtest::waitUntil([] { return g_spins.load() > 0; }));
    delete thread;
    EXPECT_TRUE(platform::waitForThread(handle, 10000));
    platform::closeThreadHandle(handle);
}

TEST(FwOsThread, WaitOnThreadAnswersWhetherTheThreadEndedInTime)
{
    FwOsServiceFactory& factory = FwOsServiceFactory::instance();
    EXPECT_FALSE(factory.waitOnThread(nullptr, 0));
    FwOsThread* thread = factory.createThread(&spinUntilTold, nullptr, nullptr, 0);
    thread->setEndInDestructor(false);
    platform::ThreadHandle handle = platform::duplicateThreadHandle(thread->getHandle());
    thread->start();
    EXPECT_FALSE(factory.waitOnThread(handle, 20));
    platform::terminateThread(handle);
    EXPECT_TRUE(factory.waitOnThread(handle, 10000)); // closes the handle
    platform::closeThreadHandle(thread->getHandle());
    delete thread;
}

namespace {
// The test hands the timer over only once its constructor has returned and its thread handle is
// taken: the timer's thread may tick before that, and such a tick waits for the next one.
struct SelfDeletingTimer {
    std::atomic<FwOsTickTimer*> timer{nullptr};
    std::atomic<bool> deleted{false};
    std::atomic<int> callsAfterDeletion{0};
};
void deleteOwnTimer(void* raw)
{
    auto* state = static_cast<SelfDeletingTimer*>(raw);
    if (state->deleted.load()) {
        ++state->callsAfterDeletion;
        return;
    }
    if (FwOsTickTimer* timer = state->timer.load()) {
        state->deleted.store(true);
        delete timer;
    }
}
} // namespace

TEST(FwOsTickTimer, TimerDeletedFromItsOwnCallbackEndsItsThread)
{
    SelfDeletingTimer state;
    auto* timer = new FwOsTickTimer(1, &deleteOwnTimer, &state, platform::kPriorityNormal);
    platform::ThreadHandle handle = platform::duplicateThreadHandle(timer->getThreadHandle());
    state.timer.store(timer);
    EXPECT_TRUE(platform::waitForThread(handle, 10000));
    EXPECT_TRUE(state.deleted.load());
    EXPECT_EQ(state.callsAfterDeletion.load(), 0);
    platform::closeThreadHandle(handle);
}

TEST(FwOsTickTimer, TickTimerCallsBackUntilDeleted)
{
    std::atomic<int> calls{0};
    auto* timer = FwOsServiceFactory::instance().createTickTimer(
        1, [](void* counter) { ++*static_cast<std::atomic<int>*>(counter); }, &calls);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return calls.load() >= 3; }));
    auto* osTimer = static_cast<FwOsTickTimer*>(timer);
    platform::ThreadHandle handle = platform::duplicateThreadHandle(osTimer->getThreadHandle());
    delete timer;
    int after = calls.load();
    // Once the timer's thread has ended nothing can call back any more.
    EXPECT_TRUE(platform::waitForThread(handle, static_cast<std::int32_t>(kvdtest::kWaitBound.count())));
    platform::closeThreadHandle(handle);
    EXPECT_EQ(calls.load(), after) << "a call after the deletion";
}
