#pragma once
// The manager of the key input control, subsystem "KIC": it makes the control on its thread,
// starts it listening to the bus in the initialise step, stops it in the prepared termination and
// ends its statechart at the termination. Thread: its own working thread (life cycle); the start-up
// thread (construction). Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "io/KICI/IKeyInputControlMGR.h"

#include <memory>

namespace KICS {

class CKeyInputControl;

class CKeyInputControlMGR : public SYMI::CBasicSubSystemMGR<KICI::IKeyInputControlMGR> {
public:
    CKeyInputControlMGR();
    // Deletes the control and stops being the published manager.
    ~CKeyInputControlMGR() override;

    // Makes the control on the manager's thread.
    void doCreateSubSystem() override;
    // True when the message-bus manager exists and has its bus.
    bool doResolveRelations() override;
    // Starts the control's statechart, which subscribes at the bus; a start that fails fails the
    // step.
    void doInitialize(Token token) override;
    // The control leaves the bus (an event it cannot take is a fatal error).
    void doPrepareTerminate(Token token) override;
    // The control ends its statechart (an event it cannot take is a fatal error).
    void doTerminate() override;

    KICI::IKeyInputControl* getKeyInputControl() override;
    // The control itself, for tests; null before the create step.
    CKeyInputControl* getControl() const { return m_control.get(); }

private:
    std::unique_ptr<CKeyInputControl> m_control;
};

} // namespace KICS
