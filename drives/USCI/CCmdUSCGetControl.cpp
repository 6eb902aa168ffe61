/*
 * Turns the control type into one call to the controller manager, made for the session's thread,
 * and reports the outcome before doExecute returns, so the command has no waiting phase.
 */
#include "drives/USCI/CCmdUSCGetControl.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/USCI/IUpperShaftControlMGR.h"
#include "serialisation/SERI/AddSimple.h"

namespace USCI {

void CCmdUSCGetControl::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUSCGetControl>);
}

CCmdUSCGetControl::CCmdUSCGetControl() = default;

void CCmdUSCGetControl::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ControlType", m_controlType);
}

void CCmdUSCGetControl::doExecute()
{
    IUpperShaftControlMGR* manager = IUpperShaftControlMGR::getInstance();
    if (manager == nullptr) {
        notifyFailed();
        return;
    }
    FwThread* thread = getSession()->getThread();
    // The sign alone picks the call: -1 and -7 both release, while 0 goes to createControl. A
    // false from the release and a null from the creation both end as a failure.
    const bool done =
        m_controlType < 0 ? manager->releaseControl(thread) : manager->createControl(m_controlType, thread) != nullptr;
    if (done) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace USCI
