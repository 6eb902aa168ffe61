// The service-test interface: the last test state that the response channel keeps, the command
// that waits for a test state in a session on a real thread (at once, with a time-out in machine
// time, without limit), the trace records of the three messages with values inside and outside
// their tables, and the service-controller manager that this system never has.
#include "commands/CMDI/tests/CmdFlowTestSupport.h"
#include "commands/SRCI/CCmdSRCCheckTestResponse.h"
#include "commands/SRCI/CMsgSRCTestCommand.h"
#include "commands/SRCI/CMsgSRCTestResponse.h"
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"
#include "commands/SRCI/IPTCPreferredModeCB.h"
#include "commands/SRCI/ISRCMGR.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/TraceLevels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using SRCI::CCmdSRCCheckTestResponse;
using SRCI::CMsgSRCTestResponse;
using Words = std::vector<std::string>;

std::string checkAttributes(std::int32_t timeoutMs, std::int32_t response)
{
    return "<TimeoutMs>" + std::to_string(timeoutMs) + "</TimeoutMs><Response>" + std::to_string(response) +
           "</Response>";
}

class CheckTestResponse : public cmdflowtest::FlowFixture {
protected:
    void SetUp() override
    {
        cmdflowtest::FlowFixture::SetUp();
        CCmdSRCCheckTestResponse::registerClass();
        testThread = makeThread();
    }

    CCmdSRCCheckTestResponse* check(std::int32_t timeoutMs, std::int32_t response)
    {
        return make<CCmdSRCCheckTestResponse>(checkAttributes(timeoutMs, response));
    }
    // Sends the test state from the test runner's thread, as the service sub-application does.
    void sendState(std::int32_t response)
    {
        ASSERT_TRUE(runOn(testThread, [&] { CMsgSRCTestResponse::CMsgSRCTestResponseSender().send(response); }));
        ASSERT_TRUE(drain(sessionThread));
    }

    FwThread* testThread = nullptr;
};

TEST_F(CheckTestResponse, NotYetStartedSucceedsAtOnceBeforeAnyStateWasSent)
{
    EXPECT_EQ(CMsgSRCTestResponse::getLastResponse(), CMsgSRCTestResponse::eTestNotYetStarted);
    CCmdSRCCheckTestResponse* command = check(0, CMsgSRCTestResponse::eTestNotYetStarted);
    ASSERT_NE(command, nullptr);
    cmditest::RecordingCallback& callback = start(*command);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"});
}

TEST_F(CheckTestResponse, AFrameworkStartedAgainFindsNoTestStarted)
{
    sendState(CMsgSRCTestResponse::eTestFailed);
    TearDown();
    SetUp();
    EXPECT_EQ(CMsgSRCTestResponse::getLastResponse(), CMsgSRCTestResponse::eTestNotYetStarted);
}

TEST_F(CheckTestResponse, LastStateDecidesAtOnceAndTimeoutZeroNeverWaits)
{
    sendState(CMsgSRCTestResponse::eTestPassed);
    EXPECT_EQ(CMsgSRCTestResponse::getLastResponse(), CMsgSRCTestResponse::eTestPassed);
    struct Case {
        std::int32_t timeoutMs;
        std::int32_t response;
        const char* want;
    };
    const Case cases[] = {{0, 3, "ok"}, {500, 3, "ok"}, {-1, 3, "ok"}, {0, 1, "failed"}, {0, 0, "failed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.timeoutMs) + " " + std::to_string(c.response));
        CCmdSRCCheckTestResponse* command = check(c.timeoutMs, c.response);
        ASSERT_NE(command, nullptr);
        cmditest::RecordingCallback& callback = start(*command);
        ASSERT_TRUE(callback.waitForCount(1));
        EXPECT_EQ(callback.words(), Words{c.want});
    }
}

TEST_F(CheckTestResponse, WaitsWithoutLimitUntilTheAwaitedStateArrivesFromAnotherThread)
{
    CCmdSRCCheckTestResponse* command = check(-1, CMsgSRCTestResponse::eTestFailed);
    ASSERT_NE(command, nullptr);
    cmditest::RecordingCallback& callback = start(*command);
    advance(100000); // a thousand seconds of machine time
    sendState(CMsgSRCTestResponse::eTestRunning);
    sendState(CMsgSRCTestResponse::eTestPassed);
    EXPECT_TRUE(callback.outcomes().empty()) << "other states are ignored";
    sendState(CMsgSRCTestResponse::eTestFailed);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"});
    EXPECT_EQ(CMsgSRCTestResponse::getClassChannel().getReceiverCount(), 0u) << "it stops listening";
}

TEST_F(CheckTestResponse, TimeoutFailsTheWaitAndALaterStateChangesNothing)
{
    CCmdSRCCheckTestResponse* command = check(500, CMsgSRCTestResponse::eTestPassed);
    ASSERT_NE(command, nullptr);
    cmditest::RecordingCallback& callback = start(*command);
    advance(49);
    EXPECT_TRUE(callback.outcomes().empty());
    advance(2);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"failed"});
    sendState(CMsgSRCTestResponse::eTestPassed);
    EXPECT_EQ(callback.words(), Words{"failed"});

    // Run again: the state sent meanwhile is now the last one.
    cmditest::RecordingCallback& again = start(*command);
    ASSERT_TRUE(again.waitForCount(1));
    EXPECT_EQ(again.words(), Words{"ok"});
}

TEST_F(CheckTestResponse, ScriptWaitsForTheRunnersState)
{
    // As a test script does: wait for "Running", then for "Passed".
    const std::string script = cmdflowtest::element("Element", "CCmdSRCCheckTestResponse", checkAttributes(-1, 1)) +
                               cmdflowtest::element("Element", "CCmdSRCCheckTestResponse", checkAttributes(-1, 3));
    auto* composite = make<CMDI::CCmdComposite>("<Commands>" + script + "</Commands>");
    ASSERT_NE(composite, nullptr);
    cmditest::RecordingCallback& callback = start(*composite);
    sendState(CMsgSRCTestResponse::eTestPassed); // before "Running": not what the first waits for
    sendState(CMsgSRCTestResponse::eTestRunning);
    EXPECT_TRUE(callback.outcomes().empty());
    sendState(CMsgSRCTestResponse::eTestPassed);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"});
}

// The trace record of a sent service-test message: its serial number and the word of its value,
// or the number of a value outside the table (a script or the message bus may send any).
class ServiceTestTraces : public CheckTestResponse {
protected:
    struct Case {
        std::int32_t value;
        const char* word;
    };

    // The send, on the test thread, answers the serial number.
    template <class Message, class Send, std::size_t Count>
    void expectRecords(Send send, const Case (&cases)[Count])
    {
        showTraces();
        Message::getClassChannel().getObservable().setLevel(TCSI::kTraceInfo);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(Message::kClassName) + " " + std::to_string(c.value));
            kvdtest::TraceCapture capture;
            std::uint32_t serial = 0;
            ASSERT_TRUE(runOn(testThread, [&] { serial = send(c.value); }));
            const std::string prefix =
                std::string(Message::kClassName) + "/Info/Default> " + std::to_string(serial) + " >>> ";
            const std::string text = capture.text();
            const std::size_t at = text.find(prefix);
            ASSERT_NE(at, std::string::npos) << text;
            const std::string line = text.substr(at, text.find('\n', at) - at);
            const std::string ending = std::string(": ") + c.word;
            ASSERT_GE(line.size(), ending.size()) << line;
            EXPECT_EQ(line.substr(line.size() - ending.size()), ending) << line;
        }
    }
};

TEST_F(ServiceTestTraces, ValuesAreWrittenAsTheirWordsAndUnknownOnesAsNumbers)
{
    const Case commands[] = {{0, "Start"}, {1, "Step"}, {2, "Stop"}, {3, "3"}, {-1, "-1"}};
    expectRecords<SRCI::CMsgSRCTestCommand>(
        [](std::int32_t value) { return SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandSender().send(value); }, commands);
    const Case responses[] = {{0, "Not yet started"}, {1, "Running"}, {2, "Stepping"}, {3, "Passed"},
                              {4, "Failed"},          {5, "5"},       {-7, "-7"}};
    expectRecords<CMsgSRCTestResponse>(
        [](std::int32_t value) { return CMsgSRCTestResponse::CMsgSRCTestResponseSender().send(value); }, responses);
    const Case confirmations[] = {{0, "OK"}, {1, "Cancelled"}, {2, "2"}, {2147483647, "2147483647"}};
    expectRecords<SRCI::CMsgSRCTestUserConfirmed>(
        [](std::int32_t value) { return SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender().send(value); },
        confirmations);
}

// A preferred-mode question answered by the asker itself, as the machine controller does when no
// service controller exists.
class CPreferredModeAnswer : public SRCI::IPTCPreferredModeCB {
public:
    void onPreferredMode(std::int32_t first, std::int32_t second, std::int32_t third) override
    {
        answer = {first, second, third};
    }
    std::vector<std::int32_t> answer;
};

TEST(ServiceControllerManager, NoneExistsSoTheAskerAnswersItselfWithZeros)
{
    CPreferredModeAnswer callback;
    if (SRCI::ISRCMGR* manager = SRCI::ISRCMGR::getInstance()) {
        manager->requestPreferredMode(callback)->run();
    } else {
        callback.onPreferredMode(0, 0, 0);
    }
    EXPECT_EQ(SRCI::ISRCMGR::getInstance(), nullptr);
    EXPECT_EQ(callback.answer, (std::vector<std::int32_t>{0, 0, 0}));
}

} // namespace
