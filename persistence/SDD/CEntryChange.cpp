#include "persistence/SDD/CEntryChange.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "persistence/SDD/CatalogChangeSupport.h"
#include "persistence/SDDI/CSharedParamSet.h"

namespace SDD {

PCC::CatalogEntryPtr CEntryChange::changeEntry(const PCC::CatalogEntryPtr& entry,
                                               const SDDI::SharedParamSetPtr& properties)
{
    m_result = PCC::CatalogEntryPtr();
    m_parent = PCC::CatalogFolderPtr();
    TCSI_ASSERT(!entry.isNull());
    m_name = entry->getNodeName();
    m_properties = properties;
    const PCC::CatalogFolderPtr parent = entry->getParent();
    TCSI_ASSERT(!parent.isNull());
    visit(PCC::CatalogNodePtr(parent.get()));
    return m_result;
}

void CEntryChange::visit(const PCC::CatalogNodePtr& node)
{
    m_visiting = node;
    node->accept(this);
    m_visiting = PCC::CatalogNodePtr();
}

void CEntryChange::visitFolder(const PCC::CatalogFolderConstPtr& folder)
{
    // Only the entry's folder; a folder of the same name as the entry is no result.
    if (!m_parent.isNull()) {
        return;
    }
    TCSI_ASSERT(!folder.isNull() && folder.get() == m_visiting.get());
    m_parent = PCC::CatalogFolderPtr(static_cast<PCC::CCatalogFolder*>(m_visiting.get()));
    PCC::IChildNodeFactory* factory = m_parent->getFactory();
    TCSI_ASSERT(factory != nullptr);
    BTI::CMutexGuard lock(factory->getMutex());
    if (m_properties.isNull()) {
        return;
    }
    const PCC::CatalogNodePtr child = rereadChild(*factory, m_name);
    if (child.isNull() || !child->isEntry() || !applyProperties(*factory, *child, *m_properties)) {
        return;
    }
    if (factory->commit()) {
        visit(child);
    }
}

void CEntryChange::visitEntry(const PCC::CatalogEntryConstPtr& entry)
{
    if (m_result.isNull() && entry.get() == m_visiting.get()) {
        m_result = PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(m_visiting.get()));
    }
}

} // namespace SDD
