// The sewing UI controller's part of the sewing history: it owns the history model (one
// reference, from createHistoryModel to releaseHistoryModel) and hands it the controller's
// requests. Thread: the UI thread.
#include "ui/UICSew/CUICSewControl.h"

#include "parameters/PARI/CParamIdKeySet.h"
#include "persistence/PCC/CCatalogNode.h"
#include "ui/UICSew/CUICSewModelHistory.h"

namespace UICSew {

void CUICSewControl::createHistoryModel()
{
    if (m_modelHistory == nullptr) {
        m_modelHistory = new CUICSewModelHistory(this);
        m_modelHistory->addRef();
    }
}

void CUICSewControl::releaseHistoryModel()
{
    CUICSewModelHistory* history = m_modelHistory;
    m_modelHistory = nullptr;
    if (history != nullptr) {
        history->release();
    }
}

void CUICSewControl::historySetCapacity(std::int32_t count)
{
    if (m_modelHistory != nullptr) {
        m_modelHistory->setCapacity(count);
    }
}

void CUICSewControl::historyAddEntry(const PCC::CatalogNodePtr& node)
{
    if (m_modelHistory != nullptr) {
        m_modelHistory->addEntry(node);
    }
}

void CUICSewControl::historySelectEntryOfNode(const PCC::CatalogNodePtr& node)
{
    if (m_modelHistory != nullptr) {
        m_modelHistory->selectEntryOfNode(node);
    }
}

void CUICSewControl::historyApplySelectedEntry()
{
    if (m_modelHistory != nullptr) {
        m_modelHistory->applySelectedEntry();
    }
}

void CUICSewControl::historySetFilterParameter(const PARI::ParameterConstPtr& parameter)
{
    if (m_modelHistory != nullptr) {
        m_modelHistory->setFilterParameter(parameter);
    }
}

bool CUICSewControl::historyIsTrackedParameter(std::uint16_t id) const
{
    return CUICSewModelHistory::isTrackedParameter(id);
}

std::vector<std::uint16_t> CUICSewControl::historyTrackedParameterIds() const
{
    std::vector<std::int32_t> ids;
    CUICSewModelHistory::getTrackedParameterIds().toVector(ids);
    return std::vector<std::uint16_t>(ids.begin(), ids.end());
}

} // namespace UICSew
