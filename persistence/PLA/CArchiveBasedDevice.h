#pragma once
// An internal logic device whose entries are stored objects (the stitch data,
// "INTERN_SEW_STITCHES"): each entry names the object by its class (KVD_PERSISTENT_CLASS_NAME,
// else its folder's name) and object id (KVD_PERSISTENT_OBJECT_ID), read and written through the
// storage handler. Thread and ownership as CInternalStorage.
#include "persistence/PLA/CInternalStorage.h"

namespace PLA {

class CArchiveBasedDevice : public CInternalStorage {
public:
    // For example "INTERN_SEW_STITCHES", "SewAlphabets", 2, the handler and
    // "SEW_DATA\INTERN_SEW_STITCHES". Its catalog is not filtered.
    CArchiveBasedDevice(std::string name, std::string folderName, std::int32_t level, CStorageHandler* storageHandler,
                        std::string parentPath);

    // Folders of stored objects are not removed: answered with logicDeviceError.
    void deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override;
    // One more than the largest number that a child's name starts with: "13" beside "3" and "12".
    void makeUniqueEntryName(const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    // A CArchiveBasedDeviceReader / CArchiveBasedDeviceWriter; logicDeviceError for an entry
    // without object id or class, or whose name is not plain.
    void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    // Deletes the entry's object and waits for the storage handler's answer.
    bool discardEntryData(const PCC::CatalogEntryPtr& entry) override;

protected:
    ~CArchiveBasedDevice() override = default;

private:
    // Whether readers and writers can be made for the entry (traced when not).
    bool acceptArchiveEntry(const PCC::CatalogEntryPtr& entry, const char* request) const;
};

} // namespace PLA
