#pragma once
// Common base of the internal drive's logic devices (one per folder of stitch data or designs that
// the user sees): it answers the catalog requests through the node factory of the device's top
// list, offers the space of a 4 MiB flash drive less what the host disk lost since the first entry
// was made, and keeps the property set that filters a catalog. The kinds of device add the
// deletions, the unique names, the readers and writers and the discarding of an entry's data.
// Thread: the requests run on the storage-device manager's thread, each blocking on the
// persistence thread where it loads or stores; the space queries on any. Counted: the persistence
// manager and the storage-device manager hold it; the last release deletes it.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "persistence/PLA/IInternalCatalogStorage.h"
#include "persistence/SDDI/ILogicDeviceProvider.h"

#include <cstdint>
#include <memory>
#include <string>

namespace PLA {

class CInternalCatalogNodeFactory;

class CInternalStorage : public SDDI::ILogicDeviceProvider,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                         public IInternalCatalogStorage {
public:
    // The space a device offers while KVD_FLASH_USER_SPACE has no value: 4 MiB.
    static constexpr double kDefaultUserSpace = 4194304.0;

    // A null storage handler is a programming error (assertion).
    CInternalStorage(std::string name, std::string folderName, std::int32_t level, CStorageHandler* storageHandler,
                     std::string parentPath);

    // IInternalCatalogStorage, for the node factories.
    const std::string& getDeviceName() const override { return m_name; }
    std::int32_t getLevel() const override { return m_level; }
    CStorageHandler* getStorageHandler() const override { return m_storageHandler; }

    const std::string& getParentPath() const override { return m_parentPath; }
    // The folder name: the name of the device's root folder in its top list.
    const std::string& getName() const override { return m_folderName; }
    bool isAvailable() const override { return true; }

    // Applies the properties to the entry; with discardContent its stored data goes too, and a
    // failure to discard it answers logicDeviceError.
    void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties,
                            bool discardContent, SDDI::ILogicDeviceClientCB* client) override;
    // A root folder, which has no parent to keep its properties, answers logicDeviceError.
    void changeCatalogFolder(const PCC::CatalogFolderPtr& folder, const SDDI::SharedParamSetPtr& properties,
                             SDDI::ILogicDeviceClientCB* client) override;
    // Records the initial free space first (see getFreeSpace).
    void createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr& properties,
                            const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    // Answers the folder only once the stored class catalog holds its id (the storage handler's
    // assignNewObjectId, which the factory asks, stores it).
    void createCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override;
    // The folder's factory removes the entry and its data: logicDeviceSuccess or logicDeviceError.
    void deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                            SDDI::ILogicDeviceClientCB* client) override;
    // The bytes of the disk that holds the working folder.
    float getFreeDiskSpace() override;
    float getTotalDiskSpace() override;
    // getTotalSpace less the bytes the disk lost since the initial free space was recorded
    // (KVD_FLASH_INITIAL_FREE_SPACE), held between 0 and getTotalSpace (see NOTE 1 in the .cpp).
    float getFreeSpace() override;
    // KVD_FLASH_USER_SPACE when it has a value, else kDefaultUserSpace.
    float getTotalSpace() override;
    // Answers the root folder: the folder of the device's top list named like the device, letter
    // case ignored. Forgets the filter of an earlier openCatalogPF.
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override;
    // Entries that lack a property of the set, or differ in it, are left out of the catalog.
    void openCatalogPF(const PARI::IParameterSet& properties, SDDI::ILogicDeviceClientCB* client) override;

    // Deletes what is stored for the entry (the file, the object); false when that failed.
    virtual bool discardEntryData(const PCC::CatalogEntryPtr& entry) = 0;

protected:
    ~CInternalStorage() override;

    // The disk space as the file-access service has it for the working folder; negative when it
    // cannot tell. A test device replaces them.
    virtual std::int64_t getFreeDiskBytes();
    virtual std::int64_t getTotalDiskBytes();

    // The device kind's factory of the top list; set once by its constructor.
    void setTopListFactory(std::unique_ptr<CInternalCatalogNodeFactory> factory);
    const SDDI::SharedParamSetPtr& getProperties() const { return m_properties; }

    // The folder's children read again from the store (the folder and its factory must be
    // there, assertion).
    static PCC::IChildNodeFactory::NodeList reloadChildren(const PCC::CatalogFolderPtr& folder);
    // Whether the entry's name and the names of its folders, its root included, are plain
    // (SDDI::entryPath, which traces the request and the name that is not): only such names may
    // reach the store.
    static bool acceptEntryPath(const PCC::CCatalogNode& entry, const char* request);

private:
    void answerRootFolder(SDDI::ILogicDeviceClientCB* client);
    void recordInitialFreeSpace();

    std::string m_name;
    std::int32_t m_level;
    std::string m_parentPath;
    std::string m_folderName;
    SDDI::SharedParamSetPtr m_properties;
    CStorageHandler* m_storageHandler;
    std::unique_ptr<CInternalCatalogNodeFactory> m_topList;
};

} // namespace PLA
