#include "io/IOPI/ramps/CStepperRampStrategyUseCurrentTableItemIndex.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

namespace IOPI {

void CStepperRampStrategyUseCurrentTableItemIndex::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(
        kTypeName, &SERI::creatorOf<CStepperRampStrategyUseCurrentTableItemIndex>);
}

void CStepperRampStrategyUseCurrentTableItemIndex::serialize(SERI::ISerContext& context)
{
    IStepperRampStrategy::serialize(context);
    SERI::addSimple(context, "ItemIdx", m_itemIdx);
}

void CStepperRampStrategyUseCurrentTableItemIndex::calculate(std::int32_t&, std::int32_t&, IStepperRampCB* callback)
{
    if (callback != nullptr) {
        callback->useCurrentTableItemIndex(m_itemIdx);
    }
}

} // namespace IOPI
