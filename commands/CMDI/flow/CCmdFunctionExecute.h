#pragma once
// Runs the function "FunctionName" of its session: the body that the session's CCmdFunctionDefine
// of that name holds, found when the command is prepared, and ends as the body ends. The body is
// one command object, so a function that is still running (called from its own body, or from two
// parallel branches) is refused rather than started twice. Thread: as every command. The body is
// borrowed from its definition; while it runs for this command it counts as nested in it, so that
// a lock taken around the call encloses the locks the body takes.
#include "commands/CMDI/core/ICmdParent.h"

#include <string>

namespace CMDI {

class CCmdFunctionExecute : public ICmdParent {
public:
    static constexpr const char* kClassName = "CCmdFunctionExecute";
    static void registerClass();

    CCmdFunctionExecute();
    ~CCmdFunctionExecute() override;

    const char* getName() const override { return kClassName; }
    // "FunctionName": text.
    void serialize(SERI::ISerContext& context) override;

    // ICmdCB: the body's outcome.
    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    // The body belongs to its definition, which initialises and prepares it.
    void onInit() override {}
    void onPrepare() override;
    // Stops the body when it runs for this command.
    void onTerminate() override;
    void doExecute() override;
    std::vector<ICmd*> getNestedCommands() const override;

private:
    std::string m_functionName;
    // Borrowed from the definition; kept from one prepare to the next.
    ICmd* m_body = nullptr;
    // The body runs with this command as its callback.
    bool m_bodyRunning = false;
};

} // namespace CMDI
