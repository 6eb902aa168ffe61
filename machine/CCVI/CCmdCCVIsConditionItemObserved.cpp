/*
 * Answers from the observer count that the state-changed message class keeps per item: a count of
 * 2 succeeds, a count of 0 fails.
 */
#include "machine/CCVI/CCmdCCVIsConditionItemObserved.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"

namespace CCVI {

void CCmdCCVIsConditionItemObserved::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdCCVIsConditionItemObserved>);
}

bool CCmdCCVIsConditionItemObserved::holds(EConditionItem item) const
{
    return CMsgCCVConditionItemStateChanged::isConditionItemObserved(item);
}

} // namespace CCVI
