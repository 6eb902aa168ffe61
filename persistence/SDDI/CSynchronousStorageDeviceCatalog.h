#pragma once
// A blocking view of one logic device, for components that do not want to handle the device's
// answers themselves: it finds the device by name and opens its catalog, and each operation sends
// one request and waits until the device has answered. The answers arrive on the storage-device
// manager's thread and wake the caller through an event flag; a call from that thread, or from
// the persistence thread that the internal devices wait for, could never be answered and is
// refused with an Error trace. Thread: one caller at a time (the results and the flag are
// shared by the calls). Owned by its user.
#include "persistence/PCC/IConstCatalogVisitor.h"
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "persistence/SDDI/SddiFwd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FwOsEventFlag;

namespace PARI {
class CParameter;
class IParameterSet;
} // namespace PARI

namespace SDDI {

class CSynchronousStorageDeviceCatalog : public IDeviceNotificationCB, public ILogicDeviceClientCB {
public:
    class CCountEntries;
    class CDeleteEntries;
    class CFindFolder;

    // Finds the device and opens its catalog, waiting for both. Without a storage-device manager,
    // or when the catalog cannot be opened, the object stays without root (an Error trace); a
    // name that no device has leaves it without device and root, silently.
    explicit CSynchronousStorageDeviceCatalog(const std::string& deviceName);
    // As above, with the catalog opened through openCatalogPF and the properties.
    CSynchronousStorageDeviceCatalog(const std::string& deviceName, const PARI::IParameterSet& properties);
    // Over a device and a catalog already opened; nothing is sent. A null device is a
    // programming error (assertion).
    CSynchronousStorageDeviceCatalog(ILogicDevice* device, const PCC::CatalogFolderPtr& root);
    ~CSynchronousStorageDeviceCatalog() override;

    CSynchronousStorageDeviceCatalog(const CSynchronousStorageDeviceCatalog&) = delete;
    CSynchronousStorageDeviceCatalog& operator=(const CSynchronousStorageDeviceCatalog&) = delete;

    // The operations below need the root and the nodes they name; without them, or when refused,
    // they send nothing and answer the empty value. The results are valid until the next call.

    // Deletes the entries of the folder (and with recursive of its sub-folders), one request at
    // a time; a failed deletion does not stop the rest. Folders stay.
    virtual void deleteEntries(const PCC::CatalogFolderPtr& folder, bool recursive);
    // The first entry below the folder whose properties equal every parameter of the set.
    virtual PCC::CatalogNodePtr findNode(const PCC::CatalogFolderPtr& folder, const PARI::IParameterSet& properties);
    // The first entry below the folder whose property of the parameter's id equals the parameter.
    virtual PCC::CatalogNodePtr findNode(const PCC::CatalogFolderPtr& folder,
                                         const MMU::CRcPtrConst<PARI::CParameter>& parameter);
    // A folder at or below the folder whose property of the parameter's id equals the parameter
    // (see CFindFolder); empty when the parameter holds no value.
    virtual PCC::CatalogFolderPtr findFolder(const PCC::CatalogFolderPtr& folder,
                                             const MMU::CRcPtrConst<PARI::CParameter>& parameter);
    virtual DeviceCatalogReaderPtr openReader(const PCC::CatalogEntryPtr& entry);
    virtual DeviceCatalogWriterPtr openWriter(const PCC::CatalogEntryPtr& entry);
    // The entries of the folder (and with recursive of its sub-folders); folders do not count.
    virtual std::int32_t countEntries(const PCC::CatalogFolderPtr& folder, bool recursive);

    // The changed entry; with discardContent the device also drops the entry's stored content.
    PCC::CatalogEntryPtr changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SharedParamSetPtr& properties,
                                            bool discardContent);
    PCC::CatalogFolderPtr changeCatalogFolder(const PCC::CatalogFolderPtr& folder, const SharedParamSetPtr& properties);
    PCC::CatalogEntryPtr createCatalogEntry(const PCC::CatalogFolderPtr& folder, const std::string& name,
                                            const SharedParamSetPtr& properties);
    // True when the device deleted the entry (it answered logicDeviceSuccess).
    bool deleteCatalogEntry(const PCC::CatalogEntryPtr& entry);
    // Empty until a catalog was opened.
    PCC::CatalogFolderPtr getRootFolder() const { return m_root; }
    // Null until a device was found.
    ILogicDevice* getDevice() const { return m_device; }

    // IDeviceNotificationCB, on the manager's thread.
    void deviceNotificationKnownDevices(std::unique_ptr<CDeviceEnumerator> devices) override;
    void deviceNotificationOnActivated(ILogicDevice* device) override;
    void deviceNotificationOnPassivated(ILogicDevice* device) override;
    void deviceNotificationReceiveDevice(ILogicDevice* device) override;

    // ILogicDeviceClientCB, on the manager's thread.
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry) override;
    void logicDeviceReceiveEntryName(const std::string& name) override;
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceReceiveReader(const DeviceCatalogReaderPtr& reader) override;
    void logicDeviceReceiveWriter(const DeviceCatalogWriterPtr& writer) override;
    void logicDeviceSuccess() override;

    // False, with an Error trace naming the operation, on a thread where waiting for a device's
    // answer would never end: the storage-device manager's and the persistence manager's.
    static bool mayWaitHere(const char* operation);

private:
    // Looks the device up and opens its catalog (openCatalogPF when properties are given).
    void open(const std::string& deviceName, const PARI::IParameterSet* properties);
    // Empties the results of the previous call.
    void clearResults();
    // Whether the operation may send: a root, the node it names, and a thread that may wait.
    bool mayRequest(const char* operation, bool nodeGiven);
    void wait();

    PCC::CatalogEntryPtr m_entryResult;
    DeviceCatalogReaderPtr m_readerResult;
    DeviceCatalogWriterPtr m_writerResult;
    std::unique_ptr<FwOsEventFlag> m_wakeUp;
    PCC::CatalogFolderPtr m_folderResult;
    PCC::CatalogFolderPtr m_root;
    ILogicDevice* m_device = nullptr;
    // The last answer was logicDeviceSuccess.
    bool m_succeeded = false;
};

// Counts the entries of a folder when it is made: with recursive those of the whole subtree,
// else only the folder's own. Folders are not counted. On the calling thread.
class CSynchronousStorageDeviceCatalog::CCountEntries : public PCC::IConstCatalogVisitor {
public:
    CCountEntries(const PCC::CatalogFolderPtr& folder, bool recursive);

    std::int32_t getCount() const { return m_count; }

    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override;

private:
    bool m_goDeeper = true;
    std::int32_t m_count = 0;
    bool m_recursive;
};

// Collects the entries of a folder (with recursive of its subtree) when it is made, then deletes
// them through the device one request at a time, each awaited. Folders are never deleted.
// Thread: the caller's; the answers come on the storage-device manager's thread.
class CSynchronousStorageDeviceCatalog::CDeleteEntries : public PCC::IConstCatalogVisitor, public ILogicDeviceClientCB {
public:
    // The device must be given (assertion).
    CDeleteEntries(ILogicDevice* device, const PCC::CatalogFolderPtr& folder, bool recursive);
    ~CDeleteEntries() override;

    CDeleteEntries(const CDeleteEntries&) = delete;
    CDeleteEntries& operator=(const CDeleteEntries&) = delete;

    // Deletes the next collected entry and waits for the answer; true while entries remain.
    // Refused (false, nothing sent) on a thread that may not wait.
    bool deleteNext();

    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override;

    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceError() override;
    void logicDeviceReceiveEntryName(const std::string& name) override;
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceReceiveReader(const DeviceCatalogReaderPtr& reader) override;
    void logicDeviceReceiveWriter(const DeviceCatalogWriterPtr& writer) override;
    void logicDeviceSuccess() override;

private:
    // The entry's name and its folder, oldest first.
    std::vector<std::pair<std::string, PCC::CatalogFolderPtr>> m_pending;
    std::unique_ptr<FwOsEventFlag> m_done;
    bool m_goDeeper = true;
    bool m_recursive;
    ILogicDevice* m_device;
};

// Searches a subtree, depth first in catalog order, for a folder whose property of the
// parameter's id equals the parameter, when it is made and only when the parameter holds a
// value. Every folder visited is compared, but a folder is entered only while nothing has been
// found, so a later matching sibling replaces an earlier match. On the calling thread.
class CSynchronousStorageDeviceCatalog::CFindFolder : public PCC::IConstCatalogVisitor {
public:
    CFindFolder(const PCC::CatalogFolderPtr& folder, const MMU::CRcPtrConst<PARI::CParameter>& parameter);

    PCC::CatalogFolderPtr getFolder() const { return m_found; }

    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override;

private:
    PCC::CatalogFolderPtr m_found;
    MMU::CRcPtrConst<PARI::CParameter> m_parameter;
    // The node being visited, as the changeable node the tree handed out.
    PCC::CatalogNodePtr m_visiting;
};

} // namespace SDDI
