#include "persistence/SDD/CFolderChange.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "persistence/SDD/CatalogChangeSupport.h"
#include "persistence/SDD/SDDTrace.h"
#include "persistence/SDDI/CSharedParamSet.h"

namespace SDD {

PCC::CatalogFolderPtr CFolderChange::changeFolder(const PCC::CatalogFolderPtr& folder,
                                                  const SDDI::SharedParamSetPtr& properties)
{
    m_result = PCC::CatalogFolderPtr();
    m_parent = PCC::CatalogFolderPtr();
    TCSI_ASSERT(!folder.isNull());
    m_name = folder->getNodeName();
    m_properties = properties;
    const PCC::CatalogFolderPtr parent = folder->getParent();
    TCSI_ASSERT(!parent.isNull());
    visit(PCC::CatalogNodePtr(parent.get()));
    return m_result;
}

void CFolderChange::visit(const PCC::CatalogNodePtr& node)
{
    m_visiting = node;
    node->accept(this);
    m_visiting = PCC::CatalogNodePtr();
}

void CFolderChange::visitFolder(const PCC::CatalogFolderConstPtr& folder)
{
    TCSI_ASSERT(!folder.isNull() && folder.get() == m_visiting.get());
    const PCC::CatalogFolderPtr visited(static_cast<PCC::CCatalogFolder*>(m_visiting.get()));
    // The second folder visited is the changed child accepting the visitor.
    if (!m_parent.isNull()) {
        if (m_result.isNull()) {
            m_result = visited;
        }
        return;
    }
    m_parent = visited;
    changeChildOf(visited);
}

void CFolderChange::changeChildOf(const PCC::CatalogFolderPtr& parent)
{
    PCC::IChildNodeFactory* factory = parent->getFactory();
    TCSI_ASSERT(factory != nullptr);
    BTI::CMutexGuard lock(factory->getMutex());
    if (m_properties.isNull()) {
        return;
    }
    // See NOTE 1.
    if (m_properties->contains(PCC::kPropertyNodeName)) {
        if (g_trace.isEnabled(TCSI::kTraceWarning)) {
            g_trace.line(TCSI::kTraceWarning, "CFolderChange: folders cannot be renamed: ", m_name);
        }
        return;
    }
    const PCC::CatalogNodePtr child = rereadChild(*factory, m_name);
    if (child.isNull() || child->isEntry() || !applyProperties(*factory, *child, *m_properties)) {
        return;
    }
    if (factory->commit()) {
        visit(child);
    }
}

void CFolderChange::visitEntry(const PCC::CatalogEntryConstPtr&)
{
    // An entry of the folder's name is no result.
}

} // namespace SDD

// NOTE 1: no device renames folders. A change that asks for it yields no folder, and nothing of
// it is applied, rather than applying the other properties and answering as if the folder had
// its new name: the client learns that the change did not happen.
