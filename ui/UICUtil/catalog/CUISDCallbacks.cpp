#include "ui/UICUtil/catalog/CUISDCallbacks.h"

#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/ILogicDevice.h"

#include <cstring>

namespace UICUtil {

namespace {
constexpr std::int32_t kCallbacksError = 2;
constexpr std::int32_t kCallbacksInfo = 4;
} // namespace

CUISDClientCB::CUISDClientCB(CUIStorageDeviceCatalog* catalog) : m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

void CUISDClientCB::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder)
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceCatalogChanged");
    m_catalog->catalogChanged(folder);
}

void CUISDClientCB::logicDeviceError()
{
    trace(kCallbacksError, "CUISDClientCB: logicDeviceError");
    m_catalog->deviceError();
}

void CUISDClientCB::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry)
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveEntry");
    m_catalog->receiveEntry(entry);
}

void CUISDClientCB::logicDeviceReceiveEntryName(const std::string& name)
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveEntryName");
    m_catalog->receiveEntryName(name);
}

void CUISDClientCB::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveFolder");
    m_catalog->receiveFolder(folder);
}

void CUISDClientCB::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader)
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveReader");
    m_catalog->receiveReader(reader);
}

void CUISDClientCB::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer)
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveWriter");
    m_catalog->receiveWriter(writer);
}

void CUISDClientCB::logicDeviceSuccess()
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceSuccess");
    m_catalog->deviceSuccess();
}

CUISDNotificationCB::CUISDNotificationCB(CUIStorageDeviceCatalog* catalog) : m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

void CUISDNotificationCB::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>) {}

void CUISDNotificationCB::deviceNotificationOnActivated(SDDI::ILogicDevice* device)
{
    SDDI::ILogicDevice* held = m_catalog->getDevice();
    if (device != nullptr && device == held) {
        trace(kCallbacksInfo, "CUISDNotificationCB: deviceNotificationOnActivated");
        m_catalog->deviceActivated();
        return;
    }
    // While the catalog waits for its device, a device of the name asked for is asked for again.
    const char* wanted = m_catalog->getDeviceName();
    if (held == nullptr && wanted != nullptr && device != nullptr && device->getName() == wanted) {
        m_catalog->deviceActivated();
    }
}

void CUISDNotificationCB::deviceNotificationOnPassivated(SDDI::ILogicDevice* device)
{
    if (device != nullptr && device == m_catalog->getDevice()) {
        trace(kCallbacksInfo, "CUISDNotificationCB: deviceNotificationOnPassivated");
        m_catalog->devicePassivated();
    }
}

void CUISDNotificationCB::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    trace(kCallbacksInfo, "CUISDNotificationCB: deviceNotificationReceiveDevice");
    m_catalog->receiveDevice(device);
}

} // namespace UICUtil
