// Setting a session variable from another thread while a script runs, as the executer offers it:
// a variable of the script is changed, any other name is ignored, and "$abort" ends the run as
// failed at once when the script has no variable of that name. The running commands are
// terminated: their time-outs never expire, and their outcomes reach no handler. The executer's
// part is played by a small stand-in that follows the executer's rules.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/CmdiEvents.h"
#include "commands/CMDI/core/ICmdContext.h"
#include "commands/CMDI/core/ICmdSessionCB.h"
#include "commands/CMDI/tests/CmdiTestCommands.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using cmditest::CCmdPair;
using cmditest::CCmdProbe;
using cmditest::Ending;
using cmditest::RecordingCallback;
using Words = std::vector<std::string>;
using Variables = CMDI::CCmdSession::CVariableContext;

namespace {

// Runs one root command in a session on its thread and reports the run's end to its owner.
class ScriptRun : public FwReactive, public CMDI::ICmdCB, public CMDI::ICmdSessionCB {
public:
    ScriptRun(FwThread* thread, CMDI::ICmd& root, CMDI::ICmdCB& owner)
        : FwReactive(thread, false), session(thread, this), m_root(root), m_owner(owner)
    {
    }

    // On the caller's thread.
    void start()
    {
        m_root.init(&session);
        m_root.prepare();
        m_root.execute(this);
    }
    // From any thread.
    void setSessionVariable(const std::string& name, double value)
    {
        TCSI_ASSERT(send(new CMDI::evCMDISetSessionVariable(name, value)));
    }

    std::int32_t handleEvent(FwEvent* event) override
    {
        if (event->getId() != CMDI::evCMDISetSessionVariable::kId) {
            return kNotConsumed;
        }
        auto* request = static_cast<CMDI::evCMDISetSessionVariable*>(event);
        Variables* variables = session.getVariableContext(false);
        double current = 0;
        if (variables != nullptr && variables->getVariable(request->getName(), current)) {
            variables->setVariable(request->getName(), request->getValue());
        } else if (request->getName() == "$abort") {
            end(false);
        }
        return kConsumed;
    }

    FwThread* getNotifyThread() override { return session.getThread(); }
    void onCmdFailed() override { end(false); }
    void onCmdSuccessful() override { end(true); }
    void onAbortSession() override { end(false); }

    CMDI::CCmdSession session;

private:
    void end(bool successful)
    {
        // A root still running reports its termination to us: that end is this one.
        m_root.terminate();
        cancelPendingOutcomes();
        successful ? session.notifyContextsSuccessful() : session.notifyContextsFailed();
        successful ? m_owner.postSuccessful() : m_owner.postFailed();
    }

    CMDI::ICmd& m_root;
    CMDI::ICmdCB& m_owner;
};

class EndNoted : public CMDI::ICmdContext {
public:
    explicit EndNoted(Words& log) : m_log(log) {}
    void onSessionFailed() override { m_log.push_back("failed"); }
    void onSessionSuccessful() override { m_log.push_back("ok"); }

private:
    Words& m_log;
};

class ChangeLog : public Variables::IVariableChangedCB {
public:
    void variableChanged(const std::string& name, double value) override
    {
        changes.push_back(name + "=" + std::to_string(static_cast<int>(value)));
    }
    Words changes;
};

class CmdAbort : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        sessionThread = makeThread();
        callerThread = makeThread();
        owner = std::make_unique<RecordingCallback>(callerThread);
        // Two waits side by side, of 1 s and 5 s.
        pair = std::make_unique<CCmdPair>();
        pair->command1 = std::make_unique<CCmdProbe>(Ending::kOnTimeout);
        pair->command2 = std::make_unique<CCmdProbe>(Ending::kOnTimeout);
        first().timeoutMs = 1000;
        second().timeoutMs = 5000;
        run = std::make_unique<ScriptRun>(sessionThread, *pair, *owner);
        run->session.addContext(std::make_unique<EndNoted>(contextLog));
    }
    void TearDown() override
    {
        EXPECT_TRUE(drain(sessionThread));
        EXPECT_TRUE(flush(callerThread));
        // Everything bound to a framework thread goes while the framework runs.
        pair.reset();
        run.reset();
        owner.reset();
        cmditest::Framework::TearDown();
    }

    CCmdProbe& first() { return static_cast<CCmdProbe&>(*pair->command1); }
    CCmdProbe& second() { return static_cast<CCmdProbe&>(*pair->command2); }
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
    std::unique_ptr<RecordingCallback> owner;
    std::unique_ptr<CCmdPair> pair;
    std::unique_ptr<ScriptRun> run;
    Words contextLog;
};

TEST_F(CmdAbort, AbortWhileCommandsWaitFailsTheRunAtOnceAndTerminatesThem)
{
    run->start();
    advance(10);
    ASSERT_TRUE(first().isRunning());
    ASSERT_TRUE(second().isRunning());

    run->setSessionVariable("$abort", 1);
    ASSERT_TRUE(owner->waitForCount(1));
    advance(600);

    EXPECT_EQ(owner->words(), (Words{"failed"}));
    EXPECT_EQ(contextLog, (Words{"failed"}));
    EXPECT_FALSE(first().isRunning());
    EXPECT_FALSE(second().isRunning());
    EXPECT_EQ(first().timeouts + second().timeouts, 0) << "a terminated wait timed out";
    EXPECT_TRUE(pair->heard().empty()) << "an outcome reached the terminated pair";
}

TEST_F(CmdAbort, OtherNamesChangeOnlyTheScriptsOwnVariables)
{
    ChangeLog changes;
    ASSERT_TRUE(runOn(sessionThread, [&] {
        // As a script command would, before the run: the script has a variable "$abort" of its own.
        Variables* variables = run->session.getVariableContext(true);
        variables->setVariable("$abort", 0);
        variables->addObserver(&changes);
    }));
    run->start();
    advance(10);
    run->setSessionVariable("Speed", 3);  // no such variable: ignored
    run->setSessionVariable("$abort", 1); // the script's own: a change, no abort
    advance(10);
    EXPECT_TRUE(owner->outcomes().empty());
    EXPECT_EQ(changes.changes, (Words{"$abort=1"}));
    double speed = 0;
    EXPECT_FALSE(run->session.getVariableContext(false)->getVariable("Speed", speed));

    advance(480);
    ASSERT_TRUE(owner->waitForCount(1));
    EXPECT_EQ(owner->words(), (Words{"ok"}));
    EXPECT_EQ(pair->heard(), (Words{"ok", "ok"}));
    EXPECT_EQ(contextLog, (Words{"ok"}));
    ASSERT_TRUE(runOn(sessionThread, [&] { run->session.getVariableContext(false)->removeObserver(&changes); }));
}

} // namespace
