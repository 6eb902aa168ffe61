// The mode script commands: the mode lists (trimmed names, "*", invalid names traced and
// skipped) and CCmdMACChangeSystemMode against a mode controller double that announces or
// refuses, with the 200 ms retries of a refused change. Machine time is the manual tick.
#include "machine/MACI/CCmdMACChangeSystemMode.h"
#include "framework/testsupport/StepRecorder.h"
#include "machine/MACI/CCmdMACChangeToPreviousSystemMode.h"
#include "machine/MACI/CCmdMACCheckSubSystemRegistered.h"
#include "machine/MACI/CCmdMACCheckSystemModeToVariable.h"
#include "machine/MACI/CCmdMACDelayModeChange.h"
#include "machine/MACI/CCmdMACLockSystemMode.h"
#include "machine/MACI/CCmdMACPrepareModeChange.h"
#include "machine/MACI/CCmdMACWaitSystemDoCalibrate.h"
#include "framework/SYMI/IManagerCB.h"
#include "machine/MACI/CCmdMACCheckSystemMode.h"
#include "machine/MACI/MaciModeNames.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdFail.h"
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/tests/CmdiSessionFixture.h"
#include "framework/testsupport/TraceCapture.h"
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "machine/MACI/CMsgMACChangeToPreviousSystemMode.h"
#include "machine/MACI/CMsgMACLockSystemMode.h"
#include "machine/MACI/CMsgMACPrepareModeChange.h"
#include "machine/MACI/CMsgMACUnlockAndChangeToPreviousSystemMode.h"
#include "machine/MACI/CMsgMACRequestedSystemModeNotSet.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Answers every change request: announces the mode, or refuses it while refusing is set. The
// requests for the previous mode are counted, announced as Sewing or refused with (8, 156).
class ModeControllerDouble
    : public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver,
      public MACI::CMsgMACChangeToPreviousSystemMode::CMsgMACChangeToPreviousSystemModeReceiver,
      public MACI::CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeReceiver,
      public MACI::CMsgMACLockSystemMode::CMsgMACLockSystemModeReceiver {
public:
    // Records the lock request in the same list as the requests for the previous mode, so that a
    // test can check their order, and sends no answer.
    void onMsgMACLockSystemMode(MACI::CMsgMACLockSystemMode* message) override
    {
        std::lock_guard lock(m_mutex);
        m_backRequests.push_back(message->getLock() ? "lock" : "unlock");
    }
    void onMsgMACChangeToPreviousSystemMode(MACI::CMsgMACChangeToPreviousSystemMode*) override { back("back"); }
    void onMsgMACUnlockAndChangeToPreviousSystemMode(MACI::CMsgMACUnlockAndChangeToPreviousSystemMode*) override
    {
        back("unlockAndBack");
    }
    // Records the request first and answers after, so a test that has seen the outcome also finds
    // the request in the list. While refusing is set it wins over silent, and the answer is (8,
    // 156).
    void back(const char* request)
    {
        {
            // The inner block ends the lock before an answer is sent, so nothing that the sending
            // sets off runs under m_mutex.
            std::lock_guard lock(m_mutex);
            m_backRequests.push_back(request);
        }
        if (refusing) {
            m_notSet.send(8, 156);
        } else if (!silent) {
            m_changed.send(0, 0);
        }
    }
    std::vector<std::string> backRequests()
    {
        std::lock_guard lock(m_mutex);
        return m_backRequests;
    }
    // While set, a request for the previous mode gets no announcement, which leaves a command
    // waiting until the test itself sends one. It is set on the test's thread and read on the
    // controller's, hence atomic. Change requests do not look at it.
    std::atomic<bool> silent{false};
    void onMsgMACChangeSystemMode(MACI::CMsgMACChangeSystemMode* message) override
    {
        // Counted before the answer goes out: a test woken by the command's outcome must already
        // see the new count.
        ++requests;
        if (refusing) {
            m_notSet.send(message->getRunMode(), message->getSubMode());
        } else {
            m_changed.send(message->getRunMode(), message->getSubMode());
        }
    }
    std::atomic<int> requests{0};
    std::atomic<bool> refusing{false};

private:
    std::mutex m_mutex;
    std::vector<std::string> m_backRequests;
    MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender m_changed;
    MACI::CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetSender m_notSet;
};

class MaciModeCommands : public cmditest::CommandSession {
protected:
    void SetUp() override
    {
        cmditest::CommandSession::SetUp();
        // A receiver belongs to the thread that makes it, so the double is built on peerThread and
        // gets its messages there.
        ASSERT_TRUE(runOn(peerThread, [this] { controller = std::make_unique<ModeControllerDouble>(); }));
    }
    void TearDown() override
    {
        // The commands end first, while the double can still take what they send; then the double
        // goes on the thread that made it, before the base fixture takes its own parts down.
        endCommands();
        runOn(peerThread, [this] { controller.reset(); });
        cmditest::CommandSession::TearDown();
    }

    void announce(std::int32_t runMode, std::int32_t subMode)
    {
        ASSERT_TRUE(runOn(peerThread, [=] {
            MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(runMode, subMode);
        }));
        settle();
    }

    using Words = std::vector<std::string>;
    // The outcome of a command that ends at once (its notice may still be on its way).
    static Words ended(cmditest::RecordingCallback& callback)
    {
        EXPECT_TRUE(callback.waitForCount(1));
        return callback.words();
    }
    std::unique_ptr<ModeControllerDouble> controller;
};

// A command for the traces of the list matching.
class TracingCommand : public CMDI::ICmd {
public:
    const char* getName() const override { return "CCmdTracing"; }
    void serialize(SERI::ISerContext&) override {}

protected:
    // Nothing to run: the list matching needs the command only for its trace function.
    void doExecute() override {}
};

TEST(MaciModeLists, TrimNamesAndSkipInvalidOnesWithATrace)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    struct Case {
        const char* runModes;
        const char* subModes;
        std::int32_t runMode;
        std::int32_t subMode;
        bool matches;
        const char* trace; // nullptr: none
    };
    // "Sewing,Nonsense" shows the order of the search. For code 1, Sewing (0) does not match,
    // Nonsense is traced and the result is false; for code 0, Sewing matches first and Nonsense is
    // never reached, so there is no trace. "LAST_RUNMODE" is a valid name in a list and matches
    // code 8. "*" means any mode only as the whole list; as one piece among others it is an
    // invalid name.
    const Case cases[] = {
        {"*", "", 3, 14, true, nullptr},
        {"", "*", 0, 0, true, nullptr},
        {" Sewing , Embroidery ", "*", 1, 0, true, nullptr},
        {" Sewing , Embroidery ", "*", 2, 0, false, nullptr},
        {"Sewing,Nonsense", "*", 1, 0, false, "RunMode: Nonsense is not a valid RunMode!"},
        {"Sewing,Nonsense", "*", 0, 0, true, nullptr},
        {"Service", "Idle, InfoVersions", 2, 14, true, nullptr},
        {"Service", "Idle,Nothing", 2, 15, false, "SubMode: Nothing is not a valid SubMode!"},
        {"LAST_RUNMODE", "*", 8, 156, true, nullptr},
        {"Sewing,*", "*", 1, 0, false, "RunMode: * is not a valid RunMode!"},
    };
    TracingCommand command;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.runModes) + " / " + c.subModes);
        // Drops what was captured before, so that a trace of an earlier case cannot be taken for
        // one of this case.
        capture.take();
        EXPECT_EQ(MACI::matchesModeLists(command, c.runModes, c.subModes, c.runMode, c.subMode), c.matches);
        const std::string traced = capture.take();
        if (c.trace != nullptr) {
            EXPECT_NE(traced.find(c.trace), std::string::npos) << traced;
        } else {
            EXPECT_EQ(traced.find("is not a valid"), std::string::npos) << traced;
        }
    }
}

// Sewing is in force at first and is not asked for. Service, Idle differs from it, so one request
// goes out and the double's announcement ends the command. The last name is wrong only in its
// first letter: names are compared exactly, so the command fails.
TEST_F(MaciModeCommands, ChangeSystemModeSucceedsOnTheAnnouncementOrAtOnceInTheMode)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    announce(0, 0);
    EXPECT_EQ(ended(start(std::make_unique<MACI::CCmdMACChangeSystemMode>(),
                          "<RunMode>\"Sewing\"</RunMode><SubMode>\"*\"</SubMode>")),
              Words({"ok"}));
    EXPECT_EQ(controller->requests.load(), 0) << "the mode in force is not asked for";

    auto& service = start(std::make_unique<MACI::CCmdMACChangeSystemMode>(),
                          "<RunMode>\"Service\"</RunMode><SubMode>\"Idle\"</SubMode>");
    EXPECT_TRUE(service.waitForCount(1));
    EXPECT_EQ(service.words(), Words({"ok"}));
    EXPECT_EQ(controller->requests.load(), 1);

    EXPECT_EQ(ended(start(std::make_unique<MACI::CCmdMACChangeSystemMode>(),
                          "<RunMode>\"service\"</RunMode><SubMode>\"\"</SubMode>")),
              Words({"failed"}));
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        return capture.text().find("RunMode: service is not valid RunMode!") != std::string::npos;
    })) << capture.text();
}

// A tick is 10 ms, so tick(20) is one wait of 200 ms. The first request is refused at once;
// expiries 1 to 9 send one more each, which makes 10 requests, and the tenth expiry, after 2 s of
// machine time, ends the command as failed without an eleventh.
TEST_F(MaciModeCommands, ARefusedChangeIsAskedAgainEvery200MsAndFailsAtTheTenthExpiry)
{
    announce(0, 0);
    controller->refusing = true;
    auto& change = start(std::make_unique<MACI::CCmdMACChangeSystemMode>(),
                         "<RunMode>\"Embroidery\"</RunMode><SubMode>\"\"</SubMode>");
    // Machine time goes on only once the refusal has started the wait.
    EXPECT_TRUE(kvdtest::waitUntil([&] { return controller->requests.load() == 1; }));
    settle();
    for (int expiry = 1; expiry < 10; ++expiry) {
        tick(20);
        EXPECT_TRUE(kvdtest::waitUntil([&] { return controller->requests.load() == 1 + expiry; }));
        settle();
        // Checked again after settling: waitUntil returns at the first match and would miss a
        // second request for the same expiry.
        EXPECT_EQ(controller->requests.load(), 1 + expiry);
    }
    EXPECT_EQ(change.words(), Words{});
    tick(20);
    EXPECT_TRUE(change.waitForCount(1));
    EXPECT_EQ(change.words(), Words({"failed"}));
    EXPECT_EQ(controller->requests.load(), 10) << "ten requests in all";

    // A refusal that ends before the tenth expiry: the next request is announced.
    auto& later = start(std::make_unique<MACI::CCmdMACChangeSystemMode>(),
                        "<RunMode>\"Embroidery\"</RunMode><SubMode>\"\"</SubMode>");
    // The count goes on from the ten above: this command's first request is the 11th, its first
    // retry the 12th, and the 13th, sent with refusing off, is announced and ends it.
    EXPECT_TRUE(kvdtest::waitUntil([&] { return controller->requests.load() == 11; }));
    settle();
    tick(20);
    EXPECT_TRUE(kvdtest::waitUntil([&] { return controller->requests.load() == 12; }));
    settle();
    controller->refusing = false;
    tick(20);
    EXPECT_TRUE(later.waitForCount(1));
    EXPECT_EQ(later.words(), Words({"ok"}));
}

// The cases run side by side: each is started in Sewing and checked, then a single announcement of
// Service, Idle reaches those still waiting. A time-out of 0 decides by the mode in force, while
// -1 keeps the command waiting for a later one.
TEST_F(MaciModeCommands, CheckSystemModeSucceedsAtOnceFailsAtOnceOrWaitsForTheMode)
{
    struct Case {
        bool negated;
        const char* attributes;
        Words atStart;
        Words afterService; // once Service, Idle is announced
    };
    // Sewing is in force.
    const Case cases[] = {
        {false, "<TimeoutMs>0</TimeoutMs><RunMode>\"Sewing\"</RunMode><SubMode>\"*\"</SubMode>", {"ok"}, {"ok"}},
        {false,
         "<TimeoutMs>0</TimeoutMs><RunMode>\"Service\"</RunMode><SubMode>\"*\"</SubMode>",
         {"failed"},
         {"failed"}},
        {false, "<TimeoutMs>-1</TimeoutMs><RunMode>\"Service\"</RunMode><SubMode>\"Idle\"</SubMode>", {}, {"ok"}},
        {false, "<TimeoutMs>-1</TimeoutMs><RunMode>\"Service\"</RunMode><SubMode>\"Default\"</SubMode>", {}, {}},
        {true, "<TimeoutMs>-1</TimeoutMs><RunMode>\"Sewing, Embroidery\"</RunMode><SubMode>\"\"</SubMode>", {}, {"ok"}},
        {true, "<TimeoutMs>0</TimeoutMs><RunMode>\"Embroidery\"</RunMode><SubMode>\"\"</SubMode>", {"ok"}, {"ok"}},
    };
    announce(0, 0);
    std::vector<cmditest::RecordingCallback*> started;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::unique_ptr<CMDI::ICmd> command;
        if (c.negated) {
            command = std::make_unique<MACI::CCmdMACCheckNotSystemMode>();
        } else {
            command = std::make_unique<MACI::CCmdMACCheckSystemMode>();
        }
        started.push_back(&start(std::move(command), c.attributes));
        EXPECT_TRUE(started.back()->waitForCount(c.atStart.size()));
        EXPECT_EQ(started.back()->words(), c.atStart);
    }
    // Service, Idle: the third case now matches, the fourth still wants Default and stays open,
    // and the negated fifth succeeds because Service is outside its list. Commands that had
    // already ended must get no second word.
    announce(2, 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].attributes);
        EXPECT_TRUE(started[i]->waitForCount(cases[i].afterService.size()));
        EXPECT_EQ(started[i]->words(), cases[i].afterService);
    }

    // A limited wait fails at its end.
    auto& limited = start(std::make_unique<MACI::CCmdMACCheckSystemMode>(),
                          "<TimeoutMs>1000</TimeoutMs><RunMode>\"Setup\"</RunMode><SubMode>\"*\"</SubMode>");
    // 99 ticks are 990 ms, just inside the limit of 1000 ms; two more make 1010 ms, just past it.
    tick(99);
    settle();
    EXPECT_EQ(limited.words(), Words{});
    tick(2);
    EXPECT_TRUE(limited.waitForCount(1));
    EXPECT_EQ(limited.words(), Words({"failed"}));
}

// Each command runs against both answers of the double. After the first case Sewing is already in
// force, so the third ends on an announcement of the same mode: the announcement counts, not a
// change.
TEST_F(MaciModeCommands, ThePreviousModeCommandsEndOnTheNextModeOrTheRefusalOfThePreviousMode)
{
    struct Case {
        bool unlock;
        bool refusing;
        Words outcome;
    };
    const Case cases[] = {
        {false, false, {"ok"}},
        {false, true, {"failed"}},
        {true, false, {"ok"}},
        {true, true, {"failed"}},
    };
    announce(2, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unlock ? "unlock and back" : "back") + (c.refusing ? ", refused" : ""));
        controller->refusing = c.refusing;
        std::unique_ptr<CMDI::ICmd> command;
        if (c.unlock) {
            command = std::make_unique<MACI::CCmdMACUnlockAndChangeToPreviousSystemMode>();
        } else {
            command = std::make_unique<MACI::CCmdMACChangeToPreviousSystemMode>();
        }
        auto& outcome = start(std::move(command), "");
        EXPECT_TRUE(outcome.waitForCount(1));
        EXPECT_EQ(outcome.words(), c.outcome);
    }
    EXPECT_EQ(controller->backRequests(), Words({"back", "back", "unlockAndBack", "unlockAndBack"}));

    // Another refusal does not end it; the next announced mode does, whatever it is.
    controller->refusing = false;
    // Keeps the double quiet, so that only the messages sent below can end the command.
    controller->silent = true;
    auto& waiting = start(std::make_unique<MACI::CCmdMACChangeToPreviousSystemMode>(), "");
    ASSERT_TRUE(runOn(peerThread, [] {
        MACI::CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetSender().send(1, 0);
    }));
    settle();
    // (1, 0) is the refusal of a named mode; the refusal of the previous mode is (8, 156), so the
    // command is still waiting.
    EXPECT_EQ(waiting.words(), Words{});
    announce(3, 14);
    EXPECT_TRUE(waiting.waitForCount(1));
    EXPECT_EQ(waiting.words(), Words({"ok"}));
}

// With BackToPreviousMode off, the nested commands decide the outcome; with it on, the answer to
// unlockAndBack does. Without nested commands the command fails and asks for no lock at all, so
// none is left behind.
TEST_F(MaciModeCommands, LockSystemModeHoldsALockWhileItsNestedCommandsRun)
{
    // The nested commands are created by the class name in TYPE, so their creators must be
    // registered before the first start.
    CMDI::CCmdComposite::registerClass();
    CMDI::CCmdFail::registerClass();
    struct Case {
        std::string attributes;
        bool refusing;
        Words requests;
        Words outcome;
    };
    const std::string succeeding = "<NestedCommands TYPE=\"CCmdComposite\"><Commands></Commands></NestedCommands>";
    const std::string failing = "<NestedCommands TYPE=\"CCmdFail\"></NestedCommands>";
    const Case cases[] = {
        {"", false, {}, {"failed"}},
        {succeeding, false, {"lock", "unlock"}, {"ok"}},
        {failing, false, {"lock", "unlock"}, {"failed"}},
        // Back to the previous mode: the nested result is not used.
        {"<BackToPreviousMode>1</BackToPreviousMode>" + failing, false, {"lock", "unlockAndBack"}, {"ok"}},
        {"<BackToPreviousMode>1</BackToPreviousMode>" + succeeding, true, {"lock", "unlockAndBack"}, {"failed"}},
    };
    // The double's list grows over all cases, and seen marks where the next one begins. After the
    // second case it is 2, so the third compares entries 2 and 3 only.
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        controller->refusing = c.refusing;
        auto& outcome = start(std::make_unique<MACI::CCmdMACLockSystemMode>(), c.attributes);
        EXPECT_TRUE(outcome.waitForCount(1));
        settle();
        EXPECT_EQ(outcome.words(), c.outcome);
        const Words all = controller->backRequests();
        EXPECT_EQ(Words(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end()), c.requests);
        seen = all.size();
    }
}

// Both commands end at once as ok. The one with Permanent 0 sets its variable a single time; the
// one with Permanent 1 keeps following the mode after its end and writes 1 for a match and 0
// otherwise.
TEST_F(MaciModeCommands, CheckSystemModeToVariableSetsItsVariableOnceOrAtEveryMode)
{
    announce(0, 0);
    auto variable = [&](const char* name) {
        // Neither 0 nor 1, the values checked below, so a value left untouched cannot pass for a
        // set variable.
        double value = -1;
        EXPECT_TRUE(runOn(sessionThread, [&] { session->getVariableContext(true)->getVariable(name, value); }));
        return value;
    };
    EXPECT_EQ(ended(start(std::make_unique<MACI::CCmdMACCheckSystemModeToVariable>(),
                          "<RunMode>\"Sewing\"</RunMode><SubMode>\"*\"</SubMode><Variable>\"once\"</Variable>"
                          "<Permanent>0</Permanent>")),
              Words({"ok"}));
    EXPECT_EQ(ended(start(std::make_unique<MACI::CCmdMACCheckSystemModeToVariable>(),
                          "<RunMode>\"Sewing\"</RunMode><SubMode>\"*\"</SubMode><Variable>\"always\"</Variable>"
                          "<Permanent>1</Permanent>")),
              Words({"ok"}));
    EXPECT_EQ(variable("once"), 1);
    EXPECT_EQ(variable("always"), 1);

    announce(2, 1);
    EXPECT_EQ(variable("once"), 1) << "set once";
    EXPECT_EQ(variable("always"), 0) << "set again after the end";
    // Brings the variable back to 1 before the termination below: the next (2, 1) would write 0 if
    // the command still listened.
    announce(0, 0);
    EXPECT_EQ(variable("always"), 1);

    // Terminated, it stops following the mode.
    ASSERT_TRUE(runOn(sessionThread, [&] { commands.back()->terminate(); }));
    announce(2, 1);
    EXPECT_EQ(variable("always"), 1);
}

// Counts the steps confirmed and failed.
using StepCounter = kvdtest::StepRecorder;

// The command waits for the post-calibrate phase only. Each phase is one token bound to a step
// counter, and the step is confirmed when the last reference to its token goes, so done stays 0 as
// long as the session's context holds one.
TEST_F(MaciModeCommands, WaitSystemDoCalibrateHoldsItsPhaseUntilTheSessionEnds)
{
    // The tokens point at these counters, so the session that holds one must be gone before they
    // are; it is reset further down.
    StepCounter calibrate;
    StepCounter postCalibrate;
    auto& outcome = start(std::make_unique<MACI::CCmdMACWaitSystemDoCalibrate>(), "<PostCalibrate>1</PostCalibrate>");
    auto sendPhase = [&](StepCounter& step, bool post) {
        ASSERT_TRUE(runOn(peerThread, [&] {
            MACI::CMsgMACSystemDoCalibrate::CMsgMACSystemDoCalibrateSender().send(
                SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)), post);
        }));
        settle();
    };
    sendPhase(calibrate, false);
    EXPECT_EQ(calibrate.done.load(), 1) << "the calibrate phase is not held";
    EXPECT_EQ(outcome.words(), Words{});

    sendPhase(postCalibrate, true);
    EXPECT_TRUE(outcome.waitForCount(1));
    EXPECT_EQ(outcome.words(), Words({"ok"}));
    EXPECT_EQ(postCalibrate.done.load(), 0) << "held while the session lives";

    // The commands go first, then the session, both on the session's thread. The session's context
    // drops the held token as it goes, which confirms the phase; the session did not fail, so no
    // refusal is reported.
    ASSERT_TRUE(runOn(sessionThread, [&] {
        commands.clear();
        session.reset();
    }));
    EXPECT_EQ(postCalibrate.done.load(), 1);
    EXPECT_EQ(postCalibrate.failed.load(), 0);

    // A failed session refuses the phase it holds.
    MACI::CCmdMACWaitSystemDoCalibrate::CCalibrateContext context;
    StepCounter refused;
    context.hold(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&refused)));
    context.onSessionFailed();
    EXPECT_EQ(refused.failed.load(), 1);
}

// "MAC" is the name that the machine-controller manager gives itself, so the failure comes from
// the missing registration and not from a misspelt name.
TEST_F(MaciModeCommands, CheckSubSystemRegisteredAsksTheSystemManager)
{
    // Without a system manager nothing is registered.
    EXPECT_EQ(ended(start(std::make_unique<MACI::CCmdMACCheckSubSystemRegistered>(), "<Name>\"MAC\"</Name>")),
              Words({"failed"}));
}

// The prepare-mode-change phase as the machine-controller manager sends it: one token per change,
// confirmed once no receiver holds it.
class ModeChangeHooks : public MaciModeCommands {
protected:
    void SetUp() override
    {
        MaciModeCommands::SetUp();
        CMDI::CCmdComposite::registerClass();
        CMDI::CCmdFail::registerClass();
        CMDI::CCmdWait::registerClass();
    }
    // Prepares a change into the mode; the step records what became of it.
    StepCounter& prepare(std::int32_t runMode, std::int32_t subMode)
    {
        // Held by pointer, so that a returned reference stays valid when the vector grows. As
        // members of the fixture the counters outlive TearDown, which ends the commands that may
        // still hold a token pointing at one.
        steps.push_back(std::make_unique<StepCounter>());
        StepCounter* step = steps.back().get();
        EXPECT_TRUE(runOn(peerThread, [=] {
            // The token is made for this one message and moved into it, so once the message is
            // gone only a command that kept a copy holds the phase open.
            MACI::CMsgMACPrepareModeChange::CMsgMACPrepareModeChangeSender().send(
                runMode, subMode, SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(step)));
        }));
        settle();
        return *step;
    }
    // "held", "done" or "refused".
    static std::string fate(const StepCounter& step)
    {
        // A refused step must not be confirmed as well: "refused and done" equals none of the
        // expected words, so such a case fails.
        if (step.failed.load() > 0) {
            return step.done.load() == 0 ? "refused" : "refused and done";
        }
        return step.done.load() == 1 ? "done" : "held";
    }
    static std::string nestedWait(int ms, bool failing) { return cmditest::nestedWait("NestedCommands", ms, failing); }
    std::vector<std::unique_ptr<StepCounter>> steps;
};

// TimeoutMs limits the holding: 0 refuses a prepared change at once, 500 after half a second, and
// -1 holds it until the nested commands end. RefuseOnFail matters only when they fail: 1 then
// refuses the held change, 0 lets it go on. Refusing a change leaves the command's own outcome
// alone, which follows the nested commands.
TEST_F(ModeChangeHooks, DelayModeChangeHoldsRefusesOrReleasesTheChangesPreparedWhileItsCommandsRun)
{
    struct Case {
        const char* name;
        std::string attributes;
        std::string atPrepare;  // the change prepared at the start
        std::string after500Ms; // the change half a second later
        std::string atTheEnd;   // once the nested commands (2 s) have ended
        Words outcome;
    };
    const Case cases[] = {
        {"refused at once",
         "<TimeoutMs>0</TimeoutMs>" + nestedWait(2000, false),
         "refused",
         "refused",
         "refused",
         {"ok"}},
        {"refused after 500 ms",
         "<TimeoutMs>500</TimeoutMs>" + nestedWait(2000, false),
         "held",
         "refused",
         "refused",
         {"ok"}},
        {"held until success", "<TimeoutMs>-1</TimeoutMs>" + nestedWait(2000, false), "held", "held", "done", {"ok"}},
        {"held until failure",
         "<TimeoutMs>-1</TimeoutMs><RefuseOnFail>0</RefuseOnFail>" + nestedWait(2000, true),
         "held",
         "held",
         "done",
         {"failed"}},
        {"refused on failure",
         "<TimeoutMs>-1</TimeoutMs><RefuseOnFail>1</RefuseOnFail>" + nestedWait(2000, true),
         "held",
         "held",
         "refused",
         {"failed"}},
        {"released at success despite RefuseOnFail",
         "<TimeoutMs>-1</TimeoutMs><RefuseOnFail>1</RefuseOnFail>" + nestedWait(2000, false),
         "held",
         "held",
         "done",
         {"ok"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& outcome = start(std::make_unique<MACI::CCmdMACDelayModeChange>(), c.attributes);
        StepCounter& change = prepare(1, 0);
        EXPECT_EQ(fate(change), c.atPrepare);
        // 51 ticks are 510 ms: past the 500 ms limit of the second case, and well before the end
        // of the nested wait of 2 s.
        tick(51);
        settle();
        EXPECT_EQ(fate(change), c.after500Ms);
        EXPECT_EQ(outcome.words(), Words{}) << "the nested commands go on";
        // 51 and 150 ticks make 2010 ms, so the nested wait of 2000 ms is over.
        tick(150);
        EXPECT_TRUE(outcome.waitForCount(1));
        settle();
        EXPECT_EQ(outcome.words(), c.outcome);
        EXPECT_EQ(fate(change), c.atTheEnd);
    }
}

TEST_F(ModeChangeHooks, DelayModeChangeLetsChangesPassWhenItDoesNotRunAndReleasesAtTermination)
{
    // Without nested commands it fails; a change prepared then passes.
    EXPECT_EQ(ended(start(std::make_unique<MACI::CCmdMACDelayModeChange>(), "<TimeoutMs>-1</TimeoutMs>")),
              Words({"failed"}));
    EXPECT_EQ(fate(prepare(1, 0)), "done");

    // Terminated while it holds a change: the change goes on.
    auto& outcome =
        start(std::make_unique<MACI::CCmdMACDelayModeChange>(), "<TimeoutMs>-1</TimeoutMs>" + nestedWait(2000, false));
    StepCounter& held = prepare(2, 1);
    EXPECT_EQ(fate(held), "held");
    terminateLast();
    // Termination fails the command, but it releases the change instead of refusing it.
    EXPECT_EQ(fate(held), "done");
    EXPECT_EQ(outcome.words(), Words({"failed"}));

    // A change built from outside input carries no token: held or refused, nothing happens.
    auto& tokenless =
        start(std::make_unique<MACI::CCmdMACDelayModeChange>(), "<TimeoutMs>0</TimeoutMs>" + nestedWait(100, false));
    ASSERT_TRUE(runOn(peerThread,
                      [] { MACI::CMsgMACPrepareModeChange::CMsgMACPrepareModeChangeSender().send(1, 0, nullptr); }));
    settle();
    // Ten ticks cover the nested wait of 100 ms. The command still ends as ok, although its limit
    // of 0 called for refusing a change that has no token.
    tick(10);
    EXPECT_TRUE(tokenless.waitForCount(1));
    EXPECT_EQ(tokenless.words(), Words({"ok"}));
}

// The Sewing change is prepared first, then the Embroidery change, so each case shows which of the
// two the lists pick. NotSystemMode 1 negates the lists: Sewing is held, and Embroidery passes.
TEST_F(ModeChangeHooks, PrepareModeChangeHoldsOnlyAMatchingChangeUntilItsCommandsEnd)
{
    struct Case {
        const char* name;
        std::string lists;
        bool failing;
        std::string sewing;     // a change into Sewing prepared first
        std::string embroidery; // then one into Embroidery, 1 s before the nested commands end
        std::string atTheEnd;   // the Embroidery change once they have ended
        Words outcome;
    };
    const std::string embroideryAny = "<RunMode>\"Embroidery\"</RunMode><SubMode>\"*\"</SubMode>";
    const Case cases[] = {
        {"into Embroidery", embroideryAny + "<NotSystemMode>0</NotSystemMode>", false, "done", "held", "done", {"ok"}},
        {"into Embroidery, refused",
         embroideryAny + "<NotSystemMode>0</NotSystemMode>",
         true,
         "done",
         "held",
         "refused",
         {"failed"}},
        // Out of the lists: the Sewing change is the one held, and the Embroidery change passes.
        {"not into Embroidery",
         embroideryAny + "<NotSystemMode>1</NotSystemMode>",
         false,
         "held",
         "done",
         "done",
         {"ok"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& outcome = start(std::make_unique<MACI::CCmdMACPrepareModeChange>(),
                              "<TimeoutMs>-1</TimeoutMs>" + c.lists + nestedWait(1000, c.failing));
        StepCounter& sewing = prepare(0, 0);
        EXPECT_EQ(fate(sewing), c.sewing);
        StepCounter& embroidery = prepare(1, 0);
        EXPECT_EQ(fate(embroidery), c.embroidery);
        // 100 ticks are the 1000 ms of the nested wait, which began when the matching change was
        // caught.
        tick(100);
        EXPECT_TRUE(outcome.waitForCount(1));
        settle();
        EXPECT_EQ(outcome.words(), c.outcome);
        EXPECT_EQ(fate(embroidery), c.atTheEnd);
        EXPECT_EQ(fate(sewing), "done");
        EXPECT_EQ(fate(prepare(1, 0)), "done") << "after its end it holds nothing";
    }
}

// The command fails when its limit is 0 and no change is there, when it has no nested commands,
// even without a limit, and when 1000 ms pass without a match. The later parts show that a caught
// change puts an end to the limit, and that termination ends the listening.
TEST_F(ModeChangeHooks, PrepareModeChangeFailsWithoutAMatchingChangeInTimeOrWithoutWork)
{
    const std::string lists =
        "<RunMode>\"Embroidery\"</RunMode><SubMode>\"\"</SubMode><NotSystemMode>0</NotSystemMode>";
    EXPECT_EQ(ended(start(std::make_unique<MACI::CCmdMACPrepareModeChange>(),
                          "<TimeoutMs>0</TimeoutMs>" + lists + nestedWait(100, false))),
              Words({"failed"}));
    EXPECT_EQ(ended(start(std::make_unique<MACI::CCmdMACPrepareModeChange>(), "<TimeoutMs>-1</TimeoutMs>" + lists)),
              Words({"failed"}));

    auto& waiting = start(std::make_unique<MACI::CCmdMACPrepareModeChange>(),
                          "<TimeoutMs>1000</TimeoutMs>" + lists + nestedWait(100, false));
    tick(99);
    settle();
    EXPECT_EQ(waiting.words(), Words{});
    tick(2);
    EXPECT_TRUE(waiting.waitForCount(1));
    EXPECT_EQ(waiting.words(), Words({"failed"}));
    EXPECT_EQ(fate(prepare(1, 0)), "done") << "no longer listening";

    // A matching change in time: the limit no longer counts while the nested commands run.
    auto& caught = start(std::make_unique<MACI::CCmdMACPrepareModeChange>(),
                         "<TimeoutMs>1000</TimeoutMs>" + lists + nestedWait(2000, false));
    tick(50);
    settle();
    StepCounter& held = prepare(1, 0);
    // Now 1500 ms have passed since the start, beyond the limit of 1000, but only 1000 ms of the
    // nested wait of 2000; the next 100 ticks complete it.
    tick(100);
    settle();
    EXPECT_EQ(fate(held), "held");
    EXPECT_EQ(caught.words(), Words{});
    tick(100);
    EXPECT_TRUE(caught.waitForCount(1));
    settle();
    EXPECT_EQ(caught.words(), Words({"ok"}));
    EXPECT_EQ(fate(held), "done");

    // Terminated while it waits, it takes no later change.
    start(std::make_unique<MACI::CCmdMACPrepareModeChange>(),
          "<TimeoutMs>-1</TimeoutMs>" + lists + nestedWait(100, false));
    // No change was caught yet, so termination has none to release; the next matching change finds
    // no command waiting and is confirmed.
    terminateLast();
    EXPECT_EQ(fate(prepare(1, 0)), "done");
}

} // namespace
