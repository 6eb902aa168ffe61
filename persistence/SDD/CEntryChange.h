#pragma once
// Applies a property set to an entry of a catalog tree: the entry's folder is read again from its
// medium, and the properties go onto the entry of the same name there. KVD_CATALOG_NODE_NAME
// asks the folder's factory to rename the entry; every other parameter is stored on the entry.
// The storage devices build their changeCatalogEntry on it. One object per change, on the
// storage-device manager's thread; it holds the folder's lock for the whole change.
#include "persistence/PCC/IConstCatalogVisitor.h"
#include "persistence/SDDI/SddiFwd.h"

#include <string>

namespace SDD {

class CEntryChange : public PCC::IConstCatalogVisitor {
public:
    // The changed entry, a node of the re-read folder; empty when there are no properties, the
    // entry is no longer there, the rename is refused or the factory cannot keep the change. An
    // empty entry or one without a folder is a programming error (assertion).
    PCC::CatalogEntryPtr changeEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties);

    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override;

private:
    void visit(const PCC::CatalogNodePtr& node);

    PCC::CatalogEntryPtr m_result;
    std::string m_name;
    // The folder in which the entry is looked up; set by the first folder visited.
    PCC::CatalogFolderPtr m_parent;
    SDDI::SharedParamSetPtr m_properties;
    PCC::CatalogNodePtr m_visiting;
};

} // namespace SDD
