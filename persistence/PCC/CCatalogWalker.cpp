#include "persistence/PCC/CCatalogWalker.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/IParameterSet.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"

namespace PCC {

CatalogNodeConstPtr CCatalogWalker::findNode(const CatalogNodeConstPtr& start, const PARI::CParameter& parameter)
{
    m_parameter = &parameter;
    m_set = nullptr;
    return search(start);
}

CatalogNodeConstPtr CCatalogWalker::findNode(const CatalogNodeConstPtr& start, const PARI::IParameterSet& set)
{
    m_parameter = nullptr;
    m_set = &set;
    return search(start);
}

CatalogNodeConstPtr CCatalogWalker::search(const CatalogNodeConstPtr& start)
{
    m_result = CatalogNodeConstPtr();
    if (!start.isNull()) {
        start->accept(this);
    }
    CatalogNodeConstPtr result = m_result;
    m_result = CatalogNodeConstPtr();
    m_parameter = nullptr;
    m_set = nullptr;
    return result;
}

void CCatalogWalker::visitFolder(const CatalogFolderConstPtr& folder)
{
    BTI::CMutexGuard lock(folder->getFactory()->getMutex());
    CCatalogFolder::CCatalogConstIterator children = folder->getIterator(kAllProperties, true);
    while (m_result.isNull() && folder->hasNext(children)) {
        folder->getNext(children)->accept(this);
    }
}

void CCatalogWalker::visitEntry(const CatalogEntryConstPtr& entry)
{
    TCSI_ASSERT(!entry.isNull());
    if (isMatch(*entry)) {
        m_result = entry.get();
    }
}

bool CCatalogWalker::isMatch(const CCatalogEntry& entry) const
{
    if (m_parameter != nullptr) {
        const PARI::ParameterConstPtr own = entry.getProperty(m_parameter->getId());
        return !own.isNull() && own->isEqual(*m_parameter);
    }
    return m_set != nullptr && m_set->getCount() != 0 && entry.matches(*m_set);
}

} // namespace PCC
