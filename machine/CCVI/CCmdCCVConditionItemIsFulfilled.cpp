/*
 * Answers from the item state that the state-changed message class keeps for the process, so it
 * needs no receiver and waits for nothing.
 */
#include "machine/CCVI/CCmdCCVConditionItemIsFulfilled.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"

namespace CCVI {

void CCmdCCVConditionItemIsFulfilled::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdCCVConditionItemIsFulfilled>);
}

bool CCmdCCVConditionItemIsFulfilled::holds(EConditionItem item) const
{
    return CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(item);
}

} // namespace CCVI
