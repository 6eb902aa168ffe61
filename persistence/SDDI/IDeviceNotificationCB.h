#pragma once
// The storage-device manager's notifications to a component that follows the devices. Called on
// the manager's thread. Owned by the component, which keeps it alive until it is unregistered
// and every answer it asked for has arrived.
#include "persistence/SDDI/SddiFwd.h"

#include <memory>

namespace SDDI {

class IDeviceNotificationCB {
public:
    virtual ~IDeviceNotificationCB() = default;

    // The devices active when the list was made; the receiver owns the list. In answer to
    // getKnownDevices and once to each newly registered callback.
    virtual void deviceNotificationKnownDevices(std::unique_ptr<CDeviceEnumerator> devices) = 0;
    // A provider was registered: its device is active.
    virtual void deviceNotificationOnActivated(ILogicDevice* device) = 0;
    // A provider was unregistered: its device is passive.
    virtual void deviceNotificationOnPassivated(ILogicDevice* device) = 0;
    // In answer to getDeviceByName; null when no device has that name.
    virtual void deviceNotificationReceiveDevice(ILogicDevice* device) = 0;

protected:
    IDeviceNotificationCB() = default;
    IDeviceNotificationCB(const IDeviceNotificationCB&) = default;
    IDeviceNotificationCB& operator=(const IDeviceNotificationCB&) = default;
};

} // namespace SDDI
