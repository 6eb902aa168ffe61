#pragma once
// The machine's host-folder devices: the memory stick "PC_CARD", its backup folder
// "PC_CARD/Backup" and the embroidery stick "EBY_PC_CARD". The start-up makes their host folders
// below the machine root where missing, makes the devices and registers them with the
// storage-device manager right after installing it; its tear-down unregisters them in the same
// order and releases them. Thread: the start-up thread. Owned by the start-up.
#include "framework/MMU/CRcPtr.h"

#include <vector>

namespace SDDI {
class IDeviceMGR;
}

namespace SDDWin32 {

class CWin32FsDevice;

class CHostFolderDevices {
public:
    struct Device {
        const char* name;
        bool designsMode;
        // The folder of the stick the device lies on, whose capacity it shares.
        const char* stick;
    };
    // In the order of creation: a folder comes after the folder that holds it.
    static constexpr Device kDevices[] = {
        {"PC_CARD", false, "PC_CARD"}, {"PC_CARD/Backup", false, "PC_CARD"}, {"EBY_PC_CARD", true, "EBY_PC_CARD"}};

    CHostFolderDevices();
    ~CHostFolderDevices();
    CHostFolderDevices(const CHostFolderDevices&) = delete;
    CHostFolderDevices& operator=(const CHostFolderDevices&) = delete;

    // Needs the file-access factory. A host folder that cannot be made is traced as an error;
    // its device answers openCatalog with logicDeviceError.
    void createAndRegister(SDDI::IDeviceMGR& manager);
    void unregisterAndRelease(SDDI::IDeviceMGR& manager);

    // The devices made, in the order of creation.
    const std::vector<MMU::CRcPtr<CWin32FsDevice>>& getDevices() const { return m_devices; }

private:
    std::vector<MMU::CRcPtr<CWin32FsDevice>> m_devices;
};

} // namespace SDDWin32
