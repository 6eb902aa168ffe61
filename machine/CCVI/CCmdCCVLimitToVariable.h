#pragma once
// Copies the effective maximum ("Max" true) or minimum of a named limit into the session variable
// "Variable" and succeeds; "Permanent" keeps the variable up to date with every change of that
// bound (changes of the other bound are ignored) until the command is terminated.
// Thread: as every command; its limit receiver is made on the session's thread at the first run.
#include "commands/CMDI/core/ICmd.h"
#include "machine/CCVI/CMsgCCVLimit.h"

#include <memory>
#include <string>

namespace CCVI {

class CCmdCCVLimitToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdCCVLimitToVariable";
    static void registerClass();

    CCmdCCVLimitToVariable();
    ~CCmdCCVLimitToVariable() override;

    const char* getName() const override { return kClassName; }
    // "Name", "Variable": strings; "Max", "Permanent": bools.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTerminate() override;

private:
    class CLimitReceiver;

    void setVariable(double value);
    void onLimit(const CMsgCCVLimit& limit);

    std::string m_limitName;
    std::string m_variable;
    bool m_max = false;
    bool m_permanent = false;
    std::unique_ptr<CLimitReceiver> m_receiver;
};

} // namespace CCVI
