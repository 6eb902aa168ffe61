#include "persistence/PCC/CCatalogEntry.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/ICatalogVisitor.h"
#include "persistence/PCC/IConstCatalogVisitor.h"

namespace PCC {

MMU_DEFINE_PAGED_POOLED_CLASS(CCatalogEntry, __LINE__)

CCatalogEntry::CCatalogEntry(const std::string& name, CCatalogFolder* parent) : CCatalogNode(name, parent) {}

void CCatalogEntry::accept(ICatalogVisitor* visitor)
{
    TCSI_ASSERT(visitor != nullptr);
    TCSI_ASSERT(getRefCount() != 0);
    visitor->visitEntry(CatalogEntryPtr(this));
}

void CCatalogEntry::accept(IConstCatalogVisitor* visitor) const
{
    TCSI_ASSERT(visitor != nullptr);
    // The visitor's counted pointer would delete a node that nobody holds.
    TCSI_ASSERT(getRefCount() != 0);
    visitor->visitEntry(CatalogEntryConstPtr(this));
}

CatalogNodePtr CCatalogEntry::findNode(const std::string& path)
{
    return path == getNodeName() ? CatalogNodePtr(this) : CatalogNodePtr();
}

void CCatalogEntry::findNode(const std::string& path, CatalogNodePtr& result)
{
    result = findNode(path);
}

IChildNodeFactory* CCatalogEntry::getFactory() const
{
    const CCatalogFolder* parent = parentFolder();
    return parent != nullptr ? parent->getFactory() : nullptr;
}

} // namespace PCC
