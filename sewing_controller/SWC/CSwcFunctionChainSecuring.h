#pragma once
// The statechart of function-chain securing: a securing started by a key is finished in the
// sewing controller's part and then at the main shaft's stop position.
// FIXME: its states come with its own issue; until then the events it queues are discarded.
// Thread: the sewing-controller manager's. Owned by the sewing controller.
#include "messaging/TCSI/CObservableReactive.h"
#include "sewing_controller/SWC/ASwcObject.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace SWC {

class CSwcOperations;
class ISewingController;
struct SwcIdleStates;

class CSwcFunctionChainSecuring : public ASwcObject, public TCSI::CObservableReactive {
public:
    // A null controller is a programming error (assertion).
    CSwcFunctionChainSecuring(ISewingController* aController, FwThread* aThread);
    ~CSwcFunctionChainSecuring() override;

    // Each queues the event of its name, unless one of its class exists already.
    void receiveEvSwcCancelFunctionChainSecuring();
    void receivEevSwcFunctionChainMachineStopped();
    void receiveEvSwcFunctionChainStopPositionReached();

private:
    std::unique_ptr<SwcIdleStates> myStates;
    ISewingController* myController;
};

} // namespace SWC
