#pragma once
// A storage device of the machine as its users see it: a named device ("PC_CARD",
// "EBY_PC_CARD", ...) holding folders and files. Thread: any. Owned by whoever created it;
// registered with the storage-device manager while it lives.
namespace SDDI {

class ILogicDevice {
public:
    virtual ~ILogicDevice() = default;
    // The device's machine name; the text lives as long as the device.
    virtual const char* getName() const = 0;
    // True while the medium is there (a memory stick may be pulled).
    virtual bool isPresent() const = 0;
};

} // namespace SDDI
