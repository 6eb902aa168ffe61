#include "io/IOPI/ramps/CStepperRampStrategyUseCurrentTable.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

namespace IOPI {

void CStepperRampStrategyUseCurrentTable::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName,
                                                          &SERI::creatorOf<CStepperRampStrategyUseCurrentTable>);
}

void CStepperRampStrategyUseCurrentTable::serialize(SERI::ISerContext& context)
{
    IStepperRampStrategy::serialize(context);
    SERI::addSimple(context, "TableIdx", m_tableIdx);
}

void CStepperRampStrategyUseCurrentTable::calculate(std::int32_t&, std::int32_t&, IStepperRampCB* callback)
{
    if (callback != nullptr) {
        // See NOTE 1.
        callback->beginNested(1);
        callback->useCurrentTable(m_tableIdx);
        callback->endNested();
    }
}

} // namespace IOPI

// NOTE 1: The machine called beginRepeat and endRepeat straight, past the brackets' count. Inside
// a block that is open already (a repeatable ramp's repetitions) that closed the block early: the
// callback took the steps after it as steps outside any block, which a stepper drops, and the
// repetitions were lost. Through the count the selection gets a block of its own only where none
// is open, and is part of the open one otherwise.
