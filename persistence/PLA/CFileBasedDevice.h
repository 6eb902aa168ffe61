#pragma once
// An internal logic device whose entries are files (the embroidery designs, "INTERN_EBY_DESIGNS"):
// the catalog lists them, and the files themselves lie under the entries' names in the entries'
// folders below the device's folder on "V:\", where they are written and read through the
// storage handler.
// Thread and ownership as CInternalStorage.
#include "persistence/PLA/CInternalStorage.h"

#include <atomic>

namespace PLA {

class CFileBasedDeviceNodeFactory;

class CFileBasedDevice : public CInternalStorage {
public:
    // For example "INTERN_EBY_DESIGNS", "MyDesign", 3, the handler and
    // "EBY_DATA\INTERN_EBY_DESIGNS\EmbroideryUserDesigns". Its catalog is filtered by the property
    // set of openCatalogPF. The temporary files that a write left in the device's folder on "V:\"
    // ("V:\<parent path>\<folder name>") when its process ended are removed (SDDI/TemporaryFiles.h),
    // and at the first openCatalog or openCatalogPF so are the entries listed without their files.
    CFileBasedDevice(std::string name, std::string folderName, std::int32_t level, CStorageHandler* storageHandler,
                     std::string parentPath);

    // The parent's factory removes the folder with its list, then the class catalog is stored:
    // logicDeviceSuccess when both succeeded, else logicDeviceError.
    void deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override;
    // The folder's name followed by one more than the largest number that follows it in a child's
    // name, and ".exp" in the folder "MyDesign": "MyDesign13.exp" beside "MyDesign12.exp".
    // Before the first answer the entries listed without their files leave the lists (see
    // CFileBasedDeviceNodeFactory::dropEntriesWithoutFiles), here and in every folder below.
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override;
    void openCatalogPF(const PARI::IParameterSet& properties, SDDI::ILogicDeviceClientCB* client) override;
    void makeUniqueEntryName(const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    // A CFileBasedDeviceReader / CFileBasedDeviceWriter; logicDeviceError for an entry whose name
    // or folders' names are not plain.
    void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    // Deletes the entry's file from its folder and the file of the entry's name from the working
    // folder (the copy that reading made, or the file an earlier version wrote there); false when
    // neither was there.
    bool discardEntryData(const PCC::CatalogEntryPtr& entry) override;

protected:
    ~CFileBasedDevice() override = default;

private:
    // Once per device: takes out of the lists of the device's folder, and of every folder below
    // it, the entries whose files are not there.
    void dropEntriesWithoutFiles();

    CFileBasedDeviceNodeFactory* m_topList = nullptr;
    std::atomic<bool> m_entriesChecked{false};
};

} // namespace PLA
