#pragma once
// Runs "Commands" when the power fails: once executed, the command registers itself with the
// power-down observer at its "Priority" and keeps running; at a power down it runs the nested
// command and ends with its outcome, or, without one, succeeds at once. Terminating it terminates
// the nested command and unregisters it. Executing it without an observer is a fatal error.
// Thread: as every command; the observer calls onPowerDown on its own thread, which hands the
// power down to the session's thread. Owns its nested command.
#include "commands/CMDI/core/ICmdParent.h"
#include "io/PDOI/IPowerDownCB.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace PDOI {

class CCmdPDOPowerDown : public CMDI::ICmdParent, public IPowerDownCB {
public:
    class CPowerDownRelay;

    static constexpr const char* kClassName = "CCmdPDOPowerDown";
    static void registerClass();

    CCmdPDOPowerDown();
    explicit CCmdPDOPowerDown(std::uint32_t priority);
    ~CCmdPDOPowerDown() override;

    const char* getName() const override { return kClassName; }
    // "Priority": unsigned long (1 in a new command); "Commands": nested command, may be absent.
    void serialize(SERI::ISerContext& context) override;

    unsigned int getPowerDownPriority() override { return m_priority; }
    // The session's thread; null without a session.
    FwThread* getPowerDownThread() override;
    // On the observer's thread: queues the power down for the session's thread.
    void onPowerDown() override;

    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    void onInit() override;
    void doExecute() override;
    void onTerminate() override;
    std::vector<CMDI::ICmd*> getNestedCommands() const override;

private:
    friend class CPowerDownRelay;

    // On the session's thread: the power down for a running command.
    void runPowerDown();

    std::uint32_t m_priority = 1;
    std::unique_ptr<CMDI::ICmd> m_command;
    // Made at the first init, bound to the session's thread.
    std::unique_ptr<CPowerDownRelay> m_relay;
    // Between the registration at the execution and the unregistration at the termination.
    bool m_registered = false;
};

} // namespace PDOI
