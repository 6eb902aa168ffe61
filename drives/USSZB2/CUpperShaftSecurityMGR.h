#pragma once
// The manager of the upper-shaft safety circuit: makes the circuit on its thread, loads its
// configuration "USS_CUpperShaftSecurity", wires its inputs and clock outputs, and at
// initialisation prepares the input pollers and the mono-flop (with the thread watchdog that
// supervises the working threads at normal priority) and starts the circuit.
// Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

#include <memory>

namespace USSZB2 {

class CUpperShaftSecurity;

class CUpperShaftSecurityMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CUpperShaftSecurityMGR();
    ~CUpperShaftSecurityMGR() override;

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CUpperShaftSecurityMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CUpperShaftSecurityMGR* getInstance();

    void doCreateSubSystem() override;
    // Loads the circuit; its load is not looked at (its defaults stay).
    bool doReadConfiguration() override;
    // Fails when a clock output is missing or no digital output.
    bool doResolveRelations() override;
    void doInitialize(Token token) override;
    // Ends the pollers and the watchdog's parasites; the step is done when every one has stopped.
    void doPrepareTerminate(Token token) override;
    void doLeaveRunning() override;
    void onFatalError() override;
    void doTerminate() override;

    CUpperShaftSecurity* getCircuit() const { return m_circuit.get(); }

private:
    std::unique_ptr<CUpperShaftSecurity> m_circuit;
};

} // namespace USSZB2
