// The command runner on a working thread: commands start one at a time in the order queued, a
// retry runs the same command again before the next, cancelling drops the waiting ones and makes
// the runner idle at once, and reports of a command that is not running are dropped.
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CGetLed.h"
#include "machine/ASL/CGetMode.h"
#include "machine/ASL/tests/ZrlLinkTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using RunnerLog = std::vector<std::string>;

// A command that only logs its starts; the test decides when and what it reports.
class RunnerProbeCommand : public ASL::CZrlCommand {
public:
    RunnerProbeCommand(std::string name, RunnerLog& log) : m_name(std::move(name)), m_log(log) {}

    void execute(ASL::IZRLFootCB* requester, ASL::IZrlCommandExecutor* executor) override
    {
        setRequester(requester);
        setExecutor(executor);
        m_log.push_back(m_name);
    }
    void reportDone() { finish(); }
    void askRetry() { getExecutor()->onCommandFailed(this, getRequester()); }

private:
    std::string m_name;
    RunnerLog& m_log;
};

class CommandRunnerTest : public zrltest::FootLink {
protected:
    void SetUp() override
    {
        FootLink::SetUp();
        bool started = false;
        on([&] {
            runner = std::make_unique<ASL::CCommandRunner>(thread);
            started = runner->startBehavior(SYMI::CConfirmationTokenPtr());
        });
        ASSERT_TRUE(started);
    }
    void TearDown() override
    {
        on([&] {
            runner.reset();
            probes.clear();
        });
        FootLink::TearDown();
    }

    RunnerProbeCommand& probe(const std::string& name)
    {
        probes.push_back(std::make_unique<RunnerProbeCommand>(name, started));
        return *probes.back();
    }
    void queue(ASL::CZrlCommand& command)
    {
        on([&] { runner->execute(&command, &requester); });
        ASSERT_TRUE(drain(thread));
    }
    void done(RunnerProbeCommand& command)
    {
        on([&] { command.reportDone(); });
        ASSERT_TRUE(drain(thread));
    }
    RunnerLog startedSoFar()
    {
        RunnerLog log;
        on([&] { log = started; });
        return log;
    }
    ASL::CCommandRunner::State state()
    {
        ASL::CCommandRunner::State result{};
        on([&] { result = runner->getState(); });
        return result;
    }

    std::unique_ptr<ASL::CCommandRunner> runner;
    std::vector<std::unique_ptr<RunnerProbeCommand>> probes;
    RunnerLog started;
};

TEST_F(CommandRunnerTest, QueuedCommandsStartOneAfterTheOtherEachAfterThePreviousReportedDone)
{
    RunnerProbeCommand& first = probe("a");
    RunnerProbeCommand& second = probe("b");
    RunnerProbeCommand& third = probe("c");
    queue(first);
    queue(second);
    queue(third);
    EXPECT_EQ(startedSoFar(), RunnerLog{"a"});
    EXPECT_EQ(state(), ASL::CCommandRunner::State::executing);

    on([&] { runner->onCommandExecuted(&second); });
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(startedSoFar(), RunnerLog{"a"}) << "a waiting command's report ends nothing";
    done(first);
    EXPECT_EQ(startedSoFar(), (RunnerLog{"a", "b"}));
    on([&] { second.askRetry(); });
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(startedSoFar(), (RunnerLog{"a", "b", "b"})) << "a retry runs the same command again";
    done(second);
    done(third);
    EXPECT_EQ(startedSoFar(), (RunnerLog{"a", "b", "b", "c"}));
    EXPECT_EQ(state(), ASL::CCommandRunner::State::idle);
}

TEST_F(CommandRunnerTest, TheRingWrapsAroundAndHoldsSixteenWaitingCommands)
{
    // Two rounds through the ring: the slots are reused after they were started.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        started.clear();
        RunnerProbeCommand& running = probe("run");
        queue(running);
        RunnerLog expected{"run"};
        std::vector<RunnerProbeCommand*> waiting;
        for (int i = 0; i < ASL::CCommandRunner::kSlots; ++i) {
            waiting.push_back(&probe(std::to_string(i)));
            expected.push_back(std::to_string(i));
            queue(*waiting.back());
        }
        done(running);
        for (RunnerProbeCommand* command : waiting) {
            done(*command);
        }
        EXPECT_EQ(startedSoFar(), expected);
        EXPECT_EQ(state(), ASL::CCommandRunner::State::idle);
    }
}

TEST_F(CommandRunnerTest, CancellingWhileOneRunsDropsTheWaitingOnesAndLateReportsOfTheCancelledOne)
{
    RunnerProbeCommand& running = probe("running");
    queue(running);
    queue(probe("dropped 1"));
    queue(probe("dropped 2"));
    on([&] { runner->deleteLastCommands(); });
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(state(), ASL::CCommandRunner::State::idle) << "idle at once, the running command is not waited for";
    EXPECT_EQ(countLines("deleteLastCommands"), 1u);

    // A late report while idle does nothing.
    done(running);
    EXPECT_EQ(state(), ASL::CCommandRunner::State::idle);

    RunnerProbeCommand& next = probe("next");
    queue(next);
    EXPECT_EQ(startedSoFar(), (RunnerLog{"running", "next"})) << "the next command starts at once";

    // The cancelled command's reports while the next one runs neither end it nor run it again.
    on([&] { running.askRetry(); });
    done(running);
    EXPECT_EQ(startedSoFar(), (RunnerLog{"running", "next"}));
    EXPECT_EQ(state(), ASL::CCommandRunner::State::executing);
    done(next);
    EXPECT_EQ(state(), ASL::CCommandRunner::State::idle);
}

TEST_F(CommandRunnerTest, CancellingWhileIdleHasNoEffectEvenOnACommandAboutToStart)
{
    RunnerProbeCommand& command = probe("a");
    // The queueing, the start it posts and the cancel are handled in one go, the cancel while the
    // runner is still idle.
    holdThreadWhile([&] {
        runner->execute(&command, &requester);
        runner->deleteLastCommands();
    });
    EXPECT_EQ(startedSoFar(), RunnerLog{"a"});
    EXPECT_EQ(state(), ASL::CCommandRunner::State::executing);
}

TEST_F(CommandRunnerTest, ACommandTimingOutTwiceThenSucceedingRunsThreeTimesBeforeTheNext)
{
    auto& led = make<ASL::CGetLed>();
    auto& mode = make<ASL::CGetMode>();
    foot.script({std::nullopt, std::nullopt, zrltest::bytes({'L', 1}), std::string("a")});
    queue(led);
    queue(mode);
    EXPECT_EQ(foot.takeFrames(), std::vector<std::string>{"L"});
    advance(10);
    EXPECT_EQ(foot.takeFrames(), std::vector<std::string>{"L"}) << "first time-out";
    advance(10);
    EXPECT_EQ(foot.takeFrames(), (std::vector<std::string>{"L", "J"})) << "second time-out, then the reply";
    ASSERT_TRUE(drain(thread));
    on([&] { EXPECT_EQ(requester.log, (std::vector<std::string>{"led 1", "mode a"})); });
    EXPECT_EQ(state(), ASL::CCommandRunner::State::idle);
}

TEST_F(CommandRunnerTest, PrepareTerminateEndsInTerminationPreparedWhereNothingStarts)
{
    on([&] { runner->prepareTerminate(SYMI::CConfirmationTokenPtr()); });
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(state(), ASL::CCommandRunner::State::terminationPrepared);
    queue(probe("a"));
    EXPECT_TRUE(startedSoFar().empty());
}

using CommandRunnerDeathTest = CommandRunnerTest;

TEST_F(CommandRunnerDeathTest, ASeventeenthWaitingCommandIsFatal)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            queue(probe("run"));
            for (int i = 0; i <= ASL::CCommandRunner::kSlots; ++i) {
                queue(probe(std::to_string(i)));
            }
        },
        "Assertion failed");
}

} // namespace
