/*
 * Creates the manager's own combined design on first use and deletes it at the end;
 * createCombinedDesign makes separate ones that the manager does not keep.
 */
#include "machine/UEPExp/CUepExpMGR.h"

#include "machine/UEPExp/CCombinedDesign.h"

namespace UEPExp {

CUepExpMGR::CUepExpMGR() = default;

CUepExpMGR::~CUepExpMGR()
{
    delete m_combinedDesign;
}

UEPI::ICombinedDesign* CUepExpMGR::getCombinedDesign()
{
    if (m_combinedDesign == nullptr) {
        m_combinedDesign = new CCombinedDesign;
    }
    return m_combinedDesign;
}

UEPI::ICombinedDesign* CUepExpMGR::createCombinedDesign()
{
    return new CCombinedDesign;
}

void CUepExpMGR::setRecalculationThread(FwThread* thread)
{
    // Called for its side effect: m_combinedDesign is set afterwards.
    getCombinedDesign();
    m_combinedDesign->setRecalculationThread(thread);
}

} // namespace UEPExp
