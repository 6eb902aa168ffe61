#include "ui/UICUtil/catalog/CUISDCallbacks.h"

#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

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
    g_trace.line(kCallbacksInfo, "CUISDClientCB: logicDeviceCatalogChanged");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->catalogChanged(folder);
    }
}

void CUISDClientCB::logicDeviceError()
{
    g_trace.line(kCallbacksError, "CUISDClientCB: logicDeviceError");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->deviceError();
    }
}

void CUISDClientCB::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry)
{
    g_trace.line(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveEntry");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->receiveEntry(entry);
    }
}

void CUISDClientCB::logicDeviceReceiveEntryName(const std::string& name)
{
    g_trace.line(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveEntryName");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->receiveEntryName(name);
    }
}

void CUISDClientCB::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    g_trace.line(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveFolder");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->receiveFolder(folder);
    }
}

void CUISDClientCB::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader)
{
    g_trace.line(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveReader");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->receiveReader(reader);
    }
}

void CUISDClientCB::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer)
{
    g_trace.line(kCallbacksInfo, "CUISDClientCB: logicDeviceReceiveWriter");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->receiveWriter(writer);
    }
}

void CUISDClientCB::logicDeviceSuccess()
{
    g_trace.line(kCallbacksInfo, "CUISDClientCB: logicDeviceSuccess");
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
        g_trace.line(kCallbacksInfo, "CUISDNotificationCB: deviceNotificationOnActivated");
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
        g_trace.line(kCallbacksInfo, "CUISDNotificationCB: deviceNotificationOnPassivated");
        catalog->devicePassivated();
    }
}

void CUISDNotificationCB::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    g_trace.line(kCallbacksInfo, "CUISDNotificationCB: deviceNotificationReceiveDevice");
    const std::lock_guard lock(m_mutex);
    if (CUIStorageDeviceCatalog* catalog = m_catalog) {
        catalog->receiveDevice(device);
    }
}

namespace {

// Deletes detached adapters on the manager's thread once the manager has answered two requests
// for no device that were asked after the adapters were handed over: the second answer comes after
// every answer and notice that was on its way to them, and after what those queued in turn. One
// request is on its way at a time, for every adapter waiting, so that many catalogs that go at once
// (all of them when the UI ends) take one block of the manager's request pool, not two each, and
// never run it empty. Thread: adapters come from the catalogs' threads, answers on the manager's.
class CUISDAdapterDisposal {
public:
    static CUISDAdapterDisposal& instance()
    {
        static CUISDAdapterDisposal disposal;
        return disposal;
    }

    void add(SDDI::IDeviceMGR* manager, CUISDClientCB* client, CUISDNotificationCB* notification)
    {
        std::uint64_t round = 0;
        {
            const std::lock_guard lock(m_mutex);
            if (manager != m_manager) {
                // Another manager (a test's next one): the rounds of the last one do not count.
                m_manager = manager;
                ++m_generation;
                m_asked = 0;
                m_answered = 0;
                m_asking = false;
            }
            // A request on its way was asked before: the next two count.
            m_waiting.push_back({client, notification, m_asked + 2});
            round = askLocked();
        }
        ask(manager, round);
    }

private:
    struct Waiting {
        CUISDClientCB* client;
        CUISDNotificationCB* notification;
        std::uint64_t dueAnswer; // the number of answers after which it goes
    };

    // One request for no device; its answer tells the disposal which round it was.
    class CRound : public SDDI::IDeviceNotificationCB {
    public:
        explicit CRound(std::uint64_t generation) : m_generation(generation) {}
        void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>) override {}
        void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
        void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
        void deviceNotificationReceiveDevice(SDDI::ILogicDevice*) override
        {
            const std::uint64_t generation = m_generation;
            delete this;
            CUISDAdapterDisposal::instance().answered(generation);
        }

    private:
        std::uint64_t m_generation;
    };

    // Under the lock: when no request is on its way and adapters wait, marks one as asked and
    // answers its generation (0: nothing to ask).
    std::uint64_t askLocked()
    {
        if (m_asking || m_waiting.empty()) {
            return 0;
        }
        m_asking = true;
        ++m_asked;
        return m_generation;
    }

    // Outside the lock: the manager posts the request to its own thread.
    static void ask(SDDI::IDeviceMGR* manager, std::uint64_t generation)
    {
        if (generation != 0 && manager != nullptr) {
            manager->getDeviceByName("", new CRound(generation));
        }
    }

    void answered(std::uint64_t generation)
    {
        std::vector<Waiting> due;
        SDDI::IDeviceMGR* manager = nullptr;
        std::uint64_t round = 0;
        {
            const std::lock_guard lock(m_mutex);
            if (generation != m_generation) {
                return;
            }
            ++m_answered;
            m_asking = false;
            for (auto it = m_waiting.begin(); it != m_waiting.end();) {
                if (it->dueAnswer <= m_answered) {
                    due.push_back(*it);
                    it = m_waiting.erase(it);
                } else {
                    ++it;
                }
            }
            manager = m_manager;
            round = askLocked();
        }
        for (const Waiting& waiting : due) {
            delete waiting.client;
            delete waiting.notification;
        }
        ask(manager, round);
    }

    std::mutex m_mutex;
    std::vector<Waiting> m_waiting;
    SDDI::IDeviceMGR* m_manager = nullptr;
    std::uint64_t m_generation = 1;
    std::uint64_t m_asked = 0;
    std::uint64_t m_answered = 0;
    bool m_asking = false;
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
    CUISDAdapterDisposal::instance().add(manager, client, notification);
}

} // namespace UICUtil
