#pragma once
// The machine's EEPROM as the other components see it: the store of the parameter values and
// the fixed data. One device per process, installed by the start-up and deleted by its
// tear-down. Thread: any.
namespace FSAI {

class IEepromDevice {
public:
    virtual ~IEepromDevice() = default;

    // The installed device, or null.
    static IEepromDevice* getInstance();
    // Takes ownership; a null device or a second one is a fatal error.
    static void setInstance(IEepromDevice* device);
    // Deletes the installed device and forgets it; nothing when none is installed.
    static void deleteInstance();
};

} // namespace FSAI
