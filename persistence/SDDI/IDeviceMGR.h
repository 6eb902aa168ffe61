#pragma once
// The storage-device manager as the other components see it: the registry of the machine's
// storage devices by name. One manager per process, installed by the start-up and deleted by
// its tear-down. Thread: any.
#include <string>

namespace SDDI {

class ILogicDevice;

class IDeviceMGR {
public:
    virtual ~IDeviceMGR() = default;

    // The device must not be null and its name not taken (fatal errors); it stays the
    // caller's.
    virtual void registerDevice(ILogicDevice* device) = 0;
    // Nothing when the device is not registered.
    virtual void unregisterDevice(ILogicDevice* device) = 0;
    // The device of that name (letter case counts), or null.
    virtual ILogicDevice* findDevice(const std::string& name) const = 0;

    // The installed manager, or null.
    static IDeviceMGR* getInstance();
    // Takes ownership; a null manager or a second one is a fatal error.
    static void setInstance(IDeviceMGR* manager);
    // Deletes the installed manager and forgets it; nothing when none is installed.
    static void deleteInstance();
};

} // namespace SDDI
