// The parameter commands that send: a change request taken or not, a change request confirmed by
// the last known value or by a later notification within the time-out (and again in a repeat),
// a changed notification of the script's own, and remembering and restoring parameters in a
// session. Also what every parameter command does with a name the dictionary lacks, and a script
// of them on a session's thread.
#include "parameters/PARI/tests/ParamCommandsTestSupport.h"

#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cmdflowtest::element;
using parcmdtest::kLong;
using parcmdtest::kLongName;
using parcmdtest::longParamValue;
using parcmdtest::noValue;
using parcmdtest::text;
using parcmdtest::whole;
using Words = std::vector<std::string>;

class ParamChangeCommands : public parcmdtest::ParamCommandsFixture {
protected:
    static std::string change(std::int32_t value) { return text("ParamName", kLongName) + longParamValue(value); }
    static std::string confirmed(std::int32_t timeoutMs, const std::string& value)
    {
        return whole("TimeoutMs", timeoutMs) + text("ParamName", kLongName) + value;
    }
    static std::string pushPop(bool push) { return text("ParamName", kLongName) + whole("Push", push ? 1 : 0); }
};

TEST_F(ParamChangeCommands, ChangeSucceedsWhenTheOwnerTookTheRequestAndFailsWithoutOne)
{
    showTraces();
    kvdtest::TraceCapture capture;
    EXPECT_EQ(runNow<PARI::CCmdPARChangeParameter>(change(5)), Words{"failed"});
    EXPECT_NE(capture.text().find("CMDI/Error/Default> CCmdPARChangeParameter: No Receiver for ParamName: "
                                  "SEW_PATTERN_TYPE\n"),
              std::string::npos)
        << capture.text();

    parcmdtest::ParameterOwner& owner = own(kLong, false);
    EXPECT_EQ(runNow<PARI::CCmdPARChangeParameter>(change(5)), Words{"ok"});
    EXPECT_EQ(runNow<PARI::CCmdPARChangeParameter>(text("ParamName", kLongName) + noValue()), Words{"ok"});
    ASSERT_TRUE(owner.waitForCount(2));
    EXPECT_EQ(owner.requestedLongs(), (std::vector<std::int32_t>{5, -999})) << "no value requests the empty one";
    EXPECT_TRUE(PARI::CMsgPARParameterChanged::getParameter(kLong).isNull()) << "a request changes no known value";
}

TEST_F(ParamChangeCommands, ConfirmedWithoutTimeOutAnswersAtOnceFromTheLastKnownValueAfterSending)
{
    parcmdtest::ParameterOwner& owner = own(kLong, false);
    announceLong(kLong, 5);
    EXPECT_EQ(runNow<PARI::CCmdPARChangeParameterConfirmed>(confirmed(0, longParamValue(5))), Words{"ok"});
    EXPECT_EQ(runNow<PARI::CCmdPARChangeParameterConfirmed>(confirmed(0, longParamValue(6))), Words{"failed"});
    ASSERT_TRUE(owner.waitForCount(2));
    EXPECT_EQ(owner.requestedLongs(), (std::vector<std::int32_t>{5, 6})) << "both were sent";
}

TEST_F(ParamChangeCommands, ConfirmedWithoutReceiverFailsWithItsText)
{
    showTraces();
    kvdtest::TraceCapture capture;
    announceLong(kLong, 5);
    EXPECT_EQ(runNow<PARI::CCmdPARChangeParameterConfirmed>(confirmed(0, longParamValue(5))), Words{"failed"})
        << "a value already shown does not stand in for a receiver";
    EXPECT_NE(capture.text().find("CCmdPARChangeParameterConfirmed: No Receiver for ParamName: SEW_PATTERN_TYPE\n"),
              std::string::npos)
        << capture.text();
}

TEST_F(ParamChangeCommands, ConfirmedWaitsForTheConfirmingNotificationOrFailsAtItsTimeOut)
{
    // An owner that confirms every request: the notification arrives after the command subscribed.
    own(kLong, true);
    auto* confirming = make<PARI::CCmdPARChangeParameterConfirmed>(confirmed(1000, longParamValue(7)));
    ASSERT_NE(confirming, nullptr);
    cmditest::RecordingCallback& confirmedOutcome = start(*confirming);
    ASSERT_TRUE(confirmedOutcome.waitForCount(1));
    EXPECT_EQ(confirmedOutcome.words(), Words{"ok"});

    // The owner of another parameter takes the request but never confirms it.
    own(parcmdtest::kFloat, false);
    auto* unconfirmed = make<PARI::CCmdPARChangeParameterConfirmed>(
        whole("TimeoutMs", 500) + text("ParamName", "SEW_BASELINE_POSITION") +
        parcmdtest::variant("ParamValue", PARI::CVariant::eFloat, "1.5"));
    ASSERT_NE(unconfirmed, nullptr);
    cmditest::RecordingCallback& timedOut = start(*unconfirmed);
    // A notification of another value changes nothing.
    announce(parcmdtest::parameterOf(parcmdtest::kFloat, new PARI::CVariant(2.5f)));
    advance(49);
    EXPECT_TRUE(timedOut.outcomes().empty());
    advance(1);
    ASSERT_TRUE(timedOut.waitForCount(1));
    EXPECT_EQ(timedOut.words(), Words{"failed"});
    // The receiver was withdrawn: the value arriving late gives no second outcome.
    announce(parcmdtest::parameterOf(parcmdtest::kFloat, new PARI::CVariant(1.5f)));
    EXPECT_EQ(timedOut.words(), Words{"failed"});
    EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(parcmdtest::kFloat), 0u);
}

TEST_F(ParamChangeCommands, ConfirmedInARepeatRequestsTheSameValueEveryTime)
{
    parcmdtest::ParameterOwner& owner = own(kLong, true);
    auto* repeat = make<CMDI::CCmdRepeat>("<RepeatCount>3</RepeatCount><AbortOnFailure>1</AbortOnFailure>" +
                                          element("CommandRepeat", PARI::CCmdPARChangeParameterConfirmed::kClassName,
                                                  confirmed(1000, longParamValue(4))));
    ASSERT_NE(repeat, nullptr);
    cmditest::RecordingCallback& callback = start(*repeat);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"});
    // The later runs find the first confirmation in the last known value and do not wait.
    ASSERT_TRUE(owner.waitForCount(3));
    EXPECT_EQ(owner.requestedLongs(), (std::vector<std::int32_t>{4, 4, 4}));
}

TEST_F(ParamChangeCommands, ParameterChangedBecomesTheLastKnownValueWithItsRange)
{
    const std::string attributes = text("ParamName", kLongName) + longParamValue(12) +
                                   parcmdtest::variant("ParamMinValue", PARI::CVariant::eLong, "10") +
                                   parcmdtest::variant("ParamMaxValue", PARI::CVariant::eLong, "20");
    EXPECT_EQ(runNow<PARI::CCmdPARParameterChanged>(attributes), Words{"ok"}) << "nobody needs to listen";
    PARI::ParameterConstPtr known = PARI::CMsgPARParameterChanged::getParameter(kLong);
    ASSERT_FALSE(known.isNull());
    EXPECT_EQ(known->getValue(PARI::CParameter::eDefaultLayer, false)->getLong(), 12);
    EXPECT_EQ(known->getMinValue()->getLong(), 10);
    EXPECT_EQ(known->getMaxValue()->getLong(), 20);
    EXPECT_EQ(runNow<PARI::CCmdPARCheckParameter>(confirmed(0, longParamValue(12))), Words{"ok"});

    // Without a value: the empty one, and no range.
    EXPECT_EQ(runNow<PARI::CCmdPARParameterChanged>(text("ParamName", kLongName) + noValue()), Words{"ok"});
    known = PARI::CMsgPARParameterChanged::getParameter(kLong);
    ASSERT_FALSE(known.isNull());
    EXPECT_TRUE(known->isNull(PARI::CParameter::eTemporaryLayer, true));
    EXPECT_TRUE(known->getMaxValue().isNull());
}

TEST_F(ParamChangeCommands, PopRestoresTheOldestRememberedValueFirstAndFailsWhenNoneIsLeft)
{
    parcmdtest::ParameterOwner& owner = own(kLong, false);
    announceLong(kLong, 1);
    EXPECT_EQ(runNow<PARI::CCmdPARPushPopParameter>(pushPop(true)), Words{"ok"});
    announceLong(kLong, 2);
    EXPECT_EQ(runNow<PARI::CCmdPARPushPopParameter>(pushPop(true)), Words{"ok"});
    EXPECT_EQ(runNow<PARI::CCmdPARPushPopParameter>(pushPop(false)), Words{"ok"});
    EXPECT_EQ(runNow<PARI::CCmdPARPushPopParameter>(pushPop(false)), Words{"ok"});
    EXPECT_EQ(runNow<PARI::CCmdPARPushPopParameter>(pushPop(false)), Words{"failed"});
    ASSERT_TRUE(owner.waitForCount(2));
    EXPECT_EQ(owner.requestedLongs(), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(ParamChangeCommands, PushBeforeAnyKnownValueRemembersNothingToRestore)
{
    parcmdtest::ParameterOwner& owner = own(kLong, false);
    EXPECT_EQ(runNow<PARI::CCmdPARPushPopParameter>(pushPop(true)), Words{"ok"});
    // A value that became known after the push was not remembered.
    announceLong(kLong, 3);
    EXPECT_EQ(runNow<PARI::CCmdPARPushPopParameter>(pushPop(false)), Words{"failed"});
    ASSERT_TRUE(drain(ownerThread));
    EXPECT_TRUE(owner.requests().empty());
}

TEST_F(ParamChangeCommands, EveryCommandWithAnUnknownNameLoadsButFailsAtOnceWithItsText)
{
    own(kLong, true);
    struct Case {
        const char* className;
        std::string attributes;
    };
    const std::string unknown = text("ParamName", "NO_SUCH_PARAMETER");
    const Case cases[] = {
        {PARI::CCmdPARChangeParameter::kClassName, unknown + longParamValue(1)},
        {PARI::CCmdPARChangeParameterConfirmed::kClassName, whole("TimeoutMs", -1) + unknown + longParamValue(1)},
        {PARI::CCmdPARCheckParameter::kClassName, whole("TimeoutMs", -1) + unknown + noValue()},
        {PARI::CCmdPARCompareParameter::kClassName,
         whole("TimeoutMs", -1) + unknown + text("Comparison", "!=") + "<TargetValue>1</TargetValue>"},
        {PARI::CCmdPARCheckChangeParameter::kClassName, whole("TimeoutMs", 0) + unknown + longParamValue(1)},
        {PARI::CCmdPARParameterChanged::kClassName, unknown + longParamValue(1) + "<ParamMinValue v=\"NULL\"/>"},
        {PARI::CCmdPARPushPopParameter::kClassName, unknown + whole("Push", 1)},
    };
    showTraces();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        kvdtest::TraceCapture capture;
        auto* command =
            make<CMDI::CCmdComposite>("<Commands>" + element("Element", c.className, c.attributes) + "</Commands>");
        ASSERT_NE(command, nullptr);
        const std::string atReading = std::string(c.className) + ": Invalid ParamName: NO_SUCH_PARAMETER\n";
        EXPECT_NE(capture.text().find(atReading), std::string::npos) << capture.text();
        cmditest::RecordingCallback& callback = start(*command);
        ASSERT_TRUE(callback.waitForCount(1));
        EXPECT_EQ(callback.words(), Words{"failed"});
        const std::string lines = capture.text();
        EXPECT_NE(lines.find(atReading, lines.find(atReading) + 1), std::string::npos)
            << "traced again when it runs: " << lines;
    }
    EXPECT_TRUE(PARI::CMsgPARParameterChanged::getParameter(157).isNull()) << "no example parameter stood in";
}

TEST_F(ParamChangeCommands, AScriptChangesChecksAndRestoresOnTheSessionsThread)
{
    parcmdtest::ParameterOwner& owner = own(kLong, true);
    const std::string name = text("ParamName", kLongName);
    const std::string commands =
        element("Element", PARI::CCmdPARParameterChanged::kClassName, name + longParamValue(1)) +
        element("Element", PARI::CCmdPARPushPopParameter::kClassName, name + whole("Push", 1)) +
        element("Element", PARI::CCmdPARChangeParameterConfirmed::kClassName, confirmed(-1, longParamValue(8))) +
        element("Element", PARI::CCmdPARCompareParameter::kClassName,
                whole("TimeoutMs", 0) + name + text("Comparison", ">") + "<TargetValue>7.5</TargetValue>") +
        element("Element", PARI::CCmdPARPushPopParameter::kClassName, name + whole("Push", 0)) +
        element("Element", PARI::CCmdPARCheckParameter::kClassName, confirmed(-1, longParamValue(1)));
    auto* script = make<CMDI::CCmdComposite>("<Commands>" + commands + "</Commands>");
    ASSERT_NE(script, nullptr);
    cmditest::RecordingCallback& callback = start(*script);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"});
    ASSERT_TRUE(owner.waitForCount(2));
    EXPECT_EQ(owner.requestedLongs(), (std::vector<std::int32_t>{8, 1}));
    EXPECT_EQ(callback.outcomes()[0].osThreadId, [&] {
        std::uint32_t id = 0;
        EXPECT_TRUE(runOn(sessionThread, [&] { id = cmditest::currentOsThreadId(); }));
        return id;
    }());
}

} // namespace
