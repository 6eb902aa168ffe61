// A command's time-out in machine time (a manual tick of 10 ms): it expires after its time while
// the command runs, a second one while it runs starts nothing, an end or terminate cancels it,
// times longer than one message-timer run are counted in several runs, and a time that is not
// positive, or a time-out that finds no message timer left for scripts, fails the
// command with an Error trace instead of stopping the program.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/tests/CmdiTestCommands.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/CMsgTimerTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using cmditest::CCmdProbe;
using cmditest::Ending;
using cmditest::RecordingCallback;
using Words = std::vector<std::string>;

namespace {

class CmdTimeout : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        sessionThread = makeThread();
        callerThread = makeThread();
        session = std::make_unique<CMDI::CCmdSession>(sessionThread);
    }
    void TearDown() override
    {
        // Commands and their runners go while the framework still runs.
        EXPECT_TRUE(drain(sessionThread));
        commands.clear();
        session.reset();
        cmditest::Framework::TearDown();
    }

    // A probe that starts a time-out of ms when it runs and succeeds when it expires.
    CCmdProbe& makeWaiting(std::int32_t ms)
    {
        commands.push_back(std::make_unique<CCmdProbe>(Ending::kOnTimeout));
        CCmdProbe& command = *commands.back();
        command.timeoutMs = ms;
        command.init(session.get());
        return command;
    }
    // Lets the session's thread start what it has been asked to, ticks, then lets it handle the
    // expiries.
    void advance(std::uint32_t count)
    {
        // Time-outs start on the session's thread: let what is queued there run first.
        ASSERT_TRUE(drain(sessionThread));
        tick(count);
        ASSERT_TRUE(drain(sessionThread));
        ASSERT_TRUE(flush(callerThread));
    }

    FwThread* sessionThread = nullptr;
    FwThread* callerThread = nullptr;
    std::unique_ptr<CMDI::CCmdSession> session;
    std::vector<std::unique_ptr<CCmdProbe>> commands;
};

TEST_F(CmdTimeout, ExpiresAfterItsTimeWhileTheCommandRuns)
{
    RecordingCallback callback(callerThread);
    CCmdProbe& command = makeWaiting(1000);
    command.execute(&callback);
    advance(99);
    EXPECT_TRUE(callback.outcomes().empty());
    advance(1);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), (Words{"ok"}));
    EXPECT_EQ(command.timeouts, 1);

    // The runner is back in its waiting state: a second run times out the same way.
    command.execute(&callback);
    advance(99);
    EXPECT_EQ(callback.outcomes().size(), 1u);
    advance(1);
    ASSERT_TRUE(callback.waitForCount(2));
    EXPECT_EQ(command.timeouts, 2);
    ASSERT_TRUE(flush(callerThread)); // the callback goes once its thread is done with it
}

TEST_F(CmdTimeout, SecondTimeOutWhileOneRunsStartsNone)
{
    RecordingCallback callback(callerThread);
    CCmdProbe& command = makeWaiting(1000);
    command.execute(&callback);
    advance(50);
    ASSERT_TRUE(runOn(sessionThread, [&] { command.startTimeout(1000); }));
    advance(50);
    ASSERT_TRUE(callback.waitForCount(1));
    advance(200);
    EXPECT_EQ(command.timeouts, 1);
    EXPECT_EQ(callback.words(), (Words{"ok"}));
}

TEST_F(CmdTimeout, EndOrTerminateBeforeTheExpiryCancelsTheTimeOut)
{
    struct Case {
        const char* name;
        bool terminate;
        Words outcome;
    };
    const Case cases[] = {{"success", false, {"ok"}}, {"terminate", true, {"failed"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCallback callback(callerThread);
        CCmdProbe& command = makeWaiting(1000);
        command.execute(&callback);
        advance(50);
        ASSERT_TRUE(runOn(sessionThread, [&] { c.terminate ? command.terminate() : command.end(true); }));
        ASSERT_TRUE(callback.waitForCount(1));
        advance(200);
        EXPECT_EQ(command.timeouts, 0) << "onTimeout after the end";
        EXPECT_EQ(callback.words(), c.outcome);

        // The cancellation brought the runner back: the next run gets its full time.
        command.execute(&callback);
        advance(99);
        EXPECT_EQ(command.timeouts, 0);
        advance(1);
        ASSERT_TRUE(callback.waitForCount(2));
        EXPECT_EQ(command.timeouts, 1);
        ASSERT_TRUE(flush(callerThread));
    }
}

TEST_F(CmdTimeout, TimeLongerThanOneTimerRunIsCountedInSeveralRuns)
{
    RecordingCallback callback(callerThread);
    // 70000 ticks; a message timer counts at most 65535 in one run.
    CCmdProbe& command = makeWaiting(700000);
    command.execute(&callback);
    advance(65535);
    advance(4464);
    EXPECT_TRUE(callback.outcomes().empty());
    EXPECT_EQ(command.timeouts, 0);
    advance(1);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(command.timeouts, 1);
    ASSERT_TRUE(flush(callerThread));
}

TEST_F(CmdTimeout, TimeThatIsNotPositiveFailsTheCommandWithAnErrorTrace)
{
    showTraces();
    for (std::int32_t ms : {0, -5}) {
        SCOPED_TRACE(ms);
        RecordingCallback callback(callerThread);
        CCmdProbe& command = makeWaiting(ms);
        kvdtest::TraceCapture capture;
        command.execute(&callback);
        ASSERT_TRUE(callback.waitForCount(1));
        ASSERT_TRUE(drain(sessionThread));
        ASSERT_TRUE(flush(callerThread));
        EXPECT_EQ(capture.text(),
                  "CMDI/Error/Default> CCmdProbe: Time-out of " + std::to_string(ms) + " ms is not positive\n");
        EXPECT_EQ(callback.words(), (Words{"failed"}));
        EXPECT_FALSE(command.isRunning());
    }
}

TEST_F(CmdTimeout, TimeOutThatFindsNoTimerLeftForScriptsFailsTheCommandAndTheNextOneRuns)
{
    showTraces();
    MSGI::CMsgTimerTable& table = MSGI::CMsgTimerTable::instance();
    // A callback serves one command at a time: each waiting command has its own.
    std::vector<std::unique_ptr<RecordingCallback>> waiting;
    std::vector<CCmdProbe*> holders;
    while (table.getFreeCount() > MSGI::CMsgTimerTable::kReservedSlots &&
           holders.size() <= MSGI::CMsgTimerTable::kSlotCount) {
        waiting.push_back(std::make_unique<RecordingCallback>(callerThread));
        holders.push_back(&makeWaiting(5000));
        holders.back()->execute(waiting.back().get());
        ASSERT_TRUE(drain(sessionThread));
    }
    // Scripts leave the reserved slots to the machine's own timers.
    ASSERT_EQ(table.getFreeCount(), MSGI::CMsgTimerTable::kReservedSlots);

    RecordingCallback callback(callerThread);
    CCmdProbe& refused = makeWaiting(100);
    kvdtest::TraceCapture capture;
    refused.execute(&callback);
    ASSERT_TRUE(callback.waitForCount(1));
    ASSERT_TRUE(drain(sessionThread));
    ASSERT_TRUE(flush(callerThread));
    EXPECT_EQ(capture.text(), "CMDI/Error/Default> CCmdProbe: No free message timer for the time-out: the timers that "
                              "scripts may take all run\n");
    EXPECT_EQ(callback.words(), (Words{"failed"}));
    EXPECT_FALSE(refused.isRunning());
    for (const auto& one : waiting) {
        EXPECT_TRUE(one->outcomes().empty()) << "the running time-outs go on";
    }
    EXPECT_EQ(table.getFreeCount(), MSGI::CMsgTimerTable::kReservedSlots);

    // One slot given back: the refused command runs again with its full time, the runner is not
    // left waiting for a time-out that never started.
    ASSERT_TRUE(runOn(sessionThread, [&] { holders.front()->end(true); }));
    ASSERT_TRUE(waiting.front()->waitForCount(1));
    refused.execute(&callback);
    advance(9);
    EXPECT_EQ(refused.timeouts, 0);
    advance(1);
    ASSERT_TRUE(callback.waitForCount(2));
    EXPECT_EQ(refused.timeouts, 1);
    EXPECT_EQ(callback.words(), (Words{"failed", "ok"}));

    // The others end before their callback goes.
    ASSERT_TRUE(runOn(sessionThread, [&] {
        for (std::size_t i = 1; i < holders.size(); ++i) {
            holders[i]->terminate();
        }
    }));
    for (const auto& one : waiting) {
        ASSERT_TRUE(one->waitForCount(1));
    }
    ASSERT_TRUE(flush(callerThread));
}

} // namespace
