#include "io/UHD/CStepperCmdReactive.h"

#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UHD {

namespace {

FwThread* checkedThread(FwThread* thread)
{
    TCSI_ASSERT(thread != nullptr);
    return thread;
}

} // namespace

CStepperCmdReactive::CStepperCmdReactive(FwThread* thread) : FwReactive(checkedThread(thread), false)
{
    setRootState(&m_root);
}

CStepperCmdReactive::~CStepperCmdReactive()
{
    // The queued events are members: they leave the queue before they die.
    if (!FwThread::isFrameworkEnding()) {
        getThread()->cancelEvents(this);
    }
    setRootState(nullptr);
}

void CStepperCmdReactive::onCmdDone()
{
    post(m_evDone);
}

void CStepperCmdReactive::onCmdFailed()
{
    post(m_evFailed);
}

void CStepperCmdReactive::onCmdPrepared()
{
    post(m_evPrepared);
}

void CStepperCmdReactive::onCmdTriggered()
{
    post(m_evTriggered);
}

void CStepperCmdReactive::post(FwEvent& event)
{
    TCSI_ASSERT(send(&event));
}

} // namespace UHD
