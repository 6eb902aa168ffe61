#pragma once
// Visits the nodes of a catalog tree that it may change: a node's accept calls the method of its
// kind. Implemented by the storage devices, the device manager and the user interface; used on
// the visiting thread.
#include "persistence/PCC/PccFwd.h"

namespace PCC {

class ICatalogVisitor {
public:
    virtual ~ICatalogVisitor() = default;
    virtual void visitEntry(const CatalogEntryPtr& entry) = 0;
    virtual void visitFolder(const CatalogFolderPtr& folder) = 0;
};

} // namespace PCC
