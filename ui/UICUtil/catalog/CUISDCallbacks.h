#pragma once
// The two callbacks through which the storage-device manager and a logic device answer a
// storage-device catalog. They run on the manager's thread, trace the answer on the "UICUtil"
// channel and turn it into a catalog operation that only posts an event, so that the answer is
// handled on the catalog's thread. Made by the catalog; when it goes, it detaches them first (their
// later calls do nothing, and a call under way ends before detach returns) and the manager's thread
// deletes them once it has passed the answers that were still on their way (see
// disposeAfterManager).
// Lock order: an adapter's mutex, then the catalog thread's event queue (the catalog operations
// that an adapter calls only post events).
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"

#include <mutex>

namespace UICUtil {

class CUIStorageDeviceCatalog;

// The answers of the logic device to the catalog's requests, and its catalog changes.
class CUISDClientCB : public SDDI::ILogicDeviceClientCB {
public:
    // A null catalog stops the program.
    explicit CUISDClientCB(CUIStorageDeviceCatalog* catalog);

    // From now on the answers go nowhere; an answer being passed on has reached the catalog when
    // it returns (catalog thread).
    void detach();

    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry) override;
    void logicDeviceReceiveEntryName(const std::string& name) override;
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader) override;
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer) override;
    void logicDeviceSuccess() override;

private:
    // Held while an answer is passed to the catalog, so that the catalog is not destroyed under it.
    std::mutex m_mutex;
    CUIStorageDeviceCatalog* m_catalog;
};

// The manager's notices: the device asked for, and the coming and going of devices. Of these
// only the catalog's own device counts, or, while it holds none, one named as the device it asked
// for (asked for again).
class CUISDNotificationCB : public SDDI::IDeviceNotificationCB {
public:
    // A null catalog stops the program.
    explicit CUISDNotificationCB(CUIStorageDeviceCatalog* catalog);

    // From now on the notices go nowhere; a notice being passed on has reached the catalog when
    // it returns (catalog thread).
    void detach();

    // The list goes unread.
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice* device) override;
    void deviceNotificationOnPassivated(SDDI::ILogicDevice* device) override;
    // A null device is traced and goes no further.
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;

private:
    // Held while a notice is passed to the catalog, so that the catalog is not destroyed under it.
    std::mutex m_mutex;
    CUIStorageDeviceCatalog* m_catalog;
};

// Detaches both adapters and deletes them on the manager's thread once it has handled what was
// queued before, and what that queued in turn; at once without a manager.
void disposeAfterManager(CUISDClientCB* client, CUISDNotificationCB* notification);

} // namespace UICUtil
