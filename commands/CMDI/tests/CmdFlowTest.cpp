// The control-flow commands on a session of their own: side by side, branches, catch, repeat,
// wait in machine time, fail and the skeleton command; each passes the life cycle on to its
// nested commands, ends with the outcome its rules give, and a terminated nested command ends
// the wait of its parent.
#include "commands/CMDI/core/CmdiTrace.h"
#include "commands/CMDI/tests/CmdFlowTestSupport.h"
#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cmdflowtest::CCmdTestRun;
using cmdflowtest::element;
using cmdflowtest::testRun;
using cmdflowtest::wait;
using Words = std::vector<std::string>;

namespace {

class CmdFlow : public cmdflowtest::FlowFixture {
protected:
    // Runs a command of class T read from the attributes to its end; its outcome and the runs of
    // the test commands it started.
    template <class T>
    void expectRun(const std::string& attributes, const Words& outcome, const Words& log)
    {
        CCmdTestRun::clearLog();
        T* command = make<T>(attributes);
        ASSERT_NE(command, nullptr);
        cmditest::RecordingCallback& callback = start(*command);
        ASSERT_TRUE(callback.waitForCount(1));
        ASSERT_TRUE(drain(sessionThread));
        EXPECT_EQ(callback.words(), outcome);
        EXPECT_EQ(CCmdTestRun::log(), log);
        EXPECT_FALSE(command->isRunning());
        EXPECT_EQ(session->getActiveCount(), 0);
        EXPECT_TRUE(session->getRunningCommands().empty());
    }
};

struct Case {
    const char* name;
    std::string attributes;
    Words outcome;
    Words log;
};

TEST_F(CmdFlow, ParallelEndsWhenBothHaveEndedAndSucceedsOnlyWhenBothSucceeded)
{
    // Nested commands that end at once queue their outcomes back to back; two successes or two
    // failures are one reused outcome event queued twice, and both must reach the parallel.
    const Case cases[] = {
        {"none", "", {"ok"}, {}},
        {"only Command2 succeeds", testRun("Command2", "b", "o"), {"ok"}, {"b"}},
        {"only Command2 fails", testRun("Command2", "b", "f"), {"failed"}, {"b"}},
        {"two successes", testRun("Command1", "a", "o") + testRun("Command2", "b", "o"), {"ok"}, {"a", "b"}},
        {"two failures", testRun("Command1", "a", "f") + testRun("Command2", "b", "f"), {"failed"}, {"a", "b"}},
        {"success, failure", testRun("Command1", "a", "o") + testRun("Command2", "b", "f"), {"failed"}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun<CMDI::CCmdParallel>(c.attributes, c.outcome, c.log);
    }
}

TEST_F(CmdFlow, ParallelWhoseFirstFailsAtOnceFailsOnlyWhenTheWaitOfTheSecondHasEnded)
{
    auto* parallel = make<CMDI::CCmdParallel>(element("Command1", "CCmdFail") + wait("Command2", 100));
    ASSERT_NE(parallel, nullptr);
    cmditest::RecordingCallback& callback = start(*parallel);
    advance(9);
    EXPECT_TRUE(callback.outcomes().empty()) << "ended before the 100 ms of the wait";
    EXPECT_TRUE(parallel->isRunning());
    advance(1);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), (Words{"failed"}));
}

TEST_F(CmdFlow, NestedCommandTerminatedOnItsOwnEndsTheParallel)
{
    auto* parallel = make<CMDI::CCmdParallel>(testRun("Command1", "a", "o") + testRun("Command2", "b", "w"));
    ASSERT_NE(parallel, nullptr);
    cmditest::RecordingCallback& callback = start(*parallel);
    ASSERT_TRUE(drain(sessionThread));
    ASSERT_TRUE(callback.outcomes().empty());

    // Only the running command of the session is stopped, not its parent.
    ASSERT_TRUE(runOn(sessionThread, [&] {
        ASSERT_EQ(session->getRunningCommands().size(), 2u);
        session->getRunningCommands().back()->terminate();
    }));
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), (Words{"failed"}));
    EXPECT_EQ(CCmdTestRun::log(), (Words{"a", "b", "b terminated"}));
}

TEST_F(CmdFlow, ConditionalEndsWithTheOutcomeOfTheBranchItsCheckChose)
{
    const std::string yes = testRun("CommandSuccessful", "yes", "o");
    const std::string no = testRun("CommandFailed", "no", "o");
    const Case cases[] = {
        {"no check", yes + no, {"ok"}, {}},
        {"check succeeds", testRun("CommandCheck", "check", "o") + yes + no, {"ok"}, {"check", "yes"}},
        {"check fails", testRun("CommandCheck", "check", "f") + yes + no, {"ok"}, {"check", "no"}},
        {"check fails, no failed branch", testRun("CommandCheck", "check", "f") + yes, {"ok"}, {"check"}},
        {"check succeeds, no successful branch", testRun("CommandCheck", "check", "o") + no, {"ok"}, {"check"}},
        {"successful branch fails",
         testRun("CommandCheck", "check", "o") + testRun("CommandSuccessful", "yes", "f") + no,
         {"failed"},
         {"check", "yes"}},
        {"failed branch fails",
         testRun("CommandCheck", "check", "f") + yes + testRun("CommandFailed", "no", "f"),
         {"failed"},
         {"check", "no"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun<CMDI::CCmdConditional>(c.attributes, c.outcome, c.log);
    }
}

TEST_F(CmdFlow, TryCatchFailsOnlyWhenTheCatchFails)
{
    const Case cases[] = {
        {"no try", testRun("CommandCatch", "catch", "o"), {"ok"}, {}},
        {"try succeeds", testRun("CommandTry", "try", "o") + testRun("CommandCatch", "catch", "o"), {"ok"}, {"try"}},
        {"try fails, no catch", testRun("CommandTry", "try", "f"), {"ok"}, {"try"}},
        {"try fails, catch succeeds",
         testRun("CommandTry", "try", "f") + testRun("CommandCatch", "catch", "o"),
         {"ok"},
         {"try", "catch"}},
        {"try fails, catch fails",
         testRun("CommandTry", "try", "f") + testRun("CommandCatch", "catch", "f"),
         {"failed"},
         {"try", "catch"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun<CMDI::CCmdTryCatch>(c.attributes, c.outcome, c.log);
    }
}

TEST_F(CmdFlow, RepeatEndsWithTheLastOfItsRunsUnlessAFailureAbortsIt)
{
    auto repeat = [](int count, int abort, const std::string& outcomes) {
        return "<RepeatCount>" + std::to_string(count) + "</RepeatCount><AbortOnFailure>" + std::to_string(abort) +
               "</AbortOnFailure>" + testRun("CommandRepeat", "r", outcomes);
    };
    const Case cases[] = {
        {"second of three fails", repeat(3, 0, "ofo"), {"ok"}, {"r", "r", "r"}},
        {"third of three fails", repeat(3, 0, "oof"), {"failed"}, {"r", "r", "r"}},
        {"second fails, aborting", repeat(3, 1, "ofo"), {"failed"}, {"r", "r"}},
        {"one run", repeat(1, 0, "o"), {"ok"}, {"r"}},
        {"nothing to repeat", "<RepeatCount>3</RepeatCount><AbortOnFailure>0</AbortOnFailure>", {"ok"}, {}},
        {"endless until an aborting failure", repeat(0, 1, "oooof"), {"failed"}, {"r", "r", "r", "r", "r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun<CMDI::CCmdRepeat>(c.attributes, c.outcome, c.log);
    }
}

TEST_F(CmdFlow, RepeatRunsAgainWithItsFullCount)
{
    auto* repeat = make<CMDI::CCmdRepeat>("<RepeatCount>2</RepeatCount><AbortOnFailure>0</AbortOnFailure>" +
                                          testRun("CommandRepeat", "r", "o"));
    ASSERT_NE(repeat, nullptr);
    for (int round = 1; round <= 2; ++round) {
        cmditest::RecordingCallback& callback = start(*repeat);
        ASSERT_TRUE(callback.waitForCount(1));
        ASSERT_TRUE(drain(sessionThread));
        EXPECT_EQ(callback.words(), (Words{"ok"}));
        EXPECT_EQ(CCmdTestRun::count("r"), 2 * round);
    }
}

TEST_F(CmdFlow, EndlessRepeatRunsUntilTerminatedWithoutDeepeningTheStack)
{
    auto* repeat = make<CMDI::CCmdRepeat>("<RepeatCount>0</RepeatCount><AbortOnFailure>0</AbortOnFailure>" +
                                          testRun("CommandRepeat", "r", "of"));
    ASSERT_NE(repeat, nullptr);
    cmditest::RecordingCallback& callback = start(*repeat);
    // Each run is a new request on the session's queue; a few thousand runs would overflow a
    // stack that grew with every run.
    while (CCmdTestRun::count("r") < 3000) {
        ASSERT_TRUE(flush(sessionThread));
        ASSERT_TRUE(callback.outcomes().empty());
    }
    ASSERT_TRUE(runOn(sessionThread, [&] { repeat->terminate(); }));
    ASSERT_TRUE(callback.waitForCount(1));
    ASSERT_TRUE(drain(sessionThread));
    const int runs = CCmdTestRun::count("r");
    ASSERT_TRUE(drain(sessionThread));
    EXPECT_EQ(CCmdTestRun::count("r"), runs) << "a terminated repeat started another run";
    EXPECT_EQ(callback.words(), (Words{"failed"}));
}

TEST_F(CmdFlow, WaitSucceedsAfterItsTimeAndFailsWithAnErrorTraceWhenTheTimeIsNotPositive)
{
    auto* waiting = make<CMDI::CCmdWait>("<TimeoutMs>100</TimeoutMs>");
    ASSERT_NE(waiting, nullptr);
    cmditest::RecordingCallback& callback = start(*waiting);
    advance(9);
    EXPECT_TRUE(callback.outcomes().empty());
    advance(1);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), (Words{"ok"}));

    showTraces();
    for (int ms : {0, -5}) {
        SCOPED_TRACE(ms);
        auto* refused = make<CMDI::CCmdWait>("<TimeoutMs>" + std::to_string(ms) + "</TimeoutMs>");
        ASSERT_NE(refused, nullptr);
        kvdtest::TraceCapture capture;
        cmditest::RecordingCallback& failed = start(*refused);
        ASSERT_TRUE(failed.waitForCount(1));
        ASSERT_TRUE(drain(sessionThread));
        EXPECT_EQ(capture.text(),
                  "CMDI/Error/Default> CCmdWait: Time-out of " + std::to_string(ms) + " ms is not positive\n");
        EXPECT_EQ(failed.words(), (Words{"failed"}));
        EXPECT_FALSE(refused->isRunning());
    }
}

TEST_F(CmdFlow, FailFailsAndTheSkeletonCommandSucceeds)
{
    expectRun<CMDI::CCmdFail>("", {"failed"}, {});
    expectRun<CMDI::CCmdXXXYYY>("<MyArgument>42</MyArgument>", {"ok"}, {});
}

TEST_F(CmdFlow, NestedCommandsAreBoundToTheSessionAndTerminatedWithTheirParent)
{
    // Each flow command with nested commands, its nested commands waiting when it is terminated.
    struct Parent {
        const char* name;
        std::function<CMDI::ICmd*()> make;
        Words terminated;
    };
    const Parent parents[] = {
        {"parallel",
         [&] { return make<CMDI::CCmdParallel>(testRun("Command1", "a", "w") + testRun("Command2", "b", "w")); },
         {"a terminated", "b terminated"}},
        {"conditional",
         [&] {
             return make<CMDI::CCmdConditional>(testRun("CommandCheck", "c", "w") + testRun("CommandFailed", "f", "w"));
         },
         {"c terminated"}},
        {"try-catch", [&] { return make<CMDI::CCmdTryCatch>(testRun("CommandTry", "t", "w")); }, {"t terminated"}},
        {"repeat",
         [&] {
             return make<CMDI::CCmdRepeat>("<RepeatCount>2</RepeatCount><AbortOnFailure>0</AbortOnFailure>" +
                                           testRun("CommandRepeat", "r", "w"));
         },
         {"r terminated"}},
    };
    for (const Parent& parent : parents) {
        SCOPED_TRACE(parent.name);
        CCmdTestRun::clearLog();
        CMDI::ICmd* command = parent.make();
        ASSERT_NE(command, nullptr);
        cmditest::RecordingCallback& callback = start(*command);
        ASSERT_TRUE(drain(sessionThread));
        ASSERT_TRUE(callback.outcomes().empty());
        ASSERT_TRUE(runOn(sessionThread, [&] { command->terminate(); }));
        ASSERT_TRUE(callback.waitForCount(1));
        ASSERT_TRUE(drain(sessionThread));
        EXPECT_EQ(callback.words(), (Words{"failed"})) << "the parent's own end, once";
        Words log = CCmdTestRun::log();
        EXPECT_EQ(Words(log.end() - static_cast<std::ptrdiff_t>(parent.terminated.size()), log.end()),
                  parent.terminated);
        EXPECT_TRUE(session->getRunningCommands().empty());
    }
}

TEST_F(CmdFlow, TraceLinesOfBranchingCommandsLeaveTheirNestedCommandsOut)
{
    showTraces();
    TCSI::CTraceObservable observable("Flow.xml", TCSI::kTraceInfo);
    session->setObservable(&observable);
    const std::string nested = element("CommandRepeat", "CCmdXXXYYY", "<MyArgument>7</MyArgument>");
    struct Line {
        const char* name;
        std::function<CMDI::ICmd*()> make;
        std::string text;
    };
    const Line lines[] = {
        {"repeat",
         [&] {
             return make<CMDI::CCmdRepeat>("<RepeatCount>1</RepeatCount><AbortOnFailure>1</AbortOnFailure>" + nested);
         },
         "CCmdRepeat  RepeatCount=1   AbortOnFailure=1   "},
        {"conditional",
         [&] {
             return make<CMDI::CCmdConditional>(element("CommandCheck", "CCmdXXXYYY", "<MyArgument>7</MyArgument>"));
         },
         "CCmdConditional" + std::string(6, ' ')},
        {"try-catch",
         [&] { return make<CMDI::CCmdTryCatch>(element("CommandTry", "CCmdXXXYYY", "<MyArgument>7</MyArgument>")); },
         "CCmdTryCatch" + std::string(4, ' ')},
        {"parallel",
         [&] { return make<CMDI::CCmdParallel>(element("Command1", "CCmdXXXYYY", "<MyArgument>7</MyArgument>")); },
         "CCmdParallel  Command1: CCmdXXXYYY  MyArgument=7   "},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        CMDI::ICmd* command = line.make();
        ASSERT_NE(command, nullptr);
        kvdtest::TraceCapture capture;
        cmditest::RecordingCallback& callback = start(*command);
        ASSERT_TRUE(callback.waitForCount(1));
        ASSERT_TRUE(drain(sessionThread));
        const std::string traces = capture.text();
        EXPECT_EQ(traces.substr(0, traces.find('\n')), "Flow.xml/Info/Default> executing:  " + line.text);
    }
}

TEST(CmdTraceLevelWords, OnlyTheExactWordsNameWarningAndError)
{
    struct WordCase {
        const char* word;
        std::int32_t level;
    };
    const WordCase cases[] = {{"Info", TCSI::kTraceInfo},    {"Warning", TCSI::kTraceWarning},
                              {"Error", TCSI::kTraceError},  {"error", TCSI::kTraceInfo},
                              {"WARNING", TCSI::kTraceInfo}, {"", TCSI::kTraceInfo},
                              {"Error ", TCSI::kTraceInfo},  {"Fatal", TCSI::kTraceInfo}};
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(CMDI::traceLevelOfWord(c.word), c.level);
    }
}

} // namespace
