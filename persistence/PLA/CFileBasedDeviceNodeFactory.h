#pragma once
// The child-node factory of a file-based internal device, whose entries are files named as the
// entries in their folder below "V:\" (EntryFiles.h): creating an entry only lists it (its writer
// makes the file), removing one deletes the file and its copy in the working folder, renaming
// renames the file. Thread and ownership as the base.
#include "persistence/PLA/CInternalCatalogNodeFactory.h"

#include <vector>

namespace PLA {

class CFileBasedDeviceNodeFactory : public CInternalCatalogNodeFactory {
public:
    // The filter is the device's property set (may be empty).
    CFileBasedDeviceNodeFactory(const SDDI::SharedParamSetPtr& properties, IInternalCatalogStorage& storage);

    // KVD_CATALOG_IS_READ_ONLY of the set becomes the entry's read-only flag, every other
    // parameter a property. Null when the name is refused, taken, the list cannot be loaded, or
    // the list could not be stored.
    PCC::CatalogEntryPtr createEntry(const std::string& name, const PARI::IParameterSet& properties) override;
    PCC::CatalogEntryPtr createEntry(const std::string& name) override;
    // Deletes the entry's file (a failure is traced), its copy and the entry; the result of
    // storing the list, false when the name is refused or the list cannot be loaded.
    bool removeEntry(const std::string& name) override;
    // Renames the entry's file (when it has one; its copy goes), then the node and the stored
    // entry; false for a folder, when the new name is refused or taken in the folder (in any case
    // among the files), the file cannot be moved, or the list cannot be loaded or stored (see
    // NOTES 1 and 2 in the .cpp).
    bool renameNode(PCC::CCatalogNode& node, const std::string& name) override;

    std::unique_ptr<CInternalCatalogNodeFactory> createChildFactory() override;

    // Takes the entries whose files are not there out of the stored list, each named in a Warning
    // trace, and adds the folders listed to `folders`. A list that cannot be loaded stays as it is,
    // unreported: the device reports it when a client asks for it. For the device's first request (see
    // NOTE 3 in the .cpp).
    void dropEntriesWithoutFiles(std::vector<PCC::CatalogFolderPtr>& folders);

protected:
    // The size of the entry's file below the device's folder on "V:\\" (0 when it is not there).
    void describeEntry(PCC::CCatalogNode& entry) override;
};

} // namespace PLA
