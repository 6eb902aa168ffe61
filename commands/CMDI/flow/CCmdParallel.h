#pragma once
// Runs "Command1" and "Command2" side by side and ends when both have ended: successfully when
// both succeeded (or neither is present), else as failed. A failure of one does not stop the
// other. Thread: as every command; both nested commands run on the session's thread, so the
// count needs no lock. Owns its nested commands.
#include "commands/CMDI/core/ICmdParent.h"

#include <cstdint>
#include <memory>

namespace CMDI {

class CCmdParallel : public ICmdParent {
public:
    static constexpr const char* kClassName = "CCmdParallel";
    static void registerClass();

    CCmdParallel();
    ~CCmdParallel() override;

    const char* getName() const override { return kClassName; }
    // "Command1", "Command2": nested commands, each may be absent.
    void serialize(SERI::ISerContext& context) override;

    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    void doExecute() override;
    std::vector<ICmd*> getNestedCommands() const override;

private:
    void nestedEnded();

    std::unique_ptr<ICmd> m_command1;
    std::unique_ptr<ICmd> m_command2;
    // Nested commands started and not yet ended; never below 0.
    std::int32_t m_running = 0;
    bool m_allSuccessful = true;
};

} // namespace CMDI
