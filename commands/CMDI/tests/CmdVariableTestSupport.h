#pragma once
// Support for the tests of the commands on session variables, their conditions and waits and the
// message commands: every one registered by class name next to the control-flow commands, script
// pieces for them, and a fixture that reads and sets the variables of its session on the
// session's thread.
#include "commands/CMDI/variables/CCmdCalculateVariable.h"
#include "commands/CMDI/variables/CCmdCalculateVariablePermanent.h"
#include "commands/CMDI/variables/CCmdCheckVariable.h"
#include "commands/CMDI/variables/CCmdCompareVariable.h"
#include "commands/CMDI/variables/CCmdIncrementVariable.h"
#include "commands/CMDI/messages/CCmdMsg.h"
#include "commands/CMDI/variables/CCmdObserveVariable.h"
#include "commands/CMDI/messages/CCmdReceiveMsg.h"
#include "commands/CMDI/messages/CCmdReceiveMsgToVariable.h"
#include "commands/CMDI/variables/CCmdSendVariable.h"
#include "commands/CMDI/variables/CCmdSetVariable.h"
#include "commands/CMDI/variables/CCmdTimeToVariable.h"
#include "commands/CMDI/variables/CCmdWaitVariable.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/CmdiTrace.h"
#include "commands/CMDI/tests/CmdFlowTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace cmdvartest {

inline void registerVariableCommands()
{
    cmdflowtest::registerFlowCommands();
    CMDI::CCmdSetVariable::registerClass();
    CMDI::CCmdIncrementVariable::registerClass();
    CMDI::CCmdCalculateVariable::registerClass();
    CMDI::CCmdCalculateVariablePermanent::registerClass();
    CMDI::CCmdTimeToVariable::registerClass();
    CMDI::CCmdSendVariable::registerClass();
    CMDI::CCmdObserveVariable::registerClass();
    CMDI::CCmdCompareVariable::registerClass();
    CMDI::CCmdCheckVariable::registerClass();
    CMDI::CCmdWaitVariable::registerClass();
    CMDI::CCmdMsg::registerClass();
    CMDI::CCmdReceiveMsg::registerClass();
    CMDI::CCmdReceiveMsgToVariable::registerClass();
}

// "<Tag>"text"</Tag>", a text attribute.
inline std::string text(const std::string& tag, const std::string& value)
{
    return "<" + tag + ">\"" + value + "\"</" + tag + ">";
}
// "<Tag>number</Tag>", a number attribute.
inline std::string number(const std::string& tag, double value)
{
    std::string written = std::to_string(value);
    return "<" + tag + ">" + written + "</" + tag + ">";
}
// The attributes of a calculation: "NameResult", "Name1", "Calculation", "Name2".
inline std::string calculation(const std::string& result, const std::string& name1, const std::string& op,
                               const std::string& name2)
{
    return text("NameResult", result) + text("Name1", name1) + text("Calculation", op) + text("Name2", name2);
}
// A set-variable command as a script element under the tag.
inline std::string setVariable(const std::string& tag, const std::string& name, double value)
{
    return cmdflowtest::element(tag, "CCmdSetVariable", text("Name", name) + number("Value", value));
}

// One session on a working thread, with the command classes of variables and messages.
class VariableFixture : public cmdflowtest::FlowFixture {
protected:
    void SetUp() override
    {
        cmdflowtest::FlowFixture::SetUp();
        registerVariableCommands();
    }

    // The variable's value, or none when it (or the session's variables) does not exist.
    std::optional<double> valueOf(const std::string& name)
    {
        std::optional<double> value;
        EXPECT_TRUE(runOn(sessionThread, [&] {
            double found = 0;
            CMDI::CCmdSession::CVariableContext* variables = session->getVariableContext(false);
            if (variables != nullptr && variables->getVariable(name, found)) value = found;
        }));
        return value;
    }
    // Sets the variable on the session's thread, as a command of the session would.
    void set(const std::string& name, double value)
    {
        EXPECT_TRUE(runOn(sessionThread, [&] { session->getVariableContext(true)->setVariable(name, value); }));
    }
    // Runs a command read from the attributes to its end (commands that end at once); its words.
    template <class T>
    std::vector<std::string> runOnce(const std::string& attributes)
    {
        T* command = make<T>(attributes);
        if (command == nullptr) return {"not read"};
        cmditest::RecordingCallback& callback = start(*command);
        EXPECT_TRUE(callback.waitForCount(1));
        EXPECT_TRUE(drain(sessionThread));
        return callback.words();
    }
};

} // namespace cmdvartest
