#include "persistence/SDDWin32/CHostFolderDevices.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDWin32/CWin32FsDevice.h"
#include "persistence/SDDWin32/SDDWin32Support.h"

namespace SDDWin32 {

CHostFolderDevices::CHostFolderDevices() = default;

CHostFolderDevices::~CHostFolderDevices() = default;

void CHostFolderDevices::createAndRegister(SDDI::IDeviceMGR& manager)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(files != nullptr);
    // On every start: a folder removed since the last one comes back before its device looks.
    for (const Device& device : kDevices) {
        if (!files->exists(device.name) && !files->createDirectory(device.name)) {
            traceText(TCSI::kTraceError, "cannot create the host folder of the device ", device.name);
        }
    }
    for (const Device& device : kDevices) {
        m_devices.emplace_back(new CWin32FsDevice(device.name, device.designsMode, device.stick));
        manager.registerDevice(m_devices.back().get());
    }
}

void CHostFolderDevices::unregisterAndRelease(SDDI::IDeviceMGR& manager)
{
    for (const MMU::CRcPtr<CWin32FsDevice>& device : m_devices) {
        manager.unregisterDevice(device.get());
    }
    m_devices.clear();
}

} // namespace SDDWin32
