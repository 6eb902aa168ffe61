#pragma once
// Runs "CommandCheck" and, by its outcome, "CommandSuccessful" or "CommandFailed"; ends with the
// outcome of the branch that ran, or successfully when the check or the chosen branch is absent.
// Its trace lines leave the nested commands out.
// Thread: as every command. Owns its nested commands.
#include "commands/CMDI/core/ICmdParent.h"

#include <memory>

namespace CMDI {

class CCmdConditional : public ICmdParent {
public:
    static constexpr const char* kClassName = "CCmdConditional";
    static void registerClass();

    CCmdConditional();
    ~CCmdConditional() override;

    const char* getName() const override { return kClassName; }
    // "CommandCheck", "CommandSuccessful", "CommandFailed": nested commands, each may be absent.
    void serialize(SERI::ISerContext& context) override;

    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    bool traceNestedCommands() const override { return false; }
    void doExecute() override;
    std::vector<ICmd*> getNestedCommands() const override;

private:
    // Starts the branch, or succeeds when it is absent.
    void runBranch(ICmd* branch);

    std::unique_ptr<ICmd> m_check;
    std::unique_ptr<ICmd> m_successful;
    std::unique_ptr<ICmd> m_failed;
    // Borrowed from the members above: the nested command that runs now.
    ICmd* m_current = nullptr;
};

} // namespace CMDI
