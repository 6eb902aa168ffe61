#include "host_link/ADX/CDeviceAnswerRelay.h"

#include "persistence/SDDI/CDeviceEnumerator.h"

#include <utility>

namespace ADX {

CDeviceAnswerRelay::CDeviceAnswerRelay(SDDI::IDeviceNotificationCB& notifications, SDDI::ILogicDeviceClientCB* client)
    : m_notifications(&notifications), m_client(client)
{
}

SDDI::IDeviceNotificationCB* CDeviceAnswerRelay::forDeviceManager()
{
    addRef();
    return this;
}

SDDI::ILogicDeviceClientCB* CDeviceAnswerRelay::forDevice()
{
    addRef();
    return this;
}

void CDeviceAnswerRelay::detach()
{
    std::lock_guard lock(m_mutex);
    m_notifications = nullptr;
    m_client = nullptr;
}

bool CDeviceAnswerRelay::isDetached() const
{
    std::lock_guard lock(m_mutex);
    return m_notifications == nullptr;
}

template <typename Pass>
void CDeviceAnswerRelay::pass(bool owed, Pass&& passOn)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_notifications != nullptr) {
            passOn();
        }
    }
    // After the lock: this may be the last reference.
    if (owed) {
        release();
    }
}

void CDeviceAnswerRelay::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices)
{
    pass(true, [&] { m_notifications->deviceNotificationKnownDevices(std::move(devices)); });
}

void CDeviceAnswerRelay::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    pass(true, [&] { m_notifications->deviceNotificationReceiveDevice(device); });
}

void CDeviceAnswerRelay::deviceNotificationOnActivated(SDDI::ILogicDevice* device)
{
    pass(false, [&] { m_notifications->deviceNotificationOnActivated(device); });
}

void CDeviceAnswerRelay::deviceNotificationOnPassivated(SDDI::ILogicDevice* device)
{
    pass(false, [&] { m_notifications->deviceNotificationOnPassivated(device); });
}

// A device answers only a client that asked it, so m_client is set whenever one is owed; the
// checks keep a stray answer harmless all the same.
void CDeviceAnswerRelay::logicDeviceError()
{
    pass(true, [&] {
        if (m_client != nullptr) {
            m_client->logicDeviceError();
        }
    });
}

void CDeviceAnswerRelay::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry)
{
    pass(true, [&] {
        if (m_client != nullptr) {
            m_client->logicDeviceReceiveEntry(entry);
        }
    });
}

void CDeviceAnswerRelay::logicDeviceReceiveEntryName(const std::string& name)
{
    pass(true, [&] {
        if (m_client != nullptr) {
            m_client->logicDeviceReceiveEntryName(name);
        }
    });
}

void CDeviceAnswerRelay::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    pass(true, [&] {
        if (m_client != nullptr) {
            m_client->logicDeviceReceiveFolder(folder);
        }
    });
}

void CDeviceAnswerRelay::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader)
{
    pass(true, [&] {
        if (m_client != nullptr) {
            m_client->logicDeviceReceiveReader(reader);
        }
    });
}

void CDeviceAnswerRelay::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer)
{
    pass(true, [&] {
        if (m_client != nullptr) {
            m_client->logicDeviceReceiveWriter(writer);
        }
    });
}

void CDeviceAnswerRelay::logicDeviceSuccess()
{
    pass(true, [&] {
        if (m_client != nullptr) {
            m_client->logicDeviceSuccess();
        }
    });
}

void CDeviceAnswerRelay::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder)
{
    pass(false, [&] {
        if (m_client != nullptr) {
            m_client->logicDeviceCatalogChanged(folder);
        }
    });
}

} // namespace ADX
