#pragma once
// What the presser-foot move commands share: after sending their move they wait for the stepper's
// state messages until one tells that the foot has arrived (arrived decides), and then succeed.
// The state receiver is made on the session's thread at the first wait and is listed at the
// channel only while the command waits. There is no time-out: a script limits the wait itself.
// Package-internal. Thread: as every command. Owned by its script.
#include "commands/CMDI/messages/CWaitingReceiver.h"
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace PFPI {

class CMsgPFPStepperStateChanged;

class APFPStepperMoveCmd : public CMDI::ICmd {
public:
    ~APFPStepperMoveCmd() override;

protected:
    APFPStepperMoveCmd();

    // Whether the state ends the wait; by default any state with a position (the stepper stands).
    virtual bool arrived(const CMsgPFPStepperStateChanged& state) const;
    // Starts listening for the states; call it before sending the move.
    void waitForArrival();
    // Fails with the trace of a position text that is neither a variable nor a number.
    void failUnreadable(const std::string& text, bool undefined);
    void onTerminate() override;

private:
    class CStateReceiver;

    void onState(const CMsgPFPStepperStateChanged& state);

    CMDI::CWaitingReceiver<CStateReceiver> m_receiver;
};

} // namespace PFPI
