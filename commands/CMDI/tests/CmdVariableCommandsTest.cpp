// The commands that set, increment and calculate session variables, keep calculations permanent,
// stamp elapsed time, send a variable as a value message and publish one to the monitor: their
// results, the texts of their failures, and the watching of the permanent calculations, with the
// ring of calculations that feed one another cut instead of overflowing the stack.
#include "commands/CMDI/tests/CmdVariableTestSupport.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/CMsgValue.h"
#include "messaging/TCSI/CObservableFloat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using cmdflowtest::element;
using cmdvartest::calculation;
using cmdvartest::number;
using cmdvartest::text;
using Words = std::vector<std::string>;

namespace {

class CmdVariableCommands : public cmdvartest::VariableFixture {};

// The Error lines of the CMDI trace in the text.
std::string errorLinesOf(const std::string& captured)
{
    // Cuts the text at the line ends and keeps the lines that begin with the prefix. A last line
    // without a line end is taken up to the end of the text, and start then lies beyond the size,
    // which ends the loop. Each kept line gets a line end, even if it had none.
    std::string lines;
    std::size_t start = 0;
    while (start < captured.size()) {
        std::size_t end = captured.find('\n', start);
        if (end == std::string::npos) end = captured.size();
        const std::string line = captured.substr(start, end - start);
        // Searching backwards from position 0 can match at position 0 alone, so this tests for a
        // beginning. A line that has the prefix further in is not kept.
        if (line.rfind("CMDI/Error/", 0) == 0) lines += line + "\n";
        start = end + 1;
    }
    return lines;
}

TEST_F(CmdVariableCommands, SetAndIncrementChangeTheVariableAndIncrementNeedsItToExist)
{
    showTraces();
    kvdtest::TraceCapture capture;
    // Before any variable exists in the session.
    EXPECT_EQ(runOnce<CMDI::CCmdIncrementVariable>(text("Name", "a") + number("Value", 1)), Words{"failed"});
    // The order of the runs separates two failures. The increment before this one finds no
    // variables at all in the session; this set creates them, so the next increment of a finds a
    // context without a in it and fails with another text.
    EXPECT_EQ(runOnce<CMDI::CCmdSetVariable>(text("Name", "b") + number("Value", 2.5)), Words{"ok"});
    EXPECT_EQ(runOnce<CMDI::CCmdIncrementVariable>(text("Name", "a") + number("Value", 1)), Words{"failed"});
    EXPECT_EQ(runOnce<CMDI::CCmdIncrementVariable>(text("Name", "b") + number("Value", -4)), Words{"ok"});
    // 2.5 - 4 = -1.5. A negative value is how a variable is decremented.
    EXPECT_EQ(valueOf("b"), -1.5);
    // A failed increment does not create the variable.
    EXPECT_EQ(valueOf("a"), std::nullopt);
    EXPECT_EQ(errorLinesOf(capture.text()),
              "CMDI/Error/Default> CCmdIncrementVariable: No Variable-Context available. Missing CCmdSetVariable\n"
              "CMDI/Error/Default> CCmdIncrementVariable: Variable not found!\n");
}

TEST_F(CmdVariableCommands, CalculateStoresTheResultAndFailsWithTheTextOfWhatWentWrong)
{
    set("a", 7);
    set("2.5", 10);
    struct Case {
        std::string attributes;
        Words outcome;
        std::optional<double> result;
        std::string error;
    };
    // An operand is looked up as a variable first and read as a number second. The variable named
    // 2.5 holds 10, so 7 + 2.5 gives 17, while 1.25 names no variable and gives 8.25. A comparison
    // that holds stores 1. If one operand cannot be found the text names both, and dividing by 0
    // is reported with the same text as an unknown operator.
    const Case cases[] = {
        {calculation("r", "a", "*", "3"), {"ok"}, 21, ""},
        {calculation("r", "a", "+", "2.5"), {"ok"}, 17, ""}, // the variable named 2.5
        {calculation("r", "a", "+", "1.25"), {"ok"}, 8.25, ""},
        {calculation("r", "a", ">", "6"), {"ok"}, 1, ""},
        {calculation("r", "nobody", "+", "1"),
         {"failed"},
         std::nullopt,
         "CMDI/Error/Default> CCmdCalculateVariable: Variable1: nobody or Variable2: 1 not found\n"},
        {calculation("r", "a", "plus", "1"),
         {"failed"},
         std::nullopt,
         "CMDI/Error/Default> CCmdCalculateVariable: Invalid Calculation: plus\n"},
        {calculation("r", "a", "/", "0"),
         {"failed"},
         std::nullopt,
         "CMDI/Error/Default> CCmdCalculateVariable: Invalid Calculation: /\n"},
        {calculation("r", "a", "%", "0.5"),
         {"failed"},
         std::nullopt,
         "CMDI/Error/Default> CCmdCalculateVariable: Invalid Calculation: %\n"},
    };
    showTraces();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // Puts r back to -1 before each case, on the session's thread. No successful case gives
        // -1, so a result left over from the case before cannot pass for a new one, and a failed
        // case is seen to have left r untouched.
        EXPECT_TRUE(runOn(sessionThread, [&] {
            if (auto* variables = session->getVariableContext(false)) variables->setVariable("r", -1);
        }));
        // A new capture for each case, so that the text compared below holds the errors of this
        // run alone.
        kvdtest::TraceCapture capture;
        EXPECT_EQ(runOnce<CMDI::CCmdCalculateVariable>(c.attributes), c.outcome);
        EXPECT_EQ(valueOf("r"), c.result.value_or(-1)) << "a failed calculation leaves the result alone";
        EXPECT_EQ(errorLinesOf(capture.text()), c.error);
    }
}

TEST_F(CmdVariableCommands, PermanentSumFollowsItsOperandsInsideTheChangeAndOnlyOnRealChanges)
{
    set("a", 1);
    set("b", 2);
    auto* sum = make<CMDI::CCmdCalculateVariablePermanent>(calculation("sum", "a", "+", "b"));
    ASSERT_NE(sum, nullptr);
    // A permanent calculation reports its outcome after the first calculation and goes on watching
    // its operands. The changes below therefore act on a command that has already answered ok.
    cmditest::RecordingCallback& callback = start(*sum);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"});
    EXPECT_EQ(valueOf("sum"), 3);

    // The set command has ended only after the sum followed: read right after its outcome.
    EXPECT_EQ(runOnce<CMDI::CCmdSetVariable>(text("Name", "a") + number("Value", 10)), Words{"ok"});
    // 10 + 2 = 12, with b still at 2. The set of b that follows makes it 10 - 2 = 8.
    EXPECT_EQ(valueOf("sum"), 12);
    set("b", -2);
    EXPECT_EQ(valueOf("sum"), 8);

    // Setting a to the value it holds tells nobody: a sum changed by hand stays.
    set("sum", 100);
    set("a", 10);
    EXPECT_EQ(valueOf("sum"), 100);

    // It keeps watching after it has succeeded and after it was terminated with its script part.
    EXPECT_TRUE(runOn(sessionThread, [&] { sum->terminate(); }));
    set("a", 0);
    // 0 + -2 = -2, which also replaces the 100 that was put there by hand. The command reacts to
    // the change of a although terminate() has been called on it.
    EXPECT_EQ(valueOf("sum"), -2);
}

TEST_F(CmdVariableCommands, PermanentResultNamedAsAnOperandFollowsOnlyTheOtherAndAsBothFailsAtOnce)
{
    set("x", 1);
    set("y", 5);
    // The result x is also the first operand, so a command that watched x would set itself off
    // again with every result. It has to watch y alone: 1 + 5 = 6 at the start, then 6 + 1 = 7
    // when y becomes 1.
    auto* accumulate = make<CMDI::CCmdCalculateVariablePermanent>(calculation("x", "x", "+", "y"));
    ASSERT_NE(accumulate, nullptr);
    ASSERT_TRUE(start(*accumulate).waitForCount(1));
    EXPECT_EQ(valueOf("x"), 6) << "calculated once when run";
    set("y", 1);
    EXPECT_EQ(valueOf("x"), 7) << "follows y";
    set("x", 0);
    // Had the change of x counted, the result would be 0 + 1 = 1.
    EXPECT_EQ(valueOf("x"), 0) << "does not feed itself";

    showTraces();
    kvdtest::TraceCapture capture;
    // No variable z exists at this point, yet the error speaks of the equal names and not of a
    // missing variable. The names are therefore compared before the operands are looked up.
    EXPECT_EQ(runOnce<CMDI::CCmdCalculateVariablePermanent>(calculation("z", "z", "*", "z")), Words{"failed"});
    EXPECT_EQ(runOnce<CMDI::CCmdCalculateVariablePermanent>(calculation("z", "nobody", "+", "1")), Words{"failed"});
    EXPECT_EQ(errorLinesOf(capture.text()),
              "CMDI/Error/Default> CCmdCalculateVariablePermanent: Result and both Variables have the same name: z\n"
              "CMDI/Error/Default> CCmdCalculateVariablePermanent: Variable1: nobody or Variable2: 1 not found or "
              "unknown Calculation: +\n");
}

TEST_F(CmdVariableCommands, PermanentCalculationsThatFeedEachOtherAreCutWithAnErrorTrace)
{
    set("a", 0);
    set("b", 0);
    auto* first = make<CMDI::CCmdCalculateVariablePermanent>(calculation("a", "b", "+", "1"));
    auto* second = make<CMDI::CCmdCalculateVariablePermanent>(calculation("b", "a", "+", "1"));
    ASSERT_TRUE(first != nullptr && second != nullptr);
    showTraces();
    kvdtest::TraceCapture capture;
    // The two are started one after the other, each awaited, so that the capture can show that
    // starting them causes no error trace before the ring is set off on purpose.
    ASSERT_TRUE(start(*first).waitForCount(1));
    ASSERT_TRUE(start(*second).waitForCount(1));
    EXPECT_EQ(capture.text(), "") << "no ring closed while they were started one after the other";
    // Setting a starts the ring: b = a + 1, then a = b + 1, which reaches b's calculation again.
    set("a", 10);
    // 10 + 1 = 11 for b, then 11 + 1 = 12 for a. The next step would make b 13, but b's
    // calculation is still under way and is refused, so b stays at 11.
    EXPECT_EQ(valueOf("b"), 11);
    EXPECT_EQ(valueOf("a"), 12);
    EXPECT_NE(capture.text().find("CMDI/Error/Default> CCmdCalculateVariablePermanent: Permanent calculations form "
                                  "a ring through: b"),
              std::string::npos)
        << capture.text();
    // The commands are still watching: the next change runs round once more and is cut again.
    set("b", 0);
    // This time the ring is entered at b: a = 0 + 1 = 1, then b = 1 + 1 = 2. Calculating a again
    // would give 3 and is what gets cut, so a stays at 1.
    EXPECT_EQ(valueOf("a"), 1);
    EXPECT_EQ(valueOf("b"), 2);
}

TEST_F(CmdVariableCommands, TimeToVariableCountsFromThePreparationAlsoAcrossTheWrapOfTheMicrosecondCount)
{
    // The stamps are in microseconds and the result in whole milliseconds, rounded down: 101999 -
    // 1000 = 100999, which gives 100.
    EXPECT_EQ(CMDI::CCmdTimeToVariable::elapsedMilliseconds(1000, 101999), 100u);
    // The 32-bit count wrapped between the two stamps.
    EXPECT_EQ(CMDI::CCmdTimeToVariable::elapsedMilliseconds(0xFFFF3CB0u, 50000), 100u);
    EXPECT_EQ(CMDI::CCmdTimeToVariable::elapsedMilliseconds(0xFFFFFFFFu, 0xFFFFFFFFu), 0u);

    // On the real clock: two executions 100 ms apart store two values about 100 apart, both
    // counted from the one preparation.
    auto* stamp = make<CMDI::CCmdTimeToVariable>(text("Name", "t"));
    ASSERT_NE(stamp, nullptr);
    ASSERT_TRUE(start(*stamp).waitForCount(1));
    // A variable that was not stored gives -1 here, which the check for first >= 0 then reports.
    const double first = valueOf("t").value_or(-1);
    std::int64_t begin = 0;
    // Taken after the first run has ended and so after its stamp. Waiting 100000 microseconds from
    // here puts at least 100 ms between the two stamps, and rounding both down cannot make their
    // difference smaller than 100.
    OSSI::getTimeStamp(begin);
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        std::int64_t now = 0;
        OSSI::getTimeStamp(now);
        return OSSI::getElapsedMicroseconds(begin, now) >= 100000;
    }));
    ASSERT_TRUE(start(*stamp).waitForCount(1));
    const double second = valueOf("t").value_or(-1);
    EXPECT_GE(first, 0);
    EXPECT_GE(second - first, 100);
    EXPECT_LT(second - first, 5000) << "a generous bound for a loaded machine";
}

TEST_F(CmdVariableCommands, SendVariableSendsItsNameAndValueWithOrWithoutReceivers)
{
    // A receiver of the value messages on a thread of its own.
    struct Receiver : MSGI::CMsgValue::CMsgValueReceiver {
        void onMsgValue(MSGI::CMsgValue* message) override
        {
            // The messages arrive on the receiver's thread while the test reads the list from its
            // own, so both sides take the mutex.
            std::lock_guard lock(mutex);
            // std::to_string writes a double with six decimals, so 2.5 arrives as
            // "speed=2.500000".
            seen.push_back(message->getValueName() + "=" + std::to_string(message->getValue()));
        }
        std::mutex mutex;
        std::vector<std::string> seen;
    };
    FwThread* receiverThread = makeThread();
    std::unique_ptr<Receiver> receiver;
    ASSERT_TRUE(runOn(receiverThread, [&] { receiver = std::make_unique<Receiver>(); }));

    showTraces();
    kvdtest::TraceCapture capture;
    EXPECT_EQ(runOnce<CMDI::CCmdSendVariable>(text("Name", "speed")), Words{"failed"});
    set("speed", 2.5);
    EXPECT_EQ(runOnce<CMDI::CCmdSendVariable>(text("Name", "speed")), Words{"ok"});
    // The ok of the command says that the message was sent, not that the other thread has handled
    // it, so the test polls until something has arrived.
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        std::lock_guard lock(receiver->mutex);
        return !receiver->seen.empty();
    }));
    {
        std::lock_guard lock(receiver->mutex);
        EXPECT_EQ(receiver->seen, Words{"speed=2.500000"});
    }
    // The receiver is destroyed on the thread that created it. Left to the end of the test, the
    // unique_ptr would destroy it on the test's thread instead.
    ASSERT_TRUE(runOn(receiverThread, [&] { receiver.reset(); }));
    EXPECT_EQ(runOnce<CMDI::CCmdSendVariable>(text("Name", "speed")), Words{"ok"}) << "no receiver is no failure";
    // Three runs but a single error line: it belongs to the first, made before speed existed. The
    // run without a receiver traces no error.
    EXPECT_EQ(errorLinesOf(capture.text()), "CMDI/Error/Default> CCmdSendVariable: VariableName: speed not defined!\n");
}

TEST_F(CmdVariableCommands, ObserveVariablePublishesFromPreparationToTerminationAndFollowsChanges)
{
    auto* missing = make<CMDI::CCmdObserveVariable>(text("Variable", "pressure"));
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(missing->getObservable(), nullptr) << "published from the preparation";
    showTraces();
    {
        kvdtest::TraceCapture capture;
        ASSERT_TRUE(start(*missing).waitForCount(1));
        ASSERT_TRUE(drain(sessionThread));
        EXPECT_EQ(errorLinesOf(capture.text()),
                  "CMDI/Error/Default> CCmdObserveVariable: Context contains no variable: pressure\n");
    }
    // With no variable to show, the published value stays at 0.
    EXPECT_EQ(missing->getObservable()->getValue(), 0.0F);

    set("pressure", 1.5);
    auto* observe = make<CMDI::CCmdObserveVariable>(text("Variable", "pressure"));
    ASSERT_NE(observe, nullptr);
    cmditest::RecordingCallback& callback = start(*observe);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"});
    // The variable is a double and the published value a float. 1.5 and -3.25 are exact in both,
    // so they can be compared for equality.
    EXPECT_EQ(observe->getObservable()->getValue(), 1.5F);
    set("pressure", -3.25);
    set("other", 9);
    // The change of other in between must not reach the observable, which follows the one variable
    // it names.
    EXPECT_EQ(observe->getObservable()->getValue(), -3.25F);

    EXPECT_TRUE(runOn(sessionThread, [&] { observe->terminate(); }));
    // The change of pressure after this has no expectation of its own: it reaches the variable
    // when the command has no observable left to update.
    EXPECT_EQ(observe->getObservable(), nullptr) << "gone from the monitor at termination";
    set("pressure", 7);
}

} // namespace
