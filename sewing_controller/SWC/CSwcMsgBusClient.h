#pragma once
// The sewing controller's client of the message bus: it subscribes and unsubscribes, holds and
// releases its bus messages around a start, and publishes the bus parameters.
// FIXME: the bus messages, their handlers and the snapshot states come with the bus client's own
// issue; until then it keeps its flags and discards the events it sends itself.
// Thread: the sewing-controller manager's. Owned by the sewing controller.
#include "messaging/TCSI/CObservableReactive.h"
#include "sewing_controller/SWC/ASwcObject.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace SWC {

class CStitchManager;
class CSwcOperations;
class ISewingController;
struct SwcIdleStates;

class CSwcMsgBusClient : public ASwcObject, public TCSI::CObservableReactive {
public:
    // A null controller is a programming error (assertion).
    CSwcMsgBusClient(ISewingController* aController, FwThread* aThread);
    ~CSwcMsgBusClient() override;

    // The parts it works with; borrowed.
    void setItsCSwcOperations(CSwcOperations* aOperations) { myOperations = aOperations; }
    void setItsCStitchManager(CStitchManager* aStitchManager) { myStitchManager = aStitchManager; }
    void setItsISewingController(ISewingController* aController) { myAssignedController = aController; }
    CSwcOperations* getItsCSwcOperations() const { return myOperations; }
    CStitchManager* getItsCStitchManager() const { return myStitchManager; }
    ISewingController* getItsISewingController() const { return myAssignedController; }

    // While held, bus messages wait; a release handles them.
    void holdMessages() { myHolding = true; }
    void releaseMessages() { myHolding = false; }
    bool isHolding() const { return myHolding; }

    bool isSubscribed() const { return mySubscribed; }
    // Time-outs in milliseconds. Subscribing switches the operation registry's observation of
    // parameter messages on, unsubscribing switches it off.
    void subscribe(std::int16_t aSnapShotEnabledTimeOut, std::int16_t aSnapShotDisabledTimeOut,
                   bool aHotNotification);
    void unsubscribe();
    void clearSubscription() {}
    void refreshBusSubscription() {}
    void publishBusParameters(bool) {}

    // Queue evSWCDisableSnapshot and evSWCEnableSnapshot to itself.
    void disableSnapshot();
    void enableSnapshot();

private:
    std::unique_ptr<SwcIdleStates> myStates;
    CSwcOperations* myOperations = nullptr;
    CStitchManager* myStitchManager = nullptr;
    ISewingController* myAssignedController = nullptr;
    bool myHolding = false;
    bool mySubscribed = false;
    ISewingController* myController;
};

} // namespace SWC
