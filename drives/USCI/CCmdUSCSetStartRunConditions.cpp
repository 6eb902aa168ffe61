/*
 * Hands two condition-set names from the script to the controller that the manager finds for the
 * session's thread, and reports the outcome at once. That controller must exist already, so a
 * script has to create it before this command runs.
 */
#include "drives/USCI/CCmdUSCSetStartRunConditions.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/USCI/IUpperShaftControl.h"
#include "drives/USCI/IUpperShaftControlMGR.h"
#include "serialisation/SERI/AddSimple.h"

namespace USCI {

void CCmdUSCSetStartRunConditions::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUSCSetStartRunConditions>);
}

CCmdUSCSetStartRunConditions::CCmdUSCSetStartRunConditions() = default;

void CCmdUSCSetStartRunConditions::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "StartCondition", m_startCondition);
    SERI::addSimple(context, "RunCondition", m_runCondition);
}

void CCmdUSCSetStartRunConditions::doExecute()
{
    IUpperShaftControlMGR* manager = IUpperShaftControlMGR::getInstance();
    IUpperShaftControl* control = manager != nullptr ? manager->getControl(getSession()->getThread()) : nullptr;
    if (control == nullptr) {
        notifyFailed();
        return;
    }
    // Both setters run each time: a name left at its default is passed on as an empty text, not
    // skipped.
    control->setStartCondition(m_startCondition);
    control->setRunCondition(m_runCondition);
    notifySuccessful();
}

} // namespace USCI
