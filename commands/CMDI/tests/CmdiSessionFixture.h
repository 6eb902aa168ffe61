#pragma once
// Support for the tests of script commands that talk to other components by messages: one script
// session on a thread of its own beside a thread for the test's doubles, and nested commands that
// end after a given stretch of machine time.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cmditest {

// The element "name" of a nested command that waits ms of machine time, then succeeds or, when
// failing, fails: a composite of CCmdWait and CCmdFail, which must be registered.
inline std::string nestedWait(const std::string& name, int ms, bool failing = false)
{
    return "<" + name + " TYPE=\"CCmdComposite\"><Commands><Element TYPE=\"CCmdWait\"><TimeoutMs>" +
           std::to_string(ms) + "</TimeoutMs></Element>" + (failing ? "<Element TYPE=\"CCmdFail\"></Element>" : "") +
           "</Commands></" + name + ">";
}

// One script session on a thread of its own, and a second thread for the test's doubles (a
// controller, a drive, a sensor): commands start from their script form in the session and report
// to a recording callback there. A derived fixture makes its doubles on peerThread after SetUp and
// ends them after endCommands.
class CommandSession : public Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        sessionThread = makeThread();
        peerThread = makeThread();
        session = std::make_unique<CMDI::CCmdSession>(sessionThread);
    }
    void TearDown() override
    {
        endCommands();
        Framework::TearDown();
    }
    // On the session's thread: a command ended here reports to its callback there, and the
    // callback's notifier must not go while the thread delivers that report.
    void endCommands()
    {
        runOn(sessionThread, [this] {
            commands.clear();
            callbacks.clear();
            session.reset();
        });
    }

    // Reads the command from "<root><Class>attributes</Class></root>", binds it to the session
    // (or to another one) and runs it; then lets what it queued arrive.
    RecordingCallback& start(std::unique_ptr<CMDI::ICmd> command, const std::string& attributes,
                             CMDI::CCmdSession* in = nullptr)
    {
        const std::string name = command->getName();
        EXPECT_TRUE(readScriptForm(*command, "<root><" + name + ">" + attributes + "</" + name + "></root>"));
        callbacks.push_back(std::make_unique<RecordingCallback>(sessionThread));
        commands.push_back(std::move(command));
        commands.back()->init(in != nullptr ? in : session.get());
        commands.back()->prepare();
        commands.back()->execute(callbacks.back().get());
        settle();
        return *callbacks.back();
    }
    // Chains of events on both threads have run out.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(drain(sessionThread));
            ASSERT_TRUE(drain(peerThread));
        }
    }
    // Terminates the command started last, on the session's thread.
    void terminateLast()
    {
        ASSERT_TRUE(runOn(sessionThread, [this] { commands.back()->terminate(); }));
        settle();
    }

    FwThread* sessionThread = nullptr;
    FwThread* peerThread = nullptr;
    std::unique_ptr<CMDI::CCmdSession> session;
    std::vector<std::unique_ptr<RecordingCallback>> callbacks;
    std::vector<std::unique_ptr<CMDI::ICmd>> commands;
};

} // namespace cmditest
