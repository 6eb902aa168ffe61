#pragma once
// Runs "CommandTry"; when it fails, runs "CommandCatch" instead of failing. Fails only when the
// catch fails; succeeds when the try or the catch succeeds, or when the one to run is absent.
// Its trace lines leave the nested commands out.
// Thread: as every command. Owns its nested commands.
#include "commands/CMDI/core/ICmdParent.h"

#include <memory>

namespace CMDI {

class CCmdTryCatch : public ICmdParent {
public:
    static constexpr const char* kClassName = "CCmdTryCatch";
    static void registerClass();

    CCmdTryCatch();
    ~CCmdTryCatch() override;

    const char* getName() const override { return kClassName; }
    // "CommandTry", "CommandCatch": nested commands, each may be absent.
    void serialize(SERI::ISerContext& context) override;

    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    bool traceNestedCommands() const override { return false; }
    void doExecute() override;
    std::vector<ICmd*> getNestedCommands() const override;

private:
    // Starts the command, or succeeds when it is absent.
    void run(ICmd* command);

    std::unique_ptr<ICmd> m_try;
    std::unique_ptr<ICmd> m_catch;
    // Borrowed from the members above: the nested command that runs now.
    ICmd* m_current = nullptr;
};

} // namespace CMDI
