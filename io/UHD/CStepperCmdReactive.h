#pragma once
// The part that the stepper command runner and the composite command share: a statechart on a
// framework thread that hears the reports of the commands it runs as its own reused events (each
// report posts one and returns, from whatever thread it comes) and takes them out of its thread's
// queue before it dies.
// Thread: the framework thread given to the constructor.
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"
#include "io/UHD/IStepperCmd.h"
#include "io/UHD/UhdEvents.h"

class FwThread;

namespace UHD {

class CStepperCmdReactive : public FwReactive, public IStepperCmd::IStepperCmdCB {
public:
    // IStepperCmdCB: each posts the matching event to this statechart.
    void onCmdDone() override;
    void onCmdFailed() override;
    void onCmdPrepared() override;
    void onCmdTriggered() override;

protected:
    // A null thread is a programming error.
    explicit CStepperCmdReactive(FwThread* thread);
    ~CStepperCmdReactive() override;

    // Posts one of the reused events; a full queue of the axis thread is a fatal error.
    void post(FwEvent& event);

    FWK::CRootState m_root;
    evStepperCmdDone m_evDone;
    evStepperCmdFailed m_evFailed;
    evStepperCmdPrepared m_evPrepared;
    evStepperCmdTriggered m_evTriggered;
};

} // namespace UHD
