#include "machine/CCVI/CCmdCCVConditionItemIsFulfilled.h"

#include "commands/CMDI/ICmdFactory.h"
#include "machine/CCVI/CCVICommandSupport.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "serialisation/SERI/AddSimple.h"

namespace CCVI {

void CCmdCCVConditionItemIsFulfilled::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdCCVConditionItemIsFulfilled>);
}

void CCmdCCVConditionItemIsFulfilled::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ConditionItemName", m_conditionItemName);
}

void CCmdCCVConditionItemIsFulfilled::doExecute()
{
    const EConditionItem item = ccvicmd::lookUpItem(*this, m_conditionItemName);
    if (item != UNDEFINED && CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(item)) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace CCVI
