// The message commands with value messages as the script's message: sending a copy of the
// message for each run, failing with a Warning when nobody receives it, waiting for a message
// equal in every attribute value, copying the fields of every later message into variables, a
// script that names an unknown message class failing to load, and the script output line.
#include "commands/CMDI/messages/CMsgCMDOutput.h"
#include "commands/CMDI/tests/CmdVariableTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/CMsgValue.h"
#include "messaging/MSGI/IMsgFactory.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using cmdvartest::number;
using cmdvartest::text;
using Words = std::vector<std::string>;

namespace {

// A value message element: "Name" and "Value", the value bound to a variable when alias is given.
std::string valueMessage(const std::string& name, double value, const std::string& alias = "")
{
    // An alias adds an attribute but keeps the number as the element's text, so
    // valueMessage("probe", 0, "v") gives a Value element with alias "v" holding 0.000000.
    // std::to_string writes six decimals.
    const std::string valueElement =
        alias.empty() ? number("Value", value) : "<Value alias=\"" + alias + "\">" + std::to_string(value) + "</Value>";
    return "<Message TYPE=\"CMsgValue\">" + text("Name", name) + valueElement + "</Message>";
}

// Receives the value messages on the thread that makes it, noting "name=value" of each.
class ValueReceiver : public MSGI::CMsgValue::CMsgValueReceiver {
public:
    void onMsgValue(MSGI::CMsgValue* message) override
    {
        // The message arrives on the receiver's thread while the test thread reads through
        // waitForCount and seen, so the list is only touched under the mutex. A value of 1 is
        // noted as "probe=1.000000".
        std::lock_guard lock(m_mutex);
        m_seen.push_back(message->getValueName() + "=" + std::to_string(message->getValue()));
        m_changed.notify_all();
    }
    // The predicate is checked under the lock before waiting, so messages that came before the
    // call count as well. It returns false once kWaitBound has passed with fewer than count
    // messages; more than count also satisfies it, so a test that needs the exact number compares
    // seen() afterwards.
    bool waitForCount(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kvdtest::kWaitBound, [&] { return m_seen.size() >= count; });
    }
    Words seen()
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Words m_seen;
};

class CmdMessages : public cmdvartest::VariableFixture {
protected:
    // The message classes are registered by name here, because the tests build their messages from
    // the TYPE attribute and a name without a creator makes the command fail to load.
    void SetUp() override
    {
        cmdvartest::VariableFixture::SetUp();
        MSGI::CMsgValue::registerClass();
        CMDI::CMsgCMDOutput::registerClass();
        otherThread = makeThread();
    }
    void TearDown() override
    {
        // The receiver is destroyed on the thread that made it. Left to the fixture's destructor,
        // it would go on the test's thread and only after the base tear-down. In a test that made
        // no receiver the reset does nothing.
        EXPECT_TRUE(runOn(otherThread, [&] { receiver.reset(); }));
        cmdvartest::VariableFixture::TearDown();
    }
    // This is left to each test and not done in SetUp, because the test of a message without
    // receiver depends on there being none.
    void makeReceiver()
    {
        ASSERT_TRUE(runOn(otherThread, [&] { receiver = std::make_unique<ValueReceiver>(); }));
    }
    // Sends a value message from the other thread, with the object id given.
    void sendValue(const std::string& name, double value, std::uint16_t objectId = 0)
    {
        ASSERT_TRUE(runOn(otherThread, [&] {
            // The message is completed before it is sent and not touched or deleted here
            // afterwards. A failed ASSERT in this helper leaves only the helper, not the calling
            // test.
            auto* message = new MSGI::CMsgValue(name, value);
            message->setObjectId(objectId);
            MSGI::CMsgValue::CMsgValueSender().send(message);
        }));
    }

    FwThread* otherThread = nullptr;
    std::unique_ptr<ValueReceiver> receiver;
};

// Were one message object sent twice, the second run would overwrite the value while the first was
// still queued, and the receiver would see 2 both times. The expected 1 and 2 show that each run
// sends an object of its own.
TEST_F(CmdMessages, MsgSendsACopyForEachRunSoALaterRunNeverChangesAMessageOnItsWay)
{
    makeReceiver();
    set("v", 1);
    auto* send = make<CMDI::CCmdMsg>(valueMessage("probe", 0, "v"));
    ASSERT_NE(send, nullptr);

    // The receiver's thread is held busy while the command runs twice.
    std::mutex gate;
    // The gate is locked before the task is posted, so the task is sure to block the receiver's
    // thread until hold is released.
    std::unique_lock hold(gate);
    post(otherThread, [&] { std::lock_guard wait(gate); });
    for (double value : {1.0, 2.0}) {
        set("v", value);
        cmditest::RecordingCallback& callback = start(*send);
        // Each run is waited for before the loop changes v again, so the first run has taken its 1
        // by then. The outcome comes while the receiver is still blocked: "ok" means sent, not
        // handled.
        ASSERT_TRUE(callback.waitForCount(1));
        EXPECT_EQ(callback.words(), Words{"ok"});
    }
    // The gate must open before the wait below, or the receiver could never handle the two
    // messages and the wait would run out.
    hold.unlock();
    ASSERT_TRUE(receiver->waitForCount(2));
    EXPECT_EQ(receiver->seen(), (Words{"probe=1.000000", "probe=2.000000"}));
}

TEST_F(CmdMessages, MsgWithoutReceiverWarnsWithTheClassNameAndFails)
{
    showTraces();
    // The trace object is shared by the whole program, so the level raised to let the warning
    // through is reset below, before the results are compared.
    CMDI::g_trace.setLevel(TCSI::kTraceWarning);
    kvdtest::TraceCapture capture;
    auto* send = make<CMDI::CCmdMsg>(valueMessage("nobody", 3));
    ASSERT_NE(send, nullptr);
    cmditest::RecordingCallback& callback = start(*send);
    ASSERT_TRUE(callback.waitForCount(1));
    ASSERT_TRUE(drain(sessionThread));
    CMDI::g_trace.resetLevel();
    EXPECT_EQ(callback.words(), Words{"failed"});
    EXPECT_NE(capture.text().find("CMDI/Warning/Default> CCmdMsg: No Receiver for: CMsgValue\n"), std::string::npos)
        << capture.text();

    // A script catches it.
    auto* caught = make<CMDI::CCmdTryCatch>(cmdflowtest::element("CommandTry", "CCmdMsg", valueMessage("nobody", 3)));
    ASSERT_NE(caught, nullptr);
    cmditest::RecordingCallback& tried = start(*caught);
    ASSERT_TRUE(tried.waitForCount(1));
    // The same message still has no receiver, yet the outcome is "ok": the enclosing command turns
    // the failure of its nested command into a success.
    EXPECT_EQ(tried.words(), Words{"ok"});
}

TEST_F(CmdMessages, ScriptNamingAnUnknownMessageClassFailsToLoadWithAnErrorTrace)
{
    showTraces();
    kvdtest::TraceCapture capture;
    // The second type is named like a command, not a message, and must be refused just the same.
    // Each type is tried with all three message commands.
    for (const char* type : {"CMsgNoSuchClass", "CCmdSetVariable"}) {
        SCOPED_TRACE(type);
        const std::string message = std::string("<Message TYPE=\"") + type + "\"></Message>";
        EXPECT_EQ(cmdflowtest::readCommand<CMDI::CCmdMsg>(message), nullptr);
        EXPECT_EQ(cmdflowtest::readCommand<CMDI::CCmdReceiveMsg>("<TimeoutMs>10</TimeoutMs>" + message), nullptr);
        EXPECT_EQ(cmdflowtest::readCommand<CMDI::CCmdReceiveMsgToVariable>(message), nullptr);
    }
    // The loop loads six scripts into one capture, so the expected line is searched for and not
    // compared with the whole text.
    EXPECT_NE(capture.text().find("MSGI/Error/Default> MSGI::IMsgFactory: no class creator registered for class: "
                                  "CMsgNoSuchClass"),
              std::string::npos)
        << capture.text();
}

TEST_F(CmdMessages, ReceiveMsgWaitsForAMessageEqualInEveryValueUntilItsTimeOut)
{
    auto* expect = make<CMDI::CCmdReceiveMsg>("<TimeoutMs>500</TimeoutMs>" + valueMessage("probe", 2.5));
    ASSERT_NE(expect, nullptr);
    sendValue("probe", 2.5); // before the run: not kept
    // The drain lets the session's thread deal with the early message before the command starts.
    // If the command took earlier messages into account, it would now succeed too soon.
    ASSERT_TRUE(drain(sessionThread));
    cmditest::RecordingCallback& callback = start(*expect);
    // One step of advance is 10 ms, as the time-out below shows: 500 ms pass after 49 + 1 steps.
    // Here 10 steps use up 100 ms, so the command is still waiting when the near matches arrive.
    advance(10);
    sendValue("probe", 2.6); // one value differs
    sendValue("Probe", 2.5); // the name differs in case
    advance(1);
    EXPECT_TRUE(callback.outcomes().empty());
    sendValue("probe", 2.5, 9); // equal values; the object id is no value of the message
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"});

    // Without a match it fails after its 500 ms; 0 waits without limit.
    auto* lonely = make<CMDI::CCmdReceiveMsg>("<TimeoutMs>500</TimeoutMs>" + valueMessage("never", 1));
    cmditest::RecordingCallback& timedOut = start(*lonely);
    // After 49 steps, 490 ms, the command must still wait; the 50th step reaches the limit.
    // Checking both sides pins the time-out to a single step.
    advance(49);
    EXPECT_TRUE(timedOut.outcomes().empty());
    advance(1);
    ASSERT_TRUE(timedOut.waitForCount(1));
    EXPECT_EQ(timedOut.words(), Words{"failed"});
    sendValue("never", 1);
    ASSERT_TRUE(drain(sessionThread));
    EXPECT_EQ(timedOut.words(), Words{"failed"}) << "a match after the time-out gives no second outcome";

    auto* patient = make<CMDI::CCmdReceiveMsg>("<TimeoutMs>0</TimeoutMs>" + valueMessage("late", 1));
    cmditest::RecordingCallback& waited = start(*patient);
    // 3000 steps are 30 s, sixty times the limit used above, so a 0 taken as an ordinary time-out
    // would have failed by now.
    advance(3000);
    EXPECT_TRUE(waited.outcomes().empty());
    sendValue("late", 1);
    ASSERT_TRUE(waited.waitForCount(1));
    EXPECT_EQ(waited.words(), Words{"ok"});
}

TEST_F(CmdMessages, ReceiveMsgComparesWithTheValuesOfItsBoundVariables)
{
    set("want", 4);
    auto* expect = make<CMDI::CCmdReceiveMsg>("<TimeoutMs>-1</TimeoutMs>" + valueMessage("bound", 0, "want"));
    ASSERT_NE(expect, nullptr);
    cmditest::RecordingCallback& callback = start(*expect);
    // The command must be waiting before the first message is sent, or that message would be
    // ignored for coming too early and not for its value. The check after it also shows that a
    // time-out of -1 does not fail at once.
    ASSERT_TRUE(drain(sessionThread));
    sendValue("bound", 0);
    ASSERT_TRUE(drain(sessionThread));
    EXPECT_TRUE(callback.outcomes().empty()) << "the script's own 0 was replaced by the variable's 4";
    sendValue("bound", 4);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"});
}

TEST_F(CmdMessages, ReceiveMsgToVariableCopiesTheFieldsOfEveryLaterMessageIntoItsVariables)
{
    showTraces();
    {
        kvdtest::TraceCapture capture;
        // Without an alias there is no variable to copy to, so the command loads but fails when it
        // runs. The inner block ends this capture before the other cases trace anything.
        EXPECT_EQ(runOnce<CMDI::CCmdReceiveMsgToVariable>(valueMessage("x", 0)), Words{"failed"});
        EXPECT_EQ(capture.text(),
                  "CMDI/Error/Default> CCmdReceiveMsgToVariable: No ALIAS-Attributes defined for Message!\n");
    }
    auto* copy = make<CMDI::CCmdReceiveMsgToVariable>(valueMessage("x", 0, "speed"));
    ASSERT_NE(copy, nullptr);
    cmditest::RecordingCallback& callback = start(*copy);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"}) << "succeeds at once, without reading its aliases";
    EXPECT_EQ(valueOf("speed"), std::nullopt);

    // The script's name "x" is no filter: a message with another name is copied as well. Each
    // drain lets the session's thread store the value before it is read.
    sendValue("any name", 4.5);
    ASSERT_TRUE(drain(sessionThread));
    EXPECT_EQ(valueOf("speed"), 4.5);
    sendValue("again", -1);
    ASSERT_TRUE(drain(sessionThread));
    EXPECT_EQ(valueOf("speed"), -1) << "also after the command has ended";

    // A text field bound to a variable cannot be stored; the other field still is.
    auto* both = make<CMDI::CCmdReceiveMsgToVariable>(
        "<Message TYPE=\"CMsgValue\"><Name alias=\"label\">\"\"</Name><Value alias=\"level\">0</Value></Message>");
    ASSERT_NE(both, nullptr);
    ASSERT_TRUE(start(*both).waitForCount(1));
    // The capture begins only after the command has reported its outcome, so the exact comparison
    // below covers just what the message causes: one error line for the one text field.
    kvdtest::TraceCapture capture;
    sendValue("text", 7);
    ASSERT_TRUE(drain(sessionThread));
    EXPECT_EQ(valueOf("level"), 7);
    EXPECT_EQ(valueOf("label"), std::nullopt);
    EXPECT_EQ(capture.text(), "CMDI/Error/Default> CCmdReceiveMsgToVariable: String not supported\n");
}

TEST_F(CmdMessages, OutputLineCarriesTheSessionIdAndTheTextByClassNameToo)
{
    struct OutputReceiver : CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver {
        void onMsgCMDOutput(CMDI::CMsgCMDOutput* message) override
        {
            // Lines are added on the receiver's thread and read by the test, so both sides take
            // this mutex.
            std::lock_guard lock(mutex);
            lines.push_back(std::to_string(message->getSessionId()) + ":" + message->getText());
        }
        std::mutex mutex;
        Words lines;
    };
    std::unique_ptr<OutputReceiver> output;
    ASSERT_TRUE(runOn(otherThread, [&] { output = std::make_unique<OutputReceiver>(); }));
    // The id 7 is passed in directly, and the message built by name below carries the 8 of its own
    // SessionId element: the receiver sees the id in the message, not that of the session running
    // the command.
    ASSERT_TRUE(runOn(sessionThread, [&] { CMDI::CMsgCMDOutput::CMsgCMDOutputSender().send(7, "step 1 done"); }));
    // The message factory knows the class: a script or the PC can build it by name.
    auto* byName = make<CMDI::CCmdMsg>("<Message TYPE=\"CMsgCMDOutput\"><SessionId>8</SessionId>" +
                                       text("Text", "from a script") + "</Message>");
    ASSERT_NE(byName, nullptr);
    ASSERT_TRUE(start(*byName).waitForCount(1));
    // "ok" only tells that the message was sent. Draining the receiver's thread makes sure both
    // lines have been added before they are compared.
    ASSERT_TRUE(drain(otherThread));
    {
        std::lock_guard lock(output->mutex);
        EXPECT_EQ(output->lines, (Words{"7:step 1 done", "8:from a script"}));
    }
    // TearDown only releases the fixture's own receiver, so this one has to be destroyed here,
    // again on the thread that made it.
    ASSERT_TRUE(runOn(otherThread, [&] { output.reset(); }));
}

} // namespace
