#pragma once
// Takes the mode requests that the user interface sends as bus messages (ids 13 to 23) and turns
// each into a call of the mode controller, on the machine controller's thread, in the bus's order.
// It also owns the machine controller's two persisted parameter sets, "MACHistory" (stored at
// once on every change) and "MAC" (read by the start-up investigation for the welcome text).
// Thread: the machine controller's. Owned by the machine-controller manager.
#include "framework/SYMI/CConfirmationToken.h"
#include "messaging/MSBI/CMsgBusClient.h"
#include "parameters/PARI/CPublicParamSetPacker.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class FwThread;

namespace MACI {
class IMachineController;
}
namespace PARI {
class CRwParamSet;
}

namespace MAC {

class CStartupModeInvestigator;

class CMessageBusClient : public MSBI::CMsgBusClient, public PARI::CPublicParamSetPacker::CPublicParamSetPackerCB {
public:
    static constexpr const char* kHistorySet = "MACHistory";
    static constexpr std::int32_t kBusPriority = 0;

    // The name is the subsystem's ("MAC"), also the name of its parameter set. A missing thread
    // or mode controller is a programming error (assertion).
    CMessageBusClient(const std::string& name, MACI::IMachineController* modeController, FwThread* thread);
    ~CMessageBusClient() override;

    // Loads "MACHistory" and, only when that succeeds, "MAC"; false when a load failed.
    bool readConfiguration();
    // Takes the message bus.
    void resolveRelations();
    // Subscribes at the bus for its ids and starts the statechart; one that does not start fails
    // the token.
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    // Leaves the bus; the token is released with the call.
    void prepareTerminate(const SYMI::CConfirmationTokenPtr& token);

    // The "MAC" set, read by the start-up investigation.
    PARI::CRwParamSet& getMachineParameterSet() const;
    // The investigator while it exists; null after.
    void setInvestigator(CStartupModeInvestigator* investigator) { m_investigator = investigator; }

    // A changed "MACHistory" parameter: the set is stored at once.
    void onParameterChanged(const PARI::ParameterConstPtr& parameter) override;

    const char* getHandlerName() const override { return m_name.c_str(); }
    void onMsgAllowChangeRunMode(const MSBI::CMsgAllowChangeRunMode& message) override;
    void onMsgEnterEmbroideryMode(const MSBI::CMsgEnterEmbroideryMode& message) override;
    void onMsgEnterInitialMode(const MSBI::CMsgEnterInitialMode& message) override;
    void onMsgEnterPreviousMode(const MSBI::CMsgEnterPreviousMode& message) override;
    void onMsgEnterPreviousRunMode(const MSBI::CMsgEnterPreviousRunMode& message) override;
    void onMsgEnterProductionTestMode(const MSBI::CMsgEnterProductionTestMode& message) override;
    void onMsgEnterServiceMode(const MSBI::CMsgEnterServiceMode& message) override;
    void onMsgEnterSetupMode(const MSBI::CMsgEnterSetupMode& message) override;
    void onMsgEnterSewingMode(const MSBI::CMsgEnterSewingMode& message) override;
    void onMsgEnterStitchRegulatorMode(const MSBI::CMsgEnterStitchRegulatorMode& message) override;
    void onMsgTerminateSystem(const MSBI::CMsgTerminateSystem& message) override;

    PARI::CPublicParamSetPacker& getHistoryPacker() { return *m_historyPacker; }
    PARI::CPublicParamSetPacker& getMachinePacker() { return *m_machinePacker; }

private:
    std::string m_name;
    MACI::IMachineController* m_modeController;
    CStartupModeInvestigator* m_investigator = nullptr;
    std::unique_ptr<PARI::CPublicParamSetPacker> m_historyPacker;
    std::unique_ptr<PARI::CPublicParamSetPacker> m_machinePacker;
};

} // namespace MAC
