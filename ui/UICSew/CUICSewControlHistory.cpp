// The sewing UI controller's side of the sewing history: the history model is made and driven
// only here, and each operation does nothing while there is no history model.
#include "ui/UICSew/CUICSewControl.h"

namespace UICSew {

// FIXME: the sewing history model (CUICSewModelHistory) is made here once it is built; until then
// the controller runs without a history.
void CUICSewControl::createHistoryModel() {}

void CUICSewControl::releaseHistoryModel()
{
    m_modelHistory = nullptr;
}

void CUICSewControl::historySetCapacity(std::int32_t /*count*/) {}

void CUICSewControl::historyAddEntry(const PCC::CatalogNodePtr& /*node*/) {}

void CUICSewControl::historySelectEntryOfNode(const PCC::CatalogNodePtr& /*node*/) {}

void CUICSewControl::historyApplySelectedEntry() {}

void CUICSewControl::historySetFilterParameter(const PARI::ParameterConstPtr& /*parameter*/) {}

bool CUICSewControl::historyIsTrackedParameter(std::uint16_t /*id*/) const
{
    return false;
}

std::vector<std::uint16_t> CUICSewControl::historyTrackedParameterIds() const
{
    return {};
}

} // namespace UICSew
