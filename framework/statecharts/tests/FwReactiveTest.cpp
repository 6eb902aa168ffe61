/*
 * Exercises event dispatch in a reactive object: null transitions, the status word, termination,
 * re-entry, sending and event memory. The fixture's thread is never started, so tests either pass
 * events straight to consumeEvent or send them and take them back out of the thread's queue
 * themselves. Leaf behaviour comes from lambdas that return 1 for a handled event and 0 for a
 * refused one. Where dispatch is tested, the initial leaf is set first, then the behaviour is
 * started, and only then are events consumed.
 */
#include "framework/statecharts/tests/FwTestSupport.h"

#include "framework/OSSI/CountingAllocator.h"
#include "framework/statecharts/FwEventQueue.h"
#include "framework/statecharts/FwThread.h"
#include "framework/testsupport/OutputCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using fwtest::TestLeaf;
using fwtest::TestReactive;

namespace {

constexpr std::int32_t kPing = 7;

// A reactive object that is never bound to a running thread: its events are handed to it
// directly, as the thread loop would.
class FwReactiveDirect : public ::testing::Test {
protected:
    // A fixture member outlives the reactive objects in the test bodies, which are given its
    // address.
    FwThread thread;
};

TEST_F(FwReactiveDirect, MutualNullTransitionsAreCutAfterOneHundredPasses)
{
    TestReactive reactive(&thread);
    // The argument true gives the leaf null transitions. Since a leads to b and b back to a, each
    // pass leaves another null transition to take, and only the limit ends the run.
    TestLeaf* a = reactive.addLeaf(true);
    TestLeaf* b = reactive.addLeaf(true);
    int nullDispatches = 0;
    a->handler = [&](std::int32_t id) {
        if (id != FwEvent::kNullEventId) return 0;
        ++nullDispatches;
        reactive.transition(a, b);
        return 1;
    };
    b->handler = [&](std::int32_t id) {
        if (id != FwEvent::kNullEventId) return 0;
        ++nullDispatches;
        reactive.transition(b, a);
        return 1;
    };
    reactive.setInitial(a);
    ASSERT_TRUE(reactive.startBehavior());
    EXPECT_EQ(nullDispatches, 0) << "null transitions wait for the start event";
    EXPECT_TRUE(reactive.isStartPending());

    FwEvent ping(kPing);
    kvdtest::OutputCapture errors(kvdtest::OutputCapture::Stream::err);
    // Neither handler accepts the ping; its arrival is what releases the pending null transitions.
    reactive.consumeEvent(&ping);
    std::string err = errors.text();

    // The passes alternate, 50 in a and 50 in b, so the hundredth leads back to a.
    EXPECT_EQ(nullDispatches, 100);
    EXPECT_EQ(err, "Exception - Infinite Loop of null transitions found\n");
    // The count is cleared although a leaf with null transitions was entered last.
    EXPECT_EQ(reactive.getNullConfigs(), 0u);
    EXPECT_TRUE(reactive.shouldDeleteOnTerminate()) << "other status bits stay";
    EXPECT_TRUE(reactive.isBehaviorStarted());
}

TEST_F(FwReactiveDirect, NullConfigCountReportsUnderflowAndOverflowAndStays)
{
    TestReactive reactive(&thread);
    {
        kvdtest::OutputCapture errors(kvdtest::OutputCapture::Stream::err);
        // The count starts at 0, so the decrement is reported and changes nothing, instead of
        // wrapping around.
        reactive.decrementNullConfigs();
        EXPECT_EQ(errors.text(), "underflow in FwREactive less then 0 NULL Config's\n");
    }
    EXPECT_EQ(reactive.getNullConfigs(), 0u);
    EXPECT_TRUE(reactive.shouldDeleteOnTerminate());

    // These 65535 increments fill the count to its limit; the next one, below, must be refused.
    for (int i = 0; i < 0xFFFF; ++i) {
        reactive.incrementNullConfigs();
    }
    // The whole status word is compared, not just the count, because a carry out of the count
    // could alter the flags kept beside it.
    std::uint32_t before = reactive.getStatus();
    kvdtest::OutputCapture errors(kvdtest::OutputCapture::Stream::err);
    reactive.incrementNullConfigs();
    EXPECT_EQ(errors.text(), "overflow in FwREactive too many active NULL Config's\n");
    EXPECT_EQ(reactive.getStatus(), before);
    EXPECT_FALSE(reactive.isTerminated());
}

TEST_F(FwReactiveDirect, EventIdsCompareInTheirLowSixteenBits)
{
    TestReactive reactive(&thread);
    TestLeaf* a = reactive.addLeaf();
    a->handler = [&](std::int32_t) { return reactive.getCurrentEvent()->isTypeOf(kPing) ? 1 : 0; };
    reactive.setInitial(a);
    reactive.startBehavior();

    // 0x10000 + 7 is 65543, whose low sixteen bits are 7, so isTypeOf matches kPing. The later
    // event, 8, differs in those bits and ends up in notConsumed.
    FwEvent sameLowBits(0x10000 + kPing);
    EXPECT_EQ(reactive.consumeEvent(&sameLowBits), FwReactive::kConsumed);
    FwEvent other(kPing + 1);
    EXPECT_EQ(reactive.consumeEvent(&other), FwReactive::kNotConsumed);
    EXPECT_EQ(reactive.notConsumed.values(), std::vector<int>{kPing + 1});
}

TEST_F(FwReactiveDirect, TerminatedObjectDropsEventsOnlyWhenItDeletesOnTerminate)
{
    TestReactive reactive(&thread);
    TestLeaf* a = reactive.addLeaf();
    int handled = 0;
    a->handler = [&](std::int32_t) {
        ++handled;
        return 1;
    };
    reactive.setInitial(a);
    reactive.startBehavior();
    reactive.setReachedTerminate();

    FwEvent ping(kPing);
    // Delete on terminate is set from the start, so the event is reported as consumed without
    // reaching the leaf, and handled stays 0.
    EXPECT_EQ(reactive.consumeEvent(&ping), FwReactive::kConsumed);
    EXPECT_EQ(reactive.consumeEvent(&ping), FwReactive::kConsumed);
    EXPECT_EQ(handled, 0);

    reactive.setDeleteOnTerminate(false);
    // With the flag off the leaf does run, taking handled to 1, yet the result still reports
    // termination rather than consumption.
    EXPECT_EQ(reactive.consumeEvent(&ping), FwReactive::kTerminated);
    EXPECT_EQ(handled, 1);
}

TEST_F(FwReactiveDirect, DispatchThatReentersTheSameObjectIsRefused)
{
    TestReactive reactive(&thread);
    TestLeaf* a = reactive.addLeaf();
    std::int32_t nested = -1;
    a->handler = [&](std::int32_t id) {
        if (id == kPing) {
            // The inner id differs from kPing so that a nested dispatch that did get through would
            // simply return 1 instead of nesting again without end.
            FwEvent inner(kPing + 1);
            nested = reactive.handleEvent(&inner);
        }
        return 1;
    };
    reactive.setInitial(a);
    reactive.startBehavior();
    FwEvent ping(kPing);
    EXPECT_EQ(reactive.consumeEvent(&ping), FwReactive::kConsumed);
    EXPECT_EQ(nested, FwReactive::kNotConsumed);
}

TEST_F(FwReactiveDirect, SendStampsTheDestinationAndQueuesOnItsThread)
{
    TestReactive reactive(&thread);
    auto* event = new FwEvent(kPing);
    ASSERT_TRUE(reactive.send(event));
    // The event may be read after the send only because no loop is running that could already have
    // freed it.
    EXPECT_EQ(event->getDestination(), &reactive);
    EXPECT_FALSE(reactive.send(nullptr));
    // The thread never ran: the loop is not there to free the event.
    EXPECT_EQ(thread.getEventQueue()->get(), event);
    delete event;
}

// Any thread may send while the object's own thread changes its status (here its count of
// states with null transitions, as entering and leaving such states does).
TEST_F(FwReactiveDirect, SendFromAnotherThreadWhileTheOwnerChangesItsStatus)
{
    TestReactive reactive(&thread);
    constexpr int kEvents = 2000;
    std::thread sender([&] {
        for (int i = 0; i < kEvents; ++i) {
            EXPECT_TRUE(reactive.send(new FwEvent(kPing)));
        }
    });
    // Each pass adds one and takes it back, so the count must end at 0 however the sends
    // interleave.
    for (int i = 0; i < kEvents; ++i) {
        reactive.incrementNullConfigs();
        reactive.decrementNullConfigs();
    }
    // Joining first makes a null from get mean that the queue is drained; otherwise it could just
    // mean that the sender is behind.
    sender.join();
    int queued = 0;
    while (FwEvent* event = thread.getEventQueue()->get()) {
        delete event;
        ++queued;
    }
    EXPECT_EQ(queued, kEvents);
    EXPECT_EQ(reactive.getNullConfigs(), 0u);
}

TEST_F(FwReactiveDirect, EventsSentAndFreedTimeAfterTimeTakeNoBlockFromTheHeap)
{
    TestReactive reactive(&thread);
    TestLeaf* a = reactive.addLeaf();
    int handled = 0;
    a->handler = [&](std::int32_t) {
        ++handled;
        return 1;
    };
    reactive.setInitial(a);
    reactive.startBehavior();
    // As the thread's loop would: take the event, dispatch it, free it.
    auto sendAndDispatch = [&] {
        ASSERT_TRUE(reactive.send(new FwEvent(kPing)));
        FwEvent* event = thread.getEventQueue()->get();
        ASSERT_NE(event, nullptr);
        reactive.consumeEvent(event);
        // Freeing comes last, since consumeEvent still uses the event.
        event->freeEvent();
    };
    // One round runs before the measurement, so that blocks needed the first time are not counted;
    // it also explains the 101 handled events, 1 + 100.
    sendAndDispatch();
    const std::uint64_t before = OSSI::getAllocationCount();
    for (int i = 0; i < 100; ++i) {
        sendAndDispatch();
    }
    EXPECT_EQ(OSSI::getAllocationCount() - before, 0u) << "each event's block was the one freed before";
    EXPECT_EQ(handled, 101);
}

TEST(FwEventMemory, EventsTakeTheirSizeFromTheCountingAllocatorAndGiveItBack)
{
    // Only differences from this starting total are checked, so memory held by anything else does
    // not matter.
    std::uint32_t before = OSSI::getAllocatedBytes();
    auto* event = new FwEvent(kPing);
    EXPECT_EQ(OSSI::getAllocatedBytes() - before, sizeof(FwEvent));
    delete event;
    EXPECT_EQ(OSSI::getAllocatedBytes(), before);
}

} // namespace
