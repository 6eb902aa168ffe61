#pragma once
// Waits as many milliseconds as the session variable "Variable" holds when it runs; a value of 0
// or less ends the wait at once with success, and so does a change of the variable to 0 or less
// while it waits (a change to another positive value leaves the wait as it is). A value that
// truncates to less than a millisecond, or does not fit the time-out's 32 bits, is no time-out:
// the command fails with an Error trace. A variable that does not exist fails the command too.
// Thread: as every command; changes and the time-out arrive on the session's thread.
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace CMDI {

class CCmdWaitVariable : public ICmd, public CCmdSession::CVariableContext::IVariableChangedCB {
public:
    static constexpr const char* kClassName = "CCmdWaitVariable";
    static void registerClass();

    CCmdWaitVariable();
    ~CCmdWaitVariable() override;

    const char* getName() const override { return kClassName; }
    // "Variable": text.
    void serialize(SERI::ISerContext& context) override;

    void variableChanged(const std::string& name, double value) override;

protected:
    void doExecute() override;
    void onTimeout() override;
    void onTerminate() override;

private:
    std::string m_variable;
};

} // namespace CMDI
