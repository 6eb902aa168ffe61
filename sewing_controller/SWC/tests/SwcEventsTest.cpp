// The sewing controller's statechart events: pools of their own, tokens confirmed on release,
// the senders that queue only while no event of the class is outstanding, and the request groups
// that drop a request only while the last of their waiting events is the same request.
#include "sewing_controller/SWC/core/SwcEvents.h"

#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using CountingStepCallback = kvdtest::StepRecorder;

// Keeps what is sent to it instead of queuing it on a thread; refuses when told to.
class HoldingReactive : public FwReactive {
public:
    // An accepted event stays outstanding until freeAll(), which lets a test decide how long its
    // class counts as busy. A refused one is not kept, so the receiver never frees it.
    bool send(FwEvent* event, std::int32_t) override
    {
        if (refuse) {
            return false;
        }
        held.push_back(event);
        return true;
    }
    // Gives the events back to their classes, after which a sender that queues only when none
    // exists goes through again. The list is cleared so that the destructor does not free them a
    // second time.
    void freeAll()
    {
        for (FwEvent* event : held) {
            event->freeEvent();
        }
        held.clear();
    }
    // Also covers a test that leaves early through an ASSERT with events still held.
    ~HoldingReactive() override { freeAll(); }

    bool refuse = false;
    std::vector<FwEvent*> held;
};

TEST(SwcEvents, EachClassHasItsIdAndAPoolOfEightNamedAfterIt)
{
    // The id is written out as a number beside the class's own constant, so a renumbered class
    // shows up here.
    struct Row {
        std::int32_t id;
        std::int32_t classId;
        MMU::CUntypedMemPool& pool;
        const char* name;
    };
    const Row rows[] = {
        {3201, SWC::evSWCStartFading::kId, SWC::evSWCStartFading::getPool(), "evSWCStartFading"},
        {3206, SWC::evSWCEnterSewingMode::kId, SWC::evSWCEnterSewingMode::getPool(), "evSWCEnterSewingMode"},
        {3220, SWC::evSwcLMSSensorValueChanged::kId, SWC::evSwcLMSSensorValueChanged::getPool(),
         "evSwcLMSSensorValueChanged"},
        {3223, SWC::evSwcUpdateLMSValue::kId, SWC::evSwcUpdateLMSValue::getPool(), "evSwcUpdateLMSValue"},
        {3228, SWC::evSWCTerminate::kId, SWC::evSWCTerminate::getPool(), "evSWCTerminate"},
        {3235, SWC::evSWCPrimeFunctionChain::kId, SWC::evSWCPrimeFunctionChain::getPool(), "evSWCPrimeFunctionChain"},
        {3239, SWC::evSwcReleaseRewind::kId, SWC::evSwcReleaseRewind::getPool(), "evSwcReleaseRewind"},
        {3241, SWC::evSwcLmsPresserFootIsPossibleSignaled::kId, SWC::evSwcLmsPresserFootIsPossibleSignaled::getPool(),
         "evSwcLmsPresserFootIsPossibleSignaled"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.classId, row.id);
        // Wrapped in a string so that the text is compared and not a pointer.
        EXPECT_EQ(std::string(row.pool.getName()), row.name);
        MMU::CUntypedMemPool::Statistics statistics;
        row.pool.getStatistics(statistics);
        EXPECT_EQ(statistics.count, 8u);
    }
}

TEST(SwcEvents, IsTypeOfMatchesTheClassIdOnly)
{
    const auto terminate = std::make_unique<SWC::evSWCTerminate>();
    // Takes in the direct neighbours 3227 and 3229, so a match by range would be noticed as well.
    for (const std::int32_t id : {3201, 3227, 3228, 3229, 3241, 0}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(terminate->isTypeOf(id), id == 3228);
    }
}

TEST(SwcEvents, ANinthOutstandingEventComesFromTheHeapAndGoesBackThere)
{
    MMU::CUntypedMemPool& pool = SWC::evSWCStopTop::getPool();
    std::array<std::unique_ptr<SWC::evSWCStopTop>, 9> events;
    for (auto& event : events) {
        // make_unique uses a plain new expression, which picks up a class's own allocation, and
        // unique_ptr's delete does the same for the release; that is how these events reach the
        // pool.
        event = std::make_unique<SWC::evSWCStopTop>();
    }
    // Nine events are alive, but the count stops at the pool's size of eight.
    EXPECT_EQ(pool.getUsedCount(), 8u);
    EXPECT_EQ(pool.indexOf(events[8].get()), MMU::CUntypedMemPool::kNoIndex);
    // The heap event goes first, while the pool is still full: had it been returned to the pool,
    // the count would drop to 7.
    events[8].reset();
    EXPECT_EQ(pool.getUsedCount(), 8u);
    // The ninth pointer is already null, so resetting it again does nothing.
    for (auto& event : events) {
        event.reset();
    }
    EXPECT_EQ(pool.getUsedCount(), 0u);
}

TEST(SwcEvents, FreeingATokenEventConfirmsTheStepUnlessTheTokenIsHeldElsewhere)
{
    // Declared outside the blocks because its counts run on through all the cases and it has to
    // outlive each token that points to it.
    CountingStepCallback callback;
    {
        // Discarded unconsumed: freeing it is the confirmation.
        auto* event =
            new SWC::evSWCEnterEmbroideryMode(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&callback)));
        EXPECT_EQ(callback.done, 0);
        event->freeEvent();
        EXPECT_EQ(callback.done, 1);
    }
    {
        // A second reference to the token, next to the one the event takes. Freeing the event
        // drops only that one, so done stays at 1 until this block ends and releases the last.
        SYMI::CConfirmationTokenPtr kept(new SYMI::CConfirmationToken(&callback));
        auto* event = new SWC::evSWCEnterSewingMode(kept);
        event->freeEvent();
        EXPECT_EQ(callback.done, 1) << "still held by the step's owner";
    }
    EXPECT_EQ(callback.done, 2);
    // Without a token nothing is confirmed.
    (new SWC::evSWCPrepareTerminate)->freeEvent();
    EXPECT_EQ(callback.done, 2);
    // Dropping the last reference counts as done, not as failed, in every case above.
    EXPECT_EQ(callback.failed, 0);
}

TEST(SwcEvents, SendersQueueOnlyWhileNoEventOfTheClassIsOutstanding)
{
    HoldingReactive receiver;
    EXPECT_TRUE(SWC::postSwcEventIfNoneExists<SWC::evSwcStartFunctionChainSecuring>(receiver, 7));
    // The refused request is lost together with its value: the held event keeps 7. A request group
    // behaves differently and carries the newer value over.
    EXPECT_FALSE(SWC::postSwcEventIfNoneExists<SWC::evSwcStartFunctionChainSecuring>(receiver, 8));
    // Another class is not held back.
    EXPECT_TRUE(SWC::postSwcEventIfNoneExists<SWC::evSwcCancelFunctionChainSecuring>(receiver));
    ASSERT_EQ(receiver.held.size(), 2u);
    // The cast relies on the order of sending: index 0 is the start event, index 1 the cancel
    // event of another class.
    EXPECT_EQ(static_cast<SWC::evSwcStartFunctionChainSecuring*>(receiver.held[0])->value, 7);

    receiver.freeAll();
    EXPECT_TRUE(SWC::postSwcEventIfNoneExists<SWC::evSwcStartFunctionChainSecuring>(receiver, 9));
    ASSERT_EQ(receiver.held.size(), 1u);
    EXPECT_EQ(static_cast<SWC::evSwcStartFunctionChainSecuring*>(receiver.held[0])->value, 9);
}

// A group's requests against the receiver's queue: "on", "off" queue their event through the group,
// "take" hands the oldest held event to the group as taken and keeps it as the one being handled
// until the next take.
TEST(SwcEvents, AGroupDropsARequestOnlyWhileTheLastOfItsWaitingEventsIsTheSame)
{
    struct Row {
        const char* name;
        std::vector<std::string> steps;
        // The ids of all events that reached the receiver, taken ones included, in order of
        // sending.
        std::vector<std::int32_t> queued;
    };
    const std::int32_t on = SWC::evSwcLMSSensorOn::kId;
    const std::int32_t off = SWC::evSwcLMSSensorOff::kId;
    const Row rows[] = {
        {"a repeat", {"on", "on", "on"}, {on}},
        {"on, off, on", {"on", "off", "on"}, {on, off, on}},
        {"off, on, on, off", {"off", "on", "on", "off"}, {off, on, off}},
        {"a repeat once the first was taken", {"on", "take", "on"}, {on, on}},
        {"a repeat behind a taken one still waits", {"on", "off", "take", "off"}, {on, off}},
        {"all taken", {"on", "off", "take", "take", "off"}, {on, off, off}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HoldingReactive receiver;
        SWC::SwcRequestGroup group;
        std::vector<std::int32_t> queued;
        // Index of the oldest event not yet taken. The held list never shrinks during the steps,
        // so the events still waiting are those from here to its end.
        std::size_t next = 0;
        for (const std::string& step : row.steps) {
            if (step == "take") {
                ASSERT_LT(next, receiver.held.size());
                // Only tells the group that the event has left the queue; the event itself is not
                // freed and stays outstanding. A group that went by outstanding events would
                // wrongly drop the second "on" of "on, take, on".
                group.taken(*receiver.held[next++]);
            } else if (step == "on") {
                group.post<SWC::evSwcLMSSensorOn>(receiver);
            } else {
                group.post<SWC::evSwcLMSSensorOff>(receiver);
            }
        }
        for (const FwEvent* event : receiver.held) {
            queued.push_back(event->getId());
        }
        // In "off, on, on, off" the second "on" meets an "on" as last waiting and is dropped, but
        // the final "off" is queued although an earlier "off" still waits, since the order of
        // changes must survive.
        EXPECT_EQ(queued, row.queued);
        // For "on, off, take, off" two events are held and next is 1, so one is waiting; for "all
        // taken" it is 3 - 2 = 1.
        EXPECT_EQ(group.waiting(), receiver.held.size() - next);
    }
}

TEST(SwcEvents, AGroupsRepeatWithAValueReplacesTheValueOfTheOneWaiting)
{
    HoldingReactive receiver;
    SWC::SwcRequestGroup latest;
    EXPECT_TRUE(latest.post<SWC::evSwcStartFunctionChainSecuring>(receiver, 7));
    // False means that no new event was queued, not that the request was lost: its 8 is written
    // into the waiting event.
    EXPECT_FALSE(latest.post<SWC::evSwcStartFunctionChainSecuring>(receiver, 8));
    // Reads the held events afresh at each call, because a repeat changes a value in place after
    // the event was sent.
    const auto values = [&receiver] {
        std::vector<std::int32_t> found;
        for (const FwEvent* event : receiver.held) {
            found.push_back(static_cast<const SWC::evSwcStartFunctionChainSecuring*>(event)->value);
        }
        return found;
    };
    EXPECT_EQ(values(), std::vector<std::int32_t>{8}) << "the latest value wins";
    // From here on the event with 8 is out of reach for a repeat, so 9 needs an event of its own
    // and 8 stays as it was.
    latest.taken(*receiver.held[0]);
    EXPECT_TRUE(latest.post<SWC::evSwcStartFunctionChainSecuring>(receiver, 9)) << "the 8 is being handled";
    EXPECT_EQ(values(), (std::vector<std::int32_t>{8, 9}));
}

// gtest runs suites whose names end in DeathTest before the others.
TEST(SwcEventsDeathTest, ARefusedSendIsAnOrderlyStop)
{
    // The block runs in a child process, so the stop ends that process and the test can check its
    // exit code. Returning normally from the refused send would fail the test.
    EXPECT_EXIT(
        {
            HoldingReactive receiver;
            receiver.refuse = true;
            SWC::postSwcEvent(receiver, new SWC::evSWCDoStart);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), "");
}

} // namespace
