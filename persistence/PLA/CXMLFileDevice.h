#pragma once
// The device "Practical" when the class catalog keeps its stitch patterns in a ZIP archive: its
// catalog is the archive's listing (CXMLFileNodeFactory), made anew for every openCatalog and
// never stored; entries are read as archive members (CXMLFileDeviceReader) and written as XMLENV
// files below the device's folder (CXMLFileDeviceWriter). Every request is answered once, within
// the call. The space it offers is the working folder's disk, bounded as getTotalSpace says.
// Thread: the storage-device manager's for the requests, any for the queries. Counted: the
// persistence manager and the storage-device manager hold it; the last release deletes it.
#include "persistence/SDDI/ILogicDeviceProvider.h"

#include <string>

namespace PLA {

class CXMLFileDevice : public SDDI::ILogicDeviceProvider {
public:
    // The name is also the path of the device's files: the archive "<name>.zip" and the folder
    // "<name>" of the working folder, from which the temporary files that a write left when its
    // process ended are removed (SDDI/TemporaryFiles.h).
    explicit CXMLFileDevice(std::string name);

    bool isAvailable() const override { return true; }
    const std::string& getName() const override { return m_name; }

    // Applies the properties to the entry (SDD::CEntryChange); with discardContent the file that
    // the device's writer makes for the changed entry is deleted as well.
    void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties,
                            bool discardContent, SDDI::ILogicDeviceClientCB* client) override;
    // An entry in memory only (the listing knows nothing of it); the properties are not kept.
    void createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr& properties,
                            const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    // The folder's factory decides; the archive's listing makes no folders, so the answer is
    // logicDeviceError.
    void createCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override;
    // Deletes the host file of that name in the folder's path.
    void deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                            SDDI::ILogicDeviceClientCB* client) override;
    // As createCatalogFolder: the listing's folders are not removed (logicDeviceError); a removed
    // folder would be answered with logicDeviceReceiveFolder(parent).
    void deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override;
    // The disk of the working folder.
    float getFreeDiskSpace() override;
    float getTotalDiskSpace() override;
    // The disk's free bytes, at least 0 and at most getTotalSpace.
    float getFreeSpace() override;
    // KVD_FLASH_INITIAL_FREE_SPACE when it holds a value above 0; the disk's total when it holds
    // another value; without a value the disk's total, but at most 2400000 bytes.
    float getTotalSpace() override;
    // One above the largest number that a child's name starts with ("1" in an empty folder).
    void makeUniqueEntryName(const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    // A new root folder named like the device over the archive's listing.
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override;
    // Keeps a copy of the properties, then as openCatalog: the listing is never filtered.
    void openCatalogPF(const PARI::IParameterSet& properties, SDDI::ILogicDeviceClientCB* client) override;
    // The reader takes the entry's name as the file name: "<archive>|<member>" names a member.
    void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    // The writer writes "<device>\<the entry's folder path>\<name>".
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override;

protected:
    ~CXMLFileDevice() override;

private:
    // The disk's figures in full precision; the interface's floats are made from them.
    double userSpace() const;

    const std::string m_name;
    SDDI::SharedParamSetPtr m_filter;
};

} // namespace PLA
