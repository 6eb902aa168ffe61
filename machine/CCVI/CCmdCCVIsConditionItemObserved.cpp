#include "machine/CCVI/CCmdCCVIsConditionItemObserved.h"

#include "commands/CMDI/ICmdFactory.h"
#include "machine/CCVI/CCVICommandSupport.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "serialisation/SERI/AddSimple.h"

namespace CCVI {

void CCmdCCVIsConditionItemObserved::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdCCVIsConditionItemObserved>);
}

void CCmdCCVIsConditionItemObserved::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ConditionItemName", m_conditionItemName);
}

void CCmdCCVIsConditionItemObserved::doExecute()
{
    const EConditionItem item = ccvicmd::lookUpItem(*this, m_conditionItemName);
    if (item != UNDEFINED && CMsgCCVConditionItemStateChanged::isConditionItemObserved(item)) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace CCVI
