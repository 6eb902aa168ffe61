/*
 * Registers itself as a callback with the thread's controller, makes the request, and then ends
 * through the callback, the timeout or termination, each of which drops the registration. The
 * answer may come during the request itself or later, so isRunning() decides whether there is
 * still something to wait for.
 */
#include "drives/USCI/CCmdUSCStopResume.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/USCI/IUpperShaftControl.h"
#include "drives/USCI/IUpperShaftControlMGR.h"
#include "serialisation/SERI/AddSimple.h"

namespace USCI {

namespace {
constexpr std::int32_t kResume = -1;
constexpr std::int32_t kStop = 0;
constexpr std::int32_t kSoftStop = 1;
} // namespace

void CCmdUSCStopResume::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUSCStopResume>);
}

CCmdUSCStopResume::CCmdUSCStopResume() = default;

CCmdUSCStopResume::~CCmdUSCStopResume() = default;

void CCmdUSCStopResume::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "SoftStop", m_softStop);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
}

IUpperShaftControl* CCmdUSCStopResume::findControl()
{
    IUpperShaftControlMGR* manager = IUpperShaftControlMGR::getInstance();
    // A missing manager, session or controller gives the same null: doExecute reports it as a
    // failure, unregister() has nothing to clear then.
    return manager != nullptr && getSession() != nullptr ? manager->getControl(getSession()->getThread()) : nullptr;
}

void CCmdUSCStopResume::doExecute()
{
    IUpperShaftControl* control = findControl();
    if (control == nullptr) {
        notifyFailed();
        return;
    }
    // Registering comes before the request, because an answer given from inside resume() or
    // stopAtNeedleTop() would otherwise be missed.
    if (m_softStop < 0) {
        control->registerStartedCB(this);
        control->resume();
    } else {
        control->registerStoppedCB(this);
        control->stopAtNeedleTop(m_softStop == kSoftStop);
    }
    if (!isRunning()) {
        return; // the controller has answered already
    }
    if (m_timeoutMs == 0) {
        unregister();
        notifyFailed();
        return;
    }
    waitForAnswer(m_timeoutMs);
}

void CCmdUSCStopResume::onStarted()
{
    if (!isRunning() || m_softStop != kResume) {
        return;
    }
    // Unregister first, so that the controller no longer holds this pointer when the end of the
    // command is reported.
    unregister();
    notifySuccessful();
}

void CCmdUSCStopResume::onStopped(bool softStop)
{
    if (!isRunning()) {
        return;
    }
    if (m_softStop == kSoftStop) {
        unregister();
        softStop ? notifySuccessful() : notifyFailed();
    } else if (m_softStop == kResume) {
        unregister();
        notifyFailed();
    } else if (m_softStop == kStop && !softStop) {
        unregister();
        notifySuccessful();
    }
    // A soft stop while a hard one is awaited, or a SoftStop out of the range: go on waiting.
}

void CCmdUSCStopResume::unregister()
{
    // The controller is looked up again instead of being kept as a member, since it can be
    // released during the wait.
    if (IUpperShaftControl* control = findControl()) {
        control->unregisterStartedCB(this);
        control->unregisterStoppedCB(this);
    }
}

void CCmdUSCStopResume::onTimeout()
{
    unregister();
    notifyFailed();
}

void CCmdUSCStopResume::onTerminate()
{
    unregister();
}

} // namespace USCI
