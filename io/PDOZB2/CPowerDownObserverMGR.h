#pragma once
// The manager of the power-down observer, subsystem "PDO": it makes the observer on its own
// thread, which it shares with no other owner, has it watch the input in the initialise step, let
// go of it in the prepared termination, and deletes it at the termination. Thread: its own working
// thread (life cycle); the start-up thread (construction). Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "io/PDOI/IPowerDownObserverMGR.h"

#include <memory>

namespace PDOZB2 {

class CPowerDownObserver;

class CPowerDownObserverMGR : public SYMI::CBasicSubSystemMGR<PDOI::IPowerDownObserverMGR> {
public:
    CPowerDownObserverMGR();
    // Stops being the published manager.
    ~CPowerDownObserverMGR() override;

    bool isThreadShareable() const override { return false; }
    // Makes the observer on the manager's thread (no digital input "diPowerDownDetection" is a
    // fatal error).
    void doCreateSubSystem() override;
    // The observer starts watching; a failure fails the step.
    void doInitialize(Token token) override;
    // The observer lets go of the input; the step is confirmed once it has.
    void doPrepareTerminate(Token token) override;
    // Deletes the observer.
    void doTerminate() override;

    PDOI::IPowerDownObserver* getPowerDownObserver() override;
    // The observer itself, for tests; null outside the create and terminate steps.
    CPowerDownObserver* getObserver() const { return m_observer.get(); }

private:
    std::unique_ptr<CPowerDownObserver> m_observer;
};

} // namespace PDOZB2
