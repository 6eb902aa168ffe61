// The command base: the action runs later, on the session's thread; the outcome reaches the
// caller's callback later still, on the thread the callback names; the session's running list;
// terminate; the command's trace lines.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdContext.h"
#include "commands/CMDI/tests/CmdiTestCommands.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>

using cmditest::CCmdProbe;
using cmditest::currentOsThreadId;
using cmditest::Ending;
using cmditest::RecordingCallback;

namespace {

// Drives probe commands through a session on a working thread and checks when and where their
// actions and outcomes arrive. A test binds a command with init and starts it with execute; the
// action then runs on the session's thread, and the outcome is queued to the thread that the
// callback names. Since sessions, callbacks and commands are mostly locals of the test, each
// thread that may still be using them is flushed before they go out of scope. Where a test depends
// on something still being queued, it holds the receiving thread on a future. Misuses that stop
// the program are checked separately, without this fixture.
class CmdAsync : public cmditest::Framework {};

TEST_F(CmdAsync, ActionNeverRunsInsideExecuteEvenOnTheSessionThread)
{
    FwThread* sessionThread = makeThread();
    CMDI::CCmdSession session(sessionThread);
    RecordingCallback callback(sessionThread);
    CCmdProbe command;
    // Starts as true, so the check below fails unless the lambda really ran and cleared it.
    bool ranInsideExecute = true;
    ASSERT_TRUE(runOn(sessionThread, [&] {
        command.init(&session);
        command.prepare();
        command.execute(&callback);
        // The session's thread is busy with this very lambda, so a queued action cannot have run
        // yet; a count other than 0 would mean that execute called the action directly.
        ranInsideExecute = command.actions != 0;
    }));
    EXPECT_FALSE(ranInsideExecute);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(command.actions, 1);
    EXPECT_EQ(command.actionThread, sessionThread->getOsThreadId());
    // The wait can return while the callback is still being delivered; the flush lets that
    // delivery finish before the locals are destroyed.
    ASSERT_TRUE(flush(sessionThread));
}

TEST_F(CmdAsync, OutcomeArrivesLaterOnTheThreadTheCallbackNames)
{
    FwThread* sessionThread = makeThread();
    FwThread* callerThread = makeThread();
    struct Case {
        const char* name;
        Ending ending;
        FwThread* notifyThread; // null: the framework's main thread
        FwThread* expected;
    };
    const Case cases[] = {
        {"success, caller's thread", Ending::kSuccess, callerThread, callerThread},
        {"failure, caller's thread", Ending::kFailure, callerThread, callerThread},
        {"success, session's thread", Ending::kSuccess, sessionThread, sessionThread},
        {"failure, session's thread", Ending::kFailure, sessionThread, sessionThread},
        {"success, no thread named", Ending::kSuccess, nullptr, mainThread()},
    };
    CMDI::CCmdSession session(sessionThread);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCallback callback(c.notifyThread);
        CCmdProbe command(c.ending);
        bool actionHadReturned = false;
        // The callback runs onOutcome before it records the outcome, so this flag is written by
        // the time waitForCount returns.
        callback.onOutcome = [&] { actionHadReturned = command.actionReturned; };
        command.init(&session);
        command.execute(&callback);
        ASSERT_TRUE(callback.waitForCount(1));
        ASSERT_TRUE(flush(c.expected));
        const auto outcomes = callback.outcomes();
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].successful, c.ending == Ending::kSuccess);
        EXPECT_EQ(outcomes[0].osThreadId, c.expected->getOsThreadId());
        // Only here is the order fixed: action and callback share one thread, so the callback must
        // come after the action has returned. On another thread it may overtake the last lines of
        // the action, and the flag proves nothing.
        if (c.expected == sessionThread) {
            EXPECT_TRUE(actionHadReturned) << "the callback ran inside the command's action";
        }
        EXPECT_FALSE(command.isRunning());
        // With a callback on another thread, the action may still be about to set actionReturned
        // after its outcome has arrived. The command dies at the end of this round, so the action
        // has to finish first.
        ASSERT_TRUE(flush(sessionThread));
    }
}

TEST_F(CmdAsync, RunningCommandIsListedInItsSessionUntilItsOutcome)
{
    FwThread* sessionThread = makeThread();
    CMDI::CCmdSession session(sessionThread);
    RecordingCallback callback(sessionThread);
    CCmdProbe first(Ending::kLater);
    CCmdProbe second(Ending::kLater);
    first.init(&session);
    second.init(&session);
    first.execute(&callback);
    second.execute(&callback);
    std::vector<CMDI::ICmd*> listed;
    // No count can be -1, so a lambda that did not run cannot pass for a session without active
    // commands.
    std::int32_t active = -1;
    // The list and the count are read on the session's thread, where commands also end, so no
    // command can end between the two reads.
    ASSERT_TRUE(runOn(sessionThread, [&] {
        listed = session.getRunningCommands();
        active = session.getActiveCount();
    }));
    EXPECT_EQ(listed, (std::vector<CMDI::ICmd*>{&first, &second}));
    EXPECT_EQ(active, 2);
    EXPECT_TRUE(first.isRunning());

    ASSERT_TRUE(runOn(sessionThread, [&] {
        first.end(true);
        listed = session.getRunningCommands();
        active = session.getActiveCount();
    }));
    EXPECT_EQ(listed, (std::vector<CMDI::ICmd*>{&second}));
    EXPECT_EQ(active, 1);
    EXPECT_FALSE(first.isRunning());
    EXPECT_TRUE(second.isRunning());

    // A second outcome for the same run tells nobody; the count goes no lower than 0.
    ASSERT_TRUE(runOn(sessionThread, [&] {
        first.end(false);
        second.end(false);
        listed = session.getRunningCommands();
        active = session.getActiveCount();
    }));
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(active, 0);
    ASSERT_TRUE(callback.waitForCount(2));
    // Whatever the last lambda queued on this thread stands ahead of the flush, so a wrongly
    // reported third outcome would be recorded before the size is checked.
    ASSERT_TRUE(flush(sessionThread));
    const auto outcomes = callback.outcomes();
    ASSERT_EQ(outcomes.size(), 2u);
    // The first entry comes from first.end(true) and the second from second.end(false); the
    // repeated first.end(false) must leave no entry.
    EXPECT_TRUE(outcomes[0].successful);
    EXPECT_FALSE(outcomes[1].successful);
}

TEST_F(CmdAsync, TerminatedCommandDoesNotActAndReportsItsEndAsAFailure)
{
    FwThread* sessionThread = makeThread();
    FwThread* callerThread = makeThread();
    CMDI::CCmdSession session(sessionThread);
    RecordingCallback callback(callerThread);
    CCmdProbe command;
    command.init(&session);

    // The session's thread is held, so the action is still queued when the command is stopped.
    std::promise<void> release;
    // runOn and post take a std::function, whose target must be copyable; a plain future is not, a
    // shared one is. If the test returns early, destroying the promise also makes the future
    // ready, so the held thread goes on.
    std::shared_future<void> released = release.get_future().share();
    post(sessionThread, [released] { released.wait(); });
    command.execute(&callback);
    // A command counts as running from execute on, even though its action has not started.
    EXPECT_TRUE(command.isRunning());
    command.terminate();
    release.set_value();

    ASSERT_TRUE(callback.waitForCount(1));
    // The cancelled action was queued before this flush, so a count of 0 afterwards means that it
    // was skipped and not merely late.
    ASSERT_TRUE(flush(sessionThread));
    ASSERT_TRUE(flush(callerThread));
    EXPECT_EQ(command.actions, 0);
    EXPECT_EQ(callback.words(), (std::vector<std::string>{"failed"})) << "the caller must not wait for ever";
    EXPECT_FALSE(command.isRunning());
    EXPECT_TRUE(session.getRunningCommands().empty());
    // The single execute raised the count to 1; terminate takes the command off the running list
    // but leaves the count alone.
    EXPECT_EQ(session.getActiveCount(), 1) << "terminate keeps the increment of the start";

    // A command that is not running reports nothing when it is terminated.
    command.terminate();
    // A second report would go to the caller's thread, so that queue is emptied before the
    // outcomes are counted again.
    ASSERT_TRUE(flush(callerThread));
    EXPECT_EQ(callback.outcomes().size(), 1u);

    // The command can run again afterwards.
    command.execute(&callback);
    ASSERT_TRUE(callback.waitForCount(2));
    // The outcome is posted from inside the action: let the action return before the command goes.
    ASSERT_TRUE(flush(sessionThread));
    ASSERT_TRUE(flush(callerThread));
    // The terminated run added nothing and the second run added 1.
    EXPECT_EQ(command.actions, 1);
    EXPECT_EQ(callback.words(), (std::vector<std::string>{"failed", "ok"}));
}

TEST_F(CmdAsync, OutcomeQueuedForADeletedCallbackIsDropped)
{
    FwThread* sessionThread = makeThread();
    FwThread* callerThread = makeThread();
    CMDI::CCmdSession session(sessionThread);
    CCmdProbe command;
    command.init(&session);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Holding the caller's thread keeps the outcome in its queue until the callback has been
    // destroyed at the end of the inner block.
    post(callerThread, [released] { released.wait(); });
    {
        RecordingCallback callback(callerThread);
        callback.onOutcome = [] { ADD_FAILURE() << "an outcome reached a deleted callback"; };
        command.execute(&callback);
        ASSERT_TRUE(flush(sessionThread)); // the outcome is queued on the held caller thread now
        // Shows that the action did run, so the test cannot pass merely because there was no
        // outcome to drop.
        ASSERT_EQ(command.actions, 1);
    }
    release.set_value();
    // The queued outcome is handled or dropped before this returns, so a wrong delivery is noticed
    // within this test.
    ASSERT_TRUE(flush(callerThread));
}

TEST_F(CmdAsync, TraceLinesGoToTheSessionObservableElseToTheCommandPackage)
{
    showTraces();
    FwThread* sessionThread = makeThread();
    CMDI::CCmdSession session(sessionThread);
    CCmdProbe unbound;
    CCmdProbe bound;
    bound.init(&session);
    TCSI::CTraceObservable script("Script.xml", TCSI::kTraceInfo);

    struct Case {
        CCmdProbe* command;
        TCSI::CTraceObservable* sessionObservable;
        std::int32_t level;
        const char* expected;
    };
    // The unbound command has no session and falls back to the CMDI package, as does a bound one
    // whose session has no observable. The package lets the error through but not the warning,
    // while the script's observable, set to info, lets even an info line through.
    const Case cases[] = {
        {&unbound, nullptr, TCSI::kTraceError, "CMDI/Error/Default> CCmdProbe: lost\n"},
        {&unbound, nullptr, TCSI::kTraceWarning, ""},
        {&bound, nullptr, TCSI::kTraceError, "CMDI/Error/Default> CCmdProbe: lost\n"},
        {&bound, &script, TCSI::kTraceInfo, "Script.xml/Info/Default> CCmdProbe: lost\n"},
        {&bound, &script, TCSI::kTraceError, "Script.xml/Error/Default> CCmdProbe: lost\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Set anew for each case, null included, so that no case inherits the observable of the
        // one before.
        session.setObservable(c.sessionObservable);
        kvdtest::TraceCapture capture;
        c.command->trace("lost", c.level);
        EXPECT_EQ(capture.text(), c.expected);
    }
}

// Each statement runs in a child process that is expected to exit, so a case that needs the
// framework starts it there itself.
TEST(CmdDeathTest, MisusesOfTheCommandBaseStopTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Accepts an assertion from either source file at whatever line, so moving code within them
    // does not break the test.
    const std::string assertion = "Assertion failed! \\(.*(ICmd|CCmdSession)\\.cpp:[0-9]+\\)";
    EXPECT_EXIT(CCmdProbe().init(nullptr), ::testing::ExitedWithCode(TCSI::kAssertionExitCode), assertion);
    EXPECT_EXIT(CMDI::CCmdSession(nullptr), ::testing::ExitedWithCode(TCSI::kAssertionExitCode), assertion);
    EXPECT_EXIT(CCmdProbe().notifySuccessful(), ::testing::ExitedWithCode(TCSI::kAssertionExitCode), assertion);
    // A session bound to the framework's main thread is refused; sessions need a working thread.
    EXPECT_EXIT(
        {
            FWK::init(0, nullptr, 10, 100, true);
            CMDI::CCmdSession session(FwDefaultThread::instance(false));
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), assertion);
    // The command was never given a session by init, so execute has nowhere to run its action.
    EXPECT_EXIT(
        {
            RecordingCallback callback(nullptr);
            CCmdProbe().execute(&callback);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), assertion);
    EXPECT_EXIT(CCmdProbe().startTimeout(1000), ::testing::ExitedWithCode(TCSI::kAssertionExitCode), assertion);
    struct Context : CMDI::ICmdContext {};
    EXPECT_EXIT(
        {
            FWK::init(0, nullptr, 10, 100, true);
            CMDI::CCmdSession session(new FwThread);
            session.addContext(nullptr);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), assertion);
    // Both unique_ptrs claim the same object and would delete it twice; the program must therefore
    // stop inside the second addContext, before either of them lets go.
    EXPECT_EXIT(
        {
            FWK::init(0, nullptr, 10, 100, true);
            CMDI::CCmdSession session(new FwThread);
            auto* context = new Context;
            session.addContext(std::unique_ptr<CMDI::ICmdContext>(context));
            session.addContext(std::unique_ptr<CMDI::ICmdContext>(context));
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), assertion);
}

} // namespace
