#pragma once
// The storage-device manager as the other components see it: device implementations register
// their providers with it, and it hands out the logic devices by name and tells the components
// that follow them when devices come and go. Every operation is asynchronous: the answers and
// notifications arrive on the manager's thread (owner "SDD"). One manager per process,
// installed by the start-up and deleted by its tear-down.
#include "framework/THMI/IThreadOwner.h"
#include "persistence/SDDI/SddiFwd.h"

namespace SDDI {

class IDeviceMGR : public THMI::IThreadOwner {
public:
    // "SDD".
    const char* getName() const override;

    // The callback receives deviceNotificationReceiveDevice with the device of that name, or
    // null. A null name is a programming error (assertion).
    virtual void getDeviceByName(const char* name, IDeviceNotificationCB* callback) = 0;
    // The callback receives deviceNotificationKnownDevices with a new list of the active devices.
    virtual void getKnownDevices(IDeviceNotificationCB* callback) = 0;
    // Makes the provider's device known (made on the first registration of its name) and active
    // when the provider is available. The manager holds a reference to the provider until the
    // request is handled, and the device one while the provider is attached.
    virtual void registerDevice(ILogicDeviceProvider* provider) = 0;
    // Adds the callback (once) and sends it the known devices.
    virtual void registerNotificationCB(IDeviceNotificationCB* callback) = 0;
    // Makes the provider's device passive; the device drops its reference to the provider.
    virtual void unregisterDevice(ILogicDeviceProvider* provider) = 0;
    virtual void unregisterNotificationCB(IDeviceNotificationCB* callback) = 0;

    // The installed manager, or null.
    static IDeviceMGR* getInstance();
    // Takes ownership; a null manager or a second one is a fatal error.
    static void setInstance(IDeviceMGR* manager);
    // Deletes the installed manager and forgets it; nothing when none is installed.
    static void deleteInstance();
    // The machine controller clears the flag before each run-mode change; nothing reads it yet.
    static void setStaticFlag(bool flag);
    static bool getStaticFlag();
};

} // namespace SDDI
