#pragma once
// Applies a property set to a folder of a catalog tree, as CEntryChange does to an entry: the
// parent is read again and the properties go onto its child of the same name. Renaming a folder
// (KVD_CATALOG_NODE_NAME) is not supported: such a change yields no folder and changes nothing.
// The internal devices build their changeCatalogFolder on it. One object per change, on the
// storage-device manager's thread; it holds the parent's lock for the whole change.
#include "persistence/PCC/IConstCatalogVisitor.h"
#include "persistence/SDDI/SddiFwd.h"

#include <string>

namespace SDD {

class CFolderChange : public PCC::IConstCatalogVisitor {
public:
    // The changed folder, a node of the re-read parent; empty when the change failed. An empty
    // folder or one without a parent is a programming error (assertion).
    PCC::CatalogFolderPtr changeFolder(const PCC::CatalogFolderPtr& folder, const SDDI::SharedParamSetPtr& properties);

    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override;

private:
    void visit(const PCC::CatalogNodePtr& node);
    void changeChildOf(const PCC::CatalogFolderPtr& parent);

    PCC::CatalogFolderPtr m_result;
    std::string m_name;
    PCC::CatalogFolderPtr m_parent;
    SDDI::SharedParamSetPtr m_properties;
    PCC::CatalogNodePtr m_visiting;
};

} // namespace SDD
