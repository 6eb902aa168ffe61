#pragma once
// The PC's "GetDeviceList": the storage devices the device manager knows, in its order, each with
// its name and its free and total space. The reply "DeviceList" holds one "Device" item per
// device, nesting "Name", "Available", "FreeSpace" and "TotalSpace"; a device that cannot tell
// its space is listed as not available with 0 bytes.
// Thread: made, executed and answered (getReply) on the host service's thread; the device list
// arrives on the storage-device manager's thread. Owned by the host service; lives until the
// device manager has answered (CCmdBase::release).
#include "host_link/ADX/CCmdBase.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BTI {
class ITypedReader;
}

namespace ADX {

class CCmdGetDeviceList : public CCmdBase, public SDDI::IDeviceNotificationCB {
public:
    static constexpr const char* kName = "GetDeviceList";

    struct CDeviceRecord {
        std::string name;
        bool available = false;
        // Whole bytes as decimal text.
        std::string freeSpace;
        std::string totalSpace;
    };

    // The request has no tags: each one is skipped with a Warning.
    CCmdGetDeviceList(BTI::ITypedReader& reader, std::uint32_t bodyLength);

    // Asks the device manager for the known devices; false (code 0) without one.
    bool execute() override;
    const char* getName() const override { return kName; }
    // The "DeviceList" reply, built anew from the records.
    std::string& getReply() override;
    bool isAsynchronous() const override { return true; }

    // The text of a space value: the single-precision value without decimals, "0" when negative.
    static std::string spaceText(float bytes);

    // ---- SDDI::IDeviceNotificationCB (storage-device manager's thread) ----
    // Records the devices in list order, then done (0).
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice*) override {}

private:
    std::vector<CDeviceRecord> m_records;
};

} // namespace ADX
