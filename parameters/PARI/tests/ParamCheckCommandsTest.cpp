// The parameter commands that wait: a check for a value and a comparison with a number, each
// answered at once from the last known value or by a later changed notification, with and without
// time-out, and a check that waits for a change request of a value and ignores notifications.
#include "parameters/PARI/tests/ParamCommandsTestSupport.h"

#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using parcmdtest::kBool;
using parcmdtest::kFloat;
using parcmdtest::kLong;
using parcmdtest::kLongName;
using parcmdtest::kString;
using parcmdtest::longParamValue;
using parcmdtest::noValue;
using parcmdtest::parameterOf;
using parcmdtest::text;
using parcmdtest::whole;
using PARI::CVariant;
using Words = std::vector<std::string>;

// Adds the attribute texts for both kinds of waiting command to the fixture. The helpers only
// build text and keep no state, so what one test step hands to the next is the last known value of
// each parameter.
class ParamCheckCommands : public parcmdtest::ParamCommandsFixture {
protected:
    // The value is a finished piece of script appended as it stands, so noValue() fits as well as
    // longParamValue(3). The name is fixed, so in these tests only messages for kLong can end such
    // a check.
    static std::string check(std::int32_t timeoutMs, const std::string& value)
    {
        return whole("TimeoutMs", timeoutMs) + text("ParamName", kLongName) + value;
    }
    // The target goes between its tags exactly as given, so "4.9" and "5" reach the command as
    // different texts.
    static std::string compare(std::int32_t timeoutMs, const char* name, const char* comparison, const char* target)
    {
        return whole("TimeoutMs", timeoutMs) + text("ParamName", name) + text("Comparison", comparison) +
               "<TargetValue>" + target + "</TargetValue>";
    }
};

// The order of the steps matters: the first two checks need kLong to be still unknown, and each
// announcement replaces the known value for the checks after it.
TEST_F(ParamCheckCommands, CheckWithoutTimeOutAnswersFromTheLastKnownValue)
{
    EXPECT_EQ(runNow<PARI::CCmdPARCheckParameter>(check(0, noValue())), Words{"ok"}) << "nothing known, none asked";
    // With time-out 0 a value that does not hold fails at once instead of being waited for.
    EXPECT_EQ(runNow<PARI::CCmdPARCheckParameter>(check(0, longParamValue(3))), Words{"failed"});
    announce(parameterOf(kLong, new CVariant()));
    EXPECT_EQ(runNow<PARI::CCmdPARCheckParameter>(check(0, noValue())), Words{"ok"}) << "the empty value";
    announceLong(kLong, 3);
    EXPECT_EQ(runNow<PARI::CCmdPARCheckParameter>(check(0, longParamValue(3))), Words{"ok"});
    // A request for no value is a real comparison, not a wildcard: a known 3 makes it fail.
    EXPECT_EQ(runNow<PARI::CCmdPARCheckParameter>(check(0, noValue())), Words{"failed"});
    EXPECT_EQ(runNow<PARI::CCmdPARCheckParameter>(check(0, longParamValue(4))), Words{"failed"});
}

TEST_F(ParamCheckCommands, CheckWaitsForTheValueWithoutLimitOrUntilItsTimeOut)
{
    // A known 1 keeps the first test from holding, so the command really has to wait.
    announceLong(kLong, 1);
    auto* forever = make<PARI::CCmdPARCheckParameter>(check(-1, longParamValue(3)));
    ASSERT_NE(forever, nullptr);
    cmditest::RecordingCallback& waited = start(*forever);
    // One step stands for 10 ms, as the 300 ms limit below shows, so this is 10 seconds without an
    // answer.
    advance(1000);
    announceLong(kLong, 2);
    // The awaited number 3 under another id: only the comparison of ids keeps the command waiting
    // here.
    announceLong(parcmdtest::kFloat, 3);
    EXPECT_TRUE(waited.outcomes().empty()) << "no time-out below 0, other values and ids change nothing";
    announceLong(kLong, 3);
    ASSERT_TRUE(waited.waitForCount(1));
    EXPECT_EQ(waited.words(), Words{"ok"});
    EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(kLong), 0u) << "withdrawn when it held";

    // The known value is 3 from the step above, so 5 does not hold at the start and the time-out
    // has to run.
    auto* limited = make<PARI::CCmdPARCheckParameter>(check(300, longParamValue(5)));
    ASSERT_NE(limited, nullptr);
    cmditest::RecordingCallback& timedOut = start(*limited);
    // 300 ms are 30 steps of 10 ms: after 29 the command still waits, and the next one ends it.
    advance(29);
    EXPECT_TRUE(timedOut.outcomes().empty());
    advance(1);
    ASSERT_TRUE(timedOut.waitForCount(1));
    EXPECT_EQ(timedOut.words(), Words{"failed"});
    EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(kLong), 0u) << "withdrawn at the time-out";

    // The same command runs again: its receiver is subscribed again and a notification ends it.
    cmditest::RecordingCallback& again = start(*limited);
    announceLong(kLong, 5);
    ASSERT_TRUE(again.waitForCount(1));
    EXPECT_EQ(again.words(), Words{"ok"});
}

TEST_F(ParamCheckCommands, CompareWithoutTimeOutComparesTheKnownValueAsAFloat)
{
    // One parameter for each type of value is made known. EBY_MAX_SPEED is left out on purpose,
    // because the last two rows need a parameter with nothing known.
    announceLong(kLong, 5);
    announce(parameterOf(kFloat, new CVariant(2.5f)));
    announce(parameterOf(kBool, new CVariant(true)));
    announce(parameterOf(kString, new CVariant("text")));
    struct Case {
        const char* name;
        const char* comparison;
        const char* target;
        const char* want;
    };
    // The fractions show that the target is neither cut nor rounded: 5 >= 5.5 fails, though a
    // target cut to 5 would hold, and 5 == 4.9 fails, though one rounded to 5 would hold. A bool
    // that is true counts as 1. The float 2.5 has an exact binary form, so "==" can be relied on
    // for it.
    const Case cases[] = {
        {kLongName, "<", "6", "ok"},
        {kLongName, "<", "5", "failed"},
        {kLongName, "<=", "5", "ok"},
        {kLongName, "==", "5", "ok"},
        {kLongName, "==", "4.9", "failed"},
        {kLongName, ">", "4.5", "ok"},
        {kLongName, ">=", "5.5", "failed"},
        {kLongName, "!=", "5", "failed"},
        {"SEW_BASELINE_POSITION", ">", "2.4", "ok"},
        {"SEW_BASELINE_POSITION", "==", "2.5", "ok"},
        {"EBY_AUTO_THREAD_CUTTER_IS_ON", "==", "1", "ok"},
        {"EBY_AUTO_THREAD_CUTTER_IS_ON", "<", "1", "failed"},
        // A string compares true only as "different".
        {"SEW_DESIGN_AUTHOR", "!=", "0", "ok"},
        {"SEW_DESIGN_AUTHOR", "==", "0", "failed"},
        // Nothing known yet: the same.
        {"EBY_MAX_SPEED", "!=", "0", "ok"},
        {"EBY_MAX_SPEED", ">=", "0", "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.comparison + " " + c.target);
        // Time-out 0 makes a comparison that does not hold end as "failed" instead of waiting, so
        // each row has its answer at once.
        EXPECT_EQ(runNow<PARI::CCmdPARCompareParameter>(compare(0, c.name, c.comparison, c.target)), Words{c.want});
    }
}

TEST_F(ParamCheckCommands, CompareWaitsForAValueThatHoldsAndTracesAnUnknownComparisonAtEveryTest)
{
    announceLong(kLong, 1);
    auto* waiting = make<PARI::CCmdPARCompareParameter>(compare(1000, kLongName, ">=", "10"));
    ASSERT_NE(waiting, nullptr);
    cmditest::RecordingCallback& callback = start(*waiting);
    // 9 and then 10 test both sides of the limit: ">=" must not hold just below the target and
    // must hold on it.
    announceLong(kLong, 9);
    EXPECT_TRUE(callback.outcomes().empty());
    announceLong(kLong, 10);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"});

    // The first trace comes as soon as the command starts, so traces and capture have to be in
    // place before that.
    showTraces();
    kvdtest::TraceCapture capture;
    // The unknown comparison does not stop the command from being read; it shows only when a value
    // is tested.
    auto* unknown = make<PARI::CCmdPARCompareParameter>(compare(200, kLongName, "=<", "10"));
    ASSERT_NE(unknown, nullptr);
    cmditest::RecordingCallback& neverHolds = start(*unknown);
    const std::string invalid = "CMDI/Error/Default> CCmdPARCompareParameter: Invalid Comparison: =<\n";
    // The command subscribes and tests once on the session's thread; the notification must come
    // after that and reach it before the time-out can withdraw the receiver.
    ASSERT_TRUE(kvdtest::waitUntil([&] { return capture.text().size() >= invalid.size(); }));
    // The number does not matter: with an unknown comparison no value can hold, and the
    // notification only has to cause a second test.
    announceLong(kLong, 3);
    EXPECT_TRUE(kvdtest::waitUntil([&] { return capture.text().size() >= 2 * invalid.size(); }));
    EXPECT_TRUE(neverHolds.outcomes().empty()) << "it keeps waiting";
    // 20 steps of 10 ms make up the 200 ms of the time-out.
    advance(20);
    ASSERT_TRUE(neverHolds.waitForCount(1));
    EXPECT_EQ(neverHolds.words(), Words{"failed"});
    // Once when it started, once at the notification.
    EXPECT_EQ(capture.text().substr(0, 2 * invalid.size()), invalid + invalid);
}

TEST_F(ParamCheckCommands, CheckChangeWaitsForARequestOfTheValueAndIgnoresNotifications)
{
    // "TimeoutMs" 0 waits without limit here.
    auto* watching = make<PARI::CCmdPARCheckChangeParameter>(check(0, longParamValue(4)));
    ASSERT_NE(watching, nullptr);
    cmditest::RecordingCallback& callback = start(*watching);
    advance(1000);
    // This notification carries the very value awaited, so only the kind of message keeps the
    // command waiting.
    announceLong(kLong, 4);
    request(parameterOf(kLong, new CVariant(std::int32_t{3})));
    EXPECT_TRUE(callback.outcomes().empty()) << "a notification and a request of another value change nothing";
    request(parameterOf(kLong, new CVariant(std::int32_t{4})));
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"});
    EXPECT_EQ(PARI::CMsgPARChangeParameter::getReceiverCount(kLong), 0u) << "withdrawn when it held";

    // The request for 4 made above is not remembered, and the known value 4 does not count either:
    // a new command needs a request that comes while it waits, so this one runs into its 100 ms,
    // or 10 steps.
    auto* limited = make<PARI::CCmdPARCheckChangeParameter>(check(100, longParamValue(4)));
    ASSERT_NE(limited, nullptr);
    cmditest::RecordingCallback& timedOut = start(*limited);
    advance(10);
    ASSERT_TRUE(timedOut.waitForCount(1));
    EXPECT_EQ(timedOut.words(), Words{"failed"});
    EXPECT_EQ(PARI::CMsgPARChangeParameter::getReceiverCount(kLong), 0u) << "withdrawn at the time-out";
}

} // namespace
