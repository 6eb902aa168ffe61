#pragma once
// Holds a named limit (an upper bound with "Max" true, else a lower one) for as long as its nested
// command "CommandLimit" runs: the bound is asked for before the nested command starts and
// withdrawn when it ends, and the command ends as the nested command did. Without a nested command
// it succeeds at once and asks for nothing. The command's sender object is its party among the
// limit's requesters. Thread: as every command; the limit sender is made on the session's thread
// at the first run. Owns its nested command.
#include "commands/CMDI/core/ICmdParent.h"
#include "machine/CCVI/CMsgCCVLimit.h"

#include <memory>
#include <string>

namespace CCVI {

class CCmdCCVLimit : public CMDI::ICmdParent {
public:
    static constexpr const char* kClassName = "CCmdCCVLimit";
    static void registerClass();

    CCmdCCVLimit();
    // For code: the limit held while the command runs; a null command is a programming error.
    CCmdCCVLimit(std::string name, double value, bool max, std::unique_ptr<CMDI::ICmd> command);
    ~CCmdCCVLimit() override;

    const char* getName() const override { return kClassName; }
    // "Name": string; "Value": double; "Max": bool; "CommandLimit": a nested command, optional.
    void serialize(SERI::ISerContext& context) override;

    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    void doExecute() override;
    // The trace lists neither the attributes' values nor the nested command.
    bool traceNestedCommands() const override { return false; }
    std::vector<CMDI::ICmd*> getNestedCommands() const override { return presentOf({m_commandLimit.get()}); }

private:
    void sendLimit(bool set);

    std::string m_limitName;
    double m_value = 1.0;
    bool m_max = false;
    std::unique_ptr<CMDI::ICmd> m_commandLimit;
    std::unique_ptr<CMsgCCVLimit::CMsgCCVLimitSender> m_sender;
};

} // namespace CCVI
