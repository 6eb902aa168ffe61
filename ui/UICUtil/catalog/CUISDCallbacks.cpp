#include "ui/UICUtil/catalog/CUISDCallbacks.h"

#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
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

void CUISDClientCB::detach()
{
    const std::lock_guard lock(m_mutex);
    m_catalog = nullptr;
}

void CUISDClientCB::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder)
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceCatalogChanged");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->catalogChanged(folder);
    }
}

void CUISDClientCB::logicDeviceError()
{
    trace(kCallbacksError, "CUISDClientCB: logicDeviceError");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->deviceError();
    }
}

void CUISDClientCB::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry)
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveEntry");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->receiveEntry(entry);
    }
}

void CUISDClientCB::logicDeviceReceiveEntryName(const std::string& name)
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveEntryName");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->receiveEntryName(name);
    }
}

void CUISDClientCB::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveFolder");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->receiveFolder(folder);
    }
}

void CUISDClientCB::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader)
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveReader");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->receiveReader(reader);
    }
}

void CUISDClientCB::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer)
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveWriter");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->receiveWriter(writer);
    }
}

void CUISDClientCB::logicDeviceSuccess()
{
    trace(kCallbacksInfo, "CUISDClientCB: logicDeviceSuccess");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->deviceSuccess();
    }
}

CUISDNotificationCB::CUISDNotificationCB(CUIStorageDeviceCatalog* catalog) : m_catalog(catalog)
{
    TCSI_ASSERT(catalog != nullptr);
}

void CUISDNotificationCB::detach()
{
    const std::lock_guard lock(m_mutex);
    m_catalog = nullptr;
}

void CUISDNotificationCB::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>) {}

void CUISDNotificationCB::deviceNotificationOnActivated(SDDI::ILogicDevice* device)
{
    const std::lock_guard lock(m_mutex);
    CUIStorageDeviceCatalog* catalog = m_catalog;
    if (catalog == nullptr) {
        return;
    }
    SDDI::ILogicDevice* held = catalog->getDevice();
    if (device != nullptr && device == held) {
        trace(kCallbacksInfo, "CUISDNotificationCB: deviceNotificationOnActivated");
        catalog->deviceActivated();
        return;
    }
    // While the catalog waits for its device, a device of the name asked for is asked for again.
    const char* wanted = catalog->getDeviceName();
    if (held == nullptr && wanted != nullptr && device != nullptr && device->getName() == wanted) {
        catalog->deviceActivated();
    }
}

void CUISDNotificationCB::deviceNotificationOnPassivated(SDDI::ILogicDevice* device)
{
    const std::lock_guard lock(m_mutex);
    CUIStorageDeviceCatalog* catalog = m_catalog;
    if (catalog != nullptr && device != nullptr && device == catalog->getDevice()) {
        trace(kCallbacksInfo, "CUISDNotificationCB: deviceNotificationOnPassivated");
        catalog->devicePassivated();
    }
}

void CUISDNotificationCB::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    trace(kCallbacksInfo, "CUISDNotificationCB: deviceNotificationReceiveDevice");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->receiveDevice(device);
    }
}

namespace {

// Asks the manager twice for no device; its second answer, on the manager's thread, comes after
// every answer and notice that was on its way to the adapters, and deletes them and itself.
class CUISDAdapterDisposal : public SDDI::IDeviceNotificationCB {
public:
    CUISDAdapterDisposal(SDDI::IDeviceMGR* manager, CUISDClientCB* client, CUISDNotificationCB* notification)
        : m_manager(manager), m_client(client), m_notification(notification)
    {
    }
    void start() { m_manager->getDeviceByName("", this); }
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>) override {}
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice*) override
    {
        if (++m_rounds < 2) {
            m_manager->getDeviceByName("", this);
            return;
        }
        delete m_client;
        delete m_notification;
        delete this;
    }

private:
    SDDI::IDeviceMGR* m_manager;
    CUISDClientCB* m_client;
    CUISDNotificationCB* m_notification;
    int m_rounds = 0;
};

} // namespace

void disposeAfterManager(CUISDClientCB* client, CUISDNotificationCB* notification)
{
    if (client != nullptr) {
        client->detach();
    }
    if (notification != nullptr) {
        notification->detach();
    }
    SDDI::IDeviceMGR* manager = SDDI::IDeviceMGR::getInstance();
    if (manager == nullptr) {
        delete client;
        delete notification;
        return;
    }
    (new CUISDAdapterDisposal(manager, client, notification))->start();
}

} // namespace UICUtil
