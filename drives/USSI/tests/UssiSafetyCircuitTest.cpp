// The safety-circuit and upper-thread messages with their last values, the send-on-change rule of
// the hold request, and the three check commands: at once, on the next message, on the time-out
// (machine time driven by the manual tick), and how each treats a message with the other value.
#include "drives/USSI/CCmdUSSCheckSet.h"
#include "drives/USSI/CCmdUSSCheckState.h"
#include "drives/USSI/CMsgUSSSet.h"
#include "drives/USSI/CMsgUSSState.h"
#include "drives/UTOI/CCmdUTOCheckSensorValueChanged.h"
#include "drives/UTOI/CMsgUTOSensorValueChanged.h"

#include "commands/CMDI/tests/CmdiSessionFixture.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "messaging/TCSI/CObservablesAdmin.h"
#include "messaging/TCSI/tests/TraceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using USSI::CMsgUSSSet;
using USSI::CMsgUSSState;
using UTOI::CMsgUTOSensorValueChanged;
using Words = std::vector<std::string>;

// The classes are registered first because the forms name them as text. The two empty forms leave
// out the attribute and are paired with null instead of a written form.
TEST(UssiMessages, MadeByNameFromTheirScriptFormAndWrittenBack)
{
    CMsgUSSState::registerClass();
    CMsgUSSSet::registerClass();
    CMsgUTOSensorValueChanged::registerClass();
    cmditest::expectMessageForms({
        {"CMsgUSSState", "<Active>1</Active>", "CMsgUSSState Active=true"},
        {"CMsgUSSState", "", nullptr},
        {"CMsgUSSSet", "<Activate>0</Activate>", "CMsgUSSSet Activate=false"},
        {"CMsgUTOSensorValueChanged", "<NewValue>2</NewValue>", "CMsgUTOSensorValueChanged NewValue=2"},
        {"CMsgUTOSensorValueChanged", "", nullptr},
    });
}

// Counts the hold requests that reach it.
class CUssSetCounter : public CMsgUSSSet::CMsgUSSSetReceiver {
public:
    void onMsgUSSSet(CMsgUSSSet* message) override { seen.push_back(message->getActivate() ? "true" : "false"); }
    Words seen; // on the counter's thread only
};

// The test's messages come from the session's peer thread.
class UssiOnThreads : public cmditest::CommandSession {
protected:
    // Sends on the peer thread and then drains the session's thread, so a command's handler has
    // run when this returns. A failed ASSERT leaves only this helper; the calling test goes on.
    void sendState(bool active)
    {
        ASSERT_TRUE(runOn(peerThread, [=] { CMsgUSSState::CMsgUSSStateSender().send(active); }));
        ASSERT_TRUE(drain(sessionThread));
    }
    void sendSensor(std::uint32_t value)
    {
        ASSERT_TRUE(
            runOn(peerThread, [=] { CMsgUTOSensorValueChanged::CMsgUTOSensorValueChangedSender().send(value); }));
        ASSERT_TRUE(drain(sessionThread));
    }
    // Advances machine time and lets the expiries run.
    void advanceMs(std::uint32_t ms)
    {
        // One tick is 10 ms of machine time, so 490 ms makes 49 ticks; the division drops a
        // remainder, and less than 10 ms would not move the time.
        tick(ms / 10);
        ASSERT_TRUE(drain(sessionThread));
    }
};

// Follows four sends against a last value that starts false: false is dropped, true goes out, the
// second true is dropped, false goes out. The serial numbers are therefore 0, non-zero, 0,
// non-zero, and the counter sees two messages.
TEST_F(UssiOnThreads, TheHoldRequestIsSentOnlyWhenItChangesTheLastOne)
{
    std::unique_ptr<CUssSetCounter> counter;
    // Built on the session's thread so that the requests arrive there, while the sends below come
    // from the peer thread.
    ASSERT_TRUE(runOn(sessionThread, [&] { counter = std::make_unique<CUssSetCounter>(); }));
    std::vector<std::uint32_t> serials;
    ASSERT_TRUE(runOn(peerThread, [&] {
        CMsgUSSSet::CMsgUSSSetSender sender;
        for (bool activate : {false, true, true, false}) {
            serials.push_back(sender.send(activate));
            // Holds for dropped sends too, as they are dropped because the value is already equal.
            // For the others, deliver has recorded the value before send returns.
            EXPECT_EQ(CMsgUSSSet::getLastActivate(), activate) << "kept when the send returns";
        }
    }));
    // The counter's list has no lock, so the queued requests must be handled before this thread
    // reads it.
    ASSERT_TRUE(flush(sessionThread));
    EXPECT_EQ(counter->seen, (Words{"true", "false"})) << "false at first and a second true send nothing";
    EXPECT_EQ(serials[0], 0u);
    EXPECT_NE(serials[1], 0u);
    EXPECT_EQ(serials[2], 0u);
    EXPECT_NE(serials[3], 0u);
    // Destroyed on the thread that built it, before the session ends.
    ASSERT_TRUE(runOn(sessionThread, [&] { counter.reset(); }));
}

// The state goes true, then false: the first message makes the monitor value and the second only
// sets it, so one entry with 0 is expected. The single hold request makes its entry directly with
// 1.
TEST_F(UssiOnThreads, EachClassShowsItsLastValueAsOneMonitorValue)
{
    sendState(true);
    sendState(false);
    ASSERT_TRUE(runOn(peerThread, [] { CMsgUSSSet::CMsgUSSSetSender().send(true); }));
    Words written;
    tracetest::RecordingWriter writer(&written);
    TCSI::CObservablesAdmin::getInstance()->writeValueObservables(writer);
    for (const auto& [name, value] : {std::pair{"String USS State", "Bool 0"}, std::pair{"String USS Set", "Bool 1"}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::count(written.begin(), written.end(), name), 1) << "made once, then set";
        auto at = std::find(written.begin(), written.end(), name);
        // The value is read two places after the name. A name that is not found gives distance 0
        // and stops here, before the read could pass the end.
        ASSERT_GE(std::distance(at, written.end()), 3) << "name, type code, value";
        EXPECT_EQ(*(at + 2), value);
    }
}

// No case waits. Both last values are false, so wanting false succeeds on the first look, even
// with "TimeoutMs" -1, which would otherwise wait without limit; wanting true with "TimeoutMs" 0
// fails before a receiver is made.
TEST_F(UssiOnThreads, CheckCommandsSucceedOrFailAtOnceOnTheRememberedValue)
{
    struct Case {
        bool state; // CCmdUSSCheckState, else CCmdUSSCheckSet
        const char* attributes;
        Words outcome;
    };
    // At start-up the circuit is remembered inactive and not held.
    const Case cases[] = {
        {true, "<TimeoutMs>0</TimeoutMs><Active>0</Active>", {"ok"}},
        {true, "<TimeoutMs>0</TimeoutMs><Active>1</Active>", {"failed"}},
        {false, "<TimeoutMs>0</TimeoutMs><Activate>1</Activate>", {"failed"}},
        {false, "<TimeoutMs>-1</TimeoutMs><Activate>0</Activate>", {"ok"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::unique_ptr<CMDI::ICmd> command;
        if (c.state) {
            command = std::make_unique<USSI::CCmdUSSCheckState>();
        } else {
            command = std::make_unique<USSI::CCmdUSSCheckSet>();
        }
        EXPECT_EQ(start(std::move(command), c.attributes).words(), c.outcome);
    }
    // A receiver is made only after the first look fails and a wait is allowed, so the count stays
    // 0 for both classes.
    EXPECT_EQ(CMsgUSSState::getReceiverCount(), 0u) << "none of them listens";
    EXPECT_EQ(CMsgUSSSet::getReceiverCount(), 0u);
}

// Runs the same 500 ms wait twice: once the message comes after 400 ms, once none comes and the
// time runs out.
TEST_F(UssiOnThreads, CheckStateWaitsForTheNextMessageUntilItsTimeOut)
{
    const char* const waitForActive = "<TimeoutMs>500</TimeoutMs><Active>1</Active>";
    cmditest::RecordingCallback& first = start(std::make_unique<USSI::CCmdUSSCheckState>(), waitForActive);
    EXPECT_EQ(CMsgUSSState::getReceiverCount(), 1u) << "listens while it waits";
    advanceMs(400);
    sendState(true);
    EXPECT_EQ(first.words(), Words{"ok"}) << "the message came within the time";
    EXPECT_EQ(CMsgUSSState::getReceiverCount(), 0u);

    // Puts the last value back to false; left at true, the second command would succeed at once
    // and never wait.
    sendState(false);
    cmditest::RecordingCallback& second = start(std::make_unique<USSI::CCmdUSSCheckState>(), waitForActive);
    // 49 ticks leave the command waiting; the one tick after them completes the 500 ms and fails
    // it.
    advanceMs(490);
    EXPECT_TRUE(second.words().empty());
    advanceMs(10);
    EXPECT_EQ(second.words(), Words{"failed"});
    EXPECT_EQ(CMsgUSSState::getReceiverCount(), 0u);
}

// Shows that a check hears one message only. The false ends the listening without ending the
// command, so the later true changes the last value but is not looked at, and the 300 ms run out.
TEST_F(UssiOnThreads, AMessageWithTheOtherValueEndsTheListeningOfTheSafetyCircuitCheck)
{
    cmditest::RecordingCallback& check =
        start(std::make_unique<USSI::CCmdUSSCheckState>(), "<TimeoutMs>300</TimeoutMs><Active>1</Active>");
    sendState(false);
    EXPECT_EQ(CMsgUSSState::getReceiverCount(), 0u) << "the first message ends the listening";
    sendState(true);
    EXPECT_TRUE(check.words().empty()) << "no longer heard";
    advanceMs(300);
    EXPECT_EQ(check.words(), Words{"failed"});

    // Terminated while it listens: it leaves the channel.
    cmditest::RecordingCallback& terminated =
        start(std::make_unique<USSI::CCmdUSSCheckState>(), "<TimeoutMs>-1</TimeoutMs><Active>0</Active>");
    // It waits because the last value is true from the message above while it wants false; with
    // "TimeoutMs" -1 no time-out is started, so only a message or a terminate can end it.
    EXPECT_EQ(CMsgUSSState::getReceiverCount(), 1u);
    // Called on the test's own thread, not the session's, which is why the command's listening
    // flag is atomic.
    commands.back()->terminate();
    EXPECT_TRUE(drain(sessionThread));
    EXPECT_EQ(CMsgUSSState::getReceiverCount(), 0u);
    EXPECT_EQ(terminated.words(), Words{"failed"}) << "a terminated command reports its end";
}

// Here the rules differ from the safety-circuit checks: "TimeoutMs" 0 waits instead of failing at
// once, and a message with the other value leaves the command listening.
TEST_F(UssiOnThreads, UpperThreadCheckIgnoresTheOtherValueAndTakesAnyNonZeroAsSet)
{
    EXPECT_EQ(start(std::make_unique<UTOI::CCmdUTOCheckSensorValueChanged>(),
                    "<TimeoutMs>0</TimeoutMs><UTOSensorValueSet>0</UTOSensorValueSet>")
                  .words(),
              Words{"ok"})
        << "no thread movement before the first message";

    // "TimeoutMs" 0 waits however long it takes.
    cmditest::RecordingCallback& set = start(std::make_unique<UTOI::CCmdUTOCheckSensorValueChanged>(),
                                             "<TimeoutMs>0</TimeoutMs><UTOSensorValueSet>1</UTOSensorValueSet>");
    // A minute of machine time, 6000 ticks, passes without a time-out.
    advanceMs(60000);
    sendSensor(0);
    EXPECT_TRUE(set.words().empty()) << "the other value is ignored";
    EXPECT_EQ(CMsgUTOSensorValueChanged::getReceiverCount(), 1u) << "still listening";
    // 2 rather than 1, to show that the check asks for non-zero while the class keeps the exact
    // number.
    sendSensor(2);
    EXPECT_EQ(set.words(), Words{"ok"});
    EXPECT_EQ(CMsgUTOSensorValueChanged::getLastNewValue(), 2u);

    cmditest::RecordingCallback& cleared = start(std::make_unique<UTOI::CCmdUTOCheckSensorValueChanged>(),
                                                 "<TimeoutMs>300</TimeoutMs><UTOSensorValueSet>0</UTOSensorValueSet>");
    // The last value is still 2, so the wait for 0 cannot succeed at once, and without a further
    // message it fails after 300 ms.
    advanceMs(300);
    EXPECT_EQ(cleared.words(), Words{"failed"});
    EXPECT_EQ(CMsgUTOSensorValueChanged::getReceiverCount(), 0u) << "the time-out ends the listening";
}

} // namespace
