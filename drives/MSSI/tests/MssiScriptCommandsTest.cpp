// The speed-sensor script commands against a sensor double: waiting for a request, checking that
// the sensor stays in or out of a range, storing a state change, answering in place of the
// upper-shaft control, and the slider calibration. Machine time is the manual tick.
#include "drives/MSSI/CCmdMSSCalibrationSlider.h"
#include "drives/MSSI/CCmdMSSGet.h"
#include "drives/MSSI/CCmdMSSGetStateChangeToVariable.h"
#include "drives/MSSI/CCmdMSSResult.h"
#include "drives/MSSI/CCmdMSSTest.h"
#include "drives/MSSI/CCmdMSSWait.h"
#include "drives/MSSI/CMSSCmdContext.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/tests/CmdiSessionFixture.h"
#include "drives/MSSI/CMsgMSSResult.h"
#include "drives/MSSI/CMsgMSSSet.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// The sensor's side: sends requests (their message ids are kept) and notes each answer as
// "<id>:<state>"; also the owner of the slider's correction parameters, noting each change request
// as "<id>=<value>".
class SensorDouble : public MSSI::CMsgMSSResult::CMsgMSSResultReceiver, public partest::ChangeRequests {
public:
    SensorDouble()
    {
        for (std::uint16_t id : {std::uint16_t{271}, std::uint16_t{272}}) {
            PARI::CMsgPARChangeParameter::registerReceiver(id, true, changeReceiver());
        }
    }
    ~SensorDouble() override
    {
        // The ids have to be the same two as in the constructor, or a registration would keep
        // pointing at the destroyed double.
        for (std::uint16_t id : {std::uint16_t{271}, std::uint16_t{272}}) {
            PARI::CMsgPARChangeParameter::registerReceiver(id, false, changeReceiver());
        }
    }
    void onMsgMSSResult(MSSI::CMsgMSSResult* message) override
    {
        add(std::to_string(message->getId()) + ":" + std::to_string(message->getState()));
    }
    void onRequest(const PARI::ParameterConstPtr& parameter) override
    {
        // Reads the value from the temporary layer, so the noted word is what the command asked
        // for, such as "271=1500".
        add(std::to_string(parameter->getId()) + "=" +
            std::to_string(parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong()));
    }
    std::int32_t request(std::int32_t state, std::uint32_t value)
    {
        return static_cast<std::int32_t>(m_set.send(state, value));
    }
    MSGI::IMsgReceiver* changeReceiver()
    {
        // The double inherits from more than one receiver, so the cast picks the base to register.
        // Registering and deregistering both come through here and so hand over the same pointer.
        return static_cast<PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver*>(this);
    }
    Words take()
    {
        std::lock_guard lock(m_mutex);
        // Empties the list while returning it, so that each check sees just the words added since
        // the previous take. The lock is needed because the handlers add words on another thread
        // than the test's.
        return std::exchange(m_words, {});
    }

private:
    void add(const std::string& word)
    {
        std::lock_guard lock(m_mutex);
        m_words.push_back(word);
    }
    std::mutex m_mutex;
    Words m_words;
    MSSI::CMsgMSSSet::CMsgMSSSetSender m_set;
};

class MssiCommands : public cmditest::CommandSession {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, because the sensor is made and destroyed on
        // the fixture's peerThread.
        cmditest::CommandSession::SetUp();
        ASSERT_TRUE(runOn(peerThread, [this] { sensor = std::make_unique<SensorDouble>(); }));
    }
    void TearDown() override
    {
        // The commands end while the sensor still exists; the sensor then goes on the thread it
        // was made on.
        endCommands();
        runOn(peerThread, [this] { sensor.reset(); });
        cmditest::CommandSession::TearDown();
    }
    // The request's message id.
    std::int32_t request(std::int32_t state, std::uint32_t value)
    {
        std::int32_t id = 0;
        // The request is sent on the sensor's own thread. Settling before the return lets a test
        // check outcomes, or the absence of one, straight after the call.
        EXPECT_TRUE(runOn(peerThread, [&] { id = sensor->request(state, value); }));
        settle();
        return id;
    }
    static Words outcomeOf(cmditest::RecordingCallback& callback, std::size_t count)
    {
        // Returns the whole list and not just the first count words, so an outcome too many fails
        // the caller's comparison. With a count of 0 there is nothing to wait for, and the check
        // rests on the settling done by request.
        EXPECT_TRUE(callback.waitForCount(count));
        return callback.words();
    }

    std::unique_ptr<SensorDouble> sensor;
};

std::string attributes(std::int32_t state, std::int32_t value, std::int32_t timeoutMs)
{
    // A negative value accepts any Value. A timeoutMs of 0 makes CCmdMSSGet decide at once, and -1
    // lets it wait without limit.
    return "<State>" + std::to_string(state) + "</State><Value>" + std::to_string(value) + "</Value><TimeoutMs>" +
           std::to_string(timeoutMs) + "</TimeoutMs>";
}

TEST_F(MssiCommands, GetWaitsForItsStateAndValueOrChecksTheLastRequestOnly)
{
    struct Case {
        std::int32_t state, value, timeoutMs;
        Words atStart;      // the last request was (3, 40)
        Words afterRequest; // once the sensor requests (1, 7)
    };
    // With TimeoutMs 0 the last request (3, 40) decides at the start: (3, -1) and (3, 40) match,
    // (3, 41) does not, and the later request changes nothing. The waiting rows have no outcome
    // until (1, 7) arrives. It satisfies (1, -1) and (1, 7), while (1, 5) differs in Value and (2,
    // -1) in State, so these two stay without an outcome.
    const Case cases[] = {
        {3, -1, 0, {"ok"}, {"ok"}}, {3, 40, 0, {"ok"}, {"ok"}}, {3, 41, 0, {"failed"}, {"failed"}},
        {1, -1, -1, {}, {"ok"}},    {1, 7, 1000, {}, {"ok"}},   {1, 5, -1, {}, {}},
        {2, -1, -1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(attributes(c.state, c.value, c.timeoutMs));
        // Puts the last request back to (3, 40), since the case before ended with (1, 7). A
        // command still waiting from that case may hear this request too, but neither of the
        // unfinished rows matches it.
        request(3, 40);
        auto& outcome = start(std::make_unique<MSSI::CCmdMSSGet>(), attributes(c.state, c.value, c.timeoutMs));
        EXPECT_EQ(outcomeOf(outcome, c.atStart.size()), c.atStart);
        request(1, 7);
        EXPECT_EQ(outcomeOf(outcome, c.afterRequest.size()), c.afterRequest);
    }

    // One command waits at a time in a session: a later one takes the earlier one's place.
    request(3, 40);
    // Both commands would accept (1, 7), so the missing outcome of the first shows that the second
    // displaced it, not that the request failed to match.
    auto& first = start(std::make_unique<MSSI::CCmdMSSGet>(), attributes(1, -1, -1));
    auto& second = start(std::make_unique<MSSI::CCmdMSSGet>(), attributes(1, -1, 500));
    request(1, 7);
    EXPECT_EQ(outcomeOf(second, 1), Words({"ok"}));
    EXPECT_EQ(first.words(), Words{});

    request(3, 40);
    auto& limited = start(std::make_unique<MSSI::CCmdMSSGet>(), attributes(2, -1, 500));
    // A tick counts as 10 ms in these tests: 500 ms are 50 ticks, and 51 goes just past the limit.
    tick(51);
    EXPECT_EQ(outcomeOf(limited, 1), Words({"failed"}));
}

TEST_F(MssiCommands, WaitFailsWhenTheSensorLeavesOrEntersItsRangeAndSucceedsWhenItStays)
{
    request(1, 40);
    struct Case {
        const char* name;
        std::string attributes;
        Words atStart;
        Words afterSameValue; // a request (1, 40)
        Words afterNewValue;  // a request (1, 41)
        Words after100Ms;
    };
    // The last request is (1, 40) when each command starts. For State 1 with Value 40, a repeated
    // (1, 40) stays in range and (1, 41) leaves it, so the command fails before its 100 ms are
    // over. With Value -1 the same (1, 41) is still in range and the time ends in "ok". For
    // InRange 0 the test is reversed: State 0 is never requested, so that row succeeds, while
    // State 1 holds from the start and fails at once.
    const Case cases[] = {
        {"in range, value given", attributes(1, 40, 100) + "<InRange>1</InRange>", {}, {}, {"failed"}, {"failed"}},
        {"in range, any value", attributes(1, -1, 100) + "<InRange>1</InRange>", {}, {}, {}, {"ok"}},
        {"out of range", attributes(0, -1, 100) + "<InRange>0</InRange>", {}, {}, {}, {"ok"}},
        {"out of range, but in it",
         attributes(1, -1, 100) + "<InRange>0</InRange>",
         {"failed"},
         {"failed"},
         {"failed"},
         {"failed"}},
        // Without a time the condition is not watched, and nothing ends the command.
        {"no time", attributes(1, 40, 0) + "<InRange>1</InRange>", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left (1, 41) as the last request; without this one the row with Value 40
        // would start out of its range.
        request(1, 40);
        auto& outcome = start(std::make_unique<MSSI::CCmdMSSWait>(), c.attributes);
        EXPECT_EQ(outcomeOf(outcome, c.atStart.size()), c.atStart);
        request(1, 40);
        EXPECT_EQ(outcomeOf(outcome, c.afterSameValue.size()), c.afterSameValue);
        request(1, 41);
        EXPECT_EQ(outcomeOf(outcome, c.afterNewValue.size()), c.afterNewValue);
        // 11 ticks are 110 ms, just past the 100 ms that the rows with a time ask for.
        tick(11);
        settle();
        EXPECT_EQ(outcomeOf(outcome, c.after100Ms.size()), c.after100Ms);
    }
}

TEST_F(MssiCommands, GetStateChangeToVariableStoresTheFirstRequestOfAnotherState)
{
    // Makes 3 the starting State, against which the command compares the requests that follow.
    request(3, 10);
    auto& change = start(std::make_unique<MSSI::CCmdMSSGetStateChangeToVariable>(),
                         "<State>\"state\"</State><Id>\"id\"</Id><TimeoutMs>-1</TimeoutMs>");
    request(3, 20);
    request(3, 30);
    EXPECT_EQ(change.words(), Words{}) << "further requests of the starting State are ignored";
    const std::int32_t stopId = request(0, 0);
    // A second change of State. The checks below expect 0 and stopId, so it must not overwrite
    // what the first change stored.
    request(1, 0);
    EXPECT_EQ(outcomeOf(change, 1), Words({"ok"}));
    // Starts from values that differ from the expected ones, so a variable that was never stored
    // cannot pass the checks.
    double state = -1;
    double id = -1;
    // The variables belong to the session, so they are read on its thread and copied out to the
    // test's locals.
    ASSERT_TRUE(runOn(sessionThread, [&] {
        session->getVariableContext(false)->getVariable("state", state);
        session->getVariableContext(false)->getVariable("id", id);
    }));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(id, stopId);

    // With TimeoutMs 0 the command does not wait for a change: it has just started, no other State
    // has followed, and it fails.
    EXPECT_EQ(outcomeOf(start(std::make_unique<MSSI::CCmdMSSGetStateChangeToVariable>(),
                              "<State>\"state\"</State><Id>\"id\"</Id><TimeoutMs>0</TimeoutMs>"),
                        1),
              Words({"failed"}));
}

TEST_F(MssiCommands, ResultAnswersTheLastRequestItsSessionHeard)
{
    // The command succeeds even though there is no request to answer; its answer then carries the
    // id 0.
    EXPECT_EQ(outcomeOf(start(std::make_unique<MSSI::CCmdMSSResult>(), "<State>4</State>"), 1), Words({"ok"}));
    settle();
    EXPECT_EQ(sensor->take(), Words({"0:4"})) << "no request heard yet";
    const std::int32_t id = request(1, 50);
    start(std::make_unique<MSSI::CCmdMSSResult>(), "<State>1</State>");
    settle();
    EXPECT_EQ(sensor->take(), Words({std::to_string(id) + ":1"}));
}

TEST_F(MssiCommands, TestConfirmsItsRequestAndSendsItsResultAfterTheWait)
{
    // TimeoutMs 0 stands for 10 ms.
    auto& unasked =
        start(std::make_unique<MSSI::CCmdMSSTest>(),
              "<State>1</State><Result>0</Result><TimeoutMs>0</TimeoutMs><WaitMs>0</WaitMs><WaitState>0</WaitState>");
    // One tick is the 10 ms that the command waits here, and no request has come by then.
    tick(1);
    EXPECT_EQ(outcomeOf(unasked, 1), Words({"failed"}));

    // A request in time is confirmed at once, and Result follows 200 ms later, not at the end of
    // the request's time.
    auto& test =
        start(std::make_unique<MSSI::CCmdMSSTest>(), "<State>1</State><Result>8</Result><TimeoutMs>1000</TimeoutMs>"
                                                     "<WaitMs>200</WaitMs><WaitState>1</WaitState>");
    request(3, 10);
    EXPECT_EQ(test.words(), Words{}) << "another State is ignored with WaitState";
    const std::int32_t id = request(1, 10);
    EXPECT_EQ(sensor->take(), Words({std::to_string(id) + ":1"}));
    // The result is due 200 ms after the confirmation, which is 20 ticks. After 19 nothing may
    // have been sent; two more make 210 ms. The 1000 ms allowed for the request would take 100
    // ticks, so the result cannot come from that limit.
    tick(19);
    settle();
    EXPECT_EQ(sensor->take(), Words{});
    tick(2);
    EXPECT_EQ(outcomeOf(test, 1), Words({"ok"}));
    settle();
    EXPECT_EQ(sensor->take(), Words({std::to_string(id) + ":8"}));

    // With WaitState 0 a request of another State ends the command at once as failed, where the
    // command above ignored the same (3, 10). TimeoutMs -1 rules out that a time limit caused the
    // failure.
    auto& strict =
        start(std::make_unique<MSSI::CCmdMSSTest>(), "<State>1</State><Result>0</Result><TimeoutMs>-1</TimeoutMs>"
                                                     "<WaitMs>0</WaitMs><WaitState>0</WaitState>");
    request(3, 10);
    EXPECT_EQ(outcomeOf(strict, 1), Words({"failed"}));
}

TEST_F(MssiCommands, AWaitingCommandDestroyedBeforeTheRequestIsNotCalled)
{
    start(std::make_unique<MSSI::CCmdMSSGet>(), attributes(1, -1, -1));
    // Runs on the session's thread, where a waiting command leaves its context. The commands are
    // cleared before the callbacks they report to.
    ASSERT_TRUE(runOn(sessionThread, [this] {
        commands.back()->terminate();
        commands.clear();
        callbacks.clear();
    }));
    // The context lives on with its session and hears the request: nobody waits any more.
    request(1, 10);
    // A new command has to get its request through the same context, which shows that the
    // destroyed one left it in working order.
    auto& later = start(std::make_unique<MSSI::CCmdMSSGet>(), attributes(2, -1, -1));
    request(2, 0);
    EXPECT_EQ(outcomeOf(later, 1), Words({"ok"}));

    // The session, and its context, go first: the command no longer waits there.
    auto& orphan = start(std::make_unique<MSSI::CCmdMSSGet>(), attributes(5, -1, -1));
    // Reverses the order of destruction: the context goes while the command still waits. The
    // command's destructor, run two steps later, must then find no context to leave. The callbacks
    // are not cleared this time, so the reference to orphan stays valid for the check.
    ASSERT_TRUE(runOn(sessionThread, [this] { session.reset(); }));
    request(5, 0);
    ASSERT_TRUE(runOn(sessionThread, [this] { commands.clear(); }));
    EXPECT_EQ(orphan.words(), Words{});
    // Puts a session back, so that the teardown finds one as in the other tests.
    ASSERT_TRUE(runOn(sessionThread, [this] { session = std::make_unique<CMDI::CCmdSession>(sessionThread); }));
}

TEST_F(MssiCommands, CalibrationSliderTakesTheSlidersShareOfTheCorrectionRange)
{
    // Announces a parameter with its value and limits, from the sensor's thread, as the owner of
    // the parameter would.
    auto publish = [&](std::uint16_t id, std::int32_t value, std::int32_t min, std::int32_t max) {
        ASSERT_TRUE(runOn(peerThread, [=] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)),
                                                             PARI::VariantPtr(new PARI::CVariant(min)),
                                                             PARI::VariantPtr(new PARI::CVariant(max)))));
        }));
    };
    EXPECT_EQ(outcomeOf(start(std::make_unique<MSSI::CCmdMSSCalibrationSlider>(), "<Upper>0</Upper>"), 1),
              Words({"failed"}))
        << "nothing announced yet";
    // The range: lower = 0 + 100, upper = 4000 - 900.
    publish(271, 100, 0, 1000);
    publish(272, 900, 0, 4000);
    struct Case {
        std::int32_t slider;
        bool upper;
        Words requests;
    };
    // The range runs from 100 to 3100 and is 3000 wide. The lower side is asked for slider * 3000
    // / 100 and the upper side for 4000 minus that: a slider of 50 gives 1500 and 2500, and 33
    // gives 990. The double notes the requests without announcing new values, so all rows work on
    // the same range.
    const Case cases[] = {
        {0, false, {"271=0"}},    {0, true, {"272=4000"}},  {50, false, {"271=1500"}},
        {50, true, {"272=2500"}}, {33, false, {"271=990"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slider) + (c.upper ? " upper" : " lower"));
        publish(156, c.slider, 0, 100);
        auto& outcome = start(std::make_unique<MSSI::CCmdMSSCalibrationSlider>(),
                              std::string("<Upper>") + (c.upper ? "1" : "0") + "</Upper>");
        EXPECT_EQ(outcomeOf(outcome, 1), Words({"ok"}));
        settle();
        EXPECT_EQ(sensor->take(), c.requests);
    }
    // No range left.
    publish(272, 3900, 0, 4000);
    EXPECT_EQ(outcomeOf(start(std::make_unique<MSSI::CCmdMSSCalibrationSlider>(), "<Upper>1</Upper>"), 1),
              Words({"failed"}));
    settle();
    EXPECT_EQ(sensor->take(), Words{});
}

} // namespace
