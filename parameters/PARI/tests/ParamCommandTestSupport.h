#pragma once
// Support for the tests of the parameter script commands: a session on a working thread of its
// own with an observable at level Info, a thread for the components that take change requests and
// read output lines, running a command as a script runs it, announcing a parameter's value, and
// recorders of change requests and output lines.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/messages/CMsgCMDOutput.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"

#include "framework/testsupport/TraceCapture.h"
#include "parameters/testsupport/ChangeRequests.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace paritest {

// Script pieces: a text attribute and a number attribute of the name.
inline std::string text(const char* name, const std::string& value)
{
    return std::string("<") + name + ">\"" + value + "\"</" + name + ">";
}
inline std::string number(const char* name, const std::string& value)
{
    return std::string("<") + name + ">" + value + "</" + name + ">";
}

// The dictionary id of the name; the name must be in the dictionary.
inline std::uint16_t idOf(const char* name)
{
    const std::int32_t id = PARI::CParamInfo::getId(name);
    EXPECT_GE(id, 0) << name;
    return static_cast<std::uint16_t>(id);
}

// Takes the change requests of the ids it subscribes to and keeps their parameters. Built,
// subscribed and deleted on one framework thread.
using ChangeRequestRecorder = partest::ChangeRequests;

// Keeps the texts of the script output lines, as "session id:text".
class OutputRecorder : public CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver {
public:
    void onMsgCMDOutput(CMDI::CMsgCMDOutput* message) override
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(std::to_string(message->getSessionId()) + ":" + message->getText());
    }
    std::vector<std::string> lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

class ParamCommands : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        sessionThread = makeThread();
        componentThread = makeThread();
        session = std::make_unique<CMDI::CCmdSession>(sessionThread);
        session->setObservable(&observable);
    }
    void TearDown() override
    {
        // Commands and receivers go on the threads they are bound to, before the framework ends.
        EXPECT_TRUE(runOn(sessionThread, [this] { commands.clear(); }));
        EXPECT_TRUE(runOn(componentThread, [this] {
            requests.reset();
            output.reset();
        }));
        session.reset();
        cmditest::Framework::TearDown();
    }

    // A command of the class read from its script attributes, built on the session's thread as
    // a script loads it; kept until the end of the test.
    template <class Command>
    Command& load(const std::string& attributes)
    {
        std::unique_ptr<Command> command;
        EXPECT_TRUE(runOn(sessionThread, [&] { command = std::make_unique<Command>(); }));
        const std::string name = command->getName();
        EXPECT_TRUE(cmditest::readScriptForm(*command, "<root><" + name + ">" + attributes + "</" + name + "></root>"));
        Command& result = *command;
        commands.push_back(std::move(command));
        return result;
    }

    // Starts the command in the session; the callback records the outcome.
    void start(CMDI::ICmd& command, cmditest::RecordingCallback& callback)
    {
        command.init(session.get());
        command.prepare();
        command.execute(&callback);
    }

    // Runs the command to its end: "ok" or "failed".
    std::string run(CMDI::ICmd& command)
    {
        cmditest::RecordingCallback callback(sessionThread);
        start(command, callback);
        EXPECT_TRUE(callback.waitForCount(1));
        EXPECT_TRUE(flush(sessionThread));
        const std::vector<std::string> words = callback.words();
        return words.empty() ? "none" : words.front();
    }

    // Announces the parameter as changed from a component's thread: its value becomes the last
    // known value of its id.
    void announce(const PARI::ParameterPtr& parameter)
    {
        ASSERT_TRUE(runOn(componentThread, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(parameter));
        }));
    }
    void announce(const char* name, PARI::CVariant* value)
    {
        announce(PARI::ParameterPtr(new PARI::CParameter(idOf(name), PARI::VariantPtr(value))));
    }

    // A component that takes the change requests of the parameter.
    void takeRequests(const char* name)
    {
        ASSERT_TRUE(runOn(componentThread, [&] {
            if (!requests) {
                requests = std::make_unique<ChangeRequestRecorder>();
            }
            requests->registerParameter(idOf(name), true);
        }));
    }
    void listenToOutput()
    {
        ASSERT_TRUE(runOn(componentThread, [&] { output = std::make_unique<OutputRecorder>(); }));
    }

    CMDI::CCmdSession::CVariableContext& variables() { return *session->getVariableContext(true); }

    FwThread* sessionThread = nullptr;
    FwThread* componentThread = nullptr;
    TCSI::CTraceObservable observable{"PARTEST", TCSI::kTraceInfo};
    std::unique_ptr<CMDI::CCmdSession> session;
    std::vector<std::unique_ptr<CMDI::ICmd>> commands;
    std::unique_ptr<ChangeRequestRecorder> requests;
    std::unique_ptr<OutputRecorder> output;
};

} // namespace paritest
