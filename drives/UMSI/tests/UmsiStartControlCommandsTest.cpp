// The start-control script commands against a drive double: holding a start until nested commands
// end, running commands right before a start, locking the drive around nested commands, a
// session's refusal, and waiting for the refusal or the drive state. Machine time is the manual
// tick.
#include "drives/UMSI/CCmdUMSBeforeStart.h"
#include "drives/UMSI/CCmdUMSCheckDriveDisable.h"
#include "drives/UMSI/CCmdUMSCheckDriveState.h"
#include "drives/UMSI/CCmdUMSDelayStart.h"
#include "drives/UMSI/CCmdUMSDisableStart.h"
#include "drives/UMSI/CCmdUMSLockDrive.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdFail.h"
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/tests/CmdiSessionFixture.h"
#include "drives/UMSI/CMsgUMSDisableStart.h"
#include "drives/UMSI/CMsgUMSDisableStartResult.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartFailed.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartOk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using cmditest::nestedWait;
using Words = std::vector<std::string>;

// The drive's side: notes "ok", "failed" (the start verdicts), "refuse" and "allow", answers every
// refusal with "moving", asks for a start and reports its state.
class DriveDouble : public UMSI::CMsgUMSImmediatelyBeforeStartOk::CMsgUMSImmediatelyBeforeStartOkReceiver,
                    public UMSI::CMsgUMSImmediatelyBeforeStartFailed::CMsgUMSImmediatelyBeforeStartFailedReceiver,
                    public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartReceiver {
public:
    void onMsgUMSImmediatelyBeforeStartOk(UMSI::CMsgUMSImmediatelyBeforeStartOk*) override { add("ok"); }
    void onMsgUMSImmediatelyBeforeStartFailed(UMSI::CMsgUMSImmediatelyBeforeStartFailed*) override { add("failed"); }
    void onMsgUMSDisableStart(UMSI::CMsgUMSDisableStart* message) override
    {
        add(message->getSet() ? "refuse" : "allow");
        if (message->getSet()) {
            m_result.send(moving.load() ? 1 : 0, static_cast<std::int32_t>(message->getSerialNumber()));
        }
    }
    void requestStart() { m_request.send(); }
    void reportState(std::int32_t state) { m_state.send(state); }
    Words take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_words, {});
    }
    std::atomic<bool> moving{false};

private:
    void add(const char* word)
    {
        std::lock_guard lock(m_mutex);
        m_words.push_back(word);
    }
    std::mutex m_mutex;
    Words m_words;
    UMSI::CMsgUMSDisableStartResult::CMsgUMSDisableStartResultSender m_result;
    UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender m_request;
    UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender m_state;
};

class UmsiStartControl : public cmditest::CommandSession {
protected:
    void SetUp() override
    {
        cmditest::CommandSession::SetUp();
        CMDI::CCmdComposite::registerClass();
        CMDI::CCmdFail::registerClass();
        CMDI::CCmdWait::registerClass();
        ASSERT_TRUE(runOn(peerThread, [this] { drive = std::make_unique<DriveDouble>(); }));
    }
    void TearDown() override
    {
        endCommands();
        runOn(sessionThread, [this] { sessions.clear(); });
        runOn(peerThread, [this] { drive.reset(); });
        cmditest::CommandSession::TearDown();
    }

    // What the drive heard after the step ran on its thread and everything queued arrived.
    Words atDrive(const std::function<void()>& step = [] {})
    {
        EXPECT_TRUE(runOn(peerThread, step));
        settle();
        return drive->take();
    }
    Words requestStart()
    {
        return atDrive([this] { drive->requestStart(); });
    }
    std::vector<std::unique_ptr<CMDI::CCmdSession>> sessions;
    std::unique_ptr<DriveDouble> drive;
};

TEST_F(UmsiStartControl, DelayStartHoldsAStartRequestedBeforeItsCommandsEnd)
{
    struct Case {
        const char* name;
        std::string attributes;
        Words atRequest;  // the drive, when it asks at the start
        Words after600Ms; // the drive, and the outcome, 600 ms later
        Words outcome600;
        Words atTheEnd; // once the commands (2 s) have ended
        Words outcome;
    };
    const Case cases[] = {
        {"held without limit", "<TimeoutMs>-1</TimeoutMs>" + nestedWait("Commands", 2000), {}, {}, {}, {"ok"}, {"ok"}},
        {"denied after 500 ms",
         "<TimeoutMs>500</TimeoutMs>" + nestedWait("Commands", 2000),
         {},
         {"failed"},
         {"failed"},
         {},
         {"failed"}},
        // The command fails at the request; the start stays held until the commands end.
        {"TimeoutMs 0",
         "<TimeoutMs>0</TimeoutMs>" + nestedWait("Commands", 2000),
         {},
         {},
         {"failed"},
         {"ok"},
         {"failed"}},
        {"failing commands",
         "<TimeoutMs>-1</TimeoutMs>" + nestedWait("Commands", 2000, true),
         {},
         {},
         {},
         {"failed"},
         {"failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& outcome = start(std::make_unique<UMSI::CCmdUMSDelayStart>(), c.attributes);
        EXPECT_EQ(requestStart(), c.atRequest);
        tick(60);
        EXPECT_EQ(atDrive(), c.after600Ms);
        EXPECT_EQ(outcome.words(), c.outcome600);
        tick(150);
        EXPECT_TRUE(outcome.waitForCount(1));
        EXPECT_EQ(atDrive(), c.atTheEnd);
        EXPECT_EQ(outcome.words(), c.outcome);
        EXPECT_EQ(requestStart(), Words({"ok"})) << "a later start is not held";
    }
}

TEST_F(UmsiStartControl, DelayStartWithoutARequestOrWithoutCommandsHoldsNothing)
{
    auto& bare = start(std::make_unique<UMSI::CCmdUMSDelayStart>(), "<TimeoutMs>-1</TimeoutMs>");
    EXPECT_TRUE(bare.waitForCount(1));
    EXPECT_EQ(bare.words(), Words({"ok"}));
    EXPECT_EQ(requestStart(), Words({"ok"}));

    auto& early =
        start(std::make_unique<UMSI::CCmdUMSDelayStart>(), "<TimeoutMs>-1</TimeoutMs>" + nestedWait("Commands", 200));
    tick(21);
    EXPECT_TRUE(early.waitForCount(1));
    EXPECT_EQ(early.words(), Words({"ok"}));
    atDrive();
    EXPECT_EQ(requestStart(), Words({"ok"}));

    // Terminated while it holds a start: it no longer has a voice, and the next start is free.
    start(std::make_unique<UMSI::CCmdUMSDelayStart>(), "<TimeoutMs>-1</TimeoutMs>" + nestedWait("Commands", 2000));
    EXPECT_EQ(requestStart(), Words{});
    terminateLast();
    EXPECT_EQ(requestStart(), Words({"ok"}));
}

TEST_F(UmsiStartControl, BeforeStartRunsItsCommandBetweenTheRequestAndTheStart)
{
    struct Case {
        const char* name;
        std::string attributes;
        Words atRequest; // the drive, at the request
        Words atRequestOutcome;
        Words atTheEnd; // 600 ms later
        Words outcome;
    };
    const Case cases[] = {
        {"no command", "<TimeoutMs>-1</TimeoutMs>", {"ok"}, {"ok"}, {}, {"ok"}},
        {"a command", "<TimeoutMs>-1</TimeoutMs>" + nestedWait("CommandBeforeStart", 500), {}, {}, {"ok"}, {"ok"}},
        {"a failing command",
         "<TimeoutMs>-1</TimeoutMs>" + nestedWait("CommandBeforeStart", 500, true),
         {},
         {},
         {"failed"},
         {"failed"}},
        // The limit counts from the run's start and covers the command too.
        {"too slow a command",
         "<TimeoutMs>300</TimeoutMs>" + nestedWait("CommandBeforeStart", 500),
         {},
         {},
         {"failed"},
         {"failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& outcome = start(std::make_unique<UMSI::CCmdUMSBeforeStart>(), c.attributes);
        EXPECT_EQ(atDrive(), Words{}) << "it waits for a request";
        EXPECT_EQ(requestStart(), c.atRequest);
        EXPECT_TRUE(outcome.waitForCount(c.atRequestOutcome.size()));
        EXPECT_EQ(outcome.words(), c.atRequestOutcome);
        tick(60);
        EXPECT_TRUE(outcome.waitForCount(1));
        EXPECT_EQ(atDrive(), c.atTheEnd);
        EXPECT_EQ(outcome.words(), c.outcome);
        EXPECT_EQ(requestStart(), Words({"ok"})) << "the next start is free";
    }

    auto& immediate = start(std::make_unique<UMSI::CCmdUMSBeforeStart>(), "<TimeoutMs>0</TimeoutMs>");
    EXPECT_TRUE(immediate.waitForCount(1));
    EXPECT_EQ(immediate.words(), Words({"failed"}));
    EXPECT_EQ(requestStart(), Words({"ok"}));

    // No start within the limit: the command fails, and its denial reaches the drive all the same.
    auto& unasked = start(std::make_unique<UMSI::CCmdUMSBeforeStart>(), "<TimeoutMs>1000</TimeoutMs>");
    tick(101);
    EXPECT_TRUE(unasked.waitForCount(1));
    EXPECT_EQ(unasked.words(), Words({"failed"}));
    EXPECT_EQ(atDrive(), Words({"failed"}));
    EXPECT_EQ(requestStart(), Words({"ok"}));
}

TEST_F(UmsiStartControl, LockDriveRefusesStartsAroundItsCommandsOnceTheDriveRests)
{
    struct Step {
        Words drive;
        Words outcome;
    };
    struct Case {
        const char* name;
        bool moving;
        std::string attributes;
        Step atStart;
        Step afterMove; // the drive reports a move, and 600 ms pass
        Step afterRest; // the drive reports rest, and 600 ms pass
    };
    const Case cases[] = {
        {"standing",
         false,
         "<TimeoutMs>-1</TimeoutMs>" + nestedWait("NestedCommands", 500),
         {{"refuse"}, {}},
         {{"allow"}, {"ok"}},
         {{}, {"ok"}}},
        {"standing, failing",
         false,
         "<TimeoutMs>-1</TimeoutMs>" + nestedWait("NestedCommands", 500, true),
         {{"refuse"}, {}},
         {{"allow"}, {"failed"}},
         {{}, {"failed"}}},
        {"moving",
         true,
         "<TimeoutMs>-1</TimeoutMs>" + nestedWait("NestedCommands", 500),
         {{"refuse"}, {}},
         {{}, {}},
         {{"allow"}, {"ok"}}},
        // Failed at once; the drive stays locked until the command is terminated.
        {"moving, TimeoutMs 0",
         true,
         "<TimeoutMs>0</TimeoutMs>" + nestedWait("NestedCommands", 500),
         {{"refuse"}, {"failed"}},
         {{}, {"failed"}},
         {{}, {"failed"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drive->moving = c.moving;
        auto& outcome = start(std::make_unique<UMSI::CCmdUMSLockDrive>(), c.attributes);
        auto expectStep = [&](const Step& step, const char* when) {
            SCOPED_TRACE(when);
            EXPECT_TRUE(outcome.waitForCount(step.outcome.size()));
            EXPECT_EQ(atDrive(), step.drive);
            EXPECT_EQ(outcome.words(), step.outcome);
        };
        expectStep(c.atStart, "at the start");
        atDrive([this] { drive->reportState(1); });
        tick(60);
        expectStep(c.afterMove, "after a move report");
        atDrive([this] { drive->reportState(0); });
        tick(60);
        expectStep(c.afterRest, "after the rest report");
        const bool stillLocked = UMSI::CMsgUMSDisableStart::isStartDisabled();
        terminateLast();
        EXPECT_EQ(atDrive(), stillLocked ? Words({"allow"}) : Words{}) << "the refusal ends once";
        EXPECT_FALSE(UMSI::CMsgUMSDisableStart::isStartDisabled());
    }
}

TEST_F(UmsiStartControl, LockDriveGivesUpWaitingForRestOrStaysLockedWithoutCommands)
{
    drive->moving = true;
    auto& slow = start(std::make_unique<UMSI::CCmdUMSLockDrive>(),
                       "<TimeoutMs>500</TimeoutMs>" + nestedWait("NestedCommands", 100));
    EXPECT_EQ(atDrive(), Words({"refuse"}));
    tick(51);
    EXPECT_TRUE(slow.waitForCount(1));
    EXPECT_EQ(slow.words(), Words({"failed"}));
    EXPECT_EQ(atDrive(), Words({"allow"}));

    // The limit is for the wait only: commands that run past it are not cut short.
    auto& rested = start(std::make_unique<UMSI::CCmdUMSLockDrive>(),
                         "<TimeoutMs>500</TimeoutMs>" + nestedWait("NestedCommands", 1000));
    EXPECT_EQ(atDrive([this] { drive->reportState(0); }), Words({"refuse"}));
    tick(60);
    EXPECT_EQ(rested.words(), Words{});
    EXPECT_EQ(atDrive(), Words{});
    tick(50);
    EXPECT_TRUE(rested.waitForCount(1));
    EXPECT_EQ(rested.words(), Words({"ok"}));
    EXPECT_EQ(atDrive(), Words({"allow"}));

    drive->moving = false;
    auto& bare = start(std::make_unique<UMSI::CCmdUMSLockDrive>(), "<TimeoutMs>-1</TimeoutMs>");
    tick(100);
    EXPECT_EQ(atDrive(), Words({"refuse"}));
    EXPECT_EQ(bare.words(), Words{});
    EXPECT_TRUE(UMSI::CMsgUMSDisableStart::isStartDisabled());
    terminateLast();
    EXPECT_EQ(atDrive(), Words({"allow"}));
    EXPECT_FALSE(UMSI::CMsgUMSDisableStart::isStartDisabled());
}

TEST_F(UmsiStartControl, DisableStartCountsOneRefusalPerSessionThatOutlivesTheSession)
{
    auto disable = [&](bool set, CMDI::CCmdSession* in) -> Words {
        auto& outcome = start(std::make_unique<UMSI::CCmdUMSDisableStart>(),
                              std::string("<Disable>") + (set ? "1" : "0") + "</Disable>", in);
        EXPECT_TRUE(outcome.waitForCount(1));
        return outcome.words();
    };
    EXPECT_EQ(disable(true, session.get()), Words({"ok"}));
    EXPECT_EQ(disable(true, session.get()), Words({"ok"}));
    EXPECT_EQ(UMSI::CMsgUMSDisableStart::getHolderCount(), 1U) << "one session, one refusal";
    EXPECT_EQ(disable(false, session.get()), Words({"ok"}));
    EXPECT_EQ(atDrive(), Words({"refuse", "refuse", "allow"}));
    EXPECT_FALSE(UMSI::CMsgUMSDisableStart::isStartDisabled());

    // The drive moving: the refusal holds, the command fails.
    drive->moving = true;
    EXPECT_EQ(disable(true, session.get()), Words({"failed"}));
    EXPECT_TRUE(UMSI::CMsgUMSDisableStart::isStartDisabled());
    drive->moving = false;

    // The session ends with its refusal in force; another session cannot withdraw it, also when
    // its context happens to take the place of the first one's.
    ASSERT_TRUE(runOn(sessionThread, [this] {
        commands.clear();
        callbacks.clear();
        session.reset();
        for (int i = 0; i < 4; ++i) {
            sessions.push_back(std::make_unique<CMDI::CCmdSession>(sessionThread));
        }
    }));
    for (auto& other : sessions) {
        EXPECT_EQ(disable(false, other.get()), Words({"ok"}));
    }
    EXPECT_TRUE(UMSI::CMsgUMSDisableStart::isStartDisabled());
    EXPECT_EQ(UMSI::CMsgUMSDisableStart::getHolderCount(), 1U);
    atDrive();
}

TEST_F(UmsiStartControl, CheckCommandsSucceedOnTheWantedValueAtOnceOrWhenItArrives)
{
    struct Case {
        bool refusal; // CCmdUMSCheckDriveDisable, else CCmdUMSCheckDriveState
        const char* attributes;
        Words atStart;
        Words afterChange; // once the drive is refused and moving
    };
    // Neither refused nor moving at the start.
    const Case cases[] = {
        {true, "<TimeoutMs>0</TimeoutMs><Set>0</Set>", {"ok"}, {"ok"}},
        {true, "<TimeoutMs>0</TimeoutMs><Set>1</Set>", {"failed"}, {"failed"}},
        {true, "<TimeoutMs>-1</TimeoutMs><Set>1</Set>", {}, {"ok"}},
        {false, "<TimeoutMs>0</TimeoutMs><State>0</State>", {"ok"}, {"ok"}},
        {false, "<TimeoutMs>0</TimeoutMs><State>1</State>", {"failed"}, {"failed"}},
        {false, "<TimeoutMs>-1</TimeoutMs><State>1</State>", {}, {"ok"}},
        {false, "<TimeoutMs>-1</TimeoutMs><State>2</State>", {}, {}},
    };
    std::vector<cmditest::RecordingCallback*> started;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::unique_ptr<CMDI::ICmd> command;
        if (c.refusal) {
            command = std::make_unique<UMSI::CCmdUMSCheckDriveDisable>();
        } else {
            command = std::make_unique<UMSI::CCmdUMSCheckDriveState>();
        }
        started.push_back(&start(std::move(command), c.attributes));
        EXPECT_TRUE(started.back()->waitForCount(c.atStart.size()));
        EXPECT_EQ(started.back()->words(), c.atStart);
    }
    ASSERT_TRUE(runOn(peerThread, [this] {
        UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender().send(true);
        drive->reportState(1);
    }));
    settle();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].attributes);
        EXPECT_TRUE(started[i]->waitForCount(cases[i].afterChange.size()));
        EXPECT_EQ(started[i]->words(), cases[i].afterChange);
    }

    // Already equal: at once, whatever the time-out; a limited wait fails at its end.
    auto& equal = start(std::make_unique<UMSI::CCmdUMSCheckDriveDisable>(), "<TimeoutMs>-1</TimeoutMs><Set>1</Set>");
    EXPECT_TRUE(equal.waitForCount(1));
    EXPECT_EQ(equal.words(), Words({"ok"}));
    auto& limited =
        start(std::make_unique<UMSI::CCmdUMSCheckDriveState>(), "<TimeoutMs>300</TimeoutMs><State>0</State>");
    tick(31);
    EXPECT_TRUE(limited.waitForCount(1));
    EXPECT_EQ(limited.words(), Words({"failed"}));
}

} // namespace
