#pragma once
// Gives its nested command "Commands" a name within the session: at initialisation it enters
// itself under "FunctionName" in the session's function table, so that every
// CCmdFunctionExecute of the session that names the function runs "Commands" (also one that
// stands before the definition in the script, since a whole script is initialised before it is
// prepared). When run it succeeds, or fails when the name was defined before in the session by
// another definition. Terminating it takes the name out of the table again.
// Thread: as every command. Owns the body.
#include "commands/CMDI/core/ICmdParent.h"

#include <memory>
#include <string>

namespace CMDI {

class CCmdFunctionDefine : public ICmdParent {
public:
    static constexpr const char* kClassName = "CCmdFunctionDefine";
    static void registerClass();

    CCmdFunctionDefine();
    ~CCmdFunctionDefine() override;

    const char* getName() const override { return kClassName; }
    // "FunctionName": text; "Commands": the body, a nested command. Without it the name is
    // defined all the same, and executing the function fails for want of a body.
    void serialize(SERI::ISerContext& context) override;

    ICmd* getBody() const { return m_commands.get(); }

    // ICmdCB: the body is never run by the definition itself.
    void onCmdSuccessful() override {}
    void onCmdFailed() override {}

protected:
    void onInit() override;
    void onTerminate() override;
    void doExecute() override;
    std::vector<ICmd*> getNestedCommands() const override { return presentOf({m_commands.get()}); }

private:
    void unregister();

    std::string m_functionName;
    std::unique_ptr<ICmd> m_commands;
    // The name maps to this definition in the session's table.
    bool m_defined = false;
    // The session whose table holds the name, while it does.
    std::int32_t m_registeredSession = 0;
};

} // namespace CMDI
