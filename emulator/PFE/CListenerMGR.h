#pragma once
// The platform emulator's listener: the subsystem through which the emulated platform takes
// part in the life cycle. Until the machine controller exists it is the mode master: it
// registers as such while initialising and, once the system is ready, asks for "Sewing".
// Thread: its own working thread (life-cycle steps; the mode-master callbacks come from the
// system manager's thread). Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "framework/SYMI/IChangeRunModeCB.h"

#include <memory>

namespace PFE {

class CScriptActivator;

class CListenerMGR : public SYMI::CBasicSubSystemMGR<>, public SYMI::IChangeRunModeCB {
public:
    CListenerMGR();
    ~CListenerMGR() override;

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CListenerMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CListenerMGR* getInstance();

    // Makes the script activator.
    void doCreateSubSystem() override;
    // The script activator reads its configuration.
    bool doReadConfiguration() override;
    void doInitialize(Token token) override;
    void onSystemInitialized() override;

    // A mode change asked for while another runs: the listener asks only once, so this is a
    // programming error.
    void onRunModeChangeRejected() override;
    void onSystemReady() override;

    // Null before the create phase.
    CScriptActivator* getScriptActivator() const { return m_scriptActivator.get(); }

private:
    std::unique_ptr<CScriptActivator> m_scriptActivator;
};

} // namespace PFE
