#pragma once
// Visits the nodes of a catalog tree without changing them: a node's accept calls the method of
// its kind. Used on the visiting thread.
#include "persistence/PCC/PccFwd.h"

namespace PCC {

class IConstCatalogVisitor {
public:
    virtual ~IConstCatalogVisitor() = default;
    virtual void visitEntry(const CatalogEntryConstPtr& entry) = 0;
    virtual void visitFolder(const CatalogFolderConstPtr& folder) = 0;
};

} // namespace PCC
