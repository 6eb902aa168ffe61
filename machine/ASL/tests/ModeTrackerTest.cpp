// The stitch regulator's mode tracker on a working thread: the answer to getMode in each mode, the
// bus client switched on the way into and out of a mode, events dropped outside their state still
// confirming their step, and termination from a mode and from between modes.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "machine/ASL/CASLMsgBusClient.h"
#include "machine/ASL/CAslConfigurations.h"
#include "machine/ASL/CMode.h"
#include "machine/ASL/IModeCB.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ModeLog = std::vector<std::string>;

// Logs the tracker's calls into the shared log, then does what the client does.
class LoggingBusClient : public ASL::CASLMsgBusClient {
public:
    // The log is held by reference and belongs to the fixture, so it has to outlive this client.
    LoggingBusClient(ASL::CAslConfigurations* configuration, FwThread* thread, ModeLog& log)
        : CASLMsgBusClient(configuration, thread), m_log(log)
    {
    }
    // The entry is written before the base class acts, so it records that the tracker made the
    // call, whatever the client then does with it.
    void enterStitchRegulatorMode(const SYMI::CConfirmationTokenPtr& token) override
    {
        m_log.push_back("bus enter regulator");
        CASLMsgBusClient::enterStitchRegulatorMode(token);
    }
    void enterTestSensorMode(const SYMI::CConfirmationTokenPtr& token) override
    {
        m_log.push_back("bus enter test");
        CASLMsgBusClient::enterTestSensorMode(token);
    }
    void leaveMode(const SYMI::CConfirmationTokenPtr& token) override
    {
        m_log.push_back("bus leave");
        CASLMsgBusClient::leaveMode(token);
    }

private:
    // The same vector that ModeAnswers writes to, so bus calls and answers keep their relative
    // order. It needs no lock because the fixture clears, fills and copies it on the working
    // thread.
    ModeLog& m_log;
};

// Logs each answer with whether the bus client's mode was in place when it came.
class ModeAnswers : public ASL::IModeCB {
public:
    ModeAnswers(const ASL::CASLMsgBusClient& client, ModeLog& log) : m_client(client), m_log(log) {}
    void onModeChanging() override { add("changing"); }
    void onStitchRegulatorMode() override { add("regulator"); }
    void onTestZrlSensorMode() override { add("test"); }

private:
    // The client is asked at the moment the callback runs, so "test (bus active)" shows that the
    // bus was switched before the answer came, not merely by the end of the step.
    void add(const std::string& mode) { m_log.push_back(mode + (m_client.isModeActive() ? " (bus active)" : "")); }
    const ASL::CASLMsgBusClient& m_client;
    ModeLog& m_log;
};

using ModeSteps = kvdtest::StepRecorder;

class ModeTrackerTest : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        thread = makeThread();
        // The result is carried out of the lambda because a fatal assertion inside it would only
        // leave the lambda and not stop the set-up.
        bool started = false;
        ASSERT_TRUE(runOn(thread, [&] {
            // Created in order of dependence: the answers refer to the client, and the tracker is
            // given a pointer to it.
            client = std::make_unique<LoggingBusClient>(&configuration, thread, log);
            answers = std::make_unique<ModeAnswers>(*client, log);
            mode = std::make_unique<ASL::CMode>(thread);
            mode->setMsgBusClient(client.get());
            // The empty token keeps the start out of the recorder, so the first operation of a
            // test is the one that raises steps.done to 1.
            started = mode->startBehavior(SYMI::CConfirmationTokenPtr());
        }));
        ASSERT_TRUE(started);
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(thread, [&] {
            // Released in reverse order and on the working thread. Left to the fixture's
            // destructor, they would go on the test's thread and only after the framework was torn
            // down.
            mode.reset();
            answers.reset();
            client.reset();
        }));
        Framework::TearDown();
    }

    // Runs the operation with a fresh token of its own step; the log it added.
    ModeLog step(const std::function<void(ASL::CMode&, const SYMI::CConfirmationTokenPtr&)>& operation)
    {
        ModeLog added;
        EXPECT_TRUE(runOn(thread, [&] {
            log.clear();
            // The fixture keeps no copy of the token, so its confirmation depends only on what the
            // operation and the events it raises do with theirs.
            operation(*mode, SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
        }));
        // Drained before the log is copied, so that events the operation queued have also left
        // their entries.
        EXPECT_TRUE(drain(thread));
        EXPECT_TRUE(runOn(thread, [&] { added = log; }));
        return added;
    }
    // Returns an empty log when the tracker gives no answer, which is how the termination test
    // sees a dropped request.
    ModeLog ask()
    {
        ModeLog added;
        EXPECT_TRUE(runOn(thread, [&] {
            log.clear();
            mode->getMode(answers.get());
        }));
        EXPECT_TRUE(drain(thread));
        EXPECT_TRUE(runOn(thread, [&] { added = log; }));
        return added;
    }
    // A new tracker, started, on a new bus client.
    void freshTracker()
    {
        ASSERT_TRUE(runOn(thread, [&] {
            // The tracker and the answers go first because the assignment to client destroys the
            // old client they still point to. The recorder is not reset, so its counts run on
            // across trackers.
            mode.reset();
            answers.reset();
            client = std::make_unique<LoggingBusClient>(&configuration, thread, log);
            answers = std::make_unique<ModeAnswers>(*client, log);
            mode = std::make_unique<ASL::CMode>(thread);
            mode->setMsgBusClient(client.get());
            EXPECT_TRUE(mode->startBehavior(SYMI::CConfirmationTokenPtr()));
        }));
    }
    ASL::CMode::State state()
    {
        ASL::CMode::State result{};
        EXPECT_TRUE(runOn(thread, [&] { result = mode->getState(); }));
        return result;
    }

    // These wrappers give the four operations one signature, so a table can hold them as plain
    // function pointers and step() can take them too.
    static void enterRegulator(ASL::CMode& m, const SYMI::CConfirmationTokenPtr& t) { m.doEnterStitchRegulatorMode(t); }
    static void enterTest(ASL::CMode& m, const SYMI::CConfirmationTokenPtr& t) { m.doTestZrlSensor(t); }
    static void prepareChange(ASL::CMode& m, const SYMI::CConfirmationTokenPtr& t) { m.doPrepareModeChange(t); }
    static void prepareTerminate(ASL::CMode& m, const SYMI::CConfirmationTokenPtr& t) { m.doPrepareTerminate(t); }

    FwThread* thread = nullptr;
    // Declared before the client because each client is built with its address, including those
    // made by freshTracker().
    ASL::CAslConfigurations configuration;
    ModeLog log;
    ModeSteps steps;
    std::unique_ptr<LoggingBusClient> client;
    std::unique_ptr<ModeAnswers> answers;
    std::unique_ptr<ASL::CMode> mode;
};

TEST_F(ModeTrackerTest, AnswersTheModeAndSwitchesTheBusClientOnlyOnTheWayInAndOut)
{
    using Operation = void (*)(ASL::CMode&, const SYMI::CConfirmationTokenPtr&);
    struct Step {
        const char* what;
        Operation operation;
        ModeLog bus;
        const char* answer;
    };
    // One tracker runs through all rows, so each row starts in the mode the row before left and
    // the order matters. In the third row the regulator request is dropped: no bus call, the
    // answer stays "test", yet steps.done goes from 1 to 2. After the last row it is 7, as the
    // first row has no operation.
    const Step steps_[] = {
        {"nothing yet", nullptr, {}, "changing"},
        {"enter the sensor test", enterTest, {"bus enter test"}, "test (bus active)"},
        {"enter the regulator mode from the test", enterRegulator, {}, "test (bus active)"},
        {"enter the test again", enterTest, {}, "test (bus active)"},
        {"leave", prepareChange, {"bus leave"}, "changing"},
        {"leave between modes", prepareChange, {}, "changing"},
        {"enter the regulator mode", enterRegulator, {"bus enter regulator"}, "regulator (bus active)"},
        {"enter it a second time", enterRegulator, {}, "regulator (bus active)"},
    };
    int tokens = 0;
    for (const Step& s : steps_) {
        SCOPED_TRACE(s.what);
        if (s.operation != nullptr) {
            EXPECT_EQ(step(s.operation), s.bus);
            ++tokens;
            EXPECT_EQ(steps.done, tokens) << "every step is confirmed, also a dropped one";
        }
        EXPECT_EQ(ask(), ModeLog{s.answer});
    }
    EXPECT_EQ(steps.failed, 0);
}

TEST_F(ModeTrackerTest, PrepareTerminateLeavesAModeFirstAndThenIgnoresEverything)
{
    struct Case {
        const char* from;
        bool inMode;
        ModeLog bus;
    };
    const Case cases[] = {{"the regulator mode", true, {"bus leave"}}, {"between modes", false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // The prepared termination is final for a tracker, so the second case could not start from
        // the first one's.
        freshTracker();
        if (c.inMode) {
            step(enterRegulator);
        }
        // Taken after the optional entry, which confirms a step of its own, and relative because
        // the recorder still holds the counts of the previous case.
        const int before = steps.done;
        EXPECT_EQ(step(prepareTerminate), c.bus);
        EXPECT_EQ(state(), ASL::CMode::State::terminationPrepared);
        EXPECT_EQ(steps.done, before + 1) << "both events released their copy of the token";
        EXPECT_TRUE(step(enterRegulator).empty());
        EXPECT_TRUE(step(enterTest).empty());
        EXPECT_TRUE(ask().empty()) << "no answer after termination was prepared";
        EXPECT_EQ(state(), ASL::CMode::State::terminationPrepared);
    }
}

TEST_F(ModeTrackerTest, TheBusClientLeavesOnlyAnActiveMode)
{
    // Calls the client directly, bypassing the tracker, to leave a mode that was never entered.
    // The subscription is still false here, which gives the later check its contrast: entering
    // sets it and leaving clears only the active flag.
    ASSERT_TRUE(runOn(thread, [&] {
        client->leaveMode(SYMI::CConfirmationTokenPtr());
        EXPECT_FALSE(client->isModeActive());
        EXPECT_FALSE(client->isStitchRegulatorSubscribed());
    }));
    step(enterRegulator);
    step(prepareChange);
    ASSERT_TRUE(runOn(thread, [&] {
        EXPECT_FALSE(client->isModeActive());
        EXPECT_TRUE(client->isStitchRegulatorSubscribed()) << "kept after leaving";
    }));
}

using ModeTrackerDeathTest = ModeTrackerTest;

// The threadsafe style starts the test program anew for the child, so the set-up runs there and
// creates its working thread. A plain fork would copy only the calling thread, and runOn would
// have nobody to run its work.
TEST_F(ModeTrackerDeathTest, AskingWithoutACallbackIsFatal)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The drain belongs to the dying statement, so the child does not finish before a queued
    // request has been handled.
    EXPECT_DEATH(
        {
            EXPECT_TRUE(runOn(thread, [&] { mode->getMode(nullptr); }));
            EXPECT_TRUE(drain(thread));
        },
        "Assertion failed");
}

} // namespace
