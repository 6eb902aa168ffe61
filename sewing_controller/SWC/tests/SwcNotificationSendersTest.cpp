// The sewing controller's batched parameter publishing and its condition-item sender, on
// framework threads driven by a manual tick (10 ms a tick).
#include "sewing_controller/SWC/core/CSwcConditionItemStateChangedSender.h"
#include "sewing_controller/SWC/core/CSwcMsgParameterChangedQueue.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/SWC/tests/SwcAxisTestSupport.h"

#include "framework/testsupport/TraceCapture.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/EConditionItem.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// "<id>=<value>" for each parameter-changed message of the ids it subscribes to.
class PublishedRecorder : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // The recorder sees just the ids registered here, so a parameter with any other id would leave
    // no line on the wire.
    PublishedRecorder(swctest::Wire* wire, std::vector<std::uint16_t> ids) : m_wire(wire)
    {
        for (const std::uint16_t id : ids) {
            registerParameter(id, true);
        }
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        const PARI::ParameterConstPtr parameter = message->getParameter();
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eDefaultLayer, false);
        m_wire->add(std::to_string(parameter->getId()) + "=" + std::to_string(value->getLong()));
    }

private:
    // Not owned: the fixture's wire has to outlive the recorder.
    swctest::Wire* m_wire;
};

// "<item> fulfilled|violated" for each condition-item state delivered.
using swctest::Wire;
// A state that needs user confirmation gets " confirm" appended, so an expected line without that
// suffix also checks that the flag is not set.
SWCTEST_RECORDER(ItemStateRecorder, CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver,
                 onMsgCCVConditionItemStateChanged, CCVI::CMsgCCVConditionItemStateChanged,
                 std::to_string(message->getItem()) + (message->getFulFilled() ? " fulfilled" : " violated") +
                     (message->getNeedsUserConfirmation() ? " confirm" : ""))

PARI::ParameterConstPtr longParameter(std::uint16_t id, std::int32_t value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

using Strings = std::vector<std::string>;

// The recorder and the queue both live on the timer thread. Tests therefore reach the queue
// through runOn, and read the wire after a drain has let the queued messages arrive.
class SwcNotificationSenders : public msgitest::ManualTickFramework {
protected:
    void SetUp() override
    {
        msgitest::ManualTickFramework::SetUp();
        // The last state sent belongs to the process and outlives each sender, so a state left by
        // an earlier test could suppress the first send expected here.
        SWC::CSwcConditionItemStateChangedSender::resetClassWideState();
        // The publishing trace is written at info level; a higher threshold would hide the text
        // that the first test looks for.
        SWC::g_trace.setLevel(TCSI::kTraceInfo);
        // These are the ids the tests add; a test that uses another id must extend this list or it
        // will record nothing.
        published = makeOn<PublishedRecorder>(timerThread, &wire, std::vector<std::uint16_t>{82, 95, 133});
        release();
    }
    void TearDown() override
    {
        // The objects on the timer thread go before the base class takes the framework down.
        queue.reset();
        published.reset();
        SWC::g_trace.resetLevel();
        SWC::CSwcConditionItemStateChangedSender::resetClassWideState();
        msgitest::ManualTickFramework::TearDown();
    }
    // The queue with a period of 5 ticks.
    void makeQueue() { queue = makeOn<SWC::CSwcMsgParameterChangedQueue>(timerThread, std::uint16_t{50}, true); }
    void add(std::uint16_t id, std::int32_t value)
    {
        // A failed assertion here leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(runOn(timerThread, [&] { queue->addParameter(longParameter(id, value)); }));
    }
    Strings publishedAfter(std::uint32_t ticks)
    {
        // One tick is 10 ms, so 5 ticks cover the queue's 50 ms period. The result holds only what
        // arrived since the previous call, because taking the lines empties the wire.
        tick(ticks);
        drain();
        return wire.takeAll();
    }

    swctest::Wire wire;
    msgitest::OnThreadPtr<PublishedRecorder> published;
    msgitest::OnThreadPtr<SWC::CSwcMsgParameterChangedQueue> queue;
};

TEST_F(SwcNotificationSenders, ATickPublishesTheLatestValueOfEachIdInAscendingOrderThenOneInfoTrace)
{
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    makeQueue();
    add(133, 1);
    add(82, 2);
    add(95, 3);
    add(82, 4); // replaces the 2
    // Four ticks make 40 ms, still short of the 50 ms period; the fifth tick completes it.
    EXPECT_EQ(publishedAfter(4), Strings{}) << "nothing before the period";
    EXPECT_EQ(publishedAfter(1), (Strings{"82=4", "95=3", "133=1"}));
    // Four additions count as 3 elements because the second value for 82 took the place of the
    // first.
    EXPECT_NE(traces.text().find("CMsgPARParameterChanged ---> parameter queue published with 3 elements"),
              std::string::npos)
        << traces.text();
    // Drops the text captured so far; otherwise the check below would find the trace of the first
    // publication.
    traces.take();

    // An empty tick sends nothing and writes nothing.
    EXPECT_EQ(publishedAfter(10), Strings{});
    EXPECT_EQ(traces.text().find("parameter queue published"), std::string::npos) << traces.text();
}

TEST_F(SwcNotificationSenders, AStoppedQueueKeepsWhatIsAddedUntilTheFirstTickAfterARestart)
{
    makeQueue();
    ASSERT_TRUE(runOn(timerThread, [&] { queue->stop(); }));
    add(95, 7);
    // Twenty ticks span four periods, so a timer still running would have published by now.
    EXPECT_EQ(publishedAfter(20), Strings{});
    ASSERT_TRUE(runOn(timerThread, [&] { queue->restart(); }));
    EXPECT_EQ(publishedAfter(5), Strings{"95=7"});

    // A new period replaces the running timer instead of starting a second one.
    ASSERT_TRUE(runOn(timerThread, [&] { queue->setTimeOut(100); }));
    add(82, 1);
    // With 100 ms the tenth tick publishes. The silence over nine also covers the fifth, where a
    // surviving 50 ms timer would have fired.
    EXPECT_EQ(publishedAfter(9), Strings{});
    EXPECT_EQ(publishedAfter(1), Strings{"82=1"});
}

TEST_F(SwcNotificationSenders, DisabledPublishingKeepsThePendingSet)
{
    makeQueue();
    ASSERT_TRUE(runOn(timerThread, [&] { queue->disablePublishing(); }));
    add(133, 5);
    EXPECT_EQ(publishedAfter(10), Strings{});
    // Enabling is enough to get the pending value out within one period; no restart of the queue
    // is needed.
    ASSERT_TRUE(runOn(timerThread, [&] { queue->enablePublishing(); }));
    EXPECT_EQ(publishedAfter(5), Strings{"133=5"});
}

TEST_F(SwcNotificationSenders, TheConditionItemIsSentOnlyWhenItsProcessWideStateChanges)
{
    auto recorder = makeOn<ItemStateRecorder>(timerThread, &wire);
    release();
    const std::string item = std::to_string(CCVI::eSuitableSewingCoordinates);
    std::vector<bool> fulfilledAfter;
    ASSERT_TRUE(runOn(timerThread, [&] {
        SWC::CSwcConditionItemStateChangedSender first(CCVI::eSuitableSewingCoordinates);
        first.send(false); // the first send goes out whatever its value
        first.send(false);
        first.send(true);
        first.send(true);
        fulfilledAfter.push_back(first.isFulfilled());
        // The last state is the process's, not the object's: a new sender sends no repeat.
        SWC::CSwcConditionItemStateChangedSender second(CCVI::eSuitableSewingCoordinates);
        // Dropped as a repeat, because the first sender already left the process-wide state at
        // true.
        second.send(true);
        fulfilledAfter.push_back(second.isFulfilled());
        // Goes out because it differs from the process-wide true, even though this sender's own
        // isFulfilled already answers false.
        second.send(false);
    }));
    drain();
    // Six sends give three messages, one for the first send and one for each change.
    EXPECT_EQ(wire.takeAll(), (Strings{item + " violated", item + " fulfilled", item + " violated"}));
    // The second entry is false although send(true) came just before it: isFulfilled does not
    // follow the process-wide state, and the dropped repeat left the new sender's answer at false.
    EXPECT_EQ(fulfilledAfter, (std::vector<bool>{true, false}));
}

} // namespace
