#pragma once
// A storage device as its users see it ("PC_CARD", "EBY_PC_CARD", the internal drive's
// parts): the requests of ILogicDeviceRequest, queued and handed to the device's provider on the
// storage-device manager's thread, and the observers that hear of catalog changes. Handed out
// by the manager, which owns it; a device without a provider answers every catalog request with
// logicDeviceError and its space queries with -1.
#include "persistence/SDDI/ILogicDeviceRequest.h"

namespace SDDI {

class ILogicDevice : public ILogicDeviceRequest {
public:
    // Adds the client to the observers (once); answered with logicDeviceSuccess to it.
    virtual void registerObserver(ILogicDeviceClientCB* client) = 0;
    // Removes it; answered with logicDeviceSuccess.
    virtual void unregisterObserver(ILogicDeviceClientCB* client) = 0;
};

} // namespace SDDI
