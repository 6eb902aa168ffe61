#pragma once
// The two callbacks through which the storage-device manager and a logic device answer a
// storage-device catalog. They run on the manager's thread, trace the answer on the "UICUtil"
// channel and turn it into a catalog operation that only posts an event, so that the answer is
// handled on the catalog's thread. Made and deleted by the catalog.
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"

namespace UICUtil {

class CUIStorageDeviceCatalog;

// The answers of the logic device to the catalog's requests, and its catalog changes.
class CUISDClientCB : public SDDI::ILogicDeviceClientCB {
public:
    // A null catalog stops the program.
    explicit CUISDClientCB(CUIStorageDeviceCatalog* catalog);

    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry) override;
    void logicDeviceReceiveEntryName(const std::string& name) override;
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader) override;
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer) override;
    void logicDeviceSuccess() override;

private:
    CUIStorageDeviceCatalog* m_catalog;
};

// The manager's notices: the device asked for, and the coming and going of devices. Of these
// only the catalog's own device counts, or, while it holds none, one named as the device it asked
// for (asked for again).
class CUISDNotificationCB : public SDDI::IDeviceNotificationCB {
public:
    // A null catalog stops the program.
    explicit CUISDNotificationCB(CUIStorageDeviceCatalog* catalog);

    // The list goes unread.
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice* device) override;
    void deviceNotificationOnPassivated(SDDI::ILogicDevice* device) override;
    // A null device is traced and goes no further.
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;

private:
    CUIStorageDeviceCatalog* m_catalog;
};

} // namespace UICUtil
