#pragma once
// The platform emulator's listener: the subsystem through which the emulated platform takes
// part in the life cycle. It makes the script activator and, in the initialise phase, lets the
// operating items of the emulator's network announce themselves. It is a mode-master callback
// but never registers as the mode master (the machine controller is), so the system never calls
// those operations. Thread: its own working thread "PFE", not the emulator's. Owned by its
// subsystem runner.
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
    // The operating items of the emulator's network announce themselves on this thread, each with
    // a reference to the token; the step is confirmed when the last one has.
    void doInitialize(Token token) override;

    // Never called: the listener is no mode master.
    void onRunModeChangeRejected() override;
    void onSystemReady() override;

    // Null before the create phase.
    CScriptActivator* getScriptActivator() const { return m_scriptActivator.get(); }

private:
    std::unique_ptr<CScriptActivator> m_scriptActivator;
};

} // namespace PFE
