// Conditions and waits on session variables in machine time: a comparison that waits until a
// change of a variable makes it hold or its time-out ends it, a check for an exact value, and a
// wait as long as a variable says that a change to 0 ends early; what each does without
// variables, with a time-out of 0 or below, and with a time-out from a variable that is no time.
#include "commands/CMDI/tests/CmdVariableTestSupport.h"
#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cmdflowtest::element;
using cmdvartest::number;
using cmdvartest::setVariable;
using cmdvartest::text;
using Words = std::vector<std::string>;

namespace {

class CmdConditions : public cmdvartest::VariableFixture {
protected:
    // Gives the attributes without the element around them, so the same text serves a command made
    // directly and one nested in a parallel or composite command. name2 may be a variable or a
    // number written as text, such as "5".
    std::string compare(std::int32_t timeoutMs, const std::string& name1, const std::string& op,
                        const std::string& name2)
    {
        return "<TimeoutMs>" + std::to_string(timeoutMs) + "</TimeoutMs>" + text("Name1", name1) +
               text("Comparison", op) + text("Name2", name2);
    }
    std::string check(std::int32_t timeoutMs, const std::string& name, double value)
    {
        return "<TimeoutMs>" + std::to_string(timeoutMs) + "</TimeoutMs>" + text("Name", name) + number("Value", value);
    }
};

TEST_F(CmdConditions, CompareWaitsForAChangeInAParallelBranchOrFailsAtItsTimeOut)
{
    set("a", 3);
    // a > 5 waiting 1000 ms beside a branch that sets a to 7 after 200 ms.
    const std::string waitThenSet =
        element("Command2", "CCmdComposite",
                "<Commands>" + cmdflowtest::wait("Element", 200) + setVariable("Element", "a", 7) + "</Commands>");
    // The comparison and the branch that changes a run side by side, and the parallel command has
    // its outcome when both have ended.
    auto* parallel = make<CMDI::CCmdParallel>(element("Command1", "CCmdCompareVariable", compare(1000, "a", ">", "5")) +
                                              waitThenSet);
    ASSERT_NE(parallel, nullptr);
    cmditest::RecordingCallback& both = start(*parallel);
    // One step of advance() is 10 ms of machine time. After 19 steps, 190 ms, the branch is still
    // waiting; the 20th step reaches 200 ms and sets a to 7, far ahead of the comparison's own
    // 1000 ms.
    advance(19);
    EXPECT_TRUE(both.outcomes().empty()) << "a is still 3";
    advance(1);
    ASSERT_TRUE(both.waitForCount(1));
    EXPECT_EQ(both.words(), Words{"ok"}) << "the change to 7 ended the comparison at once";

    // Without the change it fails after 1000 ms, not before.
    set("a", 3);
    auto* alone = make<CMDI::CCmdCompareVariable>(compare(1000, "a", ">", "5"));
    ASSERT_NE(alone, nullptr);
    cmditest::RecordingCallback& timedOut = start(*alone);
    // 99 steps are 990 ms, one step short of the time-out.
    advance(99);
    EXPECT_TRUE(timedOut.outcomes().empty());
    advance(1);
    ASSERT_TRUE(timedOut.waitForCount(1));
    EXPECT_EQ(timedOut.words(), Words{"failed"});
    set("a", 9);
    // Gives a second outcome the chance to arrive before the words are compared; without the drain
    // the check could pass merely by being too early.
    ASSERT_TRUE(drain(sessionThread));
    EXPECT_EQ(timedOut.words(), Words{"failed"}) << "a change after the time-out gives no second outcome";
}

TEST_F(CmdConditions, CompareTestsOnceAtZeroWaitsForeverBelowAndSucceedsOnACreatedVariable)
{
    set("a", 1);
    // The clock is not advanced for these two runs. With a time-out of 0 the single test decides
    // at once: 1 == 2 fails and 1 <= 1 succeeds.
    EXPECT_EQ(runOnce<CMDI::CCmdCompareVariable>(compare(0, "a", "==", "2")), Words{"failed"});
    EXPECT_EQ(runOnce<CMDI::CCmdCompareVariable>(compare(0, "a", "<=", "1")), Words{"ok"});

    // The second operand does not exist yet: each test traces it, and its creation ends the wait.
    showTraces();
    kvdtest::TraceCapture capture;
    auto* forever = make<CMDI::CCmdCompareVariable>(compare(-1, "a", "<", "limit"));
    ASSERT_NE(forever, nullptr);
    cmditest::RecordingCallback& callback = start(*forever);
    // 1000 steps are 10 seconds of machine time. limit is neither a variable nor a number yet, and
    // this missing operand does not end the wait.
    advance(1000);
    EXPECT_TRUE(callback.outcomes().empty()) << "no time-out below 0";
    set("limit", 0.5);
    ASSERT_TRUE(drain(sessionThread));
    // Creating limit causes a new test, but the comparison has to hold as well, so 0.5 leaves the
    // command waiting and 2 ends it.
    EXPECT_TRUE(callback.outcomes().empty()) << "1 < 0.5 does not hold";
    set("limit", 2);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"});
    // Searched for, not compared as a whole, because the line is traced at each test made while
    // limit is missing and may occur more than once.
    EXPECT_NE(
        capture.text().find("CMDI/Error/Default> CCmdCompareVariable: Variable1: a or Variable2: limit not found"),
        std::string::npos)
        << capture.text();
}

TEST_F(CmdConditions, CompareAndCheckFailWithTheirTextsWithoutVariablesOrWithAnUnknownComparison)
{
    showTraces();
    kvdtest::TraceCapture capture;
    // Both commands have a time-out of 100 ms, but the clock stands still here: with no variables
    // in the session they fail at once instead of waiting for one to be created.
    EXPECT_EQ(runOnce<CMDI::CCmdCompareVariable>(compare(100, "a", ">", "1")), Words{"failed"});
    EXPECT_EQ(runOnce<CMDI::CCmdCheckVariable>(check(100, "a", 1)), Words{"failed"});
    set("a", 2);
    // Setting a has created the context, so this run gets as far as the operator and fails on
    // that.
    EXPECT_EQ(runOnce<CMDI::CCmdCompareVariable>(compare(0, "a", "greater", "1")), Words{"failed"});
    EXPECT_EQ(capture.text(), "CMDI/Error/Default> CCmdCompareVariable: Missing Variable Context\n"
                              "CMDI/Error/Default> CCmdCheckVariable: No Variable-Context available. Missing "
                              "CCmdSetVariable\n"
                              "CMDI/Error/Default> CCmdCompareVariable: Invalid Comparison: greater\n");
}

TEST_F(CmdConditions, CheckAcceptsOnlyTheExactValue)
{
    set("v", 0);
    auto* exact = make<CMDI::CCmdCheckVariable>(check(1000, "v", 1));
    ASSERT_NE(exact, nullptr);
    cmditest::RecordingCallback& callback = start(*exact);
    // Values just below and just above 1 show that the check has no tolerance: even 1.0000000001
    // is a different double and leaves the command waiting.
    for (double near : {0.999999, 2.0, 1.0000000001}) {
        set("v", near);
        ASSERT_TRUE(drain(sessionThread));
        EXPECT_TRUE(callback.outcomes().empty()) << near;
    }
    set("other", 1);
    ASSERT_TRUE(drain(sessionThread));
    EXPECT_TRUE(callback.outcomes().empty()) << "another variable";
    set("v", 1);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), Words{"ok"});

    EXPECT_EQ(runOnce<CMDI::CCmdCheckVariable>(check(0, "v", 1)), Words{"ok"}) << "holds already";
    EXPECT_EQ(runOnce<CMDI::CCmdCheckVariable>(check(0, "v", 2)), Words{"failed"}) << "0 checks once";
    // The variable w does not exist, but the session has others, so the check waits for it and
    // fails after its 300 ms, which are 30 steps.
    auto* limited = make<CMDI::CCmdCheckVariable>(check(300, "w", 4));
    ASSERT_NE(limited, nullptr);
    cmditest::RecordingCallback& timedOut = start(*limited);
    advance(30);
    ASSERT_TRUE(timedOut.waitForCount(1));
    EXPECT_EQ(timedOut.words(), Words{"failed"});
}

TEST_F(CmdConditions, WaitVariableLastsAsLongAsTheVariableSaysAndAChangeToZeroEndsIt)
{
    struct Case {
        const char* name;
        double value;
        // Since 0 stands for no change in this table, the change to 0 that ends a wait early has a
        // part of its own after the loop.
        double change; // 0 for none
        std::uint32_t ticksToEnd;
    };
    const Case cases[] = {
        {"250 ms", 250, 0, 25},
        {"a change to 1000 leaves the end where it was", 250, 1000, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("delay", c.value);
        auto* waiting = make<CMDI::CCmdWaitVariable>(text("Variable", "delay"));
        ASSERT_NE(waiting, nullptr);
        cmditest::RecordingCallback& callback = start(*waiting);
        advance(1);
        if (c.change != 0) set("delay", c.change);
        // With the step before and the one after, this makes up the whole wait: 1 + 23 + 1 = 25
        // steps for 250 ms. The missing outcome after 24 steps and its arrival at the 25th fix the
        // end to one step, also when delay became 1000 in between.
        advance(c.ticksToEnd - 2);
        EXPECT_TRUE(callback.outcomes().empty());
        advance(1);
        ASSERT_TRUE(callback.waitForCount(1));
        EXPECT_EQ(callback.words(), Words{"ok"});
    }

    // A change to 0 while it waits ends it at once.
    set("delay", 250);
    auto* ended = make<CMDI::CCmdWaitVariable>(text("Variable", "delay"));
    ASSERT_NE(ended, nullptr);
    cmditest::RecordingCallback& early = start(*ended);
    advance(1);
    set("delay", 0);
    // The clock is not advanced between the change and the outcome, so the change itself has ended
    // the wait.
    ASSERT_TRUE(early.waitForCount(1));
    EXPECT_EQ(early.words(), Words{"ok"});
    set("delay", -1);
    // 30 steps go past the 250 ms of the original wait, so neither its time-out nor the change to
    // -1 may add an outcome.
    advance(30);
    EXPECT_EQ(early.words(), Words{"ok"}) << "later changes cause no further outcome";

    // 0 and below end at once.
    for (double now : {0.0, -5.0}) {
        set("delay", now);
        EXPECT_EQ(runOnce<CMDI::CCmdWaitVariable>(text("Variable", "delay")), Words{"ok"}) << now;
    }
}

TEST_F(CmdConditions, WaitVariableWhoseValueIsNoTimeOutOrMissingFailsWithAnErrorTrace)
{
    showTraces();
    kvdtest::TraceCapture capture;
    EXPECT_EQ(runOnce<CMDI::CCmdWaitVariable>(text("Variable", "delay")), Words{"failed"});
    set("delay", 0.4); // below one millisecond
    // 0.4 is above 0 and so does not count as a wait that ends at once, but cut to whole
    // milliseconds it leaves 0, which is refused as a time-out.
    EXPECT_EQ(runOnce<CMDI::CCmdWaitVariable>(text("Variable", "delay")), Words{"failed"});
    set("delay", 3e9); // beyond the time-out's 32 bits
    EXPECT_EQ(runOnce<CMDI::CCmdWaitVariable>(text("Variable", "delay")), Words{"failed"});
    // The last number is 3000000000 less 2^32, which is -1294967296: the value wraps in 32 bits
    // before it is tested and then looks negative.
    EXPECT_EQ(capture.text(), "CMDI/Error/Default> CCmdWaitVariable: Context contains no variable: delay\n"
                              "CMDI/Error/Default> CCmdWaitVariable: Time-out of 0 ms is not positive\n"
                              "CMDI/Error/Default> CCmdWaitVariable: Time-out of -1294967296 ms is not positive\n");
}

TEST_F(CmdConditions, TerminatedWaitsEndWithoutOutcomeAndIgnoreLaterChanges)
{
    set("a", 0);
    // The local variable hides the fixture's method of the same name, already in its own
    // initialiser, so this-> is needed here and for check below.
    auto* compare = make<CMDI::CCmdCompareVariable>(this->compare(-1, "a", "==", "1"));
    auto* check = make<CMDI::CCmdCheckVariable>(this->check(-1, "a", 1));
    auto* wait = make<CMDI::CCmdWaitVariable>(text("Variable", "delay"));
    set("delay", 500);
    ASSERT_TRUE(compare != nullptr && check != nullptr && wait != nullptr);
    // The wait reads delay when it starts, so delay has to be set before this line. The other two
    // have a time-out of -1 and could end only through a change of a or through terminate().
    std::vector<cmditest::RecordingCallback*> callbacks = {&start(*compare), &start(*check), &start(*wait)};
    ASSERT_TRUE(drain(sessionThread));
    EXPECT_TRUE(runOn(sessionThread, [&] {
        compare->terminate();
        check->terminate();
        wait->terminate();
    }));
    ASSERT_TRUE(drain(sessionThread));
    set("a", 1);
    set("delay", 0);
    // 60 steps are 600 ms, more than the 500 of the wait. By now the time-out would have passed
    // and both conditions on a would hold, so any command still active would have answered ok.
    advance(60);
    for (cmditest::RecordingCallback* callback : callbacks) {
        // A terminated command reports a failure to its callback, so that a parent never waits.
        EXPECT_EQ(callback->words(), Words{"failed"});
    }
}

} // namespace
